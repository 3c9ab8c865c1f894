/*
 * Loads a small property table and its level rows into BattleUnitConfig and checks lookups at the
 * first and last level, the fallback rows and logged errors for a missing level or id, and adding
 * a row to a BattleAttr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BattleConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/ConfigExceptions.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

TEST(UnitTable, EntityLevelsAtTheEndsOfTheirLists) {
    BattleUnitConfig units;
    units.FromJson(R"({"array": [{"id": 1, "dropWeight": 10}]})", R"({"array": [
        {"id": 1, "levelValue": 1, "hpMAX": 100, "atk": 5},
        {"id": 1, "levelValue": 2, "hpMAX": 150, "atk": 7},
        {"id": 1, "levelValue": 3, "hpMAX": 4000000000, "atk": 9, "def": 2}]})");
    EXPECT_EQ(units.GetEntityLevel(1, 1, "turret")->hpMAX, 100);
    // 4000000000 lies above 2147483647, so the value would not survive a signed 32-bit field.
    EXPECT_EQ(units.GetEntityLevel(1, 3, "turret")->hpMAX, 4000000000);

    engine::LogCapture log;
    const auto missingLevel = units.GetEntityLevel(1, 4, "turret");
    EXPECT_EQ(missingLevel, BattleUnitConfig::undefinedEntityLevel);
    EXPECT_TRUE(log.Contains(
        engine::LogType::Error,
        "<color=red>Not found entity property level, unit=turret propertyId=1 level=4.</color>"));
    // An unknown id gives a usable fallback row, not null, and its weight falls back to 1.
    const auto missingId = units.GetEntityLevel(8, 1, "radar");
    EXPECT_EQ(missingId->hpMAX, 999);
    EXPECT_EQ(missingId->atk, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "<color=red>Not found entity property id, unit=radar propertyId=8.</color>"));
    EXPECT_EQ(units.GetEntityPropertyWeight(1), 10);
    EXPECT_EQ(units.GetEntityPropertyWeight(8), 1);

    BattleAttr attr;
    attr.atk = 10;
    // Adds to what the struct already holds: 10 + 9 = 19 for atk.
    units.GetEntityLevel(1, 3, "turret")->AddToBattleAttr(attr);
    EXPECT_EQ(attr.hpMAX, 4000000000);
    EXPECT_EQ(attr.atk, 19);
    EXPECT_EQ(attr.def, 2);
}
