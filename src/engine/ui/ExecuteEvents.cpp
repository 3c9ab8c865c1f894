/*
 * Helpers for sending events: a receiver check, a step up the hierarchy, a guarded call, and casts
 * that throw when the event data is of the wrong kind.
 */
#include "engine/ui/ExecuteEvents.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

bool ExecuteEvents::ShouldSendTo(const Component* c) {
    if (c == nullptr || c->IsDestroyed()) return false;
    // A Behaviour must also be active and enabled; other components pass once they are alive.
    if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

GameObject* ExecuteEvents::Parent(const GameObject* go) {
    Transform* parent = go->transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

void ExecuteEvents::Run(Component* handler, const std::function<void()>& call) {
    try {
        // A std::exception ends here, logged against the handler, so the caller carries on;
        // anything else thrown still propagates.
        call();
    } catch (const std::exception& ex) {
        Debug::LogException(ex, handler);
    }
}

PointerEventData& ExecuteEvents::AsPointer(BaseEventData& d) {
    auto* p = dynamic_cast<PointerEventData*>(&d);
    if (p == nullptr) throw std::invalid_argument("a pointer event was sent without pointer data");
    return *p;
}

AxisEventData& ExecuteEvents::AsAxis(BaseEventData& d) {
    auto* a = dynamic_cast<AxisEventData*>(&d);
    if (a == nullptr) throw std::invalid_argument("a move event was sent without axis data");
    return *a;
}

}  // namespace engine
