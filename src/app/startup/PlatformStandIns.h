#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Settings.h"

// The platform account controller until the platform services exist: the login answers the code of the
// setting "platform_login_code" (0 by default: a first binding).
class PlatformController {
public:
    static constexpr SettingDef LoginCodeSetting{"platform_login_code", "0"};

    static PlatformController& Inst();
    void LoginToPlatform(const std::function<void(int32_t)>& callback);
    void RebindUserId();
    // Restores the ids kept before the login; with `force`, also the refused-login state.
    void RevertUserId(bool forceRefuseLogin, bool refuseLogin);
    // The store page: the system query's download address.
    void OpenStore();

    // What was asked, for the tests and the console.
    std::vector<std::string> calls;
};

// The analytics calls of the start-up, recorded (no analytics service runs).
class AnalyticsProxy {
public:
    static void PreInit();
    static void Init();
    static void TrackByQuarn(const std::string& name);
    static void TrackWithTime(const std::string& name, int64_t ms);
    static std::vector<std::string>& events();
    static void Reset();
};
