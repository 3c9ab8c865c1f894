/*
 * Checks that a gift row parsed from JSON is found by its id and that an absent id finds nothing.
 */
#include <gtest/gtest.h>

#include "config/DailyGiftConfig.h"

TEST(DailyGiftTable, RowsByIdAndNoneForMissing) {
    DailyGiftConfig gifts;
    gifts.FromJson(R"({"array": [{"id": 3, "type": 3, "dropgroupid": [1004, 1005]}]})");
    EXPECT_EQ(gifts.GetGiftTemplate(3)->type, DailyGiftType::diamond);
    EXPECT_EQ(gifts.GetGiftTemplate(3)->dropgroupid.size(), 2u);
    EXPECT_FALSE(gifts.GetGiftTemplate(1));
}
