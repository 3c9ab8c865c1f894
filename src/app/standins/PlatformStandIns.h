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

// Stand-ins for the platform services until they exist; each goes when its service lands: the platform
// accounts for PlatformController, the analytics facade for AnalyticsProxy.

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

// The analytics calls of the start-up, recorded.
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
