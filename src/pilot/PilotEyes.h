#pragma once

#include "pilot/PilotSteering.h"

class StageControllerBase;

// What the stage camera shows, as the pilot sees it: the fighter, the enemies, their bullets and the
// pick-ups that are on the screen this frame, in screen pixels. Nothing off the screen is listed.
class PilotEyes {
public:
    static PilotView Look(const StageControllerBase& stage);
};
