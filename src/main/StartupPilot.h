#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Settings.h"

class AppPreloader;

namespace arclane {

// The headless player of the start-up views: each frame it answers the view that is open as a player
// would, by pressing its buttons by path through the event system (ScreenDump's view form): it agrees to
// the agreement and passes the real-name form with a sample adult, retries a network error a few times and
// then gives up, takes "later" on an optional update and quits on a forced one, confirms the login box,
// keeps the server.
class StartupPilot {
public:
    static constexpr int32_t kRetries = 3;
    // The identity the form is filled with: a made-up adult whose number passes the form's checks.
    static constexpr SettingDef SampleNameSetting{"pilot_realname_name", "张三", true};
    static constexpr SettingDef SampleIdSetting{"pilot_realname_id", "110101199003074514", true};
    // A press lands two frames later (down, then up): the pilot waits that long before it looks again.
    static constexpr int32_t kFramesPerPress = 3;
    static constexpr int32_t kFramesAfterRefusal = 30;

    // Answers the open view, if any; `say` gets what it does before it does it.
    void Step(AppPreloader& preloader, const std::function<void(const std::string&)>& say);

private:
    bool Press(AppPreloader& p, const std::string& path, const std::function<void(const std::string&)>& say);
    void RealNameStep(AppPreloader& p, const std::function<void(const std::string&)>& say);

    int32_t retries_ = 0;
    int32_t wait_ = 0;
    int32_t formsSent_ = 0;
};

}  // namespace arclane
