/*
 * Looks up point values by text key: the keys are exact and case-sensitive, and one that matches
 * nothing reads as 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/AttributeLevel.h"
#include "engine/json/JsonRecord.h"

TEST(AttributeExtPoints, KeysAreThePointKeysNotTheFieldNames) {
    AttributeLevel level;
    level.pointAtk = 12;
    level.pointHpRecovery = 1.5f;
    level.pointSkillDuration = 3;
    EXPECT_FLOAT_EQ(AttributeExt::GetPointValue(level, "atk"), 12.0f);
    EXPECT_FLOAT_EQ(AttributeExt::GetPointValue(level, "hpRecovery"), 1.5f);
    // Not every key drops the field's prefix: here key and field name are the same.
    EXPECT_FLOAT_EQ(AttributeExt::GetPointValue(level, "pointSkillDuration"), 3.0f);
    EXPECT_FLOAT_EQ(AttributeExt::GetPointValue(level, "pointAtk"), 0.0f);
    EXPECT_FLOAT_EQ(AttributeExt::GetPointValue(level, "ATK"), 0.0f);
}
