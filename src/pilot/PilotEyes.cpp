/*
 * Turns the stage's live objects into one frame's PilotView, in screen pixels. Look takes the
 * stage camera, then walks the fighter, the units, the bullets and the items, and passes each
 * position through OnScreen, which decides whether it is seen and where. Bullets are split by
 * side: hostile ones are listed as points, while the player's side only yields the names of the
 * units firing beside the fighter. Nothing is kept between calls.
 */
#include "pilot/PilotEyes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleItem.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "stage/StageControllerBase.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool Live(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

// The unit whose gun shot the bullet, when its emitter still knows it.
const BattleUnit* Shooter(const BattleBulletBase& bullet) {
    // The chain from bullet to emitter to system can break at each link; a null result leaves the
    // bullet out of the firing names.
    const Emitter* emitter = bullet.parentEmitter();
    const EmittingSystem* system = emitter != nullptr ? emitter->emittingSys() : nullptr;
    return system != nullptr ? system->ownerUnit() : nullptr;
}

// A pooled unit is a copy of its template, named after it with the copy's mark.
std::string TemplateName(const engine::GameObject& object) {
    // Only one trailing mark is removed: "Wing(Clone)" becomes "Wing", and a name without the mark
    // stays whole.
    std::string name = object.name();
    constexpr std::string_view kCopy = "(Clone)";
    if (name.ends_with(kCopy)) name.erase(name.size() - kCopy.size());
    return name;
}

}  // namespace

bool PilotEyes::OnScreen(const engine::Camera& camera, const Vector3& world, const Vector2& screen,
                         Vector2& out) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    // The depth test is needed because a point behind the camera can still project to x and y
    // inside the screen. The borders count as seen, and `out` is left untouched on false.
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return false;
    out = Vector2(p.x, p.y);
    return true;
}

PilotView PilotEyes::Look(const StageControllerBase& stage) {
    PilotView view;
    const engine::Camera* camera = stage.mainCamera();
    if (camera == nullptr) return view;
    // Set before anything is projected, as each OnScreen call below tests against this size.
    view.screen =
        Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));

    if (const engine::Transform* fighter = stage.playerTransform())
        view.hasFighter = OnScreen(*camera, fighter->position(), view.screen, view.fighter);

    // Scratch for the loops below; it is read only right after OnScreen returned true.
    Vector2 p;
    if (BattleUnitManager* units = stage.unitManager()) {
        for (BattleUnit* unit : units->curUnitList()) {
            // The player's unit is skipped so that the fighter is not listed as its own enemy, and
            // so are units dying or being removed while still in the list.
            if (!Live(unit) || unit->isPlayer() || unit->IsDied() || unit->IsDestroying()) continue;
            if (OnScreen(*camera, unit->transform()->position(), view.screen, p)) view.enemies.push_back(p);
        }
    }
    if (BulletUpdater* bullets = stage.mBulletUpdater()) {
        const engine::GameObject* fighter =
            stage.playerTransform() != nullptr ? stage.playerTransform()->gameObject() : nullptr;
        for (const engine::Ptr<BattleBulletBase>& bullet : bullets->activeBulletList()) {
            const BattleBulletBase* b = bullet.get();
            if (!Live(b) || !OnScreen(*camera, b->transform()->position(), view.screen, p)) continue;
            if (!b->isPlayerBullet) {
                view.bullets.push_back(p);
                continue;
            }
            // A player bullet is no threat; it only shows who is firing. The bullet itself must be
            // on the screen, not its shooter.
            const BattleUnit* shooter = Shooter(*b);
            if (shooter == nullptr || shooter->gameObject() == nullptr || shooter->gameObject() == fighter)
                continue;
            std::string name = TemplateName(*shooter->gameObject());
            // Several bullets, or several copies of one template, give a single entry, in the
            // order first seen.
            std::vector<std::string>& firing = view.wingmenFiring;
            if (std::find(firing.begin(), firing.end(), name) == firing.end())
                firing.push_back(std::move(name));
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
