/*
 * Checks the process-wide game constants: their built-in values, what a parsed base row does to
 * them, and the key that GetDK reads from the settings. The constants are static, so a value
 * written by one test stays visible to the next until ResetDefaults runs. Row values travel from
 * JSON text to a GameBaseConfig and from there through SetBaseConfig into the constants.
 */
#include <gtest/gtest.h>

#include "config/GameConst.h"
#include "engine/json/JsonRecord.h"
#include "foundation/Settings.h"

namespace {

class GameConstTest : public ::testing::Test {
protected:
    // GoogleTest runs this after a failed expectation too, so a half-finished test does not pass
    // its row values or settings on.
    void TearDown() override {
        GameConst::ResetDefaults();
        Settings::Reset();
    }
};

}  // namespace

TEST_F(GameConstTest, DefaultsBeforeAnyTable) {
    // Other suites in the same process load base rows as well, so the defaults are restored first
    // instead of relying on test order.
    GameConst::ResetDefaults();
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 25);
    EXPECT_EQ(GameConst::SHOP_UNLOCK_STAGE, 3);
    EXPECT_EQ(GameConst::BATTLE_RWD_DBL_MIN_STAGE, 10002);
    EXPECT_FLOAT_EQ(GameConst::REFRESH_RANK_CD, 300.0f);
    EXPECT_TRUE(GameConst::IS_SHOW_WANT_ALL_BTN);
    EXPECT_FALSE(GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN);
    EXPECT_EQ(GameConst::DEFAULT_FIGHTER_PROPERTY, (std::vector<float>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(GameConst::DEFAULT_ACTOR_PROPERTY.size(), 4u);
    EXPECT_EQ(GameConst::GAME_NAME, "wex");
    EXPECT_TRUE(GameConst::AESKEY.empty());
    EXPECT_EQ(GameConst::STAGE_PLAYER_OFFSET, engine::Vector3(0.0f, 0.0f, 0.35f));
}

TEST_F(GameConstTest, BaseRowOverwritesAndMissingMembersReadAsZero) {
    // Row members and constants differ in name: actorOpen ends up in ACTOR_UNLOCK_STAGE and
    // titan_round_length in WORLD_BOSS_ROUND_LENGTH.
    const auto row = engine::json::FromJson<GameBaseConfig>(R"({
        "playerEnergyLimit": 30, "actorOpen": 9, "IsShowWantAllBtn": false, "RefreshRankCD": 12.5,
        "default_fighter_property": [2, 1, 0.5], "default_equipment": [101, 102], "AESKEY": "k", "AESIV": "v",
        "titan_round_length": 77, "defaultLanguage": 3})");
    GameConst::SetBaseConfig(row);
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 30);
    EXPECT_EQ(GameConst::ACTOR_UNLOCK_STAGE, 9);
    EXPECT_FALSE(GameConst::IS_SHOW_WANT_ALL_BTN);
    EXPECT_FLOAT_EQ(GameConst::REFRESH_RANK_CD, 12.5f);
    EXPECT_EQ(GameConst::DEFAULT_FIGHTER_PROPERTY, (std::vector<float>{2.0f, 1.0f, 0.5f}));
    EXPECT_EQ(GameConst::DEFAULT_EQUIP, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(GameConst::WORLD_BOSS_ROUND_LENGTH, 77);
    EXPECT_EQ(GameConst::AESKEY, "k");
    // Absent from the row: zero, not the built-in default.
    EXPECT_EQ(GameConst::CHANGE_NAME_COST, 0);
    EXPECT_EQ(GameConst::SHOP_UNLOCK_STAGE, 0);
    EXPECT_FALSE(GameConst::IS_SHOW_SEVEN_DAYS_LOGIN);
    EXPECT_TRUE(GameConst::DEFAULT_ACTOR_PROPERTY.empty());
    // Never taken from the row.
    EXPECT_EQ(GameConst::TUG_COST_FUEL, 1);
    EXPECT_EQ(GameConst::WORLD_BOSS_STAGE_ID, 100001);
    EXPECT_EQ(GameConst::FIRST_CHARGE_STORE_ID, 19);
    EXPECT_EQ(GameConst::SECOND_CHARGE_STORE_ID, 23);
    EXPECT_EQ(GameConst::THIRD_CHARGE_STORE_ID, 24);
    EXPECT_EQ(GameConst::VALIDATE_UID, "3");

    GameConst::ResetDefaults();
    // The row had turned this into 0 by leaving it out; the reset brings back 100.
    EXPECT_EQ(GameConst::CHANGE_NAME_COST, 100);
}

TEST_F(GameConstTest, DescramblingKeyIsTheSecretSetting) {
    EXPECT_EQ(GameConst::GetDK(), std::string(CodingUtil::ScrambleKeySetting.defaultValue));
    EXPECT_EQ(GameConst::GetDK().size(), 16u);
    // GetDK reads the setting at call time, so a new value shows up in the very next call.
    Settings::Set("scramble_key", "0123456789abcdef");
    EXPECT_EQ(GameConst::GetDK(), "0123456789abcdef");
    EXPECT_TRUE(Settings::IsSecret(GameConst::DK));
}
