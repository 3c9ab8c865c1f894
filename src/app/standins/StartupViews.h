#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "ui/framework/frame/UIManager.h"

// The first scene's start-up views, as stand-ins that keep what they show and take a player's answer by
// call (the headless player and the tests press their buttons). They go when their screens land: the
// start-up views (loading screen, error dialog, version prompt, login message box) for PreloadView,
// NetErrorView, CheckVersionView and LoginToPlatformTipsView, the real-name verification for
// AntiIndulgenceView and the developer tools' server picker for SelectServerView.

// The loading screen: a hint, the app progress bar and the resource-download bar.
class PreloadView : public engine::MonoBehaviour, public Veltrane::IPreloadView {
    ENGINE_COMPONENT_DECLARED(PreloadView)
public:
    void SetLoadingHintText(const std::string& text) override { hint = text; }
    void SetProgress(float value) { progress = value; }
    void SetResProgress(float value) { resProgress = value; }
    void SetResProgressText(const std::string& text) { resProgressText = text; }
    void SetAppLoadingState() { resBarShown = false; }
    void SetResLoadingState() { resBarShown = true; }
    void ShowFeedbackBtn() { feedbackShown = true; }

    std::string hint;
    float progress = 0.0f;
    float resProgress = 0.0f;
    std::string resProgressText;
    bool resBarShown = false;
    bool feedbackShown = false;
    bool isShownAgeTips = false;
};

// The start-up error dialog: a text and two buttons (1 "retry", 2 "exit").
class NetErrorView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(NetErrorView)
public:
    std::function<void(int32_t)> closeAction;
    // A null key leaves that caption as it is.
    void OnLoad(const std::string& descKey, const char* firstBtnKey, const char* secondBtnKey,
                bool hideFirst);
    void OnLoadCheating(const std::string& text);
    // A button: the dialog closes, then the close action runs with its code.
    void Press(int32_t code);

    std::string description;
    std::string firstButton = "try_again";
    std::string secondButton = "version_exit";
    bool firstButtonShown = true;
};

// The version prompt: confirm opens the store page and stays; 1 "later", 2 "exit".
class CheckVersionView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CheckVersionView)
public:
    std::function<void(int32_t)> closeAction;
    void OnLoad(bool forceUpdate, const std::string& updateUrl);
    // Opens the store page at the address it was loaded with.
    void Confirm();
    void Press(int32_t code);

    bool forced = false;
    std::string text;
    std::string url;
};

// The real-name check with the user agreement.
class AntiIndulgenceView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AntiIndulgenceView)
public:
    std::function<void()> m_OnVerifySuccess;
    // The player confirms the agreement and passes the check: the proxy's flags are set, the view closes
    // and the success action runs once.
    void ConfirmAndVerify();
};

// The developer server picker.
class SelectServerView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SelectServerView)
public:
    std::function<void()> onClose;
    // The switch to a game-server entry, set by the start-up that owns the server table.
    std::function<void(int32_t)> onChoose;
    // Switches to a game-server entry (a wipe of the local data when it differs from the stored one).
    void Choose(int32_t serverId);
    void Close();
};

// The login step's message box: a text and one or two buttons.
class LoginToPlatformTipsView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LoginToPlatformTipsView)
public:
    void Show(const std::string& textKey, const std::string& leftKey, std::function<void()> leftAction,
              const std::string& rightKey, std::function<void()> rightAction);
    void PressLeft();
    void PressRight();

    std::string textKey;
    std::string leftKey;
    std::string rightKey;

private:
    std::function<void()> left_;
    std::function<void()> right_;
};
