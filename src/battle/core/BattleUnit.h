/*
 * Splits a combat unit into an authored half, which the reflection lists describe and the pool
 * reuses, and a run-time half that plays it. The host sets a pooled unit up, ticks it through
 * UpdateState and calls Clear before releasing it. In between, the state machine walks through the
 * authored steps, and the current step's parts report damage, shield and death back through the
 * Notify methods. Actions, movement and hit flashes all work on that same current step, while
 * positions on the battle plane are cached behind dirty flags. Callers reach the battle through
 * raw seam pointers that the unit borrows and does not own.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/core/AttrCollector.h"
#include "battle/core/BattleAction.h"
#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleObjectId.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/ReusableMono.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/path/PathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "foundation/AnimatorCtrlParam.h"

namespace engine {
// Forward declarations are enough here because these types appear only behind pointers; code that
// calls into them needs the full headers.
class Camera;
class Material;
class VertexPath;
}  // namespace engine

// Incomplete on purpose in this header: the unit holds it through std::unique_ptr, so any code
// that destroys or replaces the AI has to sit where the full type is visible.
class IBattleUnitAI;

// The four corners of a unit's bounds on the ground, in world space.
struct BattleUnitBounds {
    engine::Vector3 p1, p2, p3, p4;
};

// The designer's settings of a unit, authored on its object template.
class BattleUnitBase : public ReusableMono {
public:
    enum class StepType : int32_t { Normal = 0, Time = 1 };

    // One step: the parts that appear together, and how the step ends.
    struct UnitStep {
        std::string m_Name;
        // Held as the base type, whereas the unit's running list, curEntities, holds BattleEntity.
        std::vector<engine::Ptr<BattleEntityBase>> m_Entities;
        BattleAction m_EnterAction;
        IdleBattleAction m_IdleAction;
        IdleBattleAction m_MoveAction;
        StepType m_Type = StepType::Normal;
        float m_StepDuration = 0.0f;
        std::vector<int32_t> m_buffIds;

        // Not const: the step itself is changed, while the map is only read.
        void RemapTargets(const engine::ObjectRemap& map);
    };

    bool m_NotReusable = false;
    bool m_Invincible = false;
    bool m_WillFury = false;
    float m_MoveSpeed = 1.0f;
    bool m_AutoOrientation = false;
    bool m_IsPuppet = false;
    bool m_NotDestroyOnDeath = false;
    bool m_MoveOnDeath = false;
    bool m_IdleOnDeath = false;
    bool m_IsPlayer = false;
    bool m_UseBulletSpeedOffset = false;
    // The layers of the parts and of their bullets while the battle layers have no names.
    int32_t m_UnitLayer = 0;
    // Authored values only; the layers in force at run time are read through layer() and
    // bulletLayer().
    int32_t m_BulletLayer = 0;
    engine::Ptr<engine::BoxCollider> m_BoundsCollider;
    BattleAction m_EnterAction;
    BattleAction m_DestroyAction;
    IdleBattleAction m_OverlayIdleAction;
    engine::Ptr<engine::Animation> rootAnimation;
    engine::Ptr<engine::Animator> rootAnimator;
    std::string animatorResetTrigger;  // carried, not read
    Common::AnimatorCtrlParamList animatorResetParams;
    engine::Ptr<engine::Animation> overlayIdleAnimation;
    std::vector<UnitStep> m_UnitSteps;
    std::vector<engine::Ptr<engine::GameObject>> m_ResetReceivers;

    bool notReusable() const { return m_NotReusable; }
    bool invincible() const { return m_Invincible; }
    bool willFury() const { return m_WillFury; }
    bool isPuppet() const { return m_IsPuppet; }
    bool isPlayer() const { return m_IsPlayer; }
    bool useBulletSpeedOffset() const { return m_UseBulletSpeedOffset; }
    const std::vector<UnitStep>& unitSteps() const { return m_UnitSteps; }

    // These three are working state: they are left out of the description list below, so
    // reflection does not see them as authored data.
    BattleActionExecuter actionExecuter;
    CombinedAnimator combinedAnimator;
    CombinedAnimator idleCombinedAnimator;

    virtual void UpdateState(float deltaTime);
    // Empty here so that the base can be cleared through one virtual call; BattleUnit overrides it
    // with the real work.
    virtual void Clear() {}

    // Reflection sees only the members named here. A new authored field has to be added to this
    // list as well, or code that walks the description will pass over it without an error. The two
    // empty lists are the protected and private members.
    BOOST_DESCRIBE_CLASS(BattleUnitBase, (ReusableMono),
                         (m_NotReusable, m_Invincible, m_WillFury, m_MoveSpeed, m_AutoOrientation, m_IsPuppet,
                          m_NotDestroyOnDeath, m_MoveOnDeath, m_IdleOnDeath, m_IsPlayer,
                          m_UseBulletSpeedOffset, m_UnitLayer, m_BulletLayer, m_BoundsCollider, m_EnterAction,
                          m_DestroyAction, m_OverlayIdleAction, rootAnimation, rootAnimator,
                          animatorResetTrigger, animatorResetParams, overlayIdleAnimation, m_UnitSteps,
                          m_ResetReceivers),
                         (), ())

protected:
    void CommitActive() override;
};
// Sits after the class and outside it because the description of a struct has to be written at
// namespace scope, once the type is complete. A new field of the step must be added here too.
BOOST_DESCRIBE_STRUCT(BattleUnitBase::UnitStep, (),
                      (m_Name, m_Entities, m_EnterAction, m_IdleAction, m_MoveAction, m_Type, m_StepDuration,
                       m_buffIds))

// A pooled combatant made of steps of damageable parts: its state machine, actions, attributes, buffs, AI,
// movement, battle-plane position and hit flashes.
class BattleUnit : public BattleUnitBase, public IBattleAttrManager {
    ENGINE_COMPONENT_DECLARED(BattleUnit)
public:
    // The values are explicit and the states are told apart by equality, not by order: a unit in
    // Destroying (7) answers true to IsDestroying() but false to IsDied(), which holds only at
    // Died (8).
    enum class State : int32_t {
        None = 0,
        Prepare = 1,
        Ready = 2,
        Pose = 3,
        Normal = 4,
        Stepping = 5,
        PrepareDestroy = 6,
        Destroying = 7,
        Died = 8,
    };
    // Action states passed as plain integers to the executer and animators. They start at 400,
    // well clear of the State values 0 to 8, so the two sets cannot be confused when both travel
    // as int32_t.
    static constexpr int32_t animationStateIdle = 400;
    static constexpr int32_t animationStateMove = 401;
    static constexpr int32_t animationStateEntityDestroy = 402;
    static constexpr int32_t animationStateEntityFire = 403;

    // A part's hit flash in progress.
    struct BeAttackedEffectItem {
        float elapsedTime = 0.0f;
        // Shared ownership keeps the materials alive for as long as the flash is recorded, even if
        // another holder lets go of them.
        std::vector<std::shared_ptr<engine::Material>> materials;
        // Borrowed, not owned: the definition has to outlive this item.
        BeAttackedEffect* effectDef = nullptr;
        float t() const;
    };

    // Constructor and destructor are both defined out of line, since each may have to destroy the
    // AI members, whose type is incomplete here. Defaulting either one in this header would not
    // compile.
    BattleUnit();
    ~BattleUnit() override;

    // Set-up, in the host's order on a unit just taken from the pool.
    void Ready();
    // The four pointers are borrowed and must outlive the unit's use of them. They are null until
    // they are set, so the seam getters below return null on a fresh unit.
    void Init(IBattleModelProxy* modelProxy, IBattleManager* battleManager, IObjManagerProxy* objManagerProxy,
              IEffectPlayer* effectPlayer);
    // The plane is kept as a value of the unit's own, so a later change to the caller's plane does
    // not reach the unit; it has to be set again.
    void SetBattlePlane(engine::Camera* camera, const engine::Plane& battlePlane);
    virtual void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                int32_t unitLevel, const BattleUnitProperty& unitProperty);

    // The state machine, once per tick from the unit manager.
    void UpdateState(float deltaTime) override;
    // Before release: the unit is made ready for its pool.
    void Clear() override;
    virtual void SetState(State newState);
    virtual void SetStep(int32_t aStep);
    bool NextStep();
    bool IsStepEnd() const;
    bool IsStepTimeOut() const;
    bool IsStepDied() const;
    void UpdateFuryTime(float deltaTime);
    virtual bool isLandUnit() const { return false; }
    // This pair is a hook for subclasses with a phase before destruction. By default nothing is
    // applied and the phase counts as finished at once; a subclass that starts something lasting
    // here must also override the query below, or it will report the phase as over immediately.
    virtual void ApplyPrepareDestroyState() {}
    virtual bool IsPrepareDestroyStateFinished() { return true; }
    virtual void ToRevival();
    virtual void UpdateEntities(float deltaTime);

    // Queries.
    State GetCurState() const { return curState; }
    State state() const { return curState; }
    bool IsDied() const { return curState == State::Died; }
    bool IsDestroying() const { return curState == State::Destroying; }
    bool IsPause() const { return pause; }
    bool IsHolding() const { return isHolding; }
    // Both flags are needed: a puppet with three steps is not in its puppet state during the first
    // two, only once the last step is current.
    bool IsPuppetState() const { return m_IsPuppet && isLastStep_; }
    bool IsSelfDestructState() const;
    StepType GetCurStepType() const;
    // Shorthand for the first part of the current step; a step with several parts needs entities()
    // or GetEntity with an index.
    BattleEntity* curEntity() const { return GetEntity(0); }
    bool isFirePreparing() const;
    bool isFireReleasing() const;
    float combatPowerRatio() const;
    bool hasBounds() const { return static_cast<bool>(m_BoundsCollider); }
    // Check hasBounds() first, since the bounds collider is optional.
    BattleUnitBounds GetBounds() const;
    // Whether the unit's set-up was refused (a unit without steps); its host releases it.
    bool isRefused() const { return refused_; }
    // Refuses a set-up the unit cannot run with: a red log line, and the unit is cleared and released.
    void Refuse(const std::string& why);

    // Commands.
    void SetPause(bool value);
    void SetHolding(bool value);
    virtual void SetShooting(bool value);
    bool shootingAllowed() const { return shooting; }
    void SetPhySync(bool isRun);
    void InitPhySync() { SetPhySync(false); }
    void ForceDestroy();
    // The sender is an untyped address, so it works as an identity and nothing more. Pass the same
    // pointer to RemoveBuffs as was given here.
    void AddBuffs(const std::vector<int32_t>& ids, const void* sender);
    void RemoveBuffs(const std::vector<int32_t>& ids, const void* sender);
    void AddPetBuffs(const std::vector<int32_t>& ids, const void* sender);
    // Every current part takes the ids, the unit being their sender.
    virtual void SendBuffsToAllEntities(const std::vector<int32_t>& ids);
    void CurEntitiesFullHP();
    virtual void SetAsEmittingSys(BattleEntity* owner, int32_t esIndex, bool inheritEntityAttr);
    void ExecuteAction(const BattleAction& action, int32_t state);
    // Goes to combinedAnimator; the idle animator is a separate object and is not touched.
    void PlayCombinedAnimation(const AnimationParam& param, int32_t state) {
        combinedAnimator.Play(param, state);
    }
    virtual void OnPlayFireAnimation(BattleEntity* entity, const FireEffect& fireEffect);
    // Does nothing and is not virtual: a subclass method of the same name would hide it, not
    // override it, for callers holding a BattleUnit.
    void OnFire(BattleEntity*) {}
    void HandleAnimationEvent(const std::string& evtParam);
    void HandleFeedbackEffectEvent(const std::string& evtParam);
    void StopCurEntitiesFire();
    // The unit's AI, owned by the unit until it is cleared.
    void SetAI(std::unique_ptr<IBattleUnitAI> ai);
    // A borrowed pointer, null when there is no AI. Fetch it anew for each use, because replacing
    // the AI or clearing the unit ends its life.
    IBattleUnitAI* AI() const { return ai_.get(); }
    // A bullet hit one of the parts: the AI, when there is one, hears of it.
    virtual void NotifyAIDamage();

    // Notifications from the parts.
    virtual bool PrepareDamage(BattleEntity* entity, int64_t damageValue, bool isCrit, bool forced);
    virtual void NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo);
    virtual void NotifyDamageDodged(BattleEntity* entity);
    virtual void NotifyFuryTime(float leftTime);
    virtual void NotifyShieldChanged(BattleEntity* entity, int64_t remainDamage);
    void NotifyEntityDestroyed(BattleEntity* entity);
    // What the player's fighter passes on to its sub-units; a plain unit has none.
    virtual void NotifySubUnitAttrsChanged() {}
    virtual void NotifySubUnitESAttrsChanged(int32_t /*tag*/) {}
    virtual void NotifySubUnitSpecialAttrChanged() {}

    // Movement.
    float MoveSpeed();
    float moveSpeedMultiple() const { return mMoveSpeedMultiple; }
    // Stored as given, with no clamping: zero or a negative factor is accepted.
    void SetMoveSpeedMultiple(float v) { mMoveSpeedMultiple = v; }
    void ToMove(const engine::Vector3& pos);
    // The path is shared and const: the unit keeps it alive while holding it, several units can
    // follow the same one, and none can alter it.
    void ToMove(std::shared_ptr<const engine::VertexPath> pathData);
    void ToMove(std::shared_ptr<const engine::VertexPath> pathData, engine::EndOfPathInstruction pathType,
                bool isResetDis);
    void ToMove(float endPosZ);
    // Clears only the flag. The target, the path and the distance travelled keep their last
    // values, so moveTarget() and vertexPath() still answer with old data after a stop; ask
    // IsMoving() before trusting them.
    void StopMove() { isMoving = false; }
    bool IsMoving() const { return isMoving; }
    virtual void UpdateMove(float deltaTime);
    virtual void DoMoveByVertexPath(float deltaTime);
    virtual void DoMove(const engine::Vector3& targetPos, float deltaTime);
    void LookAtPlayer(float deltaTime);
    void LookAtPlayer2(float deltaTime);
    float distanceTravelled() const { return distanceTravelled_; }
    const engine::VertexPath* vertexPath() const { return vertexPathRes.get(); }
    engine::EndOfPathInstruction endOfPath() const { return endOfPathInstruction; }
    bool isMoveToPlayer() const { return isMoveToPlayer_; }
    const engine::Vector3& moveTarget() const { return moveTargetPos; }
    bool isLookOnMoving = false;

    // The battle plane.
    engine::Camera* unitCamera() const;
    const engine::Plane& battlePlane() const { return battlePlane_; }
    // Works on any world position and, being const, leaves the caches alone; the queries below
    // concern the unit's own position.
    engine::Vector3 CalcPosInBattlePlane(const engine::Vector3& worldPos) const;
    // Not const, like the two queries around the unit's position below, because reading may
    // refresh a cached value.
    engine::Vector3 positionInBattlePlane();
    engine::Vector3 localPositionWithBattlePlane();
    bool IsInBattleFrustum();
    // The centre is expected to be on the battle plane already, not a raw world position.
    IBattleEntity* GetClosestTarget(const engine::Vector3& centerInBattlePanle, float findRange,
                                    const std::vector<IBattleEntity*>* excludes, bool isRefracted);

    // Hit flashes.
    virtual void PlayBeAttackedEffect(BattleEntity* entity, BeAttackedEffect* effect);
    virtual void ResetBeAttackedEffect(BattleEntity* entity);
    // The result points into the unit's flash table. Adding other flashes leaves it valid, but it
    // dangles once its own entry is erased, so do not keep it across a tick.
    const BeAttackedEffectItem* beAttackedEffect(const BattleEntityId& id) const;

    // Seams.
    IBattleManager* battleManager() const { return battleManager_; }
    IObjManagerProxy* objManagerProxy() const { return objManagerProxy_; }
    IBattleModelProxy* modelProxy() const { return modelProxy_; }
    // The same pointer as modelProxy(), under a second name.
    IBattleModelProxy* battleModelProxy() const { return modelProxy_; }
    IEffectPlayer* effectPlayer() const { return effectPlayer_; }

    // Identity.
    int32_t uniqueId() const { return uniqueId_; }
    int32_t level() const { return unitLevel; }
    const BattleObjectId& objId() const { return id_; }
    const BattleObjectNodePath& nodePath() const { return nodePath_; }
    const BattleUnitProperty& unitProperty() const { return unitProperty_; }
    int32_t unitType() const { return unitProperty_.type; }
    int32_t unitBranch() const { return unitProperty_.branch; }
    bool notCounted() const { return unitProperty_.notCounted; }
    int32_t layer() const { return layer_; }
    int32_t bulletLayer() const { return bulletLayer_; }
    int32_t curStep() const { return curStep_; }
    bool isLastStep() const { return isLastStep_; }
    float curStepTime() const { return curStepTime_; }
    float leftFuryTime() const { return leftFuryTime_; }
    bool startCountFuryTime() const { return startCountFuryTime_; }
    bool forceDestroying() const { return forceDestroying_; }

    // The parts of the current step.
    const std::vector<engine::Ptr<BattleEntity>>& entities() const { return curEntities; }
    BattleEntity* GetEntity(int32_t index) const;

    // IBattleAttrManager
    ObjBuffManager* buffManager() const override { return buffManager_.get(); }
    BattleAttrCollector& battleAttrColl() override { return battleAttrColl_; }
    EmitAttrCollector& emitAttrColl() override { return emitAttrColl_; }
    SpecialAttrCollector& specialAttrColl() override { return specialAttrColl_; }

    BattleEvents::UnitEvent onUnitBeginToDied;
    BattleEvents::UnitEvent onUnitRevival;
    BattleEvents::EntityEvent onEntityDestroy;
    BattleEvents::ItemEvent onBattleItemCollided;
    BattleEvents::HPMaxChangedEvent onHPMaxChanged;
    BattleEvents::HPChangedEvent onHPChanged;
    BattleEvents::DamageDodgedEvent onDamageDodged;
    BattleEvents::FuryTimeEvent onFuryTimeChanged;
    BattleEvents::ShieldChangedEvent onShieldChanged;

    // The only member this class adds to the reflected description; the public fields below it are
    // run-time state.
    std::vector<engine::Ptr<engine::GameObject>> phySync;
    // Whether the parts map their colliders onto the battle plane.
    bool needUpdatePhyCollider = true;
    std::vector<int32_t> petBuffIds;
    int32_t revivalCount = 0;
    bool isFireAnimationPlaying = false;
    bool asPet = false;
    bool asEmittingSys = false;
    engine::Ptr<BattleEntity> ownerEntityAsES;
    bool inheritEntityAttrAsES = false;
    // -1 lies outside any index, so an unset value cannot be mistaken for the first emitting
    // system, 0.
    int32_t emittingSysIndexAsES = -1;

    BOOST_DESCRIBE_CLASS(BattleUnit, (BattleUnitBase), (phySync), (), ())

protected:
    void Awake() override;
    void SetIdleOrMoveActionState();
    void ToDestory();
    // Counts up on every Clear: a step that sees it change knows the unit was released under it.
    uint32_t releaseCount() const { return releaseCount_; }

private:
    void SetFuryTime();
    void RunEntity(BattleEntity* e, bool run);
    void KillCurEntities(bool forced);
    // One call for all three caches below, since a single change of position makes each of them
    // stale.
    void MarkPositionCachesDirty();
    void UpdateBeAttackedEffects(float deltaTime);
    engine::Transform* PlayerTransform() const;
    void RewindLegacy(engine::Animation* animation);

    IBattleModelProxy* modelProxy_ = nullptr;
    IBattleManager* battleManager_ = nullptr;
    IObjManagerProxy* objManagerProxy_ = nullptr;
    IEffectPlayer* effectPlayer_ = nullptr;
    engine::Ptr<engine::Camera> unitCamera_;
    engine::Plane battlePlane_;

    // Each cached value has its own flag, so asking for one does not force the others to be worked
    // out. The flags start true, which makes the first query compute instead of returning a
    // default vector. Code that moves the unit must mark them dirty, or the old position is
    // returned.
    bool isPositionDirty = true;
    engine::Vector3 mPositionInBattlePlane;
    bool isLocalPositionWithPlaneDirty = true;
    engine::Vector3 mLocalPositionWithBattlePlane;
    bool isInBattleFrustumDirty = true;
    bool mIsInBattleFrustum = false;
    float curStepTime_ = 0.0f;
    // A new object starts in Ready, not in None.
    State curState = State::Ready;
    std::unique_ptr<ObjBuffManager> buffManager_;
    BattleAttrCollector battleAttrColl_;
    EmitAttrCollector emitAttrColl_;
    SpecialAttrCollector specialAttrColl_;
    // Independent of pause and isHolding: each is its own flag, and shootingAllowed() reports this
    // one alone.
    bool shooting = true;
    bool pause = false;
    bool forceDestroying_ = false;

    float curPathTime = 1.0f;
    engine::Vector3 moveTargetPos;
    engine::Vector3 moveVector;
    float mMoveSpeedMultiple = 1.0f;
    bool isMoving = false;
    float lookAtTime = 0.0f;
    std::shared_ptr<const engine::VertexPath> vertexPathRes;
    float distanceTravelled_ = 0.0f;
    bool isUseVertexPath = false;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    bool isMoveToPlayer_ = false;
    float moveToPlayerZPos = 0.0f;
    engine::Vector3 moveToPlayerDir;
    bool isHolding = false;

    // Replacing this directly from within one of the AI's own calls would free the object while
    // its method is still on the stack, which is why a second owner follows.
    std::unique_ptr<IBattleUnitAI> ai_;
    // An AI dropped while one of its own calls may still be running; freed at the next safe point.
    std::unique_ptr<IBattleUnitAI> retiredAI_;
    int32_t uniqueId_ = 0;
    BattleObjectId id_;
    BattleObjectNodePath nodePath_;
    BattleUnitProperty unitProperty_;
    // The layers in use at run time, kept apart from the authored m_UnitLayer and m_BulletLayer so
    // that those are not overwritten.
    int32_t layer_ = 0;
    int32_t bulletLayer_ = 0;
    int32_t unitLevel = 0;
    std::vector<engine::Ptr<BattleEntity>> curEntities;
    int32_t curStep_ = 0;
    bool isLastStep_ = false;
    float leftFuryTime_ = 0.0f;
    bool startCountFuryTime_ = false;
    bool refused_ = false;
    // Example: a step notes 4, then runs an action that releases the unit, and Clear makes it 5.
    // The step sees 5 instead of 4 and must stop touching the unit, which may already belong to a
    // new fight. Compare for inequality, not order, as the unsigned count may wrap.
    uint32_t releaseCount_ = 0;
    // Keyed by part id, so a part has at most one flash in progress. The comparer is given twice
    // because it serves as both hash and equality; ids it calls equal must also hash alike, or
    // lookups will miss.
    std::unordered_map<BattleEntityId, BeAttackedEffectItem, BattleEntityIdComparer, BattleEntityIdComparer>
        beAttackedEffDic;
};
