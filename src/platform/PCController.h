#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformController.h"

namespace Tarvolin::PlatformContorller {

// The development controller, for running without a phone platform: the WeChat sign-in of the system's
// controller, or a test Game Center or Google Play sign-in with fixed ids that succeeds or is refused.
class PCController : public PlatformController {
public:
    enum class TestPlatform : int32_t { None = 0, GooglePlay = 1, IOS = 2, Wx = 3 };

    static constexpr const char* kTestUserId = "1234567890";
    static constexpr const char* kTestLegacyId = "legacy_1234567890";
    static constexpr const char* kTestIOSUserName = "Test iOS User";
    static constexpr const char* kTestGoogleUserName = "Test Google User";

    PCController();

    void LoginToPlatform(std::function<void(int32_t)> callback) override;
    void RebindUserId() override;
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin) override;
    void DeleteAccount(std::function<void(bool)> callback) override;
    void SetWxOpenId(const std::string& wxOpenId) override;
    void SwitchPlatform() override;
    std::string GetWxOpenId() override;

    std::string userId;
    std::string userLegacyId;
    std::string userName;
    bool authSuccess = true;
    TestPlatform testPlatform = TestPlatform::Wx;

private:
    int32_t GooglePlayLogin();
    std::string _readyWxOpenId;
};

}  // namespace Tarvolin::PlatformContorller
