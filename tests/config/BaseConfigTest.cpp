/*
 * Loads config tables from JSON text and checks id lookups, weighted drop draws and the conversion
 * of costs into rewards. The fixture parses one small set of tables before each of its tests, so
 * the expected ids and names come from those texts. Draws are made repeatable by replacing the
 * random source with scripted values, and the requested ranges are recorded beside them. Missing
 * ids are answered in different ways depending on the table: an exception, an empty result with an
 * error line, or an empty result alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BaseConfig.h"
#include "config/ConfigExceptions.h"
#include "engine/core/Debug.h"

namespace {

// A table text without rows, for the arguments of FromJson that a test does not use.
constexpr const char* kEmpty = "{\"array\": []}";

// Drop rows 3, 5 and 7 and the groups the draws run over.
class BaseTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The seven texts go by position: items, drop rows, drop groups, custom events, previews,
        // actor pieces, equipment materials. Groups 3 to 6 are the odd ones: a drop id of 0, an id
        // without a row, an empty list and no list at all.
        base_.FromJson(R"({"array": [
                {"id": 1001, "type": 1, "res": "Items/a/b/pickup_star"},
                {"id": 1003, "type": 14, "res": "pickup_diamond"}]})",
                       R"({"array": [
                {"id": 3, "dropWeight": 1, "itemId": 1001, "countMin": 1, "countMax": 2},
                {"id": 5, "dropWeight": 1, "itemId": 1003},
                {"id": 7, "dropWeight": 10, "gemId": 2},
                {"id": 8, "dropWeight": 30, "itemId": 1001}]})",
                       R"({"array": [
                {"id": 1, "dropProb": 1, "DropID": [3, 5]},
                {"id": 2, "dropProb": 1, "DropID": [7]},
                {"id": 3, "dropProb": 1, "DropID": [0]},
                {"id": 4, "dropProb": 1, "DropID": [99]},
                {"id": 5, "dropProb": 1, "DropID": []},
                {"id": 6, "dropProb": 0.5},
                {"id": 7, "dropProb": 1, "DropID": [7, 8]}]})",
                       R"({"array": [{"id": 1, "name": "stage_clear", "event_type": 1}]})",
                       R"({"array": [{"id": 4, "atlas_path": "UISprite/Preview", "file_name": "p4"}]})",
                       R"({"array": [{"id": 1, "name": "piece_1"}]})",
                       R"({"array": [{"id": 2, "name": "mat_2"}]})");
    }

    // The next draws of the weighted pick, in order; the range each draw was asked for is kept.
    void Draws(std::vector<int32_t> values) {
        draws_ = std::move(values);
        // The callback reads draws_ when it is called, so a later Draws call simply supplies new
        // values. It does not reset ranges_, which a test clears itself.
        base_.SetRandomRange([this](int32_t min, int32_t max) {
            ranges_.push_back({min, max});
            // A test must script a value for each draw it causes, because front() on an empty
            // vector is undefined.
            const int32_t r = draws_.front();
            draws_.erase(draws_.begin());
            return r;
        });
    }

    BaseConfig base_;
    std::vector<int32_t> draws_;
    std::vector<std::pair<int32_t, int32_t>> ranges_;
};

}  // namespace

TEST_F(BaseTable, RowsAndResourceNames) {
    EXPECT_EQ(base_.itemDic.size(), 2u);
    // The text gives "Items/a/b/pickup_star", and what follows the last slash is kept as the
    // resource name. The next row has no slash and stays whole.
    EXPECT_EQ(base_.GetItemDef(1001)->resName, "pickup_star");
    EXPECT_EQ(base_.GetItemDef(1003)->resName, "pickup_diamond");
    // This overload takes an item type instead of an id and finds the row by its type column, here
    // type 14.
    EXPECT_EQ(base_.GetItemDef(Veltrane::Data::ItemType::Diamond)->id, 1003);
    EXPECT_EQ(base_.GetActorPieceDef(1)->name, "piece_1");
    EXPECT_EQ(base_.GetEquipMaterialDef(2)->name, "mat_2");
    EXPECT_EQ(base_.GetItemDropConf(7)->gemId, 2);
    EXPECT_EQ(base_.GetFirebaseCustomEventDef(1)->name, "stage_clear");
    EXPECT_EQ(base_.GetObjPreviewDef(4)->file_name, "p4");
}

TEST_F(BaseTable, LookupsOfMissingIdsByTheirKind) {
    struct Throwing {
        std::function<void()> call;
        const char* message;
    };
    // A miss by item type has no id to report, so its message carries -1.
    const Throwing throwing[] = {
        {[&] { base_.GetItemDef(5); }, "Not found Item definition, id=5."},
        {[&] { base_.GetItemDef(Veltrane::Data::ItemType::Gem); }, "Not found Item definition, id=-1."},
        {[&] { base_.GetActorPieceDef(9); }, "Not found ActorPiece definition, id=9."},
        {[&] { base_.GetEquipMaterialDef(9); }, "Not found EquipMaterialDef definition, id=9."},
        {[&] { base_.GetItemDropConf(9); }, "Not found ItemDropBundle definition, id=9."},
    };
    for (const Throwing& t : throwing) {
        try {
            t.call();
            // Reached when the lookup returns instead of throwing; the expected message tells
            // which entry failed.
            ADD_FAILURE() << t.message;
        } catch (const UndefinedException& e) {
            EXPECT_STREQ(e.what(), t.message);
        }
    }

    engine::LogCapture log;
    EXPECT_FALSE(base_.GetItemDropGroup(42));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "<color=red>Not found ItemDropGroup definition, id=42.</color>"));
    EXPECT_FALSE(base_.GetFirebaseCustomEventDef(42));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "<color=red>Not found FirebaseCustomEventDefs definition, id=42.</color>"));
    // Drops the two errors logged above, so that the count below covers the preview lookup alone,
    // which is silent on a missing id.
    log.Clear();
    EXPECT_FALSE(base_.GetObjPreviewDef(42));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(BaseTable, GroupDrawsWithAnInjectedGenerator) {
    // Weights 1 and 1: r = 1 is below the running sum 2 only at the second row, r = 2 reaches no sum
    // and falls back to the first row.
    Draws({1, 2});
    EXPECT_EQ(base_.GetItemDropConfByGroup(1)->id, 5);
    EXPECT_EQ(base_.GetItemDropConfByGroup(1)->id, 3);
    // The range asked for is 1 to the total weight plus one: weights 1 and 1 give {1, 3}.
    EXPECT_EQ(ranges_, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 3}}));

    // A single drop id needs no draw.
    ranges_.clear();
    EXPECT_EQ(base_.GetItemDropConfByGroup(2)->id, 7);
    EXPECT_TRUE(ranges_.empty());

    // Weights 10 and 30 over rows 7 and 8.
    Draws({1, 9, 10, 39, 40});
    std::vector<int32_t> picked;
    // The running sums are 10 and 40. Draws 1 and 9 lie below 10 and give row 7, 10 and 39 lie
    // below 40 and give row 8, and 40 reaches no sum and falls back to row 7. Over 1 to 40 that is
    // 10 draws for row 7 and 30 for row 8, which matches the weights.
    for (int i = 0; i < 5; ++i) picked.push_back(base_.GetItemDropConfByGroup(7)->id);
    EXPECT_EQ(picked, (std::vector<int32_t>{7, 7, 8, 8, 7}));
}

TEST(BaseTableDraw, WeightRuleAtItsEdges) {
    BaseConfig base;
    // The result is a position in the weight list, not a row id.
    struct Case {
        std::vector<int32_t> weight;
        int32_t r;
        int32_t index;
    };
    const Case cases[] = {
        {{10, 30}, 1, 0},
        {{10, 30}, 9, 0},
        {{10, 30}, 10, 1},
        {{10, 30}, 39, 1},
        {{10, 30}, 40, 0},
        {{0, 5}, 1, 1},
        {{0, 5}, 5, 0},  // a first entry of weight 0 still wins once in
                         // `total` draws
        {{0, 0}, 1, 0},  // all weights 0: the first entry
    };
    for (const Case& c : cases) {
        // rand takes the total from its caller, so it has to be the sum of the weights. For {0, 0}
        // the range becomes 1 to 1, and r = 1 lies below no running sum.
        int32_t total = 0;
        for (int32_t w : c.weight) total += w;
        // The callback holds total and c by reference, which is fine because it is replaced in
        // each round before the next rand call.
        base.SetRandomRange([&](int32_t min, int32_t max) {
            EXPECT_EQ(min, 1);
            EXPECT_EQ(max, total + 1);
            return c.r;
        });
        EXPECT_EQ(base.rand(c.weight, total), c.index) << "r=" << c.r;
    }
}

TEST_F(BaseTable, GroupsThatGiveNoRow) {
    engine::LogCapture log;
    // Id 0 stands for no drop, so the result is empty without the exception that id 99 raises in
    // group 4.
    EXPECT_FALSE(base_.GetItemDropConfByGroup(3));  // the drop id 0
    EXPECT_FALSE(base_.GetItemDropConfByGroup(6));  // no drop ids at all
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // An empty id list would index an empty list: no row and a red line instead.
    EXPECT_FALSE(base_.GetItemDropConfByGroup(5));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "lists no drop id, id=5"));

    try {
        base_.GetItemDropConfByGroup(4);
        ADD_FAILURE() << "drop row 99 does not exist";
    } catch (const UndefinedException& e) {
        // The group is named, not the drop row.
        EXPECT_STREQ(e.what(), "Not found ItemDropBundle definition, id=4.");
    }
    // An unknown group stops with a different exception type than a missing drop row.
    // GetItemDropGroup, by contrast, logs and returns nothing for an unknown id.
    EXPECT_THROW(base_.GetItemDropConfByGroup(404), engine::KeyNotFoundException);
}

TEST_F(BaseTable, CostBundlesBecomeRewardRecords) {
    EXPECT_TRUE(base_.GetItemDropDefFromItemBundle(std::span<const QVConfig::ItemBundle>()).empty());
    // A bundle is an item type and a count: type 14 resolves to item 1003 and type 1 to item 1001,
    // in the order given.
    const std::vector<QVConfig::ItemBundle> costs = {{14, 30}, {1, 500}};
    const auto rewards = base_.GetItemDropDefFromItemBundle(costs);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].itemId, 1003);
    // The record names the item by id; the bundle's type 14 is not carried over.
    EXPECT_EQ(rewards[0].itemType, 0);
    EXPECT_EQ(rewards[0].itemCount, 30);
    EXPECT_EQ(rewards[1].itemId, 1001);
    // No item row has type 26, so the lookup by type throws instead of leaving the bundle out.
    EXPECT_THROW(base_.GetItemDropDefFromItemBundle(QVConfig::ItemBundle(26, 1)), UndefinedException);
}

TEST(BaseTableParse, ASecondParseReplacesAndARepeatedIdStops) {
    BaseConfig base;
    const std::string items = R"({"array": [{"id": 1, "type": 1}]})";
    base.FromJson(items, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty);
    // The second text uses another id, so a row left over from the first parse would show up in
    // the check below.
    base.FromJson(R"({"array": [{"id": 2, "type": 2}]})", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty);
    EXPECT_FALSE(base.itemDic.contains(1));
    EXPECT_THROW(
        base.FromJson(R"({"array": [{"id": 2}, {"id": 2}]})", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty),
        engine::ArgumentException);
}
