#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "main/ExitCodes.h"
#include "main/Host.h"
#include "main/Options.h"

class HeadlessPilot;

namespace arclane {

class HeldHubStage;

struct StageFlightOptions {
    int32_t stageId = 0;
    int32_t frames = kDefaultStageFrames;  // the budget in which the stage must settle
    float dt = 1.0f / 60.0f;
    int32_t seed = 1;            // the pilot's own generator starts from it
    bool declineEvents = false;  // the pilot's answer to a parkour event's offer
};

// Why a flight ended; the program's exit code.
// The flight's ends are the program's exit codes for them.
enum class StageFlightEnd : int32_t {
    Settled = exitcode::kOk,
    OutOfBudget = exitcode::kBudget,
    NotLoaded = exitcode::kStageNotLoaded,
    NoEnergy = exitcode::kNoEnergy,
};

// `arclane --stage`: the hub starts as for a player, then the stage is selected through the hub's stage
// seam and entered through the hub's own battle entry (which resumes a stored unfinished battle, and asks
// the game server first where the hub does), and the headless pilot flies it frame by frame. Every screen
// the stage asks for (the battle window, the skill-card panels, the double, the revival offer, the endless
// shop and pick, the settlement) opens in the UI frame through the hub's openers, and the pilot answers it
// by pressing its controls: the battle window's enter sign, a card and the confirm, the double or continue,
// the revival by its policy, the settlement's return. The hub's own entry at start-up (a new player's
// tutorial battle) is held back for it. Every state change is printed as "stage trace: ..." and the
// settlement as "settlement: ..." lines.
class StageFlight : public BootListener {
public:
    explicit StageFlight(StageFlightOptions options);
    ~StageFlight() override;

    // The pilot and the seams it needs, registered before the boot.
    void Register();
    // The stage to fly, where it is chosen from the tables the boot loaded.
    void SetStageId(int32_t stageId) { options_.stageId = stageId; }
    // After the boot: selects, enters and flies the stage.
    StageFlightEnd Fly(Host& host);

private:
    StageFlightOptions options_;
    std::shared_ptr<HeadlessPilot> pilot_;
    std::shared_ptr<HeldHubStage> hubStage_;
    struct Watched;
    std::shared_ptr<Watched> watched_;
};

}  // namespace arclane
