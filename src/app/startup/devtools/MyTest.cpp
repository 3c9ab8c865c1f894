/*
 * Measures script calls by running a test loop under a stopwatch and logging the total
 * milliseconds. TimeTest1 and TimeTest2 hand their loop to RunTimed as a member pointer, so both
 * share the same timing and error handling.
 */
#include "app/startup/devtools/MyTest.h"

#include <string>

#include "engine/core/Debug.h"
#include "lua/LuaClient.h"

void MyTest::test1() {
    for (int32_t i = 0; i < testCount; ++i)
        QVLua::LuaClient::CallLua("TTST", {QVLua::LuaArg(std::map<std::string, int32_t>{{"1", 10}})});
}

void MyTest::test2() {
    for (int32_t i = 0; i < testCount; ++i) {
        // The table is built inside the loop, so its creation and filling count towards the
        // measured time.
        QVLua::LuaTable map = QVLua::LuaClient::Env().NewTable();
        map.Set("1", QVLua::LuaArg(TransArg(10)));
        QVLua::LuaClient::CallLua("TTSTC", {QVLua::LuaArg(map)});
    }
}

void MyTest::RunTimed(const char* name, void (MyTest::*test)()) {
    stopwatch = engine::Stopwatch();
    stopwatch.Start();
    try {
        (this->*test)();
    } catch (const std::exception& ex) {
        // An exception ends the loop at the failing call, and no time is logged for the partial
        // run.
        stopwatch.Stop();
        engine::Debug::LogError(std::string(name) + " failed: " + ex.what(), this);
        return;
    }
    stopwatch.Stop();
    engine::Debug::Log(std::string(name) + ": " + std::to_string(stopwatch.ElapsedMilliseconds()) + " ms",
                       this);
}

void MyTest::TimeTest1() { RunTimed("test1", &MyTest::test1); }

void MyTest::TimeTest2() { RunTimed("test2", &MyTest::test2); }

// The first handler for a msg creates its list; later ones are appended, duplicates included.
void MyTest::AddListener(int32_t msg, Handler action) { dic[msg].push_back(std::move(action)); }

ENGINE_COMPONENT_DEFINE(MyTest)
