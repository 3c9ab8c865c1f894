/*
 * Runs short scripts in the host that LuaTestSupport provides and checks that game values pass
 * whole between C++ and Lua in both directions. A test gives its main script to SetMain, calls
 * Start, and then works through Eval or LuaClient::Env(), which share one state; globals set in
 * one chunk can therefore be read in the next. Registry entries, scrambled text, broadcasts,
 * result rows and the chat component are covered.
 */
#include <chrono>
#include <thread>

#include "LuaTestSupport.h"
#include "data/RmtResults.h"
#include "engine/core/GameObject.h"
#include "foundation/CodingUtil.h"
#include "foundation/MessageDispatcher.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaText.h"
#include "net/ChatNetworkManager.h"

using namespace QVLua;

namespace {

class LuaGameTypesTest : public lua_test::HostFixture {
protected:
    // The first test leaves a script table in GameContext under this key. It is taken out here so
    // that it does not stay registered for later tests.
    void TearDown() override {
        GameContext::Unregister("FromScript");
        lua_test::HostFixture::TearDown();
    }
};

TEST_F(LuaGameTypesTest, ScriptsRegisterAndRetrieveByKey) {
    SetMain("GameContext.Register('FromScript', {answer = 42})");
    Start();
    auto table = GameContext::Retrieve("FromScript").As<LuaTable>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get("answer").integer(), 42);
    EXPECT_EQ(Eval("GameContext.Retrieve('FromScript').answer").integer(), 42);
    // A key that nobody registered raises an error in the script instead of giving nil.
    EXPECT_THROW(LuaClient::Env().DoString("GameContext.Retrieve('Nobody')"), LuaException);
    EXPECT_EQ(Eval("ItemType.Diamond").integer(), 14);
    EXPECT_EQ(Eval("EmittingPartType.TransformedPlugin").integer(), 12);
}

TEST_F(LuaGameTypesTest, ScrambledTextsCrossWhole) {
    SetMain("");
    Start();
    // The same key is written out again in the script text below, so the two must change together.
    const std::u16string key = u"Arc!L4ne#Tbl&K3y";
    // A scrambled text holds lone surrogates; it must come back to the script unchanged to descramble.
    const std::u16string scrambled = CodingUtil::CharXorEncrypt(u"{\"a\":1}", key);
    EXPECT_EQ(ScriptTextToUtf16(Utf16ToScriptText(scrambled)), scrambled);
    LuaClient::Env().SetGlobal("text", Utf16ToScriptText(scrambled));
    EXPECT_EQ(Eval("CodingUtil.CharXorDecrypt(text, 'Arc!L4ne#Tbl&K3y')").string(), "{\"a\":1}");
    // Text that was not scrambled gives nil, not an error, so a script can test the result.
    EXPECT_TRUE(Eval("CodingUtil.CharXorDecrypt('plain', 'Arc!L4ne#Tbl&K3y')").IsNil());
}

TEST_F(LuaGameTypesTest, BroadcastsCrossBothWaysAndGoWithTheState) {
    // got is a global because the Eval calls further down run as separate chunks and could not see
    // a local.
    SetMain("got = {} MessageDispatcher.AddListener1(900001, function(a) table.insert(got, a.intVal) end)");
    Start();
    MessageDispatcher::Broadcast(900001, TransArg(int32_t(5)));
    EXPECT_EQ(Eval("got[1]").integer(), 5);
    int32_t heard = 0;
    std::string text;
    MessageDispatcher::AddListener2(
        2001, MessageDispatcher::DelBroadcastDelivery2::FromLambda(this, [&](TransArg a, TransArg b) {
            heard = a.IntVal();
            text = b.StringVal();
        }));
    // The script's plain 7 and 'x' reach the C++ listener wrapped as TransArg values, one read as
    // an integer and one as a string.
    LuaClient::Env().DoString("MessageDispatcher.Broadcast(2001, 7, 'x')");
    EXPECT_EQ(heard, 7);
    EXPECT_EQ(text, "x");
    // Once the state is disposed of, a handler left registered would call into a closed Lua state,
    // so the broadcast below has to return without reaching it.
    LuaClient::Dispose();
    MessageDispatcher::Broadcast(900001, TransArg(int32_t(6)));  // the script handler is gone: no call
}

TEST_F(LuaGameTypesTest, RankListResultsCrossToScriptsWithTheirRows) {
    SetMain("");
    Start();
    EXPECT_EQ(Eval("RmtUserData.RankListResult({result = 1, myRank = 3}).myRank").integer(), 3);
    EXPECT_EQ(Eval("RmtUserData.RankListData({userName = 'ann', userRank = 2}).userName").string(), "ann");
    RmtUserData::RankListResult result;
    result.result = 1;
    result.serverName = "north";
    RmtUserData::RankListData row;
    row.userName = "bo";
    row.userCombatPower = 900;
    result.rankListDatas = {row};
    LuaClient::Env().SetGlobal("res", result);
    EXPECT_EQ(Eval("res.serverName").string(), "north");
    // Script lists count from 1, so the single row at C++ index 0 is read as rankListDatas[1].
    EXPECT_EQ(Eval("res.rankListDatas[1].userName").string(), "bo");
    EXPECT_EQ(Eval("res.rankListDatas[1].userCombatPower").integer(), 900);
}

TEST_F(LuaGameTypesTest, ScriptsMakeConnectAndStepTheChatComponent) {
    SetMain("");
    Start();
    // connectedBefore is taken ahead of Connect, so it tells the state of a component that has
    // never tried to connect.
    LuaClient::Env().DoString(
        "events = {} chat = ChatNetworkManager.New() "
        "chat:setReceiveFunc(function(proto, flags, body) end) "
        "connectedBefore = chat:socketIsConnected() "
        "chat:Connect('127.0.0.1', 1, function(e) table.insert(events, e) end)");
    EXPECT_FALSE(Eval("connectedBefore").boolean());
    // Nothing listens on port 1: the refusal comes at a per-frame step the script runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends at the first event or after five seconds, so a refusal that never comes fails the check
    // below instead of hanging the run.
    while (Eval("#events").integer() == 0 && std::chrono::steady_clock::now() < deadline) {
        LuaClient::Env().DoString("chat:Update()");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Eval("events[1]").integer(), 2);
    // Sending and closing without a connection must not raise: a script error would leave DoString
    // as an exception and fail the test.
    LuaClient::Env().DoString("chat:sendSocket(1, nil, 'x') chat:closeSocket()");
    EXPECT_FALSE(Eval("chat:socketIsConnected()").boolean());
    // The component made by the script sits on a game object that the test has to find by name and
    // destroy itself.
    engine::GameObject* holder = engine::GameObject::Find("ChatNetworkManager");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<ChatNetworkManager>(), nullptr);
    engine::Object::DestroyImmediate(holder);
}

}  // namespace
