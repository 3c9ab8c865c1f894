#pragma once

// Game objects that are neither records nor engine objects (models, table holders, services) as the
// scripts hold them: by reference, in a box of their own type, with the methods registered for that type
// and called with a colon (model:GetTotalPower()). A type's global table gets a hidden name so that
// `GameContext.Retrieve(ProductModel)` finds the object registered under that type; an object registered
// under a key crosses the same way when its type is bound.
//
// Registration is per type and lives in the file of the type's group, so no one file instantiates them
// all. Methods of engine objects of several types may share a name: ObjectMethod chains them, the first
// type that fits the object answers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>

#include "foundation/ContextObject.h"
#include "lua/LuaBinding.h"
#include "lua/LuaTraits.h"

namespace QVLua {

namespace detail {
template <class T>
BoxType& BoundObjectType() {
    static BoxType type = [] {
        BoxType t;
        t.cppType = &typeid(T);
        t.name = ScriptTypeName(typeid(T));
        return t;
    }();
    return type;
}
}  // namespace detail

class LuaObjectTypes {
public:
    // Pushes a registered object of the service locator in its script form; false when its type has none.
    using Pusher = std::function<bool(lua_State*, const ContextObject&)>;

    // A bound type at `path`: its table (statics go there), its script name, and its objects found by
    // GameContext.Retrieve.
    template <class T>
    static void Type(lua_State* L, std::string_view path) {
        detail::SetScriptTypeName(typeid(T), std::string(path));
        detail::BoundObjectType<T>().name = std::string(path);
        MarkTypeTable(L, path, typeid(T));
        AddPusher(typeid(T), [](lua_State* S, const ContextObject& obj) {
            std::shared_ptr<T> p = obj.As<T>();
            if (!p) return false;
            Push<T>(S, std::move(p));
            return true;
        });
    }
    // A class whose objects the scripts use as its base's (a model proxy class behind its interface): its
    // table at `path`, and its registered objects cross in the base's box.
    template <class T, class Base>
    static void TypeAs(lua_State* L, std::string_view path) {
        detail::SetScriptTypeName(typeid(T), std::string(path));
        MarkTypeTable(L, path, typeid(T));
        AddPusher(typeid(T), [](lua_State* S, const ContextObject& obj) {
            std::shared_ptr<T> p = obj.As<T>();
            if (!p) return false;
            Push<Base>(S, std::static_pointer_cast<Base>(std::move(p)));
            return true;
        });
    }
    // An engine object type the service locator may hold (a scene's controller): found by Retrieve too.
    template <class T>
    static void ObjectType(lua_State* L, std::string_view path) {
        detail::SetScriptTypeName(typeid(T), std::string(path));
        MarkTypeTable(L, path, typeid(T));
        AddPusher(typeid(T), [](lua_State* S, const ContextObject& obj) {
            std::shared_ptr<T> p = obj.As<T>();
            if (!p) return false;
            detail::PushObject(S, p.get());
            return true;
        });
    }

    template <class T>
    static void Push(lua_State* L, std::shared_ptr<T> object) {
        if (!object) {
            lua_pushnil(L);
            return;
        }
        detail::LuaBox* box = detail::NewBox(L);
        box->type = &detail::BoundObjectType<T>();
        box->record = std::move(object);
    }
    // The bound object at idx; null for nil, an error for another value.
    template <class T>
    static T* Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        detail::LuaBox* box = detail::ToBox(L, idx);
        if (box == nullptr || box->type != &detail::BoundObjectType<T>())
            detail::ThrowCast(L, idx, detail::BoundObjectType<T>().name);
        return static_cast<T*>(box->record.get());
    }

    // An instance operation of a bound type: the object first, then the arguments.
    template <class T, class R, class... A>
    static void Method(const char* name, std::function<R(T&, A...)> fn) {
        detail::BoundObjectType<T>().methods[name] = [fn, name](lua_State* L) -> int {
            T* self = Check<T>(L, 1);
            if (self == nullptr) throw LuaCastError(std::string(name) + " called without its object");
            return Call<R>(
                L, [&](auto&&... a) { return fn(*self, a...); }, 2, std::index_sequence_for<A...>{},
                static_cast<std::tuple<A...>*>(nullptr));
        };
    }
    // An instance operation of the engine objects of kind T, beside any other kind's of the same name.
    template <class T, class R, class... A>
    static void ObjectMethod(const char* name, std::function<R(T&, A...)> fn) {
        AddObjectMethod(
            name, typeid(T), [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; },
            [fn](lua_State* L, engine::Object* o) -> int {
                T& self = *dynamic_cast<T*>(o);
                return Call<R>(
                    L, [&](auto&&... a) { return fn(self, a...); }, 2, std::index_sequence_for<A...>{},
                    static_cast<std::tuple<A...>*>(nullptr));
            });
    }
    // A value of a type's table that never changes.
    template <class T>
    static void Constant(lua_State* L, std::string_view path, const char* name, const T& value) {
        LuaBinding::PushTable(L, path);
        LuaTraits<T>::Push(L, value);
        lua_setfield(L, -2, name);
        lua_pop(L, 1);
    }
    // A class-wide variable read through the type's table when a script asks, so it sees later changes.
    template <class T>
    static void Static(lua_State* L, std::string_view path, const char* name, const T* variable) {
        StaticGetter(L, path, name, [variable](lua_State* S) {
            LuaTraits<T>::Push(S, *variable);
            return 1;
        });
    }

    // A property of the engine objects of kind T ("tc.sceneBox"), read through `get` and, when given,
    // written through `set`.
    template <class T, class V>
    static void ObjectProperty(const char* name, std::function<V(T&)> get,
                               std::function<void(T&, V)> set = {}) {
        detail::ObjectField field;
        field.get = [get](lua_State* L, engine::Object* o) {
            if (auto* t = dynamic_cast<T*>(o))
                LuaTraits<std::decay_t<V>>::Push(L, get(*t));
            else
                lua_pushnil(L);
        };
        if (set)
            field.set = [set](lua_State* L, engine::Object* o, int idx) {
                if (auto* t = dynamic_cast<T*>(o)) set(*t, LuaTraits<std::decay_t<V>>::Check(L, idx));
            };
        detail::ObjectFields()[std::string(T::StaticTypeName())][name] = std::move(field);
    }
    // A read-only value of a type's table computed when a script asks ("RemoteService.requestCount").
    template <class V>
    static void StaticProperty(lua_State* L, std::string_view path, const char* name, V (*get)()) {
        StaticGetter(L, path, name, [get](lua_State* S) {
            LuaTraits<std::decay_t<V>>::Push(S, get());
            return 1;
        });
    }

    // A value of a type's table that scripts also write ("RemoteService.onPrepareProcessQueue = fn"):
    // `set` gets the table's stack index 1 and the value at 3.
    static void StaticField(lua_State* L, std::string_view path, const char* name,
                            std::function<int(lua_State*)> get, std::function<int(lua_State*)> set);

    // The script form of a registered object: a script table or value as it is, a bound object in its
    // box; false when the object has no script form.
    static bool PushRegistered(lua_State* L, const ContextObject& object);
    // The bound type whose table is at idx, or none.
    static const std::type_info* TypeOfTable(lua_State* L, int idx);

private:
    // One handler per kind and name (a new state registers them again and replaces its own); the name's
    // entry in the object methods tries each kind in turn, then what was there before.
    static void AddObjectMethod(const char* name, const std::type_info& type, bool (*fits)(engine::Object*),
                                std::function<int(lua_State*, engine::Object*)> call);
    static void StaticGetter(lua_State* L, std::string_view path, const char* name,
                             std::function<int(lua_State*)> get);
    static void MarkTypeTable(lua_State* L, std::string_view path, const std::type_info& type);
    static void AddPusher(const std::type_info& type, Pusher pusher);

    template <class R, class F, size_t... I, class... A>
    static int Call(lua_State* L, F&& f, int first, std::index_sequence<I...>, std::tuple<A...>*) {
        if constexpr (std::is_void_v<R>) {
            f(LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + first)...);
            return 0;
        } else {
            LuaTraits<std::decay_t<R>>::Push(
                L, f(LuaTraits<std::decay_t<A>>::Check(L, static_cast<int>(I) + first)...));
            return 1;
        }
    }
};

// A bound type that crosses as a value of other bindings (a property, a result) says so with
// `template <> struct LuaBoundObject<T> : std::true_type {};` beside its registration.
template <class T>
struct LuaBoundObject : std::false_type {};

template <class T>
struct LuaTraits<std::shared_ptr<T>, std::enable_if_t<LuaBoundObject<T>::value>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& v) { LuaObjectTypes::Push<T>(L, v); }
    static std::shared_ptr<T> Check(lua_State* L, int idx) {
        T* raw = LuaObjectTypes::Check<T>(L, idx);
        if (raw == nullptr) return nullptr;
        return std::static_pointer_cast<T>(detail::ToBox(L, idx)->record);
    }
};

// Registers the game types of the lua library's groups (constants, table holders, models, the server
// client, the box-transport scene) with every new state; once per process.
void InstallBoundGameTypes();

}  // namespace QVLua
