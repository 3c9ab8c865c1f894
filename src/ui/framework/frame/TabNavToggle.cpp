/*
 * Keeps a tab's lock objects and badge in step with m_Locked: a view update redraws the lock
 * state, and a badge requested on a locked tab stays hidden.
 */
#include "ui/framework/frame/TabNavToggle.h"

namespace Ombrel::UIFramework {

void TabNavToggle::UpdateViewState() {
    UIToggle::UpdateViewState();
    UpdateToggleLockState(m_Locked);
    if (!IsInteractable() && m_Locked) SetBadgeSymbolVisible(false);
}

void TabNavToggle::UpdateToggleLockState(bool locked) {
    if (m_LockObj) m_LockObj->SetActive(locked);
    if (m_UnlockObj) m_UnlockObj->SetActive(!locked);
}

void TabNavToggle::SetBadgeSymbolVisible(bool visible) {
    if (m_BadgeSymbol) m_BadgeSymbol->SetActive(visible && !m_Locked);
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::TabNavToggle)
