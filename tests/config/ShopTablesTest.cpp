/*
 * Runs the store, purchase, chest and gem tables from small JSON texts through their lookups, with
 * duplicate, unknown and missing entries among them. The chest draws are made predictable by a
 * replaced random source, and fake player models registered in GameContext decide which rows take
 * part. LogCapture records the errors that some failed lookups report alongside their empty
 * results. Several configs are parsed more than once to show what a new parse replaces and what it
 * keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/GemConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/PurchaseConfig.h"
#include "config/StoreConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "foundation/GameContext.h"

using Veltrane::Data::OpenChestChanceConfig;
using Veltrane::Data::OpenChestConfig;
using Veltrane::Data::PurchaseConfig;
using Veltrane::Data::StoreConfig;
using Veltrane::Data::StoreItemType;

namespace {

struct FakeFighters : IFighterModel {
    std::vector<int32_t> owned;
    // Falls back to 0 when no fighter is owned; otherwise the first owned one is the one in use.
    int32_t UsedFighterId() const override { return owned.empty() ? 0 : owned.front(); }
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override {
        list.insert(list.end(), owned.begin(), owned.end());
    }
};

struct FakeBattles : IBattleModel {
    std::vector<int32_t> finished;
    bool IsStageFinished(int32_t stageId) const override {
        return std::find(finished.begin(), finished.end(), stageId) != finished.end();
    }
};

std::string Chances(const std::vector<std::string>& rows) {
    std::string text;
    // An empty text means that no row was added yet, so the comma lands between rows and not
    // before the first.
    for (const std::string& row : rows) text += (text.empty() ? "" : ",") + row;
    return "{\"array\": [" + text + "]}";
}

// The rows drawn for the draws r, one after the other; 0 for an empty draw.
std::vector<int32_t> Draw(OpenChestChanceConfig& config, int32_t chestId, const std::vector<int32_t>& draws) {
    std::vector<int32_t> ids;
    for (int32_t r : draws) {
        // The generator stays installed after Draw returns, so the last r keeps being used until
        // another is set.
        config.SetRandomRange([r](int32_t, int32_t) { return r; });
        const auto row = config.OpenRandomChest(chestId);
        ids.push_back(row ? row->id : 0);
    }
    return ids;
}

class ChestDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_unique<engine::LogCapture>(true);
        GameContext::Register<IFighterModel>(fighters_);
        GameContext::Register<IBattleModel>(battles_);
    }
    void TearDown() override {
        // GameContext is shared beyond this fixture, so the fakes are taken out again or later
        // tests would still find them.
        GameContext::Unregister<IFighterModel>();
        GameContext::Unregister<IBattleModel>();
    }

    std::shared_ptr<FakeFighters> fighters_ = std::make_shared<FakeFighters>();
    std::shared_ptr<FakeBattles> battles_ = std::make_shared<FakeBattles>();
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace

TEST(StoreTable, RowGroupsPurchaseIdsAndBonuses) {
    StoreConfig store;
    store.FromJson(R"({"array": [
        {"id": 1, "typeid": 3, "pageid": 2, "rowid": 10, "active": false, "purchaseid": 7},
        {"id": 2, "typeid": 4, "pageid": 2, "rowid": 10, "active": true, "purchaseid": 7,
         "bonusnumber": {"itemId": 1003}},
        {"id": 3, "typeid": 3, "pageid": 2, "rowid": 11, "active": false, "purchaseid": 0, "duration": -1,
         "bonusnumber": {"itemType": 14, "itemCount": 5}}]})");
    // Items with the same rowid are gathered into a single row, in table order: row 10 holds items
    // 1 and 2.
    const auto row10 = store.storeRowDic.at(10);
    EXPECT_EQ(row10->pageId, 2);
    ASSERT_EQ(row10->itemList.size(), 2u);
    EXPECT_EQ(row10->itemList[1]->id, 2);
    // Item 2 is active and item 1 is not, and the row counts as active.
    EXPECT_TRUE(row10->active);
    EXPECT_FALSE(store.storeRowDic.at(11)->active);

    // Items 1 and 2 both carry purchase id 7 and the first is kept. Item 3 has 0, which is not
    // entered, so the lookup table has one entry.
    EXPECT_EQ(store.GetStoreItemDefByPurchaseId(7)->id, 1);
    EXPECT_FALSE(store.GetStoreItemDefByPurchaseId(0));
    EXPECT_EQ(store.storeItemByPurchaseIdDic.size(), 1u);

    // "typeid" is read under its stored name.
    const auto diamonds = store.GetStoreItems(StoreItemType::DiamondItem);
    ASSERT_EQ(diamonds.size(), 2u);
    EXPECT_EQ(diamonds[1]->id, 3);
    // Item 2 has a bonus with just an itemId, which is not enough; item 3 gives an itemType and a
    // count.
    EXPECT_FALSE(store.GetStoreItemDef(2)->IsBonusNumberAvailable());
    EXPECT_TRUE(store.GetStoreItemDef(3)->IsBonusNumberAvailable());
    EXPECT_TRUE(store.GetStoreItemDef(3)->IsEndLessDuration());

    // Row id 10 is used again: if the old rows survived the new parse, its list would hold three
    // items instead of one.
    store.FromJson(R"({"array": [{"id": 9, "rowid": 10}]})");
    EXPECT_EQ(store.storeItemDefs.size(), 1u);
    EXPECT_EQ(store.storeRowDic.at(10)->itemList.size(), 1u);
    EXPECT_FALSE(store.GetStoreItemDefByPurchaseId(7));
    EXPECT_THROW(store.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})"), engine::ArgumentException);
}

TEST(PurchaseTable, FirstRowWinsAndMissingProductsAreLogged) {
    engine::LogCapture log(true);
    PurchaseConfig purchases;
    purchases.FromJson(R"({"array": [
        {"id": 1, "product_key": "p.one", "tamrik_android_product_id": "t.one"},
        {"id": 2, "product_key": "p.one", "tamrik_android_product_id": "t.one"},
        {"id": 3, "product_key": "p.three"},
        {"id": 4, "product_key": "p.four"}]})");
    // The std::string argument selects the lookup by product key, the integer on the next line the
    // one by row id.
    EXPECT_EQ(purchases.GetPurchaseItemDef(std::string("p.one"))->id, 1);
    EXPECT_EQ(purchases.GetPurchaseItemDef(2)->product_key, "p.one");
    EXPECT_EQ(purchases.GetPurchaseItemDefByTamrikID("t.one")->id, 1);
    // The rows without a third-store id share the empty one: the first keeps it, the next is logged.
    EXPECT_EQ(purchases.GetPurchaseItemDefByTamrikID("")->id, 3);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(purchases.GetPurchaseItemDefByDistributionChannel("p.three")->id, 3);
    EXPECT_FALSE(purchases.GetPurchaseItemDefByDistributionChannel("P.three"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Product id not found in distribution channel, ProductId=P.three."));

    // Empties the capture, since the count below must cover the second parse alone.
    log.Clear();
    purchases.FromJson(
        R"({"array": [{"id": 1, "product_key": "p.one", "tamrik_android_product_id": "t.one"}]})");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(ChestTable, PriceRowsAndLimits) {
    OpenChestConfig chests;
    chests.FromJson(
        R"({"array": [{"id": 4, "dailyCount": -1, "openCD": 60, "itemConsumed": {"itemType": 14, "itemCount": 100}}]})");
    const auto chest = chests.GetOpenChestDef(Veltrane::Data::OpenChestId::DiamondHighEquip);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->IsInfiniteOpenCount());
    EXPECT_FALSE(chest->IsInfiniteOpenCD());
    EXPECT_EQ(chest->itemConsumed.itemCount, 100);
    EXPECT_FALSE(chests.GetOpenChestDef(5));
}

TEST_F(ChestDrawTest, DrawsFollowTheRunningWeights) {
    OpenChestChanceConfig config;
    config.FromJson(
        Chances({R"({"id": 1, "chestID": 1, "weights": 1})", R"({"id": 2, "chestID": 1, "weights": 1})",
                 R"({"id": 3, "chestID": 2, "weights": 10})", R"({"id": 4, "chestID": 2, "weights": 30})",
                 R"({"id": 5, "chestID": 3, "weights": 1})", R"({"id": 6, "chestID": 4, "weights": 0})",
                 R"({"id": 7, "chestID": 4, "weights": 0})"}));
    // r = 1 only beats the sum once the second row is in; r = total falls back to the first row.
    EXPECT_EQ(Draw(config, 1, {1, 2}), (std::vector<int32_t>{2, 1}));
    // A row wins when the running sum is greater than r, not equal to it: r = 10 passes over the
    // sum 10 and takes row 4 at the sum 40.
    EXPECT_EQ(Draw(config, 2, {1, 9, 10, 39, 40}), (std::vector<int32_t>{3, 3, 4, 4, 3}));
    EXPECT_EQ(Draw(config, 3, {1}), (std::vector<int32_t>{5}));
    EXPECT_EQ(Draw(config, 4, {1}), (std::vector<int32_t>{6}));
    // An unknown chest is no error for a draw, which just yields nothing; asking for its row list
    // below throws.
    EXPECT_EQ(Draw(config, 99, {1}), (std::vector<int32_t>{0}));

    // The draw is asked for 1 ... total.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    config.SetRandomRange([&](int32_t lo, int32_t hi) {
        ranges.emplace_back(lo, hi);
        return lo;
    });
    std::vector<OpenChestChanceConfig::ChancePtr> drawn;
    config.OpenRandomChestMultiple(2, 10, drawn);
    config.OpenRandomChestMultiple(99, 3, drawn);
    EXPECT_EQ(drawn.size(), 13u);
    EXPECT_FALSE(drawn.back());
    // The bounds are 1 and 41 for the weights 10 + 30, so a source that leaves out its upper bound
    // still reaches the total of 40.
    EXPECT_EQ(ranges.front(), (std::pair<int32_t, int32_t>{1, 41}));

    std::vector<OpenChestChanceConfig::ChancePtr> rows;
    config.GetOpenChestChangeDefList(2, rows);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_THROW(config.GetOpenChestChangeDefList(99, rows), std::invalid_argument);
}

TEST_F(ChestDrawTest, StageAndFighterRequirementsExcludeRows) {
    OpenChestChanceConfig config;
    config.FromJson(
        Chances({R"({"id": 1, "chestID": 1, "weights": 5, "requirement": 1005})",
                 R"({"id": 2, "chestID": 1, "weights": 5, "requiredFighter": 3})",
                 R"({"id": 3, "chestID": 1, "weights": 5, "requirement": 0, "requiredFighter": -1})"}));
    // Only row 3 is eligible: every draw gives it.
    EXPECT_EQ(Draw(config, 1, {1, 4, 5}), (std::vector<int32_t>{3, 3, 3}));
    battles_->finished = {1005};
    fighters_->owned = {1, 3};
    // With the three rows eligible the sums are 5, 10 and 15: r = 1 takes row 1, 5 and 9 take row
    // 2, and 15 beats no sum and goes back to the first.
    EXPECT_EQ(Draw(config, 1, {1, 5, 9, 15}), (std::vector<int32_t>{1, 2, 2, 1}));

    OpenChestChanceConfig locked;
    locked.FromJson(Chances({R"({"id": 1, "chestID": 1, "weights": 5, "requirement": 2000})"}));
    // The sole row is locked by its stage, so there is not even a first row to fall back to.
    EXPECT_EQ(Draw(locked, 1, {1}), (std::vector<int32_t>{0}));

    // Without the player's models the rows that need them stay out.
    GameContext::Unregister<IFighterModel>();
    // TearDown unregisters both again, so Unregister has to accept a model that is already gone.
    GameContext::Unregister<IBattleModel>();
    EXPECT_EQ(Draw(config, 1, {1}), (std::vector<int32_t>{3}));
}

TEST(GemTable, LevelsLookupsAndTheHighestRating) {
    engine::LogCapture log(true);
    QVConfig::GemConfig gems;
    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 901}, {"id": 2, "type": 1, "level": 905},
                                {"id": 3, "type": 2, "level": 903, "cmbAttrDefs": [{"id": 9, "valueType": 3, "value": 50}]}]})",
                  R"({"array": [{"id": 1, "slotIds": [1, 2], "rewardLevels": [2, 4]}]})");
    // maxRating is static and takes the highest level among the parsed gems, 905 here.
    EXPECT_EQ(QVConfig::GemConfig::maxRating, 905);
    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 904}]})", R"({"array": []})");
    // A table with a top level of 904 does not lower the mark: it carries over from parse to
    // parse, while the groups are replaced.
    EXPECT_EQ(QVConfig::GemConfig::maxRating, 905);
    EXPECT_TRUE(gems.gemGoupDefDic.empty());

    gems.FromJson(R"({"array": [{"id": 1, "type": 1, "level": 1}, {"id": 2, "type": 1, "level": 2},
                                {"id": 3, "type": 2, "level": 1, "cmbAttrDefs": [{"id": 9, "valueType": 3, "value": 50}]}]})",
                  R"({"array": [{"id": 1, "slotIds": [1, 2], "rewardLevels": [2, 4]}]})");
    // The arguments are gem type and level, in that order; (2, 1) is row 3.
    EXPECT_EQ(gems.GetGemDef(2, 1)->id, 3);
    EXPECT_FLOAT_EQ(gems.GetGemDefById(3)->cmbAttrDefs.at(0).value, 50.0f);
    EXPECT_EQ(gems.gemGoupDefDic.at(1)->slotIds.size(),
              static_cast<size_t>(QVConfig::GemConfig::GROUP_SLOT_COUNT));
    // Has to come before the failing lookups, whose messages contain "gemdef" too.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "gemdef"));
    EXPECT_FALSE(gems.GetGemDefById(99));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No gemdef Id:99"));
    EXPECT_FALSE(gems.GetGemDef(5, 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Not find gemdef gemType:5 level:1"));
    EXPECT_THROW(gems.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})", R"({"array": []})"),
                 engine::ArgumentException);
}
