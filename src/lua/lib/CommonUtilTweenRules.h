#pragma once

// What every tween shortcut of the scripts shares: the ease and rotate-mode names, finding the target by
// a start object and a path, and the rule for a duration of exactly 0.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace CommonUtil::detail {

// A null or empty name gives OutQuad; otherwise the name without regard to case, or an ease's decimal
// number; a name that matches nothing is logged as an exception and gives OutQuad.
engine::Ease ResolveEase(std::string_view name);
// The same for rotate modes, with Fast in place of OutQuad.
engine::RotateMode ResolveRotateMode(std::string_view name);

// The common rule: nothing for a missing target; for a duration of exactly 0 `write` puts the end value
// in place and no tween is made; otherwise `start` makes the tween, which gets the named ease.
template <class T, class Write, class Start>
void Shortcut(T* target, float duration, std::string_view ease, Write write, Start start) {
    if (target == nullptr) return;
    if (duration == 0.0f) {
        write(*target);
        return;
    }
    engine::TweenerPtr tween = start(*target);
    tween->SetEase(ResolveEase(ease));
}

// -- lookup (replaced by the shared lookup on merge) --

// The transform of one object: a scene object's, a transform itself, another component's object's;
// anything else or a missing object gives null.
engine::Transform* TransformOf(engine::Object* object);
// The transform at `path` below the start object's transform (an empty path: the start transform).
engine::Transform* FindTransform(engine::Object* root, std::string_view path);

// The component of kind T on the object found; with an empty path, a start object that is a T itself.
template <class T>
T* FindComponent(engine::Object* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    if (path.empty())
        if (auto* self = dynamic_cast<T*>(root)) return self;
    engine::Transform* t = FindTransform(root, path);
    if (t == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<engine::Transform, T>)
        return dynamic_cast<T*>(t);
    else
        return t->gameObject()->GetComponent<T>();
}

}  // namespace CommonUtil::detail
