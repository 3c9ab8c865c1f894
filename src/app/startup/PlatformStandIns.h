#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "foundation/Settings.h"

namespace PrstData {
class EquipUsedRecord;
}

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
    // The player's state after a login.
    static void TrackLastLoginTime();
    static void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip);
    static void TrackUsedActor(int32_t actorId, int32_t rate, float rateProgress, int32_t level,
                               float levelProgress);
    // Ties the analytics to the player's id once one is known; not awaited.
    static engine::Routine BindUserId();
    static std::vector<std::string>& events();
    static void Reset();
};

// The advertising manager until the ad service exists: it only records that it was set up.
class AdManagerBase {
public:
    static AdManagerBase& Inst();
    void Init() { initialised = true; }
    bool initialised = false;
};
