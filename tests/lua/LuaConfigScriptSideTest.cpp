/*
 * Checks the contract between the game's configuration side and the scripts: which models and
 * entry points the scripts must provide, and how configuration text and controller messages travel
 * between them. The tests start the host, then call LuaConfigScriptSide or send through
 * MessageDispatcher, and compare Lua state, context entries and captured log errors. Two tests use
 * the sample scripts; the last uses a deliberately incomplete main script to see how each gap is
 * reported.
 */
#include "LuaTestSupport.h"
#include "config/UnitData.h"
#include "engine/core/Debug.h"
#include "foundation/CodingUtil.h"
#include "foundation/TransArg.h"
#include "foundation/MessageDispatcher.h"
#include "lua/LuaConfigScriptSide.h"

using namespace QVLua;

namespace {

class LuaContractTest : public lua_test::HostFixture {
protected:
    // Clears the models registered by scripts while the base fixture's teardown is still to come,
    // so they do not carry over into the next test.
    void TearDown() override {
        lua_test::ForgetScriptModels();
        lua_test::HostFixture::TearDown();
    }
};

TEST_F(LuaContractTest, TheSampleScriptsMeetTheContract) {
    LoadSampleScripts();
    Start();
    EXPECT_TRUE(Eval("HostRecord.mainRan").boolean());
    // InitModels returns the keys that the scripts registered, so equality with ModelKeys means
    // that none is missing.
    EXPECT_EQ(LuaConfigScriptSide::InitModels(), LuaConfigScriptSide::ModelKeys());
    EXPECT_TRUE(GameContext::Main().Contains("DispatchModel"));
    EXPECT_TRUE(LuaConfigScriptSide::dataStorage);
    EXPECT_TRUE(LuaConfigScriptSide::listItemViewFactory);
    EXPECT_EQ(LuaClient::GetInPath<int64_t>("TitanChallengeDataDefs.STATE.BATTLE"), 2);
    // The frame asks by screen id; a constant's name is no id.
    for (const auto& [id, scripted] : std::vector<std::pair<std::string, bool>>{
             {"TowerView", true}, {"DialogView", true}, {"LevelView", false}, {"VIEW_TOWER", false}})
        EXPECT_EQ(LuaClient::CallLua<bool>("ViewManager.IsLuaWindow", {id}), scripted) << id;

    // The table load: a scrambled suit table handed over as stored, read back through the cast.
    const std::u16string key = u"Arc!L4ne#Tbl&K3y";
    ConfigContentDic texts{4};
    texts.emplace(
        "equip_suit_script",
        CodingUtil::CharXorEncrypt(
            u"{\"array\":[{\"id\":4,\"nameKey\":\"s4\",\"fighters\":[9],\"comps\":[77,78]}]}", key));
    LuaConfigScriptSide side;
    // Init must get the same key text that scrambled the table above, and it comes before
    // SetConfigTables, which has the scripts build the suit configuration retrieved next.
    side.Init("Arc!L4ne#Tbl&K3y", texts);
    side.SetConfigTables();
    auto suits = side.AsEquipSuitConfig(GameContext::Retrieve("EquipSuitConfig"));
    ASSERT_TRUE(suits);
    // Component 77 is listed in the comps of suit 4, so the lookup by component finds that suit.
    auto suit = suits->GetBelongedSuitByEquipComp(77);
    ASSERT_TRUE(suit);
    EXPECT_EQ(suit->id, 4);
    EXPECT_EQ(suit->nameKey, "s4");
    EXPECT_FALSE(suits->GetSuit(5));
    // Fighter 9 with both components, 77 and 78, belongs to suit 4. With 77 alone the set is
    // incomplete and the answer is 0, meaning no suit.
    EXPECT_EQ(suits->GetBelongedSuit(9, {77, 78}, 3), 4);
    EXPECT_EQ(suits->GetBelongedSuit(9, {77}, 3), 0);
    LuaConfigScriptSide::InitLocalPrstData();
    EXPECT_FALSE(Eval("DataStorage:GetPart('lua_titan')").IsNil());

    // The scripts serve the channel "ProductController"; the handler goes with the state.
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any(int32_t(1234)));
    EXPECT_EQ(Eval("ProductController.now").integer(), 1234);
    LuaClient::Dispose();
    // The capture starts after Dispose, so it covers the send alone: a handler left behind would
    // call into a closed state.
    engine::LogCapture capture;
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any(int32_t(1)));
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);
}

// The controller's second reaches the screens as the four count-down ticks, each once with that second;
// a tick that carries no second relays nothing.
TEST_F(LuaContractTest, TheSampleRelayTurnsTheControllersTickIntoTheCountDownTicks) {
    LoadSampleScripts();
    Start();
    // The relayed ticks and their neighbours, which this tick must leave alone.
    const std::vector<int32_t> listened = {1001, 1004, 1005, 1006, 1020, 1021, 1026, 900001};
    // "id=second" per tick heard; a tick without an int reads "id=-".
    std::vector<std::string> heard;
    // The delegates are kept because removal at the end needs the same ones that were added. They
    // write to the local heard list, so they must be removed before the test returns.
    std::vector<MessageDispatcher::DelBroadcastDelivery1> handlers;
    int owner = 0;
    for (int32_t id : listened) {
        handlers.push_back(MessageDispatcher::DelBroadcastDelivery1::FromLambda(
            &owner, [&heard, id](TransArg a) {
                heard.push_back(std::to_string(id) + "=" + (a.settedInt ? std::to_string(a.intVal) : "-"));
            }));
        MessageDispatcher::AddListener1(id, handlers.back());
    }
    engine::LogCapture capture;
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any(int32_t(1700000000)));
    // One tick gives four entries in this order; 1020, 1021, 1026 and 900001 are listened to as
    // well and must stay silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"1001=1700000000", "1004=1700000000", "1005=1700000000",
                                                "1006=1700000000"}));
    heard.clear();
    MessageDispatcher::SendWithChannel("ProductController", 1007, std::any());
    MessageDispatcher::SendWithChannel("ProductController", 1008, std::any(int32_t(3)));
    EXPECT_TRUE(heard.empty());
    // Both 1007 messages count as ticks, including the one without a value that relayed nothing;
    // message 1008 does not count.
    EXPECT_EQ(Eval("ProductController.ticks").integer(), 2);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);
    for (size_t i = 0; i < listened.size(); ++i) MessageDispatcher::RemoveListener1(listened[i], handlers[i]);
}

TEST_F(LuaContractTest, BrokenScriptsFailLoudly) {
    SetMain("function LuaInitModels() GameContext.Register('ActorModel', {}) end DataInitializer = {}");
    Start();
    engine::LogCapture capture;
    // The script registers one model, so only that key comes back. The missing ones do not raise;
    // they are logged by name, TowerModel among them.
    EXPECT_EQ(LuaConfigScriptSide::InitModels(), std::vector<std::string>{"ActorModel"});
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "\"TowerModel\""));
    LuaConfigScriptSide side;
    // DataInitializer exists here but is empty, so both calls fail on a missing function and
    // raise, unlike a missing model.
    EXPECT_THROW(side.Init("k", ConfigContentDic{1}), LuaException);
    EXPECT_THROW(side.SetConfigTables(), LuaException);
    LuaClient::Env().DoString(
        "function DataInitializer.SetConfigTables() GameContext.Register('EquipSuitConfig', 5) end");
    // The function defined a moment ago is found without a restart. It registers the number 5,
    // which is not a table, so the call succeeds and the cast below gives an empty pointer.
    side.SetConfigTables();
    EXPECT_FALSE(side.AsEquipSuitConfig(GameContext::Retrieve("EquipSuitConfig")));
}

}  // namespace
