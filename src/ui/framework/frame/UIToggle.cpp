/*
 * Keeps a set of toggles and their group in step. A click or submit asks CommitSelected for the
 * opposite state; a toggle with a group passes that request to HandleToggleChange, which applies
 * the selection rules and calls SetToggle. SetToggle edits the group's index list, then returns to
 * CommitSelected with n set, which stores the flag, refreshes the view and notifies.
 */
#include "ui/framework/frame/UIToggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Ombrel::UIFramework {

void UIToggleBase::SetGroup(UIToggleGroup* g) {
    m_Group = g;
    UpdateViewState();
}

void UIToggleBase::InternalSetGroup(UIToggleGroup* g) { m_Group = g; }

void UIToggleBase::SetToggleLockState(bool lock) {
    if (m_Locked == lock) return;
    SetInteractable(!lock);
    m_Locked = lock;
    UpdateViewState();
}

void UIToggleBase::CommitSelected(bool value, bool sendCallback, bool n) {
    if (m_Selected == value || m_Locked) return;
    if (!m_Group || n) {
        m_Selected = value;
        UpdateViewState();
        if (sendCallback) onChanged.Invoke(value);
        return;
    }
    // The wanted value is not passed on, because the group decides the outcome. A toggle missing
    // from m_OwnedToggles gives index -1, which the group ignores.
    m_Group->HandleToggleChange(m_Group->ToggleIndexOf(this), true);
}

void UIToggleBase::InternalToggle() {
    if (IsActive() && IsInteractable()) {
        CommitSelected(!m_Selected, true, false);
        return;
    }
    // Reached when the toggle is inactive or not interactable: the selection stays, and a group
    // only raises onClick.
    if (m_Group) m_Group->HandleToggleClick(m_Group->ToggleIndexOf(this), IsInteractable());
}

void UIToggleBase::OnPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void UIToggleBase::OnSubmit(engine::BaseEventData&) { InternalToggle(); }

void UIToggleBase::OnEnable() {
    engine::Selectable::OnEnable();
    UpdateViewState();
}

void UIToggle::UpdateViewState() {
    const GraphicState& current = m_Selected ? m_SelectedGraphic : m_Graphic;
    const GraphicState& other = m_Selected ? m_Graphic : m_SelectedGraphic;
    SetTargetGraphic(current.m_TargetGraphic.get());
    SetColors(current.m_Colors);
    SetSpriteState(current.m_SpriteState);
    SetAnimationTriggers(current.m_AnimationTriggers);
    // Hiding comes before showing, so an object that both states require ends up visible.
    if (other.m_RequriedActiveObject && other.m_ActiveTarget)
        other.m_ActiveTarget->gameObject()->SetActive(false);
    if (current.m_RequriedActiveObject && current.m_ActiveTarget)
        current.m_ActiveTarget->gameObject()->SetActive(true);
}

UIToggleBase* UIToggleGroup::At(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_OwnedToggles.size())) return nullptr;
    return m_OwnedToggles[static_cast<size_t>(index)].get();
}

UIToggleBase* UIToggleGroup::selectedToggle() const { return At(mSelectedIndex); }

bool UIToggleGroup::IsSelected(int32_t index) const {
    return std::find(mSelectedIndices.begin(), mSelectedIndices.end(), index) != mSelectedIndices.end();
}

int32_t UIToggleGroup::ToggleIndexOf(const UIToggleBase* toggle) const {
    for (size_t i = 0; i < m_OwnedToggles.size(); ++i)
        if (m_OwnedToggles[i].get() == toggle) return static_cast<int32_t>(i);
    return -1;
}

void UIToggleGroup::Start() {
    for (auto& toggle : m_OwnedToggles)
        if (toggle) toggle->SetGroup(this);
    // Passing false silences only the group's onChanged; the default toggle still raises its own.
    // A default outside the list selects nothing.
    HandleToggleChange(m_DefaultSelected, false);
}

void UIToggleGroup::HandleToggleChange(int32_t index, bool notifyOnChanged) {
    UIToggleBase* toggle = At(index);
    if (toggle == nullptr) return;
    if (toggle->locked()) return;
    const bool on = IsSelected(index);
    if (m_AllowMultiselection) {
        // With a required selection, a selected toggle is dropped only while another remains:
        // {0,2} can lose 2, but {0} keeps 0.
        if (!m_RequiredSelection)
            SetToggle(index, !on, true);
        else if (!on)
            SetToggle(index, true, true);
        else if (mSelectedIndices.size() > 1)
            SetToggle(index, false, true);
    } else {
        const int32_t current = mSelectedIndex;
        // Without a required selection, choosing 2 while 1 is current clears 1 and then sets 2;
        // choosing 2 again clears it and leaves -1.
        if (!m_RequiredSelection) {
            if (index != current && At(current) != nullptr && !on) SetToggle(current, false, true);
            SetToggle(index, !on, true);
        } else if (index != current) {
            if (At(current) != nullptr) SetToggle(current, false, true);
            SetToggle(index, true, true);
        }
    }
    if (notifyOnChanged) onChanged.Invoke(mSelectedIndex);
}

void UIToggleGroup::SetToggle(int32_t index, bool selected, bool n) {
    UIToggleBase* toggle = At(index);
    if (toggle == nullptr) return;
    if (selected) {
        if (!IsSelected(index)) mSelectedIndices.push_back(index);
    } else {
        mSelectedIndices.erase(std::remove(mSelectedIndices.begin(), mSelectedIndices.end(), index),
                               mSelectedIndices.end());
    }
    // The front is the oldest selection still held: picking 2 and then 0 reports 2, and dropping 2
    // reports 0.
    mSelectedIndex = mSelectedIndices.empty() ? -1 : mSelectedIndices.front();
    // n must be true here, since false would send a grouped toggle back into HandleToggleChange.
    // The list is already updated, so listeners of the toggle read the new selection.
    toggle->CommitSelected(selected, true, n);
}

void UIToggleGroup::Select(int32_t index) {
    // HandleToggleChange flips the state, so this check keeps a repeated Select from clearing the
    // toggle.
    if (At(index) != nullptr && !IsSelected(index)) HandleToggleChange(index, true);
}

void UIToggleGroup::Unselect(int32_t index) {
    if (At(index) != nullptr && IsSelected(index)) HandleToggleChange(index, true);
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::UIToggleGroup)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::UIToggle)
