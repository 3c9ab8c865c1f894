/*
 * Steers the course's runner by shifting the finger sideways, one bounded step per decision. Look
 * builds the runner's view from what PilotEyes sees, and Decide picks a wanted x from it: a
 * pick-up ahead first, then a way round a guard in the lane, else the middle of the screen. The
 * gap between that x and the runner, not the finger, sets the step, so the finger works as a
 * relative control.
 */
#include "pilot/PilotRunnerSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/actors/ActorObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "pilot/PilotEyes.h"
#include "stage/StageControllerBase.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The nearest point above `from` on the screen (ahead of the runner); -1 for none.
int32_t NearestAhead(const std::vector<Vector2>& points, const Vector2& from) {
    int32_t best = -1;
    float bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        // Points level with the runner or below it are already passed. From (500, 400), a point at
        // (500, 380) is skipped and (600, 500) beats (500, 700), at about 141 against 300 pixels.
        if (points[i].y <= from.y) continue;
        const float d = Vector2::Distance(points[i], from);
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

}  // namespace

RunnerView PilotRunnerSteering::Look(const StageControllerBase& stage) {
    // The course's guards and pick-ups as the battle's eyes list them; the runner in the fighter's place.
    const PilotView seen = PilotEyes::Look(stage);
    RunnerView view;
    view.screen = seen.screen;
    view.enemies = seen.enemies;
    view.pickups = seen.pickups;
    const engine::Camera* camera = stage.mainCamera();
    const ActorObject* runner = stage.actor();
    if (camera != nullptr && runner != nullptr && runner->gameObject()->activeInHierarchy())
        view.hasRunner =
            PilotEyes::OnScreen(*camera, runner->transform()->position(), view.screen, view.runner);
    return view;
}

SteerDecision PilotRunnerSteering::Decide(const RunnerView& view, const Vector2& finger) const {
    if (!view.hasRunner) return {finger, SteerReason::Hold};
    const float width = view.screen.x;
    float wantedX = width * 0.5f;
    SteerReason reason = SteerReason::Home;
    const int32_t pickup = NearestAhead(view.pickups, view.runner);
    const int32_t guard = NearestAhead(view.enemies, view.runner);
    if (pickup >= 0) {
        wantedX = view.pickups[pickup].x;
        reason = SteerReason::Pickup;
    } else if (guard >= 0 && std::fabs(view.enemies[guard].x - view.runner.x) <= laneHalfWidth * width) {
        // Out of the guard's lane, toward the wider side of the track.
        const float side = view.enemies[guard].x >= width * 0.5f ? -1.0f : 1.0f;
        // On a screen 1000 wide, a guard at x 600 gives side -1, so the target lies dodgeOffset *
        // 1000 pixels to its left.
        wantedX = view.enemies[guard].x + side * dodgeOffset * width;
        reason = SteerReason::Dodge;
    }
    const float limit = maxStep * width;
    const float dx = std::clamp((wantedX - view.runner.x) * gain, -limit, limit);
    // Compared in pixels after gain and limit, unlike the limit itself, which scales with the
    // width.
    if (std::fabs(dx) < deadZone) return {finger, SteerReason::Hold};
    // The inner max keeps the upper bound from falling below 1 on a screen under two pixels wide,
    // as std::clamp requires ordered bounds.
    const float x = std::clamp(finger.x + dx, 1.0f, std::max(1.0f, width - 1.0f));
    return {Vector2(x, finger.y), reason};
}
