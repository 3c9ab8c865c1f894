#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "lua/LuaEnv.h"
#include "lua/LuaSandbox.h"

using namespace QVLua;
namespace fs = std::filesystem;

namespace {

TEST(LuaEnvTest, RemovedFunctionsAreAbsent) {
    LuaEnv env;
    for (const char* gone :
         {"dofile", "loadfile", "string.dump", "io.popen", "os.execute", "os.exit", "os.getenv", "os.tmpname",
          "package.loadlib", "package.searchpath", "debug.sethook", "debug.getlocal"})
        EXPECT_TRUE(env.GetInPath(gone).IsNil()) << gone;
    for (const char* kept : {"debug.traceback", "debug.getinfo", "io.open", "os.remove", "require", "load"})
        EXPECT_FALSE(env.GetInPath(kept).IsNil()) << kept;
    EXPECT_EQ(env.DoString("return #package.searchers").front().integer(), 2);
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
    auto r = env.DoString("return load('\\27Lua\\84')");
    EXPECT_TRUE(r.front().IsNil());
}

TEST(LuaEnvTest, ErrorsCarryTheScriptMessageAndTraceback) {
    LuaEnv env;
    try {
        env.DoString("local function f() error('deep') end f()", "=where");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("where:1: deep"), std::string::npos);
        EXPECT_NE(e.traceback().find("in local 'f'"), std::string::npos) << e.traceback();
    }
}

TEST(LuaEnvTest, FilesOnlyInsideTheDataFolder) {
    const fs::path root = fs::temp_directory_path() / "arclane_lua_sandbox";
    fs::remove_all(root);
    fs::create_directories(root / "data" / "sub");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "secret.txt") << "secret";
    fs::create_directory_symlink(root / "outside", root / "data" / "link");
    engine::Application::SetPersistentDataPath((root / "data").string());

    EXPECT_TRUE(LuaSandbox::ResolveDataPath("sub/a.txt"));
    for (const char* refused :
         {"/etc/passwd", "../outside/secret.txt", "sub/../../outside/secret.txt", "link/secret.txt", ""})
        EXPECT_FALSE(LuaSandbox::ResolveDataPath(refused)) << refused;

    LuaEnv env;
    auto r = env.DoString(R"(
        local f = assert(io.open("sub/a.txt", "w")); f:write("hi"); f:close()
        local back = io.open("sub/a.txt"):read("a")
        assert(os.rename("sub/a.txt", "sub/b.txt"))
        local ok1, e1 = pcall(io.open, "link/secret.txt")
        local ok2, e2 = pcall(io.lines, "/etc/passwd")
        local ok3 = pcall(os.remove, "../outside/secret.txt")
        return back, e1, e2, ok3
    )");
    EXPECT_EQ(r[0].string(), "hi");
    EXPECT_NE(r[1].string().find("no access"), std::string::npos);
    EXPECT_NE(r[2].string().find("no access"), std::string::npos);
    EXPECT_FALSE(r[3].boolean());
    EXPECT_TRUE(fs::exists(root / "data" / "sub" / "b.txt"));
    EXPECT_TRUE(fs::exists(root / "outside" / "secret.txt"));
    fs::remove_all(root);
    engine::Application::Reset();
}

}  // namespace
