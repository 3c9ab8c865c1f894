/*
 * Shows the settings on opening and passes changes back through the window's properties; it keeps
 * no setting of its own. OnPropertiesSet binds the controls, reads the getters into the switches
 * and fills the texts, and a later click goes through Flip to the matching setter. The language
 * list is built once, with a map from option place to language id that OnLanguageChanged reads.
 * Settings, about and agreement pages are separate objects, shown and hidden in turn. Taps on the
 * debug button are counted here, with Update dropping a count that has gone stale.
 */
#include "ui/screens/shop/SettingVC.h"

#include <algorithm>
#include <cctype>

#include "data/CommonModel.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/shop/SystemScreenClose.h"

namespace {

constexpr const char* kUserAgreementAsset = "UserAgreement_INTL_Android";
constexpr const char* kPrivacyPolicyAsset = "PrivacyPolicy_INTL_Android";

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so a shorter b is unequal rather than read
    // past its end. The characters are unsigned because tolower is undefined for negative values
    // other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
// Switches the component's whole game object, not just the component.
void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

// Binds a button to one handler of the window, once also over repeated openings.
template <auto Method>
void Rebind(engine::Button* button, SettingVC* vc, bool removeAll) {
    if (button == nullptr) return;
    // Either way this handler ends up bound once. Clearing all also drops listeners others have
    // added; the other path removes only this window's own handler.
    if (removeAll)
        button->onClick().RemoveAllListeners();
    else
        button->onClick().RemoveListener<Method>(vc);
    button->onClick().AddListener<Method>(vc);
}

}  // namespace

std::string SettingVC::ShownPlayerId(const std::string& encodedId) {
    // An id of exactly 12 characters takes the shortened path: "abcdef123456" becomes
    // "ABCDEF123456...", while an 11-character id comes back unchanged, in its own case.
    if (encodedId.size() < kShownPlayerIdLength) return encodedId;
    std::string shown = encodedId.substr(0, kShownPlayerIdLength);
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return shown + "...";
}

// Runs again when the window gets new properties, so each step must bear repetition: the binding
// removes before it adds, and the language list is skipped once filled.
void SettingVC::OnPropertiesSet() {
    commonModel = GameContext::TryRetrieve<CommonModel>();
    BindControls();
    const std::shared_ptr<SettingProperties>& p = Properties();
    // A missing getter leaves its switch as the template or the last opening left it.
    const auto set = [](SettingToggle* toggle, const hubviews::GetSwitch& get) {
        // Sets the state directly rather than through Flip, so filling the window does not call
        // the setters.
        if (toggle != nullptr && get) toggle->SetCurState(get());
    };
    set(m_MusicT.get(), p->getMusic);
    set(m_SoundT.get(), p->getSound);
    set(m_ShakeT.get(), p->getShake);
    set(m_DmgT.get(), p->getShowDmg);
    screentexts::SetKeyText(m_VersionText.get(), "version_code", {engine::Application::version()});
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
    BuildLanguageDropdown();
    // Set on each run, whatever the template holds: feedback and official account shown, QR code
    // and about hidden.
    SetActive(m_FeedbackBtn.get(), true);
    SetActive(m_OfficialAccountBtn.get(), true);
    SetActive(m_qrCodeButton.get(), false);
    SetActive(m_AboutBtn.get(), false);
    // Without a model the id is empty; ShownPlayerId returns it as it is, and the line is written
    // with an empty argument.
    const std::string encoded = commonModel ? commonModel->GetEncodedPlayerId() : std::string();
    screentexts::SetKeyText(m_PlayerIdText.get(), "player_id", {ShownPlayerId(encoded)});
}

void SettingVC::BindControls() {
    BindSwitch(m_MusicT.get(), &SettingVC::OnMusicClick);
    BindSwitch(m_SoundT.get(), &SettingVC::OnSoundClick);
    BindSwitch(m_ShakeT.get(), &SettingVC::OnShakeClick);
    BindSwitch(m_DmgT.get(), &SettingVC::OnDmgClick);
    Rebind<&SettingVC::OnCloseBtnClick>(m_CloseBtn.get(), this, true);
    Rebind<&SettingVC::OnFeedbackBtnClick>(m_FeedbackBtn.get(), this, true);
    // Bound before BuildLanguageDropdown runs, which is why that method must choose its option
    // without notifying.
    if (m_LanguageDropDown) {
        m_LanguageDropDown->onValueChanged().RemoveAllListeners();
        m_LanguageDropDown->onValueChanged().AddListener<&SettingVC::OnLanguageChanged>(this);
    }
    Rebind<&SettingVC::OnDebugBtnClick>(m_debugBtn.get(), this, false);
    Rebind<&SettingVC::OnCopyPlayerIdBtnClick>(m_CopyPlayerIdBtn.get(), this, false);
    Rebind<&SettingVC::OnAboutBtnClick>(m_AboutBtn.get(), this, false);
    Rebind<&SettingVC::OnCloseAboutViewClick>(m_CloseAboutView.get(), this, false);
    Rebind<&SettingVC::OnUserProtocolBtnClick>(m_UserProtocolBtn.get(), this, false);
    Rebind<&SettingVC::OnPrivacyBtnClick>(m_PrivacyBtn.get(), this, false);
    Rebind<&SettingVC::OnCloseUserProtocolViewClick>(m_CloseUserProtocolViewBtn.get(), this, false);
}

void SettingVC::BindSwitch(SettingToggle* toggle, void (SettingVC::*handler)()) {
    if (toggle == nullptr || !toggle->m_Btn) return;
    engine::Button::ButtonClickedEvent& click = toggle->m_Btn->onClick();
    // A lambda cannot be named for removal later, so everything is cleared first. Otherwise a
    // second opening would leave two listeners, and one click would flip the switch twice, back to
    // where it was.
    click.RemoveAllListeners();
    click.AddListener([this, handler] { (this->*handler)(); });
}

namespace {
// A click flips the switch and hands the new state on; without a setter the switch only flips.
void Flip(SettingToggle* toggle, const hubviews::SetSwitch& setter) {
    if (toggle == nullptr) return;
    const bool state = !toggle->CurState();
    // The switch shows the new state before the setter runs.
    toggle->SetCurState(state);
    if (setter) setter(state);
}
}  // namespace

// The four handlers use the properties unchecked; they are reached through clicks bound in
// OnPropertiesSet, when the properties are in place.
void SettingVC::OnMusicClick() { Flip(m_MusicT.get(), Properties()->setMusic); }
void SettingVC::OnSoundClick() { Flip(m_SoundT.get(), Properties()->setSound); }
void SettingVC::OnShakeClick() { Flip(m_ShakeT.get(), Properties()->setShake); }
void SettingVC::OnDmgClick() { Flip(m_DmgT.get(), Properties()->setShowDmg); }

// Option places are one lower than places in languageIds. With ids {"key", "en", "de"} and current
// language "de", the options are 0 for "en" and 1 for "de", and option 1 is selected.
void SettingVC::BuildLanguageDropdown() {
    engine::Dropdown* dropdown = m_LanguageDropDown.get();
    // Built once per window object: the options stay across openings.
    if (dropdown == nullptr || !dropdown->options().empty()) return;
    const std::shared_ptr<SettingProperties>& p = Properties();
    dropdown->ClearOptions();
    languageIdPairOptionIndex.clear();
    std::vector<engine::Dropdown::OptionData> options;
    // Stays 0 when the current language is not in the table, so the first option is shown.
    int32_t selected = 0;
    // The first entry of the table's header is its key column, not a language.
    for (size_t i = 1; i < p->languageIds.size(); ++i) {
        engine::Dropdown::OptionData option;
        // The names may be fewer than the ids; a language without a name is listed by its id.
        option.text = i < p->languageNames.size() ? p->languageNames[i] : p->languageIds[i];
        const auto index = static_cast<int32_t>(options.size());
        languageIdPairOptionIndex[index] = p->languageIds[i];
        if (p->languageIds[i] == p->currLanguage) selected = index;
        options.push_back(std::move(option));
    }
    dropdown->AddOptions(options);
    // A notifying set would call OnLanguageChanged and so change the language just by opening the
    // window.
    dropdown->SetValueWithoutNotify(selected);
    dropdown->RefreshShownValue();
}

void SettingVC::OnLanguageChanged(int32_t index) {
    const auto it = languageIdPairOptionIndex.find(index);
    // A place without a language id is ignored.
    if (it == languageIdPairOptionIndex.end()) return;
    const std::shared_ptr<SettingProperties>& p = Properties();
    // The language is stored before the signal goes out, so its listeners run after the setter.
    if (p->setLanguage) p->setLanguage(it->second);
    if (p->onChangeLanguage != nullptr) p->onChangeLanguage->Invoke();
}

void SettingVC::OnCloseBtnClick() { systemscreens::CloseThroughFrame(*this); }

void SettingVC::OnDebugBtnClick() {
    if (!developerEntry) return;
    lastBdBtnClickTime = engine::Time::unscaledTime();
    // The tenth tap raises the count to 10 and passes. The count is cleared before the action, so
    // opening again takes ten more taps.
    if (++bdBtnClickCount < kConsoleTaps) return;
    bdBtnClickCount = 0;
    if (Properties()->backdoorOpenAction) Properties()->backdoorOpenAction();
}

// The gap is checked only here, not on the tap itself. After a tap at 3.0 seconds, one at 3.4 goes
// on counting; with no further tap, the first update past 3.5 clears the count. Unscaled time
// keeps this independent of the game's time scale.
void SettingVC::Update() {
    if (bdBtnClickCount > 0 && engine::Time::unscaledTime() - lastBdBtnClickTime > kConsoleTapGapSec)
        bdBtnClickCount = 0;
}

// Prefers the manager's frame and falls back to one among the parents. The properties are bound
// before OpenWindow receives them; with no frame at all, nothing opens.
void SettingVC::OnFeedbackBtnClick() {
    auto properties = std::make_shared<UserFeedbackViewProperties>();
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    if (frame == nullptr) frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    ViewConst::Bind(frame != nullptr ? frame->CurrentWindows() : nullptr, *properties);
    if (frame != nullptr) frame->OpenWindow(std::string(ViewConst::VIEW_FEEDBACK), properties);
}

void SettingVC::OnCopyPlayerIdBtnClick() {
    const std::string encoded = commonModel ? commonModel->GetEncodedPlayerId() : std::string();
    // Copies the encoded id in full and in its own case, not the shortened text on screen. The tip
    // needs the hub controller; the copy does not.
    engine::GUIUtility::SetSystemCopyBuffer(encoded);
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ShowTipsText("player_id_copy_success", {});
}

void SettingVC::OnAboutBtnClick() {
    SetActive(m_SettingView.get(), false);
    SetActive(m_AboutView.get(), true);
}

void SettingVC::OnCloseAboutViewClick() {
    SetActive(m_AboutView.get(), false);
    SetActive(m_SettingView.get(), true);
}

void SettingVC::OnUserProtocolBtnClick() { ShowProtocol("1"); }
void SettingVC::OnPrivacyBtnClick() { ShowProtocol("2"); }

// Both agreements share one page, so title, text and scroll position are all set anew on each
// call.
void SettingVC::ShowProtocol(const std::string& id) {
    SetActive(m_AboutView.get(), false);
    SetActive(m_SettingView.get(), false);
    const bool terms = SameIgnoringCase(id, "1");
    screentexts::SetKeyText(m_UserProtocolTitleText.get(), terms ? "btn_user_terms" : "btn_privacy_policy");
    // A missing built-in text leaves the page empty.
    auto* asset = engine::Resources::Load<engine::TextAsset>(terms ? kUserAgreementAsset : kPrivacyPolicyAsset);
    if (m_UserProtocolContentText) m_UserProtocolContentText->SetText(asset != nullptr ? std::string(asset->text()) : "");
    SetActive(m_UserProtocolView.get(), true);
    // Done after the new text is in and the page is active; otherwise the position left from the
    // previous reading could remain.
    if (m_UserProtocolScrollView) m_UserProtocolScrollView->SetNormalizedPosition(engine::Vector2(0.0f, 1.0f));
}

// Goes back to the about page, from which the agreements are opened, and keeps the settings page
// hidden.
void SettingVC::OnCloseUserProtocolViewClick() {
    SetActive(m_UserProtocolView.get(), false);
    SetActive(m_AboutView.get(), true);
    SetActive(m_SettingView.get(), false);
}

namespace {
// The flag is static and shared by all windows of this class, so a changed value outlasts any one
// window. It is registered with the same build-time value it starts with; change both together.
const engine::RunScope::Entry developerEntryScope =
    engine::RunScope::Value("SettingVC::developerEntry", SettingVC::developerEntry, ARCLANE_DEVELOPER_BUILD != 0);
}  // namespace

ENGINE_COMPONENT_DEFINE(SettingVC)
