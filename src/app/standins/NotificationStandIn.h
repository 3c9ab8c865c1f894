#pragma once

#include <string>
#include <vector>

// The local notifications until they exist; it goes when the notification manager lands. Each call is
// logged and recorded only.
class NotificationStandIn {
public:
    static void Init();
    static void ClearAllNotifications();
    static void RegisterLocalNotifications();
    static void ScheduleAllNotifications();

    // What was asked this run ("Init", "Clear", "Register", "Schedule"), for the tests.
    static std::vector<std::string>& calls();
};
