/*
 * Passes the ad flow's loading panel, tips and confirm dialog on to whichever game controller
 * exists at the moment of the call, so no pointer is kept here. When there is no controller, the
 * loading and tips calls do nothing.
 */
#include "app/hub/GameControllerAdHost.h"

#include <memory>

#include "app/hub/GameController.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIManager.h"

void GameControllerAdHost::Install() {
    // The test leaves an earlier registration in place, so calling this twice keeps the first
    // host.
    if (!GameContext::Main().Contains<IAdGameHost>())
        GameContext::Register<IAdGameHost>(std::make_shared<GameControllerAdHost>());
}

void GameControllerAdHost::ShowLoading(std::function<void()> closeAction) {
    if (GameController* game = GameController::Instance(); game != nullptr)
        game->ShowLoading(LoadingCloseType::WaitTimeClose, std::move(closeAction));
}

void GameControllerAdHost::HideLoading() {
    if (GameController* game = GameController::Instance(); game != nullptr) game->HideLoading();
}

void GameControllerAdHost::ShowTipsText(const std::string& key) {
    if (GameController* game = GameController::Instance(); game != nullptr) game->ShowTipsText(key);
}

bool GameControllerAdHost::ShowDialogView(const std::string& textKey, std::function<void()> confirm,
                                          std::function<void()> cancel) {
    // The dialog is the UI front's: without one no button could ever answer.
    if (Veltrane::UIManager::main() == nullptr) return false;
    GameController::Instance()->ShowDialogView(TextLocalization::GetLocalization(textKey), "", std::move(confirm), std::move(cancel),
                         true, {});
    // True means only that the dialog was handed over; the player's answer arrives later through
    // confirm or cancel.
    return true;
}
