/*
 * Feeds OtherConfig three JSON texts, base row, sounds and user levels, and checks both values and
 * exceptions. Parsing writes into static GameConst fields that outlive the config object, so both
 * tests end with ResetDefaults to keep loaded values out of later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigExceptions.h"
#include "config/GameConst.h"
#include "config/OtherConfig.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonError.h"

TEST(OtherTable, BaseRowSoundsAndUserLevels) {
    OtherConfig config;
    config.FromJson(R"({"array": [{"playerEnergyLimit": 30}, {"playerEnergyLimit": 99}]})",
                    R"({"array": [{"id": 1, "res": "bgm", "type": 1}]})",
                    R"({"array": [{"level": 1}, {"level": 2}, {"level": 3}, {"level": 50}, {"level": 4}]})");
    // The first base row supplies the constant; the 99 of the second is ignored.
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 30);
    EXPECT_EQ(config.GetSoundTemplate(1)->res, "bgm");
    EXPECT_FALSE(config.GetSoundTemplate(2));
    // The row for level 50 does not count towards the highest level, though it can still be looked
    // up by its level.
    EXPECT_EQ(config.maxUserLevel, 4);
    EXPECT_EQ(config.GetMaxUserLevelTemplate()->level, 4);
    EXPECT_EQ(config.GetUserLevelTemplate(50)->level, 50);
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
        EXPECT_EQ(e.path(), "sound_config.array[0].id");
    }
    // Well-formed JSON with an array at the top is a ConfigTextException; the next text lacks its
    // closing brace and is a JsonError.
    EXPECT_THROW(config.FromJson(R"([{}])", sounds, levels), ConfigTextException);
    EXPECT_THROW(config.FromJson(R"({"array": [{}])", sounds, levels), engine::json::JsonError);
    GameConst::ResetDefaults();
}
