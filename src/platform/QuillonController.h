#pragma once

#include <string>

#include "platform/PlatformController.h"

namespace Tarvolin::PlatformContorller {

// The controller the system makes: the account is the WeChat open id, else the player is a tourist. The
// sign-in asks no platform and answers at once, 1 with a stored open id or a ready one, 0 as a tourist.
// The ready open id lives in memory only; it reaches the stored identity through the server's bind or
// switch, whose requests read it.
class QuillonController : public PlatformController {
public:
    QuillonController();

    void OpenStore() override;
    void LoginToPlatform(std::function<void(int32_t)> callback) override;
    void SetWxOpenId(const std::string& wxOpenId) override;
    void SwitchPlatform() override;
    std::string GetWxOpenId() override;

    // The WeChat sign-in on a ready open id, shared with the development controller.
    static int32_t WxLogin(PlatformController& self, const std::string& readyWxOpenId);
    // The start-up answer's download address in the system browser, when it is http or https.
    static void OpenDownloadUrl();
    // The account switch of the player data (its outcome comes as the model proxy's switch event).
    static void SwitchAccount();

private:
    std::string _readyWxOpenId;
};

}  // namespace Tarvolin::PlatformContorller
