/*
 * Runs the start-up page that takes consent to the privacy agreement, then a name and identity
 * number. Start picks the page from two flags in the player data, and the button handlers move
 * between pages by switching game objects on and off. Commit runs the local checks of EndCheckInfo
 * first. Only a form that passes is posted, and the reply comes back through OnVerifyResult or
 * OnVerifyError. The success action has to be set before an adult can leave the success page,
 * because FinishWithSuccess calls it.
 */
#include "ui/screens/shop/AntiIndulgenceView.h"

#include <algorithm>
#include <cctype>

#include "data/IModelProxy.h"
#include "data/PostDataExt.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GameContext.h"
#include "net/ServiceRequest.h"
#include "net/ServiceSeams.h"
#include "ui/screens/shop/StartupControls.h"

namespace {

using ShopScreens::RebindClick;
using ShopScreens::UnbindClick;

// EndCheckInfo tests for these in this order and shows only the first that applies. The last one
// is decided by the number's pattern alone, before anything is sent.
constexpr const char* kEmptyName = "姓名 不能为空";
constexpr const char* kNotChinese = "姓名 只能输入中文字符";
constexpr const char* kNotDigits = "身份证号 只能含数字和X";
constexpr const char* kTooShort = "身份证号 可能过短";
constexpr const char* kNoSuchID = "身份证号 不存在";

// The code points of UTF-8 text; a broken sequence counts as one U+FFFD, so it never matches a range.
std::wstring Wide(const std::string& text) {
    // Worked example: the bytes E5 A7 93 start with the high nibble E, so two more bytes follow.
    // The value grows from 5 to 0x167 to 0x59D3, one wide character. Callers rely on this to count
    // characters instead of bytes and to match the Chinese range.
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int32_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // With following bytes expected, the last one must lie inside the text, so a sequence cut
        // off at the end is replaced and not read past. A plain ASCII byte never fails this test.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int32_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? static_cast<wchar_t>(cp) : L'\uFFFD');
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still decoded.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Windows left unset in the template are skipped, so callers need no null checks of their own.
void Show(const engine::Ptr<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test must come first: std::equal with three iterators would read past a shorter
    // second string. The casts keep bytes above 0x7F from reaching tolower as negative values,
    // which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The full pattern takes 18 characters: six digits not starting with 0, a four-digit year, month
// 01 to 12, a day, three digits, and a last digit or X. Month 13, for instance, is refused. The
// short pattern checks only the characters, and its plus sign makes an empty text fail.
AntiIndulgenceView::AntiIndulgenceView()
    : m_regex("^[xX0-9]+$"),
      m_allRegex(
          R"(^[1-9]\d{5}(18|19|20|(3\d))\d{2}((0[1-9])|(1[0-2]))(([0-2][1-9])|10|20|30|31)\d{3}[0-9Xx]$)"),
      // Not anchored at the start: a name passes when it ends in characters of the range.
      m_ChineseWord(L"[\u4e00-\u9fbb]+$") {}

void AntiIndulgenceView::Start() {
    userDataProxy = GameContext::TryRetrieve<IModelProxy>();
    Wire();
    // The listeners are already bound here, so the fields are cleared without notifying and no
    // check runs on the empty form.
    if (m_NameInput) m_NameInput->SetTextWithoutNotify("");
    if (m_IDInput) m_IDInput->SetTextWithoutNotify("");
    HideWarning();
    const bool confirmed = userDataProxy && userDataProxy->IsConfrimUserProtocol();
    if (!confirmed) {
        Show(m_PrivacyAgreementWindow, true);
        Show(m_VerifyWindow, false);
        ScrollAgreementToTop();
    } else {
        Show(m_PrivacyAgreementWindow, false);
        // The proxy needs no null check, since confirmed can only be true when it exists. With
        // both flags set, no page is opened here and the success action is not run.
        if (!userDataProxy->IsAntiIndulgencePassed()) Show(m_VerifyWindow, true);
    }
}

void AntiIndulgenceView::OnDestroy() {
    Unwire();
    // The spin loops without end, so it has to be killed before the transform it turns goes away.
    if (m_RotateTween) m_RotateTween->Kill();
    m_RotateTween.reset();
}

void AntiIndulgenceView::Wire() {
    // The flag keeps a second call from adding the input listeners twice, which would run each
    // check twice per edit.
    if (wired_) return;
    wired_ = true;
    if (m_NameInput) {
        m_NameInput->onValueChanged().AddListener<&AntiIndulgenceView::OnNameChanged>(this);
        m_NameInput->onEndEdit().AddListener<&AntiIndulgenceView::OnFieldEndEdit>(this);
    }
    if (m_IDInput) {
        m_IDInput->onValueChanged().AddListener<&AntiIndulgenceView::OnIDChanged>(this);
        m_IDInput->onEndEdit().AddListener<&AntiIndulgenceView::OnFieldEndEdit>(this);
    }
    RebindClick<&AntiIndulgenceView::OnCommitBtnClick>(m_ComitBtn, this);
    RebindClick<&AntiIndulgenceView::OnCloseVerifyingBtnClick>(m_CloseVerifyingBtn, this);
    RebindClick<&AntiIndulgenceView::OnCloseVerifyFailBtnClick>(m_CloseVerifyFailBtn, this);
    RebindClick<&AntiIndulgenceView::OnCloseVerifySuccessBtnClick>(m_CloseVerifySuccessBtn, this);
    RebindClick<&AntiIndulgenceView::OnCloseUnder18BtnClick>(m_CloseUnder18Btn, this);
    RebindClick<&AntiIndulgenceView::OnPrivacyOkBtnClick>(m_PrivacyOkBtn, this);
    RebindClick<&AntiIndulgenceView::OnPrivacyCancelBtnClick>(m_PrivacyCancelBtn, this);
    RebindClick<&AntiIndulgenceView::OnCloseUserProtocolBtnClick>(m_CloseUserProtocolBtn, this);
    if (m_HyperlinkText) {
        m_HyperlinkText->onHrefClick().RemoveListener<&AntiIndulgenceView::OnHrefClick>(this);
        m_HyperlinkText->onHrefClick().AddListener<&AntiIndulgenceView::OnHrefClick>(this);
    }
}

// Must mirror Wire entry by entry: a listener added there and not removed here would keep pointing
// at this view after its destruction.
void AntiIndulgenceView::Unwire() {
    if (!wired_) return;
    wired_ = false;
    if (m_NameInput) {
        m_NameInput->onValueChanged().RemoveListener<&AntiIndulgenceView::OnNameChanged>(this);
        m_NameInput->onEndEdit().RemoveListener<&AntiIndulgenceView::OnFieldEndEdit>(this);
    }
    if (m_IDInput) {
        m_IDInput->onValueChanged().RemoveListener<&AntiIndulgenceView::OnIDChanged>(this);
        m_IDInput->onEndEdit().RemoveListener<&AntiIndulgenceView::OnFieldEndEdit>(this);
    }
    UnbindClick<&AntiIndulgenceView::OnCommitBtnClick>(m_ComitBtn, this);
    UnbindClick<&AntiIndulgenceView::OnCloseVerifyingBtnClick>(m_CloseVerifyingBtn, this);
    UnbindClick<&AntiIndulgenceView::OnCloseVerifyFailBtnClick>(m_CloseVerifyFailBtn, this);
    UnbindClick<&AntiIndulgenceView::OnCloseVerifySuccessBtnClick>(m_CloseVerifySuccessBtn, this);
    UnbindClick<&AntiIndulgenceView::OnCloseUnder18BtnClick>(m_CloseUnder18Btn, this);
    UnbindClick<&AntiIndulgenceView::OnPrivacyOkBtnClick>(m_PrivacyOkBtn, this);
    UnbindClick<&AntiIndulgenceView::OnPrivacyCancelBtnClick>(m_PrivacyCancelBtn, this);
    UnbindClick<&AntiIndulgenceView::OnCloseUserProtocolBtnClick>(m_CloseUserProtocolBtn, this);
    if (m_HyperlinkText)
        m_HyperlinkText->onHrefClick().RemoveListener<&AntiIndulgenceView::OnHrefClick>(this);
}

bool AntiIndulgenceView::ReceiveMessage(std::string_view method, const std::any& arg) {
    // The delayed Invoke in OnPrivacyCancelBtnClick names its target by this string, so the two
    // must stay equal.
    if (method == "HideTips") {
        HideTips();
        return true;
    }
    return MonoBehaviour::ReceiveMessage(method, arg);
}

void AntiIndulgenceView::ShowWarning(const std::string& text) {
    if (m_WarningText) m_WarningText->SetText(text);
    Show(m_WarningObj, true);
}

void AntiIndulgenceView::HideWarning() { Show(m_WarningObj, false); }

void AntiIndulgenceView::ScrollAgreementToTop() {
    if (m_ScrollbarVertical) m_ScrollbarVertical->SetValue(1.0f);
}

bool AntiIndulgenceView::EndCheckInfo() {
    const std::string name = m_NameInput ? m_NameInput->text() : std::string();
    const std::string id = m_IDInput ? m_IDInput->text() : std::string();
    if (name.empty()) {
        ShowWarning(kEmptyName);
        return false;
    }
    // The name is searched as wide characters because the range is given in code points, which
    // single UTF-8 bytes could not match.
    if (!std::regex_search(Wide(name), m_ChineseWord)) {
        ShowWarning(kNotChinese);
        return false;
    }
    const size_t length = Wide(id).size();
    bool fullCheck = false;
    // While editing, an empty number is let through. On submit it goes into the pattern test,
    // fails it, and gets the digits warning.
    if (m_isSubmit || !id.empty()) {
        if (!std::regex_match(id, m_regex)) {
            ShowWarning(kNotDigits);
            return false;
        }
        if (m_isSubmit) {
            if (length <= 17) {
                ShowWarning(kTooShort);
                return false;
            }
            fullCheck = true;
        }
    }
    // A half-typed number is no error while editing: "12345" passes here, but on submit it was
    // already stopped as too short. On submit, 19 or more characters go on to the full pattern and
    // fail there.
    if (!fullCheck && length != 18) {
        HideWarning();
        return true;
    }
    if (std::regex_match(id, m_allRegex)) {
        HideWarning();
        return true;
    }
    ShowWarning(kNoSuchID);
    return false;
}

void AntiIndulgenceView::OnNameChanged(std::string) { m_isSubmit = false; }

void AntiIndulgenceView::OnIDChanged(std::string text) {
    m_isSubmit = false;
    // At 18 characters the whole form is checked, so a missing or wrong name can raise its warning
    // while the number is being typed.
    if (Wide(text).size() == 18) {
        EndCheckInfo();
    } else if (text.empty() || std::regex_match(text, m_regex)) {
        HideWarning();
    } else {
        ShowWarning(kNotDigits);
    }
}

void AntiIndulgenceView::OnFieldEndEdit(std::string) {
    // Leaving a field is not a submit, so the lenient rules for an empty or unfinished number
    // apply again.
    m_isSubmit = false;
    EndCheckInfo();
}

void AntiIndulgenceView::OnCommitBtnClick() {
    // Must be set before the check, which reads it to demand a complete number. It stays set until
    // a field is next edited.
    m_isSubmit = true;
    if (!EndCheckInfo()) return;
    AntiIndulgenceData data;
    data.verifyName = m_NameInput ? m_NameInput->text() : std::string();
    data.verifyID = m_IDInput ? m_IDInput->text() : std::string();
    const std::string body = PostDataExt::Build(data);
    auto endpoint = GameContext::TryRetrieve<IRealNameEndpoint>();
    if (!endpoint) {
        engine::Debug::LogError("[AntiIndulgence] No verification address is registered");
        return;
    }
    // Shown before sending, so that a reply of either kind finds the loading page open and closes
    // it.
    ShowLoading(true);
    engine::Ptr<AntiIndulgenceView> self(this);
    ServiceRequest::Send<AntiIndulgenceResult>(
        endpoint->RealNameAuthUrl(), body,
        [self](int32_t, const AntiIndulgenceResult& result) {
            // The reply arrives later, so the view's handle is tested first and the answer is
            // dropped if the view is gone.
            if (self) self->OnVerifyResult(result);
        },
        [self](int32_t, const Service::ServiceError& error) {
            if (self) self->OnVerifyError(error);
        });
}

void AntiIndulgenceView::ShowLoading(bool on) {
    Show(m_LoadingWindow, on);
    // The old spin is killed on every call, so showing twice never leaves two tweens on one
    // transform.
    if (m_RotateTween) m_RotateTween->Kill();
    m_RotateTween.reset();
    if (!on || !m_LoadingTrans) return;
    // One full turn every two seconds. FastBeyond360 is needed because -360 degrees is the same
    // orientation as 0, and the shortest way there would not move. Linear easing hides the seam
    // between loops.
    m_RotateTween = engine::DOLocalRotate(m_LoadingTrans.get(), engine::Vector3(0.0f, 0.0f, -360.0f), 2.0f,
                                          engine::RotateMode::FastBeyond360);
    m_RotateTween->SetEase(engine::Ease::Linear);
    m_RotateTween->SetLoops(-1, engine::LoopType::Restart);
}

void AntiIndulgenceView::OnVerifyError(const Service::ServiceError& error) {
    ShowLoading(false);
    // The form stays open behind the loading page, so the player can press commit again.
    ShowWarning("Error code:" + std::to_string(error.code) + ",msg:" + error.message);
}

void AntiIndulgenceView::OnVerifyResult(const AntiIndulgenceResult& result) {
    // Every answer takes the loading page away: the page it leads to is the one left to press.
    ShowLoading(false);
    switch (result.result) {
        case 2:
            Show(m_VerifyWindow, false);
            Show(m_VerifyFailWindow, true);
            break;
        case 1:
            Show(m_VerifyingWindow, true);
            break;
        case 0:
            // The age counts only for a verified answer: 18 opens the success page, 17 the page
            // that can only quit.
            Show(result.age >= 18 ? m_VerifySuccessWindow : m_Under18Window, true);
            break;
        default:
            break;
    }
}

// Callers must check that the action is set, as calling an empty std::function throws. The passed
// flag is stored before the action runs, so the start-up already finds it set.
void AntiIndulgenceView::FinishWithSuccess() {
    gameObject()->SetActive(false);
    if (userDataProxy) userDataProxy->SetIsAntiIndulgencePassed(true);
    // Taken first: the action goes on with the start-up, which never comes back here.
    std::function<void()> action = std::move(m_OnVerifySuccess);
    m_OnVerifySuccess = nullptr;
    action();
}

void AntiIndulgenceView::Quit() {
    if (auto views = GameContext::TryRetrieve<IStartupViews>())
        views->QuitApp();
    else
        engine::Application::Quit(1);
}

void AntiIndulgenceView::OnHrefClick(const std::string& id) {
    // Link id 1 opens the user agreement; any other id opens the privacy policy.
    engine::Application::OpenURL(
        Settings::Get(SameIgnoringCase(id, "1") ? UserAgreementUrlSetting : PrivacyPolicyUrlSetting));
}

void AntiIndulgenceView::OnPrivacyOkBtnClick() {
    if (userDataProxy) userDataProxy->SetIsConfrimUserProtocol(true);
    const bool passed = userDataProxy && userDataProxy->IsAntiIndulgencePassed();
    // Without a proxy the player counts as not verified and goes to the form. If already verified,
    // the start-up continues at once, provided an action is set.
    if (!passed) {
        Show(m_PrivacyAgreementWindow, false);
        Show(m_VerifyWindow, true);
    } else if (m_OnVerifySuccess) {
        FinishWithSuccess();
    }
}

void AntiIndulgenceView::OnPrivacyCancelBtnClick() {
    // The first decline shows the notice and any later one quits, even after the notice has gone,
    // since the count is never reset.
    if (tipCount_++ == 0) {
        Show(m_TipsObj, true);
        Invoke("HideTips", kTipsSeconds);
        return;
    }
    Quit();
}

void AntiIndulgenceView::HideTips() { Show(m_TipsObj, false); }

void AntiIndulgenceView::OnCloseUserProtocolBtnClick() {
    Show(m_UserProtocolWindow, false);
    Show(m_PrivacyAgreementWindow, true);
    ScrollAgreementToTop();
}

void AntiIndulgenceView::OnCloseVerifyingBtnClick() {
    Show(m_VerifyingWindow, false);
    Show(m_VerifyWindow, true);
}

void AntiIndulgenceView::OnCloseVerifyFailBtnClick() {
    if (m_NameInput) m_NameInput->SetText("");
    if (m_IDInput) m_IDInput->SetText("");
    // Comes after clearing both fields, so no warning from the failed attempt or from the clearing
    // is left on the reopened form.
    HideWarning();
    Show(m_VerifyFailWindow, false);
    Show(m_VerifyWindow, true);
}

void AntiIndulgenceView::OnCloseVerifySuccessBtnClick() {
    // Checked before the page is hidden, so without an action the success page stays up instead of
    // leaving an empty screen.
    if (!m_OnVerifySuccess) {
        engine::Debug::LogError("OnVerifySuccess is Null!");
        return;
    }
    Show(m_VerifySuccessWindow, false);
    FinishWithSuccess();
}

void AntiIndulgenceView::OnCloseUnder18BtnClick() { Quit(); }

ENGINE_COMPONENT_DEFINE(AntiIndulgenceView)
