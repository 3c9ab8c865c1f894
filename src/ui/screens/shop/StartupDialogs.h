#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"

// The start-up's error dialog: a description, retry (1) and exit (2). The handlers are added each time it
// is loaded and removed when it closes, so a dialog shown again answers each click once.
class NetErrorView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(NetErrorView)
public:
    engine::Ptr<TextLocalization> m_DescText;
    engine::Ptr<engine::Button> m_RetryBtn;
    engine::Ptr<TextLocalization> m_RetryBtnText;
    engine::Ptr<engine::Button> m_ExitBtn;
    engine::Ptr<TextLocalization> m_ExitBtnText;

    // Set by the caller before it shows the dialog; a missing one only hides it.
    std::function<void(int32_t)> closeAction;

    // An empty key leaves that text as the last use had it.
    void OnLoad(const std::string& descLangKey, const std::string& btn1LangKey,
                const std::string& btn2LangKey, bool notShowRetryBtn);
    // The ban form: the text itself, exit only.
    void OnLoadCheating(const std::string& content);
    void Close();

private:
    void AddHandlers(bool retry);
    void OnRetryBtnClick();
    void OnExitBtnClick();

    BOOST_DESCRIBE_CLASS(NetErrorView, (engine::MonoBehaviour),
                         (m_DescText, m_RetryBtn, m_RetryBtnText, m_ExitBtn, m_ExitBtnText), (), ())
};

// The version prompt: confirm opens the store page and stays; later (1) only when the update is not
// forced, exit (2) only when it is.
class CheckVersionView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CheckVersionView)
public:
    engine::Ptr<engine::Text> m_TipsText;
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_LaterBtn;
    engine::Ptr<engine::Button> m_ExitBtn;

    // Kept as loaded; the store page comes from the platform controller.
    std::string updateUrl;
    std::function<void(int32_t)> closeAction;

    void OnLoad(bool forceUpdate, const std::string& url);
    void Close();

private:
    void OnConfirmBtnClick();
    void OnLaterBtnClick();
    void OnExitBtnClick();

    BOOST_DESCRIBE_CLASS(CheckVersionView, (engine::MonoBehaviour),
                         (m_TipsText, m_ConfirmBtn, m_LaterBtn, m_ExitBtn), (), ())
};

// The platform sign-in's message box: a message and one or two buttons, each hiding the box before its
// action runs.
class LoginToPlatformTipsView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LoginToPlatformTipsView)
public:
    engine::Ptr<engine::Text> m_TipsText;
    engine::Ptr<engine::Button> m_LeftBtn;
    engine::Ptr<engine::Button> m_RightBtn;
    engine::Ptr<TextLocalization> m_LeftBtnText;
    engine::Ptr<TextLocalization> m_RightBtnText;

    std::function<void()> action1;
    std::function<void()> action2;

    // The right button shows only with a key of its own; an empty key leaves that text as it was.
    void Show(const std::string& langKey, const std::string& leftBtnKey, std::function<void()> leftBtnAction,
              const std::string& rightBtnKey, std::function<void()> rightBtnAction);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLeftBtnClick();
    void OnRightBtnClick();
    bool wired_ = false;

    BOOST_DESCRIBE_CLASS(LoginToPlatformTipsView, (engine::MonoBehaviour),
                         (m_TipsText, m_LeftBtn, m_RightBtn, m_LeftBtnText, m_RightBtnText), (), ())
};
