#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/PetControllerBase.h"
#include "config/BattleAttr.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class BattleUnit;
class PetConfig;
class PlayerAircraft;

// A pet group folded inside the fighter's cabin until the fighter has a target for its pets: then the pets
// leave for ready points beside the fighter, dash to a formation around a shared anchor near the target and
// shoot while inside it, wait a moment once the target is gone, fly back to their ready points and finally
// re-enter the cabin. `Init` takes the group's `PetConfig` as its third argument.
class HornetPetController : public PetControllerBase {
public:
    enum class State : int32_t {
        None = 0,
        Ready = 1,
        ExitCabin = 2,
        EnterCabin = 3,
        BattleReady = 4,
        Tracking = 5,
        TrackingIdle = 6,
        TrackingBack = 7,
    };
    static constexpr int32_t kMaxPets = 8;
    static constexpr const char* kAnchorName = "[PetAnchor]";
    // The formation, two rows of four in the anchor's local space.
    static const engine::Vector3 kFormationSlots[kMaxPets];

    HornetPetController();
    ~HornetPetController() override;

    // The red line for a group set up without its configuration.
    static void LogMissingConfig(const PetData* petData);
    // The tracking anchor every hornet group shares; made again once its scene is gone.
    static engine::Transform* SharedAnchor();

    // IPetController
    void Init(PlayerAircraft* owner, const PetData* petData, const void* otherConfig) override;
    void Ready() override;
    void Update(float deltaTime) override;
    // The state machine decides who shoots and in which unit state.
    void SetShooting(bool) override {}
    void SetState(int32_t) override {}
    void RenewPets() override;
    void ForceDestroy() override;
    void Clear() override;

    // ISubBattleUnit
    void OnOwnerUnitAttrsChanged() override { SetPetAttrs(); }

    State currState() const { return mCurrState; }
    int32_t petCount() const { return petCount_; }
    int32_t halfPetCount() const { return halfPetCount_; }
    float formationSize() const { return formationSize_; }
    float idleTimer() const { return idleTimer_; }
    float lockDist() const { return lockDist_; }
    const engine::Vector3& initOffset() const { return initOffset_; }
    const std::vector<engine::Vector3>& readyOffsetPos() const { return readyOffsetPos_; }
    const std::vector<engine::Vector3>& trackingLocalPos() const { return trackingLocalPos_; }
    const BattleAttr& petBattleAttr() const { return petBattleAttr_; }
    // The stagger of pet i: the two halves of the group move in step, later pets of a half lag behind.
    int32_t Stagger(int32_t index) const;

private:
    void InternalInitPets();
    void SetPetAttrs();
    void CalcTrackingPos();
    void TrackAndShoot();
    void UpdateTracking(BattleEntity& target, float deltaTime);
    void SmoothMoveToReadyPos(float smoothTime, float timeDiff, float maxSpeed, bool autoOrientation,
                              float lookAtSpeed, float deltaTime);
    void SmoothMoveToInitPos(float smoothTime, float timeDiff, float deltaTime);
    void ResetReadyTravelled();
    bool CheckReady() const;
    void ResetRotation(float maxDegrees);
    void SetAllShooting(bool value);
    engine::Vector3 CabinPoint() const;

    const PetConfig* petConfig = nullptr;
    State mCurrState = State::None;
    std::vector<engine::Vector3> readyOffsetPos_;
    std::vector<engine::Vector3> trackingLocalPos_;
    std::vector<engine::Vector3> currVelocities_;
    std::vector<engine::Vector3> tempPos_;
    float trackingIdleDelay = 1.0f;
    float readyIdleDelay = 0.5f;
    float idleTimer_ = 0.0f;
    float formationSize_ = 1.0f;
    engine::Vector3 initOffset_{0.0f, -0.15f, 0.0f};
    int32_t petCount_ = 6;
    int32_t halfPetCount_ = 3;
    float lockDist_ = 2.0f;
    float trackingSmoothTime = 45.0f;
    float trackingMaxSpeed = 3.0f;
    float trackingTurnSpeed = 500.0f;
    float backSmoothTime = 30.0f;
    float backMaxSpeed = 5.0f;
    float turnSpeed = 500.0f;
    float targetReadyDistance = 0.0f;
    float readyTravelled = 0.0f;
    BattleAttr petBattleAttr_;
};
