#include "battle/actors/StandardPetController.h"

#include <memory>

#include "battle/actors/HornetPetController.h"
#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "config/IBattleAttr.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);
constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);

}  // namespace

StandardPetController::~StandardPetController() = default;

template <class Fn>
void StandardPetController::ForEachPet(Fn&& fn) {
    for (const auto& p : petUnits_)
        if (BattleUnit* pet = p.get()) fn(*pet);
}

void StandardPetController::Init(PlayerAircraft* ownerFighter, const PetData* petData, const void*) {
    owner = ownerFighter;
    data = petData;
    attrsData_.Init(this, ownerFighter, false);
    RebuildPetUnits();
    isInitialized_ = true;
}

void StandardPetController::RebuildPetUnits() {
    PlayerAircraft* fighter = owner.get();
    if (fighter == nullptr || data == nullptr) return;
    if (IBattleManager* manager = fighter->battleManager())
        if (BattleUnitPool* pool = manager->unitPool()) pool->RegisterPrefab(data->unitRes);
    for (int32_t i = 0; i < data->count; ++i) {
        curVelocities.emplace_back();
        engine::Transform* anchor = fighter->GetPetAnchor(i);
        if (anchor == nullptr) anchor = fighter->transform();
        petAnchors_.emplace_back(anchor);
        BattleUnit* pet = fighter->CreateExtBattleUnit(data->unitRes, nullptr, BattleObjectId{}, 1,
                                                       BattleUnitProperty::Null());
        if (pet != nullptr) {
            pet->transform()->SetRotation(engine::Quaternion::identity());
            pet->transform()->SetPosition(anchor->position());
            pet->asPet = true;
            pet->SetActive(false);
        }
        // A template the pool cannot make leaves an empty slot, so the lists stay in step.
        petUnits_.emplace_back(pet);
    }
    attrsData_.SetBattleAttr(kInherited, {});
    const BattleAttr* battle[] = {&data->battleAttr};
    attrsData_.SetBattleAttr(kInherent, battle);
    attrsData_.SetEmitAttr(kInherited, {});
    if (data->emitAttr) {
        const EmitAttr* emit[] = {&*data->emitAttr};
        attrsData_.SetEmitAttr(kInherent, emit);
    } else {
        attrsData_.SetEmitAttr(kInherent, {});
    }
    attrsData_.SetSpecialAttr(kInherited, {});
    if (data->battleBuffIds) attrsData_.SetBattleBuffs(*data->battleBuffIds);
    ForEachPet([](BattleUnit& pet) { pet.CurEntitiesFullHP(); });
}

void StandardPetController::Ready() {
    if (!isInitialized_) return;
    PlayerAircraft* fighter = owner.get();
    if (fighter != nullptr) {
        const BattleUnit::State state = fighter->state();
        ForEachPet([&](BattleUnit& pet) { pet.SetState(state); });
    }
    timer_ = 0.0f;
    isDisplaying_ = true;
    SetPetsDisplay(true);
}

void StandardPetController::AddBattleAttr(const BattleAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddBattleAttr(pet, attr, source); });
}
void StandardPetController::ClearBattleAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearBattleAttrsBySource(pet, source); });
}
void StandardPetController::AddEmitAttr(const EmitAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddEmitAttr(pet, attr, source); });
}
void StandardPetController::ClearEmitAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearEmitAttrsBySource(pet, source); });
}
void StandardPetController::AddSpecialAttr(const SpecialAttr* attr, int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::AddSpecialAttr(pet, attr, source); });
}
void StandardPetController::ClearSpecialAttrsBySource(int32_t source) {
    ForEachPet([&](BattleUnit& pet) { BattleExtensions::ClearSpecialAttrsBySource(pet, source); });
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
        const engine::Vector3 p =
            engine::Vector3::SmoothDamp(pet->transform()->position(), anchor->position(), curVelocities[i],
                                        smoothTime, fighter->MoveSpeed(), engine::Time::deltaTime());
        pet->transform()->SetPosition({p.x, y, p.z});
    }
    for (size_t i = destroyingPetUnits.size(); i-- > 0;) {
        BattleUnit* pet = destroyingPetUnits[i].get();
        if (pet != nullptr) {
            pet->UpdateState(deltaTime);
            if (!pet->IsDied()) continue;
            GiveBack(pet);
        }
        destroyingPetUnits.erase(destroyingPetUnits.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (fighter->state() != BattleUnit::State::Normal || data == nullptr) return;
    timer_ += deltaTime;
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
    const bool on = value && isDisplaying_;
    ForEachPet([&](BattleUnit& pet) { pet.SetShooting(on); });
}

void StandardPetController::SetState(int32_t newState) {
    const auto state = static_cast<BattleUnit::State>(newState);
    ForEachPet([&](BattleUnit& pet) { pet.SetState(state); });
}

void StandardPetController::RenewPets() {
    if (!isInitialized_) return;
    ReleasePets();
    RebuildPetUnits();
}

void StandardPetController::ForceDestroy() {
    for (size_t i = petUnits_.size(); i-- > 0;) {
        if (BattleUnit* pet = petUnits_[i].get()) {
            destroyingPetUnits.emplace_back(pet);
            pet->ForceDestroy();
        }
        petUnits_.erase(petUnits_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void StandardPetController::GiveBack(BattleUnit* unit) {
    unit->Clear();
    PlayerAircraft* fighter = owner.get();
    IBattleManager* manager = fighter != nullptr ? fighter->battleManager() : nullptr;
    if (BattleUnitPool* pool = manager != nullptr ? manager->unitPool() : nullptr) pool->Release(unit, false);
}

void StandardPetController::ReleasePets() {
    ForEachPet([&](BattleUnit& pet) { GiveBack(&pet); });
    petUnits_.clear();
    petAnchors_.clear();
    curVelocities.clear();
}

void StandardPetController::Clear() {
    ReleasePets();
    // Pets still dying belong to the pool as well; the fighter is cleared only once they are gone, but
    // a battle torn down mid-death must not leak them.
    for (const auto& p : destroyingPetUnits)
        if (BattleUnit* pet = p.get()) GiveBack(pet);
    destroyingPetUnits.clear();
    attrsData_.Clear();
    owner = nullptr;
    data = nullptr;
    isInitialized_ = false;
}

int32_t StandardPetController::uniqueId() const { return data != nullptr ? data->uniqueId : -1; }

void StandardPetController::OnOwnerUnitAttrsChanged() {
    attrsData_.SetBattleAttr(kInherited, {});
    attrsData_.SetEmitAttr(kInherited, {});
    ForEachPet([](BattleUnit& pet) { pet.CurEntitiesFullHP(); });
}

void StandardPetController::OnOwnerSpecialAttrChanged() { attrsData_.SetSpecialAttr(kInherited, {}); }

void StandardPetController::SetSubBattleUnitActive(bool active) {
    ForEachPet([&](BattleUnit& pet) { pet.SetActive(active); });
}

void RegisterPetControllers() {
    PetControllerFactory::SetMaker([](int32_t petType) -> std::unique_ptr<IPetController> {
        if (petType == static_cast<int32_t>(PetType::Standard))
            return std::make_unique<StandardPetController>();
        if (petType == static_cast<int32_t>(PetType::Hornet)) return std::make_unique<HornetPetController>();
        return nullptr;
    });
}
