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

// Stand-ins for the platform services until they exist; each goes when its service lands: the analytics
// facade for AnalyticsProxy.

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
