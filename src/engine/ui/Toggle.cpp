/*
 * Keeps an on/off state, shows it on a graphic and lets a group hold its toggles to one choice.
 * Every state change passes through Set, which applies the group's rule, stores the state, has the
 * group turn the others off, updates the graphic and raises the event last. Membership follows
 * activity: a toggle registers when enabled or when given a group while active, and unregisters
 * when disabled or destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Set(bool on, bool notify) {
    // Setting the same state raises nothing. This also ends the group's round of calls at toggles
    // that are already off.
    if (on == m_IsOn) return;
    // The one toggle that is on in a group without switch-off stays on.
    ToggleGroup* g = m_Group.get();
    if (!on && g != nullptr && !g->allowSwitchOff() && IsActive() && g->isActiveAndEnabled()) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    // Stored before the group is told. With A on and B being turned on, A's Set(false) finds B
    // among the on toggles and may go off; stored later, A would refuse.
    m_IsOn = on;
    if (on && g != nullptr && IsActive()) g->NotifyToggleOn(this, notify);
    PlayEffect();
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = m_Graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.get()) old->UnregisterToggle(this);
    m_Group = Ptr<ToggleGroup>(group);
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(this);
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = Ptr<Graphic>(g);
    PlayEffect();
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.get()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(this);
    Selectable::OnDestroy();
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    for (const auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Slots whose toggle now reads as null are dropped in the same sweep.
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(),
                       [toggle](const Ptr<Toggle>& t) { return t.get() == nullptr || t.get() == toggle; }),
        toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Walks a fresh vector, since listeners may register or unregister toggles meanwhile.
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// "Active" here means on; IsActive is not asked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = m_AllowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on.
    m_AllowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = old;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Toggle)
ENGINE_COMPONENT_DEFINE(engine::ToggleGroup)
