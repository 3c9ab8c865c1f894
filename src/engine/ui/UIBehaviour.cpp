/*
 * Looks up the object's UI rectangle and, on Awake, adds one when there is none; without a game
 * object both lookups give null.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
    return gameObject() != nullptr ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

RectTransform* UIBehaviour::EnsureRectTransform() {
    if (RectTransform* rt = rectTransform()) return rt;
    if (gameObject() == nullptr) return nullptr;
    return gameObject()->AddComponent<RectTransform>();
}

void UIBehaviour::Awake() { EnsureRectTransform(); }

}  // namespace engine
