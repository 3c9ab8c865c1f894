#include "pilot/PilotRunnerSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/core/BattleItem.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "stage/StageControllerBase.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool OnScreen(const engine::Camera& camera, const Vector3& world, const Vector2& screen, Vector2& out) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return false;
    out = Vector2(p.x, p.y);
    return true;
}

bool Live(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

// The nearest point above `from` on the screen (ahead of the runner); -1 for none.
int32_t NearestAhead(const std::vector<Vector2>& points, const Vector2& from) {
    int32_t best = -1;
    float bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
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
    RunnerView view;
    const engine::Camera* camera = stage.mainCamera();
    if (camera == nullptr) return view;
    view.screen =
        Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    const ActorObject* runner = stage.actor();
    if (Live(runner)) view.hasRunner = OnScreen(*camera, runner->transform()->position(), view.screen, view.runner);
    Vector2 p;
    if (BattleUnitManager* units = stage.unitManager()) {
        for (BattleUnit* unit : units->curUnitList()) {
            if (!Live(unit) || unit->isPlayer() || unit->IsDied() || unit->IsDestroying()) continue;
            if (OnScreen(*camera, unit->transform()->position(), view.screen, p)) view.enemies.push_back(p);
        }
    }
    if (ItemManager* items = stage.itemManager()) {
        for (const engine::Ptr<BattleItem>& item : items->items()) {
            const BattleItem* i = item.get();
            if (Live(i) && OnScreen(*camera, i->transform()->position(), view.screen, p)) view.pickups.push_back(p);
        }
    }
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
        wantedX = view.enemies[guard].x + side * dodgeOffset * width;
        reason = SteerReason::Dodge;
    }
    const float limit = maxStep * width;
    const float dx = std::clamp((wantedX - view.runner.x) * gain, -limit, limit);
    if (std::fabs(dx) < deadZone) return {finger, SteerReason::Hold};
    const float x = std::clamp(finger.x + dx, 1.0f, std::max(1.0f, width - 1.0f));
    return {Vector2(x, finger.y), reason};
}
