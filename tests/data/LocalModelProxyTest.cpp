/*
 * Checks the proxy that carries out player actions on the device itself: collecting rewards,
 * getting energy, entering activities, claiming a login day. Each test calls one action and
 * compares item counts and records before and after, because the player starts with items of his
 * own. Listeners added through Listen record the events, whose number, order and content are part
 * of what is promised. Data is stored before the event goes out, so a listener may read the store.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/StageConfig.h"

namespace {

using offlinetest::OfflineServicesTest;
using Veltrane::Data::ItemType;
using LocalModelProxyTest = OfflineServicesTest;

QVConfig::ItemBundle Bundle(ItemType type, int32_t count) { return QVConfig::ItemBundle(type, count); }

// Watching a video doubles all the items, so 10 stars and 5 energy become 20 and 10. For
// PlayerUpgrade the energy is left out of the doubling and stays at 5.
TEST_F(LocalModelProxyTest, AVideoDoublesARewardExceptALevelUpsEnergy) {
    const struct {
        RewardType type;
        bool byRv;
        int32_t stars, energy;
    } cases[] = {
        {RewardType::PlayerUpgrade, true, 20, 5},
        {RewardType::PlayerUpgrade, false, 10, 5},
        {RewardType::ForRate, true, 20, 10},
        {RewardType::ForRate, false, 10, 5},
    };
    std::vector<QVConfig::ItemBundle> shown;
    int32_t events = 0;
    Listen(local->onRewardCollected(),
           [&](RewardType, const std::vector<QVConfig::ItemBundle>& items, const std::vector<int32_t>&) {
               ++events;
               shown = items;
           });
    for (const auto& c : cases) {
        // The trace number joins both inputs: the last digit is 1 with a video and 0 without, the
        // digits before it are the reward type.
        SCOPED_TRACE(static_cast<int32_t>(c.type) * 10 + c.byRv);
        // Taken anew for each row, since the rows pile up on the same player.
        const int32_t stars = Items(ItemType::Star), energy = Items(ItemType::Energy);
        events = 0;
        local->CollectReward(c.type, c.byRv, {Bundle(ItemType::Star, 10), Bundle(ItemType::Energy, 5)}, {},
                             {});
        EXPECT_EQ(Items(ItemType::Star) - stars, c.stars);
        EXPECT_EQ(Items(ItemType::Energy) - energy, c.energy);
        // Both items arrive with a single event, not one event per item.
        EXPECT_EQ(events, 1);
        EXPECT_EQ(shown, (std::vector{Bundle(ItemType::Star, c.stars), Bundle(ItemType::Energy, c.energy)}))
            << "the event shows the items as granted";
    }
}

TEST_F(LocalModelProxyTest, EnergyByEachWay) {
    // The free count is filled up before the listeners are added, so the flags recorded below
    // belong to the GetEnergy calls.
    common->SetRemainFreeEnergyCount(GameConst::ENERGY_FREE_LIMIT);
    std::vector<int32_t> itemFlags, runningFlags;
    std::vector<EnergyAcquireWay> got;
    Listen(local->onItemDataChanged(), [&](int32_t f) { itemFlags.push_back(f); });
    Listen(local->onRunningDataChanged(), [&](int32_t f) { runningFlags.push_back(f); });
    Listen(local->onEnergyGot(), [&](EnergyAcquireWay w) { got.push_back(w); });

    int32_t energy = Items(ItemType::Energy);
    local->GetEnergy(EnergyAcquireWay::RewardedVideo);
    EXPECT_EQ(Items(ItemType::Energy), energy + GameConst::ENERGY_FREE_COUNT);
    // The video way costs one of the free turns and no diamonds.
    EXPECT_EQ(common->RemainFreeEnergyCount(), GameConst::ENERGY_FREE_LIMIT - 1);

    energy = Items(ItemType::Energy);
    const int32_t diamonds = Items(ItemType::Diamond);
    local->GetEnergy(EnergyAcquireWay::Diamond);
    EXPECT_EQ(Items(ItemType::Energy), energy + GameConst::ENERGY_DIAMOND_COUNT);
    EXPECT_EQ(Items(ItemType::Diamond), diamonds - GameConst::ENERGY_DIAMOND_COST);

    energy = Items(ItemType::Energy);
    local->GetEnergy(EnergyAcquireWay::AutoRecover);
    EXPECT_EQ(Items(ItemType::Energy), energy + 1);
    // Automatic recovery gives a single unit and notes the time it was given.
    EXPECT_EQ(common->LastPowerRcvrSec(), modelstest::kNowSec);

    // Of the three ways, the video one alone raises a running data event, although recovery
    // changes its own timestamp too.
    EXPECT_EQ(runningFlags, std::vector<int32_t>{RunningDataChangeFlag::RemainFreeEnergyCount});
    // The diamond way accounts for the two entries in the middle: the diamonds are taken first,
    // then the energy is added.
    EXPECT_EQ(itemFlags, (std::vector<int32_t>{ItemChangeFlag::Energy, ItemChangeFlag::Diamond,
                                               ItemChangeFlag::Energy, ItemChangeFlag::Energy}));
    EXPECT_EQ(got, (std::vector{EnergyAcquireWay::RewardedVideo, EnergyAcquireWay::Diamond,
                                EnergyAcquireWay::AutoRecover}));
}

TEST_F(LocalModelProxyTest, StageRewardIsGrantedOnceItsRowExists) {
    const auto row = local->stageConfig->GetStageRewardTemplate(1);
    ASSERT_TRUE(row);
    const int32_t stars = Items(ItemType::Star);
    int32_t collected = 0;
    Listen(local->onStageRewardCollected(),
           [&](int32_t id, const std::vector<QVConfig::ItemDropBundle>&, bool byRv) {
               collected = id;
               EXPECT_TRUE(byRv);
           });
    local->CollectStageReward(1, true);
    // Collected with a video, so the row's amount counts twice; the reward id then moves on from 1
    // to 2.
    EXPECT_EQ(Items(ItemType::Star), stars + 2 * row->rewards.front().itemCount);
    EXPECT_EQ(local->StageRewardId(), 2);
    EXPECT_EQ(collected, 1);

    // No row: nothing.
    local->CollectStageReward(999, false);
    EXPECT_EQ(local->StageRewardId(), 2);
    EXPECT_EQ(collected, 1);
}

TEST_F(LocalModelProxyTest, ActivitiesAreEnteredAndCountsBoughtOnTheDevice) {
    const auto def = local->activityConfig->GetActivityDef(10001);
    ASSERT_TRUE(def);
    ASSERT_FALSE(def->enterConsume.empty());
    int32_t energy = Items(ItemType::Energy);
    std::vector<int32_t> entered;
    Listen(local->onActivityEntered(), [&](int32_t id, int32_t stage, bool) {
        // Id and stage go into one flat list, so two entries make four numbers.
        entered.push_back(id);
        entered.push_back(stage);
    });
    local->EnterActivity(10001, 90001, false);
    local->EnterActivity(10001, 90001, false);
    // Both entries are paid for, and the record counts both while keeping the time of the last
    // one.
    EXPECT_EQ(Items(ItemType::Energy), energy - 2 * def->enterConsume.front().itemCount);
    EXPECT_EQ(local->GetActivityRecord(10001)->enterCount, 2);
    EXPECT_EQ(local->GetActivityRecord(10001)->lastEnterTime, modelstest::kNowSec);
    EXPECT_EQ(entered, (std::vector<int32_t>{10001, 90001, 10001, 90001}));

    // An activity without an entering cost is entered for nothing.
    auto free = std::make_shared<ActivityData::Def>(*def);
    free->enterConsume.clear();
    local->activityConfig->activityDefDic[10001] = free;
    energy = Items(ItemType::Energy);
    local->EnterActivity(10001, 90001, true);
    EXPECT_EQ(Items(ItemType::Energy), energy);
    EXPECT_EQ(local->GetActivityRecord(10001)->enterCount, 3);

    const int32_t diamonds = Items(ItemType::Diamond);
    int32_t bought = 0;
    Listen(local->onActivityCountPurchased(), [&](int32_t id) { bought = id; });
    local->PurchaseActivityCount(10002);
    local->PurchaseActivityCount(10002);
    EXPECT_EQ(local->GetActivityRecord(10002)->purchasedCount, 2);
    // Each bought count is charged separately, so two purchases cost twice the price.
    EXPECT_EQ(
        Items(ItemType::Diamond),
        diamonds - 2 * local->activityConfig->GetActivityDef(10002)->countPurchaseConsume.front().itemCount);
    EXPECT_EQ(bought, 10002);
}

TEST_F(LocalModelProxyTest, SevenDayClaimGrantsTheDayAndRecordsIt) {
    const auto def = sevenDays->config->GetSevenDaysDef(1);
    ASSERT_TRUE(def);
    std::vector<std::string> order;
    Listen(local->onReceiveSevenDaysRewardEvent(),
           [&](int32_t day, bool byRv, const std::vector<QVConfig::ItemDropBundle>&, bool ok) {
               order.push_back("claim " + std::to_string(day) + (byRv ? " rv" : "") + (ok ? " ok" : ""));
           });
    Listen(local->onItemDataChanged(), [&](int32_t) { order.push_back("items"); });
    std::map<int32_t, int32_t> before;
    // Kept by type before the claim; a type the player did not own reads as 0 from the map later
    // on.
    for (const auto& item : hub->core().itemBundles) before[item.itemType] = item.itemCount;
    // Claiming raises the claim event ahead of the item events, which is why both listeners write
    // to the same list.
    local->ClaimSevenDaysLoginReward(1, true);

    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "claim 1 rv ok") << "the claim event comes first";
    PrstData::SevenDaysLoginRecord record;
    local->GetSevenDaysLoginRecord(record);
    ASSERT_GE(record.claimedRewards.size(), 1u);
    // Day 1 sits at index 0, and the value 1 marks it as claimed.
    EXPECT_EQ(record.claimedRewards[0], 1);
    for (const auto& reward : {def->rewards, def->extraRewards}) {
        if (!reward.isItem()) continue;
        // A reward names its item either by a type above 0 or by an id that has to be converted.
        const int32_t type =
            reward.itemType > 0 ? reward.itemType : Veltrane::Data::ItemUtil::ToIntItemType(reward.itemId);
        // A lower bound is checked because both rewards may be of the same type, and the growth is
        // then their sum.
        EXPECT_GE(common->GetItemCount(type) - before[type], reward.itemCount) << "item type " << type;
    }
}

TEST_F(LocalModelProxyTest, FeedbackNeedsTheNetwork) {
    local->SubmitUserFeedback("a@b.c", "text");
    // The whole list is compared, so exactly one tip must appear.
    EXPECT_EQ(tips->tips, std::vector<std::string>{LocalModelProxy::kNoInternetTip});
}

TEST_F(LocalModelProxyTest, ChangesAreStoredBeforeTheirEvent) {
    // Stays -1 if no event comes, becomes 0 if the event precedes the saving and 1 if the new
    // count is already in the stored text.
    int32_t seen = -1;
    Listen(local->onItemDataChanged(), [&](int32_t) {
        seen = modelstest::ModelsTest::Stored("core").find("\"itemCount\":7") != std::string::npos;
    });
    local->AddItemCount(static_cast<int32_t>(ItemType::BattleStar), 7);
    EXPECT_EQ(seen, 1);
}

}  // namespace
