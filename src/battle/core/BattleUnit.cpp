/*
 * Runs a battle unit from pooled set-up through its sequence of steps to its death and release.
 * Init and then InitProperties prepare it; UpdateState is the tick that drives it through its
 * states, and SetState does the work of entering one. A step brings its own parts into
 * curEntities, and its end, by time or by the parts' HP, leads to the next step or to destruction.
 * Clear makes the unit reusable and raises releaseCount_, which running code compares to notice
 * that the unit was released beneath it.
 */
#include "battle/core/BattleUnit.h"

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/MulticoreMono.h"
#include "battle/core/ObjBuffManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/LayerUtil.h"

// Replaces the step's object references with their counterparts in the map. A new object reference
// in a step needs its own line here, or it keeps pointing at the old object.
void BattleUnitBase::UnitStep::RemapTargets(const engine::ObjectRemap& map) {
    for (auto& e : m_Entities) map.Remap(e);
    m_EnterAction.RemapTargets(map);
    m_IdleAction.RemapTargets(map);
    m_MoveAction.RemapTargets(map);
}

void BattleUnitBase::UpdateState(float deltaTime) {
    combinedAnimator.Update(deltaTime);
    idleCombinedAnimator.Update(deltaTime);
    actionExecuter.Update(deltaTime);
}

void BattleUnitBase::CommitActive() {
    ReusableMono::CommitActive();
    // The box serves as a shape only: GetBounds reads its center, size and transform, so it need
    // not take part in physics.
    if (m_BoundsCollider) m_BoundsCollider->SetEnabled(false);
}

// Progress of the flash as a fraction of its duration: 0.05 s of 0.2 s gives 0.25. Without a
// definition or a positive duration it answers 1, which reads as finished and avoids dividing by
// zero. The result is not capped at 1.
float BattleUnit::BeAttackedEffectItem::t() const {
    const float d = effectDef != nullptr ? effectDef->flashDuration : 0.0f;
    return d > 0.0f ? elapsedTime / d : 1.0f;
}

BattleUnit::BattleUnit() : buffManager_(std::make_unique<ObjBuffManager>()) { beAttackedEffDic.reserve(16); }

// Defaulted here because the unique_ptr members need the complete types of what they delete.
BattleUnit::~BattleUnit() = default;

void BattleUnit::NotifyAIDamage() {
    if (ai_) ai_->OnDamage();
}

void BattleUnit::Awake() {
    ReusableMono::Awake();
    combinedAnimator.Clear();
    idleCombinedAnimator.Clear();
    if (engine::Animation* a = rootAnimation.get()) {
        a->Stop();
        // Automatic play is turned off so that the legacy animation starts only when the unit's
        // own animators ask for it.
        a->SetPlayAutomatically(false);
    }
    if (rootAnimator && animatorResetParams.IsValid())
        animatorResetParams.ApplyToAnimator(rootAnimator.get());
    SetPhySync(false);
}

// Entries that are empty or are not a BattleEntity are skipped by the cast. The two loops matter:
// every part of a step is cleared before any of them is made ready, so no Clear can undo what a
// sibling's Ready did.
void BattleUnit::Ready() {
    for (const UnitStep& step : m_UnitSteps) {
        for (const auto& base : step.m_Entities)
            if (auto* e = dynamic_cast<BattleEntity*>(base.get())) e->Clear();
        for (const auto& base : step.m_Entities)
            if (auto* e = dynamic_cast<BattleEntity*>(base.get())) e->Ready();
    }
    PlayParticle(true);
}

// Must come before InitProperties, which draws the unique id from battleManager_ and adds the
// first step's buffs through buffManager_.
void BattleUnit::Init(IBattleModelProxy* modelProxy, IBattleManager* battleManager,
                      IObjManagerProxy* objManagerProxy, IEffectPlayer* effectPlayer) {
    modelProxy_ = modelProxy;
    battleManager_ = battleManager;
    objManagerProxy_ = objManagerProxy;
    effectPlayer_ = effectPlayer;
    combinedAnimator.Init(this, rootAnimation.get(), rootAnimator.get(), &animatorResetParams);
    idleCombinedAnimator.Init(this, overlayIdleAnimation.get(), rootAnimator.get(), nullptr);
    actionExecuter._ownerUnit = this;
    actionExecuter._effectPlayer = effectPlayer;
    actionExecuter._defaultEffectAnchor = transform();
    SetFuryTime();
    buffManager_->Init(BuffOwner::Of(this), modelProxy);
}

void BattleUnit::SetBattlePlane(engine::Camera* camera, const engine::Plane& battlePlane) {
    unitCamera_ = camera;
    battlePlane_ = battlePlane;
}

void BattleUnit::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                int32_t level, const BattleUnitProperty& unitProperty) {
    // A unit refused in an earlier use may come back from the pool, so the mark is lifted before
    // the new checks.
    refused_ = false;
    // Hosts count from 1, so 0 stands for no id; Clear puts it back to 0.
    uniqueId_ = battleManager_ != nullptr ? battleManager_->GenerateObjectUniqueId() : 0;
    id_ = objId;
    nodePath_ = nodePath;
    unitLevel = level;
    unitProperty_ = unitProperty;
    // The battle layers by name; an unnamed one falls back to the template's own layer.
    const int32_t named = m_IsPlayer ? LayerUtil::playLayer() : LayerUtil::enemyLayer();
    const int32_t namedBullet = m_IsPlayer ? LayerUtil::playerBulletLayer() : LayerUtil::enemyBulletLayer();
    layer_ = named >= 0 ? named : m_UnitLayer;
    bulletLayer_ = namedBullet >= 0 ? namedBullet : m_BulletLayer;
    if (m_UnitSteps.empty()) {
        Refuse("has no steps");
        return;
    }
    curStep_ = 0;
    // The parts of the later steps are made ready now, so a step change allocates nothing mid-battle.
    size_t parts = 0, systems = 0;
    for (size_t s = 0; s < m_UnitSteps.size(); ++s)
        for (const auto& base : m_UnitSteps[s].m_Entities) {
            auto* e = dynamic_cast<BattleEntity*>(base.get());
            if (e == nullptr) continue;
            ++parts;
            // Counts slots from 0 up to the first missing one, so a part with slots 0 and 1 adds
            // 2.
            for (int32_t i = 0; e->HasEmittingSys(i); ++i) ++systems;
            if (s > 0) e->PrepareFirstSetUp();
        }
    // Every part listens to the unit's totals; the shot timer lists the parts' systems as they join.
    constexpr size_t kOtherListeners = 4;
    battleAttrColl_.onChanged().Reserve(parts + kOtherListeners);
    emitAttrColl_.onChanged().Reserve(parts + kOtherListeners);
    specialAttrColl_.onChanged().Reserve(parts + kOtherListeners);
    if (systems > 0 && MulticoreMono<EmittingUpdater>::Has(poolCoreId()))
        if (EmittingUpdater* shots = MulticoreMono<EmittingUpdater>::Instance(poolCoreId()))
            shots->ReserveShots(systems);
    // Comes last, since it hands the id, layers and step index set above to the parts.
    SetStep(0);
}

// Releases a unit that cannot be used. The pool's core id is read before Clear resets the unit,
// and the isReleased test prevents a second release. The refused_ mark is set after Clear and
// makes UpdateState do nothing until the next InitProperties.
void BattleUnit::Refuse(const std::string& why) {
    engine::Debug::LogError(
        engine::Format("<color=red>Battle unit {0} {1}; it is released.</color>", gameObject()->name(), why));
    const int32_t core = poolCoreId();
    Clear();
    refused_ = true;
    if (!isReleased() && MulticoreMono<BattleUnitPool>::Has(core))
        MulticoreMono<BattleUnitPool>::Instance(core)->Release(this, m_NotReusable);
}

// Loads the step that curStep_ names, so callers set curStep_ first. An index out of range or a
// step without parts returns early and leaves curEntities as it was.
void BattleUnit::SetStep(int32_t) {
    if (curStep_ < 0 || static_cast<size_t>(curStep_) >= m_UnitSteps.size()) return;
    const UnitStep& step = m_UnitSteps[static_cast<size_t>(curStep_)];
    if (step.m_Entities.empty()) return;
    curEntities.clear();
    for (const auto& base : step.m_Entities) {
        auto* e = dynamic_cast<BattleEntity*>(base.get());
        // A null is stored too, to keep positions in curEntities equal to those in m_Entities. In
        // step 1 a part after one empty slot still gets part index 1, giving the id b, u, 1, 1.
        curEntities.emplace_back(e);
        if (e != nullptr) e->Clear();
    }
    const size_t next = static_cast<size_t>(curStep_) + 1;
    // A step without parts ends the sequence: with 2, 0 and 3 parts in three steps, the first is
    // already the last and the third is never reached.
    isLastStep_ = next >= m_UnitSteps.size() || m_UnitSteps[next].m_Entities.empty();
    // The step's buffs go on before the parts are initialised and their HP is filled, so whatever
    // they do to the unit's totals is already in place.
    if (!step.m_buffIds.empty()) buffManager_->AddBuffs(step.m_buffIds, this);
    for (size_t i = 0; i < curEntities.size(); ++i) {
        BattleEntity* e = curEntities[i].get();
        if (e == nullptr) continue;
        const int32_t index = static_cast<int32_t>(i);
        e->InitProperties(this, BattleObjectId(id_.b, id_.u, curStep_, index));
        e->entityId = BattleEntityId(curStep_, index);
        e->SetLayer(layer_, bulletLayer_);
        e->CheckHP(true, false);
    }
}

bool BattleUnit::NextStep() {
    if (isLastStep_) return false;
    ++curStep_;
    SetStep(curStep_);
    // A forced destruction has to go through every remaining step, so the parts just loaded are
    // killed at once.
    if (forceDestroying_) KillCurEntities(true);
    return true;
}

bool BattleUnit::IsStepTimeOut() const {
    if (curStep_ < 0 || static_cast<size_t>(curStep_) >= m_UnitSteps.size()) return false;
    return curStepTime_ > m_UnitSteps[static_cast<size_t>(curStep_)].m_StepDuration;
}

// A step with no live entry counts as died, including one whose slots are all null.
bool BattleUnit::IsStepDied() const {
    for (const auto& e : curEntities)
        if (e && e->hp > 0) return false;
    return true;
}

// A Time step ends by the clock alone, even when its parts are already dead; other steps end when
// no part has HP left.
bool BattleUnit::IsStepEnd() const {
    return GetCurStepType() == StepType::Time ? IsStepTimeOut() : IsStepDied();
}

BattleUnitBase::StepType BattleUnit::GetCurStepType() const {
    if (curStep_ < 0 || static_cast<size_t>(curStep_) >= m_UnitSteps.size()) return StepType::Normal;
    return m_UnitSteps[static_cast<size_t>(curStep_)].m_Type;
}

// The fury clock is the sum of all Time steps: durations 10 and 5 with a Normal step between them
// give 15. It is set and announced here but counts down only after SetState enters Normal in step
// 0.
void BattleUnit::SetFuryTime() {
    if (!m_WillFury) return;
    leftFuryTime_ = 0.0f;
    for (const UnitStep& step : m_UnitSteps)
        if (step.m_Type == StepType::Time) leftFuryTime_ += step.m_StepDuration;
    NotifyFuryTime(leftFuryTime_);
}

void BattleUnit::UpdateFuryTime(float deltaTime) {
    leftFuryTime_ = leftFuryTime_ > 0.0f ? leftFuryTime_ - deltaTime : 0.0f;
    NotifyFuryTime(leftFuryTime_);
}

void BattleUnit::SetState(State newState) {
    // Each state change restarts the step clock, so a Time step is measured from entering Normal.
    // With a 2 s Stepping animation and a duration of 5, the step lasts about 7 s in all.
    curStepTime_ = 0.0f;
    if (newState == State::Normal && curStep_ == 0) {
        const uint32_t released = releaseCount_;
        if (ai_) ai_->Startup();
        // The AI may have sent the unit to sleep, and its host released it.
        if (releaseCount_ != released) return;
        if (m_WillFury) startCountFuryTime_ = true;
    }
    // The old animation is dropped before the switch, because the action of the new state may
    // start its own there.
    combinedAnimator.StopAndClear(false);
    curState = newState;
    switch (newState) {
        case State::Pose:
            ExecuteAction(m_EnterAction, static_cast<int32_t>(State::Pose));
            break;
        case State::Stepping:
            if (curStep_ >= 0 && static_cast<size_t>(curStep_) < m_UnitSteps.size())
                ExecuteAction(m_UnitSteps[static_cast<size_t>(curStep_)].m_EnterAction,
                              static_cast<int32_t>(State::Stepping));
            break;
        case State::PrepareDestroy:
            ApplyPrepareDestroyState();
            break;
        case State::Destroying:
            ToDestory();
            SetPhySync(false);
            break;
        default:
            break;
    }
}

// The destroy action starts before the listeners are told.
void BattleUnit::ToDestory() {
    ExecuteAction(m_DestroyAction, static_cast<int32_t>(State::Destroying));
    onUnitBeginToDied.Invoke(this);
}

void BattleUnit::ToRevival() { SetState(State::Destroying); }

void BattleUnit::UpdateState(float deltaTime) {
    if (refused_) return;
    // An AI that was replaced or cleared from within its own call is destroyed only here, on a
    // later tick, when that call is no longer on the stack.
    retiredAI_.reset();
    const uint32_t released = releaseCount_;
    // Whatever runs below may end in the unit's release (its host clears it); nothing steps it after that.
    auto gone = [&] { return releaseCount_ != released; };

    // Runs before the pause test, so animators, actions and the step clock also advance while the
    // unit is paused.
    BattleUnitBase::UpdateState(deltaTime);
    curStepTime_ += deltaTime;
    // A pause holds back state changes, parts and movement, while the AI, the hit effects and the
    // buffs go on.
    if (pause) {
        if (ai_) ai_->Update(deltaTime);
        if (gone()) return;
    } else {
        switch (curState) {
            case State::Pose:
                // If the animator is not playing this state's animation, as when the action has
                // none, there is nothing to wait for and the unit moves on. Stepping and
                // Destroying use the same test.
                if (combinedAnimator.playingState() != static_cast<int32_t>(State::Pose) ||
                    combinedAnimator.IsFinished()) {
                    SetState(State::Stepping);
                    if (m_OverlayIdleAction.IsAnimationValid())
                        idleCombinedAnimator.Play(m_OverlayIdleAction.animationParam, animationStateIdle);
                }
                break;
            case State::Normal: {
                // A puppet that leaves the view in its last step is killed, except for land units.
                if (!isLandUnit() && isLastStep_ && m_IsPuppet && !IsInBattleFrustum())
                    KillCurEntities(false);
                if (gone()) return;
                if (IsStepEnd()) {
                    // Parts may outlive a timed step. They are stopped now because NextStep
                    // replaces curEntities, after which UpdateEntities no longer reaches them.
                    if (GetCurStepType() == StepType::Time) StopCurEntitiesFire();
                    if (!NextStep()) {
                        SetState(State::PrepareDestroy);
                        // No further step exists; the rest of this tick is skipped and
                        // PrepareDestroy is handled on the next one.
                        return;
                    }
                    SetState(State::Stepping);
                } else if (isFireAnimationPlaying) {
                    if (combinedAnimator.playingState() != animationStateEntityFire ||
                        combinedAnimator.IsFinished())
                        isFireAnimationPlaying = false;
                } else {
                    SetIdleOrMoveActionState();
                }
                break;
            }
            case State::Stepping:
                if (combinedAnimator.playingState() != static_cast<int32_t>(State::Stepping) ||
                    combinedAnimator.IsFinished())
                    SetState(State::Normal);
                break;
            case State::PrepareDestroy:
                if (IsPrepareDestroyStateFinished()) ToRevival();
                break;
            case State::Destroying:
                if (combinedAnimator.playingState() != static_cast<int32_t>(State::Destroying) ||
                    combinedAnimator.IsFinished()) {
                    SetState(State::Died);
                    if (!(m_NotDestroyOnDeath && m_IdleOnDeath)) idleCombinedAnimator.StopAndClear(false);
                }
                break;
            case State::Died:
                // With both flags set the dead unit stays and keeps its idle or move animation;
                // the overlay idle animation was kept for the same case.
                if (m_NotDestroyOnDeath && m_IdleOnDeath) SetIdleOrMoveActionState();
                break;
            default:
                break;
        }
        if (gone()) return;
        if (ai_) ai_->Update(deltaTime);
        if (gone()) return;
        UpdateEntities(deltaTime);
        if (gone()) return;
        UpdateMove(deltaTime);
        if (startCountFuryTime_) UpdateFuryTime(deltaTime);
        if (gone()) return;
        // Comes after UpdateMove, since positions cached before the move are out of date.
        MarkPositionCachesDirty();
    }
    UpdateBeAttackedEffects(deltaTime);
    buffManager_->Update(deltaTime);
}

// Both starting and stopping reset selfDestructTime. Callers therefore call this only when isRun
// changes; a call on every tick would hold the time at zero.
void BattleUnit::RunEntity(BattleEntity* e, bool run) {
    e->selfDestructTime = 0.0f;
    e->isRun = run;
    e->UpdateEmittingSysShooting();
}

void BattleUnit::UpdateEntities(float deltaTime) {
    const bool normal = curState == State::Normal;
    const uint32_t released = releaseCount_;
    // The loop goes by index and reads the size each time, because a part's update may lead to a
    // step change that rebuilds the list and would invalidate iterators.
    for (size_t i = 0; i < curEntities.size(); ++i) {
        BattleEntity* e = curEntities[i].get();
        if (e == nullptr) continue;
        // A destroyed part stays stopped while it has no HP; one refilled (a revived fighter) runs again.
        if (normal != e->isRun && !(normal && e->isDestroyed && e->hp <= 0)) RunEntity(e, normal);
        e->UpdateState(deltaTime);
        if (releaseCount_ != released) return;
    }
}

void BattleUnit::StopCurEntitiesFire() {
    for (const auto& e : curEntities) {
        if (!e) continue;
        if (e->isRun) RunEntity(e.get(), false);
        e->SetShooting(false);
    }
}

void BattleUnit::KillCurEntities(bool forced) {
    // A copy: a part's death may change the step under the loop.
    const std::vector<engine::Ptr<BattleEntity>> parts = curEntities;
    // The damage equals the part's remaining HP, and parts already at zero are skipped so they do
    // not die twice.
    for (const auto& e : parts)
        if (e && e->hp > 0) e->DamageImmediate(e->hp, false, forced);
}

// Chooses between idle and move once the current animation has finished; one already chosen is not
// started again. A running idle or move that no longer fits is only cleared here, and its
// replacement starts on a later call. Other animations are left to finish.
void BattleUnit::SetIdleOrMoveActionState() {
    if (curStep_ < 0 || static_cast<size_t>(curStep_) >= m_UnitSteps.size()) return;
    const UnitStep& step = m_UnitSteps[static_cast<size_t>(curStep_)];
    const int32_t playing = combinedAnimator.playingState();
    if (combinedAnimator.IsFinished()) {
        if (isMoving) {
            if (playing != animationStateMove && step.m_MoveAction.IsAnimationValid())
                combinedAnimator.Play(step.m_MoveAction.animationParam, animationStateMove);
        } else if (playing != animationStateIdle && step.m_IdleAction.IsAnimationValid()) {
            combinedAnimator.Play(step.m_IdleAction.animationParam, animationStateIdle);
        }
    } else if ((playing == animationStateMove && !isMoving) || (playing == animationStateIdle && isMoving)) {
        combinedAnimator.StopAndClear(false);
    }
}

void BattleUnit::Clear() {
    // Raised first, so a caller further up the stack sees the release whatever the rest of Clear
    // sets off.
    ++releaseCount_;
    for (const UnitStep& step : m_UnitSteps)
        for (const auto& base : step.m_Entities)
            if (auto* e = dynamic_cast<BattleEntity*>(base.get())) e->Clear();
    uniqueId_ = 0;
    id_ = BattleObjectId::Null();
    unitProperty_ = BattleUnitProperty::Null();
    shooting = true;
    pause = false;
    isHolding = false;
    forceDestroying_ = false;
    isFireAnimationPlaying = false;
    isMoving = false;
    isLastStep_ = false;
    revivalCount = 0;
    distanceTravelled_ = 0.0f;
    mMoveSpeedMultiple = 1.0f;
    battleAttrColl_.Clear();
    emitAttrColl_.Clear();
    specialAttrColl_.Clear();
    petBuffIds.clear();
    asPet = false;
    asEmittingSys = false;
    ownerEntityAsES = nullptr;
    emittingSysIndexAsES = -1;
    inheritEntityAttrAsES = false;
    actionExecuter.Reset();
    combinedAnimator.StopAndClear(false);
    idleCombinedAnimator.StopAndClear(false);
    // Ready does not start the AI, and the AI is disposed of below.
    SetState(State::Ready);
    RewindLegacy(rootAnimation.get());
    RewindLegacy(overlayIdleAnimation.get());
    if (rootAnimator && animatorResetParams.IsValid())
        animatorResetParams.ApplyToAnimator(rootAnimator.get());
    SetPhySync(false);
    if (ai_) {
        ai_->Dispose();
        // Kept instead of deleted, since Clear may have been called from inside this AI.
        retiredAI_ = std::move(ai_);
    }
    for (const auto& go : m_ResetReceivers)
        if (go) go->SendMessage("OnRelease", {}, false);
    buffManager_->Clear();
}

// Puts the object back into the first frame of its animations: each state is played, set to time 0
// and sampled so that the pose is applied, then disabled so that it does not run on.
void BattleUnit::RewindLegacy(engine::Animation* animation) {
    if (animation == nullptr) return;
    for (engine::AnimationState* s : animation->states()) {
        animation->Play(s->name());
        s->SetTime(0.0f);
        animation->Sample();
        s->SetEnabled(false);
    }
}

void BattleUnit::SetAI(std::unique_ptr<IBattleUnitAI> ai) {
    // The old AI may be the caller, so it is parked until the next UpdateState.
    if (ai_) retiredAI_ = std::move(ai_);
    ai_ = std::move(ai);
}

bool BattleUnit::IsSelfDestructState() const {
    const BattleEntity* e = curEntity();
    return e != nullptr && e->selfDestruct();
}

bool BattleUnit::isFirePreparing() const {
    for (const auto& e : curEntities)
        if (e && e->isFirePreparing) return true;
    return false;
}

bool BattleUnit::isFireReleasing() const {
    for (const auto& e : curEntities)
        if (e && e->isFireReleasing) return true;
    return false;
}

float BattleUnit::combatPowerRatio() const {
    return battleManager_ != nullptr ? battleManager_->combatPowerRatio() : 1.0f;
}

// Gives the four corners of the box's footprint in world space, taken at local height 0 whatever
// the box's own center height. Center (0, 1, 0) and size (4, 2, 6) give p1 from (-2, 0, -3) and p4
// from (2, 0, 3). Without a box the default bounds are returned.
BattleUnitBounds BattleUnit::GetBounds() const {
    BattleUnitBounds b;
    const engine::BoxCollider* box = m_BoundsCollider.get();
    if (box == nullptr) return b;
    const engine::Vector3 c = box->center();
    const engine::Vector3 h = box->size() * 0.5f;
    const engine::Transform* t = box->transform();
    b.p1 = t->TransformPoint({c.x - h.x, 0.0f, c.z - h.z});
    b.p2 = t->TransformPoint({c.x - h.x, 0.0f, c.z + h.z});
    b.p3 = t->TransformPoint({c.x + h.x, 0.0f, c.z - h.z});
    b.p4 = t->TransformPoint({c.x + h.x, 0.0f, c.z + h.z});
    return b;
}

void BattleUnit::SetPause(bool value) {
    pause = value;
    // Only parts whose running flag must flip are touched: pausing stops the running ones, and
    // resuming starts the stopped ones.
    for (const auto& e : curEntities)
        if (e && e->isRun == value) RunEntity(e.get(), !value);
}

// Freezes or resumes both legacy animations and the animator. Resuming sets speed 1, not the speed
// from before the hold.
void BattleUnit::SetHolding(bool value) {
    isHolding = value;
    const float speed = value ? 0.0f : 1.0f;
    for (engine::Animation* a : {rootAnimation.get(), overlayIdleAnimation.get()})
        if (a != nullptr)
            for (engine::AnimationState* s : a->states()) s->SetSpeed(speed);
    if (rootAnimator) rootAnimator->SetSpeed(speed);
    SetPhySync(!value);
}

void BattleUnit::SetShooting(bool value) {
    if (shooting != value) shooting = value;
}

// Awake, Clear, a hold and the Destroying state switch these objects off; SetHolding(false)
// switches them on.
void BattleUnit::SetPhySync(bool isRun) {
    for (const auto& go : phySync)
        if (go) go->SetActive(isRun);
}

void BattleUnit::ForceDestroy() {
    if (curState == State::Destroying || curState == State::Died) return;
    // UpdateState looks for the end of a step only in Normal. The field is set directly, so the AI
    // is not started for a unit about to die.
    if (curState == State::Prepare) curState = State::Normal;
    // Must be set before the kill, because NextStep reads it to kill the parts of the following
    // steps too.
    forceDestroying_ = true;
    KillCurEntities(true);
}

void BattleUnit::AddBuffs(const std::vector<int32_t>& ids, const void* sender) {
    // A null sender means the unit itself, here and in RemoveBuffs, so buffs added without a
    // sender are removed without one.
    buffManager_->AddBuffs(ids, sender != nullptr ? sender : this);
}

void BattleUnit::RemoveBuffs(const std::vector<int32_t>& ids, const void* sender) {
    buffManager_->RemoveBuffs(ids, sender != nullptr ? sender : this);
}

void BattleUnit::AddPetBuffs(const std::vector<int32_t>& ids, const void*) {
    // Only collects the ids, keeping duplicates; Clear empties the list.
    petBuffIds.insert(petBuffIds.end(), ids.begin(), ids.end());
}

// Reaches the parts of the current step only; those of later steps do not receive these buffs.
void BattleUnit::SendBuffsToAllEntities(const std::vector<int32_t>& ids) {
    for (const auto& e : curEntities)
        if (e) e->AddBuffs(ids, this);
}

void BattleUnit::CurEntitiesFullHP() {
    for (const auto& e : curEntities)
        if (e) e->CheckHP(true, false);
}

void BattleUnit::SetAsEmittingSys(BattleEntity* owner, int32_t esIndex, bool inheritEntityAttr) {
    if (owner == nullptr) return;
    // A missing slot is only logged, and the link is still made; a null owner leaves the unit
    // unchanged.
    if (!owner->HasEmittingSys(esIndex))
        engine::Debug::LogWarning(engine::Format(
            "{0} serves as gun {1} of {2}, which has no such slot: its bullets take none of the host's "
            "attributes",
            gameObject()->name(), esIndex, owner->gameObject()->name()));
    ownerEntityAsES = owner;
    emittingSysIndexAsES = esIndex;
    inheritEntityAttrAsES = inheritEntityAttr;
    asEmittingSys = true;
}

void BattleUnit::ExecuteAction(const BattleAction& action, int32_t state) {
    if (!action.IsValid()) return;
    // The animation is tagged with the state, which lets UpdateState tell whether that state's own
    // animation is still playing.
    if (action.IsAnimationValid()) combinedAnimator.Play(action.animationParam, state);
    actionExecuter.ExecuteAction(action);
}

void BattleUnit::OnPlayFireAnimation(BattleEntity*, const FireEffect& fireEffect) {
    // Holds back idle and move animations while a shot plays. If the effect has no animation, the
    // next tick in Normal finds another playing state and lowers the flag.
    isFireAnimationPlaying = true;
    if (fireEffect.playAnimation && fireEffect.animationParam.IsValid())
        combinedAnimator.Play(fireEffect.animationParam, animationStateEntityFire);
}

void BattleUnit::HandleAnimationEvent(const std::string& evtParam) {
    if (battleManager_ != nullptr) battleManager_->HandleAnimationEvent(this, evtParam);
}

void BattleUnit::HandleFeedbackEffectEvent(const std::string& evtParam) {
    if (battleManager_ != nullptr) battleManager_->HandleFeedbackEffectEvent(this, evtParam);
}

// Null for an index outside the current step and for an empty slot, so callers must test the
// result.
BattleEntity* BattleUnit::GetEntity(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= curEntities.size()) return nullptr;
    return curEntities[static_cast<size_t>(index)].get();
}

bool BattleUnit::PrepareDamage(BattleEntity*, int64_t, bool, bool) { return false; }

void BattleUnit::NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo) {
    onHPChanged.Invoke(this, entity, damageInfo);
}

void BattleUnit::NotifyDamageDodged(BattleEntity* entity) { onDamageDodged.Invoke(this, entity, m_IsPlayer); }

void BattleUnit::NotifyFuryTime(float leftTime) { onFuryTimeChanged.Invoke(this, leftTime); }

void BattleUnit::NotifyShieldChanged(BattleEntity* entity, int64_t remainDamage) {
    onShieldChanged.Invoke(this, entity, remainDamage);
}

void BattleUnit::NotifyEntityDestroyed(BattleEntity* entity) {
    // The hit effect is reset first, so listeners meet the destroyed part without it.
    ResetBeAttackedEffect(entity);
    onEntityDestroy.Invoke(entity);
}

ENGINE_COMPONENT_DEFINE(BattleUnit)
