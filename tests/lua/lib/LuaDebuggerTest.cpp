/*
 * Calls the LuaDebugger functions from a Lua chunk and checks which messages reached the engine
 * log under each type, then checks that bad arguments surface as LuaException. The capture opens
 * after the host has started, so start-up messages stay out of the counts.
 */
#include "../LuaTestSupport.h"
#include "engine/core/Debug.h"
#include "lua/lib/LuaDebugger.h"

using namespace QVLua;

namespace {

using LuaDebuggerTest = lua_test::HostFixture;

TEST_F(LuaDebuggerTest, FormatsAndGates) {
    SetMain("");
    Start();
    engine::LogCapture capture;
    LuaClient::Env().DoString(R"(
        QVLua.LuaDebugger.LogLua("v={0}", "TB", 5)
        QVLua.LuaDebugger.LogLua(nil, "TB", 5)
        QVLua.LuaDebugger.LogLuaColorful("c", "TB")
        QVLua.LuaDebugger.SetLogSwitch(false)
        QVLua.LuaDebugger.LogLua("hidden", "TB")
        QVLua.LuaDebugger.Log("hidden")
        QVLua.LuaDebugger.LogWarning("hidden")
        QVLua.LuaDebugger.LogError("hidden")
        QVLua.LuaDebugger.LogLuaError("shown {0}", "TB", "x")
        QVLua.LuaDebugger.TestLog()
    )");
    // The switch is turned off midway, so these three come from before it; LogLuaError and TestLog
    // still get through.
    EXPECT_EQ(capture.Messages(engine::LogType::Log),
              (std::vector<std::string>{"v=5\nTB", "Null\nTB", "<color=#FF4040>c</color>\nTB"}));
    EXPECT_EQ(capture.Messages(engine::LogType::Error), (std::vector<std::string>{"shown x\nTB", "TEST"}));
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 0u);
    // With one argument only {0} exists, so {1} is out of range.
    EXPECT_THROW(LuaClient::Env().DoString("QVLua.LuaDebugger.LogLuaError('{1}', 'TB', 1)"), LuaException);
    // A value whose own text raises is a script error, not a jump through game code.
    EXPECT_THROW(LuaClient::Env().DoString("QVLua.LuaDebugger.LogLuaError(setmetatable({}, {__tostring = "
                                           "function() error('no text') end}), 'TB')"),
                 LuaException);
}

}  // namespace
