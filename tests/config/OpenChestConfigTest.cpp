/*
 * Checks a parsed chest price row: its limits, its cost and the lookup by id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/OpenChestConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"

using Veltrane::Data::OpenChestConfig;

TEST(ChestTable, PriceRowsAndLimits) {
    OpenChestConfig chests;
    chests.FromJson(
        R"({"array": [{"id": 4, "dailyCount": -1, "openCD": 60, "itemConsumed": {"itemType": 14, "itemCount": 100}}]})");
    // The enumerator finds the row with id 4; there dailyCount -1 means unlimited opens, while
    // openCD 60 is a real limit.
    const auto chest = chests.GetOpenChestDef(Veltrane::Data::OpenChestId::DiamondHighEquip);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->IsInfiniteOpenCount());
    EXPECT_FALSE(chest->IsInfiniteOpenCD());
    EXPECT_EQ(chest->itemConsumed.itemCount, 100);
    EXPECT_FALSE(chests.GetOpenChestDef(5));
}
