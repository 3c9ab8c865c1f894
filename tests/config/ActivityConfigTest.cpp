/*
 * Parses activity rows from JSON text and checks the lookups built from them: by activity, by
 * group, by stage and by first activity. The rows are arranged so that row order, group order and
 * a stage shared by two activities give different answers. A second parse on the same object then
 * shows that nothing from the first remains.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ActivityConfig.h"
#include "config/ConfigExceptions.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonError.h"

namespace {

std::string Activity(int32_t id, int32_t group, int32_t stageId) {
    return "{\"id\": " + std::to_string(id) + ", \"group\": " + std::to_string(group) +
           ", \"stageId\": " + std::to_string(stageId) +
           ", \"enterConsume\": [{\"itemType\": 2, \"itemCount\": 5}]}";
}

}  // namespace

TEST(ActivityTable, GroupsFormInRowOrder) {
    ActivityConfig config;
    // Row 1 has group 0, which forms no group. Rows 2 and 3 form group 5, and row 4 forms group 3.
    config.FromJson("{\"array\": [" + Activity(1, 0, 0) + "," + Activity(2, 5, 90001) + "," +
                    Activity(3, 5, 90002) + "," + Activity(4, 3, 90001) + "]}");
    ASSERT_TRUE(config.GetGroupDef(5));
    EXPECT_EQ(config.GetGroupDef(5)->activityCount(), 2);
    EXPECT_EQ((*config.GetGroupDef(5))[1]->id, 3);
    EXPECT_EQ(config.GetGroupDef(5)->ActivityIndexOf(3), 1);
    EXPECT_FALSE(config.GetGroupDef(5)->ContainsActivity(4));
    EXPECT_THROW((*config.GetGroupDef(5))[2], std::out_of_range);
    EXPECT_EQ(config.GetGroupDef(3)->activityDefs.front()->id, 4);
    EXPECT_FALSE(config.GetGroupDef(0));
    // Follows the rows, not the group ids: group 5 appears before group 3, so 2 comes before 4.
    EXPECT_EQ(config.firstActivityIds, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(config.GetActivityDef(2)->enterConsume.at(0).itemCount, 5);
    EXPECT_EQ(config.GetGroupDefByFirstActivity(3)->id, 5);
    // An unknown activity throws here, whereas an unknown group id gives an empty result.
    EXPECT_THROW(config.GetGroupDefByFirstActivity(99), UndefinedException);

    int32_t activity = 0;
    EXPECT_TRUE(config.GetActivityIdFromStageId(90001, activity));
    // Activities 2 and 4 share this stage, and the earlier row wins.
    EXPECT_EQ(activity, 2);
    EXPECT_FALSE(config.GetActivityIdFromStageId(12345, activity));
    // A failed lookup overwrites the output with -1, so the earlier 2 does not survive.
    EXPECT_EQ(activity, -1);

    // A second parse replaces everything.
    config.FromJson("{\"array\": [" + Activity(7, 8, 0) + "]}");
    EXPECT_FALSE(config.GetActivityDef(2));
    EXPECT_EQ(config.firstActivityIds, (std::vector<int32_t>{7}));
}
