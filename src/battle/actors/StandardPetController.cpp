/*
 * Runs a group of pets that trail their owner's anchors and alternate between a shown, shooting
 * phase and a hidden one. Init builds the group, Ready starts the first shown phase, and Update
 * moves the pets and runs the timer. Pets, anchors and damping velocities sit in parallel lists
 * sharing one index, so they are filled and emptied together.
 */
#include "battle/actors/StandardPetController.h"

#include <memory>

#include "battle/actors/HornetPetController.h"
#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleUnit.h"
#include "config/IBattleAttr.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);

}  // namespace

StandardPetController::~StandardPetController() = default;

void StandardPetController::Init(PlayerAircraft* ownerFighter, const PetData* petData, const void*) {
    owner = ownerFighter;
    data = petData;
    attrsData_.Init(this, ownerFighter, false);
    // Needs owner, data and attrsData_ set beforehand. Without an owner or data it builds nothing,
    // yet the controller still counts as initialized.
    RebuildPetUnits();
    isInitialized_ = true;
}

// Appends to the lists without clearing them, so a rebuild must release the old group first, as
// RenewPets does.
void StandardPetController::RebuildPetUnits() {
    PlayerAircraft* fighter = owner.get();
    if (fighter == nullptr || data == nullptr) return;
    for (int32_t i = 0; i < data->count; ++i) {
        curVelocities.emplace_back();
        engine::Transform* anchor = fighter->GetPetAnchor(i);
        // A pet without an anchor of its own follows the fighter itself.
        if (anchor == nullptr) anchor = fighter->transform();
        petAnchors_.emplace_back(anchor);
        // A template the pool cannot make leaves an empty slot, so the lists stay in step.
        petUnits_.emplace_back(MakePet(anchor->position()));
    }
    const BattleAttr* battle[] = {&data->battleAttr};
    SetGroupAttrs(battle);
    attrsData_.SetSpecialAttr(kInherited, {});
    if (data->battleBuffIds) attrsData_.SetBattleBuffs(*data->battleBuffIds);
    // Comes last, once the group's attributes and buffs are in place.
    RefillPetHP();
}

void StandardPetController::Ready() {
    if (!isInitialized_) return;
    PlayerAircraft* fighter = owner.get();
    if (fighter != nullptr) {
        // Pets start in whatever state the owner is in at this moment.
        const BattleUnit::State state = fighter->state();
        ForEachPet([&](BattleUnit& pet) { pet.SetState(state); });
    }
    timer_ = 0.0f;
    // Set before SetPetsDisplay, because SetShooting keeps the guns off while this is false.
    isDisplaying_ = true;
    SetPetsDisplay(true);
}

void StandardPetController::Update(float deltaTime) {
    PlayerAircraft* fighter = owner.get();
    if (!isInitialized_ || fighter == nullptr) return;
    const float y = fighter->transform()->position().y;
    for (size_t i = 0; i < petUnits_.size(); ++i) {
        BattleUnit* pet = petUnits_[i].get();
        if (pet == nullptr) continue;
        pet->UpdateState(deltaTime);
        engine::Transform* anchor = i < petAnchors_.size() ? petAnchors_[i].get() : nullptr;
        if (anchor == nullptr) anchor = fighter->transform();
        // Each pet eases toward its anchor with its own velocity, no faster than the owner's move
        // speed. Only x and z are taken from the result; the height is the owner's, whatever the
        // anchor's.
        const engine::Vector3 p =
            engine::Vector3::SmoothDamp(pet->transform()->position(), anchor->position(), curVelocities[i],
                                        smoothTime, fighter->MoveSpeed(), engine::Time::deltaTime());
        pet->transform()->SetPosition({p.x, y, p.z});
    }
    // Placed before the state check so that dying pets are still stepped when the owner is not in
    // the Normal state.
    StepDyingPets(deltaTime);
    // Outside Normal the show and hide timer stands still, though the pets above keep following.
    if (fighter->state() != BattleUnit::State::Normal || data == nullptr) return;
    timer_ += deltaTime;
    // With a duration of 10 and a renewCd of 5, pets are shown for 10 seconds, then hidden for 5.
    // The timer restarts from zero at each switch, dropping any overshoot.
    if (isDisplaying_ && timer_ >= static_cast<float>(data->duration)) {
        timer_ = 0.0f;
        isDisplaying_ = false;
        SetPetsDisplay(false);
    } else if (!isDisplaying_ && timer_ >= static_cast<float>(data->renewCd)) {
        timer_ = 0.0f;
        isDisplaying_ = true;
        SetPetsDisplay(true);
    }
}

void StandardPetController::SetPetsDisplay(bool value) {
    ForEachPet([&](BattleUnit& pet) { pet.SetActive(value); });
    SetShooting(value);
}

void StandardPetController::SetShooting(bool value) {
    // A request to shoot during the hidden phase turns shooting off instead.
    const bool on = value && isDisplaying_;
    ForEachPet([&](BattleUnit& pet) { pet.SetShooting(on); });
}

void StandardPetController::SetState(int32_t newState) {
    const auto state = static_cast<BattleUnit::State>(newState);
    ForEachPet([&](BattleUnit& pet) { pet.SetState(state); });
}

void StandardPetController::RenewPets() {
    if (!isInitialized_) return;
    ReleasePetsAndAnchors();
    RebuildPetUnits();
}

// Anchors and velocities go along with the pets, since leftovers would shift the indexes of the
// next group.
void StandardPetController::ReleasePetsAndAnchors() {
    ReleasePets(false);
    petAnchors_.clear();
    curVelocities.clear();
}

void StandardPetController::Clear() {
    ReleasePetsAndAnchors();
    ReleasePets(true);
    ForgetGroup();
}

// Applies the inherited attributes again with empty lists, then refills HP as a rebuild does.
void StandardPetController::OnOwnerUnitAttrsChanged() {
    attrsData_.SetBattleAttr(kInherited, {});
    attrsData_.SetEmitAttr(kInherited, {});
    RefillPetHP();
}

void RegisterPetControllers() {
    PetControllerFactory::SetMaker([](int32_t petType) -> std::unique_ptr<IPetController> {
        if (petType == static_cast<int32_t>(PetType::Standard))
            return std::make_unique<StandardPetController>();
        if (petType == static_cast<int32_t>(PetType::Hornet)) return std::make_unique<HornetPetController>();
        // Any other pet type gets no controller, so the factory's callers can receive null.
        return nullptr;
    });
}
