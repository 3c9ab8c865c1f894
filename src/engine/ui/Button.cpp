#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    const Ptr<Button> alive(this);
    SetPointerDown(true);
    SetPointerDown(false);
    if (alive) Press();
}

}  // namespace engine
