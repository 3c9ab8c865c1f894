#include "LuaTestSupport.h"
#include "config/UnitData.h"
#include "engine/core/Debug.h"
#include "foundation/CodingUtil.h"
#include "foundation/MessageDispatcher.h"
#include "lua/LuaConfigScriptSide.h"

using namespace QVLua;

namespace {

class LuaContractTest : public lua_test::HostFixture {
protected:
    void TearDown() override {
        lua_test::ForgetScriptModels();
        lua_test::HostFixture::TearDown();
    }
};

TEST_F(LuaContractTest, TheSampleScriptsMeetTheContract) {
    LoadSampleScripts();
    Start();
    EXPECT_TRUE(Eval("HostRecord.mainRan").boolean());
    EXPECT_EQ(LuaConfigScriptSide::InitModels(), LuaConfigScriptSide::ModelKeys());
    EXPECT_TRUE(GameContext::Main().Contains("DispatchModel"));
    EXPECT_TRUE(LuaConfigScriptSide::dataStorage);
    EXPECT_TRUE(LuaConfigScriptSide::listItemViewFactory);
    EXPECT_EQ(LuaClient::GetInPath<int64_t>("TitanChallengeDataDefs.STATE.BATTLE"), 2);
    EXPECT_TRUE(LuaClient::CallLua<bool>("ViewManager.IsLuaWindow", {std::string("VIEW_TOWER")}));
    EXPECT_FALSE(LuaClient::CallLua<bool>("ViewManager.IsLuaWindow", {std::string("VIEW_LEVEL")}));

    // The table load: a scrambled suit table handed over as stored, read back through the cast.
    const std::u16string key = u"Arc!L4ne#Tbl&K3y";
    ConfigContentDic texts{4};
    texts.emplace(
        "equip_suit_script",
        CodingUtil::CharXorEncrypt(
            u"{\"array\":[{\"id\":4,\"nameKey\":\"s4\",\"fighters\":[9],\"comps\":[77,78]}]}", key));
    LuaConfigScriptSide side;
    side.Init("Arc!L4ne#Tbl&K3y", texts);
    side.SetConfigTables();
    auto suits = side.AsEquipSuitConfig(GameContext::Retrieve("EquipSuitConfig"));
    ASSERT_TRUE(suits);
    auto suit = suits->GetBelongedSuitByEquipComp(77);
    ASSERT_TRUE(suit);
    EXPECT_EQ(suit->id, 4);
    EXPECT_EQ(suit->nameKey, "s4");
    EXPECT_FALSE(suits->GetSuit(5));
    EXPECT_EQ(suits->GetBelongedSuit(9, {77, 78}, 3), 4);
    EXPECT_EQ(suits->GetBelongedSuit(9, {77}, 3), 0);
    LuaConfigScriptSide::InitLocalPrstData();
    EXPECT_FALSE(Eval("DataStorage:GetPart('lua_titan')").IsNil());

    // The scripts serve the channel "ProductController"; the handler goes with the state.
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any(int32_t(1234)));
    EXPECT_EQ(Eval("ProductController.now").integer(), 1234);
    LuaClient::Dispose();
    engine::LogCapture capture;
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any(int32_t(1)));
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);
}

TEST_F(LuaContractTest, BrokenScriptsFailLoudly) {
    SetMain("function LuaInitModels() GameContext.Register('ActorModel', {}) end DataInitializer = {}");
    Start();
    engine::LogCapture capture;
    EXPECT_EQ(LuaConfigScriptSide::InitModels(), std::vector<std::string>{"ActorModel"});
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "\"TowerModel\""));
    LuaConfigScriptSide side;
    EXPECT_THROW(side.Init("k", ConfigContentDic{1}), LuaException);
    EXPECT_THROW(side.SetConfigTables(), LuaException);
    LuaClient::Env().DoString(
        "function DataInitializer.SetConfigTables() GameContext.Register('EquipSuitConfig', 5) end");
    side.SetConfigTables();
    EXPECT_FALSE(side.AsEquipSuitConfig(GameContext::Retrieve("EquipSuitConfig")));
}

}  // namespace
