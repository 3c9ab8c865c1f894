/*
 * Runs three message boxes that report which button was pressed through a stored std::function.
 * The first two are filled by a load call, which binds their click handlers but does not activate
 * the game object; Close unbinds the handlers and hides the box. The third binds its handlers once
 * in Start, keeps them while hidden, and is filled and activated by Show. A click that answers a
 * box hides it first and then runs a copy of the stored action, so that action may open the same
 * box again.
 */
#include "ui/screens/shop/StartupDialogs.h"

#include "config/TextLocalizationResolvers.h"
#include "platform/PlatformController.h"
#include "ui/screens/shop/StartupControls.h"

namespace {

using ShopScreens::RebindClick;
using ShopScreens::UnbindClick;

void ShowButton(const engine::Ptr<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

void SetKey(const engine::Ptr<TextLocalization>& label, const std::string& key) {
    if (label && !key.empty()) label->SetKey(key, true);
}

}  // namespace

// With retry false, the retry button's handlers are left untouched; the load that passes false
// hides that button as well.
void NetErrorView::AddHandlers(bool retry) {
    // Removed first: a dialog loaded again before it closed still answers a click once.
    if (retry) RebindClick<&NetErrorView::OnRetryBtnClick>(m_RetryBtn, this);
    RebindClick<&NetErrorView::OnExitBtnClick>(m_ExitBtn, this);
}

void NetErrorView::OnLoad(const std::string& descLangKey, const std::string& btn1LangKey,
                          const std::string& btn2LangKey, bool notShowRetryBtn) {
    SetKey(m_DescText, descLangKey);
    SetKey(m_RetryBtnText, btn1LangKey);
    SetKey(m_ExitBtnText, btn2LangKey);
    // The flag is negative: true hides the retry button, false shows it. Its handler is bound in
    // either case, and Close takes both off again.
    ShowButton(m_RetryBtn, !notShowRetryBtn);
    AddHandlers(true);
}

// Unlike OnLoad, this passes the description on even when it is empty, since it does not go
// through the SetKey helper.
void NetErrorView::OnLoadCheating(const std::string& content) {
    // A text that is no key shows as it is.
    if (m_DescText) m_DescText->SetKey(content, true);
    SetKey(m_ExitBtnText, "version_exit");
    ShowButton(m_RetryBtn, false);
    AddHandlers(false);
}

// Unbinds both buttons whichever load came before. After OnLoadCheating the retry handler may not
// be bound, so this relies on removing an absent listener being harmless, as RebindClick does on a
// first load.
void NetErrorView::Close() {
    UnbindClick<&NetErrorView::OnRetryBtnClick>(m_RetryBtn, this);
    UnbindClick<&NetErrorView::OnExitBtnClick>(m_ExitBtn, this);
    gameObject()->SetActive(false);
}

void NetErrorView::OnRetryBtnClick() {
    // Closing has to come before the action. If the action loads the dialog again, a later Close
    // would unbind the new handlers and hide the dialog just opened.
    Close();
    // The action may load the dialog again, with another action.
    std::function<void(int32_t)> action = closeAction;
    if (action) action(1);
}

void NetErrorView::OnExitBtnClick() {
    Close();
    // Runs from a copy: an action that assigns closeAction anew would otherwise replace the
    // function while it is still executing.
    std::function<void(int32_t)> action = closeAction;
    if (action) action(2);
}

// A forced update shows the second tip with exit in place of later; an optional one shows the
// first tip with later in place of exit. The tip is looked up here and set as finished text, not
// as a key.
void CheckVersionView::OnLoad(bool forceUpdate, const std::string& url) {
    updateUrl = url;
    RebindClick<&CheckVersionView::OnConfirmBtnClick>(m_ConfirmBtn, this);
    RebindClick<&CheckVersionView::OnLaterBtnClick>(m_LaterBtn, this);
    RebindClick<&CheckVersionView::OnExitBtnClick>(m_ExitBtn, this);
    if (m_TipsText)
        m_TipsText->SetText(
            TextLocalizationResolvers::GetLocalization(forceUpdate ? "version_upgrade_tips2" : "version_upgrade_tips1"));
    ShowButton(m_LaterBtn, !forceUpdate);
    ShowButton(m_ExitBtn, forceUpdate);
}

void CheckVersionView::Close() {
    UnbindClick<&CheckVersionView::OnConfirmBtnClick>(m_ConfirmBtn, this);
    UnbindClick<&CheckVersionView::OnLaterBtnClick>(m_LaterBtn, this);
    UnbindClick<&CheckVersionView::OnExitBtnClick>(m_ExitBtn, this);
    gameObject()->SetActive(false);
}

// Does not close or report through closeAction, so the handlers stay bound and the store can be
// opened again from the same prompt.
void CheckVersionView::OnConfirmBtnClick() {
    Tarvolin::PlatformContorller::PlatformController::Inst().OpenStore();
}

void CheckVersionView::OnLaterBtnClick() {
    // Close first, then the copied action, for the same reason as in NetErrorView: the action may
    // load this prompt again.
    Close();
    std::function<void(int32_t)> action = closeAction;
    if (action) action(1);
}

void CheckVersionView::OnExitBtnClick() {
    Close();
    std::function<void(int32_t)> action = closeAction;
    if (action) action(2);
}

void LoginToPlatformTipsView::Start() {
    // The handlers are added without a removal first, so this flag is what keeps a second call
    // from doubling them.
    if (wired_) return;
    wired_ = true;
    if (m_LeftBtn) m_LeftBtn->onClick().AddListener<&LoginToPlatformTipsView::OnLeftBtnClick>(this);
    if (m_RightBtn) m_RightBtn->onClick().AddListener<&LoginToPlatformTipsView::OnRightBtnClick>(this);
}

void LoginToPlatformTipsView::OnDestroy() {
    UnbindClick<&LoginToPlatformTipsView::OnLeftBtnClick>(m_LeftBtn, this);
    UnbindClick<&LoginToPlatformTipsView::OnRightBtnClick>(m_RightBtn, this);
}

// May be called again for a new message without rebinding: the click handlers read action1 and
// action2 at the time of the click. Both actions are replaced on each call, so an empty function
// clears the one from the last message.
void LoginToPlatformTipsView::Show(const std::string& langKey, const std::string& leftBtnKey,
                                   std::function<void()> leftBtnAction, const std::string& rightBtnKey,
                                   std::function<void()> rightBtnAction) {
    action1 = std::move(leftBtnAction);
    action2 = std::move(rightBtnAction);
    ShowButton(m_RightBtn, !rightBtnKey.empty());
    SetKey(m_LeftBtnText, leftBtnKey);
    SetKey(m_RightBtnText, rightBtnKey);
    if (m_TipsText && !langKey.empty()) m_TipsText->SetText(TextLocalizationResolvers::GetLocalization(langKey));
    // Activated last, once texts, buttons and actions belong to the new message.
    gameObject()->SetActive(true);
}

void LoginToPlatformTipsView::OnLeftBtnClick() {
    // Hidden before the action runs, because an action that calls Show for a follow-up message
    // would otherwise have that message hidden again.
    gameObject()->SetActive(false);
    // The copy keeps the running function alive when Show moves a new one into action1.
    std::function<void()> action = action1;
    if (action) action();
}

void LoginToPlatformTipsView::OnRightBtnClick() {
    gameObject()->SetActive(false);
    std::function<void()> action = action2;
    if (action) action();
}

ENGINE_COMPONENT_DEFINE(NetErrorView)
ENGINE_COMPONENT_DEFINE(CheckVersionView)
ENGINE_COMPONENT_DEFINE(LoginToPlatformTipsView)
