/*
 * Imitates a platform sign-in on a development machine, with testPlatform choosing the platform
 * and authSuccess choosing whether the Game Center or Google Play sign-in succeeds.
 * LoginToPlatform runs the chosen branch and reports one result code. A successful Google Play
 * sign-in keeps the stored identity before writing the test one, and RevertUserId later writes the
 * kept identity back. RebindUserId instead stores the ids held in the public fields.
 */
#include "platform/PCController.h"

#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "platform/IOSController.h"
#include "platform/QuillonController.h"

namespace Tarvolin::PlatformContorller {

PCController::PCController() { platformName = "PC"; }

int32_t PCController::GooglePlayLogin() {
    const std::string stored = UserAttribute::GooglePlayGameUserId();
    // Has to run before anything below changes the stored values, since RevertUserId restores from
    // what is kept here. Google Play has no legacy id, so that part stays empty.
    KeepIdentity(stored, "", UserAttribute::GooglePlayGameUserName(), UserAttribute::GooglePlayGameEmail());
    int32_t code = LoginCode::Same;
    // Nothing stored gives 0, a stored "1234567890" gives 1, and any other id wipes the local data
    // and gives 2.
    if (stored.empty()) {
        code = LoginCode::FirstOrNone;
    } else if (stored != kTestUserId) {
        // The wipe comes before the setters below, so the new identity is written onto the cleared
        // data and is not lost with it.
        UserAttribute::DeleteAllLocalData();
        code = LoginCode::Another;
    }
    UserAttribute::SetGooglePlayGameUserId(kTestUserId);
    UserAttribute::SetGooglePlayGameUserName(kTestGoogleUserName);
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
    return code;
}

// The callback runs before this returns, exactly once, and TestPlatform::None reports 0 without
// touching the account.
void PCController::LoginToPlatform(std::function<void(int32_t)> callback) {
    int32_t code = LoginCode::FirstOrNone;
    switch (testPlatform) {
        case TestPlatform::Wx:
            code = QuillonController::WxLogin(*this, _readyWxOpenId);
            break;
        case TestPlatform::IOS:
        case TestPlatform::GooglePlay:
            // A refusal marks the player as a tourist who refused, but leaves the stored ids and
            // the kept identity alone.
            if (!authSuccess) {
                engine::Debug::Log("Authentication failed: User refuse");
                UserAttribute::SetIsTourist(true);
                UserAttribute::SetIsRefuseLogin(true);
                code = LoginCode::Refused;
                break;
            }
            engine::Debug::Log("Authentication successful");
            code = testPlatform == TestPlatform::IOS
                       ? IOSController::AdoptProfile(*this, {kTestUserId, kTestIOSUserName, kTestLegacyId})
                       : GooglePlayLogin();
            break;
        case TestPlatform::None:
            break;
    }
    // Calling an empty std::function would throw, so a caller may pass none.
    if (callback) callback(code);
}

void PCController::RebindUserId() {
    if (testPlatform == TestPlatform::IOS) {
        UserAttribute::SetGameCenterUserId(userId);
        UserAttribute::SetGameCenterUserName(userName);
        UserAttribute::SetGameCenterLegacyId(userLegacyId);
    } else if (testPlatform == TestPlatform::GooglePlay) {
        UserAttribute::SetGooglePlayGameUserId(userId);
        UserAttribute::SetGooglePlayGameUserName(userName);
    } else {
        // WeChat and None leave here, before the tourist and refuse flags are cleared.
        return;
    }
    UserAttribute::SetIsTourist(false);
    UserAttribute::SetIsRefuseLogin(false);
}

// Relies on a sign-in having kept the earlier identity. For WeChat and None it changes nothing.
void PCController::RevertUserId(bool forceRefuseLogin, bool refuseLogin) {
    if (testPlatform == TestPlatform::IOS) {
        RevertFlagsAndPlayerId(forceRefuseLogin, refuseLogin);
        UserAttribute::SetGameCenterUserId(oldUserId);
        UserAttribute::SetGameCenterLegacyId(oldUserLegacyId);
        UserAttribute::SetGameCenterUserName(oldUserName);
    } else if (testPlatform == TestPlatform::GooglePlay) {
        RevertFlagsAndPlayerId(forceRefuseLogin, refuseLogin);
        UserAttribute::SetGooglePlayGameUserId(oldUserId);
        UserAttribute::SetGooglePlayGameUserName(oldUserName);
    }
}

// Takes the Game Center controller's deletion whatever testPlatform is set to.
void PCController::DeleteAccount(std::function<void(bool)> callback) {
    IOSController::DeleteAccountOfPlayer(std::move(callback));
}
// The id is held in memory only; the WeChat branch of LoginToPlatform passes it to the sign-in.
void PCController::SetWxOpenId(const std::string& wxOpenId) { _readyWxOpenId = wxOpenId; }
void PCController::SwitchPlatform() { QuillonController::SwitchAccount(); }
std::string PCController::GetWxOpenId() { return _readyWxOpenId; }

}  // namespace Tarvolin::PlatformContorller
