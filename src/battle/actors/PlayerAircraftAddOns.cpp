/*
 * Keeps the units that fly with the player's aircraft: two UAVs, armour, extension objects such as
 * shields, extension aircraft and pets. Pooled units come in through CreateExtBattleUnit, wait in
 * a slot or list, and leave through GiveBack when removed or found dead by the matching Update
 * method. Pet controllers are owned here through unique_ptr instead and do not pass through the
 * pool code. A unit handle can turn empty when its unit is destroyed elsewhere, so index lookups
 * in the unit lists count live entries. State, shooting and attribute changes on the aircraft are
 * handed on to the add-ons from here.
 */
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/HornetPetController.h"
#include "battle/actors/PhantomAircraft.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleUnitPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// Drops list entries whose unit was destroyed out of band: they read as none and are never stepped.
template <class T>
void DropDestroyed(std::vector<engine::Ptr<T>>& list) {
    // Survivors keep their order but move down: in [A, destroyed, B], B goes from index 2 to index
    // 1. An index kept from before a removal may therefore name another unit.
    std::erase_if(list, [](const engine::Ptr<T>& p) { return !p; });
}

// A null parent means "stay where you are", not "detach": the callers here pass null because
// CreateExtBattleUnit has already attached the unit. Position and scale are reset after the
// parenting since they are relative to the parent; rotation is left alone.
void PlaceUnder(BattleUnit* unit, engine::Transform* parent) {
    if (parent != nullptr) unit->transform()->SetParent(parent, false);
    unit->transform()->SetLocalPosition(engine::Vector3::zero());
    unit->transform()->SetLocalScale(engine::Vector3::one());
}

}  // namespace

// Null is accepted, so callers may pass an empty slot. The unit is cleared before the pool gets
// it, and without a manager or pool it is cleared and nothing more. The lists are not touched
// here: the caller must drop its own handle, or it would go on stepping a unit the pool may hand
// out again.
void PlayerAircraft::GiveBack(BattleUnit* unit) {
    if (unit == nullptr) return;
    unit->Clear();
    if (IBattleManager* manager = battleManager())
        if (BattleUnitPool* pool = manager->unitPool()) pool->Release(unit, false);
}

// Returns null when there is no manager, no pool, or the pool has nothing under that name. The new
// unit is in no list yet: the caller has to store it, because the Update methods and Clear reach
// units through those lists and slots alone.
BattleUnit* PlayerAircraft::CreateExtBattleUnit(const std::string& unitResName, engine::Transform* parent,
                                                const BattleObjectId& objectId, int32_t unitLevel,
                                                const BattleUnitProperty& unitProperty) {
    IBattleManager* manager = battleManager();
    BattleUnitPool* pool = manager != nullptr ? manager->unitPool() : nullptr;
    if (pool == nullptr) return nullptr;
    // Registered before the lookup on the next line, so that a name asked for the first time is
    // already known to the pool.
    pool->RegisterPrefab(unitResName);
    BattleUnit* unit = pool->GetByName(unitResName);
    if (unit == nullptr) return nullptr;
    if (parent != nullptr) unit->transform()->SetParent(parent, false);
    unit->Ready();
    unit->Init(modelProxy(), manager, objManagerProxy(), effectPlayer());
    unit->SetBattlePlane(unitCamera(), battlePlane());
    unit->InitProperties(objectId, BattleObjectNodePath{}, unitLevel, unitProperty);
    return unit;
}

// Place 1 is the left UAV and place 2 the right one; other values are ignored. No parent is given,
// as UAVs are moved each frame by MoveToPosition in UpdateUAVs.
void PlayerAircraft::AddUAV(const std::string& unitResName, int32_t place) {
    if (place != 1 && place != 2) return;
    auto* uav = dynamic_cast<UAV*>(
        CreateExtBattleUnit(unitResName, nullptr, BattleObjectId{}, 1, BattleUnitProperty::Null()));
    if (uav == nullptr) return;
    (place == 2 ? uavRight_ : uavLeft_) = uav;
    uav->SetAsEmittingSys(
        curEntity(), static_cast<int32_t>(place == 2 ? EmittingPartType::UAV_R : EmittingPartType::UAV_L),
        true);
    // SetState passes on later changes only, so a UAV added in the middle of a battle has to be
    // given the current state here.
    uav->SetState(state());
}

// The slot is emptied even when its UAV was already destroyed, so calling this twice for one place
// does no harm.
void PlayerAircraft::RemoveUAV(int32_t place) {
    if (place != 1 && place != 2) return;
    engine::Ptr<UAV>& slot = place == 2 ? uavRight_ : uavLeft_;
    if (UAV* uav = slot.get()) GiveBack(uav);
    slot = nullptr;
}

void PlayerAircraft::ResetUAV() {
    if (UAV* l = uavLeft_.get()) l->ResetPos();
    if (UAV* r = uavRight_.get()) r->ResetPos();
}

void PlayerAircraft::UpdateUAVs(float deltaTime) {
    // Walks the addresses of the two members, not copies of the handles, so that assigning null
    // below empties the real slot.
    for (engine::Ptr<UAV>* slot : {&uavLeft_, &uavRight_}) {
        UAV* uav = slot->get();
        if (uav == nullptr) {
            *slot = nullptr;
            continue;
        }
        // A dead UAV is returned in the same frame and gets no further step; state comes before
        // movement for a live one.
        if (uav->IsDied()) {
            GiveBack(uav);
            *slot = nullptr;
            continue;
        }
        uav->UpdateState(deltaTime);
        uav->MoveToPosition(deltaTime);
    }
}

void PlayerAircraft::AddArmorUnit(const std::string& unitResName) {
    BattleUnit* unit =
        CreateExtBattleUnit(unitResName, armorRoot.get(), BattleObjectId{}, 1, BattleUnitProperty::Null());
    if (unit == nullptr) return;
    // The last argument is true for an ArmorSatellite and false for other armour units.
    unit->SetAsEmittingSys(curEntity(), static_cast<int32_t>(EmittingPartType::Armor),
                           dynamic_cast<ArmorSatellite*>(unit) != nullptr);
    unit->SetState(state());
    PlaceUnder(unit, nullptr);
    armors_.emplace_back(unit);
}

// Takes the same live index as GetArmorUnit: empty entries are dropped first, so both count alike.
// An index out of range changes nothing.
void PlayerAircraft::RemoveArmorUnit(int32_t index) {
    DropDestroyed(armors_);
    if (index < 0 || static_cast<size_t>(index) >= armors_.size()) return;
    // Given back before the erase, because the list entry is what leads to the unit.
    GiveBack(armors_[static_cast<size_t>(index)].get());
    armors_.erase(armors_.begin() + index);
}

// Being const, it cannot drop empty entries and skips them while counting. For [destroyed, A, B]
// and index 1, A is compared as 0 and B as 1, so B is returned. A negative or too large index
// gives null.
BattleUnit* PlayerAircraft::GetArmorUnit(int32_t index) const {
    int32_t live = 0;
    for (const auto& a : armors_)
        if (a && live++ == index) return a.get();
    return nullptr;
}

int32_t PlayerAircraft::armorCount() {
    DropDestroyed(armors_);
    return static_cast<int32_t>(armors_.size());
}

// Runs from the back so that an erase shifts only entries already visited. With three units,
// indexes 2, 1 and 0 are seen; erasing 1 moves the old 2 down, and 0 is still next. The test i-- >
// 0 also ends cleanly on an empty list, where the unsigned index must not go below zero first.
void PlayerAircraft::UpdateArmors(float deltaTime) {
    for (size_t i = armors_.size(); i-- > 0;) {
        BattleUnit* unit = armors_[i].get();
        if (unit == nullptr) {
            armors_.erase(armors_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (unit->IsDied()) {
            GiveBack(unit);
            armors_.erase(armors_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            unit->UpdateState(deltaTime);
        }
    }
}

// Reuses a satellite already in the list and makes one only when none is found, so repeated
// requests for extension 1 do not pile up satellites.
Satellite* PlayerAircraft::FetchSatellite() {
    for (const auto& e : extensionObjects_)
        if (auto* s = dynamic_cast<Satellite*>(e.get())) return s;
    auto* made = dynamic_cast<Satellite*>(CreateExtBattleUnit(
        SATELLITE_RES_NAME, extensionRoot.get(), BattleObjectId{}, 1, BattleUnitProperty::Null()));
    if (made == nullptr) return nullptr;
    PlaceUnder(made, nullptr);
    extensionObjects_.emplace_back(made);
    return made;
}

// Extension 1 is the satellite, 2 the shield and 3 the revival shield; other ids do nothing.
// Satellites may be reused, while each shield request creates a new object.
void PlayerAircraft::AddExtension(int32_t extId, const AssistSkillConfig* extConfig) {
    BattleEntity* main = curEntity();
    switch (extId) {
        case 1: {
            Satellite* satellite = FetchSatellite();
            if (satellite == nullptr) return;
            satellite->SetExtType(BattleExtensionObj::Type::Satellite);
            // A null or differently typed config fails the cast, and the satellite then keeps the
            // template it had.
            if (const auto* config = dynamic_cast<const SatelliteConfig*>(extConfig))
                satellite->SetSatelliteTemplate(config);
            satellite->ToRun();
            return;
        }
        case 2:
        case 3: {
            auto* shield = dynamic_cast<Shield*>(
                CreateExtBattleUnit(extId == 2 ? SHIELD_RES_NAME : REVIVAL_SHIELD_RES_NAME,
                                    extensionRoot.get(), BattleObjectId{}, 1, BattleUnitProperty::Null()));
            if (shield == nullptr) return;
            PlaceUnder(shield, nullptr);
            extensionObjects_.emplace_back(shield);
            if (extId == 2) {
                shield->SetExtType(BattleExtensionObj::Type::Shield);
                shield->ToRun();
            } else {
                // The revival shield is ended by time: its entity ignores damage until
                // UpdateExtensions lifts the flag as the duration runs out.
                if (BattleEntity* own = shield->curEntity()) own->IgnoreDamage = true;
                shield->SetExtType(BattleExtensionObj::Type::RevivalShield);
                shield->shieldType = Shield::ShieldType::Revival;
                shield->ToRun();
                // There is one timer per aircraft, not per shield, so a new revival shield starts
                // the count again from zero.
                revivalShieldTimer_ = 0.0f;
            }
            // The aircraft itself ignores damage behind either shield; UpdateExtensions takes this
            // back when it collects a dead shield.
            if (main != nullptr) main->IgnoreDamage = true;
            return;
        }
        default:
            return;
    }
}

// Only asks matching objects to end. They stay listed until UpdateExtensions sees them as died and
// returns them to the pool.
void PlayerAircraft::DestroyExtension(int32_t extId) {
    for (size_t i = extensionObjects_.size(); i-- > 0;)
        if (BattleExtensionObj* e = extensionObjects_[i].get();
            e != nullptr && static_cast<int32_t>(e->extType()) == extId)
            e->ForceDestroy();
}

void PlayerAircraft::UpdateExtensions(float deltaTime) {
    BattleEntity* main = curEntity();
    for (size_t i = extensionObjects_.size(); i-- > 0;) {
        BattleExtensionObj* obj = extensionObjects_[i].get();
        if (obj == nullptr) {
            extensionObjects_.erase(extensionObjects_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto* shield = dynamic_cast<Shield*>(obj);
        if (shield != nullptr) {
            if (shield->shieldType == Shield::ShieldType::Revival) revivalShieldTimer_ += deltaTime;
            const float dur = revivalShieldDur();
            // For a revival shield lasting 5 seconds with a warning of 1.5, the warning starts at
            // 3.5 and the end comes at 5. The isWarningState test keeps the switch from being
            // repeated every frame.
            if (revivalShieldTimer_ >= dur - revivalShieldWarningDur() && !shield->isWarningState())
                shield->ToWarningState();
            BattleEntity* own = shield->curEntity();
            if (revivalShieldTimer_ >= dur && own != nullptr && own->hp > 0) {
                own->IgnoreDamage = false;
                shield->ForceDestroy();
            }
        }
        // Tested after the timing above, so a shield that reads as died straight after
        // ForceDestroy is collected in this same pass. StopRun has to come before GiveBack, while
        // the object still belongs to the aircraft.
        if (obj->IsDied()) {
            if (shield != nullptr && main != nullptr) main->IgnoreDamage = false;
            obj->StopRun();
            GiveBack(obj);
            extensionObjects_.erase(extensionObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            obj->UpdateState(deltaTime);
        }
    }
}

int32_t PlayerAircraft::extensionCount() {
    DropDestroyed(extensionObjects_);
    return static_cast<int32_t>(extensionObjects_.size());
}

BattleExtensionObj* PlayerAircraft::GetExtension(int32_t index) {
    DropDestroyed(extensionObjects_);
    if (index < 0 || static_cast<size_t>(index) >= extensionObjects_.size()) return nullptr;
    return extensionObjects_[static_cast<size_t>(index)].get();
}

// The unit is listed before InitAircraft runs, and a phantom receives this aircraft as its owner.
// Its config arrives as null if extConfig is null or of another type.
void PlayerAircraft::AddExtensionAircraft(const std::string& unitResName,
                                          const AssistSkillConfig* extConfig) {
    BattleUnit* unit =
        CreateExtBattleUnit(unitResName, aircraftRoot.get(), BattleObjectId{}, 1, BattleUnitProperty::Null());
    if (unit == nullptr) return;
    PlaceUnder(unit, nullptr);
    extensionAircrafts_.emplace_back(unit);
    if (auto* phantom = dynamic_cast<PhantomAircraft*>(unit))
        phantom->InitAircraft(this, dynamic_cast<const PhantomSkillConfig*>(extConfig));
}

void PlayerAircraft::RemoveExtensionAircraft(int32_t index) {
    DropDestroyed(extensionAircrafts_);
    if (index < 0 || static_cast<size_t>(index) >= extensionAircrafts_.size()) return;
    GiveBack(extensionAircrafts_[static_cast<size_t>(index)].get());
    extensionAircrafts_.erase(extensionAircrafts_.begin() + index);
}

BattleUnit* PlayerAircraft::GetExtensionAircraft(int32_t index) const {
    int32_t live = 0;
    for (const auto& a : extensionAircrafts_)
        if (a && live++ == index) return a.get();
    return nullptr;
}

int32_t PlayerAircraft::extensionAircraftCount() {
    DropDestroyed(extensionAircrafts_);
    return static_cast<int32_t>(extensionAircrafts_.size());
}

void PlayerAircraft::UpdateExtAircrafts(float deltaTime) {
    for (size_t i = extensionAircrafts_.size(); i-- > 0;) {
        BattleUnit* unit = extensionAircrafts_[i].get();
        if (unit == nullptr) {
            extensionAircrafts_.erase(extensionAircrafts_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (unit->IsDied()) {
            GiveBack(unit);
            extensionAircrafts_.erase(extensionAircrafts_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            unit->UpdateState(deltaTime);
        }
    }
}

// Takes ownership; a null controller is dropped. Init runs before the controller is listed, so
// HasPet does not find it until it is set up.
void PlayerAircraft::AddPetController(std::unique_ptr<IPetController> controller, const PetData* petData,
                                      const void* otherConfig) {
    if (!controller) return;
    controller->Init(this, petData, otherConfig);
    // Null never gets this far, which is why the pet loops call through their entries without a
    // test.
    petControllers_.push_back(std::move(controller));
}

void PlayerAircraft::SetupPet(const PetData* petData, int32_t petType, const void* otherConfig) {
    if (petType == static_cast<int32_t>(PetType::Hornet) && otherConfig == nullptr) {
        // A hornet group flies by its pet configuration; without one it is left out.
        HornetPetController::LogMissingConfig(petData);
        return;
    }
    AddPetController(PetControllerFactory::Create(petType), petData, otherConfig);
}

bool PlayerAircraft::HasPet(int32_t petUniqueId) const {
    for (const auto& c : petControllers_)
        if (c->uniqueId() == petUniqueId) return true;
    return false;
}

// Controllers are told to clear before the list destroys them.
void PlayerAircraft::ClearAllPets() {
    for (const auto& c : petControllers_) c->Clear();
    petControllers_.clear();
}

void PlayerAircraft::SetPetsToReadyState() {
    for (const auto& c : petControllers_) c->Ready();
}

engine::Transform* PlayerAircraft::GetPetAnchor(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Pet_Anchors.size()) return nullptr;
    return Pet_Anchors[static_cast<size_t>(index)].get();
}

void PlayerAircraft::UpdatePetControllers(float deltaTime) {
    for (size_t i = petControllers_.size(); i-- > 0;) petControllers_[i]->Update(deltaTime);
}

// Appends borrowed pointers without clearing the list first. Empty handles drop out because a
// dynamic_cast of null gives null, as do units that do not implement ISubBattleUnit.
void PlayerAircraft::FetchSubBattleUnits(std::vector<ISubBattleUnit*>& list) {
    if (UAV* l = uavLeft_.get()) list.push_back(l);
    if (UAV* r = uavRight_.get()) list.push_back(r);
    for (const auto& c : petControllers_) list.push_back(c.get());
    for (const auto& a : extensionAircrafts_)
        if (auto* s = dynamic_cast<ISubBattleUnit*>(a.get())) list.push_back(s);
    for (const auto& e : extensionObjects_)
        if (auto* s = dynamic_cast<ISubBattleUnit*>(e.get())) list.push_back(s);
    for (const auto& a : armors_)
        if (auto* s = dynamic_cast<ISubBattleUnit*>(a.get())) list.push_back(s);
}

// The member list is only a scratch buffer and is empty again before the first call, so a callback
// may start another notification. Sub-units added during the walk are not told until the next one.
template <class Fn>
void PlayerAircraft::ForEachSubUnit(Fn&& fn) {
    subBattleUnits.clear();
    FetchSubBattleUnits(subBattleUnits);
    // A sub-unit may change the lists while it hears: walk a copy.
    const std::vector<ISubBattleUnit*> units = subBattleUnits;
    subBattleUnits.clear();
    for (ISubBattleUnit* s : units) fn(*s);
}

void PlayerAircraft::SetAllSubBattleUnitsActive(bool active) {
    ForEachSubUnit([&](ISubBattleUnit& s) { s.SetSubBattleUnitActive(active); });
}
void PlayerAircraft::NotifySubUnitHpMAXChanged() {
    ForEachSubUnit([](ISubBattleUnit& s) { s.OnOwnerHpMAXChanged(); });
}
void PlayerAircraft::NotifySubUnitAttrsChanged() {
    ForEachSubUnit([](ISubBattleUnit& s) { s.OnOwnerUnitAttrsChanged(); });
}
void PlayerAircraft::NotifySubUnitSpecialAttrChanged() {
    ForEachSubUnit([](ISubBattleUnit& s) { s.OnOwnerSpecialAttrChanged(); });
}
void PlayerAircraft::NotifySubUnitESAttrsChanged(int32_t part) {
    ForEachSubUnit([&](ISubBattleUnit& s) { s.OnOwnerESAttrsChanged(static_cast<EmittingPartType>(part)); });
}
void PlayerAircraft::NotifySubUnitEmittingPresetChanged(EmittingPartType part) {
    ForEachSubUnit([&](ISubBattleUnit& s) { s.OnOwnerEmittingPresetChanged(part); });
}

// The base class changes first, then the aircraft's own ready set-up, then the add-ons, so they
// hear of the state once the owner is in it. Extension objects and extension aircraft are not told
// here.
void PlayerAircraft::SetState(State newState) {
    SkyObject::SetState(newState);
    if (newState == State::Ready) ApplyReadyState();
    for (const auto& a : armors_)
        if (BattleUnit* u = a.get()) u->SetState(newState);
    if (UAV* l = uavLeft_.get()) l->SetState(newState);
    if (UAV* r = uavRight_.get()) r->SetState(newState);
    for (const auto& c : petControllers_) c->SetState(static_cast<int32_t>(newState));
}

// Reaches the same add-ons as SetState: armour, UAVs and pet controllers.
void PlayerAircraft::SetShooting(bool value) {
    SkyObject::SetShooting(value);
    for (const auto& a : armors_)
        if (BattleUnit* u = a.get()) u->SetShooting(value);
    if (UAV* l = uavLeft_.get()) l->SetShooting(value);
    if (UAV* r = uavRight_.get()) r->SetShooting(value);
    for (const auto& c : petControllers_) c->SetShooting(value);
}
