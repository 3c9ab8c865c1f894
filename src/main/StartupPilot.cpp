/*
 * Gets through the start-up views without a person by finding the open view and pressing one of
 * its buttons by path. The views are tested in a fixed order and one call answers at most one of
 * them. Each press, accepted or refused, starts a countdown that Step uses up before it looks at
 * the views again. The counts of sent forms and retried errors last as long as the object and
 * bound how often it tries.
 */
#include "main/StartupPilot.h"

#include "app/startup/AppPreloader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/framework/frame/ScreenDump.h"

namespace arclane {

namespace {

using Ombrel::UIFramework::ScreenDump;

// Activity is read through the whole hierarchy, so a view under an inactive parent counts as
// closed, as does a null one.
bool Open(engine::Component* view) { return view != nullptr && view->gameObject()->activeInHierarchy(); }

// Whether the object at `path` below the view root is showing.
bool Showing(AppPreloader& p, const std::string& path) {
    engine::Transform* t = p.transform()->Find(path);
    return t != nullptr && t->gameObject()->activeInHierarchy();
}

// A missing label gives an empty string, so the dialog test in Step simply finds no match.
std::string KeyOf(const engine::Ptr<TextLocalization>& label) { return label ? label->key : std::string(); }

}  // namespace

bool StartupPilot::Press(AppPreloader& p, const std::string& path,
                         const std::function<void(const std::string&)>& say) {
    const ScreenDump::PressResult result = ScreenDump::Press(*p.gameObject(), path);
    if (!result.accepted) {
        say("could not press " + path + ": " + result.message);
        // Looked at again a little later, not every frame.
        wait_ = kFramesAfterRefusal;
        return false;
    }
    wait_ = kFramesPerPress;
    return true;
}

void StartupPilot::RealNameStep(AppPreloader& p, const std::function<void(const std::string&)>& say) {
    const std::string view = "AntiIndulgenceView";
    // Returning here without a press leaves wait_ at zero, so the next frame looks again. The form
    // itself is tested last: a result window showing together with it is answered before another
    // form goes out.
    if (Showing(p, view + "/LoadingWindow")) return;  // the answer is on its way
    if (Showing(p, view + "/PrivacyAgreementWindow")) {
        say("the real-name view: the agreement accepted");
        Press(p, view + "/PrivacyAgreementWindow/PrivacyOkBtn", say);
    } else if (Showing(p, view + "/VerifySuccessWindow")) {
        say("the real-name view: verified, success page closed");
        Press(p, view + "/VerifySuccessWindow/CloseVerifySuccessBtn", say);
    } else if (Showing(p, view + "/Under18Window")) {
        say("the real-name view: a minor, the app quits");
        Press(p, view + "/Under18Window/CloseUnder18Btn", say);
    } else if (Showing(p, view + "/VerifyingWindow")) {
        say("the real-name view: verification pending, back to the form");
        Press(p, view + "/VerifyingWindow/CloseVerifyingBtn", say);
    } else if (Showing(p, view + "/VerifyFailWindow")) {
        say("the real-name view: verification failed, back to the form");
        Press(p, view + "/VerifyFailWindow/CloseVerifyFailBtn", say);
    } else if (Showing(p, view + "/VerifyWindow")) {
        // Three forms may be sent; when the form shows a fourth time the app quits. The count
        // rises before the submit button is pressed, so a refused press uses up an attempt too.
        if (formsSent_ >= kRetries) {
            say("the real-name view: the form was refused " + std::to_string(formsSent_) +
                " times; giving up");
            p.QuitApp();
            return;
        }
        ++formsSent_;
        // The sample identity is a setting and never printed.
        say("the real-name view: the form filled with the sample adult and sent");
        // Both fields are filled before the submit button is pressed. A field that refuses its
        // text is only reported, and the form is still sent.
        for (const auto& [field, setting] :
             {std::pair{"NameInput", SampleNameSetting}, std::pair{"IDInput", SampleIdSetting}}) {
            const ScreenDump::PressResult filled =
                ScreenDump::Fill(*p.gameObject(), view + "/VerifyWindow/" + field, Settings::Get(setting));
            if (!filled.accepted) say("could not fill " + std::string(field) + ": " + filled.message);
        }
        Press(p, view + "/VerifyWindow/ComitBtn", say);
    }
}

void StartupPilot::Step(AppPreloader& p, const std::function<void(const std::string&)>& say) {
    // After an accepted press wait_ is 3: the next three calls only count down, and the fourth
    // looks at the views again.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (Open(p.antiIndulgenceView())) {
        RealNameStep(p, say);
    } else if (Open(p.loginToPlatformTipsView())) {
        LoginToPlatformTipsView& box = *p.loginToPlatformTipsView();
        say("the login box: \"" + KeyOf(box.m_LeftBtnText) + "\" pressed");
        Press(p, "LoginToPlatformTipsView/LeftBtn", say);
#if ARCLANE_DEVELOPER_BUILD
    } else if (Open(p.selectServerView())) {
        say("the server picker: confirmed as it shows");
        Press(p, "SelectServerView/SelectServiceWindow/ConfirmBtn", say);
#endif
    } else if (Open(p.checkVersionView())) {
        // Whether the update is forced is read from the view itself: it is forced when no "later"
        // button is showing.
        const bool forced = !Showing(p, "CheckVersionView/LaterBtn");
        say(std::string("the version prompt: ") + (forced ? "exit (the update is forced)" : "later"));
        Press(p, forced ? "CheckVersionView/ExitBtn" : "CheckVersionView/LaterBtn", say);
    } else if (Open(p.netErrorView())) {
        NetErrorView& view = *p.netErrorView();
        const std::string description = KeyOf(view.m_DescText);
        const bool retryShown = Showing(p, "NetErrorView/RetryBtn");
        // The account switch dialog is confirmed without touching the retry count. Other dialogs
        // share one count that is never set back: three are retried, and the fourth is answered
        // with the exit button. A dialog that shows no retry button gets the exit button at once.
        if (retryShown && (description == "account_switch_confirm" || retries_ < kRetries)) {
            if (description != "account_switch_confirm") ++retries_;
            say("the dialog \"" + description + "\": \"" + KeyOf(view.m_RetryBtnText) + "\" pressed");
            Press(p, "NetErrorView/RetryBtn", say);
        } else {
            say("the dialog \"" + description + "\": \"" + KeyOf(view.m_ExitBtnText) + "\" pressed");
            Press(p, "NetErrorView/ExitBtn", say);
        }
    }
}

}  // namespace arclane
