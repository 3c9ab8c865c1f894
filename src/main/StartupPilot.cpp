#include "main/StartupPilot.h"

#include "app/startup/AppPreloader.h"
#include "engine/core/GameObject.h"

namespace arclane {

namespace {
bool Open(engine::Component* view) { return view != nullptr && view->gameObject()->activeInHierarchy(); }
}  // namespace

void StartupPilot::Step(AppPreloader& p, const std::function<void(const std::string&)>& say) {
    if (Open(p.antiIndulgenceView())) {
        say("the real-name view: agreement confirmed and check passed");
        p.antiIndulgenceView()->ConfirmAndVerify();
    } else if (Open(p.loginToPlatformTipsView())) {
        say("the login box \"" + p.loginToPlatformTipsView()->textKey + "\": \"" +
            p.loginToPlatformTipsView()->leftKey + "\" pressed");
        p.loginToPlatformTipsView()->PressLeft();
    } else if (Open(p.selectServerView())) {
        say("the server picker: closed with the server kept");
        p.selectServerView()->Close();
    } else if (Open(p.checkVersionView())) {
        const bool forced = p.checkVersionView()->forced;
        say(std::string("the version prompt: ") + (forced ? "exit (the update is forced)" : "later"));
        p.checkVersionView()->Press(forced ? 2 : 1);
    } else if (Open(p.netErrorView())) {
        NetErrorView& view = *p.netErrorView();
        if (view.firstButtonShown && (view.description == "account_switch_confirm" || retries_ < kRetries)) {
            if (view.description != "account_switch_confirm") ++retries_;
            say("the dialog \"" + view.description + "\": \"" + view.firstButton + "\" pressed");
            view.Press(1);
        } else {
            say("the dialog \"" + view.description + "\": \"" + view.secondButton + "\" pressed");
            view.Press(2);
        }
    }
}

}  // namespace arclane
