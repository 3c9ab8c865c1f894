#include "lua/LuaSandbox.h"

#include <lua.hpp>
#include <system_error>

#include "engine/core/Application.h"
#include "lua/LuaLimits.h"

namespace QVLua {

namespace fs = std::filesystem;

bool LuaSandbox::IsValidFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

fs::path LuaSandbox::ScriptFolder(const fs::path& dataFolder) { return dataFolder / kScriptFolder; }

std::optional<fs::path> LuaSandbox::ResolveScriptFile(std::string_view name, const fs::path& dataFolder) {
    if (!IsValidFileName(name) || dataFolder.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(ScriptFolder(dataFolder), ec), ec);
    if (ec) return std::nullopt;
    // A link, even one that leads nowhere yet, would take a write out of the folder.
    const fs::path place = root / fs::path(name);
    if (fs::is_symlink(fs::symlink_status(place, ec))) return std::nullopt;
    const fs::path full = fs::weakly_canonical(place, ec);
    if (ec || full.parent_path() != root) return std::nullopt;
    return full;
}

std::optional<fs::path> LuaSandbox::ResolveScriptFile(std::string_view name) {
    return ResolveScriptFile(name, fs::path(engine::Application::persistentDataPath()));
}

namespace {

// load(chunk [, chunkname [, mode [, env]]]) for text only: the mode argument is not the script's to choose.
int TextLoad(lua_State* L) {
    const int t = lua_type(L, 1);
    luaL_argexpected(L, t == LUA_TSTRING || t == LUA_TFUNCTION, 1, "string or function");
    const bool hasEnv = lua_gettop(L) >= 4;  // an explicit nil is an environment too
    lua_settop(L, hasEnv ? 4 : 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, hasEnv ? 4 : 3, LUA_MULTRET);
    return lua_gettop(L);
}

// collectgarbage with the queries and the full or stepped collection; stopping or retuning the collector
// is no script's business.
int CollectGarbage(lua_State* L) {
    static const char* const kAllowed[] = {"collect", "count", "step", "isrunning", nullptr};
    luaL_checkoption(L, 1, "collect", kAllowed);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// A finalizer runs inside the collector with the count hook off, where no limit could end it: scripts get
// no finalizers. Everything else of setmetatable is unchanged.
int SetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE && lua_getfield(L, 2, "__gc") != LUA_TNIL)
        return luaL_error(L, "finalizers (__gc) are not available to scripts");
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// The message handler of a script's xpcall. A limit error is raised from the count hook, and the handler
// of an error raised there runs with the hook off: while a limit is spent the script's handler is skipped
// and the message passes unchanged.
int GuardedHandler(lua_State* L) {
    const ScriptLimits* limits = detail::LimitsOf(L);
    if (limits != nullptr && limits->exceeded != ScriptLimits::Exceeded::None) {
        lua_settop(L, 1);
        return 1;
    }
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

int XPCall(lua_State* L) {
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, GuardedHandler, 1);
    lua_replace(L, 2);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

void Drop(lua_State* L, int table, const char* name) {
    lua_pushnil(L);
    lua_setfield(L, table, name);
}

void WrapGlobal(lua_State* L, const char* name, lua_CFunction wrapper) {
    lua_getglobal(L, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

}  // namespace

void LuaSandbox::Open(lua_State* L) {
    static const luaL_Reg kLibs[] = {{LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package},
                                     {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
                                     {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
                                     {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& lib : kLibs) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }

    lua_pushglobaltable(L);
    const int g = lua_gettop(L);
    Drop(L, g, "dofile");
    Drop(L, g, "loadfile");
    WrapGlobal(L, "load", TextLoad);
    WrapGlobal(L, "collectgarbage", CollectGarbage);
    WrapGlobal(L, "setmetatable", SetMetatable);
    WrapGlobal(L, "xpcall", XPCall);

    lua_getglobal(L, LUA_STRLIBNAME);
    Drop(L, lua_gettop(L), "dump");
    detail::OpenBoundedPatterns(L);
    lua_pop(L, 1);

    // os: the clock and the time, taken from a library table that never enters the state.
    lua_pushcfunction(L, luaopen_os);
    lua_call(L, 0, 1);
    lua_createtable(L, 0, 2);
    for (const char* name : {"time", "clock"}) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, "os");
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, "os");
    lua_pop(L, 2);

    // package: no file or C paths, no loadlib; the environment sets the searchers.
    lua_getglobal(L, LUA_LOADLIBNAME);
    const int pkg = lua_gettop(L);
    for (const char* name : {"loadlib", "searchpath", "path", "cpath"}) Drop(L, pkg, name);
    lua_pop(L, 1);
    lua_pop(L, 1);  // the global table
}

}  // namespace QVLua
