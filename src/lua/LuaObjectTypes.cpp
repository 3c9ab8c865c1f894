/*
 * Keeps the process-wide tables that tie C++ types to Lua and builds the per-state tables scripts
 * see. MarkTypeTable stamps a type's table with its name and records the name, and TypeOfTable
 * follows that stamp back to the C++ type. AddPusher stores how objects of a type are pushed,
 * which PushRegistered uses to hand a registered object to a script. AddObjectMethod lets several
 * engine object types share one method name, and StaticGetter and StaticField route reads and
 * writes of class-wide values through metatables.
 */
#include "lua/LuaObjectTypes.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "lua/LuaBoundTypes.h"
#include "lua/LuaClient.h"
#include "lua/LuaValue.h"

namespace QVLua {

namespace {

// Process-wide like the other binding tables: they describe C++ types only.
std::unordered_map<std::type_index, std::vector<LuaObjectTypes::Pusher>>& Pushers() {
    // A local static is built on first use, so registration works whatever the order in which
    // other globals are initialised.
    static std::unordered_map<std::type_index, std::vector<LuaObjectTypes::Pusher>> pushers;
    return pushers;
}
// Keeps pointers to type_info objects, which live until the program ends. The transparent
// comparison allows a lookup by string_view without building a string.
std::map<std::string, const std::type_info*, std::less<>>& TypesByName() {
    static std::map<std::string, const std::type_info*, std::less<>> types;
    return types;
}

constexpr const char* kTypeField = "__cpptype";

// One engine type's version of a method: `fits` tests the object and `call` runs the method on it.
struct KindMethod {
    std::type_index type;
    bool (*fits)(engine::Object*);
    std::function<int(lua_State*, engine::Object*)> call;
};
struct MethodChain {
    std::vector<KindMethod> kinds;
    std::function<int(lua_State*)> before;  // a method of the same name bound another way
};
std::map<std::string, MethodChain, std::less<>>& MethodChains() {
    static std::map<std::string, MethodChain, std::less<>> chains;
    return chains;
}

}  // namespace

void LuaObjectTypes::AddObjectMethod(const char* name, const std::type_info& type,
                                     bool (*fits)(engine::Object*),
                                     std::function<int(lua_State*, engine::Object*)> call) {
    // A map never moves its elements, so the reference to the chain that the closure below
    // captures stays valid when other names are added.
    auto [it, added] = MethodChains().try_emplace(name);
    MethodChain& chain = it->second;
    auto& methods = detail::ObjectMethods();
    if (added) {
        // Read just when the name is new. On a later registration the entry is already the
        // dispatcher below, and keeping that as `before` would make it call itself.
        if (auto m = methods.find(name); m != methods.end()) chain.before = m->second;
    }
    bool replaced = false;
    // A second state registers the same type again; its handler is replaced in place, so the list
    // does not grow and the order of trial stays the same.
    for (KindMethod& k : chain.kinds)
        if (k.type == std::type_index(type)) {
            k.call = call;
            replaced = true;
        }
    if (!replaced) chain.kinds.push_back({std::type_index(type), fits, std::move(call)});
    const std::string methodName(name);
    methods[methodName] = [&chain, methodName](lua_State* L) -> int {
        detail::LuaBox* box = detail::ToBox(L, 1);
        engine::Object* self = box != nullptr && box->isObject ? box->object.get() : nullptr;
        // Kinds are tried in order of registration. When a base and a class derived from it both
        // bind the name, the one registered first answers for the derived object.
        if (self != nullptr)
            for (const KindMethod& k : chain.kinds)
                if (k.fits(self)) return k.call(L, self);
        if (chain.before) return chain.before(L);
        throw LuaCastError(methodName + " called on a missing object");
    };
}

void LuaObjectTypes::MarkTypeTable(lua_State* L, std::string_view path, const std::type_info& type) {
    LuaBinding::PushTable(L, path);
    lua_pushlstring(L, path.data(), path.size());
    lua_setfield(L, -2, kTypeField);
    lua_pop(L, 1);
    TypesByName()[std::string(path)] = &type;
}

void LuaObjectTypes::AddPusher(const std::type_info& type, Pusher pusher) {
    auto& list = Pushers()[std::type_index(type)];
    // A second state registers the same types again: one pusher per type is enough.
    if (list.empty()) list.push_back(std::move(pusher));
}

namespace {
// __index of a type table with class-wide variables: the getter of the key, else nothing.
int StaticIndex(lua_State* L) {
    // Called with the table at 1 and the key at 2. Lua comes here just for keys the table lacks,
    // so a plain field of the same name hides its getter.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) return 1;
    lua_call(L, 0, 1);
    return 1;
}
}  // namespace

void LuaObjectTypes::StaticGetter(lua_State* L, std::string_view path, const char* name,
                                  std::function<int(lua_State*)> get) {
    LuaBinding::PushTable(L, path);
    if (lua_getmetatable(L, -1) == 0) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -3);
    }
    // The first getter of a table creates the getters table and hooks __index; later ones find it
    // and add to it. From here the stack holds the type table, its metatable and the getters
    // table, which the final pop of three removes.
    if (lua_getfield(L, -1, "__getters") != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, "__getters");
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, &StaticIndex, 1);
        lua_setfield(L, -3, "__index");
    }
    detail::PushClosure(L, std::move(get));
    lua_setfield(L, -2, name);
    lua_pop(L, 3);
}

namespace {
// __newindex of a type table with writable class-wide values: the setter of the key, else a plain write.
int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        // A raw write, since an ordinary one would enter __newindex again without end.
        lua_rawset(L, 1);
        return 0;
    }
    // Moves the setter below the three arguments, so it is called with table, key and value at 1,
    // 2 and 3.
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}
}  // namespace

void LuaObjectTypes::StaticField(lua_State* L, std::string_view path, const char* name,
                                 std::function<int(lua_State*)> get, std::function<int(lua_State*)> set) {
    // Has to come first: it makes sure the metatable read below exists. The value itself is never
    // stored in the table, so each write still reaches __newindex.
    StaticGetter(L, path, name, std::move(get));
    LuaBinding::PushTable(L, path);
    lua_getmetatable(L, -1);
    if (lua_getfield(L, -1, "__setters") != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, "__setters");
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, &StaticNewIndex, 1);
        lua_setfield(L, -3, "__newindex");
    }
    detail::PushClosure(L, std::move(set));
    lua_setfield(L, -2, name);
    lua_pop(L, 3);
}

// Gives null for anything but a table, for a table without the stamp and for a name that was never
// recorded. The stack is left as it was.
const std::type_info* LuaObjectTypes::TypeOfTable(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TTABLE) return nullptr;
    lua_getfield(L, idx, kTypeField);
    const std::type_info* type = nullptr;
    if (lua_type(L, -1) == LUA_TSTRING) {
        auto it = TypesByName().find(std::string_view(lua_tostring(L, -1)));
        if (it != TypesByName().end()) type = it->second;
    }
    lua_pop(L, 1);
    return type;
}

bool LuaObjectTypes::PushRegistered(lua_State* L, const ContextObject& object) {
    if (auto t = object.As<LuaTable>()) {
        t->Push(L);
        return true;
    }
    if (auto v = object.As<LuaValue>()) {
        v->Push(L);
        return true;
    }
    // The type's own pushers go before the engine object fallback, so a class with a binding of
    // its own crosses in that form.
    auto it = Pushers().find(object.type());
    if (it != Pushers().end())
        for (const Pusher& push : it->second)
            if (push(L, object)) return true;
    // A scene object registered under its own class crosses as the engine object it is.
    if (auto engineObject = object.As<engine::Object>()) {
        detail::PushObject(L, engineObject.get());
        return true;
    }
    return false;
}

void InstallBoundGameTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // These calls just queue the functions. The flag above keeps a repeated call from queuing them
    // twice.
    LuaClient::AddTypeRegistration(&RegisterConstTypes);
    LuaClient::AddTypeRegistration(&RegisterConfigTypes);
    LuaClient::AddTypeRegistration(&RegisterPlayerModelTypes);
    LuaClient::AddTypeRegistration(&RegisterModelProxyTypes);
    LuaClient::AddTypeRegistration(&RegisterServiceTypes);
    LuaClient::AddTypeRegistration(&RegisterTugTypes);
    LuaClient::AddTypeRegistration(&RegisterShopScriptTypes);
}

}  // namespace QVLua
