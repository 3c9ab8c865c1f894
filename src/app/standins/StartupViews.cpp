#include "app/standins/StartupViews.h"

#include <memory>

#include "app/standins/PlatformStandIns.h"
#include "platform/PlatformController.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/GameContext.h"

void NetErrorView::OnLoad(const std::string& descKey, const char* firstBtnKey, const char* secondBtnKey,
                          bool hideFirst) {
    description = descKey;
    if (firstBtnKey != nullptr) firstButton = firstBtnKey;
    if (secondBtnKey != nullptr) secondButton = secondBtnKey;
    firstButtonShown = !hideFirst;
}

void NetErrorView::OnLoadCheating(const std::string& text) {
    description = text;
    secondButton = "version_exit";
    firstButtonShown = false;
}

void NetErrorView::Press(int32_t code) {
    if (code == 1 && !firstButtonShown) return;
    gameObject()->SetActive(false);
    // The action may show the dialog again: take it first.
    std::function<void(int32_t)> action = closeAction;
    if (action) action(code);
}

void CheckVersionView::OnLoad(bool forceUpdate, const std::string& updateUrl) {
    forced = forceUpdate;
    url = updateUrl;
    text = forceUpdate ? "version_upgrade_tips2" : "version_upgrade_tips1";
}

// The store opens at the system answer's download address, which the controller reads itself.
void CheckVersionView::Confirm() { Tarvolin::PlatformContorller::PlatformController::Inst().OpenStore(); }

void CheckVersionView::Press(int32_t code) {
    if (code == 1 && forced) return;
    gameObject()->SetActive(false);
    std::function<void(int32_t)> action = closeAction;
    if (action) action(code);
}

void AntiIndulgenceView::ConfirmAndVerify() {
    if (GameContext::Main().Contains<IModelProxy>()) {
        auto proxy = GameContext::Retrieve<IModelProxy>();
        proxy->SetIsConfrimUserProtocol(true);
        proxy->SetIsAntiIndulgencePassed(true);
    }
    gameObject()->SetActive(false);
    std::function<void()> action = std::move(m_OnVerifySuccess);
    m_OnVerifySuccess = nullptr;
    if (action) action();
}

void SelectServerView::Choose(int32_t serverId) {
    if (onChoose) onChoose(serverId);
}

void SelectServerView::Close() {
    gameObject()->SetActive(false);
    std::function<void()> action = onClose;
    if (action) action();
}

void LoginToPlatformTipsView::Show(const std::string& text, const std::string& left,
                                   std::function<void()> leftAction, const std::string& right,
                                   std::function<void()> rightAction) {
    textKey = text;
    leftKey = left;
    rightKey = right;
    left_ = std::move(leftAction);
    right_ = std::move(rightAction);
    gameObject()->SetActive(true);
}

void LoginToPlatformTipsView::PressLeft() {
    gameObject()->SetActive(false);
    std::function<void()> action = left_;
    if (action) action();
}

void LoginToPlatformTipsView::PressRight() {
    if (rightKey.empty()) return;
    gameObject()->SetActive(false);
    std::function<void()> action = right_;
    if (action) action();
}

ENGINE_COMPONENT_DEFINE(PreloadView)
ENGINE_COMPONENT_DEFINE(NetErrorView)
ENGINE_COMPONENT_DEFINE(CheckVersionView)
ENGINE_COMPONENT_DEFINE(AntiIndulgenceView)
ENGINE_COMPONENT_DEFINE(SelectServerView)
ENGINE_COMPONENT_DEFINE(LoginToPlatformTipsView)
