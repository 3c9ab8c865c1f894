#pragma once
// The two feedback forms: a written message with a reply address sent to the game server as
// "USER_FEEDBACK". The in-game window goes through the model proxy and counts its cool-down on the game
// clock; the login form on the loading screen, usable before any login, sends the request itself and
// counts on the game time since start.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class IModelProxy;
class LoginToPlatformTipsView;

namespace FeedbackForm {

// Searched anywhere in the address.
inline constexpr const char* kEmailPattern = R"(\w+@\w+(\.\w{2,3})*\.\w{2,3})";
bool IsEmailAddress(const std::string& address);
// The tip of the first check the texts fail, in the order the player reads them (address given, address
// well formed, message given); empty when they may be sent.
std::string CheckInput(const std::string& emailText, const std::string& feedbackText);

// The controls both forms are made of.
struct Controls {
    engine::Ptr<engine::Button> submitBtn;
    engine::Ptr<TextLocalization> submitBtnText;
    engine::Ptr<engine::Text> countTimeText;
    std::shared_ptr<engine::Material> grayMat;
};
// Ready when `secondsLeft` is 0 or less: the button's own look, clickable, its label shown; otherwise grey,
// not clickable, and the seconds left shown as "(n)" in place of the label.
void RefreshSendBtn(const Controls& controls, int32_t secondsLeft);

}  // namespace FeedbackForm

class UserFeedbackVC : public Ombrel::UIFramework::AWindowControllerT<UserFeedbackViewProperties> {
    ENGINE_COMPONENT_DECLARED(UserFeedbackVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Button> m_SubmitBtn;
    engine::Ptr<TextLocalization> m_SubmitBtnText;
    engine::Ptr<engine::InputField> m_FeedbackInputField;
    engine::Ptr<engine::InputField> m_EmailInputField;
    engine::Ptr<engine::Text> m_CountTimeText;
    std::shared_ptr<engine::Material> m_UiGrayMat;

    // The typed texts, shared by every window and kept while the app runs.
    static std::string& feedbackText();
    static std::string& emailText();

    // UTC second of the last accepted message (0: none yet); per window.
    int32_t lastSendTime = 0;
    // Seconds of cool-down left at the last refresh.
    int32_t feedbackCD = 0;

    void OnSubmitBtnClick();
    void OnCloseBtnClick();
    void OnSubmitFeedbackFinish(bool ok);
    void OnTick(TransArg utcSec);
    void RefreshSendBtn(int32_t now);

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFeedbackChanged(std::string text);
    void OnEmailChanged(std::string text);
    void ListenTick(bool on);
    void ListenProxy(bool on);
    std::weak_ptr<IModelProxy> boundProxy_;

    BOOST_DESCRIBE_CLASS(UserFeedbackVC,
                         (Ombrel::UIFramework::AWindowControllerT<UserFeedbackViewProperties>),
                         (m_CloseBtn, m_SubmitBtn, m_SubmitBtnText, m_FeedbackInputField, m_EmailInputField,
                          m_CountTimeText, m_UiGrayMat),
                         (), ())
};

// The login screen's form. Its answer is read: the message counts as sent only when the server says it
// accepted it ("feedback_result" above 0); any other answer, an unreadable one too, is a failure that keeps
// the texts.
class LoginUserFeedbackVC : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LoginUserFeedbackVC)
public:
    static constexpr int32_t kCoolDownSec = 10;
    static constexpr float kRefreshSec = 1.0f;

    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Button> m_SubmitBtn;
    engine::Ptr<TextLocalization> m_SubmitBtnText;
    engine::Ptr<engine::InputField> m_FeedbackInputField;
    engine::Ptr<engine::InputField> m_EmailInputField;
    engine::Ptr<engine::Text> m_CountTimeText;
    std::shared_ptr<engine::Material> m_UiGrayMat;
    // The start-up's message box; when the template names none, the one beside the loading screen.
    engine::Ptr<LoginToPlatformTipsView> m_TipsView;
    engine::Ptr<engine::GameObject> m_DarkBg;

    std::string emailText;
    std::string feedbackText;
    // Whole seconds of game time at the last accepted message; far in the past at start.
    int32_t lastSendTime = -99;
    int32_t feedbackCD = 0;
    std::shared_ptr<IModelProxy> userDataProxy;

    void OnSubmitBtnClick();
    void OnCloseBtnClick();
    void OnSubmitFeedbackFinish(bool ok);
    void RefreshSendBtn();
    // The reply of a sent message: the raw text, or nothing for a request that failed.
    void OnSendAnswered(const std::string* replyText);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

private:
    void OnFeedbackChanged(std::string text);
    void OnEmailChanged(std::string text);
    void ShowTips(const std::string& key);
    void Sent();
    static int32_t Now();

    BOOST_DESCRIBE_CLASS(LoginUserFeedbackVC, (engine::MonoBehaviour),
                         (m_CloseBtn, m_SubmitBtn, m_SubmitBtnText, m_FeedbackInputField, m_EmailInputField,
                          m_CountTimeText, m_UiGrayMat, m_TipsView, m_DarkBg),
                         (), ())
};
