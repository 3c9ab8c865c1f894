/*
 * Steps the parkour runner through two linked states: the actor state picks which steps run in a
 * frame, the running state picks the animation and whether gravity or the jump arc sets the
 * height. UpdateState runs the movement first, whose ground ray can change either state, then the
 * shooting. A dead area starts a chain of coroutines, fall then rebirth, which ends in Normal
 * again. Both state setters report to flyingAttitudeMgr, which may be null. Sideways steering
 * comes in separately through UpdateRunning, and its smoothing speed also turns the model.
 */
#include "battle/actors/ActorObject.h"

#include <cmath>

#include "battle/core/BattleEntity.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/text/Format.h"

const int32_t ActorObject::ActorIdleAniID = engine::Animator::StringToHash("actor_idle");
const int32_t ActorObject::ActorRunAniID = engine::Animator::StringToHash("actor_run");
const int32_t ActorObject::ActorRollAniID = engine::Animator::StringToHash("actor_roll");
const int32_t ActorObject::ActorSprintAniID = engine::Animator::StringToHash("actor_sprint");
const int32_t ActorObject::ActorJumpAniID = engine::Animator::StringToHash("actor_jump");
const int32_t ActorObject::ActorJumpDownAniID = engine::Animator::StringToHash("actor_jump_down");
const int32_t ActorObject::ActorAttackAniID = engine::Animator::StringToHash("actor_attack");
const int32_t ActorObject::ActorFallAniID = engine::Animator::StringToHash("actor_fall");

namespace {

// The trigger each running state sets. Sprinting rolls and a down slope sprints: the templates' animators
// were authored that way.
int32_t TriggerOf(ActorObject::RunningState state) {
    switch (state) {
        case ActorObject::RunningState::Running:
            return ActorObject::ActorRunAniID;
        case ActorObject::RunningState::Sprinting:
            return ActorObject::ActorRollAniID;
        case ActorObject::RunningState::Downslope:
            return ActorObject::ActorSprintAniID;
        case ActorObject::RunningState::Jumping:
            return ActorObject::ActorJumpAniID;
        case ActorObject::RunningState::Dropping:
            return ActorObject::ActorJumpDownAniID;
        case ActorObject::RunningState::Falling:
            return ActorObject::ActorFallAniID;
        case ActorObject::RunningState::None:
            break;
    }
    return 0;
}

}  // namespace

void ActorObject::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                 int32_t unitLevel, const BattleUnitProperty& unitProperty) {
    BattleUnit::InitProperties(objId, nodePath, unitLevel, unitProperty);
    actorState_ = ActorState::None;
    runningState_ = RunningState::None;
    // The runner's colliders stay where the runner is: the course is in the world, not on the battle plane.
    needUpdatePhyCollider = false;
}

void ActorObject::InitPosition() { transform()->SetPosition(initTargetPos_); }

void ActorObject::SetPosition(const engine::Vector3& pos, bool isSetYPos) {
    engine::Vector3 p = pos;
    if (!isSetYPos) p.y = transform()->position().y;
    transform()->SetPosition(p);
    IBattleManager* manager = battleManager();
    // StartJump overwrites this with each jump's start, so it counts only until the first jump.
    preJumpTrans_ = manager != nullptr ? manager->GetNextEndPoint(0.0f) : nullptr;
}

void ActorObject::SetActorState(ActorState state) {
    actorState_ = state;
    switch (state) {
        case ActorState::Ready:
            lastAniID_ = curAniID_ = ActorIdleAniID;
            SetTrigger(ActorIdleAniID);
            RevertHP();
            break;
        case ActorState::Normal:
            SetRunningState(RunningState::Running);
            break;
        case ActorState::EnterTerminal: {
            const engine::Vector3 p = transform()->position();
            enterSupplyTargetPos.y = p.y;
            enterSupplyTargetPos.z = p.z;
            break;
        }
        case ActorState::Fall:
            StartCoroutine(FallRoutine());
            break;
        case ActorState::Rebirth:
            lastAniID_ = curAniID_;
            curAniID_ = ActorIdleAniID;
            SetTrigger(ActorIdleAniID);
            StartCoroutine(RebirthRoutine());
            break;
        case ActorState::None:
        case ActorState::Upstairs:
        case ActorState::EnterPortal:
        case ActorState::ExitGuide:
            break;
    }
    // The manager hears of the actor state last: entering Normal reports Running first and Normal
    // after it.
    if (flyingAttitudeMgr != nullptr) flyingAttitudeMgr->OnActorStateChanged(state);
}

void ActorObject::SetRunningState(RunningState state) {
    if (state != RunningState::None) {
        lastAniID_ = curAniID_;
        curAniID_ = TriggerOf(state);
        SetTrigger(curAniID_);
    }
    runningState_ = state;
    switch (state) {
        case RunningState::Sprinting:
            if (IBattleManager* manager = battleManager()) {
                // The sprint ends through this callback and not through the ground ray, which
                // leaves Sprinting alone on plain ground. The runner is held by handle and looked
                // up when the callback runs, so one that no longer exists is skipped.
                engine::Ptr<ActorObject> self(this);
                manager->StartSprint([self] {
                    if (ActorObject* actor = self.get()) actor->SetRunningState(RunningState::Running);
                });
            }
            break;
        case RunningState::Jumping:
            if (!StartJump()) {
                // Nothing to jump to: the runner carries on along the ground.
                SetRunningState(RunningState::Running);
                // The nested call has already reported Running; going on would report Jumping
                // after it, though the runner is on the ground.
                return;
            }
            break;
        default:
            break;
    }
    if (flyingAttitudeMgr != nullptr) flyingAttitudeMgr->OnRunningStateChanged(state);
}

// Plans the arc from the start point under the runner to the next end point. The jump data is
// stored only after the checks have passed, so a refused jump leaves the former data and rebirth
// point as they were; the speed-up is cancelled either way.
bool ActorObject::StartJump() {
    if (flyingAttitudeMgr != nullptr) flyingAttitudeMgr->CancelSpeedUpState();
    IBattleManager* manager = battleManager();
    engine::Transform* start = raycastHit_.transform();
    if (manager == nullptr || start == nullptr) {
        engine::Debug::LogWarning("The runner has no jump start point; it runs on.");
        return false;
    }
    const engine::Vector3 startPos = start->position();
    engine::Transform* end = manager->GetNextEndPoint(startPos.z);
    const float speed = manager->GetBackgroundMoveSpeed();
    // The map moves, not the runner, so the flight lasts as long as the map needs to bring the end
    // point here: 12 units apart at a map speed of 10 take 1.2 s.
    const float duration =
        end != nullptr && speed > 0.0f ? std::fabs(startPos.z - end->position().z) / speed : 0.0f;
    // Without an end point ahead, with the map standing still or with the end at the start, there is no arc
    // to fly (the launch speed would divide by zero).
    if (end == nullptr || !(duration > 0.0f) || !std::isfinite(duration)) {
        engine::Debug::LogWarning(engine::Format(
            "The runner finds no jump end point beyond {0} (map speed {1}); it runs on.", startPos.z, speed));
        return false;
    }
    preJumpTrans_ = start;
    startJumpPoint_ = startPos;
    endJumpTrans_ = end;
    endJumpPoint_ = end->position();
    jumpTimer_ = dTime_ = 0.0f;
    // The runner snaps to the start point's height and depth but keeps its x, so the arc begins at
    // the height the launch speed is computed from.
    transform()->SetPosition({transform()->position().x, startPos.y, startPos.z});
    jumpDuration_ = duration;
    // Solves rise = v * t + g * t * t / 2 for v: with a rise of 1, t = 1 and g = -10 the launch
    // speed is 1 + 5 = 6.
    jumpSpeed_ = {0.0f, (endJumpPoint_.y - startPos.y) / jumpDuration_ - g * jumpDuration_ / 2.0f, 0.0f};
    jumpGravity_ = engine::Vector3::zero();
    return true;
}

void ActorObject::UpdateState(float deltaTime) {
    BattleUnit::UpdateState(deltaTime);
    IBattleManager* manager = battleManager();
    const bool guide = manager != nullptr && manager->IsGuideStage();
    // States without a case, Rebirth among them, get no gravity, so the runner stays at the height
    // it is put until RebirthRoutine returns it to Normal.
    switch (actorState_) {
        case ActorState::Normal:
            if (runningState_ == RunningState::Jumping || runningState_ == RunningState::Dropping)
                UpdateJump(deltaTime);
            else
                UpdateGravity(deltaTime);
            if (guide && flyingAttitudeMgr != nullptr) flyingAttitudeMgr->RefreshGuideAircraftOnPlatformPos();
            break;
        case ActorState::EnterTerminal:
        case ActorState::Upstairs:
            UpdateGravity(deltaTime);
            UpdateEnterSupplyAnim(deltaTime);
            if (guide && flyingAttitudeMgr != nullptr) flyingAttitudeMgr->RefreshGuideAircraftOnPlatformPos();
            break;
        case ActorState::ExitGuide:
            if (guide && flyingAttitudeMgr != nullptr) flyingAttitudeMgr->UpdateGuideAircraftGo(deltaTime);
            break;
        case ActorState::Fall:
            UpdateGravity(deltaTime);
            break;
        default:
            break;
    }
    HandleShoot();
}

void ActorObject::UpdateGravity(float dt) {
    const engine::Vector3 origin = rayTrans ? rayTrans->position() : transform()->position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, engine::Vector3::down(), hit, rayDistance, kGroundLayerMask)) {
        // Stored before any state change, because StartJump takes its start point from this hit.
        raycastHit_ = hit;
        if (runningState_ == RunningState::Falling) ResetTrigger(ActorFallAniID);
        // The step is gravity alone until the ground branch corrects it: with a wanted distance of
        // 1, a hit at 0.9 and a step of -0.2, it becomes +0.1 and lifts the runner.
        movePos_ = gravity * dt;
        engine::Collider* collider = hit.collider();
        const int32_t hitId = collider->GetInstanceID();
        engine::GameObject* ground = collider->gameObject();
        if (ground->CompareTag(kTagDeadArea)) {
            // A dead area counts once per collider, and not while a fall is under way. No height
            // correction is made in this branch, so the runner keeps sinking.
            if (hitId != currRayHitObjId_ && actorState_ != ActorState::Fall) {
                currRayHitObjId_ = hitId;
                SetActorState(ActorState::Fall);
            }
        } else {
            // Keep the ray origin at its height above the ground.
            if (actorToGroundDistance >= hit.distance() + movePos_.y)
                movePos_.y += actorToGroundDistance - (hit.distance() + movePos_.y);
            if (ground->CompareTag(kTagDownSlope)) {
                if (runningState_ != RunningState::Downslope) SetRunningState(RunningState::Downslope);
            } else if (ground->CompareTag(kTagSpeedUp)) {
                // The ray hits the same pad for many frames, so its id is remembered and it fires
                // once. Plain ground leaves the id as it is; another dead area, speed-up or jump
                // start replaces it, and a rebirth clears it.
                if (hitId != currRayHitObjId_) {
                    currRayHitObjId_ = hitId;
                    SetRunningState(RunningState::Sprinting);
                }
            } else if (ground->CompareTag(kTagJumpStart)) {
                if (hitId != currRayHitObjId_) {
                    currRayHitObjId_ = hitId;
                    SetRunningState(RunningState::Jumping);
                }
            } else if (runningState_ == RunningState::Downslope || runningState_ == RunningState::Dropping ||
                       runningState_ == RunningState::Falling) {
                SetRunningState(RunningState::Running);
            }
        }
    } else {
        movePos_ = gravity * dt;
        if (runningState_ != RunningState::Falling) SetRunningState(RunningState::Falling);
    }
    const engine::Vector3 p = transform()->position();
    // Only a share of the step is taken in a frame: 20 * 0.02 = 0.4 of movePos_ at the default
    // smoothing and 50 frames a second.
    const engine::Vector3 moved = engine::Vector3::Lerp(p, p + movePos_, m_SmoothMoveSpeed * dt);
    transform()->SetPosition(moved);
    curY_ = moved.y;
}

void ActorObject::UpdateJump(float dt) {
    jumpTimer_ += dt;
    dTime_ += dt;
    jumpGravity_.y = g * dTime_;
    engine::Vector3 p = transform()->position();
    p += jumpSpeed_ * dt;
    p += jumpGravity_ * dt;
    transform()->SetPosition(p);
    curY_ = p.y;
    // The second half of the arc plays the drop: a 1.2 s jump switches at 0.6 s, once, as the
    // state is no longer Jumping afterwards.
    if (jumpTimer_ >= jumpDuration_ * 0.5f && jumpTimer_ < jumpDuration_ &&
        runningState_ == RunningState::Jumping)
        SetRunningState(RunningState::Dropping);
    // A frame long enough to pass the whole second half lands straight from Jumping. The height is
    // not snapped to the end point; from the next step on UpdateGravity settles it.
    if (jumpTimer_ >= jumpDuration_) {
        ResetTrigger(ActorJumpDownAniID);
        SetRunningState(RunningState::Running);
    }
}

void ActorObject::UpdateRunning(const engine::Vector3& target, float deltaTime) {
    if (actorState_ != ActorState::Normal) return;
    engine::Vector3 p = transform()->position();
    // curVelocity_ is the smoothing's memory from frame to frame and also what UpdateRotation
    // turns into an angle. At 60 frames a second 60 * deltaTime is 1, so the speed cap is then
    // MoveSpeed() itself.
    p.x = engine::Mathf::SmoothDamp(p.x, target.x, curVelocity_, deltaTime, MoveSpeed() * 60.0f * deltaTime,
                                    deltaTime);
    transform()->SetPosition(p);
    UpdateRotation();
}

void ActorObject::UpdateEnterSupplyAnim(float deltaTime) {
    engine::Vector3 p = transform()->position();
    p.x = engine::Mathf::SmoothDamp(p.x, enterSupplyTargetPos.x, curVelocity_, 0.3f, 360.0f * deltaTime,
                                    deltaTime);
    transform()->SetPosition(p);
    UpdateRotation();
}

void ActorObject::UpdateRotation() {
    if (!modelRoot) return;
    // A sideways speed of 0.5 at the default rotSpeed of 30 asks for an angle of 15, then the
    // authored limits cut it; with both limits at 0 the model faces straight ahead.
    const float angle = engine::Mathf::Clamp(curVelocity_ * rotSpeed, poseRotMin, poseRotMax);
    modelRoot->SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
}

void ActorObject::HandleShoot() {
    IBattleManager* manager = battleManager();
    // A running state other than Running takes the other branch, so a jump or sprint also ends the
    // shooting. shootingAllowed() is tested both ways, so the triggers go out on a change and not
    // every frame.
    if (runningState_ == RunningState::Running && manager != nullptr &&
        manager->HasEnemiesAhead(1.0f, 4.0f)) {
        if (!shootingAllowed()) {
            lastAniID_ = curAniID_;
            curAniID_ = ActorAttackAniID;
            SetTrigger(ActorAttackAniID);
            SetShooting(true);
        }
    } else if (shootingAllowed()) {
        // Back to the move the attack interrupted; a state entered meanwhile has set its own trigger, which
        // stays.
        if (curAniID_ == ActorAttackAniID) {
            curAniID_ = lastAniID_;
            SetTrigger(curAniID_);
        }
        SetShooting(false);
    }
}

void ActorObject::ToRevival() { onUnitRevival.Invoke(this); }

void ActorObject::RevertHP() {
    BattleEntity* main = curEntity();
    if (main == nullptr) return;
    const int64_t old = main->hp;
    CurEntitiesFullHP();
    // The change is reported as damage, so healing is negative: from 30 to 100 HP gives -70.
    NotifyHPChanged(main, DamageInfo(old - main->hp, false, DamageSource::Other, false, -1));
}

void ActorObject::Clear() {
    // A fall or rebirth under way belongs to the released runner.
    StopAllCoroutines();
    BattleUnit::Clear();
    if (modelRoot) modelRoot->SetLocalRotation(engine::Quaternion::identity());
    curVelocity_ = 0.0f;
    actorState_ = ActorState::None;
    runningState_ = RunningState::None;
}

engine::Vector3 ActorObject::CameraLookAtPoint() {
    if (cameraLookAtTrans) {
        const engine::Vector3 p = cameraLookAtTrans->position();
        cameraLookAtPoint_ = {0.0f, p.y, p.z};
    }
    return cameraLookAtPoint_;
}

int64_t ActorObject::hp() const {
    BattleEntity* main = curEntity();
    return main != nullptr ? main->hp : 0;
}

int64_t ActorObject::hpMAX() const {
    BattleEntity* main = curEntity();
    return main != nullptr ? main->hpMAX : 0;
}

engine::Camera* ActorObject::stageCamera() const {
    IObjManagerProxy* proxy = objManagerProxy();
    return proxy != nullptr ? proxy->stageCamera() : nullptr;
}

void ActorObject::SetTrigger(int32_t id) {
    // Id 0 means no trigger; TriggerOf gives it for None, and the animation ids hold it until the
    // first one is set.
    if (id != 0 && actorAnimator) actorAnimator->SetTrigger(id);
}

void ActorObject::ResetTrigger(int32_t id) {
    if (actorAnimator) actorAnimator->ResetTrigger(id);
}

engine::Routine ActorObject::FallRoutine() {
    // The damage comes before the wait, the choice of the rebirth point after it. If no earlier
    // jump point is left by then, the next end point ahead of the runner stands in.
    if (BattleEntity* main = curEntity()) main->HandleFallDamage();
    co_yield engine::WaitForSeconds{0.5f};
    rebirthTrans = preJumpTrans_;
    if (!rebirthTrans) {
        IBattleManager* manager = battleManager();
        rebirthTrans = manager != nullptr ? manager->GetNextEndPoint(transform()->position().z) : nullptr;
    }
    SetActorState(ActorState::Rebirth);
}

engine::Routine ActorObject::RebirthRoutine() {
    co_yield engine::WaitForEndOfFrame{};
    // The runner is moved before onActorRebirth is invoked, so listeners find it at its new place.
    if (flyingAttitudeMgr != nullptr) flyingAttitudeMgr->SetRebirthPosition();
    onActorRebirth.Invoke();
    co_yield engine::WaitForSeconds{1.5f};
    SetActorState(ActorState::Normal);
    // Cleared so that the collider that caused the fall counts again.
    currRayHitObjId_ = 0;
}

ENGINE_COMPONENT_DEFINE(ActorObject)
