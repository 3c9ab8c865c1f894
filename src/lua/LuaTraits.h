#pragma once

// Conversions between game values and script values. Every type that crosses has a LuaTraits<T> with
// Push (game to script) and Check (script to game, raising LuaCastError on a mismatch):
// - nil, booleans, integers (64-bit in the script), floats, strings and enumerations (as integers);
// - LuaValue, LuaTable and LuaFunction as they are;
// - sequences (std::vector) as script arrays, read back from arrays;
// - records with a field declaration (BOOST_DESCRIBE_STRUCT): a value crosses as a copy in a userdata
//   whose fields read and write by name; a std::shared_ptr<T> crosses by reference; a script table is
//   read into a new record by its field names;
// - engine objects (T* of an engine::Object) as one userdata per object over a weak handle: a destroyed
//   object reads as nil on the way back, and touching it in a script is an error naming its type;
// - std::function callbacks: a script function becomes a callback that calls it (a bridge), a callback
//   handed to a script becomes a function.
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <concepts>
#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "lua/LuaException.h"
#include "lua/LuaValue.h"

// The engine's value types cross like records (copies with fields by name).
namespace engine {
BOOST_DESCRIBE_STRUCT(Vector2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vector3, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(Vector4, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Quaternion, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(Color32, (), (r, g, b, a))
}  // namespace engine

namespace QVLua {

// A script value of the wrong kind handed to game code.
class LuaCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T, class Enable = void>
struct LuaTraits;

template <class T>
concept LuaPushable = requires(lua_State* L, const T& v) {
    LuaTraits<T>::Push(L, v);
};
template <class T>
concept LuaCheckable = requires(lua_State* L) {
    {LuaTraits<T>::Check(L, 1)};
};

namespace detail {

std::string_view KindName(lua_State* L, int idx);
[[noreturn]] void ThrowCast(lua_State* L, int idx, std::string_view expected);

// -- userdata boxes --------------------------------------------------------------------------------

struct BoxType;

// The userdata behind a record or an engine object.
struct LuaBox {
    const BoxType* type = nullptr;
    std::shared_ptr<void> record;
    engine::Ptr<engine::Object> object;
    std::string objectType;  // the engine object's type name, kept for errors once it is destroyed
    bool isObject = false;
};

using FieldGetter = void (*)(lua_State* L, void* record);
using FieldSetter = void (*)(lua_State* L, void* record, int valueIdx);
struct FieldAccess {
    FieldGetter get = nullptr;
    FieldSetter set = nullptr;
};

// What the script side knows of a boxed type: its script name, its fields and methods.
struct BoxType {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::map<std::string, FieldAccess, std::less<>> fields;
    std::map<std::string, std::function<int(lua_State*)>, std::less<>> methods;
    std::shared_ptr<void> (*copyNew)() = nullptr;  // a new default record
};

// Pushes a new box (its metatable is the one shared by all boxes).
LuaBox* NewBox(lua_State* L);
// The box at idx, or none.
LuaBox* ToBox(lua_State* L, int idx);
// One userdata per engine object: pushes the cached box of the object or a new one.
void PushObject(lua_State* L, engine::Object* object);
// Fields of engine objects by the object's type name ("LuaMonoBridge"), read and written by scripts.
struct ObjectField {
    std::function<void(lua_State*, engine::Object*)> get;
    std::function<void(lua_State*, engine::Object*, int)> set;
};
std::map<std::string, std::map<std::string, ObjectField, std::less<>>, std::less<>>& ObjectFields();
// The methods every engine object answers, by name; later libraries add to it.
std::map<std::string, std::function<int(lua_State*)>, std::less<>>& ObjectMethods();

// The script name of a C++ type: the registered name, else the demangled name.
std::string ScriptTypeName(const std::type_info& type);
void SetScriptTypeName(const std::type_info& type, std::string name);
// The C++ name with namespaces, dotted ("QVConfig.ItemDropBundle").
std::string FullTypeName(const std::type_info& type);
// The script name of the type registered with the binding whose full name is `fullName`, or none.
std::optional<std::string> FindScriptTypeByFullName(std::string_view fullName);

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value && std::is_class_v<T> &&
    std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>;

template <class T>
BoxType& RecordType();

template <class T>
void ReadRecordFromTable(lua_State* L, int idx, T& out);

}  // namespace detail

// -- plain values -----------------------------------------------------------------------------------

template <>
struct LuaTraits<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <>
struct LuaTraits<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
    static bool Check(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TBOOLEAN) detail::ThrowCast(L, idx, "boolean");
        return lua_toboolean(L, idx) != 0;
    }
};

template <class T>
struct LuaTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    // An integer, or a float with an integral value (as the script's own conversions take it).
    static T Check(lua_State* L, int idx) {
        int isNum = 0;
        lua_Integer v = 0;
        if (lua_type(L, idx) == LUA_TNUMBER) v = lua_tointegerx(L, idx, &isNum);
        if (!isNum) detail::ThrowCast(L, idx, "integer");
        return static_cast<T>(v);
    }
};

template <class T>
struct LuaTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Check(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) detail::ThrowCast(L, idx, "number");
        return static_cast<T>(lua_tonumber(L, idx));
    }
};

template <class T>
struct LuaTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static T Check(lua_State* L, int idx) { return static_cast<T>(LuaTraits<int64_t>::Check(L, idx)); }
};

template <>
struct LuaTraits<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    // A string, or a number as its text; nil reads as the empty text.
    static std::string Check(lua_State* L, int idx) {
        const int t = lua_type(L, idx);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t != LUA_TSTRING && t != LUA_TNUMBER) detail::ThrowCast(L, idx, "string");
        size_t len = 0;
        lua_pushvalue(L, idx);  // tolstring converts a number in place: work on a copy
        const char* s = lua_tolstring(L, -1, &len);
        std::string out(s, len);
        lua_pop(L, 1);
        return out;
    }
};

template <>
struct LuaTraits<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct LuaTraits<LuaValue> {
    static void Push(lua_State* L, const LuaValue& v) { v.Push(L); }
    static LuaValue Check(lua_State* L, int idx) { return LuaValue::FromStack(L, idx); }
};

template <>
struct LuaTraits<LuaTable> {
    static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
    static LuaTable Check(lua_State* L, int idx) {
        const int t = lua_type(L, idx);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t != LUA_TTABLE) detail::ThrowCast(L, idx, "table");
        return LuaTable(LuaRef::FromStack(L, idx));
    }
};

template <>
struct LuaTraits<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
    static LuaFunction Check(lua_State* L, int idx) {
        const int t = lua_type(L, idx);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t != LUA_TFUNCTION) detail::ThrowCast(L, idx, "function");
        return LuaFunction(LuaRef::FromStack(L, idx));
    }
};

template <class T>
requires LuaPushable<T>
struct LuaTraits<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            LuaTraits<T>::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static std::optional<T> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return std::nullopt;
        return LuaTraits<T>::Check(L, idx);
    }
};

template <class T>
requires(LuaPushable<T> && !std::is_same_v<T, LuaArg> &&
         !std::is_same_v<T, bool>) struct LuaTraits<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            LuaTraits<T>::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
    static std::vector<T> Check(lua_State* L, int idx) {
        std::vector<T> out;
        if (lua_isnoneornil(L, idx)) return out;
        if (lua_type(L, idx) != LUA_TTABLE) detail::ThrowCast(L, idx, "array");
        const int abs = lua_absindex(L, idx);
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, abs));
        out.reserve(static_cast<size_t>(n));
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, abs, i);
            try {
                out.push_back(LuaTraits<T>::Check(L, -1));
            } catch (...) {
                lua_pop(L, 1);
                throw;
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

// Maps cross as tables keyed like the map (enumerations as their integers), read back entry by entry.
template <class K, class V>
requires(
    LuaPushable<K>&& LuaCheckable<K>&& LuaPushable<V>&& LuaCheckable<V>) struct LuaTraits<std::map<K, V>> {
    static void Push(lua_State* L, const std::map<K, V>& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            LuaTraits<K>::Push(L, k);
            LuaTraits<V>::Push(L, v);
            lua_rawset(L, -3);
        }
    }
    static std::map<K, V> Check(lua_State* L, int idx) {
        std::map<K, V> out;
        if (lua_isnoneornil(L, idx)) return out;
        if (lua_type(L, idx) != LUA_TTABLE) detail::ThrowCast(L, idx, "table");
        const int abs = lua_absindex(L, idx);
        lua_pushnil(L);
        while (lua_next(L, abs) != 0) {
            try {
                K key = LuaTraits<K>::Check(L, -2);
                out.insert_or_assign(std::move(key), LuaTraits<V>::Check(L, -1));
            } catch (...) {
                lua_pop(L, 2);
                throw;
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

// The remaining arguments of a call, from its position to the end (a "params" parameter).
struct LuaVarArgs {
    std::vector<LuaValue> values;
};
template <>
struct LuaTraits<LuaVarArgs> {
    static LuaVarArgs Check(lua_State* L, int idx) {
        LuaVarArgs out;
        for (int i = idx; i <= lua_gettop(L); ++i) out.values.push_back(LuaValue::FromStack(L, i));
        return out;
    }
};

// One argument handed to a script: anything with LuaTraits.
class LuaArg {
public:
    LuaArg() : push_([](lua_State* L) { lua_pushnil(L); }) {}
    template <class T>
    requires(!std::same_as<std::decay_t<T>, LuaArg> && LuaPushable<std::decay_t<T>>)
        LuaArg(T&& value)  // NOLINT(google-explicit-constructor)
        : push_([v = std::decay_t<T>(std::forward<T>(value))](lua_State* L) {
              LuaTraits<std::decay_t<T>>::Push(L, v);
          }) {}
    LuaArg(const char* text) : LuaArg(std::string(text != nullptr ? text : "")) {}  // NOLINT

    void Push(lua_State* L) const { push_(L); }

private:
    std::function<void(lua_State*)> push_;
};
using LuaArgs = std::vector<LuaArg>;
// An argument made at run time (a game value converted by its kind) crosses as itself.
template <>
struct LuaTraits<LuaArg> {
    static void Push(lua_State* L, const LuaArg& v) { v.Push(L); }
};

template <>
struct LuaTraits<LuaArgs> {
    static void Push(lua_State* L, const LuaArgs& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].Push(L);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
};

// -- engine objects ---------------------------------------------------------------------------------

template <class T>
struct LuaTraits<T*, std::enable_if_t<std::is_base_of_v<engine::Object, T>>> {
    static void Push(lua_State* L, T* v) { detail::PushObject(L, v); }
    static T* Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        detail::LuaBox* box = detail::ToBox(L, idx);
        if (box == nullptr || !box->isObject) detail::ThrowCast(L, idx, "engine object");
        engine::Object* obj = box->object.get();
        if (obj == nullptr) return nullptr;  // destroyed: missing
        T* typed = dynamic_cast<T*>(obj);
        if (typed == nullptr) detail::ThrowCast(L, idx, detail::ScriptTypeName(typeid(T)));
        return typed;
    }
};

// -- records ----------------------------------------------------------------------------------------

template <class T>
struct LuaTraits<T, std::enable_if_t<detail::DescribedRecord<T>>> {
    // A copy: the script changes its own value.
    static void Push(lua_State* L, const T& v) {
        detail::LuaBox* box = detail::NewBox(L);
        box->type = &detail::RecordType<T>();
        box->record = std::make_shared<T>(v);
    }
    static T Check(lua_State* L, int idx) {
        detail::LuaBox* box = detail::ToBox(L, idx);
        if (box != nullptr && box->type == &detail::RecordType<T>())
            return *static_cast<T*>(box->record.get());
        if (lua_type(L, idx) == LUA_TTABLE) {
            T out{};
            detail::ReadRecordFromTable(L, idx, out);
            return out;
        }
        detail::ThrowCast(L, idx, detail::RecordType<T>().name);
    }
};

// By reference: the script and the game share one record.
template <class T>
struct LuaTraits<std::shared_ptr<T>, std::enable_if_t<detail::DescribedRecord<std::remove_const_t<T>>>> {
    using R = std::remove_const_t<T>;
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        if (!v) {
            lua_pushnil(L);
            return;
        }
        detail::LuaBox* box = detail::NewBox(L);
        box->type = &detail::RecordType<R>();
        box->record = std::const_pointer_cast<R>(v);
    }
    static std::shared_ptr<T> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        detail::LuaBox* box = detail::ToBox(L, idx);
        if (box != nullptr && box->type == &detail::RecordType<R>())
            return std::static_pointer_cast<R>(box->record);
        if (lua_type(L, idx) == LUA_TTABLE) {
            auto out = std::make_shared<R>();
            detail::ReadRecordFromTable(L, idx, *out);
            return out;
        }
        detail::ThrowCast(L, idx, detail::RecordType<R>().name);
    }
};

// -- callbacks --------------------------------------------------------------------------------------

namespace detail {

// Makes a callback from the script function at idx: a registry reference the callback keeps; calling it
// after the state is gone does nothing and logs.
std::shared_ptr<RefCell> MakeBridge(lua_State* L, int idx);
// Calls a bridge with its arguments pushed by `push`; answers the results (empty after disposal).
std::vector<LuaValue> CallBridge(const std::shared_ptr<RefCell>& bridge, int nargs,
                                 const std::function<void(lua_State*)>& push);
// Pushes a closure over a game function of the stack.
void PushClosure(lua_State* L, std::function<int(lua_State*)> fn);

// Converts one result of a script function by the exact-kind rules of the calling operations.
template <class R>
R ResultAs(const LuaValue& v, std::string_view what);

}  // namespace detail

template <class R, class... A>
struct LuaTraits<std::function<R(A...)>> {
    static void Push(lua_State* L, const std::function<R(A...)>& fn) {
        if (!fn) {
            lua_pushnil(L);
            return;
        }
        detail::PushClosure(
            L, [fn](lua_State* S) -> int { return Invoke(S, fn, std::index_sequence_for<A...>{}); });
    }
    static std::function<R(A...)> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return {};
        if (lua_type(L, idx) != LUA_TFUNCTION) detail::ThrowCast(L, idx, "function");
        std::shared_ptr<detail::RefCell> bridge = detail::MakeBridge(L, idx);
        return [bridge](A... args) -> R {
            std::vector<LuaValue> results =
                detail::CallBridge(bridge, static_cast<int>(sizeof...(A)), [&](lua_State* S) {
                    (void)S;
                    (LuaTraits<std::decay_t<A>>::Push(S, args), ...);
                });
            if constexpr (!std::is_void_v<R>) {
                if (results.empty()) return R{};
                return detail::ResultAs<R>(results.front(), "callback result");
            }
        };
    }

private:
    template <size_t... I>
    static int Invoke(lua_State* L, const std::function<R(A...)>& fn, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + 1)...);
            return 0;
        } else {
            R r = fn(LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + 1)...);
            LuaTraits<std::decay_t<R>>::Push(L, r);
            return 1;
        }
    }
};

// -- record internals -------------------------------------------------------------------------------

namespace detail {

template <class F>
concept LuaField = LuaPushable<F> && LuaCheckable<F>;

template <class T>
BoxType MakeRecordType() {
    BoxType type;
    type.name = ScriptTypeName(typeid(T));
    type.cppType = &typeid(T);
    type.copyNew = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        using F = std::remove_cvref_t<decltype(static_cast<T*>(nullptr)->*D.pointer)>;
        if constexpr (LuaField<F>) {
            FieldAccess access;
            access.get = [](lua_State* L, void* record) {
                LuaTraits<F>::Push(L, static_cast<T*>(record)->*decltype(D)::pointer);
            };
            access.set = [](lua_State* L, void* record, int valueIdx) {
                static_cast<T*>(record)->*decltype(D)::pointer = LuaTraits<F>::Check(L, valueIdx);
            };
            type.fields.emplace(D.name, access);
        }
    });
    return type;
}

template <class T>
BoxType& RecordType() {
    static BoxType type = MakeRecordType<T>();
    return type;
}

// Every key of the table that names a field fills it (a value of the wrong kind is an error).
void ReadFieldsFromTable(lua_State* L, int idx, const BoxType& type, void* record);

template <class T>
void ReadRecordFromTable(lua_State* L, int idx, T& out) {
    ReadFieldsFromTable(L, idx, RecordType<T>(), &out);
}

template <class R>
R ResultAs(const LuaValue& v, std::string_view what) {
    using V = LuaValue::Type;
    auto fail = [&](std::string_view expected) -> R {
        throw LuaCastError(std::string(what) + ": " + std::string(expected) + " expected, got " +
                           std::string(v.TypeName()));
    };
    if constexpr (std::is_same_v<R, bool>) {
        if (v.type() != V::Boolean) return fail("boolean");
        return v.boolean();
    } else if constexpr (std::is_floating_point_v<R>) {
        if (v.type() != V::Number) return fail("float");
        return static_cast<R>(v.number());
    } else if constexpr (std::is_integral_v<R> || std::is_enum_v<R>) {
        if (v.type() != V::Integer) return fail("integer");
        return static_cast<R>(v.integer());
    } else if constexpr (std::is_same_v<R, LuaValue>) {
        return v;
    } else if constexpr (std::is_same_v<R, LuaTable>) {
        if (v.IsNil()) return LuaTable();
        if (v.type() != V::Table) return fail("table");
        return v.table();
    } else if constexpr (std::is_same_v<R, LuaFunction>) {
        if (v.IsNil()) return LuaFunction();
        if (v.type() != V::Function) return fail("function");
        return v.function();
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (v.IsNil()) return std::string();
        if (v.type() != V::String) return fail("string");
        return v.string();
    } else {
        // Other reference types (records, callbacks, objects): through the value's own conversion.
        if (v.IsNil()) return R{};
        lua_State* L = v.ref().State();
        if (L == nullptr) return fail(ScriptTypeName(typeid(R)));  // a plain value, or a state that is gone
        v.Push(L);
        try {
            R out = LuaTraits<R>::Check(L, -1);
            lua_pop(L, 1);
            return out;
        } catch (...) {
            lua_pop(L, 1);
            throw;
        }
    }
}

}  // namespace detail

}  // namespace QVLua
