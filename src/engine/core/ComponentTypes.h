#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Component;

// Component types by name: what templates, scenes and scripts use to add and find components.
// Each library registers its types at start (no static-initialisation tricks).
class ComponentTypes {
public:
    struct Entry {
        std::string name;
        std::function<Component*(GameObject*)> add;        // empty for abstract types
        std::function<bool(const Component*)> isInstance;  // derived types count
        // Extension points filled by other engine layers (the template reader sets designer fields).
        std::function<void(Component*, const void* data)> readFields;
        // The C++ type of types registered with Register<T> (none for bases put by name only), so callers
        // can name a type by its full name.
        const std::type_info* type = nullptr;
    };

    template <class T>
    static Entry& Register(std::string name = std::string(T::StaticTypeName())) {
        Entry e;
        e.name = name;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            e.add = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
        e.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        e.type = &typeid(T);
        return Put(std::move(e));
    }

    static Entry& Put(Entry entry);
    static const Entry* Find(std::string_view name);
    static Component* Add(GameObject* go, std::string_view name);
    // By the registry when the name is registered, else by the component's own type name.
    static bool IsInstanceOf(const Component* c, std::string_view name);
    static std::vector<std::string> Names();
    // The engine's own types (Transform, ...).
    static void RegisterCoreTypes();
};

}  // namespace engine
