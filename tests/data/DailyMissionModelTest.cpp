/*
 * Checks daily mission progress, points, rewards and the red dot, then the seven-day login
 * rewards, on the models themselves. Each test starts the models, drives daily or sevenDays, and
 * reads the outcome from the hub's records, the controller's badges or the dispatched messages.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "config/DailyMissionConfig.h"
#include "data/ModelsFixture.h"
#include "foundation/QVMessage.h"

using modelstest::ModelsTest;

namespace {
// The sample missions: 1 login, 2 shoot down unit 2, 3 open chest 1, 4 upgrade equipment, 5 watch a video.
int32_t CountOf(ModelData& hub, int32_t id) { return hub.GetDailyMissionRecord(id).curCount; }
}  // namespace

TEST_F(ModelsTest, ProgressCountsPerMissionType) {
    StartModels();
    // The cases run in order on the same models, so the counts build up from row to row and a row
    // cannot be moved alone. Badges and marks belong to a single row. A chest of no mission still
    // raises a badge and marks the data, although no count changes.
    struct Case {
        const char* name;
        std::function<void()> progress;
        std::vector<int32_t> counts;  // missions 1..5 afterwards
        // Number of badge updates in this step alone.
        int32_t badges;
        bool marks;
    } cases[] = {
        {"login", [&] { daily->DailyMissionLoginGame(); }, {1, 0, 0, 0, 0}, 1, true},
        {"login again the same day", [&] { daily->DailyMissionLoginGame(); }, {1, 0, 0, 0, 0}, 0, false},
        {"shoot-down with a mission's unit",
         [&] {
             // Unit 2 belongs to mission 2, which goes from 0 to 7; unit 9 belongs to no mission
             // and adds nothing.
             daily->DailyMissionShootDown({{2, 7}, {9, 1}});
         },
         {1, 7, 0, 0, 0},
         0,
         true},
        {"shoot-down of no mission's unit",
         [&] {
             // No count moves, yet the data is marked as changed; only the empty map in the next
             // row leaves it unmarked.
             daily->DailyMissionShootDown({{9, 4}});
         },
         {1, 7, 0, 0, 0},
         0,
         true},
        {"empty shoot-down", [&] { daily->DailyMissionShootDown({}); }, {1, 7, 0, 0, 0}, 0, false},
        {"chest of a mission", [&] { daily->DailyMissionOpenChest(1); }, {1, 7, 1, 0, 0}, 1, true},
        {"chest of no mission", [&] { daily->DailyMissionOpenChest(4); }, {1, 7, 1, 0, 0}, 1, true},
        {"equipment upgrade", [&] { daily->DailyMissionUpgradeEquip(55); }, {1, 7, 1, 1, 0}, 1, true},
        {"video", [&] { daily->DailyMissionWatchAdVideo(); }, {1, 7, 1, 1, 1}, 1, true},
        {"past the target",
         [&] {
             // The count is not capped at the target: 7 + 30 gives 37.
             daily->DailyMissionShootDown({{2, 30}});
         },
         {1, 37, 1, 1, 1},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset before each step, because the expected badges and marks are not
        // cumulative.
        controller->badges.clear();
        common->ClearMinorDataChangedFlag();
        c.progress();
        for (int32_t id = 1; id <= 5; ++id)
            EXPECT_EQ(CountOf(*hub, id), c.counts[static_cast<size_t>(id - 1)]) << id;
        EXPECT_EQ(static_cast<int32_t>(controller->badges.size()), c.badges);
        for (int32_t badge : controller->badges) EXPECT_EQ(badge, 256);
        // An equality and not a bit test, so a step that marks some further part of the data fails
        // as well.
        EXPECT_EQ(common->MinorDataChangedFlag() == RmtUserData::TypeFlag::DAILY_MISSION, c.marks);
    }
    // After the day's clean-up the login counts again, and the day number is stored.
    daily->CleanDailyMissionData();
    EXPECT_TRUE(hub->GetDailyMissionRecords().empty());
    EXPECT_EQ(hub->DailyMissionDayTime(), appData->DateZeroToNowDays());
    daily->DailyMissionLoginGame();
    EXPECT_EQ(CountOf(*hub, 1), 1);
}

TEST_F(ModelsTest, CollectingPointsAndRewardsTellsTheirListeners) {
    StartModels();
    std::vector<int32_t> pointMessages;
    // Kept in a named object because RemoveListener1 at the end is given the same one. It writes
    // to a local vector and must not be called after the test returns.
    const MessageDispatcher::DelBroadcastDelivery1 onPoint(
        [&](TransArg a) { pointMessages.push_back(a.intVal); });
    MessageDispatcher::AddListener1(QVMessage::DailyMission::OnDailyMissionPointGeted, onPoint);
    std::vector<std::map<std::string, std::any>> opens;
    MessageDispatcher::AddListenerWithChannel(
        std::string(QVMessage::Receiver::ProductController),
        MessageDispatcher::DelMessageDelivery([&](const MessageDispatcher::KeyValuesUpdate& kv) {
            // Other keys can arrive on the same channel, and their values need not be such a map.
            if (kv.Key() == QVMessage::ProductController::OpenChest)
                opens.push_back(std::any_cast<std::map<std::string, std::any>>(kv.Values()));
        }));

    daily->DailyMissionLoginGame();
    // The login brought mission 1 to its target, so its 10 points can be collected, out of 50 in
    // all.
    daily->GetDailyMissionPoint(1);
    EXPECT_EQ(pointMessages, (std::vector<int32_t>{1}));
    EXPECT_TRUE(hub->GetDailyMissionRecord(1).isGeted);
    EXPECT_EQ(hub->GetDailyMissionRecord(1).curCount, 1);
    EXPECT_EQ(daily->GetTotalGetedDailyMissionPoint(), 10);
    EXPECT_EQ(daily->GetAllOfDailyMissionRewardPoint(), 50);

    daily->GetDailyMissionReward(1);
    ASSERT_EQ(opens.size(), 1u);
    // any_cast needs the exact stored type and throws on any other, so these lines check the
    // argument types along with the values.
    EXPECT_EQ(std::any_cast<int32_t>(opens[0].at("chestId")), 11);
    EXPECT_FALSE(std::any_cast<bool>(opens[0].at("byRv")));
    EXPECT_EQ(std::any_cast<int32_t>(opens[0].at("continuousCount")), 0);
    EXPECT_TRUE(hub->GetDailyMissionRewardRecord(1).isGeted);
    MessageDispatcher::RemoveListener1(QVMessage::DailyMission::OnDailyMissionPointGeted, onPoint);
}

TEST_F(ModelsTest, RedDotNeedsAnOpenableChestOrAFinishedMission) {
    StartModels();
    EXPECT_FALSE(daily->HasCanGetPointOrReward());
    daily->DailyMissionLoginGame();  // mission 1 reaches its target of 1
    EXPECT_TRUE(daily->HasCanGetPointOrReward());
    daily->GetDailyMissionPoint(1);
    daily->DailyMissionWatchAdVideo();
    daily->GetDailyMissionPoint(5);  // 20 points: reward 1 reached
    // Both finished missions are collected, so the dot now comes from the reward alone.
    EXPECT_TRUE(daily->HasCanGetPointOrReward());
    // The reward's chest has no opens left: no red dot for it.
    product->SetOpenChestRecord(11, 0, 0, 0, true, 0, 0);
    EXPECT_FALSE(daily->HasCanGetPointOrReward());
    product->SetOpenChestRecord(11, 1, 0, 0, true, 0, 0);
    // The chest can be opened again, so only the claim can put the dot out this time.
    daily->GetDailyMissionReward(1);
    EXPECT_FALSE(daily->HasCanGetPointOrReward());
}

TEST_F(ModelsTest, SevenDayRewardsAndTheDayAdvance) {
    StartModels();
    EXPECT_FALSE(sevenDays->HasAvaliableReward());  // asking makes no record
    PrstData::SevenDaysLoginRecord record;
    record.currentDay = 3;
    // One slot per day, with day 1 at index 0. Days 1 and 2 are claimed, and day 3, the current
    // one, is still open.
    record.claimedRewards = {1, 1, 0, 0, 0, 0, 0};
    hub->SetSevenDaysLoginRecord(record);
    EXPECT_TRUE(proxy->HasAvaliableSevenDaysReward());
    sevenDays->RecordClaimedReward(3);
    EXPECT_FALSE(sevenDays->HasAvaliableReward());
    // Ten advances from day 3 must stop at 7. The days after 3 are unclaimed, so a reward is
    // available again.
    for (int32_t i = 0; i < 10; ++i) sevenDays->UpdateSevenDaysLoginRecord();
    EXPECT_EQ(hub->running().sevenDaysLoginRecord.currentDay, 7);
    EXPECT_TRUE(sevenDays->HasAvaliableReward());
}

TEST_F(ModelsTest, FirstDayAdvanceOnlyMakesTheRecord) {
    StartModels();
    // The first advance gives day 1 and not 2, as there was no record to move on from.
    sevenDays->UpdateSevenDaysLoginRecord();
    EXPECT_EQ(hub->running().sevenDaysLoginRecord.currentDay, 1);
    sevenDays->UpdateSevenDaysLoginRecord();
    EXPECT_EQ(hub->running().sevenDaysLoginRecord.currentDay, 2);
}
