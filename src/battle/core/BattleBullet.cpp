/*
 * Carries a pooled bullet from its shot to its return, and settles what happens when two bullets
 * meet. Shot fills in the flight state, and EnterStore then hands plain straight or steadily
 * turning bullets to a dense store shared with the updater, while the rest move themselves in
 * UpdateMove. While a bullet is stored, the store holds the current speed, counters and angle, so
 * code that changes its course calls LeaveStore first to copy them back. A flight ends in
 * RemoveThis, which may wait for a closing effect, and then in RemoveThisImmediate, which resets
 * the bullet and gives it to its pool. BattleBullet adds the combat values, effects and life
 * curves to the base movement.
 */
#include "battle/core/BattleBullet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/ContactParty.h"
#include "battle/core/EffectPool.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "engine/render/Renderer.h"

// Remembers three things about the target: the plain pointer, its transform as a sign that it
// still exists, and its id as a sign that it is still the same one.
void BattleEntityRef::Set(IBattleEntity* entity) {
    entity_ = entity;
    guard_ = entity != nullptr ? entity->entityTransform() : nullptr;
    id_ = entity != nullptr ? entity->uniqueId() : 0;
}

IBattleEntity* BattleEntityRef::get() const {
    // The transform is tested before the pointer is used, since the pointer may refer to a
    // destroyed object. The id then catches an object that lives on under a new identity, which
    // counts as gone.
    if (entity_ == nullptr || guard_.get() == nullptr) return nullptr;
    return entity_->uniqueId() == id_ ? entity_ : nullptr;
}

// ---- BattleBulletBase ----

void BattleBulletBase::Awake() {
    ReusableMono::Awake();
    m_transformCache = transform();
    // Thousands of bullets fly at once: their balls meet the parts through the physics step's bullet pass.
    for (const auto& c : m_Colliders)
        if (c) c->SetBulletPass(true);
}

void BattleBulletBase::OnRetrieve() {
    ReusableMono::OnRetrieve();
    PlayParticle(true);
    PlayLegacyAnimation();
}

void BattleBulletBase::OnDisable() {
    // Covers a bullet switched off from outside in mid-flight. One that is already removing is
    // left alone, because its closing effect still has to play out.
    if (m_shooting && !m_removing && m_parentEmitter) RemoveThisImmediate();
}

BulletUpdater* BattleBulletBase::bulletUpdater() const {
    return m_parentEmitter ? m_parentEmitter->bulletUpdater() : nullptr;
}

EmittingSystem* BattleBulletBase::emittingSystem() const {
    return m_parentEmitter ? m_parentEmitter->emittingSys() : nullptr;
}

namespace {
// The rotation of Euler angles, with the one half-angle sine and cosine a rotation in the bullet plane
// needs (the engine's Euler for anything else).
engine::Quaternion RotationOf(const engine::Vector3& e) {
    // A turn about one axis needs only the sine and cosine of half the angle. For y = 90 the half
    // angle is 45 degrees, giving (0, 0.707, 0, 0.707).
    if (e.x == 0.0f && e.z == 0.0f) {
        const float h = e.y * engine::Mathf::Deg2Rad * 0.5f;
        return {0.0f, engine::Mathf::Sin(h), 0.0f, engine::Mathf::Cos(h)};
    }
    if (e.x == 0.0f && e.y == 0.0f) {
        const float h = e.z * engine::Mathf::Deg2Rad * 0.5f;
        return {0.0f, 0.0f, engine::Mathf::Sin(h), engine::Mathf::Cos(h)};
    }
    return engine::Quaternion::Euler(e);
}
}  // namespace

// Reads the angles from the transform only when the cached ones are stale. Code that writes the
// rotation in another way must clear eulerValid_, or later turns start from an old heading.
void BattleBulletBase::ReadEuler() const {
    if (eulerValid_) return;
    euler_ = m_transformCache->eulerAngles();
    eulerValid_ = true;
}

float BattleBulletBase::PlaneEuler() const {
    ReadEuler();
    return m_axisMove == AXIS::X_AND_Z ? euler_.y : euler_.z;
}

// The order matters: LeaveStore may write the store's angle into the cache, so the new value has
// to go in after it. ReadEuler supplies the two angles that stay as they are.
void BattleBulletBase::SetPlaneEuler(float value) {
    LeaveStore();
    ReadEuler();
    (m_axisMove == AXIS::X_AND_Z ? euler_.y : euler_.z) = value;
    m_transformCache->SetRotation(RotationOf(euler_));
}

void BattleBulletBase::SetRotationDirect(const engine::Quaternion& rotation) {
    LeaveStore();
    m_transformCache->SetRotation(rotation);
    // The new rotation did not come from the cached angles, so they are read again when next
    // needed.
    eulerValid_ = false;
}

engine::Vector3 BattleBulletBase::TravelAxis() const {
    // A bullet turned only in its plane (the usual case) has its axis straight from the plane angle; the
    // cached angles may be ahead of the transform within a step (a turn not yet written).
    if (eulerValid_) {
        constexpr float kDeg = 0.017453292f;
        // A bullet that keeps its heading keeps its axis: the sine and cosine are taken again only when
        // the plane angle changes, so a straight shot pays for them once, not every frame.
        const bool xz = m_axisMove == AXIS::X_AND_Z;
        if (xz ? euler_.x == 0.0f && euler_.z == 0.0f : euler_.x == 0.0f && euler_.y == 0.0f) {
            const float angle = xz ? euler_.y : euler_.z;
            // Comparing the bits makes the test exact, and a NaN angle equals itself and is not
            // worked out again every step. The plane is part of the key, because the same angle
            // gives a different axis in the other plane.
            if (!axisValid_ || std::bit_cast<uint32_t>(axisAngle_) != std::bit_cast<uint32_t>(angle) ||
                axisXZ_ != xz) {
                // The two planes turn in opposite senses: 90 degrees gives (1, 0, 0) in the XZ
                // plane but (-1, 0, 0) in the other. This is why turns are subtracted in one and
                // added in the other throughout the movement code.
                axis_ = xz ? engine::Vector3{std::sin(angle * kDeg), 0.0f, std::cos(angle * kDeg)}
                           : engine::Vector3{-std::sin(angle * kDeg), std::cos(angle * kDeg), 0.0f};
                axisAngle_ = angle;
                axisXZ_ = xz;
                axisValid_ = true;
            }
            return axis_;
        }
        // The bullet is tilted out of its plane, so the short formula does not apply and the full
        // rotation is used without caching.
        const engine::Quaternion q = RotationOf(euler_);
        return m_axisMove == AXIS::X_AND_Z ? q * engine::Vector3::forward() : q * engine::Vector3::up();
    }
    return m_axisMove == AXIS::X_AND_Z ? m_transformCache->forward() : m_transformCache->up();
}

// Starts a flight, and is ignored while an earlier one is still running or closing, or when there
// is no emitter. Curves, gradient and targets come in as pointers and are read during the flight,
// so the curves and the gradient have to outlive it.
void BattleBulletBase::Shot(const std::shared_ptr<Emitter>& emitter, float speed, float angle,
                            float fixedSpeedOffset, float accelSpeed, float accelTurn, LifeWay lifeWay,
                            float lifeValue, bool sizeOverLTEnabled,
                            const engine::AnimationCurve* sizeCurveOverLT, bool speedOverLTEnabled,
                            const engine::AnimationCurve* speedCurveOverLT, bool damageOverLTEnabled,
                            const engine::AnimationCurve* damageCurveOverLT, bool colorOverLTEnabled,
                            const engine::Gradient* colorGradientOverLT, bool homing,
                            IBattleEntity* homingTarget, float homingAngleSpeed, bool sinWave,
                            float sinWaveSpeed, float sinWaveRangeSize, bool sinWaveInverse, AXIS axisMove,
                            bool inheritAngle, bool useMaxSpeed, float maxSpeed, bool useMinSpeed,
                            float minSpeed, bool locking, IBattleEntity* lockBattleEntity) {
    if (m_shooting || m_removing || !emitter) return;
    eulerValid_ = false;  // placed by the pool or the emitter since the last shot
    BulletUpdater* updater = emitter->bulletUpdater();
    uniqueId = updater != nullptr ? updater->GenerateBulletId() : 0;
    // Emitter and shooting flag are set before the locking test below, because the removal it may
    // trigger finds the pool and updater through the emitter and resets only a bullet that is
    // shooting.
    m_parentEmitter = emitter;
    m_shooting = true;
    if (locking && lockBattleEntity == nullptr) {
        RemoveThis();
        return;
    }
    m_speed = speed;
    m_angle = angle;
    m_accelSpeed = accelSpeed;
    m_accelTurn = accelTurn;
    m_lifeWay = lifeWay;
    m_lifeValue = lifeValue;
    // The flag is on only when there is a curve to read, so later steps can use the curve without
    // testing it. The same holds for speed, damage and colour.
    m_sizeOverLTEnabled = sizeOverLTEnabled && sizeCurveOverLT != nullptr;
    m_sizeCurveOverLT = sizeCurveOverLT;
    m_speedOverLTEnabled = speedOverLTEnabled && speedCurveOverLT != nullptr;
    m_speedCurveOverLT = speedCurveOverLT;
    m_damageOverLTEnabled = damageOverLTEnabled && damageCurveOverLT != nullptr;
    m_damageCurveOverLT = damageCurveOverLT;
    m_colorOverLTEnabled = colorOverLTEnabled && colorGradientOverLT != nullptr;
    m_colorGradientOverLT = colorGradientOverLT;
    m_homing = homing;
    m_homingTarget.Set(homingTarget);
    m_homingAngleSpeed = homingAngleSpeed;
    m_sinWave = sinWave;
    m_sinWaveSpeed = sinWaveSpeed;
    m_sinWaveRangeSize = sinWaveRangeSize;
    m_sinWaveInverse = sinWaveInverse;
    m_axisMove = axisMove;
    m_useMaxSpeed = useMaxSpeed;
    m_maxSpeed = maxSpeed;
    m_useMinSpeed = useMinSpeed;
    m_minSpeed = minSpeed;
    m_locking = locking;
    m_lockBattleEntity.Set(lockBattleEntity);
    // Comes after the axis and the emitter are set, since the offset is worked out from both.
    SetFixedSpeedOffset(fixedSpeedOffset);

    m_baseAngle = 0.0f;
    // An emitter that locks on when it shoots gives no base angle, so the shot angle then stands
    // alone.
    if (inheritAngle && !emitter->lockOnShot()) {
        const engine::Vector3 e = emitter->emitTransform()->eulerAngles();
        m_baseAngle = axisMove == AXIS::X_AND_Z ? e.y : e.z;
    }
    // With a base of 30 and an angle of 10, the heading is 20 in the XZ plane and 40 in the other.
    SetPlaneEuler(axisMove == AXIS::X_AND_Z ? m_baseAngle - m_angle : m_baseAngle + m_angle);
    if (updater != nullptr)
        m_transformCache->SetPosition(updater->GetPosInBulletPlane(m_transformCache->position()));

    // The counters start at zero before UpdateForLife, so the first visible frame already shows
    // the curves' values at life 0.
    m_selfFrameCount = 0.0f;
    m_selfTimeCount = 0.0f;
    m_selfDistance = 0.0f;
    m_selfLife = 0.0f;
    m_DamageMultipleByLife = 1.0f;
    UpdateForLife();
    SetLength(1.0f);
    AfterShot();
    // Last, because it copies the finished state. What AfterShot changes is therefore still
    // included.
    EnterStore();
}

// Takes in only bullets whose step needs nothing but speed, acceleration, a constant turn and a
// lifetime. A bullet that homes, swings, follows a speed curve, locks on or is chained in a line
// returns early and keeps stepping itself.
void BattleBulletBase::EnterStore() {
    if (store_ == nullptr || !m_shooting || m_removing || StepsItself() || m_homing || m_sinWave ||
        m_speedOverLTEnabled || m_locking || m_targetedLaserFlag || m_followedTargetFlag || inLine)
        return;
    const bool xz = m_axisMove == AXIS::X_AND_Z;
    const bool turning = m_accelTurn != 0.0f;
    ReadEuler();
    // A turn is taken in the plane alone, as a bullet turned only in its plane takes it.
    if (turning && (xz ? euler_.x != 0.0f || euler_.z != 0.0f : euler_.x != 0.0f || euler_.y != 0.0f)) return;
    // Anything the slot still owes the transform is written out first; the position read below
    // would otherwise be out of date.
    store_->Settle(static_cast<uint32_t>(updaterSlot_));
    BulletState& s = store_->state(static_cast<uint32_t>(updaterSlot_));
    s.transform = m_transformCache;
    s.parent = m_transformCache->parent();
    s.owed = false;
    s.position = m_transformCache->position();
    s.speed = m_speed;
    s.axis = TravelAxis();
    s.offset = m_fixedSpeedOffsetInPlane;
    s.angle = xz ? euler_.y : euler_.z;
    // The sign is settled here, so the store can simply add the turn in either plane. A turn of 30
    // is kept as -30 in the XZ plane.
    s.turn = xz ? -m_accelTurn : m_accelTurn;
    s.accel = m_accelSpeed;
    // A limit that is off becomes an infinity, so clamping needs no extra flags and changes
    // nothing.
    s.minSpeed = m_useMinSpeed ? m_minSpeed : -std::numeric_limits<float>::infinity();
    s.maxSpeed = m_useMaxSpeed ? m_maxSpeed : std::numeric_limits<float>::infinity();
    s.timeCount = m_selfTimeCount;
    s.distance = m_selfDistance;
    s.frameCount = m_selfFrameCount;
    s.lifeValue = m_lifeValue;
    s.life = m_selfLife;
    s.lifeWay = static_cast<uint8_t>(m_lifeWay);
    s.xz = xz;
    s.lifeEffects = m_sizeOverLTEnabled || m_colorOverLTEnabled || m_damageOverLTEnabled;
    s.layer = gameObject()->layer();
    s.radius = 0.0f;
    s.ball = nullptr;
    // Only the first sphere among the colliders counts; with none the radius stays 0 and no ball
    // is handed over.
    for (const auto& c : m_Colliders)
        if (auto* ball = dynamic_cast<engine::SphereCollider*>(c.get())) {
            const engine::Vector3 scale = m_transformCache->lossyScale();
            // The largest scale in absolute terms decides, so a mirrored axis still counts: a
            // radius of 0.5 at scale (1, -3, 2) gives 1.5.
            s.radius = ball->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            // The store hands the step a lone ball on the bullet's own object; it takes the scale as the
            // step takes it from the matrix, which the bullet's straight travel leaves unchanged.
            if (ball->transform() == m_transformCache) {
                engine::Vector3 at;
                engine::detail::WorldShape::PlaceSphere(m_transformCache->localToWorldMatrix(),
                                                        engine::Vector3::zero(), 1.0f, at, s.ballScale);
                s.ball = ball;
            }
            break;
        }
    s.event = BulletStepEvent::None;
    s.travel = turning ? BulletTravel::Turning : BulletTravel::Straight;
    // From here the store writes the transform; a change it did not write hands the bullet back.
    m_transformCache->SetHasChanged(false);
}

// Copies back what the store has moved on. The angle is taken only from a turning bullet, since a
// straight one keeps the angle it went in with.
void BattleBulletBase::SyncFromStore() {
    const BulletState& s = denseState();
    m_speed = s.speed;
    m_selfTimeCount = s.timeCount;
    m_selfDistance = s.distance;
    m_selfFrameCount = s.frameCount;
    m_selfLife = s.life;
    if (s.travel == BulletTravel::Turning) {
        ReadEuler();
        (s.xz ? euler_.y : euler_.z) = s.angle;
    }
}

// Cheap to call at any time, as it returns at once for a bullet that is not stored. The travel
// kind is changed last because SyncFromStore still reads it.
void BattleBulletBase::LeaveStore() {
    if (!Dense()) return;
    // The transform takes any place it still owes before the bullet steps itself from it.
    store_->Settle(static_cast<uint32_t>(updaterSlot_));
    SyncFromStore();
    store_->state(static_cast<uint32_t>(updaterSlot_)).travel = BulletTravel::Self;
}

// Lets the curves follow a stored bullet's life without taking it out of the store.
void BattleBulletBase::StepStoredLife(float life) {
    m_selfLife = life;
    UpdateForLife();
}

// The bullet leaves the store first, so that a blast or a removal sees its true speed, counters
// and place. A blast that goes off takes over the ending, and RemoveThis is skipped.
void BattleBulletBase::EndStoredLife() {
    LeaveStore();
    if (TryBlastAtEndOfLife()) return;
    RemoveThis();
}

// When bullets are projected into a plane, the offset is scaled by where a probe point lands in
// it: a projected coordinate of 0.8 turns an offset of 5 into 4. The raw value is kept as well. An
// updater is reached through the emitter, so the emitter exists inside the block.
void BattleBulletBase::SetFixedSpeedOffset(float value) {
    m_fixedSpeedOffset = value;
    m_fixedSpeedOffsetInPlane = value;
    BulletUpdater* updater = bulletUpdater();
    if (updater != nullptr && updater->bulletToPlane() && updater->bulletCamera() != nullptr) {
        const float c = updater->bulletCamera()->transform()->position().x;
        const engine::Vector3 emitPos = m_parentEmitter->emitTransform()->position();
        if (m_axisMove == AXIS::X_AND_Z)
            m_fixedSpeedOffsetInPlane = updater->GetPosInBulletPlane({c, emitPos.y, 1.0f}).z * value;
        else
            m_fixedSpeedOffsetInPlane = updater->GetPosInBulletPlane({c, 1.0f, emitPos.z}).y * value;
    }
    // The offset is plain data in the store, so a stored bullet can stay there and only its copy
    // is refreshed.
    if (Dense()) store_->state(static_cast<uint32_t>(updaterSlot_)).offset = m_fixedSpeedOffsetInPlane;
}

// Zero or less turns off the escape test or the time limit. Shot leaves these three values alone,
// and the end of a flight sets them back to -1.
void BattleBulletBase::SetHoming(float homingRadius, float escapedRadius, float homingTime) {
    m_homingRadius = homingRadius;
    m_homingEscapedRadius = escapedRadius;
    m_homingTime = homingTime;
}

// A missing target ends the flight at once. Otherwise the bullet is placed straight away rather
// than at the next step, so it is not seen at its old position.
void BattleBulletBase::SetFollowTarget(engine::Transform* target) {
    LeaveStore();
    m_followedTarget = target;
    if (target == nullptr) {
        RemoveThis();
        return;
    }
    m_followedTargetFlag = true;
    UpdateMoveForFollow();
}

void BattleBulletBase::SetAsTargetedLaser(engine::Transform* followedTarget,
                                          IBattleEntity* lockingBattleEntity) {
    LeaveStore();
    m_followedTarget = followedTarget;
    m_lockBattleEntity.Set(lockingBattleEntity);
    // The beam needs both ends: one to start from and one to reach. If either is missing, the
    // bullet is removed.
    if (followedTarget == nullptr || lockingBattleEntity == nullptr) {
        RemoveThis();
        return;
    }
    m_targetedLaserFlag = true;
    UpdateMoveForTargetedLaser();
}

void BattleBulletBase::SetAllInLine() {
    LeaveStore();
    inLine = true;
    SetLength(0.0f);
    BulletUpdater* updater = bulletUpdater();
    if (updater == nullptr) return;
    // Shot 0 keeps the rotation it was fired with; later ones ask the updater for the line's
    // rotation by emitter, way and loop.
    if (shotIndex > 0)
        SetRotationDirect(updater->GetAllInLineRotation(m_parentEmitter->id, wayIndex, loopIndex));
    updater->AddBulletForChain(this);
}

// A target that was destroyed or has taken a new id counts as dead here, just like one without HP.
bool BattleBulletBase::LockedAlive() const {
    IBattleEntity* e = m_lockBattleEntity.get();
    return e != nullptr && !e->IsHpDepleted();
}

// Moves the bullet by one step, then counts the step, then checks its age. The modes exclude each
// other in this order: locking, targeted laser, following, free flight. A bullet that is removing
// only plays out its closing effect.
void BattleBulletBase::UpdateMove(float deltaTime) {
    LeaveStore();  // stepped directly, it steps itself from now on
    if (!m_shooting) return;
    if (m_removing) {
        UpdateForRemoving(deltaTime);
        return;
    }
    if (m_locking) {
        if (!LockedAlive()) {
            RemoveThis();
            return;
        }
        UpdateMoveForLocking(deltaTime);
    } else if (m_targetedLaserFlag) {
        if (!LockedAlive()) {
            RemoveThis();
            return;
        }
        UpdateMoveForTargetedLaser();
    } else if (m_followedTargetFlag) {
        if (!m_followedTarget) {
            RemoveThis();
            return;
        }
        UpdateMoveForFollow();
    } else {
        InternalUpdateMove(deltaTime);
    }

    // Counted after the move, so the movement code sees the totals from before this step.
    // UpdateMoveForLocking relies on that when it adds the current step to the distance itself.
    m_selfFrameCount += GameTimer::CurrentDeltaFrameCount();
    m_selfTimeCount += deltaTime;
    m_selfDistance += m_speed * deltaTime;

    if (m_lifeWay == LifeWay::Unlimited) return;
    const float age = m_lifeWay == LifeWay::Travelled ? m_selfDistance : m_selfTimeCount;
    // The age is distance or time depending on the life way: 0.5 of a life value of 2 gives a life
    // of 0.25. A life value of 0 fails this test on the first step, so the division never meets a
    // zero.
    if (age < m_lifeValue) {
        m_selfLife = age / m_lifeValue;
        UpdateForLife();
        return;
    }
    if (TryBlastAtEndOfLife()) return;
    RemoveThis();
}

// Works out the turn, then the speed, then the place. Homing comes before the sine swing and the
// swing before the steady turn; only the first one enabled has an effect.
void BattleBulletBase::InternalUpdateMove(float dt) {
    const bool xz = m_axisMove == AXIS::X_AND_Z;
    bool turned = false;
    float euler = 0.0f;
    if (m_homing) {
        // While a target is held, the emitting system is asked again each step, so it can switch
        // the bullet to another target or take the target away.
        if (m_homingTarget) {
            IBattleEntity* old = m_homingTarget.get();
            EmittingSystem* system = emittingSystem();
            IBattleEntity* answer = system != nullptr ? system->GetHomingTarget(this) : nullptr;
            m_homingTarget.Set(answer);
            // A new target wakes up homing that had finished, but the time limit on the next line
            // can end it again in the same step.
            if (answer != old && answer != nullptr) m_homingFinished = false;
            if (m_homingTime > 0.0f && m_selfTimeCount > m_homingTime) m_homingFinished = true;
            if (!m_homingFinished && m_homingRadius > 0.0f && answer != nullptr) {
                const float dist =
                    (m_transformCache->position() - answer->positionInBattlePlane()).magnitude();
                // Coming inside the homing radius arms the escape, and getting beyond the escape
                // radius afterwards ends homing. With radii of 2 and 5, a bullet that has been at
                // 1.9 still homes at 4 and gives up at 5.1.
                if (m_homingEscaping) {
                    if (dist > m_homingEscapedRadius) m_homingFinished = true;
                } else if (dist < m_homingRadius) {
                    m_homingEscaping = true;
                }
            }
        }
        IBattleEntity* target = m_homingTarget.get();
        if (!m_homingFinished && target != nullptr && m_homingAngleSpeed > 0.0f) {
            const float targetAngle = EmittingUtil::GetAngleFromTwoPosition(
                m_transformCache->position(), target->positionInBattlePlane(), m_axisMove);
            // The target angle has the opposite sign to the heading in the XZ plane, so the
            // heading is flipped for the comparison and flipped back afterwards. The turn is
            // limited by the rate: 90 degrees a second over 0.1 seconds allows 9 degrees.
            const float current = xz ? -PlaneEuler() : PlaneEuler();
            const float r = engine::Mathf::MoveTowardsAngle(current, targetAngle, m_homingAngleSpeed * dt);
            euler = xz ? -r : r;
            turned = true;
        }
    } else if (m_sinWave) {
        // The centre of the swing may itself drift with the turn rate. A range of 40 swings 20
        // degrees to each side, and a wave speed of 100 advances the phase by one radian per
        // counted frame.
        m_angle += m_accelTurn * dt;
        if (m_sinWaveSpeed > 0.0f && m_sinWaveRangeSize > 0.0f) {
            const float a = m_angle + m_sinWaveRangeSize * 0.5f *
                                          engine::Mathf::Sin(m_sinWaveSpeed * m_selfFrameCount / 100.0f) *
                                          (m_sinWaveInverse ? -1.0f : 1.0f);
            euler = xz ? m_baseAngle - a : a + m_baseAngle;
            turned = true;
        }
    } else if (m_accelTurn != 0.0f) {
        euler = xz ? PlaneEuler() - m_accelTurn * dt : PlaneEuler() + m_accelTurn * dt;
        turned = true;
    }
    if (m_speedOverLTEnabled) {
        m_speed *= m_speedCurveOverLT->Evaluate(m_selfLife);
    } else {
        m_speed += m_accelSpeed * dt;
        if (m_useMaxSpeed && m_speed > m_maxSpeed) m_speed = m_maxSpeed;
        // Applied after the maximum, so the minimum wins if the two limits cross.
        if (m_useMinSpeed && m_speed < m_minSpeed) m_speed = m_minSpeed;
    }

    // Position and any new rotation are written together, once.
    engine::Vector3 p = m_transformCache->position();
    // The new angle goes into the cache first, so that TravelAxis below already follows it and the
    // bullet moves along its new heading in this very step.
    if (turned) {
        ReadEuler();
        (xz ? euler_.y : euler_.z) = euler;
    }
    // The fixed offset is added along the plane's own axis, whatever the heading. In the XZ plane
    // at 90 degrees, a speed of 10, an offset of -2 and a step of 0.1 move x by 1 and z by -0.2.
    p += TravelAxis() * (m_speed * dt);
    (xz ? p.z : p.y) += m_fixedSpeedOffsetInPlane * dt;
    if (turned)
        m_transformCache->SetPositionAndRotation(p, RotationOf(euler_));
    else
        m_transformCache->SetPosition(p);
}

// The place is worked out anew from the emitter each step, so the bullet stays on the line between
// emitter and target even when both move. UpdateMove has just checked the target, so it can be
// used directly.
void BattleBulletBase::UpdateMoveForLocking(float dt) {
    m_speed += m_accelSpeed * dt;
    BulletUpdater* updater = bulletUpdater();
    const engine::Vector3 emitPos = m_parentEmitter->emitTransform()->position();
    const engine::Vector3 e = updater != nullptr ? updater->GetPosInBulletPlane(emitPos) : emitPos;
    const engine::Vector3 v = m_lockBattleEntity.get()->positionInBattlePlane() - e;
    // The distance is capped at the target: with 9 travelled and the target 8 away, the bullet
    // sits on the target and does not fly past.
    m_transformCache->SetPosition(e +
                                  v.normalized() * std::min(v.magnitude(), m_selfDistance + m_speed * dt));
}

void BattleBulletBase::UpdateMoveForTargetedLaser() {
    BulletUpdater* updater = bulletUpdater();
    const engine::Vector3 f = m_followedTarget->position();
    const engine::Vector3 p = updater != nullptr ? updater->GetPosInBulletPlane(f) : f;
    const engine::Vector3 d = m_lockBattleEntity.get()->positionInBattlePlane() - p;
    m_transformCache->SetPosition(p);
    // With both ends on the same spot there is no direction to look in, so the old rotation stays
    // and the length becomes 0.
    if (d.sqrMagnitude() > 0.0f) SetRotationDirect(engine::Quaternion::LookRotation(d));
    SetLength(d.magnitude());
}

// Takes over only the target's angle in the bullet plane; a tilt in other directions is not
// copied.
void BattleBulletBase::UpdateMoveForFollow() {
    BulletUpdater* updater = bulletUpdater();
    const engine::Vector3 e = m_followedTarget->eulerAngles();
    SetPlaneEuler(m_axisMove == AXIS::X_AND_Z ? e.y : e.z);
    const engine::Vector3 f = m_followedTarget->position();
    m_transformCache->SetPosition(updater != nullptr ? updater->GetPosInBulletPlane(f) : f);
}

void BattleBulletBase::RemoveThis() { RemoveThisImmediate(); }

void BattleBulletBase::RemoveThisImmediate() {
    // Held locally so that the emitter, and the pool and updater reached through it, can be used
    // until the end of the method.
    std::shared_ptr<Emitter> emitter = m_parentEmitter;
    // Runs while the bullet still has its updater slot, which it needs to leave the store. It also
    // clears m_shooting, so if the bullet is switched off later on, OnDisable does not begin a
    // second removal.
    OnFinishedShot();
    BulletPool* pool = nullptr;
    BulletUpdater* updater = nullptr;
    if (nonEmittingSysShot || !emitter) {
        if (!nonEmittingSysShot) LogMissingEmitter();
        // Back to the pool of the bullet's own battle, and out of that battle's updater when listed there.
        if (MulticoreMono<BulletPool>::Has(poolCoreId_))
            pool = MulticoreMono<BulletPool>::Instance(poolCoreId_);
        if (updaterSlot_ >= 0 && MulticoreMono<BulletUpdater>::Has(poolCoreId_))
            updater = MulticoreMono<BulletUpdater>::Instance(poolCoreId_);
    } else {
        updater = emitter->bulletUpdater();
        pool = emitter->bulletPool();
    }
    if (updater != nullptr) updater->RemoveBullet(this);
    nonEmittingSysShot = false;
    if (pool != nullptr)
        if (auto* bullet = dynamic_cast<BattleBullet*>(this)) pool->Release(bullet, false);
    m_removing = false;
    m_parentEmitter.reset();
}

void BattleBulletBase::LogMissingEmitter() const {
    engine::Debug::Log("$Bullet " + gameObject()->name() + " parentEmitter is null!");
}

// Puts the flight state back to its resting values, so nothing leaks into the next shot of this
// pooled object. A second call changes nothing, as the bullet is no longer shooting.
void BattleBulletBase::OnFinishedShot() {
    LeaveStore();
    if (!m_shooting) return;
    m_shooting = false;
    isPlayerBullet = false;
    combatPowerRatio = 1.0f;
    SetLength(1.0f);
    m_homingRadius = -1.0f;
    m_homingEscapedRadius = -1.0f;
    m_homingTime = -1.0f;
    m_homingFinished = false;
    m_homingEscaping = false;
    m_locking = false;
    m_targetedLaserFlag = false;
    m_followedTargetFlag = false;
    inLine = false;
    m_homingTarget.Set(nullptr);
    m_lockBattleEntity.Set(nullptr);
    m_followedTarget = nullptr;
    uniqueId = -1;
    shotIndex = -1;
    wayIndex = -1;
    loopIndex = -1;
    m_fixedSpeedOffset = 0.0f;
    m_fixedSpeedOffsetInPlane = 0.0f;
    m_transformCache->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    eulerValid_ = false;
}

// ---- BattleBullet ----

void BattleBullet::Awake() {
    BattleBulletBase::Awake();
    ContactParty::TellBullet(*this);
    // One entry is kept per renderer, white where a renderer or material is missing, so that the
    // indexes match the renderer list in UpdateForLife.
    origColor.clear();
    for (const auto& r : m_LifeEffectGroup.renderers) {
        engine::Renderer* renderer = r.get();
        engine::Material* m = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
        origColor.push_back(m != nullptr ? m->GetColor("_TintColor") : engine::Color::white());
    }
}

// Gives a reused bullet neutral combat values. Whoever fires it has to set its real ones after
// this call, or they are wiped.
void BattleBullet::OnRetrieve() {
    BattleBulletBase::OnRetrieve();
    critDamage = 1.0f;
    damageRatio = 1.0f;
    unitBranch = 0;
    atk = 1.0f;
    crit = 0.0f;
    damageByLife = false;
    dot = false;
    dotCooldown = 0.0f;
    pierceCount = 0;
    pierce2Count = 0;
    piercedCount = 0;
    pierced2Count = 0;
    refractCount = 0;
    refractDis = 0.0f;
    attrAttackOtherBullet = false;
    attrCanBlast = false;
    branchAtkDic.clear();
    branchAtkPDic.clear();
    lastCollidedEntity_ = nullptr;
    lastCollidedObjectId = 0;
    parentBullet = nullptr;
    isCloseEffectPlayDone = false;
    // A size curve may have left these transforms at any scale in the previous flight.
    for (const auto& t : m_LifeEffectGroup.transforms)
        if (engine::Transform* lt = t.get()) lt->SetLocalScale(engine::Vector3::one());
}

// The body is stretched relative to its natural length: with a total length of 4, a value of 6
// gives a z scale of 1.5. The other two axes keep their scale.
void BattleBullet::SetLength(float value) {
    mLength = value;
    if (engine::Transform* body = m_Body.get()) {
        engine::Vector3 s = body->localScale();
        s.z = mLength / totalLength();
        body->SetLocalScale(s);
    }
}

engine::MaterialPropertyBlock& BattleBullet::propBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

// Looks up the pool of the bullet's own battle. There may be none, so callers test for null.
EffectPool* BattleBullet::BattleEffectPool() const {
    return MulticoreMono<EffectPool>::Has(poolCoreId_) ? MulticoreMono<EffectPool>::Instance(poolCoreId_)
                                                       : nullptr;
}

void BattleBullet::UpdateForLife() {
    if (m_sizeOverLTEnabled) {
        currSize = m_sizeCurveOverLT->Evaluate(m_selfLife);
        for (const auto& t : m_LifeEffectGroup.transforms)
            if (engine::Transform* lt = t.get()) lt->SetLocalScale(engine::Vector3::one() * currSize);
    }
    if (m_colorOverLTEnabled) {
        currColor = m_colorGradientOverLT->Evaluate(m_selfLife);
        for (size_t i = 0; i < m_LifeEffectGroup.renderers.size() && i < origColor.size(); ++i)
            if (engine::Renderer* r = m_LifeEffectGroup.renderers[i].get()) {
                // One block shared by all bullets: read, changed and written back, so no material is copied.
                r->GetPropertyBlock(propBlock());
                // Multiplies the tint remembered in Awake, not the one shown now, so the colour
                // does not build up from step to step.
                propBlock().SetColor("_TintColor", origColor[i] * currColor);
                r->SetPropertyBlock(propBlock());
            }
    }
    if (m_damageOverLTEnabled) m_DamageMultipleByLife = m_damageCurveOverLT->Evaluate(m_selfLife);
}

// Returns null as soon as one link in the chain is missing, and the bullet then simply flies
// without the effect.
LinkEffect* BattleBullet::PlayLinkEffect(engine::GameObject* prefab) {
    if (!m_LinkTarget || prefab == nullptr) return nullptr;
    EmittingSystem* system = emittingSystem();
    BattleUnit* unit = system != nullptr ? system->ownerUnit() : nullptr;
    if (unit == nullptr || unit->effectPlayer() == nullptr) return nullptr;
    auto* link = dynamic_cast<LinkEffect*>(unit->effectPlayer()->PlayEffect(prefab, m_transformCache, false));
    if (link == nullptr) return nullptr;
    // The effect keeps a checked pointer to the unit, because the callback may run after the unit
    // is gone. Points are then passed through unprojected.
    engine::Ptr<BattleUnit> owner(unit);
    link->Init([owner](const engine::Vector3& p) {
        BattleUnit* u = owner.get();
        return u != nullptr ? u->CalcPosInBattlePlane(p) : p;
    });
    return link;
}

void BattleBullet::AfterShot() {
    if (LinkEffect* link = PlayLinkEffect(m_LinkEffectPrefab.get())) link->SetTarget(this);
}

// With a closing effect, removal takes two phases. The bullet stays marked as shooting and
// removing, so UpdateMove keeps calling UpdateForRemoving until the effect is over.
void BattleBullet::RemoveThis() {
    LeaveStore();
    if (!m_CloseEffectPrefab) {
        RemoveThisImmediate();
        return;
    }
    // Removing first: switching the bullet off disables this component, and a shooting bullet that is
    // disabled otherwise goes at once.
    m_removing = true;
    SetActive(false);
    PlayCloseEffect();
    // Without an effect to wait for the bullet would stay "removing" for ever: it goes at once instead.
    if (!closeEffect) RemoveThisImmediate();
}

void BattleBullet::PlayCloseEffect() {
    isCloseEffectPlayDone = false;
    EffectPool* pool = BattleEffectPool();
    BattleEffect* effect =
        pool != nullptr ? pool->Get(m_CloseEffectPrefab.get(), engine::Vector3::zero(), false) : nullptr;
    // Stored even when null, since RemoveThis reads it to learn whether there is anything to wait
    // for.
    closeEffect = effect;
    if (effect == nullptr) return;
    engine::Transform* t = effect->transform();
    t->SetParent(m_transformCache, true);
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalPosition(engine::Vector3::zero());
    effect->Play(0.0f);
}

// An effect that has vanished by itself counts as finished, so the bullet cannot be stuck waiting
// for it.
void BattleBullet::UpdateForRemoving(float deltaTime) {
    BattleEffect* effect = closeEffect.get();
    if (effect != nullptr) {
        // The effect hangs on the bullet, so a bullet that was following something keeps doing so
        // until the effect has ended.
        if (m_followedTargetFlag && m_followedTarget) UpdateMoveForFollow();
        effect->UpdateState(deltaTime);
        if (effect->IsAlive()) return;
        effect->Clear();
        if (EffectPool* pool = BattleEffectPool()) pool->Release(effect, false);
    }
    closeEffect = nullptr;
    isCloseEffectPlayDone = true;
    OnCloseEffectDone();
}

// Unlike the closing effect, this one is not attached to the bullet, so it can play on at the
// point of impact after the bullet is gone. It faces against the bullet's forward direction.
void BattleBullet::PlayHitEffect(const engine::Vector3& anchorPos) {
    if (!m_HitEffectPrefab) return;
    EffectPool* pool = BattleEffectPool();
    BattleEffect* effect = pool != nullptr ? pool->Get(m_HitEffectPrefab.get(), anchorPos, false) : nullptr;
    if (effect == nullptr) return;
    EmittingSystem* system = emittingSystem();
    BattleUnit* unit = system != nullptr ? system->ownerUnit() : nullptr;
    if (unit != nullptr && unit->objManagerProxy() != nullptr) unit->objManagerProxy()->AddEffect(effect);
    effect->transform()->SetForward(-m_transformCache->forward());
    effect->Play(0.0f);
}

void BattleBullet::SetLayer(int32_t layer) { gameObject()->SetLayer(layer); }

engine::Transform* BattleBullet::emitTransform() const {
    return m_parentEmitter ? m_parentEmitter->emitTransform() : nullptr;
}

const EmitAttr* BattleBullet::GetEmitAttr() const {
    // A blast's hit system answers for the bullets it fires, with its own set or none.
    if (BattleBullet* parent = parentBullet.get(); parent != nullptr && parent->isBlastBullet()) {
        const EmittingSystem* hit = static_cast<BlastBullet*>(parent)->hitEmittingSystem();
        return hit != nullptr ? hit->inherentEmitAttr() : nullptr;
    }
    EmittingSystem* system = emittingSystem();
    return system != nullptr ? system->GetEmitAttr() : nullptr;
}

// Climbs through nested blasts to the outermost one and takes the attributes of its system. If
// blast A fired blast B, which fired this bullet, A's system answers. A parent that is not a blast
// stops the climb.
const BattleAttr* BattleBullet::GetBattleAttr() const {
    const BattleBullet* outer = this;
    while (BattleBullet* parent = outer->parentBullet.get()) {
        if (!parent->isBlastBullet()) break;
        outer = parent;
    }
    EmittingSystem* system = outer->emittingSystem();
    return system != nullptr ? system->GetBattleAttr() : nullptr;
}

namespace {
// A branch without an entry adds nothing, so it reads as 0.
float BranchValue(const engine::OrderedMap<UnitBranch, float>& dic, int32_t branch) {
    auto it = dic.find(static_cast<UnitBranch>(branch));
    return it != dic.end() ? it->second : 0.0f;
}
}  // namespace

float BattleBullet::BranchAtk(int32_t branch) const { return BranchValue(branchAtkDic, branch); }
float BattleBullet::BranchAtkP(int32_t branch) const { return BranchValue(branchAtkPDic, branch); }

// A missing emitter, system or part, or a part with nothing to send, gives an empty list, so
// callers need no special case.
std::vector<int32_t> BattleBullet::GetCarriedBuffIds(int32_t usedCount) const {
    const EmittingSystem* sys = m_parentEmitter ? m_parentEmitter->emittingSys() : nullptr;
    BattleEntity* entity = sys != nullptr ? sys->ownerEntity() : nullptr;
    if (entity == nullptr) return {};
    return entity->GetSendBuffIds(sys->GetIndex(), usedCount).value_or(std::vector<int32_t>{});
}

// Moves one pierce from the remaining count to the used one, so their sum stays the same. There is
// no lower bound here; the caller has to check that one is left, as HandleCollide does for the
// second pair.
void BattleBullet::CostPierceCount() {
    --pierceCount;
    ++piercedCount;
}

void BattleBullet::CostPierce2Count() {
    --pierce2Count;
    ++pierced2Count;
}

void BattleBullet::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !m_shooting) return;
    auto* otherBullet = ContactParty::BulletOf(other);
    if (otherBullet == nullptr || otherBullet == this) return;
    // The other bullet must be able to attack bullets, by attribute or by its own setting; two
    // ordinary bullets pass through each other.
    if (!otherBullet->attrAttackOtherBullet && !otherBullet->m_AttackOtherBullet) return;
    const engine::Vector3 point = other->ClosestPoint(m_transformCache->position());
    HandleCollide(*this, *otherBullet, point);
    HandleCollide(*otherBullet, *this, point);
}

// Settles one side only: what the contact does to otherBullet. OnTriggerEnter therefore calls it
// twice with the roles swapped.
void BattleBullet::HandleCollide(BattleBullet& bullet, BattleBullet& otherBullet,
                                 const engine::Vector3& hitPos) {
    if (!otherBullet.m_shooting || otherBullet.m_removing) return;
    const int32_t id = bullet.BattleBulletBase::uniqueId;
    if (otherBullet.lastCollidedObjectId == id) return;
    // A bullet fired by another also respects its parent's record, so an object the parent last
    // collided with does not hit the child as well.
    if (BattleBullet* parent = otherBullet.parentBullet.get();
        parent != nullptr && parent->lastCollidedObjectId == id)
        return;
    otherBullet.PlayHitEffect(hitPos);
    bool kept = false;
    if (otherBullet.isBlastBullet()) {
        auto& blast = static_cast<BlastBullet&>(otherBullet);
        if (blast.CanBlast(BlastTrigger::HitTarget)) {
            blast.Blast();
            kept = true;
        }
    }
    // Tested separately from the blast, so one contact can both set off a blast and use up a
    // pierce. Either one keeps the bullet flying.
    if (otherBullet.pierce2Count > 0) {
        otherBullet.CostPierce2Count();
        kept = true;
    }
    if (!kept && !otherBullet.m_IsPersistent) otherBullet.RemoveThis();
}

ENGINE_COMPONENT_DEFINE(BattleBulletBase)
ENGINE_COMPONENT_DEFINE(BattleBullet)
