#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

class PilotRandom;

// What the pilot sees of the battle this frame, in screen pixels from the bottom-left corner (the same
// space the touches are written in). Only what the battle camera shows is listed.
struct PilotView {
    engine::Vector2 screen;  // width and height
    bool hasFighter = false;
    engine::Vector2 fighter;
    std::vector<engine::Vector2> enemies;
    // The enemies' bullets; the fighter's own are never a danger.
    std::vector<engine::Vector2> bullets;
    std::vector<engine::Vector2> pickups;
    // The fighter's own side other than the fighter itself (its pets, drones, copies) whose bullets are on
    // the screen, by template name, each once.
    std::vector<std::string> wingmenFiring;
};

// Why the finger goes where it goes this frame.
enum class SteerReason : int32_t { Hold = 0, Dodge = 1, Pickup = 2, LineUp = 3, Home = 4 };
std::string_view SteerReasonName(SteerReason reason);

struct SteerDecision {
    engine::Vector2 finger;
    SteerReason reason = SteerReason::Hold;
};

// The pilot's eye-to-finger rule. The steering is relative (the fighter keeps the offset it had from the
// finger when the finger came down), so moving the finger by d moves the fighter's target by d: the rule
// works out where the fighter should be and moves the finger toward that by a bounded step. In order:
// step away from the nearest incoming bullet inside the danger radius; else take the nearest pick-up when
// no bullet lies near it; else line up under the nearest enemy ahead; else drift home to the lower middle.
class PilotSteering {
public:
    // Fractions of the screen's width, except homeHeight (of its height).
    float dangerRadius = 0.12f;
    float pickupClearRadius = 0.15f;
    float maxStep = 0.025f;
    float homeHeight = 0.22f;
    // Share of the remaining distance closed per frame: the fighter follows its target with a lag, so a
    // full step would overshoot.
    float gain = 0.35f;
    // Below this many pixels of wanted movement the finger holds still.
    float deadZone = 1.5f;

    SteerDecision Decide(const PilotView& view, const engine::Vector2& finger, PilotRandom& random) const;

private:
    engine::Vector2 Toward(const PilotView& view, const engine::Vector2& finger,
                           const engine::Vector2& wanted) const;
};
