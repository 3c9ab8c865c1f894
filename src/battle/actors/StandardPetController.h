#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/SubUnitAttrsData.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class BattleUnit;
class PlayerAircraft;

// A pet group that sits one pet on each of the fighter's pet anchors, follows them at the fighter's height
// and, while the fighter fights, shows the whole group for `duration` seconds, hides it for `renewCd`
// seconds, and so on.
class StandardPetController : public IPetController {
public:
    static constexpr float kSmoothTime = 0.07f;

    StandardPetController() = default;
    ~StandardPetController() override;
    StandardPetController(const StandardPetController&) = delete;
    StandardPetController& operator=(const StandardPetController&) = delete;

    // IPetController
    void Init(PlayerAircraft* owner, const PetData* petData, const void* otherConfig) override;
    void Ready() override;
    void AddBattleAttr(const BattleAttr* attr, int32_t source) override;
    void ClearBattleAttrsBySource(int32_t source) override;
    void AddEmitAttr(const EmitAttr* attr, int32_t source) override;
    void ClearEmitAttrsBySource(int32_t source) override;
    void AddSpecialAttr(const SpecialAttr* attr, int32_t source) override;
    void ClearSpecialAttrsBySource(int32_t source) override;
    void Update(float deltaTime) override;
    void SetShooting(bool value) override;
    void SetState(int32_t newState) override;
    // The pets the fighter lost when it died are built again, so a revived fighter keeps its group.
    void RenewPets() override;
    void ForceDestroy() override;
    void Clear() override;
    bool isDestroying() const override { return !destroyingPetUnits.empty(); }
    int32_t uniqueId() const override;
    bool HasPets() const override { return data != nullptr; }

    // ISubBattleUnit
    void OnOwnerHpMAXChanged() override {}
    void OnOwnerUnitAttrsChanged() override;
    void OnOwnerEmittingPresetChanged(EmittingPartType) override {}
    void OnOwnerESAttrsChanged(EmittingPartType) override {}
    void OnOwnerSpecialAttrChanged() override;
    void SetSubBattleUnitActive(bool active) override;

    bool isInitialized() const { return isInitialized_; }
    bool isDisplaying() const { return isDisplaying_; }
    float timer() const { return timer_; }
    const std::vector<engine::Ptr<BattleUnit>>& petUnits() const { return petUnits_; }
    const std::vector<engine::Ptr<engine::Transform>>& petAnchors() const { return petAnchors_; }
    const std::vector<engine::Ptr<BattleUnit>>& destroyingUnits() const { return destroyingPetUnits; }
    const Veltrane::Data::SubUnitAttrsData& attrsData() const { return attrsData_; }

private:
    void RebuildPetUnits();
    void ReleasePets();
    void SetPetsDisplay(bool value);
    void GiveBack(BattleUnit* unit);
    template <class Fn>
    void ForEachPet(Fn&& fn);

    engine::Ptr<PlayerAircraft> owner;
    const PetData* data = nullptr;
    bool isInitialized_ = false;
    Veltrane::Data::SubUnitAttrsData attrsData_;
    std::vector<engine::Ptr<BattleUnit>> petUnits_;
    std::vector<engine::Ptr<engine::Transform>> petAnchors_;
    std::vector<engine::Vector3> curVelocities;
    std::vector<engine::Ptr<BattleUnit>> destroyingPetUnits;
    float smoothTime = kSmoothTime;
    bool isDisplaying_ = false;
    float timer_ = 0.0f;
};

// Sets the pet-controller maker: standard groups get a StandardPetController, hornet groups a
// HornetPetController, other types none.
void RegisterPetControllers();
