/*
 * Exercises the units a fighter carries: drones, armour, extensions, extension aircraft and pets.
 * The tests add them by place, name or kind, change the fighter, and check what reaches each kind
 * of unit, in which order and with which attack. Dead units are dropped by the matching update
 * call, so the tests mark a unit Died, call that update and then look at the list. RecordingPet
 * writes down the calls it receives, which makes their order visible.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/core/BattleExtensions.h"

namespace actors_test {
namespace {

class PlayerAircraftAddOnsTest : public FighterTest {
protected:
    // The fighter takes ownership of the pet. The raw pointer is returned for inspection only and
    // is valid as long as the fighter keeps the pet.
    RecordingPet* AddPet() {
        auto pet = std::make_unique<RecordingPet>();
        RecordingPet* raw = pet.get();
        fighter->AddPetController(std::move(pet), nullptr, nullptr);
        return raw;
    }
};

TEST_F(PlayerAircraftAddOnsTest, DronesBecomeTheFightersSideGunsAndTakeItsState) {
    // The state is set before the drones are added, so the drone's Normal state below shows that a
    // new one takes over the fighter's current state.
    fighter->SetState(BattleUnit::State::Normal);
    fighter->AddUAV("drone", 1);
    fighter->AddUAV("drone", 2);
    fighter->AddUAV("drone", 3);  // no such place
    ASSERT_NE(fighter->uav_Left(), nullptr);
    ASSERT_NE(fighter->uav_Right(), nullptr);
    // Place 1 is the left drone with emitting index 5, and place 2 the right one with index 6 at
    // the second anchor.
    EXPECT_EQ(fighter->uav_Left()->emittingSysIndexAsES, 5);
    EXPECT_EQ(fighter->uav_Right()->emittingSysIndexAsES, 6);
    EXPECT_EQ(fighter->uav_Left()->GetCurState(), BattleUnit::State::Normal);
    EXPECT_EQ(fighter->uav_Right()->anchor(), anchors[1]);
    EXPECT_NEAR((fighter->uav_Right()->transform()->position() - anchors[1]->position()).magnitude(), 0.0f,
                1e-5f);
    fighter->RemoveUAV(1);
    EXPECT_EQ(fighter->uav_Left(), nullptr);
}

TEST_F(PlayerAircraftAddOnsTest, ADeadDroneIsGivenBackInTheFrameItIsFoundAndAnOutOfBandDestroyReadsAsNone) {
    fighter->AddUAV("drone", 1);
    fighter->AddUAV("drone", 2);
    fighter->uav_Left()->SetState(BattleUnit::State::Died);
    fighter->UpdateUAVs(0.1f);
    EXPECT_EQ(fighter->uav_Left(), nullptr);
    // This drone is destroyed behind the fighter's back, without passing through the Died state or
    // RemoveUAV. The next update must still leave the place empty.
    engine::Object::DestroyImmediate(fighter->uav_Right()->gameObject());
    fighter->UpdateUAVs(0.1f);
    EXPECT_EQ(fighter->uav_Right(), nullptr);
}

TEST_F(PlayerAircraftAddOnsTest, StateAndShootingSpreadToArmourDronesAndPetsButNotExtensions) {
    fighter->AddUAV("drone", 1);
    fighter->AddArmorUnit("armor");
    fighter->AddExtension(2, nullptr);
    RecordingPet* pet = AddPet();
    fighter->SetState(BattleUnit::State::Normal);
    fighter->SetShooting(false);
    EXPECT_EQ(fighter->GetArmorUnit(0)->GetCurState(), BattleUnit::State::Normal);
    EXPECT_EQ(fighter->uav_Left()->GetCurState(), BattleUnit::State::Normal);
    EXPECT_FALSE(fighter->GetArmorUnit(0)->shootingAllowed());
    EXPECT_FALSE(fighter->uav_Left()->shootingAllowed());
    // The extension is the exception: it may go on shooting after the fighter has been told to
    // stop.
    EXPECT_TRUE(fighter->GetExtension(0)->shootingAllowed());
    // The first line comes from adding the pet, the other two from the state change and the
    // shooting switch.
    EXPECT_EQ(pet->lines, (std::vector<std::string>{"init", "state 4", "shoot off"}));
}

TEST_F(PlayerAircraftAddOnsTest, SubUnitsHearTheOwnersChangesInTheirOrder) {
    fighter->AddUAV("drone", 1);
    RecordingPet* pet = AddPet();
    fighter->AddArmorUnit("armor");
    // Drops what the pet recorded while it was being added, so the list below holds only the
    // notifications under test.
    pet->lines.clear();
    fighter->CheckHP(false, false);
    fighter->NotifySubUnitAttrsChanged();
    fighter->NotifySubUnitSpecialAttrChanged();
    fighter->AddESBattleAttr(EmittingPartType::Sub, nullptr, 3);  // nothing to add: no report
    fighter->NotifySubUnitESAttrsChanged(1);
    // Clearing a preset is reported as well; Main appears as 0 in the pet's line.
    fighter->SetEmittingPreset(EmittingPartType::Main, nullptr);
    fighter->SetAllSubBattleUnitsActive(false);
    EXPECT_EQ(pet->lines,
              (std::vector<std::string>{"hpmax", "attrs", "special", "es 1", "preset 0", "inactive"}));
    std::vector<ISubBattleUnit*> list;
    fighter->FetchSubBattleUnits(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], static_cast<ISubBattleUnit*>(fighter->uav_Left()));
    EXPECT_EQ(list[1], pet);
    // GetArmorUnit is used here as a plain BattleUnit, so reaching its sub-unit interface takes a
    // dynamic_cast, and a unit without that interface would give null.
    EXPECT_EQ(list[2], dynamic_cast<ISubBattleUnit*>(fighter->GetArmorUnit(0)));
    EXPECT_FALSE(fighter->uav_Left()->isActive());
}

// What a bullet of a sub-unit's gun hits with: the fighter's slot the unit serves. A drone and the armour
// ring inherit the fighter's totals; a plain armour unit takes that slot's own total, where the shock
// attack sits. The sub-unit's own attack never counts.
TEST_F(PlayerAircraftAddOnsTest, SubUnitBulletsCarryTheAttackOfTheFightersSlotTheyServe) {
    units->RegisterPrefab(Template<BattleUnit>("shock armour", 1)->gameObject());
    fighter->AddUAV("drone", 1);
    fighter->AddArmorUnit("armor");
    fighter->AddArmorUnit("shock armour");
    BattleAttr unitAtk, droneSlot, shock, subOwn;
    unitAtk.atk = 100;
    droneSlot.atk = 20;
    shock.atk = 500;
    subOwn.atk = 7;
    BattleExtensions::AddBattleAttr(*fighter, &unitAtk, 4);
    fighter->AddESBattleAttr(EmittingPartType::UAV_L, &droneSlot, 4);
    fighter->AddESBattleAttr(EmittingPartType::Armor, &shock, 11);
    struct Case {
        const char* name;
        BattleUnit* unit;
        float atk;
    };
    // The fighter has 100 in total, its left drone slot 20 and its armour slot 500. The drone
    // therefore hits with 100 + 20 = 120, the ring with 100 + 500 = 600 and the plain armour with
    // 500 alone. Had the unit's own 7 counted, the results would be 127, 607 and 507.
    const Case cases[] = {{"drone", fighter->uav_Left(), 120.0f},
                          {"armour ring", fighter->GetArmorUnit(0), 600.0f},
                          {"shock armour", fighter->GetArmorUnit(1), 500.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.unit, nullptr);
        BattleExtensions::AddBattleAttr(*c.unit, &subOwn, 4);
        BattleEntity* part = c.unit->curEntity();
        auto* gun = dynamic_cast<EmittingSystem*>(part->GetEmittingSys(0));
        ASSERT_NE(gun, nullptr);
        BattleBullet* bullet = bulletPool->GetByName("SampleBullet");
        ASSERT_NE(bullet, nullptr);
        bullet->SetParentEmitter(gun->GenerateEmitter(EmitterParams::Param{}));
        part->SetBulletProperties(bullet, gun);
        EXPECT_FLOAT_EQ(bullet->atk, c.atk);
        // Each case gives its bullet back to the pool before the next one asks for a bullet.
        bulletPool->Release(bullet, false);
    }
}

TEST_F(PlayerAircraftAddOnsTest, TheSatelliteIsReusedWhenDestroyedAndAddedAgainInOneCall) {
    SatelliteConfig config;
    config.bulletCount = 2;
    config.rotSpeed = 1.0f;
    config.size = 1.5f;
    config.bulletRes = "SampleBullet";
    config.bulletAtk = 7.0f;
    fighter->AddExtension(1, &config);
    ASSERT_EQ(fighter->extensionCount(), 1);
    auto* satellite = dynamic_cast<Satellite*>(fighter->GetExtension(0));
    ASSERT_NE(satellite, nullptr);
    EXPECT_TRUE(satellite->isRunning());
    EXPECT_EQ(satellite->bullets().size(), 2u);
    EXPECT_EQ(fighter->curEntity()->IgnoreDamage, false);
    // No update runs between destroying and adding, so the satellite has not been given back yet.
    // Adding must pick up that same object: the count stays 1 and the pointer is unchanged.
    fighter->DestroyExtension(1);
    fighter->AddExtension(1, &config);
    EXPECT_EQ(fighter->extensionCount(), 1);
    EXPECT_EQ(fighter->FetchSatellite(), satellite);
}

TEST_F(PlayerAircraftAddOnsTest, ArmourAndExtensionAircraftListsDropTheDeadAndIgnoreBadIndices) {
    fighter->AddArmorUnit("armor");
    fighter->AddExtensionAircraft("phantom", nullptr);
    // One armour unit is present, so index 1 is just past the end. Bad indices read as null, and
    // removing at a bad index changes nothing.
    EXPECT_EQ(fighter->GetArmorUnit(1), nullptr);
    EXPECT_EQ(fighter->GetExtensionAircraft(-1), nullptr);
    fighter->RemoveArmorUnit(3);
    EXPECT_EQ(fighter->armorCount(), 1);
    fighter->GetArmorUnit(0)->SetState(BattleUnit::State::Died);
    fighter->GetExtensionAircraft(0)->SetState(BattleUnit::State::Died);
    fighter->UpdateArmors(0.1f);
    fighter->UpdateExtAircrafts(0.1f);
    EXPECT_EQ(fighter->armorCount(), 0);
    EXPECT_EQ(fighter->extensionAircraftCount(), 0);
}

TEST_F(PlayerAircraftAddOnsTest, PetsAreMadeByTheFactoryAndAnUnknownTypeMakesNothing) {
    // The maker is static and so shared by the whole test program. It is cleared here to start
    // from a known state, and with no maker SetupPet adds nothing.
    PetControllerFactory::SetMaker(nullptr);
    fighter->SetupPet(nullptr, 1, nullptr);
    EXPECT_TRUE(fighter->petControllers().empty());
    PetControllerFactory::SetMaker([](int32_t type) -> std::unique_ptr<IPetController> {
        if (type == 1) return std::make_unique<RecordingPet>();
        return nullptr;
    });
    fighter->SetupPet(nullptr, 1, nullptr);
    // The maker returns null for type 5, and a null pet must not enter the list.
    fighter->SetupPet(nullptr, 5, nullptr);
    // Reset before the assertions, because a failing ASSERT leaves the test at once and would
    // otherwise leave this maker in place for later tests.
    PetControllerFactory::SetMaker(nullptr);
    ASSERT_EQ(fighter->petControllers().size(), 1u);
    // The pet made for type 1 answers to 7, so HasPet does not go by the type passed to the maker.
    EXPECT_TRUE(fighter->HasPet(7));
    EXPECT_FALSE(fighter->HasPet(8));
    fighter->UpdatePetControllers(0.1f);
    EXPECT_EQ(static_cast<RecordingPet*>(fighter->petControllers()[0].get())->updates, 1);
    fighter->ClearAllPets();
    EXPECT_TRUE(fighter->petControllers().empty());
    // With no anchors set, even index 0 gives null.
    EXPECT_EQ(fighter->GetPetAnchor(0), nullptr);
    fighter->Pet_Anchors = {anchors[0]};
    EXPECT_EQ(fighter->GetPetAnchor(0), anchors[0]);
    EXPECT_EQ(fighter->GetPetAnchor(1), nullptr);
    EXPECT_EQ(fighter->GetPetAnchor(-1), nullptr);
}

}  // namespace
}  // namespace actors_test
