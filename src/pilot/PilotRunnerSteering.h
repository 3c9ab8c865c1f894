#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "pilot/PilotSteering.h"

class StageControllerBase;

// What the pilot sees of the parkour course this frame, in screen pixels from the bottom-left corner: the
// runner, the course's guards and the pick-ups the stage camera shows.
struct RunnerView {
    engine::Vector2 screen;
    bool hasRunner = false;
    engine::Vector2 runner;
    std::vector<engine::Vector2> enemies;
    std::vector<engine::Vector2> pickups;
};

// The pilot's finger on the course. The runner follows the finger sideways only (the viewport reads the
// touch's x), so the rule moves the finger sideways by a bounded share of the distance between the runner
// and where it should be: under the nearest pick-up ahead; else clear of a guard ahead in its lane; else
// the middle of the track.
class PilotRunnerSteering {
public:
    // Fractions of the screen's width.
    float maxStep = 0.03f;
    float laneHalfWidth = 0.08f;
    float dodgeOffset = 0.2f;
    float gain = 0.5f;
    // Below this many pixels of wanted movement the finger holds still.
    float deadZone = 1.5f;

    static RunnerView Look(const StageControllerBase& stage);
    SteerDecision Decide(const RunnerView& view, const engine::Vector2& finger) const;
};
