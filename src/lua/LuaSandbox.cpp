#include "lua/LuaSandbox.h"

#include <lua.hpp>
#include <system_error>

#include "engine/core/Application.h"

namespace QVLua {

namespace fs = std::filesystem;

std::optional<fs::path> LuaSandbox::ResolveDataPath(std::string_view path, const fs::path& dataFolder) {
    if (path.empty() || dataFolder.empty()) return std::nullopt;
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(dataFolder, ec), ec);
    if (ec) return std::nullopt;
    // Resolving follows every symbolic link that exists along the way: the result must stay below root.
    const fs::path full = fs::weakly_canonical(root / relative, ec);
    if (ec) return std::nullopt;
    auto r = root.begin();
    auto f = full.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return std::nullopt;
    if (f == full.end()) return std::nullopt;  // the data folder itself is no file
    return full;
}

std::optional<fs::path> LuaSandbox::ResolveDataPath(std::string_view path) {
    return ResolveDataPath(path, fs::path(engine::Application::persistentDataPath()));
}

namespace {

// Checks the path argument at `idx` and replaces it by the full path; false with the error message
// pushed. No game object outlives this function, so the caller may raise the script error.
bool CheckPathArg(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TSTRING) {
        lua_pushstring(L, LuaSandbox::kNoAccess.data());
        return false;
    }
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    std::optional<fs::path> full = LuaSandbox::ResolveDataPath(std::string_view(s, len));
    if (!full) {
        lua_pushstring(L, LuaSandbox::kNoAccess.data());
        return false;
    }
    const std::string text = full->string();
    lua_pushlstring(L, text.data(), text.size());
    lua_replace(L, idx);
    return true;
}

// The wrapped function is upvalue 1; `paths` tells which arguments are paths (1: the first, 2: the first
// two); an absent optional argument (io.lines(), io.input()) keeps its meaning.
template <int Paths, bool Optional>
int PathGuard(lua_State* L) {
    for (int i = 1; i <= Paths; ++i) {
        if (Optional && lua_type(L, i) != LUA_TSTRING) break;  // io.lines(), io.input(file)
        if (!CheckPathArg(L, i)) return lua_error(L);
    }
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

void Wrap(lua_State* L, const char* lib, const char* name, lua_CFunction guard) {
    lua_getglobal(L, lib);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void Remove(lua_State* L, const char* lib, const char* name) {
    if (lib == nullptr) {
        lua_pushnil(L);
        lua_setglobal(L, name);
        return;
    }
    lua_getglobal(L, lib);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

// load() with the text mode forced: a precompiled chunk never loads.
int TextLoad(lua_State* L) {
    const int n = lua_gettop(L);
    lua_settop(L, n < 2 ? 2 : n);
    if (n < 3) lua_settop(L, 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

}  // namespace

void LuaSandbox::Apply(lua_State* L) {
    Remove(L, nullptr, "dofile");
    Remove(L, nullptr, "loadfile");
    Remove(L, "string", "dump");
    Remove(L, "io", "popen");
    Remove(L, "os", "execute");
    Remove(L, "os", "exit");
    Remove(L, "os", "getenv");
    Remove(L, "os", "tmpname");
    Remove(L, "package", "loadlib");
    // Would tell whether any file of the machine exists.
    Remove(L, "package", "searchpath");

    lua_getglobal(L, "load");
    lua_pushcclosure(L, TextLoad, 1);
    lua_setglobal(L, "load");

    Wrap(L, "io", "open", PathGuard<1, false>);
    Wrap(L, "io", "lines", PathGuard<1, true>);
    Wrap(L, "io", "input", PathGuard<1, true>);
    Wrap(L, "io", "output", PathGuard<1, true>);
    Wrap(L, "os", "remove", PathGuard<1, false>);
    Wrap(L, "os", "rename", PathGuard<2, false>);

    // debug keeps traceback and getinfo only.
    lua_getglobal(L, "debug");
    lua_createtable(L, 0, 2);
    lua_getfield(L, -2, "traceback");
    lua_setfield(L, -2, "traceback");
    lua_getfield(L, -2, "getinfo");
    lua_setfield(L, -2, "getinfo");
    lua_setglobal(L, "debug");
    lua_pop(L, 1);

    // package: no file paths, no C paths, searchers set by the environment.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
}

}  // namespace QVLua
