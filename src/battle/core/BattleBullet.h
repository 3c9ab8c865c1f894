#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "battle/core/BulletStore.h"
#include "battle/core/EmitterParams.h"
#include "battle/core/LinkEffect.h"
#include "battle/core/ReusableMono.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "engine/core/OrderedMap.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class MaterialPropertyBlock;
class Renderer;
}  // namespace engine

class BulletUpdater;
class EffectPool;
class Emitter;
class EmittingSystem;

// A part a bullet locks on or homes at, held so that a part that is destroyed, or released and spawned
// again as another, reads as absent instead of dangling.
class BattleEntityRef {
public:
    BattleEntityRef() = default;
    explicit BattleEntityRef(IBattleEntity* entity) { Set(entity); }
    void Set(IBattleEntity* entity);
    IBattleEntity* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    IBattleEntity* entity_ = nullptr;
    engine::Ptr<engine::Transform> guard_;
    int32_t id_ = 0;
};

// Motion, life and removal of a pooled bullet. A bullet is taken from its battle's bullet pool by an
// emitter, placed, shot, then stepped once a frame by the battle's bullet updater until its life ends, its
// target goes or something hits it. The emitter that shot it is shared with the bullet, so a pattern that
// rebuilds its emitters never leaves a bullet pointing at a freed one.
class BattleBulletBase : public ReusableMono {
    ENGINE_COMPONENT_DECLARED(BattleBulletBase)
public:
    virtual float length() const { return length_; }
    virtual void SetLength(float value) { length_ = value; }
    virtual float totalLength() const { return 1.0f; }
    virtual void RemoveThisImmediate();
    virtual void RemoveThis();
    // The per-frame step (the bullet updater only); dt is the shot timer's delta, 0 while paused.
    virtual void UpdateMove(float deltaTime);

    void Shot(const std::shared_ptr<Emitter>& emitter, float speed, float angle, float fixedSpeedOffset,
              float accelSpeed, float accelTurn, LifeWay lifeWay, float lifeValue, bool sizeOverLTEnabled,
              const engine::AnimationCurve* sizeCurveOverLT, bool speedOverLTEnabled,
              const engine::AnimationCurve* speedCurveOverLT, bool damageOverLTEnabled,
              const engine::AnimationCurve* damageCurveOverLT, bool colorOverLTEnabled,
              const engine::Gradient* colorGradientOverLT, bool homing, IBattleEntity* homingTarget,
              float homingAngleSpeed, bool sinWave, float sinWaveSpeed, float sinWaveRangeSize,
              bool sinWaveInverse, AXIS axisMove, bool inheritAngle, bool useMaxSpeed, float maxSpeed,
              bool useMinSpeed, float minSpeed, bool locking, IBattleEntity* lockBattleEntity);
    void SetHoming(float homingRadius, float escapedRadius, float homingTime);
    void SetFollowTarget(engine::Transform* target);
    void SetAsTargetedLaser(engine::Transform* followedTarget, IBattleEntity* lockingBattleEntity);
    void SetAllInLine();
    void SetLockBattleEntity(IBattleEntity* entity) { m_lockBattleEntity.Set(entity); }
    void SetFixedSpeedOffset(float value);

    bool shooting() const { return m_shooting; }
    bool removing() const { return m_removing; }
    float selfDistance() const { return Dense() ? denseState().distance : m_selfDistance; }
    float selfTimeCount() const { return Dense() ? denseState().timeCount : m_selfTimeCount; }
    float selfFrameCount() const { return Dense() ? denseState().frameCount : m_selfFrameCount; }
    float selfLife() const { return Dense() ? denseState().life : m_selfLife; }
    float speed() const { return Dense() ? denseState().speed : m_speed; }
    // While listed by its battle's bullet updater: the name that reads as none once the bullet has gone
    // back to its pool (BulletUpdater::Resolve). None while not listed.
    BulletHandle handle() const {
        return store_ != nullptr ? store_->handleAt(static_cast<uint32_t>(updaterSlot_)) : BulletHandle{};
    }
    // How its battle's bullet store steps it this frame.
    BulletTravel travel() const { return Dense() ? denseState().travel : BulletTravel::Self; }
    float damageMultipleByLife() const { return m_DamageMultipleByLife; }
    bool locking() const { return m_locking; }
    IBattleEntity* lockBattleEntity() const { return m_lockBattleEntity.get(); }
    IBattleEntity* homingTarget() const { return m_homingTarget.get(); }
    bool homingFinished() const { return m_homingFinished; }
    Emitter* parentEmitter() const { return m_parentEmitter.get(); }
    void SetParentEmitter(std::shared_ptr<Emitter> emitter) { m_parentEmitter = std::move(emitter); }
    engine::Transform* transformCache() const { return m_transformCache; }

    int32_t uniqueId = 0;
    bool inLine = false;
    bool nonEmittingSysShot = false;
    int32_t shotIndex = -1;
    int32_t wayIndex = -1;
    int32_t loopIndex = -1;
    bool isPlayerBullet = false;
    float combatPowerRatio = 1.0f;

    BOOST_DESCRIBE_CLASS(BattleBulletBase, (ReusableMono), (), (), ())

    void OnRetrieve() override;

protected:
    void Awake() override;
    void OnDisable() override;
    virtual void AfterShot() {}
    virtual void InternalUpdateMove(float deltaTime);
    virtual void UpdateForRemoving(float /*deltaTime*/) {}
    virtual void UpdateForLife() {}
    // A blast bullet blasts at the end of its life instead of being removed; a plain one never does.
    virtual bool TryBlastAtEndOfLife() { return false; }
    // Kinds with a motion of their own are never stepped by the bullet store.
    virtual bool StepsItself() const { return false; }
    BulletUpdater* bulletUpdater() const;
    EmittingSystem* emittingSystem() const;
    // Euler Y (X_AND_Z) or Z (X_AND_Y) of the bullet: the angle it turns by in its plane.
    float PlaneEuler() const;
    void SetPlaneEuler(float value);
    engine::Vector3 TravelAxis() const;
    void SetRotationDirect(const engine::Quaternion& rotation);

    engine::Transform* m_transformCache = nullptr;
    std::shared_ptr<Emitter> m_parentEmitter;
    float m_angle = 0.0f;
    float m_accelSpeed = 0.0f;
    float m_accelTurn = 0.0f;
    bool m_locking = false;
    BattleEntityRef m_lockBattleEntity;
    engine::Ptr<engine::Transform> m_followedTarget;
    bool m_targetedLaserFlag = false;
    bool m_followedTargetFlag = false;
    bool m_homing = false;
    BattleEntityRef m_homingTarget;
    float m_homingAngleSpeed = 0.0f;
    float m_homingRadius = -1.0f;
    float m_homingEscapedRadius = -1.0f;
    float m_homingTime = -1.0f;
    bool m_sinWave = false;
    float m_sinWaveSpeed = 0.0f;
    float m_sinWaveRangeSize = 0.0f;
    bool m_sinWaveInverse = false;
    LifeWay m_lifeWay = LifeWay::Unlimited;
    float m_lifeValue = 0.0f;
    bool m_sizeOverLTEnabled = false;
    const engine::AnimationCurve* m_sizeCurveOverLT = nullptr;
    bool m_speedOverLTEnabled = false;
    const engine::AnimationCurve* m_speedCurveOverLT = nullptr;
    bool m_damageOverLTEnabled = false;
    const engine::AnimationCurve* m_damageCurveOverLT = nullptr;
    bool m_colorOverLTEnabled = false;
    const engine::Gradient* m_colorGradientOverLT = nullptr;
    AXIS m_axisMove = AXIS::X_AND_Y;
    bool m_useMaxSpeed = false;
    float m_maxSpeed = 0.0f;
    bool m_useMinSpeed = false;
    float m_minSpeed = 0.0f;
    float m_speed = 0.0f;
    float m_baseAngle = 0.0f;
    bool m_homingFinished = false;
    bool m_shooting = false;
    bool m_removing = false;
    float m_fixedSpeedOffset = 0.0f;
    float m_fixedSpeedOffsetInPlane = 0.0f;
    bool m_homingEscaping = false;
    float m_selfFrameCount = 0.0f;
    float m_selfTimeCount = 0.0f;
    float m_selfDistance = 0.0f;
    float m_selfLife = 0.0f;
    float m_DamageMultipleByLife = 1.0f;

    void UpdateMoveForFollow();
    // The bullet store steps a shot bullet whose travel is straight or turns at a fixed rate; anything
    // that changes how it travels, or steps it directly, takes it back (its state copied back first).
    bool Dense() const {
        return store_ != nullptr &&
               store_->state(static_cast<uint32_t>(updaterSlot_)).travel != BulletTravel::Self;
    }
    const BulletState& denseState() const { return store_->state(static_cast<uint32_t>(updaterSlot_)); }
    void EnterStore();
    void LeaveStore();
    // The store's counts, speed and heading copied to the bullet (its transform is written each frame).
    void SyncFromStore();
    // The store found the bullet's life over: it blasts or goes, as at the end of its own step.
    void EndStoredLife();
    void StepStoredLife(float life);

private:
    friend class BulletUpdater;
    void LogMissingEmitter() const;
    void OnFinishedShot();
    void UpdateMoveForLocking(float deltaTime);
    void UpdateMoveForTargetedLaser();
    // A locked entity counts while it is there with HP left.
    bool LockedAlive() const;
    float length_ = 1.0f;
    int32_t updaterSlot_ = -1;
    BulletStore* store_ = nullptr;  // its updater's store while listed
    // The bullet owns its rotation while it is shot, so its Euler angles are kept here once read instead of
    // being taken apart from the rotation every frame; whatever sets the rotation directly drops them.
    mutable engine::Vector3 euler_;
    mutable bool eulerValid_ = false;
    // The travel axis of the last in-plane angle it was taken for (TravelAxis).
    mutable engine::Vector3 axis_;
    mutable float axisAngle_ = 0.0f;
    mutable bool axisXZ_ = true;
    mutable bool axisValid_ = false;
    void ReadEuler() const;  // index in the bullet updater's active list, -1 when not listed
};

// A bullet with combat values, its effects (hit, close, link, life tints and sizes) and contact with other
// bullets. The curves and gradient a bullet follows belong to its emitter's parameters, which the bullet
// keeps alive through its emitter for as long as it is shot.
struct BulletEffectGroup {
    std::vector<engine::Ptr<engine::Renderer>> renderers;    // tinted over life
    std::vector<engine::Ptr<engine::Transform>> transforms;  // scaled over life
};
BOOST_DESCRIBE_STRUCT(BulletEffectGroup, (), (renderers, transforms))

class BattleBullet : public BattleBulletBase, public ILinkedBullet {
    ENGINE_COMPONENT_DECLARED(BattleBullet)
public:
    using EffectGroup = BulletEffectGroup;

    bool m_IsPersistent = false;
    bool m_AttackOtherBullet = false;
    engine::Ptr<engine::Transform> m_Body;
    engine::Ptr<engine::GameObject> m_HitEffectPrefab;
    bool m_LinkTarget = false;
    engine::Ptr<engine::GameObject> m_LinkEffectPrefab;
    engine::Ptr<engine::GameObject> m_RefractEffectPrefab;
    engine::Ptr<engine::GameObject> m_CloseEffectPrefab;
    EffectGroup m_LifeEffectGroup;

    bool isPersistent() const { return m_IsPersistent; }
    bool attackOtherBullet() const { return m_AttackOtherBullet; }
    engine::GameObject* hitEffectPrefab() const { return m_HitEffectPrefab.get(); }
    engine::GameObject* closeEffectPrefab() const { return m_CloseEffectPrefab.get(); }
    virtual bool isRefractBullet() const { return false; }
    virtual bool isBlastBullet() const { return false; }

    float length() const override { return mLength; }
    void SetLength(float value) override;
    float totalLength() const override { return 1.0f; }
    void RemoveThis() override;

    // The emitting system's combined sets (none without an emitter); bullets born of a blast answer the
    // first shooter's battle attributes.
    const EmitAttr* GetEmitAttr() const;
    const BattleAttr* GetBattleAttr() const;
    float BranchAtk(int32_t branch) const;
    float BranchAtkP(int32_t branch) const;
    std::vector<int32_t> GetCarriedBuffIds(int32_t usedCount) const;
    void CostPierceCount();
    void CostPierce2Count();
    void PlayHitEffect(const engine::Vector3& anchorPos);
    void PlayCloseEffect();
    void SetLayer(int32_t layer);

    // ILinkedBullet
    engine::Transform* bulletTransform() const override { return m_transformCache; }
    engine::Transform* emitTransform() const override;
    int32_t uniqueId() const override { return BattleBulletBase::uniqueId; }
    bool isReleased() const override { return m_Released; }
    IBattleEntity* lastCollidedEntity() const override { return lastCollidedEntity_; }
    bool HasRefracted() const override { return false; }

    // Combat values, written after every shot and reset when the pool hands the bullet out again.
    IBattleEntity* lastCollidedEntity_ = nullptr;
    engine::OrderedMap<UnitBranch, float> branchAtkDic;
    engine::OrderedMap<UnitBranch, float> branchAtkPDic;
    float atk = 1.0f;
    float crit = 0.0f;
    float critDamage = 1.0f;
    bool damageByLife = false;
    float damageRatio = 1.0f;
    int32_t unitBranch = 0;
    bool dot = false;
    float dotCooldown = 0.0f;
    int32_t pierceCount = 0;
    int32_t pierce2Count = 0;
    int32_t refractCount = 0;
    float refractDis = 0.0f;
    bool attrAttackOtherBullet = false;
    bool attrCanBlast = false;
    int32_t piercedCount = 0;
    int32_t pierced2Count = 0;
    int32_t lastCollidedObjectId = 0;
    engine::Ptr<BattleBullet> parentBullet;
    engine::Ptr<BattleEffect> closeEffect;
    bool isCloseEffectPlayDone = false;

    BOOST_DESCRIBE_CLASS(BattleBullet, (BattleBulletBase),
                         (m_IsPersistent, m_AttackOtherBullet, m_Body, m_HitEffectPrefab, m_LinkTarget,
                          m_LinkEffectPrefab, m_RefractEffectPrefab, m_CloseEffectPrefab, m_LifeEffectGroup),
                         (), ())

    void OnRetrieve() override;

protected:
    void Awake() override;
    void AfterShot() override;
    // A linked bullet's beam from the template, projected on its shooter's battle plane; none otherwise.
    LinkEffect* PlayLinkEffect(engine::GameObject* prefab);
    void UpdateForRemoving(float deltaTime) override;
    // The close effect has played out: the bullet goes back to its pool.
    virtual void OnCloseEffectDone() { RemoveThisImmediate(); }
    void UpdateForLife() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    static void HandleCollide(BattleBullet& bullet, BattleBullet& otherBullet, const engine::Vector3& hitPos);
    EffectPool* BattleEffectPool() const;
    static engine::MaterialPropertyBlock& propBlock();

    float mLength = 1.0f;
    engine::Color currColor;
    float currSize = 1.0f;
    std::vector<engine::Color> origColor;
};
