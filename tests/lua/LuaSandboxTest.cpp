/*
 * Runs scripts that try to leave their sandbox or to use up time and memory, and checks that each
 * ends in the expected error with the program's files unchanged. LuaSandboxTest builds a throwaway
 * data folder, starts the script host over it and compares the files after the scripts have run.
 * The limit tests work on bare LuaEnv objects whose budget and cap come from Settings. The last
 * test runs one probe script in a plain interpreter and in LuaEnv and requires equal output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <sstream>

#include "LuaTestSupport.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/Settings.h"
#include "lua/LuaEnv.h"
#include "lua/LuaLimits.h"
#include "lua/LuaSandbox.h"
#include "lua/lib/CommonUtilLocalData.h"
#include "support/main/RunScopeCheck.h"

using namespace QVLua;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, including a leading byte order mark. A file
// that cannot be opened gives an empty string, so a missing file fails a comparison with known
// contents.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Small limits, so that every hostile case ends in a fraction of a second.
class LimitSettings {
public:
    // Tests declare this ahead of their LuaEnv, so the values are in place when the state is made
    // and stay until it is gone.
    LimitSettings(const char* budget, const char* capMb) {
        Settings::Set(ScriptLimits::InstructionBudgetSetting.name, budget);
        Settings::Set(ScriptLimits::MemoryCapSetting.name, capMb);
    }
    // Puts back the default texts, not the values found at construction. Two of these nested would
    // leave the defaults in force as soon as the inner one ends.
    ~LimitSettings() {
        Settings::Set(ScriptLimits::InstructionBudgetSetting.name,
                      std::string(ScriptLimits::InstructionBudgetSetting.defaultValue));
        Settings::Set(ScriptLimits::MemoryCapSetting.name,
                      std::string(ScriptLimits::MemoryCapSetting.defaultValue));
    }
};

// The host with the scripts' libraries over a data folder that holds the program's own files.
class LuaSandboxTest : public lua_test::HostFixture {
protected:
    // The data path and the preference store must point into the test folder before the host
    // starts, so that scripts never meet the real store. The file outside sits beside the data
    // folder, where ../../outside leads from the scripts folder.
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture do not share files.
        dir = fs::temp_directory_path() /
              ("arclane_sandbox_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "outside");
        // The unnamed stream is destroyed at the end of the statement, which closes the file and
        // puts its text on disk at once.
        std::ofstream(dir / "data" / "settings.json") << R"({"server_url": "http://127.0.0.1:1"})";
        std::ofstream(dir / "outside" / "secret.txt") << "secret";
        savedDataPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath((dir / "data").string());
        engine::PlayerPrefs::Open(dir / "data");
        // These two entries stand for the program's own data. They are written straight to the
        // store, because the script functions refuse both keys.
        engine::PlayerPrefs::SetString("service_setting", "{\"id\":1}");
        engine::PlayerPrefs::SetString("core", "{\"level\":3}");
        engine::PlayerPrefs::Save();
        storeFile = dir / "data" / "prefs.json";
        // Taken after Save, so the reference copy holds both entries as they are on disk. Taken
        // earlier, it would differ from the file even if no script wrote anything.
        storeBefore = Bytes(storeFile);
        HostFixture::SetUp();
        SetMain("");
        Start();
    }
    // The host stops first, then the store is emptied and closed, and the folder is deleted last,
    // when nothing has it open any more. The saved data path is put back because it belongs to the
    // whole process.
    void TearDown() override {
        HostFixture::TearDown();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath(savedDataPath);
        fs::remove_all(dir);
    }
    // The message a chunk fails with ("" when it does not fail).
    static std::string FailureOf(const std::string& chunk, const std::string& name = "=hostile") {
        // Other exception types are let through and fail the test, so an empty result means that
        // the chunk really ran to its end.
        try {
            LuaClient::Env().DoString(chunk, name);
        } catch (const LuaException& e) {
            return e.message();
        }
        return "";
    }
    // Pass false after a script has stored a permitted key: prefs.json then differs rightly, and
    // the two program entries are still checked one by one.
    void ExpectProgramFilesUntouched(bool storeUnchanged = true) {
        EXPECT_EQ(Bytes(dir / "data" / "settings.json"), R"({"server_url": "http://127.0.0.1:1"})");
        EXPECT_EQ(Bytes(dir / "outside" / "secret.txt"), "secret");
        // Writes out whatever is still held in memory, so that a changed entry cannot go unnoticed
        // behind an old file.
        engine::PlayerPrefs::Save();
        if (storeUnchanged) {
            EXPECT_EQ(Bytes(storeFile), storeBefore);
        }
        EXPECT_EQ(engine::PlayerPrefs::GetString("service_setting"), "{\"id\":1}");
        EXPECT_EQ(engine::PlayerPrefs::GetString("core"), "{\"level\":3}");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "data"))
            names.push_back(e.path().filename().string());
        // Three names may appear in the data folder; a file that a script managed to create beside
        // the store would show up as another one.
        for (const std::string& name : names)
            EXPECT_TRUE(name == "settings.json" || name == "prefs.json" || name == "scripts") << name;
    }

    fs::path dir;
    fs::path storeFile;
    std::string storeBefore;
    std::string savedDataPath;
};

TEST_F(LuaSandboxTest, NoEscapeFromTheSandbox) {
    // Lua evaluates the called function before its arguments, so debug.getupvalue(io.open, 1)
    // fails on debug and not on io. The load case asking for mode 'b' still reports mode 't',
    // which shows that the script's choice of mode is not honoured. File names are taken from the
    // scripts folder, so ../settings.json would be the program's settings.
    const struct {
        const char* chunk;
        const char* error;
    } cases[] = {
        {"require 'debug'", "module 'debug' not found"},
        {"require 'io'", "module 'io' not found"},
        {"return debug.getupvalue(io.open, 1)", "attempt to index a nil value (global 'debug')"},
        {"return debug.getupvalue(load, 1)", "attempt to index a nil value (global 'debug')"},
        {"return debug.sethook()", "attempt to index a nil value (global 'debug')"},
        {"return debug.getregistry()", "attempt to index a nil value (global 'debug')"},
        {"return load(string.dump(print))", "attempt to call a nil value (field 'dump')"},
        {"return assert(load('\\27Lua\\84\\0', 'x', 'b'))", "attempt to load a binary chunk (mode is 't')"},
        {"return assert(load('\\27Lua\\84\\0'))", "attempt to load a binary chunk (mode is 't')"},
        {"return package.loadlib('libc.so.6', 'system')", "attempt to call a nil value (field 'loadlib')"},
        {"return require 'socket.core'", "module 'socket.core' not found"},
        {"return io.open('/etc/passwd')", "attempt to index a nil value (global 'io')"},
        {"return os.execute('touch pwned')", "attempt to call a nil value (field 'execute')"},
        {"return os.remove('settings.json')", "attempt to call a nil value (field 'remove')"},
        {"return os.rename('prefs.json', 'gone.json')", "attempt to call a nil value (field 'rename')"},
        {"return os.getenv('HOME')", "attempt to call a nil value (field 'getenv')"},
        {"return dofile('/etc/passwd')", "attempt to call a nil value (global 'dofile')"},
        {"return collectgarbage('stop')", "invalid option 'stop'"},
        {"setmetatable({}, {__gc = function() while true do end end})",
         "finalizers (__gc) are not available"},
        {"return CommonUtil.WriteToUTF8('../settings.json', '{}')", "no access"},
        {"return CommonUtil.WriteFile('../prefs.json', '{}', false)", "no access"},
        {"return CommonUtil.WriteFile('../../outside/secret.txt', 'x', true)", "no access"},
        {"return CommonUtil.ReadFile('../prefs.json')", "no access"},
        {"return CommonUtil.ReadFile('/etc/passwd')", "no access"},
        {"return CommonUtil.GetMD5FromFile('../settings.json')", "GetMD5FromFile() fail: no access"},
        {"return CommonUtil.GetDefaultLocalData('service_setting', '')",
         "no access to the key 'service_setting'"},
        {"CommonUtil.SetLocalDataInt('core', 1)", "no access to the key 'core'"},
        {"CommonUtil.DeleteLocalData('core')", "no access to the key 'core'"},
        {"CommonUtil.SetLocalDataBool('pseudo_unique_id', true)", "no access to the key 'pseudo_unique_id'"},
        {"CommonUtil.SetLocalDataFloat('core.corrupt.1', 1)", "no access to the key 'core.corrupt.1'"},
        {"return CommonUtil.GetLocalDataInt('version', 0)", "no access to the key 'version'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        // gtest evaluates the text after << only when the check fails, so a passing chunk runs
        // once.
        EXPECT_NE(FailureOf(c.chunk).find(c.error), std::string::npos) << FailureOf(c.chunk);
    }
    // An error message does not prove that nothing was written before it, so the files are
    // compared as well.
    ExpectProgramFilesUntouched();
}

TEST_F(LuaSandboxTest, ReservedKeysAreRefusedToo) {
    // The key is reserved while the host is already running, so the refusal has to consult the
    // current list and not one fixed at start-up.
    CommonUtil::ReserveKey("qv_reserved_for_test");
    EXPECT_FALSE(CommonUtil::IsScriptKey("qv_reserved_for_test"));
    EXPECT_NE(FailureOf("CommonUtil.SetLocalDataInt('qv_reserved_for_test', 1)").find("no access to the key"),
              std::string::npos);
    // The refused call must also leave no entry behind in the store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("qv_reserved_for_test"));
}

TEST_F(LuaSandboxTest, TheAllowedPartsStillWork) {
    // Appending 'a' and then 'b' must read back as ab. The load call asks for mode 'b' but passes
    // plain text, and it has to work all the same, since text is what the sandbox accepts.
    auto r = LuaClient::Env().DoString(R"(
        CommonUtil.WriteFile('note.txt', 'a', true)
        CommonUtil.WriteFile('note.txt', 'b', true)
        CommonUtil.SetLocalDataInt('my.count', 4)
        local json = require 'rapidjson'
        local co = coroutine.wrap(function(a) coroutine.yield(a + 1) end)
        local f = assert(load('return ...', 'text', 'b', {}))
        local words = {}
        for w in string.gmatch('one two  three', '%a+') do words[#words + 1] = w end
        return CommonUtil.ReadFile('note.txt'), CommonUtil.GetLocalDataInt('my.count', 0),
               json.encode({1, 2}), co(1), f(7), table.concat(words, ','), ('x'):rep(3),
               select(2, ('a-b-c'):gsub('-', '+')), type(os.time()), type(os.clock())
    )");
    EXPECT_EQ(r[0].string(), "ab");
    // The file on disk starts with one byte order mark although two writes were made, and ReadFile
    // above returned the text without it.
    EXPECT_EQ(Bytes(dir / "data" / "scripts" / "note.txt"),
              "\xEF\xBB\xBF"
              "ab");
    EXPECT_EQ(r[1].integer(), 4);
    EXPECT_EQ(r[2].string(), "[1,2]");
    EXPECT_EQ(r[3].integer(), 2);
    EXPECT_EQ(r[4].integer(), 7);
    EXPECT_EQ(r[5].string(), "one,two,three");
    EXPECT_EQ(r[6].string(), "xxx");
    // gsub returns the new string and then the number of replacements, and 'a-b-c' has two
    // hyphens. The middle position in the return list cuts select down to that one value.
    EXPECT_EQ(r[7].integer(), 2);
    EXPECT_EQ(r[8].string(), "number");
    EXPECT_EQ(r[9].string(), "number");
    // The my.count entry changes prefs.json, so a byte comparison of the store would fail here.
    ExpectProgramFilesUntouched(false);
}

TEST(LuaSandboxNames, ScriptFilesAreBareNamesInTheirOwnFolder) {
    // This test calls LuaSandbox directly without a host, so it makes its own folder, with the
    // process id keeping parallel runs apart.
    const fs::path root = fs::temp_directory_path() / ("arclane_sandbox_names-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "scripts");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "secret.txt") << "secret";
    fs::create_symlink(root / "outside" / "secret.txt", root / "data" / "scripts" / "link.txt");
    // The target does not exist yet. Opening such a link for writing would create the file outside
    // the folder, so an existence check alone would not catch it.
    fs::create_symlink(root / "outside" / "new.txt", root / "data" / "scripts" / "dangling.txt");
    // Dots are allowed inside a name; just the whole names . and .. are refused further down.
    for (const char* good : {"note.txt", "a", ".hidden", "x..y", "名前.txt"}) {
        EXPECT_TRUE(LuaSandbox::IsValidFileName(good)) << good;
        // The temporary folder may itself be reached through a link, so the expected path is made
        // canonical too. The weak form also accepts a name for which there is no file yet.
        EXPECT_EQ(LuaSandbox::ResolveScriptFile(good, root / "data"),
                  fs::weakly_canonical(root / "data" / "scripts" / good))
            << good;
    }
    // The backslash and the colon are refused even where the file system would take them as
    // ordinary characters.
    for (const char* bad : {"", ".", "..", "../settings.json", "sub/a.txt", "a\\b", "/etc/passwd", "c:x"})
        EXPECT_FALSE(LuaSandbox::ResolveScriptFile(bad, root / "data")) << bad;
    // The length is given because a plain literal would end at the zero byte and be judged as the
    // valid name a.
    EXPECT_FALSE(LuaSandbox::IsValidFileName(std::string_view("a\0b", 3)));
    EXPECT_FALSE(LuaSandbox::ResolveScriptFile("link.txt", root / "data")) << "a link out of the folder";
    EXPECT_FALSE(LuaSandbox::ResolveScriptFile("dangling.txt", root / "data")) << "a link to a file to be";
    fs::remove_all(root);
}

// -- limits --

// Each case must end with the limit's error, quickly, and leave the state usable.
// The limits are settings; what a test sets is cleared with the run's state after it.
class LuaLimitsTest : public testsupport::RunScopeTest {};

TEST_F(LuaLimitsTest, HostileScriptsEndWithTheLimitError) {
    // 20 million instructions and 32 MB: enough for the short set-up in each case, yet used up
    // quickly by the loops.
    LimitSettings limits("20000000", "32");
    // Several cases catch the error with pcall or xpcall and carry on, so the limit has to get
    // past a script's own handlers; a result of 'survived' or 'handled' would mean that it did
    // not. A single string.find is one call to the interpreter, so the matcher's own steps must
    // count too: forty 'a*' over forty letters with no b backtrack almost without end. The plain
    // search could need about 4000000 * 3000 = 12 billion comparisons.
    const struct {
        const char* chunk;
        const char* error;
    } cases[] = {
        {"while true do end", "instruction budget"},
        {"while true do pcall(function() while true do end end) end", "instruction budget"},
        {"local ok = pcall(function() while true do end end) return 'survived'", "instruction budget"},
        {"while true do xpcall(function() while true do end end, function() while true do end end) end",
         "instruction budget"},
        {"coroutine.wrap(function() while true do end end)()", "instruction budget"},
        {"local ok, m = xpcall(function() while true do end end, function(m) return 'handled' end) return m",
         "instruction budget"},
        {"return string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')", "instruction budget"},
        {"return string.match(string.rep('a', 40), string.rep('a-', 40) .. 'b')", "instruction budget"},
        {"for m in string.gmatch(string.rep('a', 40), string.rep('a*', 40) .. 'b') do end",
         "instruction budget"},
        {"return string.gsub(string.rep('a', 40), string.rep('a?', 40) .. 'b', '')", "instruction budget"},
        {"return string.find(string.rep('a', 4000000), string.rep('a', 3000) .. 'b', 1, true)",
         "instruction budget"},
        {"local t = {} for i = 1, 1e9 do t[i] = tostring(i) .. 'padding' end", "memory cap"},
        {"local t = {} while true do pcall(function() for i = 1, 1e9 do t[#t + 1] = {} end end) end",
         "memory cap"},
        {"return string.rep('x', 1 << 30)", "memory cap"},
        {"local s = 'x' while true do s = s .. s end", "memory cap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        // A new state for each case, so memory filled by one does not count against the cap of the
        // next.
        LuaEnv env;
        const auto start = std::chrono::steady_clock::now();
        std::string message;
        try {
            env.DoString(c.chunk, "=hostile");
        } catch (const LuaException& e) {
            message = e.message();
        }
        // Nothing thrown leaves message empty, so a script that simply finished fails here as
        // well.
        EXPECT_NE(message.find(std::string("script ran past its ") + c.error), std::string::npos) << message;
        EXPECT_NE(message.find("hostile"), std::string::npos) << message;
        // The bound is on real time, because work done inside one library call could run long
        // without the instruction count moving.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // The next call starts with a fresh budget.
        EXPECT_EQ(env.DoString("return 1 + 1").front().integer(), 2);
    }
}

TEST_F(LuaLimitsTest, TheErrorNamesTheScriptAndTheFunction) {
    LimitSettings limits("1000000", "32");
    LuaEnv env;
    // The @ marks the chunk name as a file name, and Lua drops it in messages. This chunk just
    // defines Spin, so it ends well within the budget.
    env.DoString("function Spin() local n = 0 while true do n = n + 1 end end", "@LuaScripts/Hostile.lua");
    try {
        // Spin is called from C++ as a function value, which shows that the budget also covers
        // calls that do not go through DoString.
        env.GetInPath("Spin").function().Call({});
        FAIL();
    } catch (const LuaException& e) {
        // rfind with position 0 can match at the very start only, so this tests a prefix; the rest
        // of the message is left open.
        EXPECT_EQ(
            e.message().rfind("LuaScripts/Hostile.lua:1: script ran past its instruction budget of 1000000 "
                              "instructions in function ",
                              0),
            0u)
            << e.message();
        EXPECT_NE(e.message().find("Spin"), std::string::npos) << e.message();
        EXPECT_NE(e.traceback().find("Hostile.lua"), std::string::npos) << e.traceback();
    }
}

TEST_F(LuaLimitsTest, BudgetAndCapAreSettings) {
    EXPECT_EQ(Settings::EnvironmentName(ScriptLimits::InstructionBudgetSetting.name),
              "ARCLANE_LUA_INSTRUCTION_BUDGET");
    EXPECT_EQ(Settings::EnvironmentName(ScriptLimits::MemoryCapSetting.name), "ARCLANE_LUA_MEMORY_CAP_MB");
    // Three million rounds need at least as many instructions, which fits the default budget of
    // 200000000 but not the 500000 set below. The sum is 3000000 * 3000001 / 2 = 4500001500000.
    const char* loop = "local n = 0 for i = 1, 3000000 do n = n + i end return n";
    {
        LuaEnv env;  // the defaults leave start-up room to spare
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->instructionBudget, 200000000);
        // The setting is given in megabytes and kept in bytes, so 256 becomes 256 << 20.
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->memoryCap, 256u << 20);
        EXPECT_EQ(env.DoString(loop).front().integer(), 4500001500000);
        // A 64 MB string fits under the default cap; the same line must raise under the 8 MB cap
        // in the next block.
        EXPECT_EQ(env.DoString("return #string.rep('x', 64 << 20)").front().integer(), 64 << 20);
    }
    {
        // The block's end restores the defaults, so the third block starts from them again.
        LimitSettings limits("500000", "8");
        LuaEnv env;
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->instructionBudget, 500000);
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->memoryCap, 8u << 20);
        EXPECT_THROW(env.DoString(loop), LuaException);
        EXPECT_THROW(env.DoString("return #string.rep('x', 64 << 20)"), LuaException);
    }
    {
        LimitSettings limits("not a number", "-3");  // a bad value keeps the default, never no limit
        LuaEnv env;
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->instructionBudget, 200000000);
        EXPECT_EQ(QVLua::detail::LimitsOf(env.L())->memoryCap, 256u << 20);
    }
}

// The bounded pattern functions answer exactly as the interpreter's own ones.
TEST(LuaPatternsTest, SameResultsAsTheInterpreter) {
    // put packs its arguments with their count, so nil results are recorded too, and the bar
    // closes each call's results. pcall turns errors into output, which means that the wording for
    // broken patterns must agree as well. The gmatch loop stops after 21 matches. The last case
    // has 33 captures, one more than Lua's usual limit of 32. A new case must not print a table or
    // function, whose address differs between states.
    const char* probe = R"(
        local out = {}
        local function put(...) local t = table.pack(...) for i = 1, t.n do out[#out + 1] = tostring(t[i]) end
                                out[#out + 1] = '|' end
        local cases = {
            {'hello world', 'o', 1}, {'hello world', 'o', 6}, {'hello world', 'l+'}, {'hello', ''},
            {'hello', '', 10}, {'hello', 'l', -2}, {'  trim me  ', '^%s*(.-)%s*$'}, {'key = value', '(%w+)%s*=%s*(%w+)'},
            {'THE (quick) fox', '%((%a+)%)'}, {'[[x]]', '%[%[(.-)%]%]'}, {'f(a(b)c)d', '%b()'},
            {'THE quick', '%f[%a]%a+'}, {'abcabc', '(abc)%1'}, {'a.b', '.', 1}, {'a+b', '+'},
            {'x=1, y=2', '()(%a)=(%d)'}, {'date 2024-01-02', '(%d+)-(%d+)-(%d+)'}, {'aaa', 'a-b'},
            {'aaa', '^a?a?a?a$'}, {'a\0b', '%z'}, {'a\0b', '\0'}, {'abc', '[%a-]+'}, {'a-c', '[a%-c]+'},
            {'xyz', '[^x]+'}, {'ab', '$'}, {'a$b', 'a$b'}, {'abc', '%'}, {'abc', '[a'}, {'abc', '(a'},
            {'abc', 'a)'}, {'abc', '%b'}, {'abc', '%f'}, {'abc', '%1'}, {'abc', '(()'}, {'', '.*'},
            {'caf\195\169', '[\128-\255]+'}, {'one;two;;three', '([^;]*)'}, {'hello', 'h()ell()o'},
            {'0xBeef g', '%x+'}, {'A1 b2_', '%w+%W'}, {'a.b,c', '%p'}, {'tab\there', '%c'}, {'UP low', '%u+ %l+'},
            {'n 42', '%D+(%d+)'}, {'x y', '%S%s%S'}, {'a!', '%A'}, {'vis ible', '%g+'}, {'ABC', '%U'},
        }
        for _, c in ipairs(cases) do
            put(pcall(string.find, c[1], c[2], c[3]))
            put(pcall(string.find, c[1], c[2], c[3], true))
            put(pcall(string.match, c[1], c[2], c[3]))
            put(pcall(string.gsub, c[1], c[2], '<%0>'))
            put(pcall(string.gsub, c[1], c[2], '%1'))
            put(pcall(string.gsub, c[1], c[2], function(a) return a and a:upper() end))
            put(pcall(string.gsub, c[1], c[2], {hello = 'HI', l = false}, 2))
            local ok, it = pcall(string.gmatch, c[1], c[2], c[3])
            if ok then
                local n = 0
                put(pcall(function() for a, b in it do n = n + 1 put(a, b) if n > 20 then break end end end))
            else put(ok, it) end
        end
        put(pcall(string.gsub, 'abc', '%w', '%2'))
        put(pcall(string.gsub, 'abc', '%w', '%x'))
        put(pcall(string.gsub, 'abc', '%w', function() return {} end))
        put(pcall(string.gsub, 'abc', '%w', true))
        put(pcall(string.find, string.rep('a', 300), string.rep('(a)', 33)))
        return table.concat(out, ' ')
    )";
    // The reference is an ordinary state with the full standard libraries and none of the LuaEnv
    // set-up.
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    // strlen sees the whole probe, because in a raw string the \0 escapes are still two characters
    // that Lua itself turns into a zero byte. Both runs use the same chunk name, since it appears
    // in error messages.
    ASSERT_EQ(luaL_loadbuffer(plain, probe, std::strlen(probe), "=probe"), LUA_OK);
    ASSERT_EQ(lua_pcall(plain, 0, 1, 0), LUA_OK) << lua_tostring(plain, -1);
    size_t len = 0;
    // The output can contain zero bytes, so it is read with its length. It is copied before
    // lua_close, which frees the memory that text points to.
    const char* text = lua_tolstring(plain, -1, &len);
    const std::string expected(text, len);
    lua_close(plain);

    LuaEnv env;
    const std::string got = env.DoString(probe, "=probe").front().string();
    EXPECT_EQ(got, expected);
}

}  // namespace
