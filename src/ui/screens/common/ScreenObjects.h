#pragma once

// What the screens do with their editor-set references again and again: show or hide one (a reference
// left unset is skipped), and find a model the context holds.

#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/GameContext.h"

namespace screenobjects {

// Sets the object of a component, or the object itself, active or inactive.
template <class T>
void SetShown(const engine::Ptr<T>& p, bool on) {
    if (T* o = p.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            o->SetActive(on);
        else
            o->gameObject()->SetActive(on);
    }
}

// The model of that type the context holds now; null when it holds none.
template <class T>
std::shared_ptr<T> Model() {
    return GameContext::TryRetrieve<T>();
}

}  // namespace screenobjects
