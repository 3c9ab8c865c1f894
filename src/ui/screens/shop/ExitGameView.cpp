/*
 * Wires the panel's two buttons and picks its text whenever properties are set, then hides the
 * panel on either click. With isForce set the cancel button is hidden, which leaves confirm as the
 * one way on. Confirm also runs the ExitGame callback taken from the properties, if there is one.
 */
#include "ui/screens/shop/ExitGameView.h"

#include <functional>
#include <memory>

#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ScreenTexts.h"

void ExitGameView::OnPropertiesSet() {
    if (m_ConfirmBtn) {
        m_ConfirmBtn->onClick().RemoveAllListeners();
        m_ConfirmBtn->onClick().AddListener<&ExitGameView::OnConfirmBtnClick>(this);
    }
    if (m_CancelBtn) {
        m_CancelBtn->onClick().RemoveAllListeners();
        m_CancelBtn->onClick().AddListener<&ExitGameView::OnCancelBtnClick>(this);
    }
    const bool forced = Properties()->isForce;
    if (m_CancelBtn) m_CancelBtn->gameObject()->SetActive(!forced);
    screentexts::SetKeyText(m_DescText.get(), forced ? "account_already_login" : "quit_info");
}

// Falls back from the manager's frame to a parent frame, and with neither hides itself directly,
// so a click still closes the panel.
void ExitGameView::HidePanel() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    if (frame == nullptr) frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->HidePanel(ScreenId());
    else
        Hide(false);
}

void ExitGameView::OnConfirmBtnClick() {
    // The record may go with the hide: the action is taken first.
    const std::function<void()> exitGame = Properties()->ExitGame;
    HidePanel();
    if (exitGame) exitGame();
}

void ExitGameView::OnCancelBtnClick() { HidePanel(); }

ENGINE_COMPONENT_DEFINE(ExitGameView)
