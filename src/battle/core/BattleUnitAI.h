#pragma once

// The AIs that steer enemy units: the standard AI (in along an entry path, work, out along an exit path,
// optionally in loops turning frantic) and the virus AI (straight drift that bounces off the sides and the
// top, wraps from the bottom, and slows down when hit).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/StageData.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/path/PathTypes.h"

namespace engine {
class Camera;
class Transform;
class VertexPath;
}  // namespace engine
class BattleUnit;

// The battle viewport controller of the running stage, as the AIs read it.
class IBattleViewportController {
public:
    virtual ~IBattleViewportController() = default;
    // The left and right x of the battle area at a depth.
    virtual engine::Vector2 CalcPlayerPosLimit(float posZ) const = 0;
    // The depth of the battle area's top and bottom edges.
    virtual void GetBattleTopDownLimit(float& top, float& down) const = 0;
};

// The running stage controller as the AIs read it; the stage sets itself here while it runs.
class IRunningStageController {
public:
    virtual ~IRunningStageController() = default;
    virtual engine::Camera* stageCamera() const = 0;
    virtual IBattleViewportController* vpController() const = 0;
};

struct RunningStage {
    static IRunningStageController* ins();
    static void Set(IRunningStageController* stage);
};

class IBattleUnitAI {
public:
    virtual ~IBattleUnitAI() = default;
    virtual BattleUnit* targetUnit() const = 0;
    virtual float rotationSpeed() const = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Startup() = 0;
    virtual void Dispose() = 0;
    // A part of the unit took damage.
    virtual void OnDamage() = 0;
};

template <class TData>
class BattleUnitAI : public IBattleUnitAI {
public:
    // Defined beside the AIs, where a unit is complete: the handle checks the unit's type on assignment.
    BattleUnitAI(BattleUnit* unit, std::shared_ptr<TData> aiData);
    BattleUnit* targetUnit() const override { return targetUnit_.get(); }
    void SetTargetUnit(BattleUnit* unit);
    float rotationSpeed() const override { return 1.0f; }
    void Update(float) override {}
    void Startup() override {}
    void Dispose() override {}
    void OnDamage() override {}

    std::shared_ptr<TData> data;

protected:
    engine::Ptr<BattleUnit> targetUnit_;
};

struct StandardUnitAIData {
    std::vector<float> walkCD;
    engine::EndOfPathInstruction walkType = engine::EndOfPathInstruction::Loop;
    bool isLook = false;
    bool isLookOnMoving = false;
    float rotationSpeed = 1.0f;
    std::shared_ptr<const engine::VertexPath> walkVertexPath;
    std::shared_ptr<const engine::VertexPath> enterVertexPath;
    std::shared_ptr<const engine::VertexPath> exitVertexPath;
    std::vector<StageData::BatchLoopAttr> loopAttr;
    float unitDuring = 0.0f;
    float unitReentryTime = 0.0f;
};

extern template class BattleUnitAI<StandardUnitAIData>;

class StandardUnitAI : public BattleUnitAI<StandardUnitAIData> {
public:
    using Data = StandardUnitAIData;
    enum class State : int32_t { Ready = 0, Entrying = 1, Working = 2, Exiting = 3, Sleeping = 4 };

    StandardUnitAI(BattleUnit* unit, std::shared_ptr<Data> data);

    float rotationSpeed() const override { return data ? data->rotationSpeed : 1.0f; }
    void Startup() override { SetState(State::Entrying); }
    void Update(float deltaTime) override;
    void SetState(State aState);
    void SetReentryTime(float aTime) {
        reentryTime = aTime;
        reentryCD = -1.0f;
    }
    void UpdateFrantic(float) {}

    float during() const { return during_; }
    void SetDuring(float v) { during_ = v; }
    State curState() const { return curState_; }
    bool isFrantic() const { return isFrantic_; }
    int32_t curFranticCount() const { return curFranticCount_; }
    float pathLoopCount() const { return pathLoopCount_; }
    float walkCDLeft() const { return walkCD; }
    const engine::VertexPath* enterVertexPath() const;
    const engine::VertexPath* exitVertexPath() const;
    const engine::VertexPath* walkVertexPath() const;
    const std::vector<StageData::BatchLoopAttr>* loopAttr() const;

    // Set by the stage: the unit has flown out and may be removed.
    std::function<void(BattleUnit*)> BattleUnitSleep;

private:
    void UpdateWorking(float deltaTime);
    void UpdateEntrying(float deltaTime);
    void ApplyFranticAttrs();
    float RandomWalkCD() const;
    const StageData::BatchLoopAttr* CurLoopRow() const;

    float during_ = 0.0f;
    State curState_ = State::Ready;
    float reentryTime = 0.0f;
    float reentryCD = -1.0f;
    float walkCD = -1.0f;
    float pathLoopCount_ = 0.0f;
    float walkTime = 0.0f;
    bool isFrantic_ = false;
    int32_t curFranticCount_ = 0;
};

struct VirusUnitAIData {
    std::vector<float> moveDir;
    float elasticForce = 0.0f;  // carried from the configuration; the drift does not use it
    float hitReactionTime = 0.0f;
    float hitSlowDownSpeed = 1.0f;
};

extern template class BattleUnitAI<VirusUnitAIData>;

class VirusUnitAI : public BattleUnitAI<VirusUnitAIData> {
public:
    using Data = VirusUnitAIData;
    enum class State : int32_t { Ready = 0, Working = 1, BeHit = 2 };

    VirusUnitAI(BattleUnit* unit, std::shared_ptr<Data> data, bool beBorn);

    void Startup() override;
    void Update(float deltaTime) override;
    void OnDamage() override { SetState(State::BeHit); }
    void SetState(State aState);
    void RefreshPlayerMoveState();
    engine::Transform* TargetUnitTrans();
    // The direction of a random angle of the list: one angle, a range of the first two, or straight down.
    static engine::Vector3 RandomDirection(const std::vector<float>& angles);

    State curState() const { return curState_; }
    const engine::Vector3& curMoveDir() const { return curMoveDir_; }
    float curHitSpeed() const { return curHitSpeed_; }
    float topLimit() const { return topLimit_; }
    float downLimit() const { return downLimit_; }
    // Whether the running stage and its viewport controller were there when the AI was made.
    bool hasStage() const { return hasStage_; }

    bool isBeBorn = false;
    std::vector<float> bornAngles{290.0f, 430.0f};

private:
    void Move();

    State curState_ = State::Ready;
    engine::Vector3 curMoveDir_{0.0f, 0.0f, -1.0f};
    float topLimit_ = 0.0f;
    float downLimit_ = 0.0f;
    engine::Vector2 leftRightLimit;
    bool isMoveToLeft = false;
    bool isMoveToUp = false;
    float curHitTime = 0.0f;
    float curHitSpeed_ = 1.0f;
    bool hasStage_ = false;
    engine::Ptr<engine::Transform> _targetUnitTrans;
};
