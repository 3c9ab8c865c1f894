#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class HeadlessPilot;

namespace arclane {

class HubPilotBridge;

struct HubFlightOptions {
    int32_t seed = 1;            // the pilot's own generator starts from it
    bool declineEvents = false;  // the pilot's answer to a parkour event's offer
    float dt = 1.0f / 60.0f;
    // Frames each battle may take, from its entry until the hub is back on its level window.
    int32_t framesPerBattle = 20000;
};

// How the hub's battles went.
struct HubFlightReport {
    int32_t battlesEntered = 0;
    int32_t settlements = 0;  // victory or failure windows shown
    int32_t returns = 0;      // settlement return buttons pressed
    bool backAtHub = false;   // no battle running, the level window and the navigation bar shown
    int64_t frames = 0;
};

// The hub's battles, flown headless. Before the hub starts, Install puts a bridge in front of the hub's
// game controller: the hub still opens the battle and settlement screens as it would for a player, the
// pilot flies each stage the hub enters and answers the in-battle offers, and once a settlement window
// shows, the host presses its return button a moment later, as a player would. Run then steps the frames
// until no battle is running and the hub is back, or the budget is spent. Main thread only.
class HubFlight {
public:
    using Printer = std::function<void(const std::string&)>;
    HubFlight(HubFlightOptions options, Printer print);
    ~HubFlight();

    // Registers the bridge under the stage's game-controller seam and the stage's stand-ins; needs the
    // hub's game controller and the stage controller of the main scene.
    bool Install();
    HubFlightReport Run(engine::Engine& engine);

private:
    void PressSettlementReturn();
    bool HubShown() const;

    HubFlightOptions options_;
    Printer print_;
    std::shared_ptr<HeadlessPilot> pilot_;
    std::shared_ptr<HubPilotBridge> bridge_;
    HubFlightReport report_;
    int32_t settlementSeenFrame_ = -1;
};

}  // namespace arclane
