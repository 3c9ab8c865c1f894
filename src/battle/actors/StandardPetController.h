#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/PetControllerBase.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class BattleUnit;
class PlayerAircraft;

// A pet group that sits one pet on each of the fighter's pet anchors, follows them at the fighter's height
// and, while the fighter fights, shows the whole group for `duration` seconds, hides it for `renewCd`
// seconds, and so on.
class StandardPetController : public PetControllerBase {
public:
    static constexpr float kSmoothTime = 0.07f;

    StandardPetController() = default;
    ~StandardPetController() override;

    // IPetController
    void Init(PlayerAircraft* owner, const PetData* petData, const void* otherConfig) override;
    void Ready() override;
    void Update(float deltaTime) override;
    void SetShooting(bool value) override;
    void SetState(int32_t newState) override;
    // The pets the fighter lost when it died are built again, so a revived fighter keeps its group.
    void RenewPets() override;
    void ForceDestroy() override { ForceDestroyPets(); }
    void Clear() override;

    // ISubBattleUnit
    void OnOwnerUnitAttrsChanged() override;

    bool isDisplaying() const { return isDisplaying_; }
    float timer() const { return timer_; }
    const std::vector<engine::Ptr<engine::Transform>>& petAnchors() const { return petAnchors_; }
    const std::vector<engine::Ptr<BattleUnit>>& destroyingUnits() const { return destroyingPets(); }

private:
    void RebuildPetUnits();
    void ReleasePetsAndAnchors();
    void SetPetsDisplay(bool value);

    std::vector<engine::Ptr<engine::Transform>> petAnchors_;
    std::vector<engine::Vector3> curVelocities;
    float smoothTime = kSmoothTime;
    bool isDisplaying_ = false;
    float timer_ = 0.0f;
};

// Sets the pet-controller maker: standard groups get a StandardPetController, hornet groups a
// HornetPetController, other types none.
void RegisterPetControllers();
