/*
 * Keeps the list of live battle units and decides on each frame whether a unit is retired, kept on
 * show or stepped. A unit enters through AddUnit, which wires its events to the handler given to
 * Init, and leaves through RemoveUnit, which undoes the wiring and passes it to a pool. Telling
 * the stage is a separate call, ForgetInStage, which the per-frame step makes before RemoveUnit
 * and the full clears leave out. The homing target has three holders, this manager, the emitting
 * updater and the player's fighter, and they are set and cleared together.
 */
#include "battle/actors/BattleUnitManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/LandRoot.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitObjects.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/MulticoreMono.h"
#include "engine/assets/ComponentFields.h"
#include "foundation/LayerUtil.h"

namespace {

using State = BattleUnit::State;

// The listeners a unit's events get while it is listed (the item listener only for the units that pick up).
void WireEvents(BattleUnit* unit, IBattleUnitEventHandler* handler, bool listen, bool items) {
    using H = IBattleUnitEventHandler;
    // RemoveUnit relies on the second branch to take off what AddUnit put on, so a listener added
    // to one branch needs its twin in the other.
    if (listen) {
        unit->onHPChanged.AddListener<&H::OnBattleEntityHPChanged>(handler);
        unit->onDamageDodged.AddListener<&H::OnBattleEntityDamageDodged>(handler);
        unit->onUnitBeginToDied.AddListener<&H::OnBattleUnitBeginToDied>(handler);
        unit->onUnitRevival.AddListener<&H::OnBattleUnitRevival>(handler);
        unit->onEntityDestroy.AddListener<&H::OnBattleEntityDestroy>(handler);
        unit->onFuryTimeChanged.AddListener<&H::OnFuryTimeChanged>(handler);
        if (items) unit->onBattleItemCollided.AddListener<&H::OnItemCollided>(handler);
    } else {
        unit->onHPChanged.RemoveListener<&H::OnBattleEntityHPChanged>(handler);
        unit->onDamageDodged.RemoveListener<&H::OnBattleEntityDamageDodged>(handler);
        unit->onUnitBeginToDied.RemoveListener<&H::OnBattleUnitBeginToDied>(handler);
        unit->onUnitRevival.RemoveListener<&H::OnBattleUnitRevival>(handler);
        unit->onEntityDestroy.RemoveListener<&H::OnBattleEntityDestroy>(handler);
        unit->onFuryTimeChanged.RemoveListener<&H::OnFuryTimeChanged>(handler);
        if (items) unit->onBattleItemCollided.RemoveListener<&H::OnItemCollided>(handler);
    }
}

// A part the fighter may keep homing at: running, alive, in the battle frustum and hittable.
bool IsValidHomingPart(BattleEntity& part) {
    // Tested both when a part is picked and while it is held, so losing any one condition, such as
    // leaving the frustum, drops the target.
    return part.isRun && !part.IsHpDepleted() && part.hp > 0 && part.IsInBattleFrustum() &&
           part.HasColliderEnabled();
}

}  // namespace

// Decided by the unit's type alone, so wiring and unwiring get the same answer and the item
// listener comes off whenever it went on.
bool BattleUnitManager::IsPickingUpItems(const BattleUnit* unit) {
    return dynamic_cast<const PlayerAircraft*>(unit) != nullptr ||
           dynamic_cast<const ActorObject*>(unit) != nullptr;
}

bool BattleUnitManager::IsRunner(const BattleUnit* unit) const {
    return unit != nullptr && unit == static_cast<const BattleUnit*>(curActor_.get());
}

void BattleUnitManager::SetCurPlayer(PlayerAircraft* player) { curPlayer_ = player; }

void BattleUnitManager::SetCurActor(ActorObject* actor) { curActor_ = actor; }

// The battle manager's own pool comes first; without one, the pool of the core recorded in the
// unit is used. Null when neither exists, and RemoveUnit then releases the unit nowhere.
BattleUnitPool* BattleUnitManager::PoolOf(const BattleUnit* unit) const {
    if (battleManager_ != nullptr)
        if (BattleUnitPool* pool = battleManager_->unitPool()) return pool;
    const int32_t core = unit->poolCoreId();
    return MulticoreMono<BattleUnitPool>::Has(core) ? MulticoreMono<BattleUnitPool>::Instance(core) : nullptr;
}

void BattleUnitManager::ForgetInStage(BattleUnit* unit) {
    if (battleManager_ != nullptr) battleManager_->RemoveUnit(unit);
}

void BattleUnitManager::ListenTo(BattleUnit* unit, bool listen) {
    if (unitEventHandler_ != nullptr) WireEvents(unit, unitEventHandler_, listen, IsPickingUpItems(unit));
}

void BattleUnitManager::UpdateState(float deltaTime, float landMileage) {
    if (isPause_) return;
    // The ground moves first, so dead units parented under the land root are tested at this
    // frame's position.
    FollowLandMileage(landRoot.get(), landMileage);
    curUnitList_.WalkBackward([&](BattleUnit* unit) { StepUnit(unit, deltaTime); });
}

// Retirement is decided first, then targeting or shooting, then the unit's own step. Each removal
// returns at once, because the unit has by then been cleared and passed to its pool and must not
// be stepped.
void BattleUnitManager::StepUnit(BattleUnit* unit, float deltaTime) {
    bool shownDead = false;
    // Among units that are not ground units, being off screen retires only dead ones and loop
    // units; a live flyer may stay outside the view and remain listed.
    if (!unit->isLandUnit()) {
        if (unit->IsDied()) {
            ForgetInStage(unit);
            if (!unit->m_NotDestroyOnDeath || !IsBattleUnitInScreen(unit, true, false)) {
                RemoveUnit(unit);
                return;
            }
            // Kept stepped while its death plays on screen.
            ShowDeadUnit(unit);
            shownDead = true;
        } else if (IsLeftByTheGround(unit)) {
            ForgetInStage(unit);
            RemoveUnit(unit);
            return;
        }
    } else if (unit->GetCurState() != State::Prepare ? !IsBattleUnitInScreen(unit, true, false)
                                                     : IsBattleUnitBehindScreen(unit)) {
        // Land units in Prepare wait to come on screen and stay listed, but one the ground has carried past
        // the bottom edge unseen will never come: left listed, it would hold its wave open for good.
        ForgetInStage(unit);
        RemoveUnit(unit);
        return;
    }
    // A unit dying on screen gets no homing or shooting update, only its own step.
    if (!shownDead && battleManager_ != nullptr) {
        if (battleManager_->GetCurrState() == StageState::Normal)
            SetPlayerHomingTarget(unit);
        else if (battleManager_->IsParkourState())
            SetParkourUnitShooting(unit);
    }
    unit->UpdateState(deltaTime);
}

void BattleUnitManager::AddUnit(BattleUnit* unit) {
    if (unit == nullptr) return;
    ListenTo(unit, true);
    curUnitList_.Add(unit);
    engine::Transform* t = unit->transform();
    // The parent is changed before the height is zeroed below, because that zero is local: under
    // an unrotated parent at height 2 the unit ends at world height 2, not 0.
    if (unit->isLandUnit()) t->SetParent(transform(), true);
    if (auto* land = dynamic_cast<LandObject*>(unit)) land->projectionRoot = gameObject();
    engine::Vector3 local = t->localPosition();
    local.y = 0.0f;
    t->SetLocalPosition(local);
    if (auto* player = dynamic_cast<PlayerAircraft*>(unit)) {
        curPlayer_ = player;
    } else if (auto* actor = dynamic_cast<ActorObject*>(unit)) {
        curActor_ = actor;
        actorTransform_ = t;
    }
}

// The listeners come off before Clear, so nothing Clear raises can reach the handler. A second
// call for the same unit stops at the list check, so it is not released twice.
void BattleUnitManager::RemoveUnit(BattleUnit* unit) {
    if (!curUnitList_.Contains(unit)) return;
    ListenTo(unit, false);
    unit->Clear();
    curUnitList_.Remove(unit);
    if (BattleUnitPool* pool = PoolOf(unit)) pool->Release(unit, unit->m_NotReusable);
}

void BattleUnitManager::ShowDeadUnit(BattleUnit* unit) {
    if (unit != nullptr && landRoot) unit->transform()->SetParent(landRoot.get(), true);
}

bool BattleUnitManager::IsLeftByTheGround(BattleUnit* unit) const {
    // A loop unit rides a map tile and has no way out of its own: it goes as a ground unit does, once the
    // tile has carried it off the screen (or past it before it ever came on).
    if (dynamic_cast<const LandLoopObject*>(unit) == nullptr) return false;
    return unit->GetCurState() != State::Prepare ? !IsBattleUnitInScreen(unit, true, false)
                                                 : IsBattleUnitBehindScreen(unit);
}

// Without a camera this answers false, so units waiting in Prepare stay listed. With the default
// bottom of -0.2, a unit positioned at viewport height -0.3 is behind, unless it has bounds with a
// corner at -0.2 or higher.
bool BattleUnitManager::IsBattleUnitBehindScreen(BattleUnit* unit) const {
    const engine::Camera* camera = unitCamera.get();
    if (camera == nullptr || unit == nullptr) return false;
    const float bottom = unitActiveRange.yMin();
    auto behind = [&](const engine::Vector3& p) { return camera->WorldToViewportPoint(p).y < bottom; };
    if (!behind(unit->transform()->position())) return false;
    if (!unit->hasBounds()) return true;
    const BattleUnitBounds b = unit->GetBounds();
    for (const engine::Vector3& corner : {b.p1, b.p2, b.p3, b.p4})
        if (!behind(corner)) return false;
    return true;
}

// ignoreAxisX tests height alone, edges included. With no camera the answer is false, and
// UpdateState would then retire ground units that have left Prepare, so the camera must be set
// before stepping starts.
bool BattleUnitManager::IsPointInScreen(const engine::Vector3& worldPos, bool ignoreAxisX,
                                        bool forEnter) const {
    const engine::Camera* camera = unitCamera.get();
    if (camera == nullptr) return false;
    const engine::Rect& range = forEnter ? unitActiveRangeForEnter : unitActiveRange;
    const engine::Vector3 vp = camera->WorldToViewportPoint(worldPos);
    if (ignoreAxisX) return vp.y >= range.yMin() && vp.y <= range.yMax();
    return range.Contains(vp);
}

bool BattleUnitManager::IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) const {
    if (unit == nullptr) return false;
    if (IsPointInScreen(unit->transform()->position(), ignoreAxisX, forEnter)) return true;
    if (!unit->hasBounds()) return false;
    const BattleUnitBounds b = unit->GetBounds();
    for (const engine::Vector3& p : {b.p1, b.p2, b.p3, b.p4})
        if (IsPointInScreen(p, ignoreAxisX, forEnter)) return true;
    return false;
}

IBattleEntity* BattleUnitManager::GetClosestTarget(int32_t targetLayer, const engine::Vector3& center,
                                                   float findRange,
                                                   const std::vector<IBattleEntity*>* excludes) const {
    IBattleEntity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Asked by every locking gun: a visit of the list as it stands, with nothing copied.
    curUnitList_.ForEach([&](BattleUnit* unit) {
        if (unit->layer() != targetLayer || unit->IsPause() || unit->IsDied()) return;
        for (const auto& ref : unit->entities()) {
            BattleEntity* part = ref.get();
            if (part == nullptr || !part->isRun || part->m_SelfDestruct || !part->HasColliderEnabled())
                continue;
            IBattleEntity* candidate = part;
            if (excludes != nullptr &&
                std::find(excludes->begin(), excludes->end(), candidate) != excludes->end())
                continue;
            const float distance = engine::Vector3::Distance(center, part->positionInBattlePlane());
            // The range is inclusive and the nearer test strict. With findRange 8 and parts at 9,
            // 6, 4 and 4, the 9 is out of range, the 6 is replaced by the first 4, and the second
            // 4 changes nothing.
            if (part->hp > 0 && distance <= findRange && distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    });
    return best;
}

// Offered one unit after another during a normal stage, it takes the first part in range, not the
// nearest, and keeps it. Range is tested only at the choice, so a held target may move beyond
// kHomingRange and stay.
void BattleUnitManager::SetPlayerHomingTarget(BattleUnit* unit) {
    PlayerAircraft* player = curPlayer_.get();
    if (player == nullptr || unit == nullptr) return;
    if (homingHeld_) {
        BattleEntity* held = currHomingEntity_.get();
        // Done before the early return below, so a lost target is given up and the unit now
        // visited can replace it in the same call.
        if (held == nullptr || !IsValidHomingPart(*held)) ClearTrackingTargets();
    }
    if (homingHeld_) return;
    if (unit->layer() != LayerUtil::enemyLayer() || unit->IsPause() || unit->IsDied() ||
        unit->GetCurState() == State::Prepare)
        return;
    const engine::Vector3 playerPos = player->positionInBattlePlane();
    for (const auto& ref : unit->entities()) {
        BattleEntity* part = ref.get();
        if (part == nullptr || part->m_SelfDestruct || !IsValidHomingPart(*part)) continue;
        if (engine::Vector3::Distance(part->positionInBattlePlane(), playerPos) > kHomingRange) continue;
        currHomingEntity_ = part;
        homingHeld_ = true;
        if (battleManager_ != nullptr && MulticoreMono<EmittingUpdater>::Has(battleManager_->id()))
            MulticoreMono<EmittingUpdater>::Instance(battleManager_->id())->SetHomingEnemy(part);
        player->SetTargetForPet(part);
        return;
    }
}

// Switches shooting on and off alike: with the range of 6.5, a gap of 6.4 along z shoots and a gap
// of 6.5 does not. The runner itself is left alone.
void BattleUnitManager::SetParkourUnitShooting(BattleUnit* unit) {
    const ActorObject* runner = curActor_.get();
    if (runner == nullptr || unit == nullptr || IsRunner(unit)) return;
    const float dz = std::fabs(unit->transform()->position().z - runner->transform()->position().z);
    unit->SetShooting(dz < kParkourShootingRange);
}

// Needs the current player still set, or the pet's target is not cleared; Clear therefore calls it
// before dropping curPlayer_.
void BattleUnitManager::ClearTrackingTargets() {
    currHomingEntity_ = nullptr;
    homingHeld_ = false;
    if (battleManager_ != nullptr && MulticoreMono<EmittingUpdater>::Has(battleManager_->id()))
        MulticoreMono<EmittingUpdater>::Instance(battleManager_->id())->SetHomingEnemy(nullptr);
    if (PlayerAircraft* player = curPlayer_.get()) player->SetTargetForPet(nullptr);
}

// Tests a box centred on the runner: absolute differences count ground units on either side, edges
// included. After the first hit the remaining visits return at once.
bool BattleUnitManager::HasEnemiesAhead(float xRange, float zRange) const {
    const ActorObject* runner = curActor_.get();
    if (runner == nullptr) return false;
    const engine::Vector3 at = runner->transform()->position();
    bool found = false;
    curUnitList_.ForEachBackward([&](const BattleUnit* unit) {
        if (found || unit->m_IsPlayer || !unit->isLandUnit() || unit->IsDied()) return;
        const engine::Vector3 p = unit->transform()->position();
        found = std::fabs(p.x - at.x) <= xRange && std::fabs(p.z - at.z) <= zRange;
    });
    return found;
}

void BattleUnitManager::RemoveCurrLandUnits() {
    ForEachBackward([](BattleUnit* u) { return u->isLandUnit(); },
                    [&](BattleUnit* u) {
                        ForgetInStage(u);
                        RemoveUnit(u);
                    });
}

// Units still waiting in Prepare are removed outright; the others are only force-destroyed here
// and stay listed until StepUnit finds them off screen.
void BattleUnitManager::ClearCurrLandUnits() {
    ForEachBackward([](BattleUnit* u) { return u->isLandUnit() && !u->IsDied(); },
                    [&](BattleUnit* u) {
                        if (u->GetCurState() == State::Prepare) {
                            ForgetInStage(u);
                            RemoveUnit(u);
                        } else {
                            u->ForceDestroy();
                        }
                    });
}

void BattleUnitManager::ClearCurrFlyingUnits() {
    ForEachBackward([](BattleUnit* u) { return !u->m_IsPlayer && !u->isLandUnit() && !u->IsDied(); },
                    [](BattleUnit* u) { u->ForceDestroy(); });
}

// Targets are cleared before the units go, because the emitting updater would otherwise hold a
// part of a unit already passed to a pool. The stage is not told of these removals.
void BattleUnitManager::ClearForSegment() {
    if (engine::Transform* root = landRoot.get()) root->SetLocalPosition(engine::Vector3::zero());
    ClearTrackingTargets();
    ForEachBackward([](BattleUnit* u) { return !u->m_IsPlayer; }, [&](BattleUnit* u) { RemoveUnit(u); });
}

// The pause flag, the handler and the battle manager are left as they were, so units can be added
// again without another Init.
void BattleUnitManager::Clear() {
    if (engine::Transform* root = landRoot.get()) root->SetLocalPosition(engine::Vector3::zero());
    ClearTrackingTargets();
    ForEachBackward([](BattleUnit*) { return true; }, [&](BattleUnit* u) { RemoveUnit(u); });
    curUnitList_.Clear();
    curPlayer_ = nullptr;
    curActor_ = nullptr;
    actorTransform_ = nullptr;
}

void RegisterBattleManagerTypes() {
    engine::RegisterComponentType<BattleUnitManager>();
    engine::RegisterComponentType<EffectManager>();
    engine::RegisterComponentType<BulletManager>();
}

ENGINE_COMPONENT_DEFINE(BattleUnitManager)
