/*
 * Checks the lookups by day and by index over a generated seven-row table.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigExceptions.h"
#include "config/SevenDaysLoginConfig.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonError.h"

TEST(SevenDaysTable, DayLookups) {
    SevenDaysLoginConfig config;
    std::string rows;
    // The ids run from 11 to 17, so a lookup by id could not pass for one by day.
    for (int day = 1; day <= 7; ++day)
        rows += (day > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(10 + day) +
                ", \"day\": " + std::to_string(day) +
                ", \"rewards\": {\"itemType\": 14, \"itemCount\": " + std::to_string(day * 10) + "}}";
    config.FromJson("{\"array\": [" + rows + "]}");
    // A day past the table gives the last row, while day 0 gives none.
    EXPECT_EQ(config.GetSevenDaysDef(9)->day, 7);
    EXPECT_FALSE(config.GetSevenDaysDef(0));
    EXPECT_EQ(config.GetSevenDaysDefByIndex(0)->day, 1);
    EXPECT_EQ(config.GetSevenDaysDef(3)->totleRewardBundles()[0].itemCount, 30);

    SevenDaysDef late;
    late.day = 9;
    EXPECT_EQ(late.dayIndex(), 6);
}
