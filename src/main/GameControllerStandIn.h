#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

class CommonModel;

namespace arclane {

// What the game controller does for the run until it exists: the one-second tick (broadcast 900001 with
// the UTC seconds, the heartbeat's clock) and the new-day refresh when the local date moves on.
class OneSecondTick : public engine::MonoBehaviour {
public:
    int32_t ticks() const { return ticks_; }

protected:
    void Update() override;

private:
    float gathered_ = 0.0f;
    int32_t ticks_ = 0;
    int32_t localDay_ = -1;
};

// The headless player's views of the game-server errors: each prints its language key and ends the run
// with a non-zero exit code; none waits for an answer. Registered as IStartupViews and IExitGameView.
void InstallHeadlessErrorViews(std::function<void(const std::string&)> print);

// The first login: UserLogin(false) once the listener is attached, then frames until the answer comes
// (or the run is ended by an error view). Prints the result; true when the login succeeded.
struct LoginReport {
    bool answered = false;
    bool success = false;
    int32_t code = 0;
    std::string key;  // the language key of a failure's code
};
LoginReport RunFirstLogin(CommonModel& commonModel, const std::function<bool()>& stepFrame, double seconds);

}  // namespace arclane
