/*
 * Signs the player in through the engine's social platform, compares the answer with the Game
 * Center identity in UserAttribute and reports a LoginCode. LoginToPlatform passes a found profile
 * to AdoptProfile, which keeps the earlier identity in the controller's old fields and stores the
 * new one. RebindUserId writes the signed-in profile again, while RevertUserId puts the old fields
 * back, so both rely on a login before them. Store pages and account deletion do not depend on the
 * login.
 */
#include "platform/IOSController.h"

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "platform/AppleAuthController.h"
#include "platform/PlatformSeams.h"

namespace Tarvolin::PlatformContorller {

using PauseFlag = IPlatformAppState::PauseFlag;

namespace {
// The refusal flag is static and outlives a controller, so the run scope sets it back to false.
const engine::RunScope::Entry kRefuseEntry("IOSController.IsRefuseAtPresent",
                                           [] { IOSController::IsRefuseAtPresent = false; },
                                           [] { return IOSController::IsRefuseAtPresent; });
}  // namespace

IOSController::IOSController() {
    platformName = "GameCenter";
    appId = GameConst::ARC_LANE_ID();
}

void IOSController::OpenStore() { engine::Application::OpenURL(AppStoreUrl(appId)); }
void IOSController::OpenWriteReviewPage() { engine::Application::OpenURL(AppStoreReviewUrl(appId)); }
std::string IOSController::GetAPPID() { return appId; }
std::string IOSController::GetUserName() { return userProfile ? userProfile->userName : std::string(); }

int32_t IOSController::AdoptProfile(PlatformController& self, const platform::SocialUserProfile& profile) {
    const std::string storedId = UserAttribute::GameCenterUserId();
    const std::string storedLegacy = UserAttribute::GameCenterLegacyId();
    // The old fields have to be filled before the wipe and the setters below, as RevertUserId
    // restores from them.
    self.oldPlayerId = UserAttribute::GetPlayerId();
    self.oldUserId = storedId;
    self.oldUserLegacyId = storedLegacy;
    self.oldUserName = UserAttribute::GameCenterUserName();
    self.oldIsRefuseLogin = UserAttribute::IsRefuseLogin();
    self.oldIsTourist = UserAttribute::IsTourist();
    int32_t code = LoginCode::Same;
    // One missing id is enough for FirstOrNone. With A/L1 stored, a profile A/L2 or B/L1 gives
    // Same, since one id still matches; B/L2 gives Another and wipes the local data.
    if (storedId.empty() || storedLegacy.empty()) {
        code = LoginCode::FirstOrNone;
    } else if (profile.id != storedId && profile.legacyId != storedLegacy) {
        UserAttribute::DeleteAllLocalData();
        code = LoginCode::Another;
    }
    UserAttribute::SetGameCenterUserId(profile.id);
    UserAttribute::SetGameCenterUserName(profile.userName);
    UserAttribute::SetGameCenterLegacyId(profile.legacyId);
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
    return code;
}

void IOSController::LoginToPlatform(std::function<void(int32_t)> callback) {
    CurrentPlatformAppState().SetPauseFlag(PauseFlag::NativePop);
    // The platform may answer after this controller was replaced: then nobody is answered.
    std::weak_ptr<int> alive = alive_;
    auto answer = [this, alive, callback](bool success) {
        // Tested before a member is touched, because the captured this may dangle by now; the weak
        // pointer expires along with the controller's alive_.
        if (alive.expired()) return;
        int32_t code = LoginCode::FailedKept;
        if (success) {
            engine::Debug::Log("Authentication successful");
            const auto social = platform::CurrentSocialPlatform();
            userProfile = social ? social->LocalUser() : std::nullopt;
            if (userProfile) {
                code = AdoptProfile(*this, *userProfile);
            } else {
                engine::Debug::Log("Authentication failed: User Profile is null");
                UserAttribute::SetIsTourist(true);
                code = LoginCode::NoProfile;
            }
        } else if (UserAttribute::IsTourist() || UserAttribute::GameCenterUserId().empty()) {
            // A tourist, or a player without a stored id, becomes a tourist who refused. For
            // others a failed login leaves the stored identity and flags as they are and answers
            // FailedKept.
            engine::Debug::Log("Authentication failed: User refuse");
            UserAttribute::SetIsTourist(true);
            UserAttribute::SetIsRefuseLogin(true);
            IsRefuseAtPresent = true;
            code = LoginCode::Refused;
        }
        if (callback) callback(code);
        // Cleared after the callback, so the callback's work is done before the pause for the
        // native dialog ends.
        CurrentPlatformAppState().SetPauseFlag(PauseFlag::None);
    };
    // Without a social platform the login is answered at once as failed, through the same path as
    // a real failure.
    if (const auto social = platform::CurrentSocialPlatform())
        social->Authenticate(std::move(answer));
    else
        answer(false);
}

// Stores the identity without comparing ids or wiping data. With no profile from a login, nothing
// changes.
void IOSController::RebindUserId() {
    if (!userProfile) return;
    UserAttribute::SetGameCenterUserId(userProfile->id);
    UserAttribute::SetGameCenterUserName(userProfile->userName);
    UserAttribute::SetGameCenterLegacyId(userProfile->legacyId);
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
}

void IOSController::RevertUserId(bool forceRefuseLogin, bool refuseLogin) {
    RevertFlagsAndPlayerId(forceRefuseLogin, refuseLogin);
    UserAttribute::SetGameCenterUserId(oldUserId);
    UserAttribute::SetGameCenterUserName(oldUserName);
    UserAttribute::SetGameCenterLegacyId(oldUserLegacyId);
}

void IOSController::DeleteAccountOfPlayer(std::function<void(bool)> callback) {
    if (const auto common = FindSeam<CommonModel>()) {
        // The callback is moved away here, so the return must keep the code below from using it.
        common->DeleteAccount(std::move(callback));
        return;
    }
    engine::Debug::LogWarning("[platform] no player data to delete the account of");
    if (callback) callback(false);
}

void IOSController::DeleteAccount(std::function<void(bool)> callback) { DeleteAccountOfPlayer(std::move(callback)); }

}  // namespace Tarvolin::PlatformContorller
