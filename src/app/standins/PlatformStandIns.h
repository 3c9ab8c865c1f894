#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Settings.h"

// Stand-ins for the platform services until they exist; each goes when its service lands: the platform
// accounts for PlatformController, the rewarded-video ads for AdManagerBase.

// The platform account controller: the login answers the code of the setting "platform_login_code" (0 by
// default: a first binding).
class PlatformController {
public:
    static constexpr SettingDef LoginCodeSetting{"platform_login_code", "0"};

    static PlatformController& Inst();
    void LoginToPlatform(const std::function<void(int32_t)>& callback);
    void RebindUserId();
    // Restores the ids kept before the login; with `force`, also the refused-login state.
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin);
    // The store page at an address (the system query's download address).
    void OpenStore(const std::string& url);

    // What was asked, for the tests and the console.
    std::vector<std::string> calls;
};

// The advertising manager: it only records that it was set up.
class AdManagerBase {
public:
    static AdManagerBase& Inst();
    void Init() { initialised = true; }
    bool initialised = false;
};

// Forgets what the stand-ins above recorded (tests).
void ResetPlatformStandIns();
