/*
 * Turns pointer, selection and interactability changes into one visible state for a control. The
 * event handlers set flags, currentSelectionState reduces them to a state, and DoStateTransition
 * shows it as a tint, a sprite or an animation trigger, depending on m_Transition. shown_ and
 * shownState_ remember what was last applied so that an unchanged state is not applied again.
 * Setters that alter the look clear shown_ first, because the state may be the same while its
 * appearance is not.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::SetInteractable(bool on) {
    if (m_Interactable == on) return;
    m_Interactable = on;
    // A control that can no longer be used cannot stay selected.
    if (!on) hasSelection_ = false;
    // Forgets the last applied state, so the evaluation below applies the look even if the state
    // comes out the same.
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTransition(Transition t) {
    if (m_Transition == t) return;
    m_Transition = t;
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_Colors = c;
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
    m_SpriteState = s;
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& t) {
    m_AnimationTriggers = t;
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_TargetGraphic = Ptr<Graphic>(g);
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Null when the target graphic is missing or is not an Image; DoSpriteSwap then does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(m_TargetGraphic.get()); }

void Selectable::SetImage(Image* img) { SetTargetGraphic(img); }

// Several flags can be set at once and the first match wins. A selected control under the pointer
// shows Selected, while holding the button down on it shows Pressed. Disabled hides all the flags
// without clearing them.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::SetPointerInside(bool inside) {
    if (isPointerInside_ == inside) return;
    isPointerInside_ = inside;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetPointerDown(bool down) {
    if (isPointerDown_ == down) return;
    isPointerDown_ = down;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSelected(bool selected) {
    if (hasSelection_ == selected) return;
    hasSelection_ = selected;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = eventData.eventSystem()) es->SetSelectedGameObject(gameObject(), eventData);
    }
    // Recorded even when the control is not interactable. If it becomes usable while the button is
    // still held, it then shows Pressed.
    SetPointerDown(true);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    SetPointerDown(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) { SetPointerInside(true); }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { SetPointerInside(false); }
void Selectable::OnSelect(BaseEventData& /*eventData*/) { SetSelected(true); }
void Selectable::OnDeselect(BaseEventData& /*eventData*/) { SetSelected(false); }

// Applies the current state with a fade, unless it is already showing. An inactive control is
// skipped without touching shown_; OnEnable applies the state later.
void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    const SelectionState state = currentSelectionState();
    if (shown_ && state == shownState_) return;
    DoStateTransition(state, false);
}

// Drops all interaction flags and puts back the neutral look at once. It calls the effect methods
// directly because DoStateTransition returns early when the object is inactive in the hierarchy,
// which can be the case while it is being disabled.
void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    const std::string trigger = m_AnimationTriggers.normalTrigger;
    switch (m_Transition) {
        case Transition::ColorTint:
            StartColorTween(Color::white(), true);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(nullptr);
            break;
        case Transition::Animation:
            TriggerAnimation(trigger);
            break;
        case Transition::None:
            break;
    }
    // The neutral look matches no recorded state, so the next evaluation has to apply one.
    shown_ = false;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    // Recorded only after the activity check, so a state that was skipped is not taken as shown.
    shown_ = true;
    shownState_ = state;
    Color tint = m_Colors.normalColor;
    // Stays null for Normal, so a sprite swap then clears the override instead of setting one.
    std::shared_ptr<Sprite> sprite;
    std::string trigger = m_AnimationTriggers.normalTrigger;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = m_Colors.highlightedColor;
            sprite = m_SpriteState.highlightedSprite;
            trigger = m_AnimationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = m_Colors.pressedColor;
            sprite = m_SpriteState.pressedSprite;
            trigger = m_AnimationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = m_Colors.selectedColor;
            sprite = m_SpriteState.selectedSprite;
            trigger = m_AnimationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = m_Colors.disabledColor;
            sprite = m_SpriteState.disabledSprite;
            trigger = m_AnimationTriggers.disabledTrigger;
            break;
    }
    switch (m_Transition) {
        case Transition::ColorTint:
            StartColorTween(tint * m_Colors.colorMultiplier, instant);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(sprite);
            break;
        case Transition::Animation:
            TriggerAnimation(trigger);
            break;
        case Transition::None:
            break;
    }
}

void Selectable::StartColorTween(const Color& target, bool instant) {
    // A duration of 0 makes the change immediate, as needed when the control is enabled or
    // cleared.
    if (Graphic* g = m_TargetGraphic.get())
        g->CrossFadeColor(target, instant ? 0.0f : m_Colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    if (Image* img = image()) img->SetOverrideSprite(sprite);
}

// Does nothing for an empty trigger name. lastTrigger_ is set before the animator is looked up, so
// it records the request even when there is no active animator to receive it.
void Selectable::TriggerAnimation(const std::string& trigger) {
    if (m_Transition != Transition::Animation || trigger.empty()) return;
    lastTrigger_ = trigger;
    Animator* animator = GetComponent<Animator>();
    if (animator == nullptr || !animator->isActiveAndEnabled()) return;
    // Only the new state's trigger may stay set, or the animator would take the older ones next.
    const AnimationTriggers& t = m_AnimationTriggers;
    for (const std::string* name :
         {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger, &t.disabledTrigger})
        if (!name->empty()) animator->ResetTrigger(*name);
    animator->SetTrigger(trigger);
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    // A graphic assigned beforehand is kept; otherwise one on the same object is used.
    if (!m_TargetGraphic) m_TargetGraphic = Ptr<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // A press from before the control was enabled must not show as Pressed. The state is then
    // applied directly and without a fade, whatever shown_ says.
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

// A group can change what IsInteractable returns while m_Interactable stays the same, so the state
// is worked out again.
void Selectable::OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(); }

// An animation can write the colours or other fields without going through the setters, so the
// look is applied again even if the state is unchanged.
void Selectable::OnDidApplyAnimationProperties() {
    shown_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Selectable)
