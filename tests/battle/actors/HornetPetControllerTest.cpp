/*
 * Builds groups of hornet pets on a test fighter and steps them through their states: folded in
 * the cabin, flying out, tracking a target in formation, holding, returning and dying. The fixture
 * prepares the pet data, the configuration, six anchors and a target, and AddGroup turns them into
 * a controller through the fighter's SetupPet. A new group rests in None until
 * SetPetsToReadyState, after which its Update reacts to the target last given through
 * SetTargetForPet. Most tests call Update directly with chosen time steps, while the sample
 * fighter's test runs whole engine frames. The tracking anchor is static and common to the groups,
 * so a test that measures distances from it sets its position first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FighterTestSupport.h"
#include "battle/actors/BattlePet.h"
#include "battle/actors/HornetPetController.h"
#include "battle/actors/PetData.h"
#include "battle/core/BattleExtensions.h"
#include "config/AssistSkillConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace actors_test {
namespace {

using HState = HornetPetController::State;

// Holds the defaults for a group of six. A test that needs another size or a second group copies
// data and changes the count or the uniqueId on the copy, leaving the fixture's own values as they
// were.
class HornetPetControllerTest : public FighterTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the lines below already use units and fighter.
        FighterTest::SetUp();
        // The prefab is registered under the same name that petRes and unitRes carry below.
        units->RegisterPrefab(Template<BattlePet>("hornet", 1)->gameObject());
        fighter->transform()->SetPosition({1.0f, 0.0f, -4.0f});
        // Puts the anchors at local x -1.5, -0.9, -0.3, 0.3, 0.9 and 1.5, so three lie on either
        // side of the fighter's middle.
        for (int i = 0; i < 6; ++i) AddAnchor({-1.5f + 0.6f * static_cast<float>(i), 0.0f, 0.5f});
        config.uniqueId = 5;
        config.petRes = "hornet";
        // This is the distance from the target at which the tracking anchor stops; the tracking
        // test measures the same 1.5.
        config.lockDist = 1.5f;
        data.uniqueId = 5;
        data.type = PetType::Hornet;
        data.count = 6;
        data.unitRes = "hornet";
        data.battleAttr.hpMAX = 999;
        data.battleAttr.atk = 3;
        // The target stands 10 units from the fighter along z with the same x, so the approach
        // runs along a single axis.
        targetEntity = MakeUnit("Target", {1.0f, 0.0f, 6.0f}, &targetUnit, false);
    }

    // Attaches the anchor without keeping its world position and then sets the local one, so it
    // moves with the fighter and its localPosition can be compared directly with readyOffsetPos.
    void AddAnchor(const engine::Vector3& local) {
        engine::GameObject* a = engine::GameObject::Create("PetAnchor");
        a->transform()->SetParent(fighter->transform(), false);
        a->transform()->SetLocalPosition(local);
        fighter->Pet_Anchors.emplace_back(a->transform());
    }

    // Detects a new group by the growth of the fighter's controller list and returns null when
    // nothing was added. The cast also gives null if the new controller is of another type, so
    // callers assert the result before using it.
    HornetPetController* AddGroup(PetData& d) {
        const size_t before = fighter->petControllers().size();
        fighter->SetupPet(&d, static_cast<int32_t>(PetType::Hornet), &config);
        if (fighter->petControllers().size() == before) return nullptr;
        return dynamic_cast<HornetPetController*>(fighter->petControllers().back().get());
    }
    HornetPetController* AddGroup() { return AddGroup(data); }

    // Frames of the group until `done` holds (at most `limit`), returning how many ran.
    template <class Done>
    int RunUntil(HornetPetController& c, Done done, int limit = 600, float dt = 1.0f / 30.0f) {
        // Counts from 1 and tests the condition after the update, so at least one frame runs and a
        // success is above 0. The default limit of 600 frames at 1/30 s covers 20 s; running out
        // gives -1, which fails the callers' ASSERT_GT against 0.
        for (int i = 1; i <= limit; ++i) {
            c.Update(dt);
            if (done()) return i;
        }
        return -1;
    }

    static int Shown(const HornetPetController& c) {
        return static_cast<int>(std::count_if(c.petUnits().begin(), c.petUnits().end(),
                                              [](const auto& p) { return p->isActive(); }));
    }
    // Counts permissions to shoot, not bullets, so it can change in the very update in which a pet
    // gets into range.
    static int Shooting(const HornetPetController& c) {
        return static_cast<int>(std::count_if(c.petUnits().begin(), c.petUnits().end(),
                                              [](const auto& p) { return p->shootingAllowed(); }));
    }
    // Ready points are stored in the fighter's local space and have to be transformed before they
    // are compared with world positions.
    engine::Vector3 Ready(const HornetPetController& c, size_t i) const {
        return fighter->transform()->TransformPoint(c.readyOffsetPos()[i]);
    }

    PetConfig config;
    PetData data;
    BattleUnit* targetUnit = nullptr;
    BattleEntity* targetEntity = nullptr;
};

TEST_F(HornetPetControllerTest, BuildingPlacesHiddenPetsInTheCabinWithReadyPointsOnTheAnchorsOfBothHalves) {
    // The bonus is in place before the group is built. With the pet's own attack of 3 and the
    // bonus of 40, the attack checked below must reach at least 43; the fighter's combined set may
    // add more.
    BattleAttr petBonus;
    auto hornetBonus = std::make_shared<PetBattleAttr>();
    hornetBonus->type = 2;
    hornetBonus->atk = 40;
    petBonus.petAttrDic[2] = hornetBonus;
    BattleExtensions::AddBattleAttr(*fighter, &petBonus, 4);

    HornetPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isInitialized());
    // Building alone does not start the state machine.
    EXPECT_EQ(c->currState(), HState::None);
    EXPECT_EQ(c->uniqueId(), 5);
    EXPECT_TRUE(fighter->HasPet(5));
    EXPECT_FLOAT_EQ(c->lockDist(), 1.5f);
    EXPECT_EQ(c->halfPetCount(), 3);
    ASSERT_EQ(c->petUnits().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(c->readyOffsetPos()[i], fighter->Pet_Anchors[i]->localPosition()) << i;
    // The cabin point lies 0.15 below the fighter's origin in its local space.
    const engine::Vector3 cabin = fighter->transform()->TransformPoint({0.0f, -0.15f, 0.0f});
    for (const auto& p : c->petUnits()) {
        EXPECT_FALSE(p->isActive());
        EXPECT_TRUE(p->asPet);
        EXPECT_EQ(p->transform()->position(), cabin);
        EXPECT_NE(dynamic_cast<BattlePet*>(p.get()), nullptr);
        // Its own attack, the fighter's hornet bonus and the fighter's combined set; full HP.
        EXPECT_GE(BattleExtensions::GetBattleAttr(*p).atk, 43);
        EXPECT_EQ(p->curEntity()->hp, p->curEntity()->hpMAX);
    }
    EXPECT_EQ(c->petBattleAttr().atk, 40);

    // Four pets over six anchors: the second half starts at the middle anchor.
    PetData four = data;
    four.uniqueId = 6;
    four.count = 4;
    HornetPetController* d = AddGroup(four);
    ASSERT_NE(d, nullptr);
    // Six anchors halve to 3 and four pets to 2. Pets 0 and 1 take anchors 0 and 1, and pets 2 and
    // 3 take 3 + 0 and 3 + 1, leaving anchors 2 and 5 unused.
    const int expected[] = {0, 1, 3, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d->readyOffsetPos()[i], fighter->Pet_Anchors[expected[i]]->localPosition()) << i;

    // One shared tracking anchor for every group, made again once destroyed.
    engine::Transform* anchor = HornetPetController::SharedAnchor();
    EXPECT_EQ(anchor->gameObject()->name(), "[PetAnchor]");
    EXPECT_EQ(HornetPetController::SharedAnchor(), anchor);
    // Destroys the object at once, so the old pointer must not be used from here on, and the next
    // SharedAnchor call has to notice the loss.
    engine::Object::DestroyImmediate(anchor->gameObject());
    engine::Transform* again = HornetPetController::SharedAnchor();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "[PetAnchor]");
}

TEST_F(HornetPetControllerTest, GroupsWithoutConfigurationTooManyPetsOrTooFewAnchorsStayWithinTheLimits) {
    // No configuration: a red line and no group.
    {
        engine::LogCapture log;
        fighter->SetupPet(&data, static_cast<int32_t>(PetType::Hornet), nullptr);
        const auto errors = log.Messages(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("<color=red>"), std::string::npos);
    }
    EXPECT_TRUE(fighter->petControllers().empty());
    HornetPetController bare;
    {
        engine::LogCapture quiet;
        // Calling Init directly shows what a controller without configuration looks like: not
        // initialized, with the id -1 and no pets.
        bare.Init(fighter, &data, nullptr);
    }
    EXPECT_FALSE(bare.isInitialized());
    EXPECT_EQ(bare.uniqueId(), -1);
    EXPECT_FALSE(bare.HasPets());

    // Ten pets fill the eight formation slots.
    PetData ten = data;
    ten.count = 10;
    HornetPetController* big = AddGroup(ten);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->petCount(), 8);
    EXPECT_EQ(big->petUnits().size(), 8u);

    // Two anchors for six pets: the missing anchors are the fighter itself.
    fighter->Pet_Anchors.resize(2);
    PetData six = data;
    // The previous group kept the id 5 from data, so this one needs its own.
    six.uniqueId = 8;
    HornetPetController* few = AddGroup(six);
    ASSERT_NE(few, nullptr);
    const engine::Vector3 a0 = fighter->Pet_Anchors[0]->localPosition();
    const engine::Vector3 a1 = fighter->Pet_Anchors[1]->localPosition();
    const engine::Vector3 z = engine::Vector3::zero();
    // The same halving with two anchors and six pets: the second half starts at anchor 1. Pets 0
    // to 2 ask for anchors 0, 1 and 2, pets 3 to 5 for 1, 2 and 3. Anchors 2 and 3 do not exist,
    // which gives a zero offset, the fighter's own origin.
    const engine::Vector3 expected[] = {a0, a1, z, a1, z, z};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(few->readyOffsetPos()[i], expected[i]) << i;
}

// The expected values equal the pet's index modulo half the count, rounded down. With six pets the
// half is 3, so pet 4 gets 1; with three pets the half is 1 and everyone gets 0. A single pet has
// a half of 0, which cannot serve as a divisor, and still has to give 0.
TEST_F(HornetPetControllerTest, StaggerKeepsBothHalvesInStep) {
    struct Case {
        int count;
        std::vector<int> stagger;
    };
    for (const Case& k :
         {Case{6, {0, 1, 2, 0, 1, 2}}, Case{3, {0, 0, 0}}, Case{1, {0}}, Case{8, {0, 1, 2, 3, 0, 1, 2, 3}}}) {
        PetData d = data;
        // Gives the ids 106, 103, 101 and 108, so the four groups can stand side by side on one
        // fighter.
        d.uniqueId = 100 + k.count;
        d.count = k.count;
        HornetPetController* c = AddGroup(d);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < k.count; ++i)
            EXPECT_EQ(c->Stagger(i), k.stagger[static_cast<size_t>(i)]) << k.count;
    }
}

TEST_F(HornetPetControllerTest, PetsLeaveTheCabinTrackTheTargetInFormationShootInRangeAndComeBack) {
    HornetPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    fighter->SetPetsToReadyState();
    EXPECT_EQ(c->currState(), HState::Ready);
    c->Update(1.0f / 30.0f);  // no target: folded in the cabin
    EXPECT_EQ(c->currState(), HState::Ready);
    EXPECT_EQ(Shown(*c), 0);

    // A target: shown at the cabin point in the same frame, moving out in the next.
    const engine::Vector3 cabin = fighter->transform()->TransformPoint({0.0f, -0.15f, 0.0f});
    fighter->SetTargetForPet(targetEntity);
    c->Update(1.0f / 30.0f);
    EXPECT_EQ(c->currState(), HState::ExitCabin);
    EXPECT_EQ(Shown(*c), 6);
    for (const auto& p : c->petUnits()) EXPECT_EQ(p->transform()->position(), cabin);
    c->Update(1.0f / 30.0f);
    // Compares each pet with its own ready point, so a pet that moved toward a neighbour's point
    // or stayed in place would fail.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_LT(engine::Vector3::Distance(c->petUnits()[i]->transform()->position(), Ready(*c, i)),
                  engine::Vector3::Distance(cabin, Ready(*c, i)));
    // Waits for the end of ExitCabin instead of for BattleReady, so that a wrong following state
    // shows up in the next check.
    ASSERT_GT(RunUntil(*c, [&] { return c->currState() != HState::ExitCabin; }), 0);
    EXPECT_EQ(c->currState(), HState::BattleReady);
    // The half second set here is the wait before folding in again. It matters only without a
    // target: the next update has one and goes to Tracking after 1/30 s.
    EXPECT_FLOAT_EQ(c->idleTimer(), 0.5f);

    // With the target still there: a fresh formation of distinct slots, and the anchor locks on.
    engine::Transform* anchor = HornetPetController::SharedAnchor();
    anchor->SetPosition({1.0f, 0.0f, 1.0f});  // 5 from the target
    c->Update(1.0f / 30.0f);
    EXPECT_EQ(c->currState(), HState::Tracking);
    // This is the radius around the anchor within which the pets may shoot, as checked further
    // down.
    EXPECT_FLOAT_EQ(c->formationSize(), 1.8000001f);
    ASSERT_EQ(c->trackingLocalPos().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const auto* slots = HornetPetController::kFormationSlots;
        // A find that returns the end pointer means that the position is not one of the eight
        // slots.
        EXPECT_NE(std::find(slots, slots + 8, c->trackingLocalPos()[i]), slots + 8);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(c->trackingLocalPos()[i], c->trackingLocalPos()[j]);
    }
    EXPECT_EQ(Shooting(*c), 0);
    c->Update(1.0f / 30.0f);
    const engine::Vector3 goal = targetEntity->positionInBattlePlane();
    // The anchor covers the 3.5 units from distance 5 to the lock distance of 1.5 in a single
    // update, while the pets fly after it at their own pace.
    EXPECT_NEAR(engine::Vector3::Distance(anchor->position(), goal), 1.5f, 1e-4f);
    EXPECT_NEAR(anchor->position().x, goal.x, 1e-4f);  // on the line toward the target
    EXPECT_EQ(Shooting(*c), 0);                        // still on their way: silent
    // Puts the anchor 1 unit from the target, inside the lock distance of 1.5. It must not be
    // pushed back out to 1.5.
    anchor->SetPosition(goal - engine::Vector3(0.0f, 0.0f, 1.0f));
    c->Update(1.0f / 30.0f);
    EXPECT_EQ(anchor->position(), goal - engine::Vector3(0.0f, 0.0f, 1.0f));  // within reach: stays

    // In formation they shoot, each exactly while within 1.8 of the anchor.
    ASSERT_GT(RunUntil(*c, [&] { return Shooting(*c) == 6; }), 0);
    for (const auto& p : c->petUnits())
        EXPECT_LT(engine::Vector3::Distance(p->transform()->position(), anchor->position()), 1.8000001f);

    // The target goes: they hold for a second with their last shooting state, then stop and return.
    fighter->SetTargetForPet(nullptr);
    // This update only switches to TrackingIdle and does not count toward the second of waiting.
    // The three updates below bring the wait to 0.75 s, and the fourth reaches 1 s and starts the
    // return. Steps of 0.25 add up exactly in floating point, so the limit is hit without
    // rounding.
    c->Update(0.25f);
    EXPECT_EQ(c->currState(), HState::TrackingIdle);
    std::vector<engine::Vector3> held;
    for (const auto& p : c->petUnits()) held.push_back(p->transform()->position());
    for (int i = 0; i < 3; ++i) c->Update(0.25f);
    EXPECT_EQ(c->currState(), HState::TrackingIdle);
    EXPECT_EQ(Shooting(*c), 6);
    // The positions must be equal to the last bit, so even a slow drift during the wait would
    // fail.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c->petUnits()[i]->transform()->position(), held[i]);
    c->Update(0.25f);
    EXPECT_EQ(c->currState(), HState::TrackingBack);
    EXPECT_EQ(Shooting(*c), 0);

    // Back at their ready points, then into the cabin one by one.
    ASSERT_GT(RunUntil(*c, [&] { return c->currState() == HState::BattleReady; }), 0);
    // Uses up 0.25 s of the 0.5 s idle time, which is not enough; the second step completes it and
    // sends the pets into the cabin.
    c->Update(0.25f);
    EXPECT_EQ(c->currState(), HState::BattleReady);
    c->Update(0.25f);
    EXPECT_EQ(c->currState(), HState::EnterCabin);
    int lastShown = Shown(*c);
    // Becomes true once the number of visible pets falls but stays above zero. A fall from 6 to 4
    // sets it, while a jump from 6 to 0 would leave it false.
    bool oneByOne = false;
    ASSERT_GT(RunUntil(*c,
                       [&] {
                           const int now = Shown(*c);
                           oneByOne = oneByOne || (now < lastShown && now > 0);
                           // Has to follow the comparison, which needs the count of the previous
                           // frame.
                           lastShown = now;
                           return c->currState() == HState::Ready;
                       }),
              0);
    EXPECT_TRUE(oneByOne);
    EXPECT_EQ(Shown(*c), 0);
    // Pets vanish close to the cabin point and not exactly on it, hence the tolerance of 0.05.
    for (const auto& p : c->petUnits())
        EXPECT_LT(engine::Vector3::Distance(p->transform()->position(),
                                            fighter->transform()->position() + c->initOffset()),
                  0.05f);
}

TEST_F(HornetPetControllerTest, ATargetBackWithinTheIdleSecondSendsThePetsToANewFormation) {
    HornetPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    fighter->SetPetsToReadyState();
    fighter->SetTargetForPet(targetEntity);
    ASSERT_GT(RunUntil(*c, [&] { return c->currState() == HState::Tracking; }), 0);
    fighter->SetTargetForPet(nullptr);
    // Enters the idle state. The next 0.5 s stays below the one-second limit, so the returning
    // target is seen before the pets would turn home.
    c->Update(0.5f);
    EXPECT_EQ(c->currState(), HState::TrackingIdle);
    fighter->SetTargetForPet(targetEntity);
    c->Update(0.5f);
    EXPECT_EQ(c->currState(), HState::Tracking);
    // Six entries show that the new formation replaced the old one; appending would give twelve.
    EXPECT_EQ(c->trackingLocalPos().size(), 6u);
    // Back on the way home, a target turns them round as well.
    fighter->SetTargetForPet(nullptr);
    c->Update(0.5f);
    // A single step as long as the whole wait is enough to end it.
    c->Update(1.0f);
    EXPECT_EQ(c->currState(), HState::TrackingBack);
    fighter->SetTargetForPet(targetEntity);
    c->Update(0.1f);
    EXPECT_EQ(c->currState(), HState::Tracking);
}

// Pets still folded in the cabin die as well: the dying fighter waits for them.
TEST_F(HornetPetControllerTest, DyingPetsAreReleasedOnceDeadAndRevivalBuildsANewGroup) {
    HornetPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    fighter->SetPetsToReadyState();
    // The raw pointers are collected beforehand because the state change below empties petUnits,
    // and the pets have to be looked at again after their release.
    std::vector<BattleUnit*> old;
    for (const auto& p : c->petUnits()) old.push_back(p.get());
    // The state change itself moves the pets from petUnits to destroyingPets, with no update in
    // between. The group still needs its updates afterwards, since the pets are released during
    // those.
    fighter->SetState(BattleUnit::State::PrepareDestroy);
    EXPECT_EQ(c->currState(), HState::None);
    EXPECT_TRUE(c->petUnits().empty());
    EXPECT_EQ(c->destroyingPets().size(), 6u);
    EXPECT_TRUE(c->isDestroying());
    EXPECT_FALSE(fighter->IsPrepareDestroyStateFinished());
    ASSERT_GT(RunUntil(*c, [&] { return !c->isDestroying(); }), 0);
    EXPECT_TRUE(fighter->IsPrepareDestroyStateFinished());
    for (BattleUnit* p : old) EXPECT_TRUE(p->isReleased());

    fighter->SetState(BattleUnit::State::Normal);
    fighter->Revival(1.0f);
    // Revival refills the same controller, so c remains usable, and the group is in Ready without
    // another call to SetPetsToReadyState.
    EXPECT_EQ(c->petUnits().size(), 6u);
    EXPECT_EQ(c->readyOffsetPos().size(), 6u);
    EXPECT_EQ(c->currState(), HState::Ready);

    std::vector<BattleUnit*> live;
    for (const auto& p : c->petUnits()) live.push_back(p.get());
    // Empties the list whose smart pointer c was taken from, so c is not used after this call.
    fighter->ClearAllPets();
    for (BattleUnit* p : live) EXPECT_TRUE(p->isReleased());
    EXPECT_TRUE(fighter->petControllers().empty());
}

TEST_F(HornetPetControllerTest, OwnerChangesReachThePetsAndShowingFollowsTheFighter) {
    HornetPetController* c = AddGroup();
    ASSERT_NE(c, nullptr);
    BattleUnit* pet = c->petUnits()[0].get();
    ExpectOwnerChangesReach(*pet);

    // Shows the pets although the group is still in None, so visibility follows the fighter
    // without the state machine.
    fighter->SetAllSubBattleUnitsActive(true);
    EXPECT_EQ(Shown(*c), 6);
    // Shooting and unit state are the state machine's, not the fighter's.
    const int shooting = Shooting(*c);
    const BattleUnit::State state = pet->state();
    // Asks for the opposite of what the pets have: with none shooting, the fighter is set to
    // shoot. If the call were passed on, the count would change.
    fighter->SetShooting(shooting == 0);
    fighter->SetState(BattleUnit::State::Stepping);
    EXPECT_EQ(Shooting(*c), shooting);
    EXPECT_EQ(pet->state(), state);
    fighter->SetAllSubBattleUnitsActive(false);
    EXPECT_EQ(Shown(*c), 0);
}

// The second fighter of the content with its hornet wing from the content's configuration, in a headless
// battle: the pets leave the cabin, take their formation near the target, fire and come home.
TEST_F(HornetPetControllerTest, TheSampleFightersHornetWingFliesOutFiresAndComesHome) {
    // The sample fighter's flight draws from the shared generator; left as the tests before set it, its
    // flight step sometimes ended before the wing came home and took the wing down with the fighter.
    engine::Random::InitState(3);
    // The fighter's own battle-start assist skill names the wing; its first star level counts the pets.
    auto def = ContentFighters()->GetFighterDef(2);
    ASSERT_NE(def, nullptr);
    // Remains 0 if no extra skill matches, and the last match wins if there are several. The
    // configuration found with it is asserted before use.
    int32_t assistId = 0;
    for (const auto& extra : def->levelExtraAttrs)
        if (extra.extraSkill && extra.extraSkill->ContainsType(BattleSkillType::Assist) &&
            extra.extraSkill->trigger == static_cast<int32_t>(SkillTrigger::BattleStart))
            assistId = extra.extraSkill->assistConfigId;
    auto hornet = ContentAssistConfig<PetConfig>(assistId);
    ASSERT_NE(hornet, nullptr);
    ASSERT_FALSE(def->starLevels.empty());
    PlayerAircraft* f = PooledFighter(def->unitName);
    ASSERT_NE(f, nullptr);
    PetData wing;
    wing.uniqueId = hornet->uniqueId;
    wing.type = PetType::Hornet;
    // The star level supplies the number of pets here and their attack below. The count is
    // asserted to be 6 because the later loops and comparisons rely on it.
    wing.count = static_cast<int32_t>(def->starLevels[0].pointSkillSecondVal);
    wing.unitRes = hornet->petRes;
    wing.battleAttr.hpMAX = 999;
    wing.battleAttr.atk = static_cast<int32_t>(def->starLevels[0].pointSkillMainVal);
    ASSERT_EQ(wing.count, 6);
    f->SetState(BattleUnit::State::Normal);
    // With the fighter's own fire off, bullets found later must come from the pets.
    f->SetShooting(false);
    f->SetupPet(&wing, static_cast<int32_t>(PetType::Hornet), hornet.get());
    ASSERT_EQ(f->petControllers().size(), 1u);
    auto* c = dynamic_cast<HornetPetController*>(f->petControllers()[0].get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->petUnits().size(), 6u);
    for (const auto& p : c->petUnits()) EXPECT_NE(dynamic_cast<BattlePet*>(p.get()), nullptr);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c->readyOffsetPos()[i], f->Pet_Anchors[i]->localPosition());
    f->SetPetsToReadyState();

    const float dt = 1.0f / 30.0f;
    // Advances the engine and then the fighter's own state by the same time step. The controller
    // is not updated directly here, unlike in the other tests.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step(1, dt);
            f->UpdateState(dt);
        }
    };
    frames(5);
    EXPECT_EQ(c->currState(), HState::Ready);
    EXPECT_TRUE(Live().empty());
    f->SetTargetForPet(targetEntity);
    // The loop gives up after 600 frames, 20 s of battle, and the assertion after it tells a
    // timeout from an arrival.
    for (int i = 0; i < 600 && c->currState() != HState::Tracking; ++i) frames(1);
    ASSERT_EQ(c->currState(), HState::Tracking);
    EXPECT_EQ(Shown(*c), 6);
    EXPECT_TRUE(Live().empty());  // silent on the way out
    for (int i = 0; i < 600 && Shooting(*c) < 6; ++i) frames(1);
    ASSERT_EQ(Shooting(*c), 6);
    // Permission to shoot does not mean that a bullet is already out, so two more seconds pass
    // before the check.
    frames(60);
    EXPECT_FALSE(Live().empty());  // the fighter is silent: these are the pets' bullets

    f->SetTargetForPet(nullptr);
    // The way home includes the idle second, the flight back, the half-second wait and the folding
    // in, so it gets up to 900 frames, or 30 s.
    for (int i = 0; i < 900 && c->currState() != HState::Ready; ++i) frames(1);
    EXPECT_EQ(c->currState(), HState::Ready);
    EXPECT_EQ(Shown(*c), 0);
    EXPECT_EQ(Shooting(*c), 0);
    f->Clear();
    EXPECT_TRUE(f->petControllers().empty());
}

}  // namespace
}  // namespace actors_test
