/*
 * Checks the product model's own rules on a started model set: chest and lottery availability,
 * daily gifts, store records, the no-ads card, the fighter-up list and the chest simulations. The
 * tests write records straight into the model or swap rows in the loaded tables, then ask the
 * model for its verdict at the pinned time. Since time stands still, both sides of a limit can be
 * tested to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DailyGiftConfig.h"
#include "config/GameConst.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "data/ModelsFixture.h"
#include "engine/core/Random.h"

using modelstest::kNowSec;
using modelstest::ModelsTest;

namespace {
// Chest 4 of the sample content with the given limits.
void SetChestLimits(Veltrane::Data::OpenChestConfig& chests, int32_t id, int32_t dailyCount, int32_t openCD) {
    // Works on a copy, so chest 4 keeps its own limits. The copy goes in under the new id and
    // replaces a row already there, which lets a loop reuse one id.
    auto row = std::make_shared<Veltrane::Data::OpenChestDef>(*chests.GetOpenChestDef(4));
    row->id = id;
    row->dailyCount = dailyCount;
    row->openCD = openCD;
    chests.openChestDic[id] = row;
}
}  // namespace

TEST_F(ModelsTest, NewChestRecordStartsAtTheDailyCount) {
    StartModels();
    // Asking for a record that does not exist yet creates it and also saves it, as the check on
    // the stored text shows.
    const auto record = product->GetOpenChestRecord(1);
    EXPECT_EQ(record.remainCount, init().openChestConfig()->GetOpenChestDef(1)->dailyCount);
    EXPECT_EQ(record.openTime, 0);
    // The comma after the 1 belongs to the search: without it chest 10 or 11 would match as well.
    EXPECT_NE(Stored("running").find("\"chestId\":1,"), std::string::npos);
    SetChestLimits(*init().openChestConfig(), 90, -1, 600);
    // A daily count of -1 means no daily limit, and it is carried into the new record as it is.
    EXPECT_EQ(product->GetOpenChestRecord(90).remainCount, -1);
}

TEST_F(ModelsTest, ChestAvailabilityAtCooldownAndCountBoundaries) {
    StartModels();
    auto& chests = *init().openChestConfig();
    // A limit of -1 is switched off. The cooldown ends at exactly 600 seconds: 599 is too early,
    // 600 is enough. Without a daily limit the remaining count is ignored, even at -4. The last
    // row is where the two rules part: with neither limit the free chest stays shut while the
    // lottery is open.
    struct Case {
        const char* name;
        int32_t dailyCount;
        int32_t openCD;
        int32_t remain;
        int32_t sinceOpen;
        bool chest;
        bool lottery;
    } cases[] = {
        {"cooldown not over", 3, 600, 2, 599, false, false},
        {"cooldown over", 3, 600, 2, 600, true, true},
        {"count used up", 3, 600, 0, 5000, false, false},
        {"no daily limit, cooldown over", -1, 600, -4, 600, true, true},
        {"no cooldown, count left", 3, -1, 1, 0, true, true},
        {"no cooldown, count used up", 3, -1, 0, 0, false, false},
        {"neither limit", -1, -1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChestLimits(chests, 91, c.dailyCount, c.openCD);
        // Turns the age in the table into a time stamp: 599 becomes a chest opened 599 seconds
        // before the pinned now.
        const int32_t openedAt = kNowSec - c.sinceOpen;
        product->SetOpenChestRecord(91, c.remain, openedAt, 0, true, 0, 0);
        product->SetLuckyLotteryRecord(91, c.remain, openedAt, true);
        EXPECT_EQ(product->IsFreeChestCanOpen(91), c.chest);
        EXPECT_EQ(product->HaveCanGetLuckyLottery(91), c.lottery);
    }
}

TEST_F(ModelsTest, DailyGiftWaitsForTheIntervalAndAnOpenLeft) {
    StartModels();
    product->SetLastDailyGiftTime(kNowSec - 299);
    EXPECT_FALSE(product->HaveCanGetDailyGift());
    // One second more makes the wait 300 instead of 299, which is the first moment the gift is
    // ready.
    appData->utc = kNowSec + 1;
    EXPECT_TRUE(product->HaveCanGetDailyGift());
    // The stored number counts opens already used, so setting it to the gift's own limit leaves
    // none.
    for (const auto& [id, gift] : init().dailyGiftConfig()->dailyGiftDic)
        product->SetDailyGiftOpenCount(id, gift->openCount, true);
    EXPECT_FALSE(product->HaveCanGetDailyGift());
    // With no gifts in the table the answer is no, although a last time of 0 puts the interval far
    // in the past.
    init().dailyGiftConfig()->dailyGiftDic.clear();
    product->SetLastDailyGiftTime(0);
    EXPECT_FALSE(product->HaveCanGetDailyGift());
}

TEST_F(ModelsTest, NoAdsCardCountsWhileItLasts) {
    StartModels();
    auto& store = *init().storeConfig();
    const auto cards = store.GetStoreItems(Veltrane::Data::StoreItemType::SubscriptItem);
    ASSERT_FALSE(cards.empty());
    const int32_t cardId = cards.front()->id;
    EXPECT_FALSE(product->IsNoAdsItemAvaliable());
    // The sample card is endless: bought at any time, it counts.
    product->SetStoreItemRecord(cardId, true, 0, 0, -1);
    EXPECT_TRUE(product->IsNoAdsItemAvaliable());
    // A timed card is over when its end is now.
    auto timed = std::make_shared<Veltrane::Data::StoreItemDef>(*cards.front());
    // The copy now has a duration, so the end time in the record decides: an end at now is over,
    // an end one second later still counts.
    timed->duration = 30;
    for (auto& def : store.storeItemDefs)
        if (def->id == cardId) def = timed;
    product->SetStoreItemRecord(cardId, true, 0, kNowSec, -1);
    EXPECT_FALSE(product->IsNoAdsItemAvaliable());
    product->SetStoreItemRecord(cardId, true, 0, kNowSec + 1, -1);
    EXPECT_TRUE(product->IsNoAdsItemAvaliable());
}

TEST_F(ModelsTest, StoreRecordsTakeTheRowsBuyLimit) {
    StartModels();
    EXPECT_EQ(product->GetStoreItemRecord(41).buyLimit, 5);   // buytimes [1, 5]
    EXPECT_EQ(product->GetStoreItemRecord(3).buyLimit, 0);   // no buytimes
    EXPECT_EQ(product->GetStoreItemRecord(30).buyLimit, 0);  // a single entry: the default
    EXPECT_FALSE(product->HasBoughtStoreItem(41));
    // The purchase stamps the pinned time and replaces the limit of 5 taken from the row with -1.
    product->RecordBoughtAStoreItem(41);
    const auto bought = product->GetStoreItemRecord(41);
    EXPECT_TRUE(bought.hasBought);
    EXPECT_EQ(bought.lastBoughtTime, kNowSec);
    EXPECT_EQ(bought.buyLimit, -1);
}

TEST_F(ModelsTest, FighterUpListKeepsTheFirstOfEachFighter) {
    StartModels();
    RmtUserData::ChestInfo a;
    a.fighter_id = 2;
    a.show_up_view = true;
    a.close_time = 100;
    // The same fighter as a, with a later close time. The 100 checked below shows that the first
    // entry wins, not the latest, while the entry with show_up_view false is dropped.
    RmtUserData::ChestInfo b = a;
    b.close_time = 200;
    RmtUserData::ChestInfo hidden = a;
    hidden.fighter_id = 3;
    hidden.show_up_view = false;
    product->SetFighterUpRecords({a, b, hidden});
    const auto records = product->GetFighterUpRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].closeTime, 100);
    // Having a record is not enough: the view also waits until the stage at index FIGHTER_UP_OPEN
    // is finished.
    EXPECT_FALSE(product->IsShowFighterUpView());
    PrstData::StageRecord finished;
    finished.stageID = init().stageConfig()->GetStageIdByIndex(GameConst::FIGHTER_UP_OPEN);
    finished.isFinished = true;
    battle->SetStageRecord(finished, true);
    EXPECT_TRUE(product->IsShowFighterUpView());
}

TEST_F(ModelsTest, ChestSimulationsDrawTheSameWithTheSameSeed) {
    StartModels();
    engine::Random::InitState(7);
    const auto first = product->TestOpenChestProbability(8, 200);
    // The first run has used up part of the random sequence, so the seed is set again; without
    // that the second run would draw on from there.
    engine::Random::InitState(7);
    EXPECT_EQ(product->TestOpenChestProbability(8, 200), first);
    int32_t total = 0;
    for (const auto& [row, times] : first) {
        EXPECT_EQ(init().openChestChanceConfig()->GetOpenChestChanceDef(row)->chestID, 8);
        total += times;
    }
    // The result maps a chance row to how often it was drawn, so the counts must add up to the 200
    // draws asked for.
    EXPECT_EQ(total, 200);

    // This variant returns one bundle per draw instead of counts per row.
    const auto equipment = product->TestOpenChestProbability1(1, 5);
    ASSERT_EQ(equipment.size(), 5u);
    for (const auto& b : equipment) {
        EXPECT_EQ(b.itemCount, 1);
        EXPECT_GT(b.equipId, 0);
    }
    const auto lottery = product->TestOpenChestProbability1(8, 3);
    for (const auto& b : lottery) EXPECT_GT(b.itemId, 0);

    const auto row = init().openChestChanceConfig()->GetOpenChestChanceDef(2);
    const auto bundle = ProductModel::GetItemDropBundleFromOpenChestChanceDef(*row);
    EXPECT_EQ(bundle.equipId, 101);
    EXPECT_EQ(bundle.equipGr, 1);
    // An equipment row fills only the equipment side of the bundle; the item type stays 0.
    EXPECT_EQ(bundle.itemType, 0);
}
