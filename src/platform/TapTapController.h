#pragma once

#include <string>

#include "foundation/Settings.h"
#include "platform/PlatformController.h"

namespace Tarvolin::PlatformContorller {

// The TapTap store edition: signs nobody in (answers 0); the store and review links open the TapTap
// client when it is installed, else its web pages.
class TapTapController : public PlatformController {
public:
    static constexpr SettingDef TapAppIdSetting{"taptap_app_id", "218403", true};
    static constexpr const char* kTapPackage = "com.taptap";

    TapTapController();

    void OpenStore() override;
    void OpenWriteReviewPage() override;
    void LoginToPlatform(std::function<void(int32_t)> callback) override;

    bool IsHaveTap() const { return isHaveTap; }

    std::string tapAppId;
    bool isHaveTap = false;

    // Whether the phone's package manager knows the package (through the current activity).
    static bool IsPackageInstalled(const std::string& packageName);
};

}  // namespace Tarvolin::PlatformContorller
