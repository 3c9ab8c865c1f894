#include <gtest/gtest.h>

#include <string>

#include "foundation/Settings.h"
#include "lua/LuaTestSupport.h"
#include "platform/AnalyticsProxy.h"
#include "platform/AnalyticsScriptTypes.h"
#include "platform/EventLines.h"

namespace platformtest {
namespace {

// The scripts over the facade: a host with the analytics types and the sample game's scripts.
class AnalyticsScriptTypesTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        Settings::Set(platform::EventLog::FileSetting.name, "");
        platform::InstallAnalyticsScriptTypes();
        HostFixture::SetUp();
        LoadSampleScripts();
        SetMain("");
        Start();
    }
    void TearDown() override {
        HostFixture::TearDown();
        Settings::Reset();
    }
};

TEST_F(AnalyticsScriptTypesTest, ScriptsReachTheFacadeAndTheSecondOutletsFlags) {
    QVLua::LuaClient::Env().DoString(
        "local A = Veltrane.Data.AnalyticsProxy\n"
        "A.TrackByQuarn('Lua Start')\n"
        "A.TrackByQuarn('Lua Loaded', 12)\n"
        "A.TrackItemOutput(2, { ItemDropBundle({ itemType = 8, itemCount = 3 }) })\n"
        "Veltrane.Data.FirebaseProxy.firebaseInitialized = true\n",
        "test");
    EXPECT_EQ(HeadsSince(), (std::vector<std::string>{"engine custom_event Lua Start", "engine custom_event Lua Loaded",
                                                      "sdk track ItemOutput"}));
    EXPECT_EQ(LoggedSince()[1].PropsText(), R"({"time":{"int":12}})");
    EXPECT_TRUE(Veltrane::Data::FirebaseProxy::firebaseInitialized());
    EXPECT_TRUE(Eval("Veltrane.Data.FirebaseProxy.firebaseInitialized").boolean());
    EXPECT_EQ(Eval("Veltrane.Data.AnalyticsProxy.SDKType").string(), "Android");
}

// The operations of one name take either form, as the game's code can call them.
TEST_F(AnalyticsScriptTypesTest, OneNameServesBothFormsOfAnOperation) {
    QVLua::LuaClient::Env().DoString(
        "local A = Veltrane.Data.AnalyticsProxy\n"
        "A.TrackGemOutput(1, { ItemDropBundle({ gemId = 3, gemCount = 2 }) })\n"
        "A.TrackUsedEquip(2, 201, 1, 5)\n"
        "A.TrackUsedGem(4, 7)\n",
        "test");
    const std::vector<Logged> lines = LoggedSince();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].PropsText(), R"({"GemOutputPoint":{"int":1},"3":{"int":2}})");
    EXPECT_EQ(lines[1].PropsText(), R"({"Place_2":{"text":"201_1_5"}})");
    EXPECT_EQ(lines[2].PropsText(), R"({"Gem_Place_4":{"int":7}})");
    // The record lists take the records' form (without the models no equipment or gem is found, so each
    // is one user-set call with nothing in it).
    QVLua::LuaClient::Env().DoString(
        "local A = Veltrane.Data.AnalyticsProxy\n"
        "A.TrackUsedEquip({ { placeID = 1, compEntityID = 9 } })\n"
        "A.TrackUsedGem({ { uniqueId = 'g1', slotId = 2 } })\n",
        "test");
    EXPECT_EQ(HeadsSince(3), (std::vector<std::string>{"sdk user_set", "sdk user_set"}));
}

// The sample game's box transport reports each delivered box of the player's as a finished transport.
TEST_F(AnalyticsScriptTypesTest, TheSampleTugModelReportsADeliveredBox) {
    QVLua::LuaClient::Env().DoString(
        "local tug = require 'models.TugModel'\n"
        "for _ = 1, 10 do tug:Advance(1) end\n",
        "test");
    const std::vector<Logged> lines = LoggedSince();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Head(), "sdk track TugMissionTransportFinish");
    EXPECT_EQ(PropText(lines[0], "CostTime"), "{\"int\":5}");
    EXPECT_EQ(PropText(lines[0], "HaveRober"), "{\"bool\":false}");
}

}  // namespace
}  // namespace platformtest
