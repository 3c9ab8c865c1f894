/*
 * Checks what the proxy answers and announces when activities, grants, daily missions and window
 * records change. Each test calls StartModels first, acts on the proxy, and reads the outcome back
 * through the proxy, the hub, the single models or the stored text, so most changes have to show
 * up in shared state. Listeners are added before the call under test and collect the int32_t masks
 * of the events, which lets a test compare both their number and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ActivityConfig.h"
#include "data/ModelsFixture.h"

using modelstest::kNowSec;
using modelstest::ModelsTest;

namespace {
// A group of two activities, ids 501 and 502, as group 50 of the activity table.
void AddGroup(ActivityConfig& activities) {
    // The id 50 is written three times: in the group, in each activity's group field and as the
    // table key. They have to agree, since activities are looked up by group and groups by
    // activity.
    auto group = std::make_shared<ActivityData::GroupDef>();
    group->id = 50;
    for (int32_t id : {501, 502}) {
        auto def = std::make_shared<ActivityData::Def>();
        def->id = id;
        def->group = 50;
        group->AddActivity(def);
    }
    activities.activityGroupDefDic[50] = group;
}
}  // namespace

TEST_F(ModelsTest, SelectedActivityLevelStaysInsideItsGroup) {
    StartModels();
    AddGroup(*init().activityConfig());
    // An id that names no group answers 0, while a known group without a selection answers its
    // first activity, 501.
    EXPECT_EQ(proxy->GetActivitySelectedLevel(999), 0);
    EXPECT_EQ(proxy->GetActivitySelectedLevel(50), 501);
    // The first argument is an activity, not the group: passing 501 moves the selection of group
    // 50, which then reads 502.
    proxy->SelectActivityLevel(501, 502);
    EXPECT_EQ(proxy->GetActivitySelectedLevel(50), 502);
    // A selection naming an activity of another group falls back to the group's first.
    proxy->SelectActivityLevel(501, 777);
    EXPECT_EQ(proxy->GetActivitySelectedLevel(50), 501);
}

TEST_F(ModelsTest, ActivityStateResetsCountsOnlyForANewPeriod) {
    StartModels();
    int32_t infos = 0;
    proxy->onActivityInfosChanged().AddListener([&] { ++infos; });
    hub->SetActivityRecord(501, 4, 100);
    hub->SetActivityPurchasedCount(501, 2);
    const engine::DateTime open(2023, 11, 14, 8, 0, 0);
    const engine::DateTime close(2023, 11, 15, 8, 0, 0);

    // With the last argument false the open state and the times are taken over, but the enter
    // count stays 4 and no event is raised.
    proxy->UpdateActivityState(501, open, close, true, false);
    EXPECT_EQ(infos, 0);
    EXPECT_EQ(hub->GetActivityRecord(501)->enterCount, 4);
    EXPECT_TRUE(proxy->GetActivityState(501).inOpenTime);
    EXPECT_EQ(proxy->GetActivityState(501).closeTime, close);

    // The same times with the last argument true start a new period: both counts drop to 0, the
    // opening time is stored as UTC seconds and one event goes out.
    proxy->UpdateActivityState(501, open, close, true, true);
    EXPECT_EQ(infos, 1);
    const auto record = hub->GetActivityRecord(501);
    EXPECT_EQ(record->enterCount, 0);
    EXPECT_EQ(record->purchasedCount, 0);
    EXPECT_EQ(record->lastOpenTime, static_cast<int32_t>(open.ToUniversalTime().ToUnixTimeSeconds()));
    // An activity that was never updated answers a default state instead of failing.
    EXPECT_EQ(proxy->GetActivityState(777).openTime, engine::DateTime());
}

TEST_F(ModelsTest, GrantsNotifyOncePerKindInTheOrderKindsCame) {
    StartModels();
    std::vector<std::string> raised;
    proxy->onItemDataChanged().AddListener([&](int32_t m) { raised.push_back("item " + std::to_string(m)); });
    proxy->onEquipDataChanged().AddListener(
        [&](int32_t m) { raised.push_back("equip " + std::to_string(m)); });
    QVConfig::ItemDropBundle stars;
    stars.itemId = 1001;
    stars.itemCount = 10;
    QVConfig::ItemDropBundle diamonds;
    diamonds.itemId = 1003;
    diamonds.itemCount = 2;
    // Stars come twice, so 500 + 10 + 10 gives 520, and diamonds go from 100 to 102. Three bundles
    // of the same kind still make one event.
    proxy->GainItemDropBundlesAndNotifyChanged({stars, diamonds, stars});
    EXPECT_EQ(raised, (std::vector<std::string>{"item 255"}));
    EXPECT_EQ(common->StarCount(), 520);
    EXPECT_EQ(common->DiamondCount(), 102);
}

TEST_F(ModelsTest, GrantsOfItemsNamedByTypeAloneAndOfUnknownItems) {
    StartModels();
    QVConfig::ItemDropBundle byType;  // as the seven-day table names its rewards
    byType.itemType = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
    byType.itemCount = 20;
    QVConfig::ItemDropBundle unknown;
    unknown.itemId = 999999;
    unknown.itemCount = 5;
    // The unknown item stands first, so the diamonds, 100 + 20 = 120, also show that the loop goes
    // on after it.
    EXPECT_NO_THROW(proxy->GainItemDropBundlesAndNotifyChanged({unknown, byType}));
    EXPECT_EQ(common->DiamondCount(), 120);
}

TEST_F(ModelsTest, GrantsOfEquipmentAndFightersGoThroughTheirModels) {
    StartModels();
    std::vector<std::string> raised;
    proxy->onItemDataChanged().AddListener([&](int32_t m) { raised.push_back("item " + std::to_string(m)); });
    proxy->onEquipDataChanged().AddListener(
        [&](int32_t m) { raised.push_back("equip " + std::to_string(m)); });
    proxy->onCoreDataChanged().AddListener([&](int32_t m) { raised.push_back("core " + std::to_string(m)); });
    QVConfig::ItemDropBundle piece;
    piece.equipId = 301;
    piece.equipLv = 2;
    piece.equipGr = 1;
    piece.equipCount = 3;  // one piece whatever the count
    QVConfig::ItemDropBundle plane;
    plane.fighterId = 2;
    QVConfig::ItemDropBundle stars;
    stars.itemId = 1001;
    stars.itemCount = 10;
    const int32_t before = equip->GetOwnedCount();
    // The second piece adds equipment but no second "equip 1", and the events keep the order in
    // which the kinds first came. Two bundles with a count of 3 add two pieces, not six.
    proxy->GainItemDropBundlesAndNotifyChanged({piece, plane, stars, piece});
    EXPECT_EQ(raised, (std::vector<std::string>{"equip 1", "core 64", "item 255"}));
    EXPECT_EQ(equip->GetOwnedCount(), before + 2);
    ASSERT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(fighter->GetFighterRecord(2)->energy, 4);
    EXPECT_NE(Stored("equip").find("\"compId\":301,\"lv\":2"), std::string::npos);
}

TEST_F(ModelsTest, DailyMissionDayTimeMarksMinorData) {
    StartModels();
    // Starting from an empty flag lets the exact comparison below show that DAILY_MISSION is the
    // one bit added.
    common->ClearMinorDataChangedFlag();
    proxy->SetDailyMissionDayTime(738838);
    EXPECT_EQ(hub->DailyMissionDayTime(), 738838);
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::DAILY_MISSION);
    EXPECT_NE(Stored("running").find("\"dailyMissionDayTime\":738838"), std::string::npos);
}

TEST_F(ModelsTest, OpenWindowRecordsAreInertInTheBase) {
    StartModels();
    // Both values written here differ from what the base answers, 0 and true, so a stored value
    // would show.
    proxy->SetDailyOpenWinCount("shop", 3);
    EXPECT_EQ(proxy->GetDailyOpenWinCount("shop"), 0);
    proxy->SetDailyOpenWinTips("shop", false);
    EXPECT_TRUE(proxy->GetDailyOpenWinTips("shop"));
}
