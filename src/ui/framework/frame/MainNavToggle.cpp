/*
 * Draws a navigation tab from the lock, selection and interactable state inherited from UIToggle.
 * SetBadgeSymbolVisible reads the lock only when it is called, so unlocking a tab does not bring
 * its badge back: the owner has to ask for the badge again.
 */
#include "ui/framework/frame/MainNavToggle.h"

#include "engine/core/GameObject.h"

namespace Ombrel::UIFramework {

void MainNavToggle::Awake() {
    UIToggle::Awake();
    badgeSymbolGraphics.clear();
    if (m_BadgeSymbol) {
        for (engine::Graphic* g : m_BadgeSymbol->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
            badgeSymbolGraphics.emplace_back(g);
    }
}

void MainNavToggle::UpdateViewState() {
    UIToggle::UpdateViewState();
    UpdateToggleLockState(m_Locked);
    if (IsInteractable()) {
        const engine::Color& c = m_Selected ? m_IconSelectedColor : m_IconNormalColor;
        if (m_Icon) m_Icon->SetColor(c);
        if (m_Text) m_Text->SetColor(c);
        return;
    }
    // The graphics stay switched on from an earlier check, so a tab that becomes locked must turn
    // them off here.
    if (m_Locked) SetBadgeSymbolVisible(false);
    // Only the icon takes the disabled colour; the label keeps its last one.
    if (m_Icon) m_Icon->SetColor(m_IconDisableColor);
}

void MainNavToggle::UpdateToggleLockState(bool locked) {
    if (m_Icon) m_Icon->SetEnabled(!locked);
    if (m_Text) m_Text->SetEnabled(!locked);
    if (m_LockIcon) m_LockIcon->SetEnabled(locked);
}

void MainNavToggle::SetBadgeSymbolVisible(bool visible) {
    for (const auto& g : badgeSymbolGraphics)
        if (g) g->SetEnabled(visible && !m_Locked);
}

engine::Vector3 MainNavToggle::IconPos() const {
    return m_Icon ? m_Icon->transform()->position() : engine::Vector3::zero();
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::MainNavToggle)
