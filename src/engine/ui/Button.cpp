/*
 * Turns clicks and submits into onClick, with Press as the one place that raises it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    // The state changes may destroy the button, so it is pressed only if this pointer still holds.
    const Ptr<Button> alive(this);
    SetPointerDown(true);
    SetPointerDown(false);
    if (alive) Press();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
    // The onClick handlers have just run and may have switched the button off; then no pressed
    // state is shown.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    const float fade = m_Colors.fadeDuration;
    float elapsed = 0.0f;
    while (elapsed < fade) {
        elapsed += Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Button)
