/*
 * Parses small JSON tables into the activity, seven-day login, other, daily gift and daily mission
 * configs and checks their lookups and failures. Most lookups answer a missing row with null, and
 * a few clamp or throw instead. OtherConfig also writes its base row into the static GameConst
 * values, so the tests that use it must reset those at their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ActivityConfig.h"
#include "config/ConfigExceptions.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/GameConst.h"
#include "config/OtherConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonError.h"

namespace {

// Builds one activity row as JSON text; the entry cost is fixed at 5 of item type 2, which the
// test reads back.
std::string Activity(int32_t id, int32_t group, int32_t stageId) {
    return "{\"id\": " + std::to_string(id) + ", \"group\": " + std::to_string(group) +
           ", \"stageId\": " + std::to_string(stageId) +
           ", \"enterConsume\": [{\"itemType\": 2, \"itemCount\": 5}]}";
}

}  // namespace

TEST(ActivityTable, GroupsFormInRowOrder) {
    ActivityConfig config;
    // Activity 1 has group 0, activities 2 and 3 share group 5, and activity 4 is in group 3.
    // Group 5 comes before group 3 on purpose: the first activity ids must come out as 2, 4 in row
    // order, not sorted by group number.
    config.FromJson("{\"array\": [" + Activity(1, 0, 0) + "," + Activity(2, 5, 90001) + "," +
                    Activity(3, 5, 90002) + "," + Activity(4, 3, 90001) + "]}");
    ASSERT_TRUE(config.GetGroupDef(5));
    EXPECT_EQ(config.GetGroupDef(5)->activityCount(), 2);
    // Positions inside a group count from zero, so activity 3 is at index 1 and index 2 is already
    // past the end.
    EXPECT_EQ((*config.GetGroupDef(5))[1]->id, 3);
    EXPECT_EQ(config.GetGroupDef(5)->ActivityIndexOf(3), 1);
    EXPECT_FALSE(config.GetGroupDef(5)->ContainsActivity(4));
    EXPECT_THROW((*config.GetGroupDef(5))[2], std::out_of_range);
    EXPECT_EQ(config.GetGroupDef(3)->activityDefs.front()->id, 4);
    // Group 0 means ungrouped: no group is formed for it, and activity 1 is missing from the first
    // activity ids.
    EXPECT_FALSE(config.GetGroupDef(0));
    EXPECT_EQ(config.firstActivityIds, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(config.GetActivityDef(2)->enterConsume.at(0).itemCount, 5);
    // Activity 3 is the second member of group 5 and still resolves to it. An unknown activity
    // throws here, whereas GetGroupDef returns null.
    EXPECT_EQ(config.GetGroupDefByFirstActivity(3)->id, 5);
    EXPECT_THROW(config.GetGroupDefByFirstActivity(99), UndefinedException);

    int32_t activity = 0;
    // Activities 2 and 4 both use stage 90001; the earlier row wins.
    EXPECT_TRUE(config.GetActivityIdFromStageId(90001, activity));
    EXPECT_EQ(activity, 2);
    EXPECT_FALSE(config.GetActivityIdFromStageId(12345, activity));
    // A miss overwrites the output with -1, so the 2 from the previous call does not linger.
    EXPECT_EQ(activity, -1);

    // A second parse replaces everything.
    config.FromJson("{\"array\": [" + Activity(7, 8, 0) + "]}");
    EXPECT_FALSE(config.GetActivityDef(2));
    EXPECT_EQ(config.firstActivityIds, (std::vector<int32_t>{7}));
}

TEST(SevenDaysTable, DayLookups) {
    SevenDaysLoginConfig config;
    std::string rows;
    // Ids run from 11 to 17 and days from 1 to 7, so a lookup that confused id with day would
    // fail.
    for (int day = 1; day <= 7; ++day)
        rows += (day > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(10 + day) +
                ", \"day\": " + std::to_string(day) +
                ", \"rewards\": {\"itemType\": 14, \"itemCount\": " + std::to_string(day * 10) + "}}";
    config.FromJson("{\"array\": [" + rows + "]}");
    // Days past the end clamp to the last row, so day 9 gives day 7, while day 0 gives none.
    EXPECT_EQ(config.GetSevenDaysDef(9)->day, 7);
    EXPECT_FALSE(config.GetSevenDaysDef(0));
    // The index counts from zero and the day from one.
    EXPECT_EQ(config.GetSevenDaysDefByIndex(0)->day, 1);
    EXPECT_EQ(config.GetSevenDaysDef(3)->totleRewardBundles()[0].itemCount, 30);

    SevenDaysDef late;
    late.day = 9;
    // The index is capped as well: day 9 gives 6, not 8.
    EXPECT_EQ(late.dayIndex(), 6);
}

TEST(OtherTable, BaseRowSoundsAndUserLevels) {
    OtherConfig config;
    config.FromJson(R"({"array": [{"playerEnergyLimit": 30}, {"playerEnergyLimit": 99}]})",
                    R"({"array": [{"id": 1, "res": "bgm", "type": 1}]})",
                    R"({"array": [{"level": 1}, {"level": 2}, {"level": 3}, {"level": 50}, {"level": 4}]})");
    // The table has two base rows, and the first one is applied.
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 30);
    EXPECT_EQ(config.GetSoundTemplate(1)->res, "bgm");
    EXPECT_FALSE(config.GetSoundTemplate(2));
    // The maximum is neither the highest level in the table, 50, nor the row count, 5. Level 50
    // can still be looked up directly.
    EXPECT_EQ(config.maxUserLevel, 4);
    EXPECT_EQ(config.GetMaxUserLevelTemplate()->level, 4);
    EXPECT_EQ(config.GetUserLevelTemplate(50)->level, 50);
    // There is no fixture here to undo the base row that the parse wrote into the shared
    // constants.
    GameConst::ResetDefaults();
}

TEST(OtherTable, BadTablesStopTheParse) {
    OtherConfig config;
    const std::string sounds = R"({"array": []})";
    const std::string levels = R"({"array": [{"level": 1}]})";
    EXPECT_THROW(config.FromJson(R"({"array": []})", sounds, levels), ConfigTextException);
    EXPECT_THROW(config.FromJson(R"({"array": [{}]})", sounds, R"({"array": []})"), ConfigTextException);
    EXPECT_THROW(config.FromJson(R"({"array": [{}]})", R"({"array": [{"id": 1}, {"id": 1}]})", levels),
                 engine::ArgumentException);
    try {
        config.FromJson(R"({"array": [{}]})", R"({"array": [{"id": "one"}]})", levels);
        FAIL() << "a string id parsed";
    } catch (const engine::json::JsonError& e) {
        // The path names the table, the zero-based row and the member, which is enough to find the
        // bad cell.
        EXPECT_EQ(e.path(), "sound_config.array[0].id");
    }
    // Well-formed JSON with an array at the root is refused as a ConfigTextException; text that
    // lacks its closing brace fails earlier, as a JsonError.
    EXPECT_THROW(config.FromJson(R"([{}])", sounds, levels), ConfigTextException);
    EXPECT_THROW(config.FromJson(R"({"array": [{}])", sounds, levels), engine::json::JsonError);
    GameConst::ResetDefaults();
}

TEST(GiftAndMissionTables, RowsByIdAndNoneForMissing) {
    DailyGiftConfig gifts;
    gifts.FromJson(R"({"array": [{"id": 3, "type": 3, "dropgroupid": [1004, 1005]}]})");
    // The numeric type 3 in the row becomes the enum value diamond.
    EXPECT_EQ(gifts.GetGiftTemplate(3)->type, DailyGiftType::diamond);
    EXPECT_EQ(gifts.GetGiftTemplate(3)->dropgroupid.size(), 2u);
    EXPECT_FALSE(gifts.GetGiftTemplate(1));

    Veltrane::Data::DailyMissionConfig missions;
    missions.FromJson(R"({"array": [{"id": 1, "missionaPrameter2": 4}]})",
                      R"({"array": [{"id": 2, "itemShow": [{"itemType": 1, "itemCount": 300}]}]})");
    EXPECT_EQ(missions.GetDailyMissionDef(1)->missionaPrameter2, 4);
    EXPECT_EQ(missions.GetDailyMissionReward(2)->itemShow.at(0).itemCount, 300);
    // Missions and rewards keep separate ids: 1 exists as a mission but not as a reward.
    EXPECT_FALSE(missions.GetDailyMissionReward(1));
}
