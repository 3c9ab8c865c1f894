/*
 * Signs the player in with Apple and keeps the stored identity in step with the result.
 * LoginToPlatform picks a credential check or a quick login, and both can fall back to the full
 * sign-in. The requests are asynchronous: their answers arrive while the per-frame action runs the
 * manager's Update. Each path that answers the caller ends in Answer, which also clears the pause
 * flag set at the start. A weak handle to the manager box tells late answers whether this
 * controller still exists.
 */
#include "platform/AppleAuthController.h"

#include "config/GameConst.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/GlobalEventDetector.h"
#include "platform/PlatformSeams.h"

namespace Tarvolin::PlatformContorller {

using platform::AppleAuthError;
using platform::AppleCredential;
using platform::AppleCredentialState;
using PauseFlag = IPlatformAppState::PauseFlag;

namespace {
// Joins the code name and the message with a space, as in "Canceled" and "by user" giving
// "Canceled by user".
std::string ErrorText(const AppleAuthError& error) { return error.codeName + " " + error.message; }
}  // namespace

std::string AppStoreUrl(const std::string& appId) { return "itms-apps://itunes.apple.com/cn/app/id" + appId; }
// Appends its own query, so AppStoreUrl must return an address without one.
std::string AppStoreReviewUrl(const std::string& appId) { return AppStoreUrl(appId) + "?mt=8&action=write-review"; }

AppleAuthController::AppleAuthController() {
    platformName = "Apple";
    appId = GameConst::ARC_LANE_ID();
    std::weak_ptr<ManagerBox> box = appleAuthManager_;
    // The action looks the manager up through the box each frame, so it can be registered before
    // the manager is made below. Once the controller is gone the lock fails and the action does
    // nothing.
    GlobalEventDetector::AddOnUpdate(
        [box] {
            // The locked handle keeps the box alive through Update, even if an answer run inside
            // it destroys the controller.
            if (auto b = box.lock(); b && b->manager) b->manager->Update();
        },
        1);
    // Without a package, or on an unsupported platform, the manager stays null and LoginToPlatform
    // answers at once as a tourist.
    if (auto package = platform::CurrentAppleAuthPackage(); package && package->IsCurrentPlatformSupported())
        appleAuthManager_->manager = package->MakeManager();
}

void AppleAuthController::OpenStore() { engine::Application::OpenURL(AppStoreUrl(appId)); }
void AppleAuthController::OpenWriteReviewPage() { engine::Application::OpenURL(AppStoreReviewUrl(appId)); }
std::string AppleAuthController::GetAPPID() { return appId; }
// Reads the credential this controller received, not the stored name; no credential or no name
// gives an empty text.
std::string AppleAuthController::GetUserName() {
    return localCredential && localCredential->fullName ? *localCredential->fullName : std::string();
}

// The callback runs first, so it still sees the NativePop flag. A path that ended without coming
// here would leave that flag set.
void AppleAuthController::Answer(const std::function<void(int32_t)>& callback, int32_t code) {
    if (callback) callback(code);
    CurrentPlatformAppState().SetPauseFlag(PauseFlag::None);
}

void AppleAuthController::LoginToPlatform(std::function<void(int32_t)> callback) {
    CurrentPlatformAppState().SetPauseFlag(PauseFlag::NativePop);
    const auto manager = appleAuthManager_->manager;
    if (!manager) {
        UserAttribute::SetIsTourist(true);
        UserAttribute::SetIsRefuseLogin(true);
        Answer(callback, LoginCode::FirstOrNone);
        return;
    }
    // Captures nothing of the controller, so it does not depend on its lifetime. Clearing the
    // stored id makes the next login start with the quick login.
    manager->SetCredentialsRevokedCallback([](const std::string& text) {
        engine::Debug::Log("Received revoked callback " + text);
        UserAttribute::SetAppleUserId("");
    });
    const std::string stored = UserAttribute::AppleUserId();
    if (stored.empty()) {
        // A failed quick login goes on to SignIn, and if that fails too, to HandleFailure; the
        // caller is answered once, at the end of the chain.
        manager->QuickLogin(Succeeded(callback), FailedThen("Quick Login Failed ", [this, callback] { SignIn(callback); }));
        return;
    }
    manager->GetCredentialState(
        stored,
        [this, alive = Alive(), callback](AppleCredentialState state) {
            // This check must come before any use of the captured this, which dangles once the
            // controller is destroyed.
            if (alive.expired()) return;
            // A credential moved to another team is no sign-in of this one: like a revoked one it asks
            // again, so the start-up is answered and the pause flag ends.
            if (state == AppleCredentialState::Authorized)
                Answer(callback, LoginCode::Same);
            else
                SignIn(callback);
        },
        FailedThen("Error while trying to get credential state ", [this, callback] { SignIn(callback); }));
}

// Runs from a later answer, not from LoginToPlatform itself, so it fetches the manager again. The
// two true arguments below ask for the full name and the e-mail.
void AppleAuthController::SignIn(std::function<void(int32_t)> callback) {
    const auto manager = appleAuthManager_->manager;
    if (!manager) {
        HandleFailure(callback);
        return;
    }
    manager->LoginWithAppleId(true, true, Succeeded(callback),
                              FailedThen("Sign in with Apple failed ", [this, callback] { HandleFailure(callback); }));
}

platform::IAppleAuthManager::CredentialDone AppleAuthController::Succeeded(std::function<void(int32_t)> callback) {
    return [this, alive = Alive(), callback](const std::optional<AppleCredential>& credential) {
        if (alive.expired()) return;
        // An answer without a credential leaves an earlier one in place, so RebindUserId can still
        // use it.
        if (credential) localCredential = credential;
        HandleSuccess(credential, callback);
    };
}

// The step in next may hold a bare this, so it runs only after the weak handle has shown that the
// controller is alive.
platform::IAppleAuthManager::ErrorDone AppleAuthController::FailedThen(std::string warning, std::function<void()> next) {
    return [alive = Alive(), warning = std::move(warning), next = std::move(next)](const AppleAuthError& error) {
        if (alive.expired()) return;
        engine::Debug::LogWarning(warning + ErrorText(error));
        next();
    };
}

void AppleAuthController::HandleSuccess(const std::optional<AppleCredential>& credential,
                                        const std::function<void(int32_t)>& callback) {
    if (!credential) {
        engine::Debug::Log("Authentication failed: credential is null");
        UserAttribute::SetIsTourist(true);
        Answer(callback, LoginCode::NoProfile);
        return;
    }
    engine::Debug::Log("Authentication successful");
    const std::string storedId = UserAttribute::AppleUserId();
    const std::string storedName = UserAttribute::AppleUserName();
    const std::string storedEmail = UserAttribute::AppleEmail();
    // The stored identity is read and handed over before the branches below overwrite or delete
    // it.
    KeepIdentity(storedId, "", storedName, storedEmail);
    const std::string name = credential->fullName.value_or("");
    std::string email = credential->email.value_or("");
    int32_t code = LoginCode::FirstOrNone;
    if (storedId.empty()) {
        UserAttribute::SetAppleUserId(credential->user);
        UserAttribute::SetAppleUserName(name);
    } else if (storedId == credential->user) {
        // Apple gives the name and e-mail only at the first sign-in; later ones keep what was stored.
        UserAttribute::SetAppleUserId(credential->user);
        // If a name is stored and the credential has none, the stored one is written back; the
        // e-mail is treated alike and written after the branches.
        UserAttribute::SetAppleUserName(name.empty() ? storedName : name);
        if (email.empty()) email = storedEmail;
        code = LoginCode::Same;
    } else {
        // The wipe has to come before the setters, or it would delete the new player's identity
        // too.
        UserAttribute::DeleteAllLocalData();
        UserAttribute::SetAppleUserId(credential->user);
        UserAttribute::SetAppleUserName(name);
        code = LoginCode::Another;
    }
    UserAttribute::SetAppleEmail(email);
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
    Answer(callback, code);
}

// A tourist, or a player without a stored id, is marked as having refused. With a stored id and no
// tourist flag nothing is written and the answer is FailedKept.
void AppleAuthController::HandleFailure(const std::function<void(int32_t)>& callback) {
    if (UserAttribute::IsTourist() || UserAttribute::AppleUserId().empty()) {
        engine::Debug::Log("Authentication failed: User refuse");
        UserAttribute::SetIsTourist(true);
        UserAttribute::SetIsRefuseLogin(true);
        Answer(callback, LoginCode::Refused);
        return;
    }
    Answer(callback, LoginCode::FailedKept);
}

// Writes the last received credential into the stored identity again. A missing name or e-mail
// leaves the stored value alone, and without a credential nothing changes.
void AppleAuthController::RebindUserId() {
    if (!localCredential) return;
    UserAttribute::SetAppleUserId(localCredential->user);
    if (localCredential->fullName) UserAttribute::SetAppleUserName(*localCredential->fullName);
    if (localCredential->email) UserAttribute::SetAppleEmail(*localCredential->email);
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
}

// The id, name and e-mail come back from the old values; flags and player id are left to
// RevertFlagsAndPlayerId.
void AppleAuthController::RevertUserId(bool forceRefuseLogin, bool refuseLogin) {
    RevertFlagsAndPlayerId(forceRefuseLogin, refuseLogin);
    UserAttribute::SetAppleUserId(oldUserId);
    UserAttribute::SetAppleUserName(oldUserName);
    UserAttribute::SetAppleEmail(oldEmail);
}

}  // namespace Tarvolin::PlatformContorller
