/*
 * Each button's action runs after the window has closed: the handler first takes what it needs
 * from the properties, then closes, then resumes the battle or clears the battling stage.
 */
#include "ui/screens/shop/ContinueBattleVC.h"

#include <functional>

#include "data/BattleModel.h"
#include "foundation/GameContext.h"
#include "ui/screens/shop/SystemScreenClose.h"

namespace {
template <auto Method>
void Rebind(engine::Button* button, ContinueBattleVC* vc) {
    if (button == nullptr) return;
    // Removed first, so that setting the properties again does not leave two listeners and run the
    // action twice.
    button->onClick().RemoveListener<Method>(vc);
    button->onClick().AddListener<Method>(vc);
}
}  // namespace

void ContinueBattleVC::OnPropertiesSet() {
    if (!battleModel) battleModel = GameContext::TryRetrieve<BattleModel>();
    Rebind<&ContinueBattleVC::OnConfirmBtnClick>(m_ConfirmBtn.get(), this);
    Rebind<&ContinueBattleVC::OnCancelBtnClick>(m_CancelBtn.get(), this);
}

void ContinueBattleVC::OnConfirmBtnClick() {
    // The record may go with the close: the action is taken first.
    const std::function<void()> resume = Properties()->ContinueBattle;
    systemscreens::CloseThroughFrame(*this);
    if (resume) resume();
}

void ContinueBattleVC::OnCancelBtnClick() {
    // Read before the close for the same reason as in OnConfirmBtnClick.
    const bool withProxy = Properties()->userData != nullptr;
    systemscreens::CloseThroughFrame(*this);
    if (withProxy && battleModel) battleModel->ClearBattlingStage(true);
}

ENGINE_COMPONENT_DEFINE(ContinueBattleVC)
