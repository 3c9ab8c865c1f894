#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "platform/LocalNotification.h"

namespace Notification {

// Plans reminders through the Android notification plug-in. Nothing in the game installs it today (the
// service installs the log-only implementation everywhere); it is kept whole for a build that wants the
// phone to show them. A call the plug-in refuses is logged and dropped.
class LocalNotificationAndroid : public ILocalNotification {
public:
    static constexpr const char* quarnNotificationClassName =
        "com.myvanta.localnotification.NotificationService";

    // Every id scheduled by any instance this run, without repeats, never shortened: what a later trip to
    // the background cancels.
    static std::vector<int32_t>& notificationIds();

    struct ScheduleTime {
        int32_t afterDays = 0;
        int32_t repeatSeconds = 0;
    };
    // The day count and repeat interval the plug-in is given for a plan at local time `now`: a repeating
    // plan whose first time has passed starts one period later; a plan that does not repeat is never moved.
    static ScheduleTime CalcScheduleTime(const NotificationPlanTime& plan, const engine::DateTime& now);

    LocalNotificationAndroid();

    void ScheduleNotification(const LocalNotificationData& data) override;
    void RegisterForNotifications(std::function<void(int32_t)> callback) override;
    int32_t IsRegisteredForNotifications() override { return 1; }
    void CancelNotification(int32_t id) override;
    void CancelAllNotification() override;
    void ClearAllNotification() override;
    std::string GetOpenSource() override;
    void OpenNotificationSettings() override;

private:
    template <class... Args>
    void CallPlugin(const char* method, Args&&... args);

    engine::AndroidJavaObject quarnNotificationClass;
};

}  // namespace Notification
