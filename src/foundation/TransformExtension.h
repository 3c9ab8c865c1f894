#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Kestrum::Common {

class TransformExtension {
public:
    // Local placement back to identity, zero and one.
    static void Reset(engine::Transform* transform);
    // Re-parents keeping the world placement, then resets the local placement.
    static void SetParentAndReset(engine::Transform* transform, engine::Transform* parent);
    // The rectangle fills its parent.
    static void ToFull(engine::RectTransform* rectTransform);
    // How far the content is scrolled, in content units, each axis within 0 .. content - viewport.
    static engine::Vector2 CalcScrollPostion(const engine::ScrollRect* scrollRect);

    template <class T>
    static T* GetOrAddComponent(engine::Transform* transform) {
        if (!engine::IsAlive(transform)) return nullptr;
        T* found = transform->GetComponent<T>();
        return found != nullptr ? found : transform->gameObject()->template AddComponent<T>();
    }
    // The components T on the object and its descendants whose object has exactly that tag.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenByTag(const engine::Component* component,
                                                        std::string_view tag, bool includeInactive) {
        std::vector<T*> out;
        if (!engine::IsAlive(component)) return out;
        for (T* c : component->gameObject()->template GetComponentsInChildren<T>(includeInactive))
            if (c->gameObject()->tag() == tag) out.push_back(c);
        return out;
    }
};

}  // namespace Kestrum::Common
