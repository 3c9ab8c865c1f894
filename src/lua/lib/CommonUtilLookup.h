#pragma once

// The scripts' lookup of an object by a start object and a path, as the control and widget functions
// of CommonUtil use it. Replaced by the shared lookup on merge.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QVLua::CommonUtilLookup {

// The transform a start object stands for: a transform itself, a scene object's or a component's;
// null for a missing (null or destroyed) object and for other engine objects (materials, textures).
inline engine::Transform* TransformOf(engine::Object* root) {
    if (root == nullptr || root->IsDestroyed()) return nullptr;
    if (auto* t = dynamic_cast<engine::Transform*>(root)) return t;
    if (auto* go = dynamic_cast<engine::GameObject*>(root)) return go->transform();
    if (auto* c = dynamic_cast<engine::Component*>(root)) return c->transform();
    return nullptr;
}

// The descendant at a "/"-separated path below the start (the start itself for an empty path).
inline engine::Transform* GetChild(engine::Object* root, std::string_view path) {
    engine::Transform* start = TransformOf(root);
    if (start == nullptr || path.empty()) return start;
    return start->Find(path);
}

// The T of the object found; with an empty path a start object that already is a T is answered itself.
template <class T>
T* GetComponent(engine::Object* root, std::string_view path) {
    if (root == nullptr || root->IsDestroyed()) return nullptr;
    if (path.empty())
        if (auto* t = dynamic_cast<T*>(root)) return t;
    engine::Transform* found = GetChild(root, path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace QVLua::CommonUtilLookup
