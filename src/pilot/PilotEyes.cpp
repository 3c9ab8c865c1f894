#include "pilot/PilotEyes.h"

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleItem.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletUpdater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "stage/StageControllerBase.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool Live(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

}  // namespace

bool PilotEyes::OnScreen(const engine::Camera& camera, const Vector3& world, const Vector2& screen,
                         Vector2& out) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return false;
    out = Vector2(p.x, p.y);
    return true;
}

PilotView PilotEyes::Look(const StageControllerBase& stage) {
    PilotView view;
    const engine::Camera* camera = stage.mainCamera();
    if (camera == nullptr) return view;
    view.screen =
        Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));

    if (const engine::Transform* fighter = stage.playerTransform())
        view.hasFighter = OnScreen(*camera, fighter->position(), view.screen, view.fighter);

    Vector2 p;
    if (BattleUnitManager* units = stage.unitManager()) {
        for (BattleUnit* unit : units->curUnitList()) {
            if (!Live(unit) || unit->isPlayer() || unit->IsDied() || unit->IsDestroying()) continue;
            if (OnScreen(*camera, unit->transform()->position(), view.screen, p)) view.enemies.push_back(p);
        }
    }
    if (BulletUpdater* bullets = stage.mBulletUpdater()) {
        for (const engine::Ptr<BattleBulletBase>& bullet : bullets->activeBulletList()) {
            const BattleBulletBase* b = bullet.get();
            if (!Live(b) || b->isPlayerBullet) continue;
            if (OnScreen(*camera, b->transform()->position(), view.screen, p)) view.bullets.push_back(p);
        }
    }
    if (ItemManager* items = stage.itemManager()) {
        for (const engine::Ptr<BattleItem>& item : items->items()) {
            const BattleItem* i = item.get();
            if (!Live(i)) continue;
            if (OnScreen(*camera, i->transform()->position(), view.screen, p)) view.pickups.push_back(p);
        }
    }
    return view;
}
