/*
 * Drives the version prompt and the start window, both set up from OnPropertiesSet. The prompt
 * chooses its text and buttons from the properties and returns the answer through their
 * closeAction; the start window subscribes to the properties' event and copies each text it
 * receives into its loading line.
 */
#include "ui/screens/shop/StartupWindows.h"

#include "config/TextLocalizationResolvers.h"
#include "platform/PlatformController.h"
#include "ui/screens/shop/StartupControls.h"

using ShopScreens::RebindClick;

void CheckVersionVC::OnPropertiesSet() {
    // Removed, then added: a window opened again has one handler per button.
    RebindClick<&CheckVersionVC::OnConfirmBtnClick>(m_ConfirmBtn, this);
    RebindClick<&CheckVersionVC::OnLaterBtnClick>(m_LaterBtn, this);
    RebindClick<&CheckVersionVC::OnExitBtnClick>(m_ExitBtn, this);
    // Without properties the prompt counts as not forced, so it offers later and hides exit.
    const bool forced = Properties() && Properties()->forceUpdate;
    if (m_TipsText)
        m_TipsText->SetText(
            TextLocalizationResolvers::GetLocalization(forced ? "version_upgrade_tips2" : "version_upgrade_tips1"));
    if (m_LaterBtn) m_LaterBtn->gameObject()->SetActive(!forced);
    if (m_ExitBtn) m_ExitBtn->gameObject()->SetActive(forced);
}

void CheckVersionVC::OnConfirmBtnClick() {
    Tarvolin::PlatformContorller::PlatformController::Inst().OpenStore();
}

void CheckVersionVC::OnLaterBtnClick() {
    // Copied out before UI_Close, so the answer does not depend on the properties still being in
    // place once the window has closed.
    std::function<void(int32_t)> action = Properties() ? Properties()->closeAction : nullptr;
    UI_Close();
    if (action) action(1);
}

void CheckVersionVC::OnExitBtnClick() {
    std::function<void(int32_t)> action = Properties() ? Properties()->closeAction : nullptr;
    UI_Close();
    if (action) action(2);
}

void StartVC::OnPropertiesSet() {
    if (const auto& props = Properties()) {
        // Setting the same properties twice would otherwise subscribe this window twice to one
        // event.
        props->refreshLoadingTextEvent.RemoveListener<&StartVC::RefreshLoadingText>(this);
        props->refreshLoadingTextEvent.AddListener<&StartVC::RefreshLoadingText>(this);
    }
    if (loadRoot) loadRoot->SetActive(true);
}

void StartVC::RefreshLoadingText(const std::string& text) {
    if (loadingText) loadingText->SetText(text);
}

ENGINE_COMPONENT_DEFINE(CheckVersionVC)
ENGINE_COMPONENT_DEFINE(StartVC)
