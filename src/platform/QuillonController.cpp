/*
 * Signs the player in from identity data already on the device, without asking a platform.
 * LoginToPlatform runs WxLogin on the ready open id and reports its code straight away, while
 * SwitchPlatform leads to the account switch of the common model. OpenStore opens the download
 * address held by the current app state.
 */
#include "platform/QuillonController.h"

#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/PlatformSeams.h"

namespace Tarvolin::PlatformContorller {

QuillonController::QuillonController() { platformName = "Quillon"; }

int32_t QuillonController::WxLogin(PlatformController& self, const std::string& readyWxOpenId) {
    const std::string stored = UserAttribute::WxOpenId();
    // The old identity is copied to the controller before the flags below change, so it still
    // describes the player as they were before this sign-in.
    self.oldPlayerId = UserAttribute::GetPlayerId();
    self.oldUserId = stored;
    self.oldIsRefuseLogin = UserAttribute::IsRefuseLogin();
    self.oldIsTourist = UserAttribute::IsTourist();
    int32_t result = LoginCode::Same;
    // With neither a ready nor a stored id the player becomes a tourist and the result is
    // FirstOrNone. With only a stored id the tourist flag is cleared and the result is Same. A
    // ready id also gives Same but leaves the tourist flag as it was.
    if (readyWxOpenId.empty()) {
        if (stored.empty()) {
            UserAttribute::SetIsTourist(true);
            result = LoginCode::FirstOrNone;
        } else {
            UserAttribute::SetIsTourist(false);
        }
    }
    UserAttribute::SetIsRefuseLogin(false);
    return result;
}

void QuillonController::LoginToPlatform(std::function<void(int32_t)> callback) {
    const int32_t result = WxLogin(*this, _readyWxOpenId);
    if (callback) callback(result);
}

void QuillonController::SetWxOpenId(const std::string& wxOpenId) { _readyWxOpenId = wxOpenId; }

std::string QuillonController::GetWxOpenId() { return _readyWxOpenId; }

void QuillonController::SwitchAccount() {
    // The common model may not be registered yet; then the switch is skipped with a warning.
    if (const auto common = FindSeam<CommonModel>())
        common->SwitchAccount();
    else
        engine::Debug::LogWarning("[platform] no player data to switch the account of");
}

void QuillonController::SwitchPlatform() { SwitchAccount(); }

void QuillonController::OpenDownloadUrl() {
    const std::string url = CurrentPlatformAppState().DownloadUrl();
    // Only a web page leaves the game; any other scheme could start whatever the phone maps it to.
    if (url.starts_with("https://") || url.starts_with("http://")) {
        engine::Application::OpenURL(url);
        return;
    }
    engine::Debug::LogWarning(url.empty() ? "[platform] no download address to open the store at"
                                          : "[platform] the download address is no http or https address; "
                                            "the store is not opened");
}

void QuillonController::OpenStore() { OpenDownloadUrl(); }

}  // namespace Tarvolin::PlatformContorller
