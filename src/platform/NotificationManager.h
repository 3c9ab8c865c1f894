#pragma once

namespace Veltrane {

// Which reminders the phone shows while the game is in the background, and when. The game controller
// drives it: set-up at its start-up, clearing and registration when the app comes back, planning when it
// goes to the background or quits. Its collaborators (models, tables, the stage controller, the scripts'
// dispatch model) are looked up at each call; one that is missing leaves its reminders out.
class NotificationManager {
public:
    // Reminder ids; the dispatch missions take kDispatchBaseId + 1, + 2, ... in list order.
    static constexpr int kOfflineRewardId = 1;
    static constexpr int kFreeChestId = 2;
    static constexpr int kEnemyApproachingFirstId = 3;
    static constexpr int kDispatchBaseId = 10;

    static void Init();
    // Counts the opening; registers the player on the second or a later one once the first stage is
    // finished, outside a battle.
    static void RegisterLocalNotifications();
    static void ClearAllNotifications();
    static void ScheduleAllNotifications();
};

}  // namespace Veltrane
