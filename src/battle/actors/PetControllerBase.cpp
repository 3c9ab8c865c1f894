/*
 * Carries pets from the owner's pool through fighting and dying and back again. Live pets sit in
 * petUnits_; ForceDestroyPets moves them to destroyingPets_, where StepDyingPets updates them
 * until they have died and GiveBack returns them. The pool is reached through the owner, so pets
 * must be given back before ForgetGroup clears it.
 */
#include "battle/actors/PetControllerBase.h"

#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "config/IBattleAttr.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);
constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);

}  // namespace

PetControllerBase::~PetControllerBase() = default;

// Reaches only the pets in petUnits_ at the time of the call and records nothing in attrsData_, so
// a pet added later does not receive it from here. The other five attribute calls work the same
// way.
void PetControllerBase::AddBattleAttr(const BattleAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddBattleAttr(pet, attr, source); });
}
void PetControllerBase::ClearBattleAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearBattleAttrsBySource(pet, source); });
}
void PetControllerBase::AddEmitAttr(const EmitAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddEmitAttr(pet, attr, source); });
}
void PetControllerBase::ClearEmitAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearEmitAttrsBySource(pet, source); });
}
void PetControllerBase::AddSpecialAttr(const SpecialAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddSpecialAttr(pet, attr, source); });
}
void PetControllerBase::ClearSpecialAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearSpecialAttrsBySource(pet, source); });
}

int32_t PetControllerBase::uniqueId() const { return data != nullptr ? data->uniqueId : -1; }

void PetControllerBase::OnOwnerSpecialAttrChanged() { attrsData_.SetSpecialAttr(kInherited, {}); }

void PetControllerBase::SetSubBattleUnitActive(bool active) {
    ForEachPet([&](BattleUnit& pet) { pet.SetActive(active); });
}

// The new pet is not put into petUnits_ here: the caller has to add it, or ForEachPet and
// ReleasePets will pass it by. It also stays hidden until someone activates it.
BattleUnit* PetControllerBase::MakePet(const engine::Vector3& position) {
    PlayerAircraft* fighter = owner.get();
    if (fighter == nullptr || data == nullptr) return nullptr;
    if (IBattleManager* manager = fighter->battleManager())
        if (BattleUnitPool* pool = manager->unitPool()) pool->RegisterPrefab(data->unitRes);
    BattleUnit* pet =
        fighter->CreateExtBattleUnit(data->unitRes, nullptr, BattleObjectId{}, 1, BattleUnitProperty::Null());
    if (pet == nullptr) return nullptr;
    pet->transform()->SetRotation(engine::Quaternion::identity());
    pet->transform()->SetPosition(position);
    pet->asPet = true;
    pet->SetActive(false);
    return pet;
}

void PetControllerBase::SetGroupAttrs(std::span<const BattleAttr* const> ownBattleAttrs) {
    if (data == nullptr) return;
    attrsData_.SetBattleAttr(kInherited, {});
    attrsData_.SetBattleAttr(kInherent, ownBattleAttrs);
    attrsData_.SetEmitAttr(kInherited, {});
    if (data->emitAttr) {
        const EmitAttr* emit[] = {&*data->emitAttr};
        attrsData_.SetEmitAttr(kInherent, emit);
    } else {
        // Written even when the record has no emit set, so the Inherent source is passed an empty
        // list instead of being skipped.
        attrsData_.SetEmitAttr(kInherent, {});
    }
}

void PetControllerBase::RefillPetHP() {
    ForEachPet([](BattleUnit& pet) { pet.CurEntitiesFullHP(); });
}

void PetControllerBase::ForceDestroyPets() {
    // Walking backwards keeps the remaining indices valid while entries are erased. Pets A, B, C
    // therefore enter the dying list as C, B, A.
    for (size_t i = petUnits_.size(); i-- > 0;) {
        if (BattleUnit* pet = petUnits_[i].get()) {
            destroyingPets_.emplace_back(pet);
            // A pet not yet fighting (still in the ready state it came from the pool with) never reaches
            // its death there, and the dying fighter would wait for it for good.
            if (pet->state() < BattleUnit::State::Normal) pet->SetState(BattleUnit::State::Normal);
            pet->ForceDestroy();
        }
        // Outside the null test, so entries whose pet is already gone are dropped too.
        petUnits_.erase(petUnits_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PetControllerBase::StepDyingPets(float deltaTime) {
    for (size_t i = destroyingPets_.size(); i-- > 0;) {
        BattleUnit* pet = destroyingPets_[i].get();
        if (pet != nullptr) {
            pet->UpdateState(deltaTime);
            // Tested after the update, so a pet that finishes dying in this step goes back in the
            // same call; the others keep their place.
            if (!pet->IsDied()) continue;
            GiveBack(pet);
        }
        destroyingPets_.erase(destroyingPets_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Clear comes before Release, while the unit is still held here. Without an owner, manager or pool
// the unit is cleared but not released.
void PetControllerBase::GiveBack(BattleUnit* unit) {
    unit->Clear();
    PlayerAircraft* fighter = owner.get();
    IBattleManager* manager = fighter != nullptr ? fighter->battleManager() : nullptr;
    if (BattleUnitPool* pool = manager != nullptr ? manager->unitPool() : nullptr) pool->Release(unit, false);
}

// Without `dying`, the dying pets stay listed and still need StepDyingPets, and the owner must
// stay set until they are done.
void PetControllerBase::ReleasePets(bool dying) {
    ForEachPet([&](BattleUnit& pet) { GiveBack(&pet); });
    petUnits_.clear();
    if (!dying) return;
    // Pets still dying belong to the pool as well: a battle torn down mid-death must not leak them.
    for (const auto& p : destroyingPets_)
        if (BattleUnit* pet = p.get()) GiveBack(pet);
    destroyingPets_.clear();
}

// Empties neither pet list. With the record gone, HasPets turns false and uniqueId answers -1.
void PetControllerBase::ForgetGroup() {
    attrsData_.Clear();
    owner = nullptr;
    data = nullptr;
    isInitialized_ = false;
}
