#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>

#include "battle/core/BattleUnit.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
}  // namespace engine

class IActorAttitudeManager;

// The parkour runner: a battle unit with one main part whose HP is its life. The map scrolls past it; the
// finger steers it sideways through the viewport, and the unit manager steps it. It keeps to the ground with
// a downward ray, reacts to the tagged ground of the course, jumps in an arc to the next jump end point,
// falls through gaps and is reborn at its last jump point after falling into a dead area.
class ActorObject : public BattleUnit {
    ENGINE_COMPONENT_DECLARED(ActorObject)
public:
    enum class ActorState : int32_t {
        None = 0,
        Ready = 1,
        Normal = 2,
        EnterTerminal = 3,
        Upstairs = 4,
        EnterPortal = 5,
        ExitGuide = 6,
        Fall = 7,
        Rebirth = 8,
    };
    enum class RunningState : int32_t {
        None = 0,
        Running = 1,
        Sprinting = 2,
        Downslope = 3,
        Jumping = 4,
        Dropping = 5,
        Falling = 6,
    };

    // The animator triggers (hashes of the animator state names). The runner templates' animators are
    // authored against these names, so they stay as they are even where two read swapped.
    static const int32_t ActorIdleAniID;
    static const int32_t ActorRunAniID;
    static const int32_t ActorRollAniID;
    static const int32_t ActorSprintAniID;
    static const int32_t ActorJumpAniID;
    static const int32_t ActorJumpDownAniID;
    static const int32_t ActorAttackAniID;
    static const int32_t ActorFallAniID;

    // The engine layer of the course's ground colliders, the only one the ground ray looks at.
    static constexpr int32_t kGroundLayer = 19;
    static constexpr int32_t kGroundLayerMask = 1 << kGroundLayer;

    static constexpr const char* kTagDeadArea = "RunDeadArea";
    static constexpr const char* kTagDownSlope = "DownSlope";
    static constexpr const char* kTagSpeedUp = "SpeedUp";
    static constexpr const char* kTagJumpStart = "JumpStartPoint";
    static constexpr const char* kTagJumpEnd = "JumpEndPoint";

    ActorState actorState() const { return actorState_; }
    RunningState runningState() const { return runningState_; }
    const engine::Vector3& InitTargetPos() const { return initTargetPos_; }

    void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath, int32_t unitLevel,
                        const BattleUnitProperty& unitProperty) override;
    virtual void SetInitPos(const engine::Vector3& pos) {
        initTargetPos_ = pos;
        curY_ = pos.y;
    }
    void InitPosition();
    // Keeps the current height unless isSetYPos; the course's first jump end point becomes the fallback
    // rebirth point.
    void SetPosition(const engine::Vector3& pos, bool isSetYPos);
    virtual void SetActorState(ActorState state);
    void SetRunningState(RunningState state);
    // Sideways steering towards the viewport's runner target, every frame with the engine frame time.
    virtual void UpdateRunning(const engine::Vector3& target, float deltaTime);
    // The per-frame step the unit manager calls.
    void UpdateState(float deltaTime) override;
    void ToRevival() override;
    void RevertHP();
    void Clear() override;
    // (0, y, z) of the authored look-at point, also kept as the last point handed out.
    virtual engine::Vector3 CameraLookAtPoint();

    // HP and HP max of the main part (0 without one).
    int64_t hp() const;
    int64_t hpMAX() const;
    engine::Camera* stageCamera() const;

    // The steps of the per-frame work, open for the tests that drive them one by one.
    void UpdateGravity(float dt);
    void UpdateJump(float dt);
    void UpdateEnterSupplyAnim(float deltaTime);
    void UpdateRotation();
    void HandleShoot();

    // Authored.
    engine::Ptr<engine::Transform> modelRoot;
    engine::Ptr<engine::Animator> actorAnimator;
    float poseRotMin = 0.0f;
    float poseRotMax = 0.0f;
    float rotSpeed = 30.0f;
    float m_SmoothMoveSpeed = 20.0f;
    engine::Ptr<engine::Transform> cameraLookAtTrans;
    engine::Ptr<engine::Transform> terminalCameraPoint;
    engine::Ptr<engine::Transform> collectItemAnchor;
    engine::Ptr<engine::Transform> rayTrans;
    engine::Vector3 gravity;
    float rayDistance = 1.0f;
    float actorToGroundDistance = 1.0f;
    float g = -10.0f;

    // Set by the stage when the runner is created; none runs the runner on its own.
    IActorAttitudeManager* flyingAttitudeMgr = nullptr;
    // Where the runner is reborn after a fall (the attitude manager reads it).
    engine::Ptr<engine::Transform> rebirthTrans;
    // Where the runner is led when entering the terminal (x set by the stage, y and z kept).
    engine::Vector3 enterSupplyTargetPos;
    engine::Event<> onActorRebirth;

    // What the runner is doing, for the stage, the viewport and the tests.
    const engine::Vector3& movePos() const { return movePos_; }
    const engine::RaycastHit& raycastHit() const { return raycastHit_; }
    float curY() const { return curY_; }
    float jumpDuration() const { return jumpDuration_; }
    float jumpTimer() const { return jumpTimer_; }
    const engine::Vector3& jumpSpeed() const { return jumpSpeed_; }
    const engine::Vector3& startJumpPoint() const { return startJumpPoint_; }
    const engine::Vector3& endJumpPoint() const { return endJumpPoint_; }
    engine::Transform* endJumpTrans() const { return endJumpTrans_.get(); }
    engine::Transform* preJumpTrans() const { return preJumpTrans_.get(); }
    int32_t currRayHitObjId() const { return currRayHitObjId_; }
    int32_t curAniID() const { return curAniID_; }
    int32_t lastAniID() const { return lastAniID_; }
    float curVelocity() const { return curVelocity_; }

protected:
    void SetTrigger(int32_t id);
    void ResetTrigger(int32_t id);
    // False (after a warning) when there is nothing to jump to: no end point ahead or no map speed.
    bool StartJump();
    engine::Routine FallRoutine();
    engine::Routine RebirthRoutine();

    ActorState actorState_ = ActorState::None;
    RunningState runningState_ = RunningState::None;
    engine::Vector3 initTargetPos_;
    engine::Vector3 cameraLookAtPoint_;
    engine::Vector3 movePos_;
    engine::RaycastHit raycastHit_;
    float curY_ = 0.0f;
    float jumpDuration_ = 0.0f;
    float jumpTimer_ = 0.0f;
    float dTime_ = 0.0f;
    engine::Vector3 jumpSpeed_;
    engine::Vector3 jumpGravity_;
    engine::Ptr<engine::Transform> preJumpTrans_;
    int32_t currRayHitObjId_ = 0;
    int32_t curAniID_ = 0;
    int32_t lastAniID_ = 0;
    float curVelocity_ = 0.0f;
    engine::Vector3 startJumpPoint_;
    engine::Vector3 endJumpPoint_;
    engine::Ptr<engine::Transform> endJumpTrans_;

    BOOST_DESCRIBE_CLASS(ActorObject, (BattleUnit),
                         (modelRoot, actorAnimator, poseRotMin, poseRotMax, rotSpeed, m_SmoothMoveSpeed,
                          cameraLookAtTrans, terminalCameraPoint, collectItemAnchor, rayTrans, gravity,
                          rayDistance, actorToGroundDistance, g),
                         (), ())
};
BOOST_DESCRIBE_ENUM(ActorObject::ActorState, None, Ready, Normal, EnterTerminal, Upstairs, EnterPortal,
                    ExitGuide, Fall, Rebirth)
BOOST_DESCRIBE_ENUM(ActorObject::RunningState, None, Running, Sprinting, Downslope, Jumping, Dropping,
                    Falling)

// The flying-attitude manager as the runner sees it: it relays the runner's states to the map and the camera,
// drives the guide aircraft and puts the runner and the map back after a fall.
class IActorAttitudeManager {
public:
    virtual ~IActorAttitudeManager() = default;
    virtual void OnActorStateChanged(ActorObject::ActorState state) = 0;
    virtual void OnRunningStateChanged(ActorObject::RunningState state) = 0;
    // The runner to its rebirth point (x, y + 0.08, its own depth), the map shifted to bring the point
    // under it, the viewport's runner targets to the new position.
    virtual void SetRebirthPosition() = 0;
    virtual void UpdateGuideAircraftGo(float dt) = 0;
    virtual void RefreshGuideAircraftOnPlatformPos() = 0;
    virtual void CancelSpeedUpState() = 0;
};
