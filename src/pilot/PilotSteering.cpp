/*
 * Turns one frame's view of the battle into the finger's next position. Decide picks a wanted
 * place for the fighter, trying bullets, pick-ups, enemies and home in that order, and the first
 * rule that applies returns. Toward then turns that place into a bounded movement of the finger.
 * Nothing is kept between frames: the result follows from the view, the finger passed in and, in
 * one case, a random coin.
 */
#include "pilot/PilotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pilot/PilotRandom.h"

using engine::Vector2;

std::string_view SteerReasonName(SteerReason reason) {
    switch (reason) {
        case SteerReason::Hold:
            return "hold";
        case SteerReason::Dodge:
            return "dodge";
        case SteerReason::Pickup:
            return "pickup";
        case SteerReason::LineUp:
            return "lineup";
        case SteerReason::Home:
            return "home";
    }
    return "hold";
}

namespace {

// The index of the point nearest to from (the first of equals), or -1 for none.
int32_t Nearest(const std::vector<Vector2>& points, const Vector2& from) {
    int32_t best = -1;
    float bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = Vector2::Distance(points[i], from);
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

bool AnyWithin(const std::vector<Vector2>& points, const Vector2& centre, float radius) {
    return std::any_of(points.begin(), points.end(),
                       [&](const Vector2& p) { return Vector2::Distance(p, centre) <= radius; });
}

}  // namespace

Vector2 PilotSteering::Toward(const PilotView& view, const Vector2& finger, const Vector2& wanted) const {
    // On a screen 1000 wide the limit is 25: a place 200 pixels away asks for 70 and is cut to 25,
    // while one 4 pixels away asks for 1.4, under the dead zone, and leaves the finger unchanged.
    Vector2 delta = (wanted - view.fighter) * gain;
    const float limit = maxStep * view.screen.x;
    const float length = delta.magnitude();
    if (length > limit && length > 0.0f) delta = delta * (limit / length);
    if (delta.magnitude() < deadZone) return finger;
    // The finger stays on the glass: a touch off the screen would not be a touch.
    return Vector2(std::clamp(finger.x + delta.x, 1.0f, std::max(1.0f, view.screen.x - 1.0f)),
                   std::clamp(finger.y + delta.y, 1.0f, std::max(1.0f, view.screen.y - 1.0f)));
}

SteerDecision PilotSteering::Decide(const PilotView& view, const Vector2& finger, PilotRandom& random) const {
    if (!view.hasFighter) return {finger, SteerReason::Hold};
    const float width = view.screen.x;
    // A wanted place too close to move toward is a hold, whatever the reason.
    const auto steer = [&](const Vector2& wanted, SteerReason reason) -> SteerDecision {
        const Vector2 moved = Toward(view, finger, wanted);
        // The reason is judged after clamping, so a finger at the screen's edge that is pushed
        // straight outward also reports Hold.
        return {moved, moved == finger ? SteerReason::Hold : reason};
    };

    const int32_t threat = Nearest(view.bullets, view.fighter);
    if (threat >= 0 && Vector2::Distance(view.bullets[threat], view.fighter) <= dangerRadius * width) {
        Vector2 away = view.fighter - view.bullets[threat];
        // A bullet right on top of the fighter gives no direction to flee, so a coin picks left or
        // right.
        if (away.magnitude() < 1e-3f) away = Vector2(random.Coin() ? 1.0f : -1.0f, 0.0f);
        // Sideways mostly: backing down the screen soon runs out of room.
        away = Vector2(away.x, away.y * 0.5f).normalized();
        return steer(view.fighter + away * (dangerRadius * width), SteerReason::Dodge);
    }

    const int32_t pickup = Nearest(view.pickups, view.fighter);
    // Only the nearest pick-up is considered. When a bullet lies near it, the rule falls through
    // to the enemies and no farther pick-up is tried.
    if (pickup >= 0 && !AnyWithin(view.bullets, view.pickups[pickup], pickupClearRadius * width))
        return steer(view.pickups[pickup], SteerReason::Pickup);

    const Vector2 home(width * 0.5f, view.screen.y * homeHeight);
    int32_t target = -1;
    float targetDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < view.enemies.size(); ++i) {
        // Enemies level with the fighter or below it are no targets.
        if (view.enemies[i].y <= view.fighter.y) continue;
        const float d = Vector2::Distance(view.enemies[i], view.fighter);
        if (d < targetDist) {
            targetDist = d;
            target = static_cast<int32_t>(i);
        }
    }
    if (target >= 0) return steer(Vector2(view.enemies[target].x, home.y), SteerReason::LineUp);
    return steer(home, SteerReason::Home);
}
