#pragma once

#include "platform/LocalNotification.h"

namespace Notification {

// The implementation installed on every platform: it only writes what it is asked to the log.
class LocalNotificationEditor : public ILocalNotification {
public:
    LocalNotificationEditor();

    void ScheduleNotification(const LocalNotificationData& data) override;
    void RegisterForNotifications(std::function<void(int32_t)> callback) override;
    int32_t IsRegisteredForNotifications() override { return 1; }
    void CancelNotification(int32_t) override {}
    void CancelAllNotification() override {}
    void ClearAllNotification() override {}
    std::string GetOpenSource() override { return {}; }
    void OpenNotificationSettings() override {}
    void OpenOverlayPermission() {}

    void SendNotificationWithImage(const LocalNotificationData& data);
    void SendNotificationWithText(const LocalNotificationData& data);
};

}  // namespace Notification
