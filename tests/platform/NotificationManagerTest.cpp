/*
 * Checks when the game registers for local notifications and which reminders it plans at which
 * local time. The tests put saved state in place through the fixture (opening count, first stage,
 * chest records, dispatch missions), call NotificationManager's static entry points, and read the
 * outcome from Service, PlayerPrefs or the recorded calls. Registration has to come first: until
 * then clearing and scheduling have no effect, so the planning tests call MarkRegistered before
 * they schedule. Record puts a recording implementation in place whose call list shows the order
 * of requests, while the last test goes through Init and reads the log instead.
 */
#include <gtest/gtest.h>

#include "config/OpenChestConfig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/LocalNotificationEditor.h"
#include "platform/NotificationFixture.h"
#include "platform/NotificationManager.h"
#include "stage/StageController.h"

namespace {

using platformtest::PlanText;
using platformtest::RecordingNotifications;
using Veltrane::NotificationManager;

class NotificationManagerTest : public platformtest::NotificationTest {};

// The opening count goes up by one whether or not the call registers. A count of 0 becomes 1 and
// is refused even with the first stage finished; a count of 1 becomes 2 and registers, but only
// when the stage is finished too.
TEST_F(NotificationManagerTest, RegistrationNeedsASecondOpeningAfterTheFirstStage) {
    struct Case {
        const char* name;
        int32_t opensBefore;
        bool firstStageFinished;
        bool registered;
    };
    const Case cases[] = {
        {"the first opening never registers", 0, true, false},
        {"a later opening without the first stage", 1, false, false},
        {"a later opening after the first stage", 1, true, true},
        {"many openings later", 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registration lives both in the stored prefs and in the service's own data, so both are
        // emptied; otherwise the third row's registration would still stand when the fourth one
        // starts.
        engine::PlayerPrefs::DeleteAll();
        Service::prstData() = {};
        StartModels();
        common->SetOpenGameCount(c.opensBefore);
        if (c.firstStageFinished) FinishFirstStage();
        // Recording starts afresh for the row, as two registering rows in a row must each show
        // exactly one "Register".
        RecordingNotifications& impl = Record();
        NotificationManager::RegisterLocalNotifications();
        EXPECT_EQ(common->OpenGameCount(), c.opensBefore + 1);
        EXPECT_EQ(Service::IsRegisteredForNotifications(), c.registered);
        EXPECT_EQ(impl.calls,
                  c.registered ? std::vector<std::string>{"Register"} : std::vector<std::string>{});
        EXPECT_EQ(engine::PlayerPrefs::HasKey(Service::PREFS_KEY_LOCALNT), c.registered);
    }
    // Stored as the device keeps it, and never asked again once registered.
    EXPECT_EQ(
        engine::PlayerPrefs::GetString(Service::PREFS_KEY_LOCALNT),
        R"({"enable":1,"iOSNativeRegDlgShown":false,"androidNativeRegistered":true,"editorRegistered":false})");
    NotificationManager::RegisterLocalNotifications();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Register"});
}

TEST_F(NotificationManagerTest, AnOpeningDuringABattleDoesNotRegister) {
    FinishFirstStage();
    common->SetOpenGameCount(3);
    auto* stage = engine::GameObject::Create("[Stage]")->AddComponent<StageController>();
    ASSERT_EQ(StageController::Instance(), stage);
    // Only Clear lets the registration through. Victory still counts as a battle in progress, and
    // so does waiting for a revival.
    const struct {
        StageState state;
        bool registered;
    } cases[] = {{StageState::Normal, false},
                 {StageState::WaitRevival, false},
                 {StageState::Victory, false},
                 {StageState::Clear, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.state));
        // Only the registration is undone here. The opening count is already past the second
        // opening and the first stage stays finished, which leaves the stage state as the one
        // condition that decides.
        Service::prstData() = {};
        stage->SetCurrState(c.state);
        NotificationManager::RegisterLocalNotifications();
        EXPECT_EQ(Service::IsRegisteredForNotifications(), c.registered);
    }
    // Taken down within the test, so that no battle is left in progress once it ends.
    engine::Object::DestroyImmediate(stage->gameObject());
}

// Without a registration not even CancelAll is sent, unlike the disabled case further down, where
// scheduling still cancels.
TEST_F(NotificationManagerTest, UnregisteredNothingIsPlannedOrCleared) {
    RecordingNotifications& impl = Record();
    NotificationManager::ClearAllNotifications();
    NotificationManager::ScheduleAllNotifications();
    EXPECT_TRUE(impl.calls.empty());
    EXPECT_EQ(Service::NotificationCount(), 0);
}

TEST_F(NotificationManagerTest, OfflineAndEnemyRemindersFollowTheLocalTime) {
    struct Case {
        int32_t hour;
        int32_t minute;
        int32_t offlineDays;
        int32_t enemyDays;
    };
    // The rows sit on both sides of two switches. The offline reminder moves from tomorrow to the
    // day after at 21:00 (20:59 gives 1, 21:00 gives 2), and the first enemy reminder moves from 2
    // to 3 days at 13:00 (12:59 gives 2).
    const Case cases[] = {
        {21, 0, 2, 3},  {20, 59, 1, 3}, {19, 0, 1, 3}, {13, 0, 1, 3},
        {12, 59, 1, 2}, {11, 0, 1, 2},  {10, 0, 1, 2}, {0, 30, 1, 2},
    };
    MarkRegistered();
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        SetLocalNow(engine::DateTime(2026, 3, 10, c.hour, c.minute, 0));
        NotificationManager::ScheduleAllNotifications();
        const auto* offline = Planned(NotificationManager::kOfflineRewardId);
        ASSERT_NE(offline, nullptr);
        // PlanText reads as days from today, hour:minute without padding, then the repeat mode,
        // where 1 is daily and 0 is no daily repeat. At 21:00 this is "2 8:0 1".
        EXPECT_EQ(PlanText(offline->planTime), std::to_string(c.offlineDays) + " 8:0 1");
        EXPECT_EQ(offline->notificationSource, "offlinereward_full");
        EXPECT_EQ(offline->texts.GetAndroidMessage(), "T:offlinereward_full");
        EXPECT_EQ(offline->texts.GetAndroidTitle(), "");
        for (int32_t i = 0; i < 4; ++i) {
            const auto* enemy = Planned(NotificationManager::kEnemyApproachingFirstId + i);
            ASSERT_NE(enemy, nullptr);
            // The four enemy reminders have consecutive ids and lie two days apart: at 21:00 they
            // fall on days 3, 5, 7 and 9, at noon local time.
            EXPECT_EQ(PlanText(enemy->planTime), std::to_string(c.enemyDays + 2 * i) + " 12:0 0");
            EXPECT_EQ(enemy->notificationSource, "enemyapproaching");
            EXPECT_EQ(enemy->texts.message, "T:enemyapproaching");
        }
    }
}

TEST_F(NotificationManagerTest, TheFreeChestIsRemindedAtSixInTheEvening) {
    const int32_t openCD = init().openChestConfig()->GetOpenChestDef(1)->openCD;
    const engine::DateTime today(2026, 3, 10, 0, 0, 0);
    struct Case {
        const char* name;
        int32_t remainCount;
        int32_t freeAgainLocalHour;  // -1: never opened
        int32_t dayShift;
        // Days from the current local day to the 18:00 reminder. It is empty when no reminder may
        // be planned, and negative when the planned time lies before today.
        std::optional<int32_t> afterDays;
    };
    // The reminder takes the first 18:00 after the chest is free again, and the comparison is
    // strict: free at 15:00 gives today, free at exactly 18:00 gives tomorrow. A chest that was
    // never opened is set for tomorrow, and one free since yesterday at 15:00 keeps yesterday's
    // 18:00, hence -1.
    const Case cases[] = {
        {"never opened", 1, -1, 0, 1},
        {"free again at 15:00 today", 2, 15, 0, 0},
        {"free again at 18:00 today", 2, 18, 0, 1},
        {"free again at 20:00 today", 2, 20, 0, 1},
        {"free since yesterday", 1, 15, -1, -1},
        {"no opens left", 0, -1, 0, std::nullopt},
    };
    MarkRegistered();
    Record();
    SetLocalNow(today.AddHours(10));
    product->GetOpenChestRecord(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& record : product->GetOpenChestRecords()) {
            if (record.chestId != 1) continue;
            record.remainCount = c.remainCount;
            // A record stores when the chest was opened, not when it is free again, so the
            // cooldown is taken off the wanted time. For 15:00 today the opening lies openCD
            // seconds before 15:00, converted from local time to UTC seconds.
            record.openTime =
                c.freeAgainLocalHour < 0
                    ? 0
                    : UtcSecOf(today.AddDays(c.dayShift).AddHours(c.freeAgainLocalHour)) - openCD;
        }
        NotificationManager::ScheduleAllNotifications();
        const auto* chest = Planned(NotificationManager::kFreeChestId);
        if (!c.afterDays) {
            EXPECT_EQ(chest, nullptr);
            continue;
        }
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(PlanText(chest->planTime), std::to_string(*c.afterDays) + " 18:0 0");
        EXPECT_EQ(chest->notificationSource, "chest_available_1");
        EXPECT_EQ(chest->texts.message, "T:chest_available_1");
    }
}

TEST_F(NotificationManagerTest, EachDispatchMissionInProgressIsRemindedTenSecondsAfterItEnds) {
    const engine::DateTime today(2026, 3, 10, 0, 0, 0);
    SetLocalNow(today.AddHours(21));
    // The flag says whether the mission is in progress, and the time is its end in UTC seconds.
    // Ending at 23:59:55, the first one shows that the ten seconds can carry the reminder over
    // midnight.
    scripts.dispatchEntities = {
        {true, UtcSecOf(today.AddHours(23).AddMinutes(59).AddSeconds(55))},  // 00:00:05 tomorrow
        {false, UtcSecOf(today.AddHours(22))},
        {true, UtcSecOf(today.AddDays(2).AddHours(7).AddMinutes(30))},
        {true, UtcSecOf(today.AddHours(20))},  // ended already: passed on as it is
    };
    MarkRegistered();
    Record();
    NotificationManager::ScheduleAllNotifications();
    // Ids 1 to 6 are the offline reward, the four enemy reminders and the free chest. Missions
    // count up from 11, and the one not in progress uses up no id, so the third entity gets 12.
    EXPECT_EQ(PlannedIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 11, 12, 13}));
    EXPECT_EQ(PlanText(Planned(11)->planTime), "1 0:0 0");
    EXPECT_EQ(PlanText(Planned(12)->planTime), "2 7:30 0");
    EXPECT_EQ(PlanText(Planned(13)->planTime), "0 20:0 0");
    for (int32_t id : {11, 12, 13}) {
        EXPECT_EQ(Planned(id)->notificationSource, "disp_misson_cmpl");
        // The text key has a noti_ prefix that the source name lacks; for the other reminders the
        // two are the same.
        EXPECT_EQ(Planned(id)->texts.message, "T:noti_disp_misson_cmpl");
    }
    // Without the scripts' model the missions are left out and the rest is planned.
    scripts.models.clear();
    NotificationManager::ScheduleAllNotifications();
    EXPECT_EQ(PlannedIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(NotificationManagerTest, EveryTripToTheBackgroundCancelsThenPlansAndDisabledSendsNothing) {
    MarkRegistered();
    RecordingNotifications& impl = Record();
    NotificationManager::ScheduleAllNotifications();
    NotificationManager::ClearAllNotifications();
    EXPECT_EQ(impl.calls, (std::vector<std::string>{"CancelAll", "Schedule 1", "Schedule 2", "Schedule 3",
                                                    "Schedule 4", "Schedule 5", "Schedule 6", "Clear"}));
    impl.calls.clear();
    // Switching off is written to the prefs at once, with enable kept as a number while the other
    // fields are booleans.
    Service::SetEnabled(false);
    EXPECT_EQ(
        engine::PlayerPrefs::GetString(Service::PREFS_KEY_LOCALNT),
        R"({"enable":0,"iOSNativeRegDlgShown":false,"androidNativeRegistered":true,"editorRegistered":false})");
    NotificationManager::ScheduleAllNotifications();
    EXPECT_EQ(impl.calls, std::vector<std::string>{"CancelAll"});
    // Disabling holds back the sending only: the six reminders still count as planned.
    EXPECT_EQ(Service::NotificationCount(), 6);
}

TEST_F(NotificationManagerTest, FromSetUpToTheBackgroundTheRemindersReachTheLog) {
    FinishFirstStage();
    common->SetOpenGameCount(0);
    // Emptied before Init, so that the "New" line found below can only come from this run.
    log().Clear();
    // The first opening: the editor implementation is installed, nobody is registered yet.
    NotificationManager::Init();
    // Init counts the opening by itself, which is why the count was set to 0 and not 1 beforehand.
    EXPECT_EQ(common->OpenGameCount(), 1);
    EXPECT_NE(dynamic_cast<Notification::LocalNotificationEditor*>(Service::localNotificationImpl()),
              nullptr);
    EXPECT_TRUE(log().Contains("[notify]:LocalNotificationEditor:New"));
    NotificationManager::ScheduleAllNotifications();
    EXPECT_FALSE(log().Contains("ScheduleNotification"));
    // Coming back counts the opening and registers.
    NotificationManager::ClearAllNotifications();
    // This raises the count from 1 to 2, the first value at which registration is allowed.
    NotificationManager::RegisterLocalNotifications();
    EXPECT_TRUE(Service::IsRegisteredForNotifications());
    NotificationManager::ScheduleAllNotifications();
    // The whole line is compared, so a change to any of these text formats shows up here. The two
    // days match the 21:00 row of the reminder table, so the expectation depends on the fixture's
    // starting clock.
    EXPECT_TRUE(log().Contains(
        "[notify]:ScheduleNotification:[LocalNotification] id=1, texts=[[NotificationTexts] iosTitle= "
        "androidTitle= "
        "iosMessage=T:offlinereward_full androidMessage=T:offlinereward_full], "
        "planTime=[[NotificationPlanTime] "
        "afterDays=2 hour=8 minute=0 repeatMode=Daily] images=[null] notification=offlinereward_full"));
    EXPECT_TRUE(log().Contains("ScheduleNotification:[LocalNotification] id=6,"));
}

}  // namespace
