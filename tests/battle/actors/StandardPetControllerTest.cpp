/*
 * Runs a group of three standard pets through its whole life: built by the fighter, shown and
 * hidden in turns, destroyed with its owner, revived and cleared. The fixture registers the pet
 * prefab and gives the fighter two anchors before any group is made, since building a group needs
 * both. Most tests reach the controller through the fighter and drive its clock by calling Update
 * directly, so phase changes depend on the fighter's state and on the time passed in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FighterTestSupport.h"
#include "battle/actors/BattlePet.h"
#include "battle/actors/PetData.h"
#include "battle/actors/StandardPetController.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnitPool.h"

namespace actors_test {
namespace {

class StandardPetControllerTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        units->RegisterPrefab(Template<BattlePet>("pet", 1)->gameObject());
        // Two anchors against a count of 3, so that the case of a pet without an anchor of its own
        // is covered. Their heights of 1.5 and -1 differ from the fighter's, which lets the height
        // check tell the fighter's y from the anchor's.
        for (const engine::Vector3& p :
             {engine::Vector3{-2.0f, 1.5f, 1.0f}, engine::Vector3{2.0f, -1.0f, 1.0f}}) {
            engine::GameObject* a = engine::GameObject::Create("PetAnchor");
            a->transform()->SetParent(fighter->transform(), false);
            a->transform()->SetLocalPosition(p);
            fighter->Pet_Anchors.emplace_back(a->transform());
        }
        data.uniqueId = 41;
        data.type = PetType::Standard;
        data.count = 3;
        data.unitRes = "pet";
        // The group stays shown for 10 s and hidden for 5 s, and the timing test below counts on
        // both numbers.
        data.duration = 10;
        data.renewCd = 5;
        data.battleAttr.hpMAX = 999;
        data.battleAttr.atk = 7;
    }

    // Adds the group the way the battle does, through the fighter, and takes the newest controller
    // from the end of the list. The pointer is borrowed: the fighter owns the controller, so it
    // must not be used after ClearAllPets. The cast gives null if the factory made another kind.
    StandardPetController* AddGroup() {
        fighter->SetupPet(&data, static_cast<int32_t>(PetType::Standard), nullptr);
        return dynamic_cast<StandardPetController*>(fighter->petControllers().back().get());
    }

    static int Shown(const StandardPetController& c) {
        int n = 0;
        for (const auto& p : c.petUnits()) n += p->isActive() ? 1 : 0;
        return n;
    }
    static int Shooting(const StandardPetController& c) {
        int n = 0;
        for (const auto& p : c.petUnits()) n += p->shootingAllowed() ? 1 : 0;
        return n;
    }

    // The controllers are given this object's address, so it lives in the fixture and not inside
    // AddGroup.
    PetData data;
};

TEST_F(StandardPetControllerTest, TheFactoryMakesAStandardControllerThatBuildsOnePetPerAnchor) {
    EXPECT_EQ(PetControllerFactory::Create(3), nullptr);  // no such pet type
    StandardPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isInitialized());
    EXPECT_EQ(c->uniqueId(), 41);
    EXPECT_TRUE(fighter->HasPet(41));
    ASSERT_EQ(c->petUnits().size(), 3u);
    ASSERT_EQ(c->petAnchors().size(), 3u);
    EXPECT_EQ(c->petAnchors()[0].get(), fighter->Pet_Anchors[0].get());
    EXPECT_EQ(c->petAnchors()[1].get(), fighter->Pet_Anchors[1].get());
    // Two anchors for three pets: the third sits on the fighter itself.
    EXPECT_EQ(c->petAnchors()[2].get(), fighter->transform());
    EXPECT_EQ(c->petUnits()[2]->transform()->position(), fighter->transform()->position());
    for (const auto& p : c->petUnits()) {
        EXPECT_TRUE(p->asPet);
        // Pets are built hidden and wait for SetPetsToReadyState.
        EXPECT_FALSE(p->isActive());
        EXPECT_NE(dynamic_cast<BattlePet*>(p.get()), nullptr);
        // Its own set and the fighter's combined one, and full HP.
        EXPECT_GE(BattleExtensions::GetBattleAttr(*p).atk, 7);
        EXPECT_EQ(p->curEntity()->hp, p->curEntity()->hpMAX);
        EXPECT_GT(p->curEntity()->hpMAX, 0);
    }

    // A count of 0 still registers a controller under its id, and HasPets answers true for it
    // although it was asked to build no pets.
    PetData none = data;
    none.uniqueId = 42;
    none.count = 0;
    fighter->SetupPet(&none, static_cast<int32_t>(PetType::Standard), nullptr);
    const IPetController& empty = *fighter->petControllers().back();
    EXPECT_TRUE(empty.HasPets());
    EXPECT_EQ(empty.uniqueId(), 42);

    // Without Init the id is -1, and Ready and Update must pass without effect: the group does not
    // start displaying.
    StandardPetController bare;
    EXPECT_EQ(bare.uniqueId(), -1);
    EXPECT_FALSE(bare.HasPets());
    bare.Ready();
    bare.Update(1.0f);
    EXPECT_FALSE(bare.isDisplaying());
}

TEST_F(StandardPetControllerTest, TheGroupShowsAndHidesOnlyWhileTheFighterIsNormalAndFollowsAtItsHeight) {
    StandardPetController* c = AddGroup();
    fighter->SetState(BattleUnit::State::Normal);
    fighter->SetPetsToReadyState();
    EXPECT_TRUE(c->isDisplaying());
    EXPECT_EQ(Shown(*c), 3);
    EXPECT_EQ(Shooting(*c), 3);
    for (const auto& p : c->petUnits()) EXPECT_EQ(p->state(), BattleUnit::State::Normal);

    auto run = [&](float seconds) {
        // Feeds the time in steps of 0.5 s. The added 0.5 rounds the step count to the nearest
        // whole number, so 9.5 s gives 19 steps and 0.5 s gives 1.
        for (int i = 0; i < static_cast<int>(seconds * 2.0f + 0.5f); ++i) c->Update(0.5f);
    };
    // Stops one step short of the 10 s duration, so the next step alone must flip the phase.
    run(9.5f);
    EXPECT_TRUE(c->isDisplaying());
    run(0.5f);  // 10 s shown
    EXPECT_FALSE(c->isDisplaying());
    EXPECT_EQ(Shown(*c), 0);
    EXPECT_EQ(Shooting(*c), 0);
    c->SetShooting(true);  // hidden pets stay silent
    EXPECT_EQ(Shooting(*c), 0);

    fighter->SetState(BattleUnit::State::Stepping);  // time outside Normal does not count
    run(20.0f);
    EXPECT_FALSE(c->isDisplaying());
    fighter->SetState(BattleUnit::State::Normal);
    // The 20 s spent in Stepping left the hidden time at zero: 4.5 s are still too few, and the
    // next 0.5 s completes the 5 s of renewCd.
    run(4.5f);
    EXPECT_FALSE(c->isDisplaying());
    run(0.5f);  // 5 s hidden
    EXPECT_TRUE(c->isDisplaying());
    EXPECT_EQ(Shown(*c), 3);
    EXPECT_EQ(Shooting(*c), 3);

    const float y = fighter->transform()->position().y;
    for (const auto& p : c->petUnits()) EXPECT_FLOAT_EQ(p->transform()->position().y, y);

    c->SetSubBattleUnitActive(false);  // hides without touching the phase
    EXPECT_EQ(Shown(*c), 0);
    EXPECT_TRUE(c->isDisplaying());
}

TEST_F(StandardPetControllerTest, OwnerAttributeChangesReachThePetsAndRefillTheirHP) {
    StandardPetController* c = AddGroup();
    BattleUnit* pet = c->petUnits()[0].get();
    // The check runs on the first pet of the group.
    ExpectOwnerChangesReach(*pet);
}

TEST_F(StandardPetControllerTest, DyingPetsHoldTheFighterUntilReleasedAndARevivalBuildsThemAgain) {
    StandardPetController* c = AddGroup();
    fighter->SetState(BattleUnit::State::Normal);
    fighter->SetPetsToReadyState();
    // The owner's state change moves the pets from petUnits to destroyingUnits, and as long as any
    // are left there the fighter's own destruction does not count as finished.
    fighter->SetState(BattleUnit::State::PrepareDestroy);
    EXPECT_TRUE(c->petUnits().empty());
    EXPECT_EQ(c->destroyingUnits().size(), 3u);
    EXPECT_EQ(c->petAnchors().size(), 3u);  // anchors stay for the renewal
    EXPECT_TRUE(c->isDestroying());
    EXPECT_FALSE(fighter->IsPrepareDestroyStateFinished());
    // The limit of 600 steps, 60 s in all, makes a group that does not finish fail the next check
    // instead of hanging the test.
    for (int i = 0; i < 600 && c->isDestroying(); ++i) c->Update(0.1f);
    EXPECT_FALSE(c->isDestroying());
    EXPECT_TRUE(fighter->IsPrepareDestroyStateFinished());

    fighter->SetState(BattleUnit::State::Normal);
    // No SetPetsToReadyState follows here: the revival by itself builds the three pets again and
    // shows them. The anchor count stays 3, so the kept anchors are not added a second time.
    fighter->Revival(1.0f);
    ASSERT_EQ(c->petUnits().size(), 3u);
    EXPECT_EQ(c->petAnchors().size(), 3u);
    EXPECT_TRUE(c->isDisplaying());
    EXPECT_EQ(Shown(*c), 3);
    for (const auto& p : c->petUnits()) EXPECT_FALSE(p->isReleased());

    fighter->ClearAllPets();
    EXPECT_TRUE(fighter->petControllers().empty());
}

TEST_F(StandardPetControllerTest, ClearingReturnsEveryPetAndForgetsTheGroup) {
    // This controller is initialised directly and is not in the fighter's list, so Clear is tested
    // without the fighter taking part.
    StandardPetController c;
    c.Init(fighter, &data, nullptr);
    std::vector<BattleUnit*> pets;
    // The raw pointers are collected first because Clear empties petUnits. They are read
    // afterwards to see that each pet was released.
    for (const auto& p : c.petUnits()) pets.push_back(p.get());
    c.Clear();
    for (BattleUnit* p : pets) EXPECT_TRUE(p->isReleased());
    EXPECT_TRUE(c.petUnits().empty());
    EXPECT_TRUE(c.petAnchors().empty());
    EXPECT_FALSE(c.isInitialized());
    EXPECT_EQ(c.uniqueId(), -1);
    EXPECT_EQ(c.attrsData().parentUnit(), nullptr);
}

}  // namespace
}  // namespace actors_test
