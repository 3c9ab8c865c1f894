#pragma once

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Copies a game object with its children and components (designer fields copied, references inside
// the hierarchy pointed at the copies). The copy's root gets the engine's "(Clone)" name suffix; its
// Awake and OnEnable run inside this call. The copy lands in the active scene (or under `parent`),
// keeping its local values relative to the parent unless worldPositionStays.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and answers the matching component of the copy.
template <class T>
requires(std::is_base_of_v<Component, T>) T* Instantiate(const T* original, Transform* parent = nullptr,
                                                         bool worldPositionStays = false) {
    if (original == nullptr || original->IsDestroyed()) return nullptr;
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = Engine::Current().CloneObject(original->gameObject(), parent, worldPositionStays,
                                                     nullptr, nullptr, &map);
    if (copy == nullptr) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
}

template <class T>
requires(std::is_base_of_v<Component, T>) T* Instantiate(const T* original, const Vector3& position,
                                                         const Quaternion& rotation,
                                                         Transform* parent = nullptr) {
    if (original == nullptr || original->IsDestroyed()) return nullptr;
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy =
        Engine::Current().CloneObject(original->gameObject(), parent, false, &position, &rotation, &map);
    if (copy == nullptr) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
}

}  // namespace engine
