#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/AppleAuthPackage.h"
#include "platform/PlatformController.h"

namespace Tarvolin::PlatformContorller {

// Sign in with Apple. A stored Apple user id is checked by its credential state (Authorized answers 1
// at once); without one a quick login is tried first; every error falls back to the full sign-in. The
// pause flag is NativePop while the sign-in runs.
class AppleAuthController : public PlatformController {
public:
    AppleAuthController();

    void OpenStore() override;
    void OpenWriteReviewPage() override;
    void LoginToPlatform(std::function<void(int32_t)> callback) override;
    void RebindUserId() override;
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin) override;
    std::string GetUserName() override;
    std::string GetAPPID() override;

    std::string appId;
    std::optional<platform::AppleCredential> localCredential;

private:
    void SignIn(std::function<void(int32_t)> callback);
    // The package's answers: a credential goes to the result, an error is warned of and `next` runs.
    platform::IAppleAuthManager::CredentialDone Succeeded(std::function<void(int32_t)> callback);
    platform::IAppleAuthManager::ErrorDone FailedThen(std::string warning, std::function<void()> next);
    void HandleSuccess(const std::optional<platform::AppleCredential>& credential,
                       const std::function<void(int32_t)>& callback);
    void HandleFailure(const std::function<void(int32_t)>& callback);
    void Answer(const std::function<void(int32_t)>& callback, int32_t code);

    // Shared with the per-frame action, which must not outlive the controller's manager.
    struct ManagerBox {
        std::shared_ptr<platform::IAppleAuthManager> manager;
    };
    std::shared_ptr<ManagerBox> appleAuthManager_ = std::make_shared<ManagerBox>();
    // Answers of the package may come after this controller was replaced: then nobody is answered.
    std::weak_ptr<ManagerBox> Alive() const { return appleAuthManager_; }
};

// The App Store pages of the game (Apple and Game Center).
std::string AppStoreUrl(const std::string& appId);
std::string AppStoreReviewUrl(const std::string& appId);

}  // namespace Tarvolin::PlatformContorller
