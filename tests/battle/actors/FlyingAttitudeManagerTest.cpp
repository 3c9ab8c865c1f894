// The flying-attitude manager between the sample fighter with a drone, a runner, the map manager and the
// battle viewport: who is shown, what the runner's states tell the map and the camera, the rebirth after a
// fall, and the map's sprint cancelled when a jump starts.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FighterTestSupport.h"
#include "ViewportTestSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/FlyingAttitudeManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace actors_test {
namespace {

using State = ActorObject::ActorState;
using Running = ActorObject::RunningState;
using engine::Vector3;

// Wires one manager to a fighter with a drone, a runner, a viewport and a map, all real objects,
// so the tests read the effects straight from their public state.
class FlyingAttitudeManagerTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // A fighter with an exhaust, so that its particles can be seen replayed.
        engine::GameObject* exhaust = engine::GameObject::Create("Exhaust");
        exhaustFx = exhaust->AddComponent<engine::ParticleSystem>();
        // Replaces the fighter made by the base set-up, so the drone has to be added after this
        // call to land on the fighter under test.
        fighter = MakeFighter(exhaust);
        fighter->AddUAV("drone", 1);

        engine::GameObject* runnerGo = engine::GameObject::Create("Runner");
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(runnerGo->transform(), false);
        body->AddComponent<BattleEntity>();
        runner = runnerGo->AddComponent<ActorObject>();
        GiveOneStep(runner);
        runner->SetPoolCoreId(kBattleId);
        runner->Ready();

        rig = viewport_test::MakeRig();
        viewport_test::Init(rig, &host);
        map = engine::GameObject::Create("Map")->AddComponent<BackgroundManager>();
        // The map is made in code and has no tile root of its own; the rebirth tests move this
        // one.
        map->tileRoot = engine::GameObject::Create("TileRoot")->transform();

        manager.Init(rig.viewport, map);
        manager.SetPlayer(fighter, runner);
        // This back link lets the runner report its own state changes; without it only direct
        // calls would reach the manager.
        runner->flyingAttitudeMgr = &manager;
    }

    FlyingAttitudeManager manager;
    engine::ParticleSystem* exhaustFx = nullptr;
    ActorObject* runner = nullptr;
    viewport_test::ViewportRig rig;
    BackgroundManager* map = nullptr;
};

TEST_F(FlyingAttitudeManagerTest, ShowsOneBodyAndHidesTheOtherReplayingTheFightersParticlesOnlyWhenShown) {
    // The first flag is for the fighter, the second for the runner. The drone is a separate unit
    // and must be hidden and shown together with its fighter.
    manager.SetPlayerAndActorState(false, true);
    EXPECT_FALSE(fighter->isActive());
    EXPECT_FALSE(fighter->uav_Left()->isActive());
    EXPECT_FALSE(exhaustFx->isPlaying());
    EXPECT_TRUE(runner->isActive());

    manager.SetPlayerAndActorState(true, false);
    EXPECT_TRUE(fighter->isActive());
    EXPECT_TRUE(fighter->uav_Left()->isActive());
    EXPECT_TRUE(exhaustFx->isPlaying());
    EXPECT_FALSE(runner->isActive());

    // Shown again later: the particles start over.
    Step(30);
    // The particle time has to be above zero first, or the reset below would prove nothing. The
    // repeated call passes the same flags, so showing an already visible fighter restarts its
    // particles too.
    ASSERT_GT(exhaustFx->time(), 0.0f);
    manager.SetPlayerAndActorState(true, false);
    EXPECT_EQ(exhaustFx->time(), 0.0f);
    EXPECT_TRUE(exhaustFx->isPlaying());
}

TEST_F(FlyingAttitudeManagerTest, EachRunnerStateTellsTheMapAndTheCamera) {
    struct Case {
        State state;
        bool enterTerminalBefore;
        bool runBefore;
        bool enterTerminal;  // after
        bool run;            // after
        bool recordsCamera;
        bool hidesRunner;
    };
    // The starting flags are picked to expose each change. The terminal flag always starts
    // opposite to its expected value: EnterTerminal sets it and the other states listed clear it.
    // The run flag flips only for Normal, which turns it on, and Fall, which turns it off; in the
    // other rows it must come out as it went in.
    const Case cases[] = {
        {State::Normal, true, false, false, true, false, false},
        {State::EnterTerminal, false, true, true, true, true, false},
        {State::Upstairs, true, true, false, true, true, false},
        {State::EnterPortal, true, true, false, true, true, true},
        {State::Fall, true, true, false, false, false, false},
        {State::Rebirth, true, false, false, false, false, false},
        {State::None, true, true, false, true, false, false},
        {State::Ready, true, false, false, false, false, false},
        {State::ExitGuide, true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        map->isEnterTerminal = c.enterTerminalBefore;
        map->isRun = c.runBefore;
        // EnterPortal hides the runner, so it is shown again for each case; otherwise the cases
        // after it would start with a hidden runner.
        runner->SetActive(true);
        // Marker values: recording the camera sets the timer to 0 and stores the current camera
        // position, so a timer still at 5 means that nothing was recorded.
        rig.viewport->animTimer = 5.0f;
        rig.viewport->terminalCamPos = {9.0f, 9.0f, 9.0f};
        manager.OnActorStateChanged(c.state);
        EXPECT_EQ(map->isEnterTerminal, c.enterTerminal);
        EXPECT_EQ(map->isRun, c.run);
        EXPECT_EQ(rig.viewport->animTimer == 0.0f, c.recordsCamera);
        if (c.recordsCamera)
            viewport_test::ExpectNear(rig.viewport->terminalCamPos, viewport_test::kCameraPos);
        EXPECT_EQ(runner->isActive(), !c.hidesRunner);
    }
    // The runner itself reports its changes to the manager it was given.
    map->isRun = false;
    // Both flags are set opposite to what Normal gives, so the checks pass only if the runner's
    // report arrives.
    map->isEnterTerminal = true;
    runner->SetActorState(State::Normal);
    EXPECT_TRUE(map->isRun);
    EXPECT_FALSE(map->isEnterTerminal);
}

TEST_F(FlyingAttitudeManagerTest, OnlyRunningAndDownslopeDecideTheMapsDownSlopeFlag) {
    // The steps build on each other, since the flag carries over from one to the next. Downslope
    // sets it, Running clears it, and the rest keep what they find; Jumping appears after both
    // values to show that it keeps either.
    const std::pair<Running, bool> steps[] = {
        {Running::Downslope, true}, {Running::Sprinting, true}, {Running::Jumping, true},
        {Running::Dropping, true},  {Running::Falling, true},   {Running::None, true},
        {Running::Running, false},  {Running::Jumping, false},  {Running::Downslope, true},
    };
    for (const auto& [state, expected] : steps) {
        manager.OnRunningStateChanged(state);
        EXPECT_EQ(map->isOnDownSlope, expected) << static_cast<int>(state);
    }
}

TEST_F(FlyingAttitudeManagerTest, RebirthPutsTheRunnerAboveItsPointAndShiftsTheMapUnderIt) {
    map->tileRoot->SetPosition({0.0f, 0.0f, -40.0f});
    engine::GameObject* point = engine::GameObject::Create("JumpEnd");
    point->transform()->SetParent(map->tileRoot.get(), false);
    point->transform()->SetLocalPosition({1.5f, 0.5f, 47.0f});  // world (1.5, 0.5, 7)
    runner->transform()->SetPosition({-2.0f, -6.0f, 10.0f});
    runner->rebirthTrans = point->transform();

    // Along z the map moves and the runner stays: 10 - 7 = 3, so the tile root goes from -40 to
    // -37 and the runner remains at 10. Its x and y come from the point, with y raised by 0.08,
    // giving 0.5 + 0.08 = 0.58.
    manager.SetRebirthPosition();

    // The point was 3 behind the runner: the tile root moves 3 along +z and brings it under the runner.
    viewport_test::ExpectNear(map->tileRoot->position(), {0.0f, 0.0f, -37.0f});
    viewport_test::ExpectNear(runner->transform()->position(), {1.5f, 0.58f, 10.0f});
    viewport_test::ExpectNear(point->transform()->position() + Vector3(0.0f, 0.08f, 0.0f),
                              runner->transform()->position());
    // The viewport must receive the position after the move, both as its target and as its
    // captured position; the earlier one would still have the fallen height of -6.
    viewport_test::ExpectNear(rig.viewport->actorTargetPos, runner->transform()->position());
    viewport_test::ExpectNear(rig.viewport->capturedActorPos, runner->transform()->position());
}

TEST_F(FlyingAttitudeManagerTest, RebirthWithoutAPointIsLoggedAndMovesNothing) {
    map->tileRoot->SetPosition({0.0f, 0.0f, -40.0f});
    runner->transform()->SetPosition({-2.0f, -6.0f, 10.0f});
    runner->rebirthTrans = nullptr;
    manager.SetRebirthPosition();
    // Matches part of the logged message, so rewording that error means changing this text as
    // well.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "rebirth point"));
    viewport_test::ExpectNear(map->tileRoot->position(), {0.0f, 0.0f, -40.0f});
    viewport_test::ExpectNear(runner->transform()->position(), {-2.0f, -6.0f, 10.0f});
}

TEST_F(FlyingAttitudeManagerTest, AJumpCancelsTheMapsSprintAndItsOverride) {
    int ended = 0;
    map->SprintScroll(30.0f, 2.0f, [&] { ++ended; });
    // Makes sure a sprint is really running, as the check after the cancel would otherwise pass
    // without one.
    ASSERT_TRUE(map->scrollParam.inSprintState);
    manager.CancelSpeedUpState();
    EXPECT_FALSE(map->scrollParam.inSprintState);
    // Here -1 means that no speed override is in force. It is assigned, not computed, so an exact
    // comparison holds.
    EXPECT_EQ(map->overriedSpeed, -1.0f);
    // Cancelling drops the sprint without calling its end callback, so code waiting for that
    // callback hears nothing after a jump.
    EXPECT_EQ(ended, 0);
}

TEST_F(FlyingAttitudeManagerTest, WithoutBodiesOrMapEveryCallIsHarmless) {
    // Neither Init nor SetPlayer is called, so viewport, map, fighter and runner are all absent.
    // No result is checked: the test passes by reaching its end, which requires each call to cope
    // with what it lacks. A new public call on the manager that uses any of them belongs in this
    // list.
    FlyingAttitudeManager bare;
    bare.SetPlayerAndActorState(true, true);
    bare.OnActorStateChanged(State::EnterTerminal);
    bare.OnRunningStateChanged(Running::Downslope);
    bare.SetRebirthPosition();
    bare.UpdateGuideAircraftGo(0.1f);
    bare.RefreshGuideAircraftOnPlatformPos();
    bare.CancelSpeedUpState();
    bare.UpdateGuideAircraftPos({1.0f, 2.0f, 3.0f});
    bare.OnPlayerFlyStateChanged(FlyingState::Parkour);
    SUCCEED();
}

}  // namespace
}  // namespace actors_test
