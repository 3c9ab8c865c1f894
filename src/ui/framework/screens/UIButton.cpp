/*
 * Turns pointer clicks and submit events into one click event that carries the button. Both go
 * through Press, which checks that the button is active and interactable; only pointer clicks are
 * throttled. Submit also shows the pressed look for a while by means of a coroutine.
 */
#include "ui/framework/screens/UIButton.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Kestrum::UI {

void UIButton::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke(this);
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerEventData::InputButton::Left) return;
    const float now = engine::Time::unscaledTime();
    // lastClickTime starts below zero, so the first click is never throttled.
    if (m_ClickMinInterval > 0.0f && lastClickTime > 0.0f && now - lastClickTime < m_ClickMinInterval) return;
    Press();
    // Dropped clicks don't move this time. With an interval of 0.3 and a click taken at 10.0, one
    // at 10.2 is ignored and one at 10.4 passes.
    lastClickTime = now;
}

void UIButton::OnSubmit(engine::BaseEventData&) {
    Press();
    // Tested again because a click listener may just have disabled the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(FinishSubmit());
}

engine::Routine UIButton::FinishSubmit() {
    const float fade = m_Colors.fadeDuration;
    float elapsed = 0.0f;
    while (elapsed < fade) {
        elapsed += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // Asks for the state now, since it may have changed during the fade.
    DoStateTransition(currentSelectionState(), false);
}

void UIButton::OnApplicationPause(bool paused) {
    if (paused || currentSelectionState() == SelectionState::Normal) return;
    engine::EventSystem* system = engine::EventSystem::current();
    if (system == nullptr) return;
    engine::PointerEventData data(system);
    engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(
        gameObject(), data, [](engine::IPointerUpHandler& h, engine::BaseEventData& e) {
            h.OnPointerUp(static_cast<engine::PointerEventData&>(e));
        });
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UIButton)
