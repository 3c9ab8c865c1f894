/*
 * Loads a small buff table and reads it back: a maxStack or prob of 0 becomes 1, other values stay
 * as written, and an attribute block left out of the text stays empty. It then checks how a
 * condition compares a value with its threshold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BattleBuffDef.h"
#include "config/BattleConfig.h"
#include "config/ConfigExceptions.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

TEST(BuffTable, TheTablesZerosMeanOnceAndAlways) {
    BattleBuffConfig buffs;
    buffs.FromJson(
        R"({"array": [{"id": 1, "type": "EMP", "maxStack": 0, "prob": 0, "EmitAttr": {"bulletNum": 2}},
        {"id": 2, "type": "CommonAttr", "maxStack": 3, "prob": 0.25, "battleAttr": {"atk": 4}}]})");
    const auto emp = buffs.GetDefById(1);
    EXPECT_EQ(emp->maxStack, 1);
    EXPECT_FLOAT_EQ(emp->prob, 1.0f);
    ASSERT_TRUE(emp->EmitAttr);
    EXPECT_EQ(emp->EmitAttr->bulletNum, 2);
    EXPECT_FALSE(emp->battleAttr);
    EXPECT_EQ(buffs.GetDefById(2)->maxStack, 3);
    EXPECT_FLOAT_EQ(buffs.GetDefById(2)->prob, 0.25f);
    // An unknown id gives an empty result, while a repeated id stops the parse.
    EXPECT_FALSE(buffs.GetDefById(3));
    EXPECT_THROW(buffs.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})"), engine::ArgumentException);

    BattleCondition below{0.5f, "<", "HpPct"};
    EXPECT_TRUE(below.CheckByComparer(0.4f));
    // The comparison is strict, so 0.5 is not below 0.5.
    EXPECT_FALSE(below.CheckByComparer(0.5f));
    engine::LogCapture log;
    // An unknown comparer counts as not met and logs an error.
    EXPECT_FALSE((BattleCondition{0.5f, "!=", "HpPct"}.CheckByComparer(0.4f)));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "condition comparer is not correct"));
}
