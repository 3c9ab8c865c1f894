#include "lua/LuaBinding.h"

namespace QVLua {

void LuaBinding::PushTable(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('.', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string part(path.substr(start, end - start));
        lua_getfield(L, -1, part.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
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
        lua_remove(S, 1);
        return make(S);
    });
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace QVLua
