#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace arclane {

struct StageFlightOptions {
    int32_t stageId = 0;
    int32_t frames = 600;  // the budget in which the stage must settle
    float dt = 1.0f / 60.0f;
    int32_t seed = 1;            // the pilot's own generator starts from it
    bool declineEvents = false;  // the pilot's answer to a parkour event's offer
};

// Why a flight ended; the program's exit code.
enum class StageFlightEnd : int32_t { Settled = 0, NotLoaded = 2, OutOfBudget = 3 };

// `arclane --stage`: after the start-up, the battle scene is loaded beside the main scene, the stage
// controller's framework and base resources are set up, the stage is selected and entered through the
// headless pilot (resuming the stored battling record of the same stage, as the game controller would),
// and the pilot flies it frame by frame. Every state change is printed as "stage trace: ..." and the
// settlement as "settlement: ..." lines. Needs the player's models set up (the data set-up finished).

StageFlightEnd RunStageFlight(engine::Engine& engine, const StageFlightOptions& options,
                              const std::function<void(const std::string&)>& print);

}  // namespace arclane
