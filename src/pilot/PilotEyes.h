#pragma once

#include "engine/math/Vector3.h"
#include "pilot/PilotSteering.h"

class StageControllerBase;
namespace engine {
class Camera;
}  // namespace engine

// What the stage camera shows, as the pilot sees it: the fighter, the enemies, their bullets and the
// pick-ups that are on the screen this frame, in screen pixels. Nothing off the screen is listed.
class PilotEyes {
public:
    static PilotView Look(const StageControllerBase& stage);
    // The world point in screen pixels; false for a point behind the camera or off the screen.
    static bool OnScreen(const engine::Camera& camera, const engine::Vector3& world,
                         const engine::Vector2& screen, engine::Vector2& out);
};
