/*
 * Runs purchases, chests, gifts and lotteries through the product model on the offline services
 * and checks what they leave behind. A call on the product model changes the records and balances
 * and raises an event on the offline proxy, which the tests catch with Listen. Most tests compare
 * against values taken just before the call, so they don't depend on the sample's starting
 * balances. The listeners write into locals of the test body, so those must be declared first and
 * the events must not fire after the body ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OfflineServicesFixture.h"
#include "config/BaseConfig.h"
#include "config/GemConfig.h"
#include "config/ItemDef.h"
#include "config/StoreConfig.h"
#include "data/ProductServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using Veltrane::Data::ItemType;
using Veltrane::Data::OpenChestChanceDef;
using Veltrane::Data::OpenChestDef;
using ProductServiceLocalTest = OfflineServicesTest;

// Price, run discount and price floor are all 0 diamonds, so a chest made here is about its
// rewards and not about its cost.
OpenChestDef Chest(int32_t id, int32_t chestType, int32_t consumeType, int32_t dailyCount = 5) {
    OpenChestDef chest;
    chest.id = id;
    chest.chestType = chestType;
    chest.consumeType = consumeType;
    chest.dailyCount = dailyCount;
    chest.itemConsumed = QVConfig::ItemBundle(ItemType::Diamond, 0);
    chest.contOpenItemDiscount = QVConfig::ItemBundle(ItemType::Diamond, 0);
    chest.itemConsumedLowest = QVConfig::ItemBundle(ItemType::Diamond, 0);
    return chest;
}

// Rows share the weight 10, so several rows in one chest would be equally likely, and a single row
// is certain to be drawn. That is how the tests below fix the outcome of a random draw.
OpenChestChanceDef Row(int32_t id, int32_t chestId, int32_t itemId, int32_t count, int32_t fighterId = 0,
                       int32_t gemId = 0) {
    OpenChestChanceDef row;
    row.id = id;
    row.chestID = chestId;
    row.weights = 10;
    row.itemID = itemId;
    row.count = count;
    row.fighterID = fighterId;
    row.gemID = gemId;
    return row;
}

TEST_F(ProductServiceLocalTest, AVideoChestOpenedWithoutItsVideoChangesNothing) {
    // Reading the record first also makes sure it exists, so the later comparison is with a real
    // starting count.
    const auto before = product->GetOpenChestRecord(1);
    const size_t owned = hub->equip().ownedComps.size();
    int32_t events = 0;
    Listen(local->onChestInfosChanged(), [&] { ++events; });
    Listen(local->onEquipChestOpened(), [&](int32_t, const std::vector<int32_t>&) { ++events; });

    product->OpenChest(1, false, 0);
    EXPECT_EQ(product->GetOpenChestRecord(1).remainCount, before.remainCount);
    EXPECT_EQ(product->GetOpenChestRecord(1).openTime, before.openTime);
    EXPECT_EQ(hub->equip().ownedComps.size(), owned);
    EXPECT_EQ(events, 0);

    std::vector<int32_t> opened;
    // Added beside the counting listener, not in its place; events keeps rising from here on and
    // is not read again.
    Listen(local->onEquipChestOpened(), [&](int32_t, const std::vector<int32_t>& ids) { opened = ids; });
    product->OpenChest(1, true, 0);
    EXPECT_EQ(product->GetOpenChestRecord(1).remainCount, before.remainCount - 1);
    EXPECT_EQ(product->GetOpenChestRecord(1).openTime, modelstest::kNowSec);
    EXPECT_EQ(hub->equip().ownedComps.size(), owned + 1);
    ASSERT_EQ(opened.size(), 1u);
    // The id sent with the event must be that of the piece just appended to the owned list.
    EXPECT_EQ(hub->equip().ownedComps.back().id, opened.front());
    // The count is 1 after two calls, so the refused open was not counted towards the mission.
    EXPECT_EQ(local->GetDailyMissionRecord(3).curCount, 1) << "chest 1 is the sample's open-chest mission";
}

TEST_F(ProductServiceLocalTest, AnItemPaidChestCostsItsPriceLessTheRunDiscountDownToTheFloor) {
    // Chest 4 costs 100 diamonds, 10 less per chest opened in a row, never below 80.
    const struct { int32_t continuous, cost; } cases[] = {{0, 100}, {1, 90}, {2, 80}, {5, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.continuous);
        // The balance is set back to 1000 so that each case stands alone. The third argument of
        // OpenChest gives the length of the run: at 2 the price is 100 - 20 = 80, just at the
        // floor, and at 5 it would be 50 but is held at 80.
        common->SetDiamondCount(1000);
        product->OpenChest(4, false, c.continuous);
        EXPECT_EQ(Items(ItemType::Diamond), 1000 - c.cost);
    }
}

TEST_F(ProductServiceLocalTest, TenDrawFighterChestGivesTenRewardsFightersOnceAndPiecesAfter) {
    using Veltrane::Data::OpenChestId;
    const int32_t id = static_cast<int32_t>(OpenChestId::DiamondFighterFamily10);
    // With fighter 2 as the only row, the ten draws must repeat it, which forces the duplicate
    // case nine times in one opening.
    PutChest(Chest(id, 6, 2), {Row(2801, id, 0, 0, 2)});  // fighter 2 only
    PointChestMissionAt(id);
    ASSERT_FALSE(fighter->IsOwnedFighter(2));
    std::vector<QVConfig::ItemDropBundle> rewards;
    int32_t events = 0, newFighter = 0;
    Listen(local->onFighterChestOpened(), [&](int32_t, const std::vector<QVConfig::ItemDropBundle>& r) {
        ++events;
        rewards = r;
    });
    // Adds 1 when the mask is exactly NewFighter, so the nine duplicates must not raise it again.
    Listen(local->onCoreDataChanged(), [&](int32_t f) { newFighter += f == CoreDataChangeFlag::NewFighter; });
    const int32_t pieces = Items(static_cast<ItemType>(102));

    product->OpenChest(id, false, 0);
    EXPECT_EQ(events, 1);
    // Stops the test if the list is short, since the first entry is read next.
    ASSERT_EQ(rewards.size(), 10u);
    EXPECT_EQ(rewards.front().fighterId, 2) << "the first draw unlocks the fighter";
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(newFighter, 1);
    for (size_t i = 1; i < rewards.size(); ++i) {
        SCOPED_TRACE(i);
        // A duplicate no longer names a fighter as its reward; the fighter it came from is kept in
        // rawFighterId, and the bundle itself holds 50 pieces.
        EXPECT_EQ(rewards[i].fighterId, 0);
        EXPECT_EQ(rewards[i].rawSuperiorType,
                  static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Fighter));
        EXPECT_EQ(rewards[i].rawFighterId, 2);
        EXPECT_EQ(rewards[i].itemCount, 50);
    }
    // Ten draws less the one that unlocked the fighter leave nine, so item 102 grows by 9 * 50 =
    // 450.
    EXPECT_EQ(Items(static_cast<ItemType>(102)), pieces + 9 * 50) << "owned fighters become pieces";
    // The mission counts openings and not draws: ten rewards still add only 1.
    EXPECT_EQ(local->GetDailyMissionRecord(3).curCount, 1) << "a fighter chest counts for its mission";
}

TEST_F(ProductServiceLocalTest, GemChestGivesItsGemsAndCountsForItsMission) {
    // The row names a gem definition, and the owned gem is stored by that definition's type and
    // level, which is why 2 goes in here but type 1 and level 2 are checked below.
    PutChest(Chest(40, 5, 1), {Row(4001, 40, 0, 1, 0, 2)});  // gem definition 2: type 1, level 2
    PointChestMissionAt(40);
    const size_t gems = hub->gem().ownedGems.size();
    std::vector<QVConfig::ItemDropBundle> rewards;
    Listen(local->onGemChestOpened(),
           [&](int32_t, const std::vector<QVConfig::ItemDropBundle>& r) { rewards = r; });

    product->OpenChest(40, true, 0);
    ASSERT_EQ(hub->gem().ownedGems.size(), gems + 1);
    EXPECT_EQ(hub->gem().ownedGems.back().type, 1);
    EXPECT_EQ(hub->gem().ownedGems.back().level, 2);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].gemId, 2);
    EXPECT_EQ(rewards[0].gemCount, 1);
    EXPECT_EQ(local->GetDailyMissionRecord(3).curCount, 1);
}

TEST_F(ProductServiceLocalTest, DailyMissionRewardChestAddsItsItems) {
    const int32_t stars = Items(ItemType::Star);
    std::vector<QVConfig::ItemBundle> got;
    Listen(local->onDailyMissionRewardGeted(),
           [&](int32_t, const std::vector<QVConfig::ItemBundle>& items) { got = items; });
    product->OpenChest(11, false, 0);  // chest 11 holds 300 stars
    // The event must list the same 300 stars that are added to the balance.
    EXPECT_EQ(got, std::vector{QVConfig::ItemBundle(ItemType::Star, 300)});
    EXPECT_EQ(Items(ItemType::Star), stars + 300);
}

TEST_F(ProductServiceLocalTest, DailyGiftsNeedTheirVideoAndDropByChance) {
    // The star gift: the level's offline stars times the gift's coefficient.
    const int32_t stars = Items(ItemType::Star);
    product->OpenDailyGiftBox(1, false);
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 0) << "without the video nothing happens";
    std::vector<QVConfig::ItemBundle> got;
    Listen(local->onDailyGiftOpened(), [&](int32_t, const std::vector<QVConfig::ItemBundle>& r) { got = r; });
    product->OpenDailyGiftBox(1, true);
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 1);
    EXPECT_EQ(product->LastDailyGiftTime(), modelstest::kNowSec);
    // For the sample's starting level the formula comes to a single star.
    EXPECT_EQ(got, std::vector{QVConfig::ItemBundle(ItemType::Star, 1)});
    EXPECT_EQ(Items(ItemType::Star), stars + 1);

    // Gift 2's two groups always drop: one reward each, counts from countMin up to countMax.
    product->OpenDailyGiftBox(2, true);
    ASSERT_EQ(got.size(), 2u);
    // The counts are random within their range, so only the lower bound is checked.
    for (const auto& reward : got) EXPECT_GE(reward.itemCount, 1);

    // A group dropping a quarter of the time, over many seeded draws.
    auto quarter =
        std::make_shared<QVConfig::ItemDropConfGroup>(*product->baseConfig->GetItemDropGroup(1004));
    // Changed on a copy that then replaces the table entry, so the group object loaded with the
    // tables is left as it was.
    quarter->dropProb = 0.25f;
    product->baseConfig->itemDropGroupDic[1004] = quarter;
    int32_t dropped = 0;
    const int32_t opens = 2000;
    for (int32_t i = 0; i < opens; ++i) {
        product->OpenDailyGiftBox(3, true);
        // Relies on the event being raised with an empty list when nothing drops. If it were not
        // raised, got would keep the previous reward and the open would be counted as a drop.
        dropped += got.empty() ? 0 : 1;
    }
    // About 500 drops are expected in 2000 opens, and 420 to 580 pass. That is roughly four
    // standard deviations each way, and the fixture's fixed seed makes the run repeatable.
    EXPECT_NEAR(static_cast<double>(dropped) / opens, 0.25, 0.04);
}

TEST_F(ProductServiceLocalTest, LotteryPaysTheDrawnRowAndModulesAsOneOfTheModuleKinds) {
    const auto before = product->GetLuckyLotteryRecord(8);
    int32_t rowId = 0;
    std::vector<QVConfig::ItemBundle> got;
    Listen(local->onLuckyLotteryRewardEvent(),
           [&](int32_t, int32_t row, const std::vector<QVConfig::ItemBundle>& r) {
               rowId = row;
               got = r;
           });
    product->StartLuckyLottery(8);
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, before.remainCount - 1);
    ASSERT_EQ(got.size(), 1u);
    // The draw is random, so the test looks up the row that the event reported and compares the
    // reward with that row's count.
    const auto row = product->chestChanceConfig->GetOpenChestChanceDef(rowId);
    ASSERT_TRUE(row);
    EXPECT_EQ(got[0].itemCount, row->count);

    // An equipment-modules row pays one of the six module kinds.
    auto modules = std::make_shared<QVConfig::ItemDef>();
    modules->id = 1021;
    modules->type = static_cast<int32_t>(ItemType::EquipmentModules);
    product->baseConfig->itemDic[1021] = modules;
    PutChest(Chest(8, 3, 1), {Row(8001, 8, 1021, 3)});
    std::set<int32_t> kinds;
    // If the six kinds are equally likely, the chance that 60 draws miss one of them is about 1 in
    // 10,000.
    for (int i = 0; i < 60; ++i) {
        product->StartLuckyLottery(8);
        kinds.insert(got.at(0).itemType);
    }
    // The kind stored for the item, EquipmentModules, is not in this set: the reward always
    // carries one of the concrete kinds instead.
    EXPECT_EQ(kinds, (std::set<int32_t>{8, 9, 10, 11, 12, 15}));

    // A draw without a row changes nothing.
    PutChest(Chest(8, 3, 1), {});
    const auto record = product->GetLuckyLotteryRecord(8);
    // The draws above left 8001 here, so it is put back to 0 to show whether another row is
    // reported.
    rowId = 0;
    product->StartLuckyLottery(8);
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, record.remainCount);
    EXPECT_EQ(rowId, 0);
}

TEST_F(ProductServiceLocalTest, StoreGoodsGiveTheirBonusOnlyOnce) {
    std::vector<QVConfig::ItemDropBundle> shown;
    Listen(local->onStorePurchaseFinish(),
           [&](int32_t, const std::vector<QVConfig::ItemDropBundle>& r, bool) { shown = r; });
    int32_t diamonds = Items(ItemType::Diamond);
    product->ExchangeStoreItems(50);  // 100 diamonds, 10 more the first time
    EXPECT_EQ(Items(ItemType::Diamond), diamonds + 110);
    ASSERT_EQ(shown.size(), 1u);
    // The bonus is merged into the one bundle shown, 100 + 10, and not listed as a second reward.
    EXPECT_EQ(shown[0].itemCount, 110);
    EXPECT_TRUE(product->GetStoreItemRecord(50).hasBought);
    diamonds = Items(ItemType::Diamond);
    // The record now says bought, so the second exchange gives the plain 100.
    product->ExchangeStoreItems(50);
    EXPECT_EQ(Items(ItemType::Diamond), diamonds + 100);
    EXPECT_EQ(shown[0].itemCount, 100);

    // Offline-reward goods: 1000 s of offline stars for 50 diamonds.
    diamonds = Items(ItemType::Diamond);
    const int32_t stars = Items(ItemType::Star);
    product->ExchangeStoreItems(41);
    EXPECT_EQ(Items(ItemType::Diamond), diamonds - 50);
    const int32_t expected = PrstDataUtil::GetOfflineRewardByCustomTime(1000, *talent, *common);
    // Keeps the comparison below from passing with zero on both sides.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(Items(ItemType::Star), stars + expected);
    EXPECT_EQ(shown[0].itemCount, expected);
}

TEST_F(ProductServiceLocalTest, ATimedCardIsRecordedBoughtAndGivesNothing) {
    ASSERT_FALSE(product->IsNoAdsItemAvaliable());
    const int32_t diamonds = Items(ItemType::Diamond), stars = Items(ItemType::Star);
    int32_t finished = 0;
    // Three outcomes can be told apart: 0 for no event, -1 for a failed purchase and the item's id
    // for a successful one.
    Listen(local->onStorePurchaseFinish(), [&](int32_t id, const std::vector<QVConfig::ItemDropBundle>&,
                                               bool ok) { finished = ok ? id : -1; });
    product->ExchangeStoreItems(30);  // the sample's endless no-ads card, without goods
    const auto record = product->GetStoreItemRecord(30);
    EXPECT_TRUE(record.hasBought);
    EXPECT_EQ(record.lastBoughtTime, modelstest::kNowSec);
    // The end time is the pinned now plus the row's duration, and it is worked out the same way
    // for this endless card.
    EXPECT_EQ(record.endTime, modelstest::kNowSec + product->storeConfig->GetStoreItemDef(30)->duration);
    EXPECT_EQ(record.buyLimit, -1);
    EXPECT_EQ(Items(ItemType::Diamond), diamonds);
    EXPECT_EQ(Items(ItemType::Star), stars);
    EXPECT_EQ(finished, 30);
    EXPECT_TRUE(product->IsNoAdsItemAvaliable());
}

TEST_F(ProductServiceLocalTest, FighterExchangePaysAndUnlocks) {
    const int32_t diamonds = Items(ItemType::Diamond);
    int32_t flags = 0;
    // Gathers the masks of all core raises, so the equality at the end also rules out any other
    // bit, even though diamonds were spent.
    Listen(local->onCoreDataChanged(), [&](int32_t f) { flags |= f; });
    // The price comes from the caller: the 30 diamonds passed here are what is taken off the
    // balance.
    product->ExchangeFighter(2, {QVConfig::ItemBundle(ItemType::Diamond, 30)});
    EXPECT_EQ(Items(ItemType::Diamond), diamonds - 30);
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(flags, CoreDataChangeFlag::NewFighter);
}

}  // namespace
