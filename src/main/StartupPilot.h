#pragma once

#include <cstdint>
#include <functional>
#include <string>

class AppPreloader;

namespace arclane {

// The headless player of the start-up views: each frame it answers the view that is open as a player
// would (confirms the real-name view, retries a network error a few times and then gives up, takes
// "later" on an optional update and quits on a forced one, confirms the login box, keeps the server).
class StartupPilot {
public:
    static constexpr int32_t kRetries = 3;
    // Answers the open view, if any; `say` gets what it does before it does it.
    void Step(AppPreloader& preloader, const std::function<void(const std::string&)>& say);

private:
    int32_t retries_ = 0;
};

}  // namespace arclane
