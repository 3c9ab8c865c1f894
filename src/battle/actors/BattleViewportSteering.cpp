// The viewport's per-frame work: the time-scale ramp of bullet time, the finger, steering the fighter or the
// runner, and the camera following them.

#include <algorithm>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/CameraExtensions.h"
#include "foundation/CameraShake.h"

using Common::CameraExtensions;
using engine::Plane;
using engine::Vector2;
using engine::Vector3;

// Input is settled before UpdateCamera because the camera step reads inputDown. The time scale
// goes first, so a change of isSlow caused by this call's touch starts to move the scale on the
// next call. The three steps use owner without testing it and rely on the check here.
void BattleViewportController::UpdateState(float deltaTime) {
    if (!enabled() || owner == nullptr) return;
    UpdateTimeScale(deltaTime);
    UpdateInput();
    UpdateCamera(deltaTime);
}

// The target starts at the fighter's own position because UpdateCamera hands it to UpdateFlying
// even with no finger down; otherwise the fighter would head for an old point. Null drops both
// handles and leaves the target alone.
void BattleViewportController::SetPlayer(PlayerAircraft* value) {
    player = value;
    playerTransform = value != nullptr ? value->transform() : nullptr;
    if (value != nullptr) playerTargetPos = value->transform()->position();
}

void BattleViewportController::SetActor(ActorObject* actor) {
    actorObject = actor;
    actorTransform = actor != nullptr ? actor->transform() : nullptr;
    if (actor != nullptr) {
        actorTargetPos = actor->transform()->position();
        capturedActorPos = actorTargetPos;
    }
}

void BattleViewportController::SetIsSlow(bool value) {
    if (value == isSlow) return;
    isSlow = value;
    onTimescaleStateChanged.Invoke(value);
}

void BattleViewportController::ResetTimeScale() { engine::Time::SetTimeScale(workTimeScale); }

// Moves currTimeScale towards its goal without passing it: from 1.0 with a deltaTime of 0.02 the
// step is 0.04 and the scale becomes 0.96. Outside the Normal stage state it jumps straight to
// workTimeScale, while isSlow keeps its value.
void BattleViewportController::UpdateTimeScale(float deltaTime) {
    if (owner->GetCurrState() == StageState::Normal) {
        // The ramp runs on scaled time, so it moves by twice the current scale per real second.
        const float step = kTimeScaleRampSpeed * deltaTime;
        if (isSlow) {
            if (currTimeScale > kSlowTimeScale)
                currTimeScale = std::max(kSlowTimeScale, currTimeScale - step);
            else if (currTimeScale < kSlowTimeScale)
                currTimeScale = kSlowTimeScale;
        } else {
            if (currTimeScale < workTimeScale)
                currTimeScale = std::min(workTimeScale, currTimeScale + step);
            else if (currTimeScale > workTimeScale)
                currTimeScale = workTimeScale;
        }
    } else {
        currTimeScale = workTimeScale;
    }
    // Compared with the engine's own scale, so a value set elsewhere, by ResetTimeScale for
    // instance, gives way to currTimeScale on the next call.
    if (engine::Time::timeScale() != currTimeScale) engine::Time::SetTimeScale(currTimeScale);
}

void BattleViewportController::UpdateInput() {
    bool down = false;
    if (engine::Input::touchCount() > 0) {
        switch (engine::Input::GetTouch(0).phase) {
            case engine::TouchPhase::Began:
                // The decision made here holds for the rest of the touch: the Moved and Stationary
                // phases read touchBeganOnUI, so a finger that slides off a button does not start
                // steering.
                if (IsTouchOverUI())
                    touchBeganOnUI = true;
                else
                    down = true;
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                touchBeganOnUI = false;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                down = !touchBeganOnUI;
                break;
        }
    }
    SetInputDown(down);

    if (!owner->IsBattlingState()) return;
    const PlayerAircraft* fighter = player.get();
    // The finger's state has already been recorded above, so once the release is over the lines
    // below apply it again, and bullet time returns if the finger is still off.
    if (fighter != nullptr && fighter->isUltimateSkillReleasing()) {
        SetIsSlow(false);
        return;
    }
    // Only once the finger has changed at least once: before that the two are equal.
    if (prevInputDown == inputDown) return;
    if (inputDown) initEnterBattleFlag = false;
    // Entering the stage, the fighter flies on at full speed until the player's first touch.
    if (!inputDown && initEnterBattleFlag) return;
    // Reached on every battling frame after the first press, not just on a change, since
    // prevInputDown stays the opposite of inputDown. SetIsSlow ignores repeats, so the event still
    // fires once per change. When switching is not allowed, isSlow keeps its last value.
    if (owner->CanSwitchTimeScale()) SetIsSlow(!inputDown);
}

// Everything after the first test runs once per press or release. Both pull the target back to
// where the unit is now, so on release it stops making for the finger's last place.
void BattleViewportController::SetInputDown(bool value) {
    if (value == inputDown) return;
    if (owner != nullptr && owner->IsFlyingState()) {
        if (const engine::Transform* t = playerTransform.get()) playerTargetPos = t->position();
        playerOffset = Vector3::zero();
    }
    if (owner != nullptr && owner->IsParkourState()) {
        if (const engine::Transform* t = actorTransform.get()) actorTargetPos = t->position();
    }
    prevInputDown = inputDown;
    // The old inputDown still tells a press from a release here, which is why it is assigned last.
    // CalcPlayerOffset replaces the zero offset set above; without a fighter or camera the offset
    // is left as it was.
    if (!inputDown && value) {
        CalcPlayerOffset();
        touchBeganPos = GetTouchPosition();
    } else {
        touchBeganPos = Vector2::zero();
        startTouchMoved = false;
    }
    inputDown = value;
}

// Latches: once the finger has travelled far enough the answer stays true, even if it returns to
// its starting point, until SetInputDown clears the flag on release.
bool BattleViewportController::isStartMove() {
    if (!inputDown) return startTouchMoved;
    if (!startTouchMoved && Vector2::Distance(GetTouchPosition(), touchBeganPos) >= kStartMoveDistance)
        startTouchMoved = true;
    return startTouchMoved;
}

bool BattleViewportController::IsTouchOverUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    engine::PointerEventData data(events);
    data.position = GetTouchPosition();
    data.pressPosition = data.position;
    pointerOverList.clear();
    events->RaycastAll(data, pointerOverList);
    return !pointerOverList.empty();
}

Vector2 BattleViewportController::GetTouchPosition() const {
    if (engine::Input::touchCount() <= 0) return Vector2::zero();
    return engine::Input::GetTouch(0).position;
}

// Keeps the gap between finger and fighter, so a press does not make the fighter jump under the
// finger. With the fighter at x 0, z 5 and the touch landing at x 1, z 2, the offset is (-1, 0,
// 3); UpdateCamera adds it to each later touch point. The plane passes through the fighter's
// height, hence the negated y.
void BattleViewportController::CalcPlayerOffset() {
    const engine::Transform* t = playerTransform.get();
    const engine::Camera* cam = stageCamera.get();
    if (t == nullptr || cam == nullptr) return;
    const Vector3 fighterPos = t->position();
    const Vector2 touch = GetTouchPosition();
    Vector3 point = Vector3::zero();
    CameraExtensions::ScreenToPlanePoint(*cam, point, Vector3(touch.x, touch.y, 0.0f), CameraPosition(),
                                         Plane(Vector3::up(), -fighterPos.y));
    playerOffset = fighterPos - point;
}

// The finger sets the target, the unit is stepped towards it, and the camera is placed last, so
// that it follows the unit's position after this frame's step.
void BattleViewportController::UpdateCamera(float deltaTime) {
    const engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return;
    PlayerAircraft* fighter = player.get();
    ActorObject* actor = actorObject.get();
    const Vector2 touch = GetTouchPosition();

    if (owner->IsBattlingState() && inputDown) {
        Vector3 point;
        if (CameraExtensions::ScreenToPlanePoint(*cam, point, Vector3(touch.x, touch.y, 0.0f),
                                                 CameraPosition(), battlePlane_)) {
            playerTargetPos = point + playerOffset;
        }
        // A ray that misses keeps the last target as it was, rather than moving it by the offset again.
        ClampToScreen(playerTargetPos);
    } else if (owner->IsParkourState() && inputDown && actor != nullptr) {
        const BattleViewportSetting& setting = workSetting();
        const Vector3 actorPos = actor->transform()->position();
        // Rebuilt from the runner's present height each time, so the plane follows the runner up
        // or down.
        parkourPlane = Plane(Vector3::up(), -actorPos.y);
        // The touch's x is taken on one fixed screen row, so only the finger's sideways place counts.
        const Vector3 through =
            cam->ScreenToWorldPoint(Vector3(touch.x, setting.parkourActorInitPos.y, 10.0f));
        const Vector3 camPos = CameraPosition();
        // Stays at the runner's present x if the ray misses the plane. The clamp applies either
        // way: with a move limit of 0.5, a hit at x 0.8 gives 0.5.
        float x = actorPos.x;
        float enter = 0.0f;
        const engine::Ray ray(camPos, through - camPos);
        if (parkourPlane.Raycast(ray, enter)) x = ray.GetPoint(enter).x;
        x = engine::Mathf::Clamp(x, -setting.parkourMoveLimit, setting.parkourMoveLimit);
        actorTargetPos = Vector3(x, actorPos.y, actorPos.z);
    }

    if (owner->IsFlyingState() && fighter != nullptr)
        fighter->UpdateFlying(playerTargetPos, engine::Time::deltaTime());
    else if (owner->IsParkourState() && actor != nullptr)
        actor->UpdateRunning(actorTargetPos, engine::Time::deltaTime());

    // Returning here also holds back the shake's UpdateTime, not only the following.
    if (!owner->CanMoveCamera()) return;
    if (fighter != nullptr && fighter->flyingState() == FlyingState::Parkour)
        UpdateParkouringStateCameraTrans(deltaTime);
    else
        UpdateBattlingStateCameraPos();
    if (::CameraShake* shake = cameraShake.get()) shake->UpdateTime(deltaTime);
}

// Maps the fighter's place between its limits onto the camera's travel. With limits -4 and 4 and
// the fighter at x 2 the fraction is 0.75, and a nowCameraLimit of 1 puts the camera at x 0.5.
// Only x is retargeted; y and z come from the camera itself.
void BattleViewportController::UpdateBattlingStateCameraPos() {
    const engine::Transform* fighter = playerTransform.get();
    engine::Transform* camT = stageCamTransform.get();
    if (fighter == nullptr || camT == nullptr) return;
    const Vector3 fighterPos = fighter->position();
    const Vector2 lr = CalcPlayerPosLimit(fighterPos.z);
    const float width = lr.y - lr.x;
    // Limits with no width between them would divide by zero; 0.5 centres the camera instead.
    const float fraction = width != 0.0f ? engine::Mathf::Clamp01((fighterPos.x - lr.x) / width) : 0.5f;
    Vector3 target = camT->position();
    target.x = engine::Mathf::Lerp(-nowCameraLimit, nowCameraLimit, fraction);
    const BattleViewportSetting& setting = workSetting();
    if (setting.useSmooth) {
        camT->SetPosition(Vector3::SmoothDamp(camT->position(), target, camCurrVelocity, setting.smoothTime,
                                              setting.maxSpeed, engine::Time::deltaTime()));
    } else {
        camT->SetPosition(target);
    }
}

// Chooses the camera move by the runner's state; a state without a case leaves the camera where it
// is. Both guide-stage moves start from terminalCamPos and share animTimer, so these must hold the
// right start values before the state is entered.
void BattleViewportController::UpdateParkouringStateCameraTrans(float deltaTime) {
    ActorObject* actor = actorObject.get();
    engine::Transform* camT = stageCamTransform.get();
    if (actor == nullptr || camT == nullptr) return;
    const bool guide = owner->IsGuideStage();
    using State = ActorObject::ActorState;
    switch (actor->actorState()) {
        case State::Normal:
        case State::EnterTerminal:
            ActorNormalStateCamera();
            break;
        case State::Upstairs: {
            if (!guide) {
                ActorNormalStateCamera();
                break;
            }
            const engine::Transform* terminal = actor->terminalCameraPoint;
            if (terminal == nullptr) break;
            // The timer itself is the curve's input here, so this move lasts one second of
            // deltaTime whatever animDuration says.
            if (animTimer > 1.0f) animTimer = 1.0f;
            const float eased = animCurve.Evaluate(animTimer);
            camT->SetPosition(Vector3::LerpUnclamped(terminalCamPos, terminal->position(), eased));
            // Taken after SetPosition, because the look direction depends on the camera's new
            // place.
            const engine::Quaternion look =
                engine::Quaternion::LookRotation(actor->CameraLookAtPoint() - camT->position());
            // Turns from the current rotation, not from a stored one, so each frame covers a share
            // of the angle that is left.
            camT->SetLocalRotation(engine::Quaternion::Slerp(camT->localRotation(), look, eased));
            animTimer += deltaTime;
            break;
        }
        case State::EnterPortal: {
            if (!guide) break;
            const engine::Transform* terminal = actor->terminalCameraPoint;
            if (terminal == nullptr) break;
            const float t = std::min(animTimer, animDuration);
            // Here the timer is scaled by animDuration: 0.5 of 2 gives 0.25. A duration of zero
            // goes straight to the end of the curve.
            const float fraction = animDuration > 0.0f ? t / animDuration : 1.0f;
            const float y = engine::Mathf::LerpUnclamped(terminalCamPos.y, terminal->position().y + 2.0f,
                                                         animCurve.Evaluate(fraction));
            // Only the height is animated; z is the one ActorNormalStateCamera last stored.
            camT->SetPosition(Vector3(0.0f, y, camTargetPos.z));
            animTimer += deltaTime;
            if (animTimer >= animDuration) actor->SetActorState(State::ExitGuide);
            break;
        }
        case State::Rebirth:
            // Placed directly, with neither smoothing nor the sideways limit.
            camT->SetPosition(actor->transform()->position() - (actor->InitTargetPos() - parkourCamPos));
            break;
        default:
            break;
    }
}

// Keeps the camera at the offset it has from the runner's initial target, then squeezes x into the
// camera's smaller range. With both start x values at 0, a move limit of 0.5 and a camera limit of
// 0.4, a runner at x 0.25 gives a fraction of 0.75 and a camera x of 0.2.
void BattleViewportController::ActorNormalStateCamera() {
    ActorObject* actor = actorObject.get();
    engine::Transform* camT = stageCamTransform.get();
    if (actor == nullptr || camT == nullptr) return;
    const BattleViewportSetting& setting = workSetting();
    camTargetPos = actor->transform()->position() - (actor->InitTargetPos() - parkourCamPos);
    const float range = 2.0f * setting.parkourMoveLimit;
    const float fraction =
        range != 0.0f ? engine::Mathf::Clamp01((camTargetPos.x + setting.parkourMoveLimit) / range) : 0.5f;
    camTargetPos.x = engine::Mathf::Lerp(-setting.parkourCameraLimit, setting.parkourCameraLimit, fraction);
    if (setting.useSmooth) {
        // Only x is smoothed; y and z are set at once, so the camera does not lag behind the run.
        // curVelocity must persist between frames for the damping to work.
        const float x = engine::Mathf::SmoothDamp(camT->position().x, camTargetPos.x, curVelocity,
                                                  setting.parkourCameraSmoothTime, actor->MoveSpeed(),
                                                  engine::Time::deltaTime());
        camT->SetPosition(Vector3(x, camTargetPos.y, camTargetPos.z));
    } else {
        camT->SetPosition(camTargetPos);
    }
}
