/*
 * Fills the window with its title and text, and puts the player id on the system clipboard on
 * request. The copy button is hidden when the id is empty.
 */
#include "ui/screens/shop/InfoVC.h"

#include "engine/core/Clipboard.h"
#include "ui/screens/shop/SystemScreenClose.h"

namespace {
template <auto Method>
void Rebind(engine::Button* button, InfoVC* vc) {
    // Removing before adding keeps one subscription per button however often the properties are
    // set.
    if (button == nullptr) return;
    button->onClick().RemoveListener<Method>(vc);
    button->onClick().AddListener<Method>(vc);
}
}  // namespace

void InfoVC::OnPropertiesSet() {
    const std::shared_ptr<InfoProperties>& p = Properties();
    if (m_TileText) m_TileText->SetText(p->tile);
    // Set without raising the field's change event, since the player typed nothing.
    if (m_MessageText) m_MessageText->SetTextWithoutNotify(p->message);
    if (m_CopyPlayerIdBtn) m_CopyPlayerIdBtn->gameObject()->SetActive(!p->playerId.empty());
    Rebind<&InfoVC::OnCloseBtnClick>(m_CloseBtn.get(), this);
    Rebind<&InfoVC::OnCopyPlayerIdBtnClick>(m_CopyPlayerIdBtn.get(), this);
}

void InfoVC::OnCloseBtnClick() { systemscreens::CloseThroughFrame(*this); }

void InfoVC::OnCopyPlayerIdBtnClick() {
    const std::string& id = Properties()->playerId;
    if (!id.empty()) engine::GUIUtility::SetSystemCopyBuffer(id);
}

ENGINE_COMPONENT_DEFINE(InfoVC)
