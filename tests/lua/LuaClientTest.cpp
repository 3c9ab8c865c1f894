/*
 * Exercises the Lua client from start to disposal: loading, forwarding engine events, releasing
 * references, module lookup, calling conventions and conversions. Tests install script text with
 * SetMain, call Start, then drive the client through engine events or direct calls and read the
 * results from Lua globals. The fixture's asked list records the keys requested from the loader,
 * which is how repeated or refused loads are detected. Later tests cover interfaces backed by
 * tables, collections edited in place and callbacks in both directions.
 */
#include "LuaTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "lua/LuaClient.h"
#include "lua/LuaInterfaces.h"
#include "lua/LuaTableExtensions.h"

using namespace QVLua;

namespace {

class LuaClientTest : public lua_test::HostFixture {};

// The pause handler records the event before it raises, so the log keeps an entry even for a call
// that fails.
constexpr const char* kRecorder = R"(
log = {}
function OnSceneLoad(i, n) table.insert(log, "load:" .. n) end
function OnApplicationPause(p) table.insert(log, "pause:" .. tostring(p)); if p then error("pause failed") end end
)";

TEST_F(LuaClientTest, StartsOnceAndReportsTheSceneOnEveryInit) {
    // The first text runs as the module and the second after it, so "module" is entry 1. The main
    // entry joins tostring(true) and the host name without a separator, giving
    // "main:truelocalhost".
    SetMain(std::string(kRecorder) + "table.insert(log, 'module')",
            "table.insert(log, 'main:' .. tostring(M_SERVER_VERIFY) .. DEBUG_HOST)");
    Start();
    Start();
    EXPECT_EQ(asked, std::vector<std::string>{"LuaScripts/Main"});  // one state, one load
    auto log = LuaClient::GetInPath<LuaTable>("log");
    // Two entries come from the single load and one from each of the two Start calls, making 4.
    ASSERT_EQ(log.Length(), 4);
    EXPECT_EQ(log.Get(1).string(), "module");
    EXPECT_EQ(log.Get(2).string(), "main:truelocalhost");
    // rfind with position 0 is a starts-with test; the scene's name itself is left open and need
    // only be the same in both reports.
    EXPECT_EQ(log.Get(3).string().rfind("load:", 0), 0u);
    EXPECT_EQ(log.Get(4).string(), log.Get(3).string());
}

TEST_F(LuaClientTest, AFailedStartClosesTheStateSoTheNextInitStartsAfresh) {
    // The module text runs without trouble and the second chunk raises, so the failure comes when
    // a state already exists and has to be closed again.
    SetMain("count = (count or 0) + 1", "error('broken main')");
    try {
        Start();
        FAIL() << "Init must raise";
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("broken main"), std::string::npos);
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
    }
    EXPECT_FALSE(LuaClient::IsRunning());
    // The forwarded entry points must be emptied too, or a scene event could call into the closed
    // state.
    EXPECT_FALSE(LuaClient::onSceneLoad);
    SetMain("function OnSceneLoad() end");
    Start();
    EXPECT_TRUE(LuaClient::IsRunning());
    EXPECT_EQ(asked.size(), 2u);  // the start chunks ran again
}

TEST_F(LuaClientTest, ForwardsOnlyDefinedEntryPointsAndLogsTheirErrors) {
    SetMain(kRecorder);
    Start();
    engine::LogCapture capture;
    engine.SendApplicationFocus(false);  // not defined: nothing
    engine.SendApplicationPause(true);   // raises: logged with its traceback
    engine.SendApplicationPause(false);  // still forwarded
    auto log = LuaClient::GetInPath<LuaTable>("log");
    // The last entry is read because the raising call has already added "pause:true" before it.
    EXPECT_EQ(log.Get(log.Length()).string(), "pause:false");
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "pause failed"));
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "stack traceback"));
}

TEST_F(LuaClientTest, ForwardsEscapeAndPointerReleasesOnTheFrame) {
    SetMain(
        "esc = 0 clicks = {} function OnClickEscape() esc = esc + 1 end "
        "function OnClick(pos) table.insert(clicks, pos.x) end");
    Start();
    engine::InputQueue::TapKey(engine::KeyCode::Escape);
    engine::InputQueue::ClickMouse(0, engine::Vector2(12.0f, 34.0f));
    // Several frames run so that a key or release forwarded more than once would show: both counts
    // must stay at 1.
    for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Eval("esc").integer(), 1);
    EXPECT_EQ(Eval("#clicks").integer(), 1);
    EXPECT_DOUBLE_EQ(Eval("clicks[1]").number(), 12.0);
    // Disposing with a key tap still to come checks that later frames do not touch the closed
    // state.
    LuaClient::Dispose();
    engine::InputQueue::TapKey(engine::KeyCode::Escape);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);  // disposed: neither ticks nor forwards
}

TEST_F(LuaClientTest, DisposeClearsTheHostAndHeldCallbacksGoQuiet) {
    SetMain("function OnClick() end function Cb() return 1 end");
    Start();
    auto cb = LuaClient::GetInPath<std::function<int64_t()>>("Cb");
    EXPECT_EQ(cb(), 1);
    LuaClient::Dispose();
    EXPECT_FALSE(LuaClient::IsRunning());
    EXPECT_FALSE(LuaClient::onClick);
    EXPECT_TRUE(host->IsDestroyed());
    engine::LogCapture capture;
    // The std::function outlives the state it was made from. Calling it then returns the zero
    // value of its result type and logs a warning instead of running Cb, which gave 1 before.
    EXPECT_EQ(cb(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "after the Lua state was disposed"));
    LuaClient::Dispose();  // no state: nothing
}

TEST_F(LuaClientTest, ReferencesGameCodeDropsAreReleasedOnTheNextFrame) {
    SetMain("");
    Start();
    LuaEnv& env = LuaClient::Env();
    // Empties whatever start-up left waiting, so that the count below comes from the five tables
    // alone.
    env.Tick();
    {
        // The inner scope destroys the handles. That only queues their references, 5 pending, and
        // the next engine step releases them.
        std::vector<LuaTable> held;
        for (int i = 0; i < 5; ++i) held.push_back(env.NewTable());
    }
    EXPECT_EQ(env.PendingReleases(), 5u);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(env.PendingReleases(), 0u);
}

TEST_F(LuaClientTest, TheLoaderAsksForSlashedKeysAndReportsTheDataPath) {
    SetMain("");
    scripts["LuaScripts/a/b"] = "error('in b')";
    Start();
    // Drops the request for the main script made by Start, leaving just what require asks for.
    asked.clear();
    try {
        LuaClient::Env().DoString("require 'a.b'");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find(engine::Application::dataPath() + "/LuaScripts/a/b.lua"),
                  std::string::npos)
            << e.message();
    }
    EXPECT_EQ(asked, std::vector<std::string>{"LuaScripts/a/b"});
    // These names must fail before the loader is asked, so asked stays empty. emmy_core is refused
    // as a whole name and also between dots. The doubled backslash reaches Lua as an escape, so
    // the last name contains a real newline.
    for (const char* refused : {"emmy_core", "x.emmy_core.y", "a b", "a;b", "a\\nb"}) {
        asked.clear();
        EXPECT_THROW(LuaClient::Env().DoString(std::string("require '") + refused + "'"), LuaException)
            << refused;
        EXPECT_TRUE(asked.empty()) << refused;
    }
}

// One table of cases for the calling rules: every form on both sides of the spreading threshold, result
// kinds, missing functions.
TEST_F(LuaClientTest, CallingRules) {
    // F reports how many arguments followed self, or -1 if self is not T, and then the first of
    // them. That lets a single call show both whether the table was passed and whether the values
    // were spread.
    SetMain(R"(
T = {}
function T.F(self, ...) local a = {...}; return self == T and #a or -1, a[1] end
function Count(...) return select('#', ...) end
function Nothing() end
function Nil() return nil end
function Int() return 3 end
function Float() return 3.0 end
function Yes() return true end
)");
    Start();
    LuaTable t = LuaClient::GetInPath<LuaTable>("T");
    auto count = [&](const std::vector<LuaValue>& r) { return r.front().integer(); };
    EXPECT_EQ(count(LuaClient::CallMethod(t, "F", LuaClient::Spread({}))), 0);
    EXPECT_EQ(count(LuaClient::CallMethod(t, "F", LuaClient::Spread({1, 2, 3}))), 3);
    // Four values are the most that CallMethod receives spread here. With five, F sees one
    // argument, and its second result shows that this argument is a table.
    EXPECT_EQ(count(LuaClient::CallMethod(t, "F", LuaClient::Spread({1, 2, 3, 4}))), 4);
    auto five = LuaClient::CallMethod(t, "F", LuaClient::Spread({1, 2, 3, 4, 5}));
    EXPECT_EQ(count(five), 1);
    EXPECT_EQ(five[1].type(), LuaValue::Type::Table);
    EXPECT_EQ(LuaClient::CallLua<int64_t>("Count", {1, 2, 3, 4, 5, 6}), 6);  // no limit
    // The host's typed form hands the array over as one argument; the extension spreads.
    EXPECT_EQ(LuaClient::CallTableFunc<int64_t>(t, "F", {1, 2}), 1);
    EXPECT_EQ(LuaTableExtensions::CallTableFunc<int64_t>(t, "F", {1, 2}), 2);
    // No result at all converts to false, but an explicit nil does not convert to bool and raises.
    EXPECT_FALSE(LuaClient::CallLua<bool>("Nothing"));
    EXPECT_TRUE(LuaClient::CallLua<bool>("Yes"));
    EXPECT_THROW(LuaClient::CallLua<bool>("Nil"), LuaCastError);
    EXPECT_EQ(LuaClient::CallLua<int64_t>("Int"), 3);
    // Number conversions follow Lua's own subtype: integer 3 is refused as double, and float 3.0
    // is refused as int64_t, although both are whole.
    EXPECT_THROW(LuaClient::CallLua<double>("Int"), LuaCastError);
    EXPECT_DOUBLE_EQ(LuaClient::CallLua<double>("Float"), 3.0);
    EXPECT_THROW(LuaClient::CallLua<int64_t>("Float"), LuaCastError);
    // For a table, nil is acceptable and gives an empty handle. A path that does not exist does
    // the same, whereas calling a missing function raises.
    EXPECT_FALSE(LuaClient::CallLua<LuaTable>("Nil"));
    EXPECT_THROW(LuaClient::CallLua("Missing"), LuaException);
    EXPECT_THROW(LuaClient::CallTableFunc(t, "Missing"), LuaException);
    EXPECT_FALSE(LuaClient::GetInPath<LuaTable>("No.Such.Path"));
}

// A shape like the pilots' model: out values come back as results in order.
class IAttrs {
public:
    virtual ~IAttrs() = default;
    virtual void GetActorAttributes(int32_t aid, int32_t& star, float& starProgress, int32_t& level,
                                    float& levelProgress) = 0;
    virtual bool IsUpgradableEntity(int32_t aid) = 0;
};
// Answers the interface from a Lua table. Each method invokes the script function of the same name
// and converts its results by zero-based position, so the script's return order must match the
// order of the out parameters.
class LuaAttrs : public IAttrs, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;
    void GetActorAttributes(int32_t aid, int32_t& star, float& sp, int32_t& level, float& lp) override {
        auto r = Invoke("GetActorAttributes", {aid});
        star = Result<int32_t>(r, 0, "star");
        sp = Result<float>(r, 1, "starProgress");
        level = Result<int32_t>(r, 2, "level");
        lp = Result<float>(r, 3, "levelProgress");
    }
    bool IsUpgradableEntity(int32_t aid) override {
        return Result<bool>(Invoke("IsUpgradableEntity", {aid}), 0, "up");
    }
};

TEST_F(LuaClientTest, ATableCastToAnInterfaceAnswersOutArgumentsFromResults) {
    SetMain(R"(
M = {}
function M:GetActorAttributes(aid) return aid, 0.5, 7, 0.25 end
function M:IsUpgradableEntity(aid) if aid == 0 then error('bad aid') end return aid > 1 end
)");
    Start();
    // The factory has to be registered before the cast, since GetInPath needs it to turn a plain
    // table into an IAttrs.
    LuaInterfaces::Register<IAttrs>([](const LuaTable& t) { return std::make_shared<LuaAttrs>(t); });
    auto attrs = LuaClient::GetInPath<std::shared_ptr<IAttrs>>("M");
    ASSERT_TRUE(attrs);
    int32_t star = 0, level = 0;
    float sp = 0, lp = 0;
    // The script returns aid, 0.5, 7, 0.25, so passing 3 gives star 3, and the rest fill the other
    // out parameters in order.
    attrs->GetActorAttributes(3, star, sp, level, lp);
    EXPECT_EQ(std::make_tuple(star, sp, level, lp), std::make_tuple(3, 0.5f, 7, 0.25f));
    EXPECT_TRUE(attrs->IsUpgradableEntity(2));
    EXPECT_THROW(attrs->IsUpgradableEntity(0), LuaException);
}

// Lists and maps handed over in place answer as the game's collections do, and what the script left in
// them comes back.
TEST_F(LuaClientTest, CollectionsChangedInPlaceAnswerLikeGameCollections) {
    SetMain(R"(
function Fill(list, map)
    local seen = list.Count .. (map:ContainsKey(1) and "y" or "n") .. map:get_Item(1) .. map.Count
    list:Clear(); list:Add(4); list:Add(5)
    map:Remove(1); map:set_Item(2, "two"); map:Add(3, "three")
    return seen
end
)");
    Start();
    std::vector<int32_t> list{1, 2, 3};
    std::map<int32_t, std::string> map{{1, "one"}};
    // Binds to the C++ vector by reference; the script works on what Arg hands over, and Commit
    // writes the outcome back.
    LuaInOut<std::vector<int32_t>> l(LuaClient::Env().L(), list);
    LuaInOut<std::map<int32_t, std::string>> m(LuaClient::Env().L(), map);
    // The text joins the list count 3, "y" for key 1 being present, its value "one" and the map
    // count 1, all read before the script changes anything.
    EXPECT_EQ(LuaClient::CallLua<std::string>("Fill", {l.Arg(), m.Arg()}), "3yone1");
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3}));  // nothing comes back before Commit
    l.Commit();
    m.Commit();
    EXPECT_EQ(list, (std::vector<int32_t>{4, 5}));
    // Key 1 was removed, and set_Item added key 2 although it was absent.
    EXPECT_EQ(map, (std::map<int32_t, std::string>{{2, "two"}, {3, "three"}}));
}

TEST_F(LuaClientTest, CallbackShapesCrossBothWays) {
    SetMain(R"(
function Take(cb) return cb(2, true) end
function Make() return function(a, b, c) return a + b + c end end
)");
    Start();
    std::function<int32_t(int32_t, bool)> gameCb = [](int32_t x, bool b) { return b ? x * 10 : x; };
    // Take calls back with 2 and true, so the lambda returns 2 * 10 = 20.
    EXPECT_EQ(LuaClient::CallLua<int64_t>("Take", {gameCb}), 20);
    auto fromScript = LuaClient::CallLua<std::function<int64_t(int32_t, int32_t, int32_t)>>("Make");
    EXPECT_EQ(fromScript(1, 2, 3), 6);
    // Take passes two arguments and this callback declares one; the call must still reach the body
    // for its exception text to appear.
    std::function<void(int32_t)> throwing = [](int32_t) { throw std::runtime_error("game failure"); };
    try {
        LuaClient::CallLua("Take", {throwing});
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("game failure"), std::string::npos);  // crossed as a script error
    }
}

}  // namespace
