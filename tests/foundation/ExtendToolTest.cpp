/*
 * Checks the conversion of amounts to and from unit suffixes, and of angles between the two common
 * ranges.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/ExtendTool.h"

using engine::Vector3;

namespace {

using namespace foundation_test;

TEST(ExtendToolTest, AmountsUseTheLargestUnitTheyReach) {
    EXPECT_EQ(ExtendTool::GetFormatCoin(999.0), "999");
    EXPECT_EQ(ExtendTool::GetFormatCoin(1500.0, 1), "1.5k");
    // The second argument is the number of decimals, and trailing zeros are kept.
    EXPECT_EQ(ExtendTool::GetFormatCoin(2.5e9, 2), "2.50b");
    EXPECT_EQ(ExtendTool::GetFormatCoin(3e26, 0), "3ae");
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("1.5k"), 1500.0);
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("2ab"), 2e18);
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("42"), 42.0);
    // Angles above 180 lose a full turn: 270 - 360 = -90 and 181 - 360 = -179.
    EXPECT_EQ(ExtendTool::AngleBetween180(Vector3(270, 90, 181)), Vector3(-90, 90, -179));
    EXPECT_EQ(ExtendTool::AngleTo360(Vector3(-90, 10, -1)), Vector3(270, 10, 359));
}

}  // namespace
