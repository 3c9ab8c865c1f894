/*
 * Drives a bare LuaEnv to check which library fields a script can reach, how binary chunks are
 * turned down and what a LuaException carries. Each test makes its own LuaEnv, so nothing passes
 * from one to the next.
 */
#include <gtest/gtest.h>

#include "lua/LuaEnv.h"

using namespace QVLua;

namespace {

TEST(LuaEnvTest, OnlyTheAllowedLibrariesAreThere) {
    LuaEnv env;
    for (const char* gone :
         {"dofile", "loadfile", "string.dump", "io", "debug", "os.execute", "os.exit", "os.getenv",
          "os.remove", "os.rename", "os.tmpname", "os.date", "package.loadlib", "package.searchpath",
          "package.path", "package.cpath", "package.loaded.io", "package.loaded.debug"})
        EXPECT_TRUE(env.GetInPath(gone).IsNil()) << gone;
    for (const char* kept : {"os.time", "os.clock", "require", "load", "pcall", "coroutine.wrap",
                             "table.concat", "string.format", "math.floor", "utf8.char", "collectgarbage"})
        EXPECT_FALSE(env.GetInPath(kept).IsNil()) << kept;
    // The length pins the searcher list itself, so an added or dropped searcher shows up here.
    EXPECT_EQ(env.DoString("return #package.searchers").front().integer(), 2);
    EXPECT_TRUE(env.DoString("return require 'os' == os").front().boolean());
}

TEST(LuaEnvTest, PrecompiledChunksAreRefusedAndNamed) {
    LuaEnv env;
    const std::string binary = std::string("\x1bLua") + "\x54";
    try {
        env.DoString(binary, "compiled");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "precompiled chunk refused: compiled");
    }
    // In Lua, load reports failure as nil plus a message instead of raising, so this route is
    // checked by its result.
    auto r = env.DoString("return load('\\27Lua\\84')");
    EXPECT_TRUE(r.front().IsNil());
}

TEST(LuaEnvTest, ErrorsCarryTheScriptMessageAndTraceback) {
    LuaEnv env;
    try {
        // The leading = makes Lua use the rest of the chunk name as it stands, hence where:1: in
        // the message.
        env.DoString("local function f() error('deep') end f()", "=where");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("where:1: deep"), std::string::npos);
        EXPECT_NE(e.traceback().find("in local 'f'"), std::string::npos) << e.traceback();
    }
}

}  // namespace
