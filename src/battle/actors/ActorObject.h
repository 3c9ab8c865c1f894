#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>

#include "battle/core/BattleUnit.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The parkour runner (its running, jumps, falls and rebirth are still to come): a battle unit with one main
// part whose HP is its life. The map scrolls past it; the finger steers it sideways through the viewport, and
// the unit manager steps it.
class ActorObject : public BattleUnit {
    ENGINE_COMPONENT(ActorObject)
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

    ActorState actorState() const { return actorState_; }
    RunningState runningState() const { return runningState_; }
    const engine::Vector3& InitTargetPos() const { return initTargetPos_; }

    virtual void SetInitPos(const engine::Vector3& pos) {
        initTargetPos_ = pos;
        curY_ = pos.y;
    }
    virtual void SetActorState(ActorState state) { actorState_ = state; }
    // Sideways steering towards the viewport's runner target, every frame with the engine frame time.
    virtual void UpdateRunning(const engine::Vector3& target, float deltaTime) {
        (void)target;
        (void)deltaTime;
    }
    // The per-frame step the unit manager calls.
    virtual void UpdateState(float deltaTime) { (void)deltaTime; }
    // (0, y, z) of the authored look-at point, also kept as the last point handed out.
    virtual engine::Vector3 CameraLookAtPoint() { return cameraLookAtPoint_; }

    // Authored.
    engine::Transform* modelRoot = nullptr;
    engine::Transform* cameraLookAtTrans = nullptr;
    engine::Transform* terminalCameraPoint = nullptr;
    engine::Transform* collectItemAnchor = nullptr;

protected:
    ActorState actorState_ = ActorState::None;
    RunningState runningState_ = RunningState::None;
    engine::Vector3 initTargetPos_;
    engine::Vector3 cameraLookAtPoint_;
    float curY_ = 0.0f;

    BOOST_DESCRIBE_CLASS(ActorObject, (BattleUnit),
                         (modelRoot, cameraLookAtTrans, terminalCameraPoint, collectItemAnchor), (), ())
};
BOOST_DESCRIBE_ENUM(ActorObject::ActorState, None, Ready, Normal, EnterTerminal, Upstairs, EnterPortal,
                    ExitGuide, Fall, Rebirth)
BOOST_DESCRIBE_ENUM(ActorObject::RunningState, None, Running, Sprinting, Downslope, Jumping, Dropping,
                    Falling)
