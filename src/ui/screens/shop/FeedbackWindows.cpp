/*
 * Runs two feedback forms, one in the game and one at login, over shared input checks and a shared
 * send button display. Typing updates a stored text, submit checks the stored texts and sends
 * them, and an accepted answer clears the message and starts a cooldown that locks the button. The
 * in-game form sends through the model proxy, hears the result by its event and counts down on the
 * common tick. The login form posts its own request and counts down with a repeating Invoke.
 */
#include "ui/screens/shop/FeedbackWindows.h"

#include <any>
#include <regex>
#include <utility>

#include "config/GameConst.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/RmtResults.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "foundation/ServiceError.h"
#include "net/ServiceRequest.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/shop/StartupControls.h"
#include "ui/screens/shop/StartupDialogs.h"

namespace {

using D1 = MessageDispatcher::DelBroadcastDelivery1;
using FeedbackDone = Veltrane::BattleCore::SubmitFeedbackEvent::Listener;
using TextChanged = engine::InputField::OnChangeEvent::Listener;

struct KeptTexts {
    std::string feedback;
    std::string email;
};

// The static sits inside a function so that it is built on first use, whatever order the
// file-level objects such as kKeptEntry are constructed in.
KeptTexts& kept() {
    static KeptTexts texts;
    return texts;
}

// The first lambda empties both texts; the second reports whether either still holds something.
const engine::RunScope::Entry kKeptEntry(
    "UserFeedbackVC::texts", [] { kept() = {}; },
    [] { return !kept().feedback.empty() || !kept().email.empty(); });

// Prefers the hub controller and falls back to the UI manager; with neither present the tip is
// dropped silently.
void Tip(const std::string& key) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, {});
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, {});
}

void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

// The grey look a locked send button takes, when the template names none.
std::shared_ptr<engine::Material> GrayMaterial(std::shared_ptr<engine::Material> set) {
    if (set) return set;
    auto gray = std::make_shared<engine::Material>();
    gray->SetName("UIGray");
    return gray;
}

// Each field writes its text into `store` on every change; the field shows the kept text.
template <auto Method, class T>
void BindField(const engine::Ptr<engine::InputField>& field, T* owner, const std::string& kept) {
    if (!field) return;
    // Properties can be set more than once on the same window, so old listeners go first;
    // otherwise each change would be handled several times. The text is put in without notifying.
    field->onValueChanged().RemoveAllListeners();
    field->SetTextWithoutNotify(kept);
    field->onValueChanged().template AddListener<Method>(owner);
}

}  // namespace

// ================= the checks both forms share =================

bool FeedbackForm::IsEmailAddress(const std::string& address) {
    // Static, so the pattern is compiled once. regex_search accepts a match anywhere in the text,
    // so only anchors in the pattern itself can make it cover the whole address.
    static const std::regex pattern(kEmailPattern);
    return std::regex_search(address, pattern);
}

// Returns the text key of the first failed check, or an empty string when the input may be sent.
// The order decides the tip: with both fields empty the user sees "tips_email", not
// "tips_content".
std::string FeedbackForm::CheckInput(const std::string& emailText, const std::string& feedbackText) {
    if (emailText.empty()) return "tips_email";
    if (!IsEmailAddress(emailText)) return "tips_formaterror";
    if (feedbackText.empty()) return "tips_content";
    return {};
}

void FeedbackForm::RefreshSendBtn(const Controls& c, int32_t secondsLeft) {
    engine::Graphic* graphic = c.submitBtn ? c.submitBtn->targetGraphic() : nullptr;
    // Zero or less means the cooldown is over: the material override is cleared, the button
    // unlocks and its normal label replaces the counter.
    if (secondsLeft <= 0) {
        if (graphic != nullptr) graphic->SetMaterial(nullptr);
        if (c.submitBtn) c.submitBtn->SetInteractable(true);
        if (c.countTimeText) {
            c.countTimeText->SetText(TextLocalization::GetLocalization("ui_submit"));
            Show(c.countTimeText.get(), false);
        }
        Show(c.submitBtnText.get(), true);
        return;
    }
    // Still cooling down: 15 seconds left gives a grey, locked button reading "(15)".
    if (graphic != nullptr) graphic->SetMaterial(c.grayMat);
    if (c.submitBtn) c.submitBtn->SetInteractable(false);
    Show(c.submitBtnText.get(), false);
    if (c.countTimeText) {
        Show(c.countTimeText.get(), true);
        c.countTimeText->SetText(engine::Format("({0})", secondsLeft));
    }
}

// ================= in-game form =================

std::string& UserFeedbackVC::feedbackText() { return kept().feedback; }
std::string& UserFeedbackVC::emailText() { return kept().email; }

// The result is stored back, so a later call finds a material already set and makes no second one.
void UserFeedbackVC::AddListeners() { m_UiGrayMat = GrayMaterial(m_UiGrayMat); }

void UserFeedbackVC::RemoveListeners() {
    ListenTick(false);
    ListenProxy(false);
}

// The fields are filled from the kept texts, which live outside the window, so a draft survives
// this instance. The button is refreshed at once rather than at the next tick.
void UserFeedbackVC::OnPropertiesSet() {
    BindField<&UserFeedbackVC::OnFeedbackChanged>(m_FeedbackInputField, this, feedbackText());
    BindField<&UserFeedbackVC::OnEmailChanged>(m_EmailInputField, this, emailText());
    ShopScreens::RebindClick<&UserFeedbackVC::OnCloseBtnClick>(m_CloseBtn, this);
    ShopScreens::RebindClick<&UserFeedbackVC::OnSubmitBtnClick>(m_SubmitBtn, this);
    ListenProxy(true);
    RefreshSendBtn(CurrentAppData().NowUtcSec());
}

void UserFeedbackVC::OnEnable() {
    AWindowControllerT::OnEnable();
    ListenTick(showing());
}

void UserFeedbackVC::OnDisable() {
    ListenTick(false);
    AWindowControllerT::OnDisable();
}

// Removing before adding keeps at most one registration however often this is called, and the same
// line serves the off case.
void UserFeedbackVC::ListenTick(bool on) {
    const D1 tick = D1::Bind<&UserFeedbackVC::OnTick>(this);
    MessageDispatcher::RemoveListener1(QVMessage::Common::OnTick, tick);
    if (on) MessageDispatcher::AddListener1(QVMessage::Common::OnTick, tick);
}

// Unhooks from the proxy bound earlier before looking at the new properties, so a reopen with
// another proxy leaves no listener on the old one. The proxy is held weakly and locked on each
// use. Without one, boundProxy_ stays empty and a submit sends nothing.
void UserFeedbackVC::ListenProxy(bool on) {
    const FeedbackDone done = FeedbackDone::Bind<&UserFeedbackVC::OnSubmitFeedbackFinish>(this);
    if (auto bound = boundProxy_.lock()) bound->onSubmitFeedbackFinish().RemoveListener(done);
    boundProxy_.reset();
    if (!on) return;
    const std::shared_ptr<UserFeedbackViewProperties>& props = Properties();
    std::shared_ptr<IModelProxy> proxy = props ? props->userDataProxy : nullptr;
    if (!proxy) {
        engine::Debug::LogWarning("UserFeedbackView: opened without the model proxy; nothing can be sent.");
        return;
    }
    proxy->onSubmitFeedbackFinish().RemoveListener(done);
    proxy->onSubmitFeedbackFinish().AddListener(done);
    boundProxy_ = proxy;
}

void UserFeedbackVC::OnFeedbackChanged(std::string text) { feedbackText() = std::move(text); }
void UserFeedbackVC::OnEmailChanged(std::string text) { emailText() = std::move(text); }

void UserFeedbackVC::OnTick(TransArg utcSec) { RefreshSendBtn(utcSec.intVal); }

void UserFeedbackVC::RefreshSendBtn(int32_t now) {
    // Seconds left until the next send. If FEEDBACK_CD were 60, a send at 1000 seen at 1045 gives
    // 1000 + 60 - 1045 = 15; from 1060 on the result is zero or negative and the button unlocks.
    feedbackCD = lastSendTime + GameConst::FEEDBACK_CD - now;
    FeedbackForm::RefreshSendBtn({m_SubmitBtn, m_SubmitBtnText, m_CountTimeText, m_UiGrayMat}, feedbackCD);
}

void UserFeedbackVC::OnSubmitBtnClick() {
    const std::string refusal = FeedbackForm::CheckInput(emailText(), feedbackText());
    if (!refusal.empty()) {
        Tip(refusal);
        return;
    }
    // The outcome arrives later in OnSubmitFeedbackFinish; nothing is cleared or locked here.
    if (auto proxy = boundProxy_.lock()) proxy->SubmitUserFeedback(emailText(), feedbackText());
}

void UserFeedbackVC::OnSubmitFeedbackFinish(bool ok) {
    // After a failure the draft stays and no cooldown starts, so the user can try again at once.
    if (!ok) return;
    feedbackText().clear();
    if (m_FeedbackInputField) m_FeedbackInputField->SetText("");
    Tip("tips_sent");
    // The refresh gets the same second as the send time, so the counter starts at the full
    // cooldown. The email is kept for the next message.
    lastSendTime = CurrentAppData().NowUtcSec();
    RefreshSendBtn(lastSendTime);
}

void UserFeedbackVC::OnCloseBtnClick() {
    auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

// ================= login form =================

int32_t LoginUserFeedbackVC::Now() { return static_cast<int32_t>(engine::Time::time()); }

void LoginUserFeedbackVC::Awake() {
    m_UiGrayMat = GrayMaterial(m_UiGrayMat);
    // The first scene's message box, beside the loading screen under the start-up's root.
    if (!m_TipsView)
        m_TipsView = transform()->root()->gameObject()->GetComponentInChildren<LoginToPlatformTipsView>(true);
    userDataProxy = GameContext::TryRetrieve<IModelProxy>();
    BindField<&LoginUserFeedbackVC::OnFeedbackChanged>(m_FeedbackInputField, this, feedbackText);
    BindField<&LoginUserFeedbackVC::OnEmailChanged>(m_EmailInputField, this, emailText);
    ShopScreens::RebindClick<&LoginUserFeedbackVC::OnCloseBtnClick>(m_CloseBtn, this);
    ShopScreens::RebindClick<&LoginUserFeedbackVC::OnSubmitBtnClick>(m_SubmitBtn, this);
    if (userDataProxy) {
        const FeedbackDone done = FeedbackDone::Bind<&LoginUserFeedbackVC::OnSubmitFeedbackFinish>(this);
        userDataProxy->onSubmitFeedbackFinish().RemoveListener(done);
        userDataProxy->onSubmitFeedbackFinish().AddListener(done);
    }
    // Starts the countdown loop: the name given here comes back through ReceiveMessage, which
    // schedules the next call.
    Invoke("RefreshSendBtn", kRefreshSec);
}

// The proxy is shared and may outlive this form, so the listener must go; CancelInvoke ends the
// refresh loop.
void LoginUserFeedbackVC::OnDestroy() {
    if (userDataProxy)
        userDataProxy->onSubmitFeedbackFinish().RemoveListener(
            FeedbackDone::Bind<&LoginUserFeedbackVC::OnSubmitFeedbackFinish>(this));
    CancelInvoke();
}

// Each handled call re-arms the timer, which turns the one-shot Invoke into a repeating refresh.
// Other names return false.
bool LoginUserFeedbackVC::ReceiveMessage(std::string_view method, const std::any&) {
    if (method != "RefreshSendBtn") return false;
    RefreshSendBtn();
    Invoke("RefreshSendBtn", kRefreshSec);
    return true;
}

void LoginUserFeedbackVC::RefreshSendBtn() {
    feedbackCD = lastSendTime + kCoolDownSec - Now();
    FeedbackForm::RefreshSendBtn({m_SubmitBtn, m_SubmitBtnText, m_CountTimeText, m_UiGrayMat}, feedbackCD);
}

void LoginUserFeedbackVC::OnFeedbackChanged(std::string text) { feedbackText = std::move(text); }
void LoginUserFeedbackVC::OnEmailChanged(std::string text) { emailText = std::move(text); }

void LoginUserFeedbackVC::ShowTips(const std::string& key) {
    if (m_TipsView) m_TipsView->Show(key, "ok", nullptr, "", nullptr);
}

void LoginUserFeedbackVC::OnSubmitBtnClick() {
    const std::string refusal = FeedbackForm::CheckInput(emailText, feedbackText);
    if (!refusal.empty()) {
        ShowTips(refusal);
        return;
    }
    PostData::UserFeedbackData record;
    record.content = feedbackText;
    record.emailAddr = emailText;
    record.opType = PostData::OP_USER_FEEDBACK;
    const std::string body = PostDataExt::Build(record);
    // The answer may come after the form is gone, so the callbacks capture this pointer and test
    // it before use.
    engine::Ptr<LoginUserFeedbackVC> self(this);
    if (m_DarkBg) m_DarkBg->SetActive(true);
    const int32_t sent = ServiceRequest::SendWithRawResp(
        body,
        [self](int32_t, const std::string& text) {
            if (self) self->OnSendAnswered(&text);
        },
        [self](int32_t, const Service::ServiceError&) {
            if (self) self->OnSendAnswered(nullptr);
        });
    // A negative result counts as a failed send and takes the same path as an error answer, so the
    // dark background is hidden again.
    if (sent < 0) OnSendAnswered(nullptr);
}

// A null text means the request failed. Otherwise acceptance needs both an error-free reply and a
// positive feedback_result: a clean reply with 0 still shows "send_failed" and keeps the draft.
void LoginUserFeedbackVC::OnSendAnswered(const std::string* replyText) {
    bool accepted = false;
    if (replyText != nullptr) {
        const auto reply = ServiceRequest::ParseResponse<RmtUserData::UserFeedbackResult>(*replyText);
        accepted = !reply.isError && reply.result.feedback_result > 0;
        if (!accepted)
            engine::Debug::LogWarning(
                "[feedback] the server did not accept the message: " +
                (reply.isError ? "code " + std::to_string(reply.error.code) + " " + reply.error.message
                               : std::string("feedback_result 0")));
    }
    if (accepted)
        Sent();
    else
        ShowTips("send_failed");
    if (m_DarkBg) m_DarkBg->SetActive(false);
    // Runs after Sent has set lastSendTime, so the lock shows now instead of at the next timed
    // refresh.
    RefreshSendBtn();
}

// Shared by the request's answer and the proxy's event. It records the send time but leaves the
// button alone, so callers must refresh it afterwards.
void LoginUserFeedbackVC::Sent() {
    feedbackText.clear();
    if (m_FeedbackInputField) m_FeedbackInputField->SetText("");
    ShowTips("tips_sent");
    lastSendTime = Now();
}

void LoginUserFeedbackVC::OnSubmitFeedbackFinish(bool ok) {
    if (!ok) return;
    Sent();
    RefreshSendBtn();
}

// Only deactivates the object, so the typed texts and the proxy listener remain until it is
// destroyed.
void LoginUserFeedbackVC::OnCloseBtnClick() { gameObject()->SetActive(false); }

ENGINE_COMPONENT_DEFINE(UserFeedbackVC)
ENGINE_COMPONENT_DEFINE(LoginUserFeedbackVC)
