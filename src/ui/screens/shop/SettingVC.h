#pragma once

// The settings window: sound, music, vibration and damage-number switches, the language, the version and
// the player's id (copied whole on request), the agreements, the feedback entry and, in developer builds,
// the hidden entry to the developer console (ten quick taps on an unmarked spot).

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"

#ifndef ARCLANE_DEVELOPER_BUILD
#define ARCLANE_DEVELOPER_BUILD 0
#endif

class CommonModel;

class SettingVC : public Ombrel::UIFramework::AWindowControllerT<SettingProperties> {
    ENGINE_COMPONENT_DECLARED(SettingVC)
public:
    // Taps on the console entry count while each comes within this many unscaled seconds of the last.
    static constexpr float kConsoleTapGapSec = 0.5f;
    static constexpr int32_t kConsoleTaps = 10;
    // Shown characters of the encoded player id; a shorter id is shown whole.
    static constexpr size_t kShownPlayerIdLength = 12;
    // Whether the console entry counts taps at all: only where the developer tools are built (a test may
    // set it off to see a release build's window).
    static inline bool developerEntry = ARCLANE_DEVELOPER_BUILD != 0;

    engine::Ptr<SettingToggle> m_MusicT, m_SoundT, m_ShakeT, m_DmgT;
    engine::Ptr<engine::Button> m_CloseBtn, m_debugBtn;
    engine::Ptr<engine::Text> m_VersionText;
    engine::Ptr<engine::Dropdown> m_LanguageDropDown;
    engine::Ptr<engine::Button> m_FeedbackBtn, m_LoginBtn;
    engine::Ptr<engine::GameObject> m_PlayerIdObj;
    engine::Ptr<engine::Text> m_PlayerIdText;
    engine::Ptr<engine::Button> m_CopyPlayerIdBtn, m_qrCodeButton, m_OfficialAccountBtn;
    engine::Ptr<engine::GameObject> m_SettingView;
    engine::Ptr<engine::Button> m_AboutBtn;
    engine::Ptr<engine::GameObject> m_AboutView;
    engine::Ptr<engine::Button> m_CloseAboutView, m_UserProtocolBtn, m_PrivacyBtn;
    engine::Ptr<engine::GameObject> m_UserProtocolView;
    engine::Ptr<engine::Button> m_CloseUserProtocolViewBtn;
    engine::Ptr<engine::Text> m_UserProtocolTitleText, m_UserProtocolContentText;
    engine::Ptr<engine::ScrollRect> m_UserProtocolScrollView;

    // The player-id line's argument: the first characters in upper case and "...", or a short id whole.
    static std::string ShownPlayerId(const std::string& encodedId);

    void OnCloseBtnClick();
    void OnDebugBtnClick();
    void OnFeedbackBtnClick();
    void OnCopyPlayerIdBtnClick();
    void OnAboutBtnClick();
    void OnCloseAboutViewClick();
    void OnUserProtocolBtnClick();
    void OnPrivacyBtnClick();
    void OnCloseUserProtocolViewClick();
    void OnLanguageChanged(int32_t index);
    // "1" the user agreement, anything else the privacy policy.
    void ShowProtocol(const std::string& id);

    int32_t consoleTapCount() const { return bdBtnClickCount; }
    // The language id of each dropdown option, by the option's place.
    const std::map<int32_t, std::string>& languageOptions() const { return languageIdPairOptionIndex; }

protected:
    void OnPropertiesSet() override;
    void Update() override;

private:
    void BindControls();
    void BindSwitch(SettingToggle* toggle, void (SettingVC::*handler)());
    void OnMusicClick();
    void OnSoundClick();
    void OnShakeClick();
    void OnDmgClick();
    void BuildLanguageDropdown();

    std::shared_ptr<CommonModel> commonModel;
    float lastBdBtnClickTime = 0.0f;
    int32_t bdBtnClickCount = 0;
    std::map<int32_t, std::string> languageIdPairOptionIndex;

    BOOST_DESCRIBE_CLASS(SettingVC, (Ombrel::UIFramework::AWindowControllerT<SettingProperties>),
                         (m_MusicT, m_SoundT, m_ShakeT, m_DmgT, m_CloseBtn, m_debugBtn, m_VersionText,
                          m_LanguageDropDown, m_FeedbackBtn, m_LoginBtn, m_PlayerIdObj, m_PlayerIdText,
                          m_CopyPlayerIdBtn, m_qrCodeButton, m_OfficialAccountBtn, m_SettingView, m_AboutBtn,
                          m_AboutView, m_CloseAboutView, m_UserProtocolBtn, m_PrivacyBtn, m_UserProtocolView,
                          m_CloseUserProtocolViewBtn, m_UserProtocolTitleText, m_UserProtocolContentText,
                          m_UserProtocolScrollView),
                         (), ())
};
