#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformController.h"
#include "platform/SocialPlatform.h"

namespace Tarvolin::PlatformContorller {

// The Game Center player through the engine's social-platform interface. The pause flag is NativePop
// from the start of the sign-in until its answer.
class IOSController : public PlatformController {
public:
    IOSController();

    void OpenStore() override;
    void OpenWriteReviewPage() override;
    void LoginToPlatform(std::function<void(int32_t)> callback) override;
    void RebindUserId() override;
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin) override;
    void DeleteAccount(std::function<void(bool)> callback) override;
    std::string GetUserName() override;
    std::string GetAPPID() override;

    // Keeps the stored Game Center identity, stores the profile's and answers 0 (nothing stored), 1 (the
    // same user id or legacy id) or 2 (another player: local data wiped first). Shared with the
    // development controller's test sign-in.
    static int32_t AdoptProfile(PlatformController& self, const platform::SocialUserProfile& profile);
    // The account deletion of the player data; the callback hears whether the server deleted it.
    static void DeleteAccountOfPlayer(std::function<void(bool)> callback);

    std::string appId;
    std::optional<platform::SocialUserProfile> userProfile;
    // The player refused Game Center in this run (read by the scripts).
    static inline bool IsRefuseAtPresent = false;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tarvolin::PlatformContorller
