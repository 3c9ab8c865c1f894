#pragma once

#include <cstdint>
#include <string>

namespace Brenlow::GDT {

// The game's entry to the ad network's Android plug-in and its action reporter (both fake Java classes on
// the engine's Java bridge here). The analytics facade reports its ad-network actions through it.
class SDK {
public:
    static void Init(const std::string& appId, const std::string& actionId, const std::string& actionKey);
    static void ReportDetectEvent(const std::string& eventId, int32_t userLv, int32_t userMaxLv, int32_t playId,
                                  int32_t playLv, int32_t playMaxId, int32_t playMaxLv);
    static void ReportAppStart();
    static void LogAction(const std::string& eventName, int32_t value);
    static void AskForPermissions();
    static void RequestPermission();
};

}  // namespace Brenlow::GDT
