/*
 * Parses talents with their level rows and checks the maximum level, the row lookup and the limits
 * in the definition table. Misses give null, while a repeated id throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/TalentConfig.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr const char* kEmptyTalents = "{\"array\": []}";

}  // namespace

TEST(TalentTable, LevelRowsAndMaximum) {
    TalentConfig talents;
    talents.FromJson(
        R"({"array": [{"id": 1, "levels": [{"levelValue": 1, "pointAtk": 1},
        {"levelValue": 5, "pointAtk": 5}, {"levelValue": 3, "pointAtk": 3}]}, {"id": 2}]})",
        R"({"array": [{"id": 1, "levelNeed": 2, "pointLvAttr": [{"talentId": 1, "lvLimit": 3}]}]})");
    // The maximum is the highest levelValue, not the last row, which is 3 here; a talent without
    // rows gives 0.
    EXPECT_EQ(talents.GetTalentSkillTemplate(1)->levelMax(), 5);
    EXPECT_EQ(talents.GetTalentSkillTemplate(2)->levelMax(), 0);
    EXPECT_EQ(talents.GetTalentSkillAttrLevel(1, 3)->pointAtk, 3);
    // Levels match exactly: 4 lies between rows 3 and 5 and finds nothing.
    EXPECT_FALSE(talents.GetTalentSkillAttrLevel(1, 4));
    EXPECT_FALSE(talents.GetTalentSkillAttrLevel(9, 1));
    EXPECT_EQ(talents.GetTalentDefTemplate(1)->pointLvAttr.at(0).lvLimit, 3);
    EXPECT_THROW(talents.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})", kEmptyTalents), engine::ArgumentException);
}
