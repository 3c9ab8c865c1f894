/*
 * Checks the script side of the model proxy and of the request queue against the same C++ objects
 * the game uses. SetUp registers the proxy and starts the host, whose Main leaves the proxy in the
 * global of that name. The tests then run chunks through Run, read results as text through Text,
 * and compare them with what C++ sees. Requests move only while the test steps the pump, so queue
 * order and callback order can be checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/RemoteModelProxy.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "net/NetFixture.h"

using namespace QVLua;

namespace {

// The script host over a one-line Main, the model proxy of the game over a fresh hub, and the request
// queue in front of the reference game server.
class LuaProxyBindingTest : public nettest::NetTest {
protected:
    // The order matters: the hub is prepared before the proxy that takes it, and the proxy,
    // libraries and script source are all in place before Init, because Main looks the proxy up.
    // The stores are emptied first so that counters start from zero.
    void SetUp() override {
        NetTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        common = std::make_shared<CommonModel>();
        GameContext::Register<CommonModel>(common);
        hub = std::make_shared<ModelData>();
        hub->Preinit();
        proxy = std::make_shared<RemoteModelProxy>();
        proxy->Preinit(hub);
        // Registered under the interface, since that is the type Main asks GameContext for.
        GameContext::Register<IModelProxy>(std::static_pointer_cast<IModelProxy>(proxy));
        InstallScriptLibraries();
        LuaClient::SetScriptSource([](std::string_view key) -> std::optional<std::vector<uint8_t>> {
            // Any other key gives no source, so no script but this Main can come from here.
            if (key != "LuaScripts/Main") return std::nullopt;
            const std::string main = "function Main() proxy = GameContext.Retrieve(IModelProxy) end";
            return std::vector<uint8_t>(main.begin(), main.end());
        });
        engine::GameObject::Create("LuaClient")->AddComponent<LuaClient>();
        LuaClient::Instance()->Init();
    }
    // The script host goes first, while the proxy its listeners are attached to still exists; the
    // registrations and stores follow.
    void TearDown() override {
        LuaClient::Dispose();
        LuaClient::SetScriptSource(nullptr);
        GameContext::Unregister<IModelProxy>();
        GameContext::Unregister<CommonModel>();
        DataStorage::Clear();
        engine::PlayerPrefs::DeleteAll();
        NetTest::TearDown();
    }
    void Run(const std::string& chunk) { LuaClient::Env().DoString(chunk, "test"); }
    // Converting inside Lua lets nil, booleans and numbers be compared alike as text: for two
    // entries, #heard gives "2".
    std::string Text(const std::string& expr) {
        auto r = LuaClient::Env().DoString("return tostring(" + expr + ")", "test");
        return r.empty() ? "?" : r.front().string();
    }

    std::shared_ptr<CommonModel> common;
    std::shared_ptr<ModelData> hub;
    std::shared_ptr<RemoteModelProxy> proxy;
};

TEST_F(LuaProxyBindingTest, ScriptListenersHearTheProxyEventsWithTheirArgumentsUntilRemoved) {
    // The handlers are globals so that a later chunk can pass the very same function value to
    // RemoveListener.
    Run(R"(
        heard = {}
        function OnCore(mask) heard[#heard + 1] = 'core ' .. mask end
        function OnBind(bound, status) heard[#heard + 1] = 'bind ' .. tostring(bound) .. ' ' .. status end
        function Broken() error('listener fault') end
        proxy.onCoreDataChanged:AddListener(OnCore)
        proxy.onCoreDataChanged:AddListener(Broken)
        proxy.onBindedPlatformEvent:AddListener(OnBind)
    )");
    EXPECT_EQ(proxy->onCoreDataChanged().Count(), 2u);
    // The two flags reach the script joined into one integer, which is the 72 expected below.
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageReward | CoreDataChangeFlag::NewFighter);
    proxy->onBindedPlatformEvent().Invoke(false, -1);
    EXPECT_EQ(Text("table.concat(heard, ',')"), "core 72,bind false -1");
    // Broken raises on the same event, yet Invoke returns normally and the fault ends up in the
    // log.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "a script listener of onCoreDataChanged failed"));

    // The first call finds the function and removes it; the second finds nothing and answers false
    // without raising.
    EXPECT_EQ(Text("proxy.onCoreDataChanged:RemoveListener(OnCore)"), "true");
    EXPECT_EQ(Text("proxy.onCoreDataChanged:RemoveListener(OnCore)"), "false");
    // Broken is still attached and runs again, but it adds nothing to heard, so the length stays
    // at 2.
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::All);
    EXPECT_EQ(Text("#heard"), "2");

    // The state's listeners go with it.
    LuaClient::Dispose();
    // The proxy outlives the Lua state. A listener left here would be called into a closed state
    // by the next Invoke.
    EXPECT_EQ(proxy->onCoreDataChanged().Count(), 0u);
    EXPECT_EQ(proxy->onBindedPlatformEvent().Count(), 0u);
}

TEST_F(LuaProxyBindingTest, ScriptsWriteTheProxysSettingsAndCountersAndGetAnErrorForAWrongValue) {
    Run(R"(
        proxy.EnterNormalStageCount = proxy.EnterNormalStageCount + 3
        proxy.levelMode = 2
        proxy.IsTouristLogin = false
    )");
    EXPECT_EQ(proxy->EnterNormalStageCount(), 3);
    EXPECT_EQ(proxy->levelMode(), static_cast<StageMode>(2));
    EXPECT_FALSE(proxy->IsTouristLogin());
    EXPECT_EQ(
        Text("proxy:GetDailyOpenWinCount('shop') .. ' ' .. tostring(proxy:GetDailyOpenWinTips('shop'))"),
        "0 true");
    // The C++ method fills a parameter, while the script gets the record as its second result,
    // hence select(2, ...). The expected day is read from the proxy itself, so no day number is
    // fixed in the test.
    EXPECT_EQ(Text("select(2, proxy:GetSevenDaysLoginRecord()).currentDay"), std::to_string([&] {
                  PrstData::SevenDaysLoginRecord r;
                  proxy->GetSevenDaysLoginRecord(r);
                  return r.currentDay;
              }()));

    struct Case {
        const char* chunk;
        const char* error;
    };
    // The last case calls with a dot, so 5 lands in the place of self and the error names the type
    // wanted there.
    for (const Case& c : std::vector<Case>{
             {"proxy.EnterNormalStageCount = 'many'", "integer"},
             {"proxy.StageRewardId = 4", "no field 'StageRewardId'"},
             {"proxy:GetDailyOpenWinCount({})", "string"},
             {"proxy.onCoreDataChanged:AddListener(5)", "function"},
             {"proxy.GetDailyOpenWinCount(5, 'shop')", "IModelProxy"},
         }) {
        // pcall returns false and then the message, so select(2, ...) keeps the message alone.
        const std::string message = Text("select(2, pcall(function() " + std::string(c.chunk) + " end))");
        EXPECT_NE(message.find(c.error), std::string::npos) << c.chunk << ": " << message;
    }
    // The refused write of 'many' must leave the counter at the value set earlier.
    EXPECT_EQ(proxy->EnterNormalStageCount(), 3);
}

TEST_F(LuaProxyBindingTest, TheScriptsCallbackOnThePrepareHookRunsEveryPumpStepBesideTheGames) {
    int gameRuns = 0;
    RemoteService::onPrepareProcessQueue().AddListener([&] { ++gameRuns; });
    // Assigning to the hook keeps one slot for the script: the second function replaces the first,
    // while AddListener adds beside it. With the game's own listener that makes three. Three steps
    // therefore give written 3 * 10 = 30, not 33, and added 3.
    Run(R"(
        written, added = 0, 0
        RemoteService.onPrepareProcessQueue = function() written = written + 1 end
        RemoteService.onPrepareProcessQueue = function() written = written + 10 end
        function Added() added = added + 1 end
        RemoteService.onPrepareProcessQueue:AddListener(Added)
    )");
    EXPECT_EQ(Text("RemoteService.onPrepareProcessQueue:Count()"), "3");
    Step(3);
    EXPECT_EQ(Text("written .. ' ' .. added"), "30 3");
    EXPECT_EQ(gameRuns, 3);

    // Assigning nil empties the script's slot and nothing else: after one more step written stays
    // at 30, while added and gameRuns both reach 4.
    Run("RemoteService.onPrepareProcessQueue = nil");
    Step(1);
    EXPECT_EQ(Text("written .. ' ' .. added"), "30 4");
    EXPECT_EQ(gameRuns, 4);
    // A value that is neither a function nor nil raises, so pcall answers false.
    EXPECT_EQ(Text("pcall(function() RemoteService.onPrepareProcessQueue = 7 end)"), "false");
}

TEST_F(LuaProxyBindingTest, TextResultRequestsAnsweredByTheServerReachTheScriptsCallbacks) {
    // The ids follow the order of the calls: 1 and 2 are enqueued and 3 is inserted at position 0.
    // All three calls are made in one chunk before the pump steps, so request 3 can still get
    // ahead of the others.
    Run(R"(
        got = {}
        local timeBody = '{"opType":"GET_TIME","gameID":"arclane"}'
        local beatBody = '{"opType":"HEART_BEAT","gameID":"arclane","playerID":"nobody","token":"x"}'
        RemoteService.RequestEnqueueWithStrResp(timeBody,
            function(id, text) got[#got + 1] = id .. ' result ' .. text end,
            function(id, err) got[#got + 1] = id .. ' failed' end, false, nil)
        RemoteService.RequestEnqueueWithStrResp(beatBody,
            function(id, text) got[#got + 1] = id .. ' beat ok' end,
            function(id, err) got[#got + 1] = id .. ' beat failed ' .. err.code end, false, nil)
        RemoteService.RequestInsertWithRawResp(0, timeBody,
            function(id, text) got[#got + 1] = id .. ' raw ' .. text end, nil, false)
    )");
    // Waits for the queue to be empty as well as for three answers, since the count is checked
    // again at the end.
    ASSERT_TRUE(StepUntil([&] { return Text("#got") == "3" && RemoteService::requestCount() == 0; }));
    // The exchange itself, as the scripts drive it beside the queue.
    Run(R"(
        ServiceRequest.defaultTimeout = 7
        direct = ServiceRequest.ParseOpType('{"opType":"GET_TIME"}')
        ServiceRequest.SendWithRawResp('{"opType":"GET_TIME","gameID":"arclane"}',
            function(id, text) direct = direct .. ' answered' end, nil)
    )");
    EXPECT_EQ(ServiceRequest::defaultTimeout(), 7);
    // direct starts as the parsed GET_TIME, and the callback appends to it, so the full text
    // proves both parts.
    ASSERT_TRUE(StepUntil([&] { return Text("direct") == "GET_TIME answered"; }));
    const std::string got = Text("table.concat(got, '|')");
    EXPECT_NE(got.find("3 raw {"), std::string::npos) << got;
    EXPECT_NE(got.find("1 result {\"timestamp\":"), std::string::npos) << got;
    // The unknown player makes the server refuse the heartbeat, so this request has to end in its
    // failure callback.
    EXPECT_NE(got.find("2 beat failed "), std::string::npos) << got;
    // Both finds give positions in the joined text, so the smaller one belongs to the answer that
    // arrived earlier.
    EXPECT_LT(got.find("3 raw"), got.find("1 result")) << "the inserted request leaves first";
    EXPECT_EQ(Text("RemoteService.requestCount"), "0");
}

}  // namespace
