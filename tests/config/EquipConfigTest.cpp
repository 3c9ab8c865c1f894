/*
 * Checks how equipment tables become attribute rows, upgrade costs and attribute contributions.
 * The texts below form one small data set, which the fixture parses into an EquipConfig and
 * registers in GameContext for the length of a test. Entity ties an owned item to its definition
 * there, and the EquipExtensions functions then work on that entity. GetAttrLevel is the centre:
 * it joins a grade row with a level row, adds increments by segment and caches the result, so
 * equal requests give the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "engine/core/OrderedMap.h"
#include "foundation/GameContext.h"

using QVConfig::EquipData;
using Veltrane::BattleCore::EquipAttributeLevelId;
using Veltrane::BattleCore::EquipAttributeLevelIdComparer;
using Veltrane::Data::EquipConfig;
using Veltrane::Data::EquipExtensions;

namespace {

constexpr const char* kEmpty = R"({"array": []})";

// Group 1: bounds 10 and 20 with attack increments 5 and 8 from 100, over 30 levels.
// Group 3: five grades of 10 to 60 levels (grade 2 stops at 30) over 60 levels; every level row costs
// 10 stars plus its level in modules.
std::string LevelRows() {
    std::string rows;
    auto add = [&](int group, int level, const std::string& cost) {
        if (!rows.empty()) rows += ",";
        rows += "{\"group\": " + std::to_string(group) + ", \"levelValue\": " + std::to_string(level) +
                ", \"requiredPlayerLevel\": " + std::to_string(level * 2) + ", \"updConsumeItems\": " + cost +
                "}";
    };
    for (int lv = 1; lv <= 30; ++lv) add(1, lv, "[]");
    for (int lv = 1; lv <= 60; ++lv)
        add(3, lv,
            "[{\"itemType\": 1, \"itemCount\": 10}, {\"itemType\": 8, \"itemCount\": " + std::to_string(lv) +
                "}]");
    return "{\"array\": [" + rows + "]}";
}

std::string GradeRows() {
    // The gaps in group 1 matter: grade 1 has a base HP of 7 but no levelHp, and grade 2 has a
    // base attack of 100 but an empty levelAtk. A levelHp of [0] still counts as increments, so
    // grade 2 keeps its 1001 HP.
    std::string rows =
        R"({"group": 1, "grade": 1, "rarity": 3, "star": 2, "maxLevel": 30, "initialAtk": 100, "initialHp": 7,
            "levelAtk": [5, 8], "levelStage": [10, 20], "canRollback": true},
           {"group": 1, "grade": 2, "rarity": 4, "star": 3, "maxLevel": 30, "initialAtk": 100, "levelAtk": [],
            "initialHp": 1001, "levelHp": [0]})";
    const int maxLevels[] = {10, 30, 40, 50, 60};
    for (int g = 1; g <= 5; ++g)
        rows += ",{\"group\": 3, \"grade\": " + std::to_string(g) + ", \"rarity\": " + std::to_string(g + 1) +
                ", \"star\": " + std::to_string(g) + ", \"maxLevel\": " + std::to_string(maxLevels[g - 1]) +
                ", \"initialAtk\": " + std::to_string(g * 100) + ", \"levelAtk\": [1]" +
                ", \"initialHp\": " + std::to_string(g * 1000) + ", \"levelHp\": [10], \"levelStage\": [1]}";
    return "{\"array\": [" + rows + "]}";
}

// Unit names include an empty one and repeats, and skill 99 has no row in kSkills; the load
// accepts both. Definitions 101 and 102 share type 1, while 301 is the only one of type 3, the
// type that has battle levels.
constexpr const char* kCompDefs = R"({"array": [
    {"id": 101, "compType": 1, "group": 1, "unitRes": [{"fighterId": 1, "unitNames": ["gun_a", ""]},
     {"fighterId": 2, "unitNames": ["gun_b", "gun_a"]}], "requiredRes": [{"key": "bullet", "resName": "b_101"}],
     "extraAttrs": [{"unlockGrade": 1, "extraSkillId": 11}, {"unlockGrade": 3, "extraSkillId": 12},
                    {"unlockGrade": 4, "extraSkillId": 99}],
     "defaultESBattleAttr": {"atk": 3}, "defaultESEmitAttr": {"bulletSpeed": 2.0}},
    {"id": 301, "compType": 3, "group": 3, "unitRes": [{"fighterId": 1, "unitNames": ["missile_a", "gun_b"]}],
     "extraAttrs": [{"unlockGrade": 1, "extraSkillId": 11}, {"unlockGrade": 3, "extraSkillId": 12},
                    {"unlockGrade": 4, "extraSkillId": 99}],
     "defaultBattleAttr": {"def": 4}},
    {"id": 501, "compType": 5, "group": 1},
    {"id": 102, "compType": 1, "group": 1}
]})";

// The id of a place and the type it accepts are different things: place 4 accepts type 5, so no
// place accepts type 4.
constexpr const char* kPlaces = R"({"array": [
    {"id": 1, "canEquipped": 1, "affectedShooters": [0, 1]},
    {"id": 3, "canEquipped": 3, "affectedShooters": [3, 7, 9]},
    {"id": 4, "canEquipped": 5, "affectedShooters": []}
]})";

constexpr const char* kBattleLevels = R"({"array": [
    {"equipType": 3, "levelValue": 1, "rawGradeValue": 1, "rawLevelValue": 1, "costItems": [{"itemType": 4, "itemCount": 20}]},
    {"equipType": 3, "levelValue": 2, "rawGradeValue": 1, "rawLevelValue": 10, "costItems": []},
    {"equipType": 3, "levelValue": 3, "rawGradeValue": 2, "rawLevelValue": 1,
     "costItems": [{"itemType": 1, "itemCount": 5}, {"itemType": 4, "itemCount": 60}]}
]})";

constexpr const char* kSkills = R"({"array": [{"id": 11, "name": "first"}, {"id": 12, "name": "second"}]})";

class EquipTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        equips_ = std::make_shared<EquipConfig>();
        // The six texts go by position and all are strings, so swapping two of them would still
        // compile.
        equips_->FromJson(kCompDefs, kPlaces, kBattleLevels, LevelRows(), GradeRows(), kSkills);
        GameContext::Register<EquipConfig>(equips_);
    }
    void TearDown() override { GameContext::Unregister<EquipConfig>(); }

    // The entity needs its definition before EquipExtensions can look up rows; SetCompDef attaches
    // it, and an entity without that step makes GetAttrLevel throw, as the check with bare shows.
    EquipData::CompEntity Entity(int32_t compId, int32_t grade, int32_t level) const {
        EquipData::CompEntity entity;
        entity.id = 1;
        entity.compId = compId;
        entity.gr = grade;
        entity.lv = level;
        EquipExtensions::SetCompDef(entity, *equips_, nullptr);
        return entity;
    }

    std::shared_ptr<EquipConfig> equips_;
};

}  // namespace

TEST(EquipSegments, ValueAtTheBoundsOfEachSegment) {
    const std::vector<int32_t> bounds{10, 20};
    const std::vector<int32_t> values{5, 8};
    // The level counts from 0 and the sum covers level + 1 steps: the first 10 at 5, the rest at
    // 8. Level 10 gives 50 + 8 = 58. Level 24 lies past the last bound and keeps the last
    // increment: 50 + 15 * 8 = 170.
    const struct {
        int32_t level;
        int32_t expected;
    } cases[] = {{0, 5}, {9, 50}, {10, 58}, {19, 130}, {20, 138}, {24, 170}};
    for (const auto& c : cases)
        EXPECT_EQ(EquipConfig::CalcSegmentValue(c.level, bounds, values), c.expected) << c.level;
    // Without bounds there are no segments, so the increments alone add nothing.
    EXPECT_EQ(EquipConfig::CalcSegmentValue(7, {}, {}), 0);
    EXPECT_EQ(EquipConfig::CalcSegmentValue(7, {}, values), 0);
}

TEST(EquipSegments, CacheKeyEqualityHashAndText) {
    const EquipAttributeLevelId a{3, 2, 15};
    const EquipAttributeLevelId b{2, 3, 15};
    EXPECT_NE(a, b);
    // The hash is group * 1000000 + grade * 10000 + level, so 3, 2, 15 gives 3020015. A group of
    // 3000 gives 3000000000, which exceeds a signed 32-bit integer and wraps by 4294967296 to
    // -1294967296.
    EXPECT_EQ(EquipAttributeLevelIdComparer::GetHashCode(a), 3020015);
    EXPECT_EQ(EquipAttributeLevelIdComparer::GetHashCode(b), 2030015);
    EXPECT_TRUE(EquipAttributeLevelIdComparer::Equals(a, EquipAttributeLevelId{3, 2, 15}));
    EXPECT_EQ(a.ToString(), "3, 2, 15");
    EXPECT_EQ(EquipAttributeLevelId::Null(), (EquipAttributeLevelId{-1, -1, -1}));
    // The hash wraps like the game's 32-bit one.
    EXPECT_EQ(EquipAttributeLevelIdComparer::GetHashCode({3000, 0, 0}), -1294967296);
}

TEST_F(EquipTablesTest, AttributeRowsFollowTheSegmentRuleAndAreShared) {
    // Levels count from 1 here and from 0 in CalcSegmentValue, so level 11 asks for segment level
    // 10: 100 + 58 = 158. Level 25 gives 100 + 170 = 270.
    const struct {
        int32_t level;
        int32_t atk;
    } cases[] = {{1, 105}, {10, 150}, {11, 158}, {25, 270}};
    for (const auto& c : cases) EXPECT_EQ(equips_->GetAttrLevel(1, 1, c.level)->pointAtk, c.atk) << c.level;

    const auto row = equips_->GetAttrLevel(1, 1, 11);
    EXPECT_EQ(row, equips_->GetAttrLevel(EquipAttributeLevelId{1, 1, 11}));
    EXPECT_NE(row, equips_->GetAttrLevel(1, 2, 11));
    EXPECT_EQ(row->grade, 1);
    EXPECT_EQ(row->levelInGrade, 11);
    EXPECT_EQ(row->requiredPlayerLevel, 22);
    EXPECT_EQ(row->rarity, 3);
    EXPECT_EQ(row->star, 2);
    EXPECT_EQ(row->maxLevel, 30);
    EXPECT_TRUE(row->canRollback);
    EXPECT_EQ(row->levelValue, 0);
    // No HP increments: no HP points, whatever the base says.
    EXPECT_EQ(row->pointHpMAX, 0);
    // No attack increments at grade 2: no attack points.
    EXPECT_EQ(equips_->GetAttrLevel(1, 2, 5)->pointAtk, 0);
    // The level list is read by position: level 1 is its first row.
    EXPECT_EQ(equips_->GetAttrLevel(3, 1, 1)->updConsumeItems.at(1).itemCount, 1);
}

TEST_F(EquipTablesTest, MissingRowsFailAndCacheNothing) {
    const struct {
        int32_t group, grade, level;
        std::string message;
    } cases[] = {
        {1, 9, 1, "没有EquipGrade定义，group=1 grade=9"},
        {1, 1, 31, "装备等级数据错误31"},
        {1, 1, 0, "装备等级数据错误0"},
        {7, 1, 1, "equip_comp_def表的group=7在equip_attr_levels表中找不到定义"},
    };
    for (const auto& c : cases) {
        // The second attempt must fail exactly like the first. A half-built row left in the cache
        // would be returned then instead of the exception.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                equips_->GetAttrLevel(c.group, c.grade, c.level);
                ADD_FAILURE() << c.message;
            } catch (const UndefinedException& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
    // An unknown group throws when the whole list is asked for but gives an empty result from
    // GetGradeDef, so callers of the latter have to test it.
    EXPECT_THROW(equips_->GetEquipGradeList(7), UndefinedException);
    EXPECT_FALSE(equips_->GetGradeDef(7, 1));
    EXPECT_EQ(equips_->GetMaxGrade(3), 5);
    EXPECT_EQ(equips_->GetMaxLv(3), 60);
    EXPECT_EQ(equips_->GetMaxLvInGrade(3, 2), 30);
}

TEST_F(EquipTablesTest, DefinitionsPlacesAndBattleLevels) {
    int32_t index = 0;
    // Shooter 7 is the second entry of place 3, hence index 1. A shooter that no place lists gives
    // place 0 and index -1.
    EXPECT_EQ(equips_->GetPlaceId(7, index), 3);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(equips_->GetPlaceId(5, index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(equips_->GetCanEquippedPlace(3)->id, 3);
    EXPECT_FALSE(equips_->GetCanEquippedPlace(4));
    EXPECT_TRUE(equips_->GetPlaceCanEquipped(1, Entity(101, 1, 1)));
    EXPECT_FALSE(equips_->GetPlaceCanEquipped(3, Entity(101, 1, 1)));

    std::vector<EquipConfig::CompDefPtr> guns;
    equips_->GetCompDefs(1, guns);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[1]->id, 102);
    // Empty names are dropped and repeated ones appear once, in the order of first occurrence.
    EXPECT_EQ(equips_->GetAllUnitNames(), (std::vector<std::string>{"gun_a", "gun_b", "missile_a"}));
    ASSERT_TRUE(equips_->GetUnitNames(101, 2));
    EXPECT_EQ(equips_->GetUnitNames(101, 2)->front(), "gun_b");
    EXPECT_FALSE(equips_->GetUnitNames(101, 3));
    EXPECT_FALSE(equips_->GetUnitNames(999, 1));

    const auto gun = equips_->GetCompDef(101);
    EXPECT_EQ(gun->GetRequiredResName("bullet"), "b_101");
    EXPECT_FALSE(gun->GetRequiredResName("Bullet"));
    EXPECT_FLOAT_EQ(gun->GetDropScale(QVConfig::ItemDropScene::Parkour), 0.4f);
    EXPECT_FLOAT_EQ(gun->GetDropScale(QVConfig::ItemDropScene::Normal), 1.0f);
    ASSERT_EQ(gun->extraAttrs.size(), 3u);
    EXPECT_EQ(gun->extraAttrs[1].extraSkill->name, "second");
    // An extra skill without a row leaves the link empty and does not fail the load, so the link
    // has to be tested before use.
    EXPECT_FALSE(gun->extraAttrs[2].extraSkill);

    // Battle levels only for the types that have rows; the rows are shared.
    EXPECT_FALSE(gun->battleAttrLevels);
    const auto missile = equips_->GetCompDef(301);
    ASSERT_TRUE(missile->battleAttrLevels);
    EXPECT_EQ(missile->battleAttrLevels->size(), 3u);

    for (auto [type, text] : std::vector<std::pair<int32_t, std::string>>{
             {0, "menu_all"}, {1, "gem_attr_part_1"}, {6, "gem_attr_part_6"}, {7, "menu_all"}})
        EXPECT_EQ(EquipData::GetCompTypeString(type), text);

    EquipConfig twice;
    EXPECT_THROW(
        twice.FromJson(R"({"array": [{"id": 5}, {"id": 5}]})", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty),
        engine::ArgumentException);
}

TEST_F(EquipTablesTest, NextRowsAtTheLimitsOfAGrade) {
    // Grade 2 ends at level 30; the group's top is grade 5 at level 60.
    const auto top = Entity(301, 2, 30);
    // Full in its grade does not mean full in the group. From here GetNextAttrLevel restarts at
    // level 1 of grade 3, whereas GetNextGradeAttrLevel keeps level 30 and raises only the grade;
    // the preview uses the latter row.
    EXPECT_TRUE(EquipExtensions::IsFullLvInGrade(top));
    EXPECT_FALSE(EquipExtensions::IsFullGradeAndLv(top));
    EXPECT_EQ(EquipExtensions::GetNextAttrLevel(top), equips_->GetAttrLevel(3, 3, 1));
    EXPECT_EQ(EquipExtensions::GetNextGradeAttrLevel(top), equips_->GetAttrLevel(3, 3, 30));
    BattleAttr preview;
    EquipExtensions::AddToUnitBattleAttrWithNextLevel(&top, 1.0f, preview);
    EXPECT_EQ(preview.hpMAX, equips_->GetAttrLevel(3, 3, 30)->pointHpMAX);
    EXPECT_EQ(preview.def, 4);

    const auto within = Entity(301, 2, 12);
    EXPECT_EQ(EquipExtensions::GetNextAttrLevel(within), equips_->GetAttrLevel(3, 2, 13));

    const auto full = Entity(301, 5, 60);
    EXPECT_TRUE(EquipExtensions::IsFullGradeAndLv(full));
    EXPECT_FALSE(EquipExtensions::GetNextAttrLevel(full));
    EXPECT_FALSE(EquipExtensions::GetNextGradeAttrLevel(full));
    BattleAttr atTop;
    // With no next row the preview adds just the definition's defaults: hpMAX stays 0, not the
    // points of the current row, and def is 4.
    EquipExtensions::AddToUnitBattleAttrWithNextLevel(&full, 1.0f, atTop);
    EXPECT_EQ(atTop.hpMAX, 0);
    EXPECT_EQ(atTop.def, 4);
}

TEST_F(EquipTablesTest, ContributionsFloorTheEnhancedPoints) {
    const auto armor = Entity(501, 2, 3);
    ASSERT_EQ(EquipExtensions::GetAttrLevel(armor)->pointHpMAX, 1001);
    // Enhanced points are cut, not rounded: 1001 * 1.15 is 1151.15 and 1001 * 0.5 is 500.5, which
    // gives 1151 and 500.
    for (auto [enhance, expected] :
         std::vector<std::pair<float, int64_t>>{{1.15f, 1151}, {0.5f, 500}, {1.0f, 1001}}) {
        BattleAttr attr;
        EquipExtensions::AddToUnitBattleAttr(&armor, enhance, attr);
        EXPECT_EQ(attr.hpMAX, expected) << enhance;
    }

    const auto gun = Entity(101, 1, 11);
    BattleAttr part;
    EmitAttr emit;
    EquipExtensions::AddToESAttrs(&gun, 2.0f, part, &emit);
    // The factor applies to the row's points alone. The definition's default attack of 3 is added
    // unscaled: 316 + 3 = 319.
    EXPECT_EQ(part.atk, 158 * 2 + 3);
    EXPECT_FLOAT_EQ(emit.bulletSpeed, 2.0f);
    BattleAttr none;
    EquipExtensions::AddToESAttrs(nullptr, 1.0f, none, nullptr);
    EquipExtensions::AddToUnitBattleAttr(nullptr, 1.0f, none);
    EXPECT_EQ(none.atk, 0);

    EXPECT_EQ(EquipExtensions::GetAffectedEmittingPart(Entity(501, 1, 1)), 4);
    EXPECT_EQ(EquipExtensions::GetAffectedEmittingPart(gun), 0);
    EquipData::CompEntity bare;
    EXPECT_THROW(EquipExtensions::GetAttrLevel(bare), std::invalid_argument);
}

TEST_F(EquipTablesTest, CostsExtraSkillsAndBattleLevels) {
    // The sum covers the levels already passed, so an entity at level 1 has spent nothing.
    EXPECT_EQ(EquipExtensions::GetLevelCostItemCount(Entity(301, 1, 1), 8).itemCount, 0);
    // Levels 1, 2 and 3 cost 1, 2 and 3 modules.
    EXPECT_EQ(EquipExtensions::GetLevelCostItemCount(Entity(301, 1, 4), 8), (QVConfig::ItemBundle(8, 6)));
    EXPECT_EQ(EquipExtensions::GetLevelCostItemCount(Entity(301, 1, 4), 1).itemCount, 30);

    std::vector<EquipExtensions::SkillPtr> skills;
    // Grade 3 unlocks the entries for grades 1 and 3; the one for grade 4 is left out.
    EquipExtensions::GetUnlockedExtraSkills(Entity(301, 3, 1), skills);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[1]->name, "second");

    const struct {
        int32_t grade, level, battleLevel;
    } ladder[] = {{1, 10, 2}, {1, 5, 3}, {0, 40, 1}, {1, 1, 1}, {2, 1, 3}, {4, 1, 3}};
    for (const auto& c : ladder)
        EXPECT_EQ(EquipExtensions::RawLevelToBattleLevel(Entity(301, c.grade, c.level)), c.battleLevel)
            << c.grade << "/" << c.level;
    EXPECT_THROW(EquipExtensions::RawLevelToBattleLevel(Entity(101, 1, 1)), std::invalid_argument);

    auto missile = Entity(301, 1, 1);
    // A result of -1 means that there is no such cost: at battle level 0, and at level 2, whose
    // costItems is empty. Costs are found by item type, not position, since 60 belongs to the
    // second entry of level 3. Beyond the last row the cost function throws, while
    // GetBattleAttrLevel gives an empty result.
    missile.battleLevel = 0;
    EXPECT_EQ(EquipExtensions::GetBattleShopUpgCostItemCount(missile, 4), -1);
    missile.battleLevel = 3;
    EXPECT_EQ(EquipExtensions::GetBattleShopUpgCostItemCount(missile, 4), 60);
    EXPECT_EQ(EquipExtensions::GetBattleAttrLevel(missile)->rawGradeValue, 2);
    missile.battleLevel = 2;
    EXPECT_EQ(EquipExtensions::GetBattleShopUpgCostItemCount(missile, 4), -1);
    missile.battleLevel = 4;
    EXPECT_THROW(EquipExtensions::GetBattleShopUpgCostItemCount(missile, 4), std::out_of_range);
    EXPECT_FALSE(EquipExtensions::GetBattleAttrLevel(missile));

    // A definition without battle levels counts as being at its maximum at level 1.
    EXPECT_TRUE(EquipExtensions::IsMaxBattleLevel(*equips_->GetCompDef(101), 1));
    EXPECT_TRUE(EquipExtensions::IsMaxBattleLevel(*equips_->GetCompDef(301), 3));
    EXPECT_FALSE(EquipExtensions::IsMaxBattleLevel(*equips_->GetCompDef(301), 2));
    EXPECT_EQ(EquipExtensions::GetMaxBattleLevel(*equips_->GetCompDef(301)), 3);
}
