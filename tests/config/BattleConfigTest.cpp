/*
 * Loads skill cards, pools, costs and assist rows from four small JSON texts and checks the
 * queries that combine them. Pools list card kinds, cards say which equipment or fighter admits
 * them, and the filters join the two by kind id. Many queries fill a list passed in by the caller,
 * and the tests compare its order as well as its content. The expected ids come from the texts at
 * the top, so changing a row there changes several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BattleConfig.h"
#include "config/ConfigExceptions.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

using BattleSkillData::ConfItem;

namespace {

constexpr const char* kEmpty = "{\"array\": []}";

// Cards of kinds 1 to 4; kind 4 has a generic row and a row bound to set 7.
constexpr const char* kCards = R"({"array": [
    {"id": 11, "kindId": 1, "skillGroup": 1, "cmptIds": [501], "canUseEquipIds": [-1], "canUseFighterIds": []},
    {"id": 12, "kindId": 2, "skillGroup": 1, "canUseEquipIds": [5], "canUseFighterIds": [-1]},
    {"id": 13, "kindId": 3, "skillGroup": 2, "canUseEquipIds": [], "canUseFighterIds": [2]},
    {"id": 14, "kindId": 4, "skillGroup": 2, "setId": 0, "cmptIds": [502]},
    {"id": 15, "kindId": 4, "skillGroup": 2, "setId": 7}]})";

// The repeated kind 1 entry and kind 9, which has no card, are there on purpose: the filters must
// drop both.
constexpr const char* kPools = R"({"array": [{"id": 1, "normalGroup": 1,
    "waveRestraints": [{"level": 1, "kindIds": [1, 2, 9]}, {"level": 2, "kindIds": [3]}],
    "cardConf": [{"group": 1, "kindId": 1, "weight": 3}, {"group": 1, "kindId": 1, "weight": 3},
                 {"group": 1, "kindId": 2, "weight": 2}, {"group": 2, "kindId": 3, "weight": 1},
                 {"group": 2, "kindId": 9, "weight": 1}]}]})";

constexpr const char* kCosts = R"({"array": [
    {"id": 1, "kindId": 1, "usedCount": 1, "costItems": [{"itemType": 4, "itemCount": 10}]},
    {"id": 2, "kindId": 1, "usedCount": 2, "costItems": [{"itemType": 4, "itemCount": 20}]},
    {"id": 3, "kindId": 1, "usedCount": 3, "costItems": [{"itemType": 4, "itemCount": 40}]},
    {"id": 4, "kindId": 2, "usedCount": 1, "costItems": [{"itemType": 4, "itemCount": 15}]}]})";

// The ids are written as a number, a string and 4.0, and each is read as an integer. The type
// selects the class that config is parsed into.
constexpr const char* kAssists = R"({"array": [
    {"id": 1, "type": 2, "config": {"uniqueId": 3, "petRes": "pet"}},
    {"id": "2", "type": 1, "config": {"bulletCount": 4}},
    {"id": 3, "type": 3, "config": {"anything": 1}},
    {"id": 4.0, "type": 5, "config": {}},
    {"id": 6, "type": 4}]})";

class BattleTable : public ::testing::Test {
protected:
    // The order of the texts counts: cards, pools, costs, assist rows.
    void SetUp() override { battle_.SkillConfFromJson(kCards, kPools, kCosts, kAssists); }

    std::vector<int32_t> Ids(const BattleConfig::SkillList& skills) {
        std::vector<int32_t> ids;
        for (const auto& s : skills) ids.push_back(s->id);
        return ids;
    }

    BattleConfig battle_;
};

}  // namespace

TEST_F(BattleTable, CostLadderAtItsEnds) {
    struct Case {
        int32_t kind;
        int32_t useCount;
        int32_t cost;  // -1: none
    };
    // Past the end of the ladder the last step stays in force: kind 1 costs 10, 20 and 40, and the
    // seventh use still costs 40. Kind 2 has one step, so its second use costs 15 again. Kind 3
    // has no cost rows and gives null.
    const Case cases[] = {{1, 1, 10}, {1, 2, 20}, {1, 3, 40}, {1, 7, 40}, {2, 1, 15}, {2, 2, 15}, {3, 1, -1}};
    for (const Case& c : cases) {
        const auto* cost = battle_.GetSkillCost(c.kind, c.useCount);
        if (c.cost < 0) {
            EXPECT_EQ(cost, nullptr) << c.kind;
        } else {
            ASSERT_NE(cost, nullptr) << c.kind << "/" << c.useCount;
            EXPECT_EQ(cost->at(0).itemCount, c.cost) << c.kind << "/" << c.useCount;
        }
    }
    // Counts start at 1; a count of 0 is no row and a red line, not a read before the ladder.
    engine::LogCapture log;
    EXPECT_EQ(battle_.GetSkillCost(1, 0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "useCount=0"));
}

TEST_F(BattleTable, CardLookupsAndSetVariants) {
    EXPECT_TRUE(battle_.ContainsSkillId(13));
    // Component 502 is listed by card 14; an id that no card lists gives -1.
    EXPECT_EQ(battle_.ConvertSkillIdFromCmpt(502), 14);
    EXPECT_EQ(battle_.ConvertSkillIdFromCmpt(999), -1);
    EXPECT_EQ(battle_.GetFirstSkillDefByKind(4)->id, 14);
    EXPECT_EQ(battle_.SkillKindOf(15), 4);
    EXPECT_EQ(battle_.SkillKindOf(99), -1);

    BattleConfig::SkillList coll;
    // With set 7 active the row bound to it replaces the generic row, so 15 comes and 14 does not.
    // With no active set it is the other way round.
    battle_.GetSkillDefByKind(4, {7}, coll);
    EXPECT_EQ(Ids(coll), (std::vector<int32_t>{15}));
    coll.clear();
    battle_.GetSkillDefByKind(4, {}, coll);
    EXPECT_EQ(Ids(coll), (std::vector<int32_t>{14}));
    coll.clear();
    // Kind 3 has no row for set 7, so its generic row 13 is kept.
    battle_.GetSkillDefsByGroup(2, {7}, coll);
    // Kind 4 has two rows in the group, so its set row comes once per row.
    EXPECT_EQ(Ids(coll), (std::vector<int32_t>{13, 15, 15}));
}

TEST_F(BattleTable, CardFilterByEquipmentAndFighter) {
    const auto pool = battle_.GetSkillPool(1);
    struct Case {
        std::vector<int32_t> equips;
        int32_t group;
        int32_t fighter;
        std::vector<int32_t> kinds;
    };
    // Either list can admit a card: kind 1 passes without any fighter listed, kind 3 without any
    // equipment. The -1 opens kind 1 to any equipment, but the -1 in the fighter list of kind 2
    // does not admit fighter 1 without equipment 5. A group of -1 takes entries of both groups.
    const Case cases[] = {
        // Kind 1 allows any equipment; kind 2 needs equipment 5; kind 3 fighter 2; kind 9 has no card row.
        {{}, -1, 1, {1}},
        {{3, 5}, -1, 1, {1, 2}},
        {{3, 5}, -1, 2, {1, 2, 3}},
        {{3, 5}, 2, 2, {3}},
    };
    for (const Case& c : cases) {
        std::vector<ConfItem> coll;
        battle_.GetSkillConfItems(pool->cardConf, c.equips, c.group, c.fighter, coll);
        std::vector<int32_t> kinds;
        for (const ConfItem& item : coll) kinds.push_back(item.kindId);
        // The two identical kind-1 entries come once.
        EXPECT_EQ(kinds, c.kinds);
    }
    std::vector<ConfItem> all;
    // Without a filter the entries come as stored, including the repeated one and kind 9.
    battle_.GetSkillConfItems(1, all);
    EXPECT_EQ(all.size(), 5u);
    std::vector<ConfItem> byGroup;
    // Group 2 also holds kind 9, which this overload leaves out because it has no card row.
    battle_.GetSkillConfItems(1, 2, byGroup);
    ASSERT_EQ(byGroup.size(), 1u);
    EXPECT_EQ(byGroup[0].kindId, 3);
    std::vector<ConfItem> none;
    // An unknown pool leaves the list empty here, whereas asking for the pool itself throws.
    battle_.GetSkillConfItems(77, none);
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(battle_.GetSkillPool(77), engine::KeyNotFoundException);
}

TEST_F(BattleTable, WaveRestraintsByBattleLevel) {
    struct Case {
        int32_t level;
        std::vector<int32_t> equips;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {1, {}, {}},                        // no equipment: no kind
        {1, {3}, {1}},                      // kind 2 needs equipment 5; kind 9 has no card row
        {1, {3, 5}, {1, 2}}, {2, {3}, {}},  // kind 3 lists no equipment at all
        {4, {3}, {}},                       // no restraint for the level
    };
    for (const Case& c : cases) {
        std::vector<int32_t> kinds;
        // This query takes no fighter, so kind 3, which names just a fighter, is not admitted at
        // level 2. Unlike the card filter, it gives nothing for an empty equipment list, even for
        // kind 1, which allows any equipment.
        battle_.GetWaveSkillRestraint(1, c.level, c.equips, kinds);
        EXPECT_EQ(kinds, c.kinds) << "level " << c.level;
    }
}

TEST_F(BattleTable, AssistConfigurationsByType) {
    EXPECT_EQ(battle_.assistConfigDic.size(), 4u);  // type 3 is skipped
    const auto pet = battle_.GetAssistSkillConfig<PetConfig>(1);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->uniqueId, 3);
    EXPECT_FLOAT_EQ(pet->lockDist, 2.0f);  // left out of the text
    EXPECT_EQ(battle_.GetAssistSkillConfig<SatelliteConfig>(2)->bulletCount, 4);
    // The row has an empty config, so this name is the default of the class.
    EXPECT_EQ(battle_.GetAssistSkillConfig<PhantomSkillConfig>(4)->phantomUnitRes, "player07_1");
    EXPECT_FALSE(battle_.GetAssistSkillConfig<BansheeSkillConfig>(6));  // a row without config
    // Row 3 was skipped while loading, so it reads as missing.
    EXPECT_FALSE(battle_.GetAssistSkillConfig<PetConfig>(3));
    // Row 2 holds a satellite configuration; asking for the wrong class throws instead of
    // returning an empty result.
    EXPECT_THROW(battle_.GetAssistSkillConfig<PetConfig>(2), InvalidCastException);

    BattleConfig other;
    // The other three texts are valid and empty, so the exception comes from the last one, which
    // has no "array" member.
    EXPECT_THROW(other.SkillConfFromJson(kEmpty, kEmpty, kEmpty, R"({"rows": []})"), ConfigTextException);
}
