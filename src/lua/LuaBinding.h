#pragma once

// Registration of game types with a state. Naming, decided once for every exposed type:
// - a type is a global table under its own name; a type of a namespace sits in nested tables named after
//   the namespaces ("QVLua.LuaDebugger", "Veltrane.UIManager"), other types at the top ("CommonUtil",
//   "GameContext");
// - static operations are functions of that table, called with a dot (CodingUtil.MD5("x"));
// - enumerations are tables of integers ("ItemType.Diamond" is 14);
// - records are tables that construct: "ItemBundle()" or "ItemBundle({itemType = 14, itemCount = 5})"
//   (also ".New"); their fields read and write by the names of the field declaration; records of the
//   copy list (LuaTraits) cross as copies, the others by reference;
// - instance operations of a record or an engine object are called with a colon (obj:Method()).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "lua/LuaTraits.h"

namespace QVLua {

class LuaBinding {
public:
    // Pushes the global table at a dotted path, made with its parents when missing.
    static void PushTable(lua_State* L, std::string_view path);

    // A static operation `name` of the table at `tablePath`; arguments and result convert by LuaTraits.
    template <class F>
    static void Function(lua_State* L, std::string_view tablePath, const char* name, F fn) {
        std::function f(std::move(fn));
        PushTable(L, tablePath);
        LuaTraits<decltype(f)>::Push(L, f);
        lua_setfield(L, -2, name);
        lua_pop(L, 1);
    }
    // A static operation that reads its own arguments (stack indices 1..n); answers its result count.
    static void RawFunction(lua_State* L, std::string_view tablePath, const char* name,
                            std::function<int(lua_State*)> fn);

    static void Enum(lua_State* L, std::string_view path,
                     std::initializer_list<std::pair<const char*, int64_t>> values);

    // A record type: a constructing table at `path`; the script name of T becomes the path.
    template <class T>
    static void Record(lua_State* L, std::string_view path) {
        detail::SetScriptTypeName(typeid(T), std::string(path));
        detail::RecordType<T>().name = std::string(path);
        RecordConstructor(L, path, [](lua_State* S) -> int {
            // By reference: the new record belongs to the script.
            auto record = std::make_shared<T>();
            if (lua_type(S, 1) == LUA_TTABLE) detail::ReadRecordFromTable(S, 1, *record);
            LuaTraits<std::shared_ptr<T>>::Push(S, record);
            return 1;
        });
    }

    // An instance operation of a record: the record (by reference) first, then the arguments.
    template <class T, class R, class... A>
    static void Method(const char* name, std::function<R(T&, A...)> fn) {
        detail::RecordType<T>().methods[name] = [fn](lua_State* L) -> int {
            std::shared_ptr<T> self = LuaTraits<std::shared_ptr<T>>::Check(L, 1);
            if (!self)
                throw LuaCastError(std::string("method called without its ") + detail::RecordType<T>().name);
            return Call(L, fn, *self, std::index_sequence_for<A...>{});
        };
    }

    // A field of an engine object type that scripts read and write ("bridge.LuaStart = fn").
    template <class T, class F>
    static void ObjectField(const char* name, F T::*member) {
        detail::ObjectFields()[std::string(T::StaticTypeName())][name] =
            detail::ObjectField{[member](lua_State* L, engine::Object* o) {
                                    if (auto* t = dynamic_cast<T*>(o))
                                        LuaTraits<F>::Push(L, t->*member);
                                    else
                                        lua_pushnil(L);
                                },
                                [member](lua_State* L, engine::Object* o, int idx) {
                                    if (auto* t = dynamic_cast<T*>(o))
                                        t->*member = LuaTraits<F>::Check(L, idx);
                                }};
    }
    // An instance operation of every engine object of kind T: the object first.
    template <class T, class R, class... A>
    static void ObjectMethod(const char* name, std::function<R(T&, A...)> fn) {
        detail::ObjectMethods()[name] = [fn, name](lua_State* L) -> int {
            T* self = LuaTraits<T*>::Check(L, 1);
            if (self == nullptr) throw LuaCastError(std::string(name) + " called on a missing object");
            return Call(L, fn, *self, std::index_sequence_for<A...>{});
        };
    }

private:
    static void RecordConstructor(lua_State* L, std::string_view path, std::function<int(lua_State*)> make);

    template <class T, class R, class... A, size_t... I>
    static int Call(lua_State* L, const std::function<R(T&, A...)>& fn, T& self, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(self, LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + 2)...);
            return 0;
        } else {
            LuaTraits<std::decay_t<R>>::Push(
                L, fn(self, LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + 2)...));
            return 1;
        }
    }
};

}  // namespace QVLua
