#pragma once

// The addressing rule the scripts' static library shares: a start object (a scene object, its transform, any
// other component, or any other engine object) and a path of child names separated by "/". Every call
// resolves both again, so a script may rename, re-parent, activate or destroy objects between calls. A null
// or destroyed start object, a path that finds nothing and an absent component are never errors: getters
// answer null (or the empty array) and nothing is logged.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "lua/LuaBinding.h"
#include "lua/LuaTraits.h"

namespace engine {
class Canvas;
}

namespace QVLua {

class LuaEnv;

// A type as GetTypeByName resolves it: its names and, for a component kind, its entry of the engine's
// component type registry (none for materials, textures, sprites, clips and records).
struct LuaType {
    std::string Name;
    std::string FullName;
    const engine::ComponentTypes::Entry* component = nullptr;

    bool IsComponentType() const { return component != nullptr && component->isInstance != nullptr; }
    bool IsInstance(const engine::Component* c) const {
        return IsComponentType() && component->isInstance(c);
    }
};
BOOST_DESCRIBE_STRUCT(LuaType, (), (Name, FullName))

class LuaLookup {
public:
    // The transform of a single object: a scene object's, a transform itself, a component's object's; none
    // for any other kind of object or a missing one.
    static engine::Transform* TransformOf(engine::Object* obj);

    // The lookup rule: the start transform, or its descendant at the relative path.
    static engine::Transform* GetChild(engine::Object* root, std::string_view path);
    static bool HasChild(engine::Object* root, std::string_view path) {
        return GetChild(root, path) != nullptr;
    }
    static engine::Transform* GetTransform(engine::Object* root, std::string_view path) {
        return GetChild(root, path);
    }
    static engine::GameObject* GetGameObject(engine::Object* root, std::string_view path);
    // The first component the engine's by-name lookup finds on the object found.
    static engine::Component* GetComponent(engine::Object* root, std::string_view path,
                                           std::string_view typeName);
    // The index-th direct child; none when the index is negative or not below the number of children.
    static engine::Transform* GetChildAt(engine::Object* root, std::string_view path, int32_t index);
    // The first component of the GetTypeByName type on the object found or below it, inactive ones included;
    // a name that does not resolve logs "Invalid component, type: {0}" and answers none.
    static engine::Component* GetComponentInChildren(engine::Object* root, std::string_view path,
                                                     std::string_view typeName);
    static std::vector<engine::Component*> GetComponentsInChildren(engine::Object* root,
                                                                   std::string_view path,
                                                                   std::string_view typeName,
                                                                   bool includeInactive);
    // The component added, or with allowMultiple false the one already there; engine failures are logged as
    // exceptions and answer none.
    static engine::Component* AddComponent(engine::Object* root, std::string_view path,
                                           std::string_view typeName, bool allowMultiple);

    // Typed accessors for the typed functions of the library.
    template <class T>
    static T* GetComponent(engine::Object* root, std::string_view path) {
        if (path.empty())
            if (T* self = dynamic_cast<T*>(root); self != nullptr && engine::IsAlive(self)) return self;
        engine::Transform* t = GetChild(root, path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetComponent(engine::Object* root, std::string_view path, bool autoAdd) {
        engine::GameObject* go = GetGameObject(root, path);
        if (go == nullptr) return nullptr;
        T* found = go->GetComponent<T>();
        if (found == nullptr && autoAdd) found = go->AddComponent<T>();
        return found;
    }

    // Own types by full name (the component registry's and the binding's), then the engine's component
    // types by registered name, then the fixed table of sixteen engine names; none otherwise.
    static std::optional<LuaType> GetTypeByName(std::string_view typeName);
    static std::string GetAssemblyQualifiedName(std::string_view typeName, std::string_view typeAssembly,
                                                std::string_view version = "0.0.0.0",
                                                std::string_view culture = "neutral",
                                                std::string_view publicKeyToken = "null");
    // A canvas start object itself (the path ignored), else the nearest canvas on the object found or above.
    static engine::Canvas* LookUpCanvas(engine::Object* root, std::string_view path);

    // Every component of the type on the object and its descendants, in pre-order.
    static std::vector<engine::Component*> ComponentsOfType(engine::GameObject* go, const LuaType& type,
                                                            bool includeInactive);
    // The shared "Invalid component, type: {0}" line.
    static void LogInvalidType(std::string_view typeName);

    // The box behind a script value (a record or an engine object), or none.
    static detail::LuaBox* BoxOf(const LuaValue& v);

    // An enumeration value by name, without regard to case, or by its decimal number; an empty text or one
    // that names no value throws std::invalid_argument (callers log it as an exception).
    using EnumNames = std::initializer_list<std::pair<std::string_view, int32_t>>;
    static int32_t ParseEnumName(std::string_view text, std::string_view enumName, EnumNames names);
};

namespace detail {
template <class T>
struct ScriptArg {
    using type = std::decay_t<T>;
};
template <>
struct ScriptArg<std::string_view> {
    using type = std::string;  // a text from the script, viewed for the call
};
}  // namespace detail

// The script table of the general static library.
inline constexpr const char* kCommonUtil = "CommonUtil";

// Makes a static function callable from the scripts as CommonUtil.<name>; text parameters taken as views
// arrive as texts (nil as the empty text).
template <class R, class... A>
void BindCommonUtil(lua_State* L, const char* name, R (*fn)(A...)) {
    LuaBinding::Function(L, kCommonUtil, name,
                         std::function<R(typename detail::ScriptArg<A>::type...)>(
                             [fn](typename detail::ScriptArg<A>::type... args) -> R { return fn(args...); }));
}

// CommonUtil's lookup functions for the scripts.
void RegisterLuaLookup(LuaEnv& env);

}  // namespace QVLua
