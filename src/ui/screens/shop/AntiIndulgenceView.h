#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ServiceError.h"
#include "foundation/Settings.h"
#include "ui/framework/widgets/GradientText.h"

class IModelProxy;

// The real-name request; the base fields come from the common setter, the name and number as typed.
struct AntiIndulgenceData {
    std::string gameID;
    std::string token;
    int32_t timestamp = 0;
    std::string opType = "ANTI_INDULGENCE";
    std::string playerID;
    std::string verifyName;
    std::string verifyID;
};
BOOST_DESCRIBE_STRUCT(AntiIndulgenceData, (),
                      (gameID, token, timestamp, opType, playerID, verifyName, verifyID))

// The verification's answer: 0 verified (with the age in years), 1 pending, 2 failed.
struct AntiIndulgenceResult {
    int32_t result = 0;
    int32_t age = 0;
};
BOOST_DESCRIBE_STRUCT(AntiIndulgenceResult, (), (result, age))

// Where the real-name request goes; the start-up, which owns the server settings, registers it.
class IRealNameEndpoint {
public:
    virtual ~IRealNameEndpoint() = default;
    virtual std::string RealNameAuthUrl() = 0;
};

// The first view of a fresh installation: the privacy agreement, then the legal name and identity number
// checked by the verification server. An adult goes on into the game (the success action); a minor can
// only quit. Both flags live in the player data and are set only here.
class AntiIndulgenceView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AntiIndulgenceView)
public:
    // The pages the agreement's links open.
    static constexpr SettingDef UserAgreementUrlSetting{
        "user_agreement_url", "https://www.arclane.example/user-agreement.html", true};
    static constexpr SettingDef PrivacyPolicyUrlSetting{
        "privacy_policy_url", "https://www.arclane.example/privacy-policy.html", true};
    // How long the notice of a first decline stays.
    static constexpr float kTipsSeconds = 2.0f;

    engine::Ptr<engine::GameObject> m_PrivacyAgreementWindow;
    engine::Ptr<engine::Scrollbar> m_ScrollbarVertical;
    engine::Ptr<HyperlinkText> m_HyperlinkText;
    engine::Ptr<engine::Button> m_PrivacyOkBtn;
    engine::Ptr<engine::Button> m_PrivacyCancelBtn;
    engine::Ptr<engine::GameObject> m_TipsObj;
    engine::Ptr<engine::GameObject> m_UserProtocolWindow;
    engine::Ptr<engine::Text> m_UserProtocolTitleText;
    engine::Ptr<engine::Text> m_UserProtocolContentText;
    engine::Ptr<engine::Button> m_CloseUserProtocolBtn;
    engine::Ptr<engine::GameObject> m_VerifyWindow;
    engine::Ptr<engine::InputField> m_NameInput;
    engine::Ptr<engine::InputField> m_IDInput;
    engine::Ptr<engine::Button> m_ComitBtn;
    engine::Ptr<engine::GameObject> m_WarningObj;
    engine::Ptr<engine::Text> m_WarningText;
    engine::Ptr<engine::GameObject> m_LoadingWindow;
    engine::Ptr<engine::Transform> m_LoadingTrans;
    engine::Ptr<engine::GameObject> m_VerifyingWindow;
    engine::Ptr<engine::Button> m_CloseVerifyingBtn;
    engine::Ptr<engine::GameObject> m_VerifyFailWindow;
    engine::Ptr<engine::Button> m_CloseVerifyFailBtn;
    engine::Ptr<engine::GameObject> m_VerifySuccessWindow;
    engine::Ptr<engine::Button> m_CloseVerifySuccessBtn;
    engine::Ptr<engine::GameObject> m_Under18Window;
    engine::Ptr<engine::Button> m_CloseUnder18Btn;

    // Set by the start-up before it shows the view.
    std::function<void()> m_OnVerifySuccess;

    AntiIndulgenceView();

    // Whether the form may be sent; shows the first failing rule's warning.
    bool EndCheckInfo();
    // The verification's answer and a failed exchange.
    void OnVerifyResult(const AntiIndulgenceResult& result);
    void OnVerifyError(const Service::ServiceError& error);

    int32_t tipCount() const { return tipCount_; }
    bool isSubmit() const { return m_isSubmit; }
    const engine::TweenerPtr& rotateTween() const { return m_RotateTween; }

    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Wire();
    void Unwire();
    void ShowWarning(const std::string& text);
    void HideWarning();
    void ShowLoading(bool on);
    void ScrollAgreementToTop();
    void FinishWithSuccess();
    void Quit();

    void OnNameChanged(std::string text);
    void OnIDChanged(std::string text);
    void OnFieldEndEdit(std::string text);
    void OnCommitBtnClick();
    void OnHrefClick(const std::string& id);
    void OnPrivacyOkBtnClick();
    void OnPrivacyCancelBtnClick();
    void OnCloseUserProtocolBtnClick();
    void OnCloseVerifyingBtnClick();
    void OnCloseVerifyFailBtnClick();
    void OnCloseVerifySuccessBtnClick();
    void OnCloseUnder18BtnClick();
    void HideTips();

    std::regex m_regex;
    std::regex m_allRegex;
    std::wregex m_ChineseWord;
    bool m_isSubmit = false;
    engine::TweenerPtr m_RotateTween;
    int32_t tipCount_ = 0;
    bool wired_ = false;
    std::shared_ptr<IModelProxy> userDataProxy;

    BOOST_DESCRIBE_CLASS(AntiIndulgenceView, (engine::MonoBehaviour),
                         (m_PrivacyAgreementWindow, m_ScrollbarVertical, m_HyperlinkText, m_PrivacyOkBtn,
                          m_PrivacyCancelBtn, m_TipsObj, m_UserProtocolWindow, m_UserProtocolTitleText,
                          m_UserProtocolContentText, m_CloseUserProtocolBtn, m_VerifyWindow, m_NameInput,
                          m_IDInput, m_ComitBtn, m_WarningObj, m_WarningText, m_LoadingWindow, m_LoadingTrans,
                          m_VerifyingWindow, m_CloseVerifyingBtn, m_VerifyFailWindow, m_CloseVerifyFailBtn,
                          m_VerifySuccessWindow, m_CloseVerifySuccessBtn, m_Under18Window, m_CloseUnder18Btn),
                         (), ())
};
