#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/actors/SubUnitAttrsData.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class BattleUnit;
class PlayerAircraft;

// What every pet group shares whatever its flight: the owner and group record, the live and the dying
// pets, the attribute holder, the attribute operations forwarded to every live pet, and how pets die and
// go back to the owner's pool.
class PetControllerBase : public IPetController {
public:
    PetControllerBase() = default;
    ~PetControllerBase() override;
    PetControllerBase(const PetControllerBase&) = delete;
    PetControllerBase& operator=(const PetControllerBase&) = delete;

    // IPetController: forwarded unchanged to every live pet; dying pets are not touched.
    void AddBattleAttr(const BattleAttr* attr, int32_t source) final;
    void ClearBattleAttrsBySource(int32_t source) final;
    void AddEmitAttr(const EmitAttr* attr, int32_t source) final;
    void ClearEmitAttrsBySource(int32_t source) final;
    void AddSpecialAttr(const SpecialAttr* attr, int32_t source) final;
    void ClearSpecialAttrsBySource(int32_t source) final;
    bool isDestroying() const final { return !destroyingPets_.empty(); }
    int32_t uniqueId() const final;
    bool HasPets() const final { return data != nullptr; }

    // ISubBattleUnit
    void OnOwnerHpMAXChanged() override {}
    void OnOwnerEmittingPresetChanged(EmittingPartType) override {}
    void OnOwnerESAttrsChanged(EmittingPartType) override {}
    void OnOwnerSpecialAttrChanged() override;
    void SetSubBattleUnitActive(bool active) override;

    bool isInitialized() const { return isInitialized_; }
    const std::vector<engine::Ptr<BattleUnit>>& petUnits() const { return petUnits_; }
    const std::vector<engine::Ptr<BattleUnit>>& destroyingPets() const { return destroyingPets_; }
    const Veltrane::Data::SubUnitAttrsData& attrsData() const { return attrsData_; }

protected:
    template <class Fn>
    void ForEachPet(Fn&& fn) {
        for (const auto& p : petUnits_)
            if (BattleUnit* pet = p.get()) fn(*pet);
    }
    // Registers the group's template with the owner's pool and takes one pet from it, placed, marked as a
    // pet and hidden; none when the pool cannot make it.
    BattleUnit* MakePet(const engine::Vector3& position);
    // The inherited battle and emit sets from the owner and the group's own under Inherent: its battle
    // sets and the record's emit set.
    void SetGroupAttrs(std::span<const BattleAttr* const> ownBattleAttrs);
    void RefillPetHP();
    // The live pets, last to first, start dying and move to the dying list.
    void ForceDestroyPets();
    // Steps every dying pet, last to first, and gives back those that have died.
    void StepDyingPets(float deltaTime);
    void GiveBack(BattleUnit* unit);
    // Gives back the live pets (and with `dying`, the dying ones too) and empties their lists.
    void ReleasePets(bool dying);
    // Forgets the owner, the record and the attribute holder's sets.
    void ForgetGroup();

    engine::Ptr<PlayerAircraft> owner;
    const PetData* data = nullptr;
    bool isInitialized_ = false;
    Veltrane::Data::SubUnitAttrsData attrsData_;
    std::vector<engine::Ptr<BattleUnit>> petUnits_;
    std::vector<engine::Ptr<BattleUnit>> destroyingPets_;
};
