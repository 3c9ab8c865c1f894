/*
 * Places functions, enumerations and record constructors into global Lua tables, and supplies the
 * metatables for script collections. Each registration calls PushTable for its target, fills it
 * and pops it again, so the stack ends as it began. Since PushTable reuses existing tables,
 * several registrations can add to the same path.
 */
#include "lua/LuaBinding.h"

#include "lua/LuaEnv.h"
#include "lua/LuaInterfaces.h"

namespace QVLua {

void LuaBinding::PushTable(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    // Each round starts with just the current table pushed and replaces it by its child. For
    // "QVLua.LuaDebugger" the first part ends at 5 and the next starts at 6; the last ends at 17,
    // so start becomes 18 and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('.', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string part(path.substr(start, end - start));
        lua_getfield(L, -1, part.c_str());
        // Anything other than a table under this name, not only nil, is replaced by a new table.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            // lua_setfield pops the value it stores, so a second copy goes to the parent and the
            // first stays as the current table.
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
        start = end + 1;
    }
}

void LuaBinding::RawFunction(lua_State* L, std::string_view tablePath, const char* name,
                             std::function<int(lua_State*)> fn) {
    PushTable(L, tablePath);
    detail::PushClosure(L, std::move(fn));
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void LuaBinding::Enum(lua_State* L, std::string_view path,
                      std::initializer_list<std::pair<const char*, int64_t>> values) {
    PushTable(L, path);
    for (const auto& [name, value] : values) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

void LuaBinding::RecordConstructor(lua_State* L, std::string_view path, std::function<int(lua_State*)> make) {
    PushTable(L, path);
    detail::PushClosure(L, make);
    lua_setfield(L, -2, "New");
    // T(...) calls the constructor with the class table dropped.
    lua_createtable(L, 0, 1);
    detail::PushClosure(L, [make](lua_State* S) -> int {
        // Lua passes the called table itself as argument 1. Without removing it, the constructor,
        // which looks for its field table at index 1, would read the class table instead of the
        // caller's argument.
        lua_remove(S, 1);
        return make(S);
    });
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace QVLua

namespace QVLua::detail {

namespace {
// The two collection metatables, made once per state and kept in the registry.
constexpr const char* kCollectionMeta = R"(
local function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end
local function clear(t) for k in pairs(t) do t[k] = nil end end
local list = { Add = function(t, v) t[#t + 1] = v end, Clear = clear }
local map = {
    Add = function(t, k, v) if t[k] ~= nil then error("an entry with the same key already exists", 2) end t[k] = v end,
    set_Item = function(t, k, v) t[k] = v end,
    get_Item = function(t, k) return t[k] end,
    ContainsKey = function(t, k) return rawget(t, k) ~= nil end,
    Remove = function(t, k) local had = rawget(t, k) ~= nil t[k] = nil return had end,
    Clear = clear,
}
return {
    list = { __index = function(t, k) if k == "Count" then return #t end return list[k] end },
    map = { __index = function(t, k) if k == "Count" then return count(t) end return map[k] end },
}
)";
}  // namespace

// Leaves exactly one value on the stack, the chosen metatable. The first call for a state runs the
// script text and stores its result in the registry; later calls only look it up.
void PushCollectionMeta(lua_State* L, bool map) {
    if (lua_getfield(L, LUA_REGISTRYINDEX, "QVLua.CollectionMeta") != LUA_TTABLE) {
        lua_pop(L, 1);
        LoadText(L, kCollectionMeta, "collections");
        ProtectedCall(L, 0).front().Push(L);
        // The copy is consumed by the registry entry, and the original stays for the lookup below.
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, "QVLua.CollectionMeta");
    }
    lua_getfield(L, -1, map ? "map" : "list");
    lua_remove(L, -2);
}

}  // namespace QVLua::detail
