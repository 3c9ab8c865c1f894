#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tarvolin::PlatformContorller {

// The player's account on the phone platform, one object for the whole run. The base does nothing;
// each platform's controller overrides what its platform offers. Sign-in result codes: 1 the kept
// account, 0 a first binding (or nobody signed in), 2 another account (local data wiped first), 3 failed
// with an account kept (nothing changed), -2 signed in without a profile (tourist), -1 refused or failed
// without an account (tourist and refused).
class PlatformController {
public:
    virtual ~PlatformController() = default;

    // The single controller, made on first use (a QuillonController).
    static PlatformController& Inst();
    // The same controller as a shared handle (the scripts hold it so).
    static std::shared_ptr<PlatformController> InstPtr();
    // Puts another controller in place (a platform's start-up, tests); null goes back to the default.
    static void SetInst(std::shared_ptr<PlatformController> controller);

    virtual void OpenStore() {}
    virtual void OpenWriteReviewPage() {}
    virtual void LoginToPlatform(std::function<void(int32_t)> /*callback*/) {}
    virtual void LogoutFromPlatform() {}
    virtual void RebindUserId() {}
    virtual void RevertUserId(bool /*forceRefuseLogin*/, bool /*refuseLogin*/) {}
    virtual void DeleteAccount(std::function<void(bool)> /*callback*/) {}
    virtual void SetWxOpenId(const std::string& /*wxOpenId*/) {}
    virtual void SwitchPlatform() {}
    virtual std::string GetWxOpenId() { return ""; }
    virtual std::string GetUserName() { return ""; }
    virtual std::string GetAPPID() { return ""; }
    virtual std::string GetPlatformName() { return platformName; }

    std::string platformName;

    // The identity kept before the last sign-in, for RevertUserId.
    std::string oldUserId;
    std::string oldUserLegacyId;
    std::string oldUserName;
    std::string oldEmail;
    std::string oldPlayerId;
    bool oldIsRefuseLogin = false;
    bool oldIsTourist = false;

protected:
    // Keeps the stored identity of a platform before its sign-in overwrites it: the player id, the
    // platform's ids as given, and both flags.
    void KeepIdentity(std::string userId, std::string legacyId, std::string userName, std::string email);
    // The tourist flag from the kept identity, and the refuse flag from `refuseLogin` when forced, else
    // from the kept identity; the unique player id goes back to the kept player id.
    void RevertFlagsAndPlayerId(bool forceRefuseLogin, bool refuseLogin);
};

// The sign-in result codes.
namespace LoginCode {
inline constexpr int32_t Same = 1;
inline constexpr int32_t FirstOrNone = 0;
inline constexpr int32_t Another = 2;
inline constexpr int32_t FailedKept = 3;
inline constexpr int32_t NoProfile = -2;
inline constexpr int32_t Refused = -1;
}  // namespace LoginCode

}  // namespace Tarvolin::PlatformContorller
