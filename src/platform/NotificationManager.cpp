/*
 * Works out which reminders are due from the player's models, the tables and the running missions,
 * and gives them to LocalNotificationService as a day offset plus a clock time. Init loads the
 * service first, then counts the opening and may register the player, then clears what is showing.
 * ScheduleAllNotifications rebuilds the whole plan each time: it cancels and forgets the old one,
 * runs the planners against a single moment and hands the result over. Clearing and scheduling do
 * nothing until the player is registered.
 */
#include "platform/NotificationManager.h"

#include <string>

#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/ProductModel.h"
#include "engine/core/DateTime.h"
#include "foundation/GameContext.h"
#include "foundation/TimeUtil.h"
#include "platform/LocalNotificationService.h"
#include "stage/StageController.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane {

namespace {

using Notification::LocalNotificationService;
using Notification::NotificationPlanTime;
using Notification::NotificationTexts;
using Notification::RepeatMode;

// The same id selects both the player's opening record and the chest's row in the table.
constexpr int32_t kFreeChest = 1;

// No title, the localised message, no subtitle, an empty ticker.
NotificationTexts Texts(const std::string& messageKey) {
    return NotificationTexts("", TextLocalization::GetLocalization(messageKey), "", "");
}

bool OutsideBattle() {
    StageController* stage = StageController::Instance();
    // Without a stage controller no battle can be running, so this counts as outside. With one,
    // only the states None and Clear do.
    if (stage == nullptr) return true;
    const StageState state = stage->GetCurrState();
    return state == StageState::None || state == StageState::Clear;
}

// Keeps the kind of the given day, so the result can be compared with other times of that kind.
engine::DateTime At(const engine::DateTime& day, int32_t hour) {
    return engine::DateTime(day.Year(), day.Month(), day.Day(), hour, 0, 0, 0, day.Kind());
}

void PlanOfflineReward(const engine::DateTime& now) {
    engine::DateTime t = now.AddHours(12);
    // The reminder fires at 8:00, so a time past that hour moves to the next day. At 10:00 now, t
    // is 22:00 today and moves to 22:00 tomorrow, which plans 8:00 tomorrow. Only the hour is
    // tested, so 8:59 still passes as 8.
    if (t.Hour() > 8) t = t.AddDays(1);
    LocalNotificationService::AddNotification(
        NotificationManager::kOfflineRewardId, Texts("offlinereward_full"),
        NotificationPlanTime(TimeUtil::DiffDays(t, now), 8, 0, RepeatMode::Daily), "offlinereward_full");
}

void PlanFreeChest(const engine::DateTime& now) {
    const auto product = GameContext::TryRetrieve<ProductModel>();
    if (!product) return;
    const PrstData::OpenChestRecord record = product->GetOpenChestRecord(kFreeChest);
    // With no openings left there is nothing to announce, whatever the cool-down says.
    if (record.remainCount <= 0) return;
    const engine::DateTime base = At(now, 18);
    engine::DateTime date = base;
    if (record.openTime > 0) {
        const auto chests = GameContext::TryRetrieve<Veltrane::Data::OpenChestConfig>();
        const auto def = chests ? chests->GetOpenChestDef(kFreeChest) : nullptr;
        // A chest without a cool-down (or without a row) is free again from its last opening.
        const int64_t cd = def && def->openCD > 0 ? def->openCD : 0;
        // The stored seconds are turned into local time because base is derived from the local
        // clock.
        date = TimeUtil::SecToDateTime(static_cast<int32_t>(record.openTime + cd)).ToLocalTime();
    }
    // A chest that is free only at or after 18:00 today is announced a day later. With no opening
    // recorded, date equals base, so the reminder goes to 18:00 tomorrow.
    if (date >= base) date = date.AddDays(1);
    LocalNotificationService::AddNotification(
        NotificationManager::kFreeChestId, Texts("chest_available_1"),
        NotificationPlanTime(TimeUtil::DiffDays(date, base), 18, 0, RepeatMode::None), "chest_available_1");
}

void PlanEnemyApproaching(const engine::DateTime& now) {
    engine::DateTime t = now.AddHours(48);
    // At 10:00 now, t is 10:00 two days on and d is 2, so the four reminders fall at 12:00 on days
    // 2, 4, 6 and 8. At 15:00 the hour is past 12, d becomes 3 and the days are 3, 5, 7 and 9.
    // They take ids 3 to 6, which must stay clear of the dispatch ids because an equal id would
    // replace a record.
    if (t.Hour() > 12) t = t.AddDays(1);
    const int32_t d = TimeUtil::DiffDays(t, now);
    for (int32_t i = 0; i < 4; ++i)
        LocalNotificationService::AddNotification(
            NotificationManager::kEnemyApproachingFirstId + i, Texts("enemyapproaching"),
            NotificationPlanTime(d + 2 * i, 12, 0, RepeatMode::None), "enemyapproaching");
}

void PlanDispatchMissions(const engine::DateTime& now) {
    int32_t n = 0;
    for (const DispatchEntity& entity : ScreenScripts::Get().DispatchEntities()) {
        if (!entity.inProgress) continue;
        // Counts only missions in progress, so the ids run from 11 without gaps even when idle
        // entries lie between them.
        ++n;
        // The plan keeps hours and minutes but no seconds. With the ten seconds added, a mission
        // ending at 14:05:55 is announced at 14:06 instead of 14:05.
        const engine::DateTime end =
            TimeUtil::SecToDateTime(static_cast<int32_t>(entity.endTime)).ToLocalTime().AddSeconds(10);
        LocalNotificationService::AddNotification(
            NotificationManager::kDispatchBaseId + n, Texts("noti_disp_misson_cmpl"),
            NotificationPlanTime(TimeUtil::DiffDays(end, now), end.Hour(), end.Minute(), RepeatMode::None),
            "disp_misson_cmpl");
    }
}

}  // namespace

void NotificationManager::Init() {
    // Must come first: the registration check below reads the flag that this loads from the
    // preferences.
    LocalNotificationService::Init();
    RegisterLocalNotifications();
    ClearAllNotifications();
}

void NotificationManager::RegisterLocalNotifications() {
    const auto common = GameContext::TryRetrieve<CommonModel>();
    if (!common) return;
    // The count goes up before the other checks, so an opening counts even when no registration
    // follows.
    common->SetOpenGameCount(common->OpenGameCount() + 1);
    if (common->OpenGameCount() < 2) return;
    const auto stages = GameContext::TryRetrieve<StageConfig>();
    const auto battles = GameContext::TryRetrieve<BattleModel>();
    if (!stages || !battles) return;
    // The last condition keeps a registered player from being registered, and the settings from
    // being saved, a second time.
    if (battles->IsStageFinished(stages->GetFirstStageId()) && OutsideBattle() &&
        !LocalNotificationService::IsRegisteredForNotifications())
        LocalNotificationService::RegisterForNotifications();
}

void NotificationManager::ClearAllNotifications() {
    if (LocalNotificationService::IsRegisteredForNotifications())
        LocalNotificationService::ClearAllNotification();
}

void NotificationManager::ScheduleAllNotifications() {
    if (!LocalNotificationService::IsRegisteredForNotifications()) return;
    LocalNotificationService::CancelAllNotification();
    // Without this, records from the last plan would be sent again. If three missions used ids 11
    // to 13 and one is running now, only 11 would be overwritten and 12 and 13 would remain.
    LocalNotificationService::RemoveAllNotifications();
    // Read once, so every planner counts its days from the same moment even if midnight passes
    // meanwhile.
    const engine::DateTime now = engine::DateTime::Now();
    PlanOfflineReward(now);
    PlanFreeChest(now);
    PlanEnemyApproaching(now);
    PlanDispatchMissions(now);
    LocalNotificationService::ScheduleAllNotification();
}

}  // namespace Veltrane
