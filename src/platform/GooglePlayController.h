/*
 * Declares the platform controller for Google Play, which has its own store and login calls and
 * passes logout, rebinding and reverting on to the base class.
 */
#pragma once

#include <string>

#include "platform/PlatformController.h"

namespace Tarvolin::PlatformContorller {

// Google Play: signs nobody in (answers 0) and opens the Play Store page of the game.
class GooglePlayController : public PlatformController {
public:
    GooglePlayController();

    void OpenStore() override;
    void OpenWriteReviewPage() override;
    void LoginToPlatform(std::function<void(int32_t)> callback) override;
    void LogoutFromPlatform() override { PlatformController::LogoutFromPlatform(); }
    void RebindUserId() override { PlatformController::RebindUserId(); }
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin) override {
        PlatformController::RevertUserId(forceRefuseLogin, refuseLogin);
    }
    std::string GetUserName() override { return ""; }
    std::string GetEmail() { return ""; }

    static constexpr const char* kPlayStorePackage = "com.android.vending";
    // Static, so the address can be built without a controller. Package names hold just letters,
    // digits, underscores and dots, so the id needs no URL encoding.
    static std::string PlayStoreWebUrl(const std::string& packageId);
};

}  // namespace Tarvolin::PlatformContorller
