/*
 * Moves and banks the fighter and steps its parts. InitProperties casts the authored screen points
 * into world targets, SetFlyingState restarts the timer of the phase it enters, and
 * UpdateFlightPhase then moves the fighter along that phase from the stored targets. Enter and
 * ExitCabin lead into Battling by themselves, EnterCabin ends in None, and Ready and EnterPortal
 * hold their last point until someone sets another state. UpdateFlying and GlideToward leave their
 * speed in currVelocity_, which UpdateRotation turns into a bank.
 */
#include "battle/actors/PlayerAircraft.h"

#include "battle/actors/FighterAddOns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "foundation/CameraExtensions.h"

PlayerAircraft::PlayerAircraft() {
    activeSkillDatas.reserve(4);
    releasingActiveSkillDatas.reserve(4);
    tmpSkillDatas.reserve(4);
    tmpSkillIds.reserve(4);
}

PlayerAircraft::~PlayerAircraft() = default;

void PlayerAircraft::Awake() {
    SkyObject::Awake();
    // A slow fighter banks hard, a fast one gently.
    const float t = engine::Mathf::InverseLerp(0.1f, 1.2f, MoveSpeed() / 11.0f);
    // A MoveSpeed of 1.1 gives t 0 and a ratio of 28, 13.2 gives t 1 and a ratio of 2, and 7.15
    // lies halfway with 15.
    ratio_ = engine::Mathf::Lerp(2.0f, 28.0f, 1.0f - t);
}

engine::Camera* PlayerAircraft::stageCamera() const {
    IObjManagerProxy* proxy = objManagerProxy();
    return proxy != nullptr ? proxy->stageCamera() : nullptr;
}

// Finds where the view ray through a screen point meets the horizontal plane at height planeY; the
// plane takes the height negated, as its distance term. Without a camera the answer is cameraPos
// itself.
engine::Vector3 PlayerAircraft::CastViewport(const engine::Vector3& viewportPoint,
                                             const engine::Vector3& cameraPos, float planeY) const {
    engine::Camera* cam = stageCamera();
    if (cam == nullptr) return cameraPos;
    return Common::CameraExtensions::ViewportToPlanePoint(*cam, viewportPoint, cameraPos,
                                                          engine::Plane(engine::Vector3::up(), -planeY));
}

void PlayerAircraft::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                    int32_t unitLevel, const BattleUnitProperty& unitProperty) {
    SkyObject::InitProperties(objId, nodePath, unitLevel, unitProperty);
    flyingState_ = FlyingState::None;
    readyTimer = enterTimer = enterCabinTimer = exitCabinTimer = enterPortalTimer = 0.0f;
    enterCabinStep = enterPortalStep = 1;
    if (BattleEntity* main = curEntity()) {
        main->AddManualShootEmittingSys(static_cast<int32_t>(EmittingPartType::UltimateLaser));
        main->AddManualShootEmittingSys(static_cast<int32_t>(EmittingPartType::UltimateBomb));
        main->AddManualShootEmittingSys(static_cast<int32_t>(EmittingPartType::ActiveSkill));
    }
    engine::Camera* cam = stageCamera();
    const engine::Vector3 camPos = cam != nullptr ? cam->transform()->position() : engine::Vector3::zero();
    // The targets are worked out once, from the camera's place at this moment, so enterParam must
    // be filled in before and later changes to it do not move them. Ready and enter share one
    // screen point at different heights: the fighter first climbs the screen at initPlanePos, then
    // sinks to height 0.
    initTargetPos_ = CastViewport(enterParam.initPos, camPos, enterParam.initPlanePos);
    readyTargetPos_ = CastViewport(enterParam.readyPos, camPos, enterParam.initPlanePos);
    enterTargetPos_ = CastViewport(enterParam.readyPos, camPos, 0.0f);
    portalTargetPos_ = CastViewport(enterParam.middlePos, camPos, 0.0f);
}

// Needs InitProperties first, which computes the target used here.
void PlayerAircraft::InitPosition() { transform()->SetPosition(initTargetPos_); }

engine::Vector3 PlayerAircraft::MiddleColumnTarget(float planeY) const {
    engine::Camera* cam = stageCamera();
    if (cam == nullptr) return transform()->position();
    const engine::Vector3 p = transform()->position();
    // Keeps the fighter's height on the screen and changes only its column to the middle. The x of
    // both the point and the camera is taken as 0, so a camera shifted sideways does not shift the
    // target.
    const float v = cam->WorldToViewportPoint({0.0f, p.y, p.z}).y;
    const engine::Vector3 camPos = cam->transform()->position();
    return CastViewport({0.5f, v, 0.0f}, {0.0f, camPos.y, camPos.z}, planeY);
}

// Setting the state the fighter is already in restarts that phase from its first step. The cabin
// and portal targets depend on where the fighter is now, so they are taken here and not in
// InitProperties. The attitude manager is told last, when flyingState_ already holds the new
// value.
void PlayerAircraft::SetFlyingState(FlyingState state) {
    switch (state) {
        case FlyingState::Ready:
            readyTimer = 0.0f;
            break;
        case FlyingState::Enter:
            enterTimer = 0.0f;
            break;
        case FlyingState::EnterCabin:
            enterCabinTimer = 0.0f;
            enterCabinStep = 1;
            enterCabinTargetPos_ = MiddleColumnTarget(enterParam.initPlanePos);
            break;
        case FlyingState::ExitCabin:
            exitCabinTimer = 0.0f;
            exitCabinStep = 1;
            break;
        case FlyingState::EnterPortal:
            enterPortalStep = 1;
            enterPortalTimer = 0.0f;
            enterPortalTargetPos_ = MiddleColumnTarget(0.0f);
            break;
        default:
            break;
    }
    flyingState_ = state;
    if (flyingAttitudeMgr != nullptr) flyingAttitudeMgr->OnPlayerFlyStateChanged(state);
}

void PlayerAircraft::UpdateFlying(const engine::Vector3& tgtPos, float deltaTime) {
    engine::Transform* t = transform();
    // The speed limit grows with the frame time: at 1/60 of a second it equals MoveSpeed, at 1/30
    // it is twice that. SmoothDamp also writes currVelocity_, so the rotation has to follow it.
    t->SetPosition(engine::Vector3::SmoothDamp(t->position(), tgtPos, currVelocity_, smoothTime(),
                                               MoveSpeed() * 60.0f * deltaTime, deltaTime));
    UpdateRotation(deltaTime);
}

void PlayerAircraft::UpdateRotation(float deltaTime) {
    rk4_.b = 5.0f;
    // Only the shown angle is clamped, not the spring. With ratio 15 and a sideways speed of 2 the
    // spring heads for 30, while the model stops at poseRotMin, -8 by default. Moving right
    // therefore gives a negative angle, and the model stays at its limit until the spring comes
    // back inside it.
    rk4_.Target = ratio_ * currVelocity_.x;
    rk4_.Update(deltaTime);
    const float angle = engine::Mathf::Clamp(-rk4_.state.x, moveParam.poseRotMin, moveParam.poseRotMax);
    if (engine::GameObject* root = modelRoot.get())
        root->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::forward()));
}

// A second call before arrival replaces both target and callback, so the first callback is never
// run.
void PlayerAircraft::MoveTo(const engine::Vector3& tgtPos, std::function<void()> callback) {
    finalMoveTgtPos_ = tgtPos;
    moveFinishCallback_ = std::move(callback);
    ToMove(tgtPos);
}

void PlayerAircraft::UpdateMove(float deltaTime) {
    if (!IsMoving()) return;
    engine::Transform* t = transform();
    const engine::Vector3 d = finalMoveTgtPos_ - t->position();
    const float step = MoveSpeed() * deltaTime;
    // A step that would reach or pass the target lands on it exactly: at speed 11 and 0.02 seconds
    // the step is 0.22, so a target 0.1 away is taken at once. A distance of zero ends here too,
    // so no zero vector is normalized below.
    if (step >= d.magnitude()) {
        t->SetPosition(finalMoveTgtPos_);
        StopMove();
        // The callback may start the next move: take it out first.
        std::function<void()> cb = std::move(moveFinishCallback_);
        // A moved-from std::function may still hold something, so it is emptied before the call;
        // doing it afterwards would wipe a callback set by a new MoveTo.
        moveFinishCallback_ = nullptr;
        if (cb) cb();
        return;
    }
    t->SetPosition(t->position() + d.normalized() * step);
}

void PlayerAircraft::ReturnVoyage() {
    MoveTo(transform()->position() + engine::Vector3(0.0f, 0.0f, 15.0f), nullptr);
}

void PlayerAircraft::GlideToward(const engine::Vector3& target, float deltaTime) {
    engine::Transform* t = transform();
    t->SetPosition(engine::Vector3::SmoothDamp(t->position(), target, currVelocity_, 0.3f, deltaTime * 360.0f,
                                               deltaTime));
}

void PlayerAircraft::UpdateFlightPhase(float deltaTime) {
    engine::Transform* t = transform();
    const float smoothDt = engine::Time::smoothDeltaTime();
    switch (flyingState_) {
        case FlyingState::Ready: {
            // The timer is clamped before use and advanced after, so the phase never passes 1 and
            // the end point is shown on the update after the time is up. A duration of zero counts
            // as finished.
            readyTimer = engine::Mathf::Min(readyTimer, enterParam.readyDuration);
            const float phase =
                enterParam.readyDuration > 0.0f ? readyTimer / enterParam.readyDuration : 1.0f;
            t->SetPosition(engine::Vector3::LerpUnclamped(initTargetPos_, readyTargetPos_,
                                                          enterParam.readyAnimCurve.Evaluate(phase)));
            UpdateRotation(deltaTime);
            readyTimer += deltaTime;
            break;
        }
        case FlyingState::Enter: {
            enterTimer = engine::Mathf::Min(enterTimer, enterParam.enterDuration);
            const float phase =
                enterParam.enterDuration > 0.0f ? enterTimer / enterParam.enterDuration : 1.0f;
            enteringPos_ = engine::Vector3::LerpUnclamped(readyTargetPos_, enterTargetPos_,
                                                          enterParam.enterAnimCurve.Evaluate(phase));
            // Closes part of the gap each frame, 0.08 of it at 1/60 of a second, which softens the
            // jump from the previous position.
            t->SetPosition(engine::Vector3::Lerp(t->position(), enteringPos_, smoothDt * 4.8f));
            UpdateRotation(deltaTime);
            enterTimer += deltaTime;
            if (enterTimer >= enterParam.enterDuration) SetFlyingState(FlyingState::Battling);
            break;
        }
        case FlyingState::EnterCabin:
        case FlyingState::EnterPortal: {
            const bool cabin = flyingState_ == FlyingState::EnterCabin;
            float& timer = cabin ? enterCabinTimer : enterPortalTimer;
            int32_t& step = cabin ? enterCabinStep : enterPortalStep;
            // Step 1 glides to the middle column for half a second. Step 2 then starts from
            // wherever the glide got to, not from its target, so there is no jump, and takes 4
            // seconds: at 2 seconds the curve is read at 0.5.
            if (step == 1) {
                timer = engine::Mathf::Min(timer, 0.5f);
                GlideToward(cabin ? enterCabinTargetPos_ : enterPortalTargetPos_, deltaTime);
                UpdateRotation(deltaTime);
                timer += deltaTime;
                if (timer >= 0.5f) {
                    capturedPos_ = t->position();
                    step = 2;
                    timer = 0.0f;
                }
            } else {
                timer = engine::Mathf::Min(timer, 4.0f);
                t->SetPosition(
                    engine::Vector3::LerpUnclamped(capturedPos_, cabin ? readyTargetPos_ : portalTargetPos_,
                                                   enterParam.readyAnimCurve.Evaluate(timer * 0.25f)));
                UpdateRotation(deltaTime);
                timer += deltaTime;
                if (cabin && timer >= 4.0f) SetFlyingState(FlyingState::None);
            }
            break;
        }
        case FlyingState::ExitCabin: {
            // Step 1 only waits 1.2 seconds without moving the fighter; step 2 flies in for one
            // second, so its timer can be read as the curve's phase directly.
            if (exitCabinStep == 1) {
                exitCabinTimer = engine::Mathf::Min(exitCabinTimer, 1.2f);
                exitCabinTimer += deltaTime;
                if (exitCabinTimer >= 1.2f) {
                    exitCabinStep = 2;
                    exitCabinTimer = 0.0f;
                }
            } else {
                exitCabinTimer = engine::Mathf::Min(exitCabinTimer, 1.0f);
                enteringPos_ = engine::Vector3::LerpUnclamped(
                    readyTargetPos_, enterTargetPos_, enterParam.enterAnimCurve.Evaluate(exitCabinTimer));
                t->SetPosition(engine::Vector3::Lerp(t->position(), enteringPos_, smoothDt * 4.8f));
                UpdateRotation(deltaTime);
                exitCabinTimer += deltaTime;
                if (exitCabinTimer >= 1.0f) SetFlyingState(FlyingState::Battling);
            }
            break;
        }
        default:
            break;
    }
}

void PlayerAircraft::UpdateState(float deltaTime) {
    // Taken before the base step so that a change can be noticed after it; going on would step
    // skills, flight and add-ons of a fighter that has already been cleared.
    const uint32_t released = releaseCount();
    SkyObject::UpdateState(deltaTime);
    // A revival handler or a death may have cleared the fighter inside the base step.
    if (released != releaseCount()) return;
    UpdateActiveSkills(deltaTime);
    UpdateUltimateSkill(deltaTime);
    UpdateFlightPhase(deltaTime);
    UpdateBuffEffects(deltaTime);
    UpdateUAVs(deltaTime);
    UpdateArmors(deltaTime);
    UpdateExtensions(deltaTime);
    UpdateExtAircrafts(deltaTime);
    UpdatePetControllers(deltaTime);
}

ENGINE_COMPONENT_DEFINE(PlayerAircraft)
