/*
 * Checks that missions and rewards, parsed from two separate texts, are kept apart: id 1 exists as
 * a mission, yet asking for reward 1 finds nothing.
 */
#include <gtest/gtest.h>

#include "config/DailyMissionConfig.h"

TEST(DailyMissionTable, RowsByIdAndNoneForMissing) {
    Veltrane::Data::DailyMissionConfig missions;
    missions.FromJson(R"({"array": [{"id": 1, "missionaPrameter2": 4}]})",
                      R"({"array": [{"id": 2, "itemShow": [{"itemType": 1, "itemCount": 300}]}]})");
    EXPECT_EQ(missions.GetDailyMissionDef(1)->missionaPrameter2, 4);
    EXPECT_EQ(missions.GetDailyMissionReward(2)->itemShow.at(0).itemCount, 300);
    EXPECT_FALSE(missions.GetDailyMissionReward(1));
}
