#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/LocalNotification.h"

namespace Notification {

// The planned reminders of this run and the player's stored choice, handed to one implementation. The
// set-up installs the log-only implementation on every platform: what is planned is written to the log.
class LocalNotificationService {
public:
    struct LocalNotificationPrstData {
        // Reminders are sent to the implementation only while this is above 0.
        int32_t enable = 1;
        bool iOSNativeRegDlgShown = false;
        // The player has been registered for reminders.
        bool androidNativeRegistered = false;
        bool editorRegistered = false;
    };

    static constexpr std::string_view logTag = "notify";
    static constexpr std::string_view PREFS_KEY_LOCALNT = "local_nt";
    static bool logEnable;

    static LocalNotificationPrstData& prstData();
    static ILocalNotification* localNotificationImpl();
    // Puts an implementation in place of the current one (the set-up, and tests of the Android one).
    static void SetLocalNotificationImpl(std::shared_ptr<ILocalNotification> impl);
    static const std::map<int32_t, LocalNotificationData>& localNotifyDataMaps();

    static void Init();
    static void LoadPrstData();
    static void SavePrstData();

    static void AddNotification(int32_t id, const NotificationTexts& texts,
                                const NotificationPlanTime& planTime, const std::string& source);
    static void AddNotification(int32_t id, const NotificationTexts& texts, const NotificationImages& images,
                                const NotificationPlanTime& planTime, const std::string& source);
    static int32_t NotificationCount();
    // Forgets the planned records; nothing on the device changes.
    static void RemoveAllNotifications();
    static void ScheduleAllNotification();

    static bool IOSNativeRegisterDialogShown();
    static void RegisterForNotifications(std::function<void(int32_t)> callback = {});
    static bool IsRegisteredForNotifications();
    static int32_t IsNativeRegisteredForNotifications();
    static void OpenNotificationSettings();
    static void CancelAllNotification();
    static void ClearAllNotification();
    static std::string GetOpenSource();
    static bool GetEnabled();
    static void SetEnabled(bool isEnable);
    static std::string SaveNotificationImage(const void* texture, int32_t id);
    static std::string CombineNotificationDataPath(const std::string& basePath);
};

BOOST_DESCRIBE_STRUCT(LocalNotificationService::LocalNotificationPrstData, (),
                      (enable, iOSNativeRegDlgShown, androidNativeRegistered, editorRegistered))

}  // namespace Notification
