/*
 * Checks how a fighter's star and level select rows of its definition, then how those rows add up
 * with the inherent attributes into one BattleAttr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/UnitData.h"
#include "engine/core/OrderedMap.h"

using Veltrane::Data::EquipExtensions;

TEST(FighterRules, StarRowByStarAndProgress) {
    UnitData::FighterDef def;
    for (auto [star, progress] : std::vector<std::pair<int32_t, float>>{{1, 0.0f}, {1, 0.5f}, {2, 0.0f}}) {
        AttributeLevel row;
        row.levelValue = star;
        row.progress = progress;
        def.starLevels.push_back(row);
    }
    // Within star 1, progress moves up to the next row: 0.25 gives index 1, and 0.75 has no row
    // left. Star 2 at 0.9 and star 3 settle on the last row, and star 0 gives -1.
    const struct {
        int32_t star;
        float progress;
        int32_t index;
    } cases[] = {{1, 0.5f, 1}, {1, 0.25f, 1}, {1, 0.75f, -1}, {1, 0.0f, 0},
                 {2, 0.9f, 2}, {3, 0.0f, 2},  {0, 0.0f, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(EquipExtensions::StarAttLevelIndexOf(&def, c.star, c.progress), c.index)
            << c.star << " " << c.progress;
    EXPECT_EQ(EquipExtensions::StarAttLevelIndexOf(nullptr, 1, 0.0f), -1);

    UnitData::FighterEntity fighter;
    auto shared = std::make_shared<UnitData::FighterDef>(def);
    AttributeLevel level1;
    level1.pointAtk = 10;
    level1.pointHpMAX = 100;
    level1.pointSkillDuration = 2;
    shared->attrLevels = {level1, level1};
    shared->starLevels[1].pointAtk = 5;
    shared->inherentBattleAttr = BattleAttr();
    shared->inherentBattleAttr->atk = 1000;
    fighter.def = shared;
    fighter.level = 1;
    fighter.star = 1;
    fighter.starProgress = 0.5f;
    EXPECT_EQ(EquipExtensions::GetNextStarAttrLevel(fighter), &shared->starLevels[2]);
    BattleAttr attr;
    EquipExtensions::AddToBattleAttrWithBase(fighter, attr);
    // Inherent 1000, level row 10 and star row 5 add up to 1015.
    EXPECT_EQ(attr.atk, 1015);
    EXPECT_EQ(attr.hpMAX, 100);
    EXPECT_EQ(attr.fighterExtAttr.duration, 2);
    EXPECT_EQ(EquipExtensions::GetNextAttrLevel(fighter), &shared->attrLevels[1]);
    // Level 1 is the first row, so 3 is past the two rows and gives null, whereas level 0 throws.
    fighter.level = 3;
    EXPECT_FALSE(EquipExtensions::GetAttrLevel(fighter));
    fighter.level = 0;
    EXPECT_THROW(EquipExtensions::GetAttrLevel(fighter), std::out_of_range);
}
