/*
 * Turns emitter parameters into bullets over time. Shot() only arms a run; Update() then counts
 * the delay down and, when it expires, fires one bullet or one multi-way volley. A bullet comes
 * from the pool through GetBullet, is aimed and placed by ShootOne and is launched by ShotBullet.
 * The emitting system adjusts counts, delays and speeds along the way and is told about warnings,
 * shots and releases. System, pool and updaters may be absent.
 */
#include "battle/core/Emitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/core/BattleBullet.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

// ---- EmittingUtil ----

float EmittingUtil::GetShiftedAngle(int32_t wayIndex, float baseAngle, float betweenAngle) {
    // Odd ways go to the plus side and even ways to the minus side. With base 0 and a step of 10,
    // way 3 gives ceil(1.5) * 10 = 20 and way 4 gives 4 * 10 * -0.5 = -20.
    if (wayIndex % 2 != 0) return baseAngle + std::ceil(static_cast<float>(wayIndex) * 0.5f) * betweenAngle;
    return baseAngle + static_cast<float>(wayIndex) * betweenAngle * -0.5f;
}

// The signs mirror those of GetShiftedAngle on purpose: a positive angle turns towards -x, so the
// way turned that way also starts on that side, and with positive steps the paths fan out instead
// of crossing.
float EmittingUtil::GetShiftedPos(int32_t wayIndex, float basePos, float betweenPos) {
    if (wayIndex % 2 != 0) return basePos - std::ceil(static_cast<float>(wayIndex) * 0.5f) * betweenPos;
    return basePos + static_cast<float>(wayIndex) * betweenPos * 0.5f;
}

// Adds or removes whole turns, so -90 becomes 270 and 725 becomes 5. Exactly 360 is kept and not
// folded to 0, so callers must treat both as the same direction.
float EmittingUtil::GetNormalizedAngle(float angle) {
    while (angle < 0.0f) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    return angle;
}

// atan2 measures from the +x axis; taking off 90 makes +z the zero direction. A target straight
// along +z gives 90 - 90 = 0, one along +x gives -90 and so 270. Two equal points also give 270,
// because atan2(0, 0) is 0.
float EmittingUtil::GetYangleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to) {
    return GetNormalizedAngle(std::atan2(to.z - from.z, to.x - from.x) * 57.29578f - 90.0f);
}

// The same measure in the upright plane, where +y is the zero direction.
float EmittingUtil::GetZangleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to) {
    return GetNormalizedAngle(std::atan2(to.y - from.y, to.x - from.x) * 57.29578f - 90.0f);
}

float EmittingUtil::GetAngleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to,
                                            AXIS axisMove) {
    switch (axisMove) {
        case AXIS::X_AND_Z:
            return GetYangleFromTwoPosition(from, to);
        case AXIS::X_AND_Y:
            return GetZangleFromTwoPosition(from, to);
    }
    return 0.0f;
}

float EmittingUtil::GetAngleFromTwoPosition(const engine::Transform* from, const engine::Transform* to,
                                            AXIS axisMove) {
    // A missing end yields 0, which callers cannot tell from a target straight ahead.
    if (from == nullptr || to == nullptr) return 0.0f;
    return GetAngleFromTwoPosition(from->position(), to->position(), axisMove);
}

engine::Transform* EmittingUtil::GetTransformFromTagName(const std::string& tagName, bool randomSelect,
                                                         bool nearestSelect,
                                                         const engine::Transform* selfTrans) {
    if (tagName.empty()) return nullptr;
    // The random choice wins when both selections are set.
    if (!randomSelect && !nearestSelect) {
        engine::GameObject* go = engine::GameObject::FindWithTag(tagName);
        return go != nullptr ? go->transform() : nullptr;
    }
    const std::vector<engine::GameObject*> all = engine::GameObject::FindGameObjectsWithTag(tagName);
    if (all.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper end, since size() itself is no valid
    // index.
    if (randomSelect)
        return all[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(all.size())))]
            ->transform();
    // Without an own position there is no distance to compare, so the first object stands in for
    // the nearest.
    if (selfTrans == nullptr) return all.front()->transform();
    size_t best = 0;
    float bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < all.size(); ++i) {
        // Squared lengths order the same way as lengths and save the root. The strict comparison
        // below keeps the earlier object on a tie.
        const float d = (all[i]->transform()->position() - selfTrans->position()).sqrMagnitude();
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return all[best]->transform();
}

// ---- Emitter ----

Emitter::Emitter(int32_t id_, const EmitterParams::Param& param, EmittingSystem* emittingSys)
    : id(id_), m_emitParam(param) {
    SetEmittingSys(emittingSys);
    // The core id of the owner selects which instances this emitter works with; without a system
    // it is core 0. A component that core lacks leaves its pointer empty, and the methods below
    // test for that.
    const int32_t core = emittingSys != nullptr ? emittingSys->ownerCoreId() : 0;
    if (MulticoreMono<BulletPool>::Has(core)) bulletPool_ = MulticoreMono<BulletPool>::Instance(core);
    if (MulticoreMono<EmittingUpdater>::Has(core))
        emittingUpdater_ = MulticoreMono<EmittingUpdater>::Instance(core);
    if (MulticoreMono<BulletUpdater>::Has(core))
        bulletUpdater_ = MulticoreMono<BulletUpdater>::Instance(core);
}

void Emitter::Reinit(int32_t newId, const EmitterParams::Param& param, EmittingSystem* emittingSys) {
    // What the constructor leaves, field by field; the parameters are assigned, so their lists and curves
    // keep the room they had.
    id = newId;
    m_emitParam = param;
    m_warningStep = WarningStep::Idle;
    m_shotIndex = 0;
    m_shooting = false;
    // The cached transform belongs to the previous system and emit root, so it must be looked up
    // again.
    m_emitTransform = nullptr;
    // Listeners of the previous use would otherwise be called for the new queue entry's shots.
    m_shotFiredCallbackEvents.RemoveAllListeners();
    m_shotFinishedCallbackEvents.RemoveAllListeners();
    SetEmittingSys(emittingSys);
    const int32_t core = emittingSys != nullptr ? emittingSys->ownerCoreId() : 0;
    // Unlike in the constructor, a missing component has to be written as null here, or the
    // pointer would go on naming the one of the previous core.
    bulletPool_ = MulticoreMono<BulletPool>::Has(core) ? MulticoreMono<BulletPool>::Instance(core) : nullptr;
    emittingUpdater_ =
        MulticoreMono<EmittingUpdater>::Has(core) ? MulticoreMono<EmittingUpdater>::Instance(core) : nullptr;
    bulletUpdater_ =
        MulticoreMono<BulletUpdater>::Has(core) ? MulticoreMono<BulletUpdater>::Instance(core) : nullptr;
}

void Emitter::SetEmittingSys(EmittingSystem* system) { m_emittingSys = system; }
EmittingSystem* Emitter::emittingSys() const { return m_emittingSys.get(); }
BulletUpdater* Emitter::bulletUpdater() const { return bulletUpdater_.get(); }
EmittingUpdater* Emitter::emittingUpdater() const { return emittingUpdater_.get(); }
BulletPool* Emitter::bulletPool() const { return bulletPool_.get(); }
AXIS Emitter::axisMove() const {
    EmittingSystem* s = emittingSys();
    return s != nullptr ? s->axisMove() : AXIS::X_AND_Z;
}

void Emitter::FinishedShot() {
    // Cleared before the listeners run, so that a listener may call Shot() at once; Shot() ignores
    // calls while a run is under way.
    m_shooting = false;
    m_shotFinishedCallbackEvents.Invoke();
}

engine::Transform* Emitter::emitTransform() const {
    // Only a child found by name is cached. When the root is unset or not found, the system's own
    // transform is returned uncached, so a named child added later is still picked up.
    if (engine::Transform* cached = m_emitTransform.get()) return cached;
    EmittingSystem* s = emittingSys();
    if (s == nullptr) return nullptr;
    if (!m_emitParam.m_emitRoot.empty())
        if (engine::Transform* found = s->transform()->Find(m_emitParam.m_emitRoot)) {
            m_emitTransform = found;
            return found;
        }
    return s->transform();
}

// The cast is needed because GetEmitAngle is a non-const virtual.
float Emitter::currentEmitAngle() const { return const_cast<Emitter*>(this)->GetEmitAngle(); }

engine::Vector3 Emitter::MapToBulletPlane(const engine::Vector3& worldPos) const {
    BulletUpdater* u = bulletUpdater();
    return u != nullptr ? u->GetPosInBulletPlane(worldPos) : worldPos;
}

BattleBullet* Emitter::GetBullet(const engine::Vector3& position, bool forceInstantiate) {
    EmittingSystem* s = emittingSys();
    // Index 0 or less means the standard prefab, and higher ones count from 1 into the set. With
    // two prefabs in the set, index 2 takes the second, while index 3 finds none and ends in the
    // warning below.
    const int32_t i = s != nullptr ? s->BuffedBulletPrefabIndex() : 0;
    engine::GameObject* prefab = nullptr;
    if (i < 1)
        prefab = m_emitParam.m_bulletPrefab.get();
    else if (static_cast<size_t>(i) <= m_emitParam.m_bulletPrefabSet.size())
        prefab = m_emitParam.m_bulletPrefabSet[static_cast<size_t>(i - 1)].get();
    if (prefab == nullptr) {
        engine::Debug::LogWarning("Cannot generate a bullet because BulletPrefab is not set.");
        return nullptr;
    }
    BulletPool* pool = bulletPool();
    BattleBullet* bullet = pool != nullptr ? pool->Get(prefab, position, forceInstantiate) : nullptr;
    // The bullet is registered with the updater as soon as it is taken, before it has been aimed
    // or launched.
    if (bullet != nullptr)
        if (BulletUpdater* u = bulletUpdater()) u->AddBullet(bullet);
    return bullet;
}

float Emitter::GetLifeValue() const {
    EmittingSystem* s = emittingSys();
    auto buffed = [s](float v) { return s != nullptr ? s->BuffedBulletLifeValue(v) : v; };
    switch (m_emitParam.m_lifeWay) {
        case LifeWay::Travelled:
            return buffed(m_emitParam.m_lifeTravelled);
        case LifeWay::Time:
            return buffed(m_emitParam.m_lifetime);
        default:
            // Neither distance nor time limits the life; the -1 bypasses the buffs, so they cannot
            // alter it.
            return -1.0f;
    }
}

void Emitter::ShotBullet(BattleBullet* bullet, float speed, float angle, float fixedSpeedOffset, bool homing,
                         IBattleEntity* homingTarget, float homingAngleSpeed, bool locking,
                         IBattleEntity* lockBattleEntity, bool sinWave, float sinWaveSpeed,
                         float sinWaveRangeSize, bool sinWaveInverse) {
    if (bullet == nullptr) return;
    const EmitterParams::Param& p = m_emitParam;
    EmittingSystem* s = emittingSys();
    // shared_from_this requires that a shared_ptr owns this emitter, and throws otherwise. The
    // curves are handed over as addresses inside m_emitParam, so they stay valid only while the
    // emitter lives and is not set up again; this is why an emitter still held by a bullet must
    // not be reused.
    bullet->Shot(shared_from_this(), speed, angle, fixedSpeedOffset, p.m_accelerationSpeed,
                 p.m_useTurn ? p.m_turnParam.m_accelerationSpeed : 0.0f, p.m_lifeWay, GetLifeValue(),
                 p.m_sizeOverLTEnabled, &p.m_sizeCurveOverLT, p.m_speedOverLTEnabled, &p.m_speedCurveOverLT,
                 p.m_damageOverLTEnabled, &p.m_damageCurveOverLT, p.m_colorOverLTEnabled,
                 &p.m_colorGradientOverLT, homing, homingTarget, homingAngleSpeed, sinWave, sinWaveSpeed,
                 sinWaveRangeSize, sinWaveInverse, axisMove(), s != nullptr && s->inheritAngle(),
                 p.m_useMaxSpeed, p.m_maxSpeed, p.m_useMinSpeed, p.m_minSpeed, locking, lockBattleEntity);
    // Shot may already have ended the bullet, so the system's properties go only to one that is
    // still flying.
    if (bullet->shooting() && !bullet->removing() && s != nullptr) s->SetBulletProperties(bullet);
}

// ---- StandardEmitter ----

bool StandardEmitter::RequireAimPlayer() const {
    // A true result also promises that system, updater and player exist. GetEmitAngle depends on
    // this and uses them without further tests, so a condition dropped here would have to be
    // checked there.
    EmittingSystem* s = emittingSys();
    EmittingUpdater* u = emittingUpdater();
    return m_emitParam.m_aimTarget && m_emitParam.m_aimingParam.m_aimingPlayer && s != nullptr &&
           !s->isPlayer() && u != nullptr && u->player != nullptr;
}

float StandardEmitter::GetEmitAngle() {
    if (!RequireAimPlayer()) return m_emitParam.m_angle;
    engine::Transform* t = emitTransform();
    engine::Vector3 from = t->position();
    engine::Vector3 to = emittingUpdater()->player->position();
    // Both points are moved onto the bullet plane together; mapping just one would skew the angle
    // between them.
    if (emittingUpdater()->precisionAim()) {
        from = MapToBulletPlane(from);
        to = MapToBulletPlane(to);
    }
    const AXIS axis = axisMove();
    float a = EmittingUtil::GetAngleFromTwoPosition(from, to, axis);
    // The shot is told to inherit the emitter's rotation, so that rotation is taken out of the aim
    // first. Emit angles run against eulerAngles.y but along eulerAngles.z, hence the opposite
    // signs. On the ground, an aim of 30 with the emitter turned by 20 becomes 50, and 50 less the
    // turn of 20 is 30 again.
    if (emittingSys()->inheritAngle()) {
        const engine::Vector3 e = t->eulerAngles();
        a = axis == AXIS::X_AND_Y ? a - e.z : a + e.y;
    }
    return a;
}

// The negated forward speed of the battle: at a speed of 8 the offset is -8. It is 0 when the
// system does not ask for it or a component is absent.
float StandardEmitter::GetBulletFixedSpeedOffset() const {
    EmittingSystem* s = emittingSys();
    BulletUpdater* u = bulletUpdater();
    return s != nullptr && u != nullptr && s->useBulletSpeedOffset() ? -u->battleForwardSpeed() : 0.0f;
}

void StandardEmitter::Shot() {
    if (m_emitParam.m_bulletNum == 0) {
        engine::Debug::LogWarning("Cannot shot because BulletNum is not set.");
        return;
    }
    // A run under way is left alone; it neither restarts nor gains bullets.
    if (m_shooting) return;
    m_shooting = true;
    m_shotIndex = 0;
    // Starts at -1, so the first run is loop 0.
    m_loopIndex += 1;
    // A delay of 0 lets the next Update with a positive delta fire the first bullet.
    m_delayTimer = 0.0f;
    EmittingSystem* s = emittingSys();
    // The buffed count is read once per run, so a buff gained halfway through takes effect from
    // the next run.
    numLeft_ = s != nullptr ? s->BuffedBulletNum(m_emitParam.bulletNum()) : m_emitParam.bulletNum();
}

void StandardEmitter::Update(float dt) {
    EmittingSystem* s = emittingSys();
    // The release and warning countdowns stand before the shooting test because they may outlast
    // the run: the release of the last bullet starts when m_shooting is already about to be
    // cleared. A timer at 0 is idle, so the notice is sent once.
    if (m_releaseTimer > 0.0f) {
        m_releaseTimer -= dt;
        if (m_releaseTimer <= 0.0f) {
            m_releaseTimer = 0.0f;
            if (s != nullptr) s->OnFireReleaseFinish(this);
        }
    }
    if (m_warningStep == WarningStep::InWarning && m_warningTimer > 0.0f) {
        m_warningTimer -= dt;
        if (m_warningTimer <= 0.0f) {
            m_warningTimer = 0.0f;
            // The step changes before the system is notified, so its handler already sees
            // Finished.
            m_warningStep = WarningStep::Finished;
            if (s != nullptr) s->OnFireWarningFinish(this);
        }
    }
    if (!m_shooting) return;
    // The warning and the animation get the time left before this frame's delta is taken off.
    // Firing waits until the delay is below 0, and the overshoot is not carried over: a delay of
    // 0.05 with frames of 0.02 runs 0.03, 0.01, -0.01 and so fires on the third frame, after 0.06.
    // One Update fires at most one volley.
    if (m_delayTimer >= 0.0f) {
        if (m_emitParam.m_warningParam.m_timePoint > 0.0f) TryPlayWarningEffect(m_delayTimer);
        if (s != nullptr && s->preset() != nullptr && s->preset()->m_fireEffect.animationTimePoint > 0.0f)
            s->TryPlayFireAnimation(this, m_delayTimer, FireAnimationTrigger::EveryBullet);
        m_delayTimer -= dt;
        if (m_delayTimer >= 0.0f) return;
    }
    if (m_emitParam.m_multiWay)
        UpdateForMultiWay();
    else
        UpdateForSingleWay();
    // TryPlayWarningEffect starts only from Idle, so without this reset just the first bullet
    // could be announced.
    m_warningStep = WarningStep::Idle;
    if (s != nullptr) s->fireAnimFlag = true;
}

void StandardEmitter::ShootOne(BattleBullet* bullet, int32_t s, int32_t wayIndex, int32_t wayCount,
                               bool multiWay) {
    const EmitterParams::Param& p = m_emitParam;
    EmittingSystem* sys = emittingSys();
    float pos = p.m_pos;
    float speed = p.m_bulletSpeed;
    float angle = GetEmitAngle();
    const float offset = GetBulletFixedSpeedOffset();
    // The indexes are written before the launch, so they are in place for whatever Shot does.
    bullet->wayIndex = wayIndex;
    bullet->loopIndex = m_loopIndex;
    bullet->shotIndex = s;
    // The buff is worked out from the unshifted base speed, so the shift below is not scaled by
    // it.
    if (sys != nullptr) speed += sys->BuffedBulletSpeedDelta(p.m_bulletSpeed);
    const float fs = static_cast<float>(s);
    if (p.m_useShift) {
        const EmitterParams::ShiftParam& sh = p.m_shiftParam;
        const float t = GameTimer::CurrentTotalFrameCount();
        // The linear shift grows with the shot index: with m_angle 10, shots 0, 1 and 2 are turned
        // by 0, 10 and 20. The sine part follows the frame count instead and swings by half the
        // range to either side, so a range of 40 gives at most 20 each way.
        angle += sh.m_angle * fs;
        if (sh.m_anglePattern == ShiftPattern::Sin)
            angle += sh.m_angleWaveRange * 0.5f * engine::Mathf::Sin(t * sh.m_angleWaveSpeed / 100.0f) *
                     (sh.m_angleSinWaveInverse ? -1.0f : 1.0f);
        speed += sh.m_speed * fs;
        if (sh.m_speedPattern == ShiftPattern::Sin)
            speed += sh.m_speedWaveRange * 0.5f * engine::Mathf::Sin(t * sh.m_speedWaveSpeed / 100.0f);
    }
    if (multiWay) {
        const EmitterParams::DistParam& d = p.m_distParam;
        // An even number of ways has no middle one, so the base moves by half a step to keep the
        // fan symmetric. Four ways 10 degrees apart around 0 start from -5 and come out at -5, 5,
        // -15 and 15. The position moves the opposite way, matching the mirrored signs of
        // GetShiftedPos.
        if (wayCount % 2 == 0) {
            angle -= d.m_betweenAngle * 0.5f;
            pos += d.m_betweenPos * 0.5f;
        }
        angle = EmittingUtil::GetShiftedAngle(wayIndex, angle, d.m_betweenAngle);
        pos = EmittingUtil::GetShiftedPos(wayIndex, pos, d.m_betweenPos);
    }
    // Drawn per bullet and after the spread, so the ways of one volley scatter independently. The
    // draws come from the shared random source, so changing their number or order changes what a
    // seeded run produces.
    if (p.m_atRandom) {
        const EmitterParams::RandomParam& r = p.m_randomParam;
        angle += engine::Random::Range(r.m_angleRange.min, r.m_angleRange.max);
        pos += engine::Random::Range(r.m_posRange.min, r.m_posRange.max);
        speed += engine::Random::Range(r.m_speedRange.min, r.m_speedRange.max);
    }
    // Used without a test: both callers have made sure that there is an emit transform.
    engine::Transform* emitT = emitTransform();
    // The position is a sideways offset, turned with the shot so that it stays at right angles to
    // the flight. Emit angles run against a rotation about the up axis, hence the minus: an offset
    // of 2 at angle 90 lands at local (0, 0, 2), beside a bullet flying towards -x.
    bullet->transformCache()->SetPosition(emitT->TransformPoint(
        engine::Quaternion::AngleAxis(-angle, engine::Vector3::up()) * engine::Vector3(pos, 0.0f, 0.0f)));

    bool homing = false, sinWave = false, locking = false, sinInverse = false;
    IBattleEntity* homingTarget = nullptr;
    IBattleEntity* lockTarget = nullptr;
    float homingRate = 0.0f, sinSpeed = 0.0f, sinRange = 0.0f;
    // Turning takes precedence over locking, so a bullet with turn parameters is never given a
    // lock target.
    if (p.m_useTurn) {
        const EmitterParams::TurnParam& tp = p.m_turnParam;
        if (tp.m_speedPattern == TurnSpeedPattern::Homing) {
            // A limit that does not apply is passed as -1. With any other restriction type
            // SetHoming is not called here.
            if (tp.m_homingRestrictType == HomingRestrictType::Time)
                bullet->SetHoming(-1.0f, -1.0f, tp.m_homingTime);
            else if (tp.m_homingRestrictType == HomingRestrictType::Range)
                bullet->SetHoming(tp.m_homingRadius, tp.m_homingEscapedRadius, -1.0f);
            // A multi-way volley takes its target from the updater without regard to the bullet. A
            // single shot asks the system with the bullet itself, which by now has its position,
            // so this must stay after the placement.
            if (multiWay) {
                EmittingUpdater* u = emittingUpdater();
                homingTarget = u != nullptr ? u->GetHomingEnemy() : nullptr;
            } else if (sys != nullptr) {
                homingTarget = sys->GetHomingTarget(bullet);
            }
            // Homing stays on even when no target was found; the bullet then receives a null
            // target.
            homing = true;
            homingRate = tp.m_homingAngleSpeed;
        } else if (tp.m_speedPattern == TurnSpeedPattern::Sin) {
            sinWave = true;
            sinSpeed = tp.m_sinWaveSpeed;
            sinRange = tp.m_sinWaveRange;
            sinInverse = tp.m_sinWaveInverse;
        }
    } else if (p.m_aimTarget && p.m_aimingParam.m_lockTarget && sys != nullptr) {
        lockTarget = sys->GetLockTarget(p.m_aimingParam.m_lockPattern);
        locking = true;
    }
    ShotBullet(bullet, speed, angle, offset, homing, homingTarget, homingRate, locking, lockTarget, sinWave,
               sinSpeed, sinRange, sinInverse);
    // A bullet the shot already sent back (a lock without a target) is neither restricted nor chained.
    if (!bullet->shooting() || bullet->removing()) return;
    // At most one restriction applies, and the order of the tests decides: following the emitter
    // first, then the targeted laser, then the line.
    if (p.m_useRestriction) {
        const EmitterParams::RestrictionParam& rp = p.m_restrictionParam;
        if (rp.m_followEmitter)
            bullet->SetFollowTarget(emitT);
        else if (rp.m_targetedLaser)
            bullet->SetAsTargetedLaser(
                emitT, sys != nullptr ? sys->GetLockTarget(p.m_aimingParam.m_lockPattern) : nullptr);
        else if (rp.m_allInLine)
            bullet->SetAllInLine();
    }
    // Asked again in case the restriction just applied has ended the bullet.
    if (p.m_linkBullets && bullet->shooting())
        if (BulletUpdater* u = bulletUpdater()) u->AddBulletForChain(bullet);
}

void StandardEmitter::AfterVolley() {
    EmittingSystem* sys = emittingSys();
    // Listeners hear of the volley first, then the system gets its animation request and OnFire.
    // The release notice comes last, so it never precedes the OnFire of the same volley.
    FiredShot();
    if (sys != nullptr) {
        sys->TryPlayFireAnimation(this, 0.0f, FireAnimationTrigger::EveryBullet);
        sys->OnFire(this);
    }
    // Without a duration the release ends within this call; otherwise Update counts it down. A new
    // volley restarts a countdown that is still running.
    if (m_emitParam.m_releaseDuration <= 0.0f) {
        if (sys != nullptr) sys->OnFireReleaseFinish(this);
    } else {
        m_releaseTimer = m_emitParam.m_releaseDuration;
    }
}

void StandardEmitter::UpdateForSingleWay() {
    EmittingSystem* sys = emittingSys();
    engine::Transform* emitT = emitTransform();
    BattleBullet* bullet = emitT != nullptr ? GetBullet(emitT->position(), false) : nullptr;
    // Without a transform or a bullet the whole run ends, and the finished listeners are still
    // told.
    if (bullet == nullptr) {
        FinishedShot();
        return;
    }
    // Counts up as the remainder falls: with 5 bullets and no buff, 5 left is shot 0 and 1 left is
    // shot 4.
    const int32_t s = m_emitParam.bulletNum() - numLeft_;
    m_shotIndex = s;
    ShootOne(bullet, s, 0, 1, false);
    AfterVolley();
    numLeft_ -= 1;
    if (numLeft_ <= 0) {
        FinishedShot();
        // Leaving here matters: a finished listener may have started a new run, whose delay of 0
        // must not be overwritten below.
        return;
    }
    float d = m_emitParam.m_betweenDelay;
    if (m_emitParam.m_atRandom)
        d += engine::Random::Range(m_emitParam.m_randomParam.m_delayRange.min,
                                   m_emitParam.m_randomParam.m_delayRange.max);
    // Scatter or buffs can push the delay to 0 or below. The floor keeps it positive, so the next
    // Update still passes through the warning and animation checks before it fires.
    m_delayTimer = std::max(MIN_BETWEEN_DELAY, sys != nullptr ? sys->BuffedBetweenDelay(d) : d);
}

void StandardEmitter::UpdateForMultiWay() {
    EmittingSystem* sys = emittingSys();
    // Read anew for every volley, so a buff can widen the fan in the middle of a run.
    const int32_t n = sys != nullptr ? sys->BuffedBulletWayNum(m_emitParam.m_wayNum) : m_emitParam.m_wayNum;
    engine::Transform* emitT = emitTransform();
    // The test of n also protects the division below from a zero way count.
    for (int32_t w = 0; n > 0 && emitT != nullptr; ++w) {
        BattleBullet* bullet = GetBullet(emitT->position(), false);
        if (bullet == nullptr) break;
        // The division gives the ways of a volley one common index. For 7 bullets in 3 ways
        // without a buff, the fired counts 0 to 2 give 0, 3 to 5 give 1 and 6 gives 2, so the last
        // volley is a single bullet on way 0.
        const int32_t s = (m_emitParam.bulletNum() - numLeft_) / n;
        m_shotIndex = s;
        ShootOne(bullet, s, w, n, true);
        numLeft_ -= 1;
        if (!(numLeft_ > 0 && w + 1 < n)) break;
    }
    AfterVolley();
    if (numLeft_ <= 0) {
        FinishedShot();
        return;
    }
    // The random delay range is not applied here; it affects single-way fire only.
    const float d = m_emitParam.m_betweenDelay;
    m_delayTimer = std::max(MIN_BETWEEN_DELAY, sys != nullptr ? sys->BuffedBetweenDelay(d) : d);
}

void StandardEmitter::TryPlayWarningEffect(float timeLeftOfShot) {
    if (!m_emitParam.m_useWarning || m_warningStep != WarningStep::Idle) return;
    const float tp = m_emitParam.m_warningParam.m_timePoint;
    if (tp > 0.0f && timeLeftOfShot <= tp) {
        // Set before the notice, so the system sees InWarning, and a later frame of the same
        // countdown cannot start a second warning.
        m_warningStep = WarningStep::InWarning;
        FireWarning();
    }
}

void StandardEmitter::FireWarning() {
    if (EmittingSystem* s = emittingSys()) s->OnFireWarning(this);
    m_warningTimer = m_emitParam.m_warningParam.m_duration;
}

void StandardEmitter::Reinit(int32_t newId, const EmitterParams::Param& param, EmittingSystem* emittingSys) {
    Emitter::Reinit(newId, param, emittingSys);
    // Back to -1, so that the first Shot() after the reuse is loop 0 again.
    m_loopIndex = -1;
    m_delayTimer = 0.0f;
    m_warningTimer = 0.0f;
    m_releaseTimer = 0.0f;
    numLeft_ = 0;
}

void StandardEmitter::Clear() {
    // The chain is found by the current id, so it has to be cleared before Reinit gives the
    // emitter a new one.
    if (BulletUpdater* u = bulletUpdater()) u->ClearChain(id);
}
