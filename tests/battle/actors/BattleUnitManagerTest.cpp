/*
 * Drives the unit manager frame by frame and checks which units it steps, retires, targets, clears
 * and moves. Tests make units, list them with AddUnit and usually call Frame, which runs
 * UpdateState with the fixed kFrame time. Traced units write their step order to trace, and the
 * stage collects the units it is told to let go of in forgotten; both build up until a test clears
 * them. Calls go to unitMgr directly or through objProxy, and both act on the same list. The last
 * test runs a pooled enemy together with the effect manager and the shake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ManagerTestSupport.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/core/BattleUnitObjects.h"

namespace actors_test {
namespace {

using State = BattleUnit::State;
using Names_ = std::vector<std::string>;

class UnitManagerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A top-down view from the battle plane's own height: viewport x is (x + 5) / 10 and viewport y
        // is (z + 10) / 20, with nothing of the depth mixed in.
        engine::GameObject* go = engine::GameObject::Create("UnitCamera");
        go->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        flatCamera = go->AddComponent<engine::Camera>();
        // Size 10 is half the view's height, so z runs from -10 to 10; the aspect of 0.5 halves
        // the width, so x runs from -5 to 5.
        flatCamera->SetOrthographic(true);
        flatCamera->SetOrthographicSize(10.0f);
        flatCamera->SetAspect(0.5f);
        unitMgr->unitCamera = flatCamera;
    }
    void Frame(float mileage = 0.0f) { unitMgr->UpdateState(kFrame, mileage); }
    TracedUnit* Land(const std::string& name, const engine::Vector3& at) {
        TracedUnit* u = MakeUnit(name, at);
        u->land = true;
        return u;
    }
    // Both conditions are needed: a unit counts as returned only when it is marked released and
    // also sits under the pool's root.
    bool Pooled(BattleUnit* u) const {
        return u->isReleased() && u->transform()->parent() == units->transform();
    }

    engine::Camera* flatCamera = nullptr;
};

TEST_F(UnitManagerTest, StepsLastToFirstAndRemovalsDuringTheStepSpareTheUnitsStillToVisit) {
    TracedUnit* a = MakeUnit("A", {});
    TracedUnit* b = MakeUnit("B", {});
    TracedUnit* c = MakeUnit("C", {});
    TracedUnit* d = MakeUnit("D", {});
    TracedUnit* e = MakeUnit("E", {});
    for (BattleUnit* u : {a, b, c, d}) unitMgr->AddUnit(u);
    d->onStep = [&] { unitMgr->RemoveUnit(b); };  // one still to visit
    c->onStep = [&] {
        objProxy->RemoveUnit(d);  // one already visited
        objProxy->RemoveUnit(c);  // itself
        objProxy->AddUnit(e);     // a newcomer waits for the next frame
    };
    // The list goes from A B C D to A C D in D's step and to A E in C's. The walk must still reach
    // A once, skip B and leave E alone, although entries on both sides of its position have gone.
    Frame();
    EXPECT_EQ(trace, (Names_{"D", "C", "A"}));
    EXPECT_EQ(Names(unitMgr->curUnitList()), (Names_{"A", "E"}));
    for (BattleUnit* u : {b, c, d}) EXPECT_TRUE(Pooled(u)) << u->gameObject()->name();
    EXPECT_FALSE(Pooled(a));

    trace.clear();
    Frame();
    EXPECT_EQ(trace, (Names_{"E", "A"}));
    trace.clear();
    unitMgr->SetPause(true);
    Frame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(UnitManagerTest, DeadAirUnitsAndOffScreenGroundUnitsAreRetired) {
    TracedUnit* dead = MakeUnit("Dead", {0.0f, 0.0f, 0.0f});
    TracedUnit* shown = MakeUnit("Shown", {100.0f, 0.0f, 0.0f});  // far to the side, inside the band
    // This flag keeps a dead unit listed while it is inside the band; Dead lacks it and is retired
    // at once even at the centre of the screen.
    shown->m_NotDestroyOnDeath = true;
    TracedUnit* waiting = Land("Waiting", {0.0f, 0.0f, 500.0f});
    // 14.5 is viewport y 1.225, past the upper edge of the band, so a ground unit that is not
    // waiting is retired here, while Waiting stays although it is much further out.
    TracedUnit* gone = Land("Gone", {0.0f, 0.0f, 14.5f});
    TracedUnit* ground = Land("Ground", {0.0f, 0.0f, 13.5f});  // viewport y 1.175: inside the wider band
    for (BattleUnit* u : {dead, shown, waiting, gone, ground}) unitMgr->AddUnit(u);
    waiting->SetState(State::Prepare);
    dead->SetState(State::Died);
    shown->SetState(State::Died);

    Frame();
    EXPECT_EQ(trace, (Names_{"Ground", "Waiting", "Shown"}));
    // The order is that of the visit, last to first. Shown is reported to the stage at its death
    // although it stays listed, so the stage lets go of such a unit earlier than the manager does.
    EXPECT_EQ(stage.forgotten, (std::vector<BattleUnit*>{gone, shown, dead}));
    EXPECT_EQ(Names(unitMgr->curUnitList()), (Names_{"Shown", "Waiting", "Ground"}));
    EXPECT_TRUE(Pooled(dead));
    EXPECT_TRUE(Pooled(gone));
    // The dying unit now hangs under the land root, so it moves with the ground while its death
    // plays.
    EXPECT_EQ(shown->transform()->parent(), unitMgr->landRoot.get());
    EXPECT_EQ(ground->transform()->parent(), unitMgr->transform());

    // Kept while its death plays on screen; gone in the first frame it is off it.
    trace.clear();
    // z -14.5 is viewport y -0.225, just below the band's bottom of -0.2. Its x of 100 is also off
    // the screen but does not count.
    shown->transform()->SetPosition({100.0f, 0.0f, -14.5f});
    Frame();
    EXPECT_EQ(trace, (Names_{"Ground", "Waiting"}));
    EXPECT_TRUE(Pooled(shown));
    EXPECT_EQ(Names(unitMgr->curUnitList()), (Names_{"Waiting", "Ground"}));
}

// Units the map carries: a ground unit, and a loop unit riding a tile with no way out of its own. One
// waiting to come on screen stays listed while the map may still bring it; one carried past the bottom
// edge unseen never comes, and a loop unit the map has carried off the screen never comes back: both are
// retired instead of holding their wave open. A flying unit off the screen leaves by its own path.
TEST_F(UnitManagerTest, UnitsTheMapHasCarriedPastTheBottomEdgeAreRetired) {
    enum class Kind { Ground, Loop, Flying };
    struct Case {
        const char* name;
        Kind kind;
        bool waiting;  // in Prepare
        float z;       // viewport y is (z + 10) / 20; the band's bottom is -0.2, at z -14
        bool kept;
    };
    // At z -13.5 viewport y is -0.175, inside the band, and at -14.5 it is -0.225, outside. At 500
    // it is 25.5, far above the screen, where a waiting unit is kept because the map can still
    // bring it down.
    const Case cases[] = {
        {"waiting ground unit ahead of the screen", Kind::Ground, true, 500.0f, true},
        {"waiting ground unit on the screen", Kind::Ground, true, 0.0f, true},
        {"waiting ground unit just inside the band", Kind::Ground, true, -13.5f, true},
        {"waiting ground unit just past the band", Kind::Ground, true, -14.5f, false},
        {"waiting ground unit far behind", Kind::Ground, true, -600.0f, false},
        {"waiting loop unit ahead of the screen", Kind::Loop, true, 500.0f, true},
        {"waiting loop unit far behind", Kind::Loop, true, -600.0f, false},
        {"loop unit on the screen", Kind::Loop, false, 0.0f, true},
        {"loop unit just past the band", Kind::Loop, false, -14.5f, false},
        {"flying unit far behind", Kind::Flying, false, -600.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnit* unit = nullptr;
        if (c.kind == Kind::Ground)
            unit = Land("Carried", {0.0f, 0.0f, c.z});
        else if (c.kind == Kind::Loop)
            unit = MakeUnit<LandLoopObject>("Carried", {0.0f, 0.0f, c.z});
        else
            unit = MakeUnit("Carried", {0.0f, 0.0f, c.z});
        unitMgr->AddUnit(unit);
        if (c.waiting) unit->SetState(State::Prepare);
        stage.forgotten.clear();
        Frame();
        EXPECT_EQ(unitMgr->Contains(unit), c.kept);
        EXPECT_EQ(Pooled(unit), !c.kept);
        EXPECT_EQ(stage.forgotten, c.kept ? std::vector<BattleUnit*>{} : std::vector<BattleUnit*>{unit});
        if (c.kept) unitMgr->RemoveUnit(unit);
    }
}

TEST_F(UnitManagerTest, OnScreenTestsIncludeTheLeftAndBottomEdgesAndTheWholeBandWithoutX) {
    // The active rectangle covers viewport 0.25 to 0.75 on both axes, smaller than the view, so
    // the active and entry tests give different answers for some points.
    unitMgr->unitActiveRange = engine::Rect(0.25f, 0.25f, 0.5f, 0.5f);  // x in [-2.5, 2.5), z in [-5, 5)
    struct Case {
        engine::Vector3 point;
        bool ignoreAxisX;
        bool forEnter;
        bool inside;
    };
    // With x counted the rectangle is half-open: its left and bottom edges are inside, its right
    // and top edges outside. With x ignored both ends count. The last row shows the two ranges
    // apart: z 6 is viewport y 0.8, beyond the active range's 0.75 but within the entry range's 1.
    const Case cases[] = {
        {{-2.5f, 0.0f, -5.0f}, false, false, true},  // bottom-left corner
        {{2.5f, 0.0f, 0.0f}, false, false, false},   // right edge
        {{0.0f, 0.0f, 5.0f}, false, false, false},   // top edge
        {{0.0f, 0.0f, 5.0f}, true, false, true},     // the band holds both its ends
        {{0.0f, 0.0f, -5.0f}, true, false, true},
        {{0.0f, 0.0f, 5.5f}, true, false, false},
        {{80.0f, 0.0f, 0.0f}, true, false, true},  // far to the side
        {{80.0f, 0.0f, 0.0f}, false, false, false},
        {{-5.0f, 0.0f, -10.0f}, false, true, true},  // the entry rectangle is the view
        {{5.0f, 0.0f, 0.0f}, false, true, false},
        {{0.0f, 0.0f, 10.0f}, true, true, true},
        {{0.0f, 0.0f, 6.0f}, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitMgr->IsPointInScreen(c.point, c.ignoreAxisX, c.forEnter), c.inside)
            << c.point.x << "," << c.point.z << " ignoreX " << c.ignoreAxisX << " forEnter " << c.forEnter;

    // A unit far off is on screen when a corner of its bounds is.
    TracedUnit* big = MakeUnit("Big", {0.0f, 0.0f, 100.0f});
    EXPECT_FALSE(unitMgr->IsBattleUnitInScreen(big, false, false));
    auto* bounds = big->gameObject()->AddComponent<engine::BoxCollider>();
    // The unit stands at z 100, and the centre of -100 brings the box back to the origin, with
    // corners at x and z of -1 and 1.
    bounds->SetCenter({0.0f, 0.0f, -100.0f});
    bounds->SetSize({2.0f, 1.0f, 2.0f});
    big->m_BoundsCollider = bounds;
    EXPECT_TRUE(unitMgr->IsBattleUnitInScreen(big, false, false));
    EXPECT_TRUE(objProxy->IsBattleUnitInScreen(big, true, true));
    unitMgr->unitCamera = nullptr;
    EXPECT_FALSE(unitMgr->IsBattleUnitInScreen(big, true, false));
}

TEST_F(UnitManagerTest, TheClosestTargetIsTheNearestEligiblePartAndTheFirstMetWinsATie) {
    TracedUnit* first = MakeUnit("First", {3.0f, 0.0f, 0.0f});
    TracedUnit* second = MakeUnit("Second", {-3.0f, 0.0f, 0.0f});  // as near
    TracedUnit* far = MakeUnit("Far", {0.0f, 0.0f, 6.0f});
    TracedUnit* ours = MakeUnit("Ours", {1.0f, 0.0f, 0.0f}, /*playerSide*/ true);
    // The decoys from here on stand at 0.5, nearer than First at 3, and each is made unfit in one
    // way below. If one of the filters failed, its decoy would win the search.
    TracedUnit* paused = MakeUnit("Paused", {0.5f, 0.0f, 0.0f});
    TracedUnit* dead = MakeUnit("Dead", {0.5f, 0.0f, 0.0f});
    TracedUnit* idle = MakeUnit("Idle", {0.5f, 0.0f, 0.0f});
    TracedUnit* empty = MakeUnit("Empty", {0.5f, 0.0f, 0.0f});
    TracedUnit* bomb = MakeUnit("Bomb", {0.5f, 0.0f, 0.0f});
    TracedUnit* shut = MakeUnit("Shut", {0.5f, 0.0f, 0.0f});
    for (BattleUnit* u : {first, second, far, ours, paused, dead, idle, empty, bomb, shut})
        unitMgr->AddUnit(u);
    paused->SetPause(true);
    dead->SetState(State::Died);
    PartOf(idle)->isRun = false;
    PartOf(empty)->hp = 0;
    PartOf(bomb)->m_SelfDestruct = true;
    PartOf(shut)->SetCollidersEnabled(false);
    const engine::Vector3 o{};

    // First and Second are both 3 away, and First, which was listed earlier, wins. This search
    // therefore meets units in listing order, the opposite of the step order.
    EXPECT_EQ(unitMgr->GetClosestTarget(kPartLayer, o, 5.0f, nullptr), PartOf(first));
    EXPECT_EQ(unitMgr->GetClosestTarget(kPartLayer, o, 3.0f, nullptr), PartOf(first));  // range included
    EXPECT_EQ(unitMgr->GetClosestTarget(kPartLayer, o, 2.9f, nullptr), nullptr);
    std::vector<IBattleEntity*> excludes{PartOf(first)};
    EXPECT_EQ(objProxy->GetClosestTarget(kPartLayer, o, 5.0f, &excludes), PartOf(second));
    excludes.push_back(PartOf(second));
    EXPECT_EQ(unitMgr->GetClosestTarget(kPartLayer, o, 5.0f, &excludes), nullptr);
    EXPECT_EQ(unitMgr->GetClosestTarget(kPartLayer, o, 6.0f, &excludes), PartOf(far));
    EXPECT_EQ(unitMgr->GetClosestTarget(kPlayerLayer, o, 5.0f, nullptr), PartOf(ours));
    EXPECT_EQ(unitMgr->GetClosestTarget(3, o, 100.0f, nullptr), nullptr);
}

TEST_F(UnitManagerTest, AHomingTargetIsChosenInNormalAndHeldUntilItIsNoLongerValid) {
    unitMgr->SetCurPlayer(fighter);
    TracedUnit* e1 = MakeUnit("E1", {0.0f, 0.0f, 5.0f});
    TracedUnit* e2 = MakeUnit("E2", {0.0f, 0.0f, 8.0f});
    unitMgr->AddUnit(e1);
    unitMgr->AddUnit(e2);
    // The target is kept in three places: the manager, the emitting updater and the fighter's
    // targetForPet. The helper checks that they agree and returns the manager's.
    auto held = [&] {
        BattleEntity* h = unitMgr->currHomingEntity();
        EXPECT_EQ(emittingUpdater->GetHomingEnemy(), static_cast<IBattleEntity*>(h));
        EXPECT_EQ(fighter->targetForPet.get(), h);
        return h;
    };

    Frame();
    EXPECT_EQ(held(), PartOf(e2));  // the last added is visited first
    TracedUnit* e3 = MakeUnit("E3", {0.0f, 0.0f, 1.0f});
    unitMgr->AddUnit(e3);
    Frame();
    EXPECT_EQ(held(), PartOf(e2));  // a nearer one does not take over
    PartOf(e2)->hp = 0;
    Frame();
    EXPECT_EQ(held(), PartOf(e3));  // dropped, and the first unit visited next takes over

    // Outside Normal a held target is neither dropped nor refreshed.
    PartOf(e3)->SetCollidersEnabled(false);
    stage.state = StageState::WaveClearing;
    Frame();
    EXPECT_EQ(held(), PartOf(e3));
    stage.state = StageState::Normal;
    // Back in Normal, E3 is dropped. The walk passes E3 with its colliders off and E2 without HP,
    // and so reaches E1.
    Frame();
    EXPECT_EQ(held(), PartOf(e1));

    unitMgr->ClearTrackingTargets();
    EXPECT_EQ(held(), nullptr);
}

TEST_F(UnitManagerTest, OnlyAQualifyingPartWithinTenUnitsOfTheFighterBecomesTheHomingTarget) {
    unitMgr->SetCurPlayer(fighter);
    struct Case {
        const char* name;
        std::function<void(TracedUnit*)> spoil;
        engine::Vector3 at;
        bool chosen;
    };
    // Offsets of 6 and 8 make a distance of exactly 10, and the limit is included; 8.01 makes
    // about 10.008 and is out. The spoiled rows stand at z 1, so distance cannot be what rules
    // them out.
    const Case cases[] = {
        {"at ten", [](TracedUnit*) {}, {6.0f, 0.0f, 8.0f}, true},
        {"beyond ten", [](TracedUnit*) {}, {6.0f, 0.0f, 8.01f}, false},
        {"paused", [](TracedUnit* u) { u->SetPause(true); }, {0.0f, 0.0f, 1.0f}, false},
        {"dead", [](TracedUnit* u) { u->SetState(State::Died); }, {0.0f, 0.0f, 1.0f}, false},
        {"preparing", [](TracedUnit* u) { u->SetState(State::Prepare); }, {0.0f, 0.0f, 1.0f}, false},
        {"not running", [](TracedUnit* u) { PartOf(u)->isRun = false; }, {0.0f, 0.0f, 1.0f}, false},
        {"no HP", [](TracedUnit* u) { PartOf(u)->hp = 0; }, {0.0f, 0.0f, 1.0f}, false},
        {"self-destructing",
         [](TracedUnit* u) { PartOf(u)->m_SelfDestruct = true; },
         {0.0f, 0.0f, 1.0f},
         false},
        {"collider off",
         [](TracedUnit* u) { PartOf(u)->SetCollidersEnabled(false); },
         {0.0f, 0.0f, 1.0f},
         false},
        {"player side", [](TracedUnit* u) { u->m_IsPlayer = true; }, {0.0f, 0.0f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        TracedUnit* u = MakeUnit(c.name, c.at, std::string(c.name) == "player side");
        c.spoil(u);
        unitMgr->AddUnit(u);
        Frame();
        // The player side row is recognised by its name, here and in the MakeUnit call above. It
        // is expected to be passed over whatever its chosen column says, so renaming the row would
        // change the test.
        const bool expected = c.chosen && std::string(c.name) != "player side";
        EXPECT_EQ(unitMgr->currHomingEntity() == PartOf(u), expected) << c.name;
        // Clear also forgets the fighter, so it has to be set again for the next case.
        unitMgr->Clear();
        unitMgr->SetCurPlayer(fighter);
    }
    // Without a fighter nobody is chosen.
    unitMgr->SetCurPlayer(nullptr);
    TracedUnit* u = MakeUnit("Alone", {0.0f, 0.0f, 1.0f});
    unitMgr->AddUnit(u);
    Frame();
    EXPECT_EQ(unitMgr->currHomingEntity(), nullptr);
}

TEST_F(UnitManagerTest, InParkourOnlyUnitsWithinTheShootingWindowOfTheRunnerShoot) {
    stage.state = StageState::EventInProgress;
    stage.parkour = true;
    auto* runner = MakeUnit<ActorObject>("Runner", {0.0f, 0.0f, -2.0f}, true);
    unitMgr->AddUnit(runner);
    EXPECT_EQ(unitMgr->curActor(), runner);
    EXPECT_EQ(unitMgr->actorTransform(), runner->transform());
    runner->SetShooting(false);
    // Near is 3 to the side, about 7.07 away in a straight line, and may still shoot, so only the
    // distance along z counts. There 6.4 is within the window and 6.5 is not.
    TracedUnit* near = MakeUnit("Near", {3.0f, 0.0f, 4.4f});   // 6.4 ahead
    TracedUnit* edge = MakeUnit("Edge", {0.0f, 0.0f, -8.5f});  // 6.5 behind
    TracedUnit* far = MakeUnit("Far", {0.0f, 0.0f, 8.0f});
    near->SetShooting(false);
    for (BattleUnit* u : {near, edge, far}) unitMgr->AddUnit(u);
    Frame();
    EXPECT_TRUE(near->shootingAllowed());
    EXPECT_FALSE(edge->shootingAllowed());
    EXPECT_FALSE(far->shootingAllowed());
    EXPECT_FALSE(runner->shootingAllowed());  // the runner is left alone
    EXPECT_EQ(unitMgr->currHomingEntity(), nullptr);
}

TEST_F(UnitManagerTest, EnemiesAheadAreLiveGroundUnitsWithinBothRangesOfTheRunner) {
    EXPECT_FALSE(unitMgr->HasEnemiesAhead(100.0f, 100.0f));  // no runner
    auto* runner = MakeUnit<ActorObject>("Runner", {1.0f, 0.0f, 1.0f}, true);
    unitMgr->AddUnit(runner);
    // The three decoys stand on the runner itself, so no range can rule them out; they fail as a
    // flying unit, a player's unit and a dead one.
    TracedUnit* air = MakeUnit("Air", {1.0f, 0.0f, 1.0f});
    TracedUnit* ours = Land("Ours", {1.0f, 0.0f, 1.0f});
    ours->m_IsPlayer = true;
    TracedUnit* dead = Land("Dead", {1.0f, 0.0f, 1.0f});
    dead->SetState(State::Died);
    for (BattleUnit* u : {air, ours, dead}) unitMgr->AddUnit(u);
    EXPECT_FALSE(unitMgr->HasEnemiesAhead(100.0f, 100.0f));
    unitMgr->AddUnit(Land("Ground", {3.0f, 0.0f, 4.0f}));
    // From the runner at x 1, z 1 the unit is 2 away in x and 3 in z. Each range is checked on its
    // own, and falling short by 0.1 in either is enough for a miss.
    EXPECT_TRUE(unitMgr->HasEnemiesAhead(2.0f, 3.0f));  // the bounds count
    EXPECT_FALSE(unitMgr->HasEnemiesAhead(1.9f, 3.0f));
    EXPECT_FALSE(unitMgr->HasEnemiesAhead(2.0f, 2.9f));
}

TEST_F(UnitManagerTest, ClearingGroundFlyingAndSegmentUnits) {
    TracedUnit* waiting = Land("Waiting", {});
    TracedUnit* ground = Land("Ground", {});
    TracedUnit* fallen = Land("Fallen", {});
    TracedUnit* air = MakeUnit("Air", {});
    TracedUnit* ours = MakeUnit("Ours", {}, true);
    for (BattleUnit* u : {waiting, ground, fallen, air, ours}) unitMgr->AddUnit(u);
    waiting->SetState(State::Prepare);
    fallen->SetState(State::Died);

    // A ground unit still waiting is retired at once, a live one is made to die and one already
    // dead is left alone.
    unitMgr->ClearCurrLandUnits();
    EXPECT_EQ(stage.forgotten, (std::vector<BattleUnit*>{waiting}));
    EXPECT_TRUE(Pooled(waiting));
    EXPECT_TRUE(ground->forceDestroying());  // dies its own death
    EXPECT_FALSE(fallen->forceDestroying());
    EXPECT_FALSE(air->forceDestroying());
    unitMgr->ClearCurrFlyingUnits();
    EXPECT_TRUE(air->forceDestroying());
    EXPECT_FALSE(ours->forceDestroying());
    unitMgr->RemoveCurrLandUnits();
    // forgotten is a running total, so Waiting from the first call is still at its head; Fallen
    // and Ground follow in last-to-first order.
    EXPECT_EQ(stage.forgotten, (std::vector<BattleUnit*>{waiting, fallen, ground}));
    EXPECT_EQ(Names(unitMgr->curUnitList()), (Names_{"Air", "Ours"}));

    // Moved away so that the return to zero below is visible.
    unitMgr->landRoot->SetLocalPosition({0.0f, 0.0f, -40.0f});
    unitMgr->ClearForSegment();
    EXPECT_EQ(Names(unitMgr->curUnitList()), (Names_{"Ours"}));
    EXPECT_EQ(unitMgr->landRoot->localPosition(), engine::Vector3::zero());
    unitMgr->Clear();
    EXPECT_TRUE(unitMgr->curUnitList().empty());
    EXPECT_TRUE(Pooled(ours));
}

TEST_F(UnitManagerTest, ListingWiresTheUnitsEventsPlacesItAndRecordsTheFighterAndTheRunner) {
    TracedUnit* air = MakeUnit("Air", {1.0f, 3.0f, 2.0f});
    TracedUnit* ground = Land("Ground", {1.0f, 3.0f, 2.0f});
    unitMgr->AddUnit(air);
    unitMgr->AddUnit(ground);
    EXPECT_EQ(air->transform()->localPosition(), engine::Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(ground->transform()->parent(), unitMgr->transform());
    EXPECT_EQ(ground->transform()->localPosition().y, 0.0f);
    air->onUnitBeginToDied.Invoke(air);
    air->onFuryTimeChanged.Invoke(air, 1.0f);
    air->onBattleItemCollided.Invoke(nullptr);  // only the fighter and the runner pick up
    EXPECT_EQ(events.lines, (Names_{"dying Air", "fury Air"}));

    unitMgr->AddUnit(fighter);
    auto* runner = MakeUnit<ActorObject>("Runner", {}, true);
    unitMgr->AddUnit(runner);
    EXPECT_EQ(unitMgr->curPlayer(), fighter);
    EXPECT_EQ(objProxy->CurPlayer(), fighter);
    EXPECT_EQ(objProxy->CurPlayerTransform(), fighter->transform());
    fighter->onBattleItemCollided.Invoke(nullptr);
    runner->onBattleItemCollided.Invoke(nullptr);
    EXPECT_EQ(events.lines.size(), 4u);

    // Unlisting takes the listeners back; a unit not listed is left alone; the fighter stays recorded.
    events.lines.clear();
    unitMgr->RemoveUnit(air);
    // Unlisting drops the fighter's listener but not the manager's record of it, which Clear
    // empties further down.
    unitMgr->RemoveUnit(fighter);
    air->onUnitBeginToDied.Invoke(air);
    fighter->onBattleItemCollided.Invoke(nullptr);
    EXPECT_TRUE(events.lines.empty());
    TracedUnit* stray = MakeUnit("Stray", {});
    unitMgr->RemoveUnit(stray);
    // A unit that was never listed is not released, since the manager does not hold it.
    EXPECT_FALSE(Pooled(stray));
    EXPECT_EQ(unitMgr->curPlayer(), fighter);
    unitMgr->Clear();
    EXPECT_EQ(unitMgr->curPlayer(), nullptr);
    EXPECT_EQ(unitMgr->curActor(), nullptr);
}

TEST_F(UnitManagerTest, TheLandRootFollowsTheMileageWhileRunning) {
    Frame(12.5f);
    // The root moves to minus the mileage, so the ground runs towards the bottom of the screen.
    EXPECT_EQ(unitMgr->landRoot->localPosition(), engine::Vector3(0.0f, 0.0f, -12.5f));
    EXPECT_EQ(objProxy->GetUnitLandRoot(), unitMgr->landRoot.get());
    unitMgr->SetPause(true);
    Frame(20.0f);
    EXPECT_EQ(unitMgr->landRoot->localPosition().z, -12.5f);
}

}  // namespace
}  // namespace actors_test

namespace actors_test {
namespace {

TEST_F(UnitManagerTest, APooledEnemyDiesUnderTheRealManagersAndEverythingGoesBack) {
    units->RegisterPrefab("SampleEnemy");
    BattleUnit* enemy = units->GetByName("SampleEnemy");
    ASSERT_NE(enemy, nullptr);
    enemy->Ready();
    enemy->Init(&proxy, &stage, objProxy.get(), effectPlayer.get());
    enemy->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(1, 0, false));
    objProxy->AddUnit(enemy);
    enemy->SetState(State::Normal);
    enemy->ForceDestroy();
    size_t mostEffects = 0;
    bool shook = false;
    // The bound ends the loop even if the enemy never dies; the check after it then fails.
    for (int frame = 0; frame < 600 && unitMgr->Contains(enemy); ++frame) {
        Step();
        effectMgr->UpdateState(kFrame, 0.0f);
        unitMgr->UpdateState(kFrame, 0.0f);
        // Effects and the shake come and go during the death, so the peak and the flag are
        // gathered in the loop; after it there may be nothing left to see.
        mostEffects = std::max(mostEffects, effectMgr->curEffectList().size());
        shook = shook || !shake->IsDone();
    }
    EXPECT_FALSE(unitMgr->Contains(enemy));
    EXPECT_TRUE(enemy->isReleased());
    EXPECT_EQ(stage.forgotten, (std::vector<BattleUnit*>{enemy}));
    EXPECT_GE(mostEffects, 1u);  // its destroy action's effect, played through the effect player
    EXPECT_TRUE(shook);
    // The enemy can be gone before its effects, so the effects get further frames to finish and go
    // back to their pool.
    for (int frame = 0; frame < 600 && !effectMgr->curEffectList().empty(); ++frame) {
        Step();  // particle effects live while their particles play
        effectMgr->UpdateState(kFrame, 0.0f);
    }
    EXPECT_TRUE(effectMgr->curEffectList().empty());
    EXPECT_TRUE(ActiveEffects(effectPool->GetPrefab("HitEffect")).empty());
}

}  // namespace
}  // namespace actors_test
