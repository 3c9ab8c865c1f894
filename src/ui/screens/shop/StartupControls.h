#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace ShopScreens {

// Removed, then added: a view wired or loaded again has one handler per button.
template <auto Method, class T>
void RebindClick(const engine::Ptr<engine::Button>& button, T* owner) {
    if (!button) return;
    button->onClick().template RemoveListener<Method>(owner);
    button->onClick().template AddListener<Method>(owner);
}

template <auto Method, class T>
void UnbindClick(const engine::Ptr<engine::Button>& button, T* owner) {
    if (button) button->onClick().template RemoveListener<Method>(owner);
}

}  // namespace ShopScreens
