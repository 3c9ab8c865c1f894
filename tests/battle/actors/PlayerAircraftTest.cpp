/*
 * Checks how a fighter flies: the scripted glides between flying states, the damped steering with
 * its banking, and straight moves with a callback. The glide tests set a state and then advance
 * UpdateState in steps of 0.5 s to find the frame in which the fighter changes state by itself.
 * The steering test recomputes the expected result with the same SmoothDamp and RK4 building
 * blocks, in the order the values depend on each other. Straight moves are driven through
 * UpdateMove alone.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/actors/PlayerAircraft.h"
#include "engine/math/Mathf.h"

namespace actors_test {
namespace {

// Keeps the reported states in order of arrival, so a repeated or missing report shows up in the
// comparison.
class RecordingAttitude : public IFlyingAttitudeManager {
public:
    void OnPlayerFlyStateChanged(FlyingState s) override { states.push_back(s); }
    std::vector<FlyingState> states;
};

class PlayerAircraftFlightTest : public FighterTest {
protected:
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) fighter->UpdateState(dt);
    }
};

TEST_F(PlayerAircraftFlightTest, InitialisationMarksTheSkillPartsManualAndCastsTheTargetsOnTheirPlanes) {
    for (EmittingPartType p :
         {EmittingPartType::UltimateLaser, EmittingPartType::UltimateBomb, EmittingPartType::ActiveSkill})
        EXPECT_TRUE(main->IsManualShootEmittingSys(static_cast<int32_t>(p)));
    EXPECT_FALSE(main->IsManualShootEmittingSys(0));
    // The start and ready points lie on the plane at height 3, the enter and portal points on the
    // one at height 0.
    EXPECT_NEAR(fighter->initTargetPos().y, 3.0f, 1e-4f);
    EXPECT_NEAR(fighter->readyTargetPos().y, 3.0f, 1e-4f);
    EXPECT_NEAR(fighter->enterTargetPos().y, 0.0f, 1e-4f);
    EXPECT_NEAR(fighter->portalTargetPos().y, 0.0f, 1e-4f);
    // The ready point sits higher on the screen than the start point below its bottom edge.
    EXPECT_GT(fighter->readyTargetPos().z, fighter->initTargetPos().z);
    EXPECT_EQ(fighter->flyingState(), FlyingState::None);
}

TEST_F(PlayerAircraftFlightTest, ReadyGlidesToItsPointAndEnterReachesBattlingInTheFrameItsTimerReachesTwo) {
    RecordingAttitude attitude;
    fighter->flyingAttitudeMgr = &attitude;
    fighter->InitPosition();
    fighter->SetFlyingState(FlyingState::Ready);
    // Three seconds are enough for the glide; the 1.5 s that follow show that the fighter neither
    // drifts on nor leaves the state unasked.
    Frames(6, 0.5f);
    EXPECT_TRUE(fighter->IsReadyFlyFinished());
    Frames(3, 0.5f);  // held at the ready point until the stage moves on
    const engine::Vector3 p = fighter->transform()->position();
    EXPECT_NEAR((p - fighter->readyTargetPos()).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(fighter->IsReadyFlyFinished());

    fighter->SetFlyingState(FlyingState::Enter);
    // The timer reaches 1.5 here and 2.0 in the next frame, which already reports Battling. The
    // test never sets that state itself, so its entry in the recorded list comes from the fighter.
    Frames(3, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::Enter);
    Frames(1, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::Battling);
    EXPECT_EQ(attitude.states,
              (std::vector<FlyingState>{FlyingState::Ready, FlyingState::Enter, FlyingState::Battling}));
}

TEST_F(PlayerAircraftFlightTest, TheCabinExitWaitsThenGlidesIntoBattling) {
    fighter->SetFlyingState(FlyingState::ExitCabin);
    Frames(3, 0.5f);  // 1.5 s of the 1.2 s wait: the timer passed 1, the step is still 1
    EXPECT_EQ(fighter->flyingState(), FlyingState::ExitCabin);
    // Setting the same state again starts the wait over. Had the earlier 1.5 s counted, the next
    // two frames would already have completed the exit.
    fighter->SetFlyingState(FlyingState::ExitCabin);
    Frames(2, 0.5f);
    EXPECT_FALSE(fighter->IsExitCabinFinished());
    Frames(1, 0.5f);  // 1.5: step 2 begins
    Frames(1, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::ExitCabin);
    Frames(1, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::Battling);
}

TEST_F(PlayerAircraftFlightTest, TheCabinGlideEndsInNoneAndThePortalGlideStaysAtThePortalPoint) {
    // Starts away from the ready point so that there is a distance to glide. Nine frames make 4.5
    // s, past the point at 4 s where the state falls back to None.
    fighter->transform()->SetPosition({2.0f, 3.0f, 1.0f});
    fighter->SetFlyingState(FlyingState::EnterCabin);
    Frames(1, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::EnterCabin);
    Frames(8, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::None);
    // The last frame used the timer before it reached 4: the glide ends just short of the ready point.
    EXPECT_LT((fighter->transform()->position() - fighter->readyTargetPos()).magnitude(), 0.5f);

    fighter->transform()->SetPosition({2.0f, 0.0f, 1.0f});
    fighter->SetFlyingState(FlyingState::EnterPortal);
    // Ten seconds pass without a change of state: the portal glide has no follow-up of its own, so
    // another call has to end it.
    Frames(20, 0.5f);
    EXPECT_EQ(fighter->flyingState(), FlyingState::EnterPortal);
    EXPECT_NEAR((fighter->transform()->position() - fighter->portalTargetPos()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(PlayerAircraftFlightTest, SteeringIsTheCappedSmoothDampingAndBanksByTheSpring) {
    fighter->transform()->SetPosition(engine::Vector3::zero());
    const engine::Vector3 target{5.0f, 0.0f, 2.0f};
    const float dt = 0.05f;
    // SmoothDamp writes this velocity, and the spring's target below is computed from it, so the
    // damping has to be worked out before the bank.
    engine::Vector3 velocity;
    engine::Vector3 expected = engine::Vector3::SmoothDamp(engine::Vector3::zero(), target, velocity, 0.051f,
                                                           fighter->MoveSpeed() * 60.0f * dt, dt);
    RK4 spring;
    spring.b = 5.0f;
    spring.Target = fighter->ratio() * velocity.x;
    spring.Update(dt);
    fighter->UpdateFlying(target, dt);
    EXPECT_NEAR((fighter->transform()->position() - expected).magnitude(), 0.0f, 1e-5f);
    // One frame moves at most the cap times the smoothing time.
    EXPECT_LE(fighter->transform()->position().magnitude(),
              fighter->MoveSpeed() * 60.0f * dt * 0.051f + 1e-4f);
    // The spring's value is negated and limited to 8 degrees on either side, whatever the gain
    // makes of the sideways speed.
    const float roll = engine::Mathf::Clamp(-spring.state.x, -8.0f, 8.0f);
    const engine::Quaternion q = fighter->modelRoot->transform()->localRotation();
    EXPECT_NEAR(engine::Quaternion::Angle(q, engine::Quaternion::AngleAxis(roll, engine::Vector3::forward())),
                0.0f, 1e-2f);
    EXPECT_LT(roll, 0.0f);  // moving right rolls to a negative angle

    // A frame time of zero must leave the bank exactly as it was, hence the comparison without a
    // tolerance.
    const engine::Quaternion before = fighter->modelRoot->transform()->localRotation();
    fighter->UpdateRotation(0.0f);
    EXPECT_EQ(fighter->modelRoot->transform()->localRotation(), before);
}

TEST_F(PlayerAircraftFlightTest, TheSmoothingOverrideAndTheBankGain) {
    EXPECT_FLOAT_EQ(fighter->smoothTime(), 0.051f);
    // A negative override counts as not set and the default stays in force; 0.2 replaces it.
    fighter->overridedSmoothTime = -1.0f;
    EXPECT_FLOAT_EQ(fighter->smoothTime(), 0.051f);
    fighter->overridedSmoothTime = 0.2f;
    EXPECT_FLOAT_EQ(fighter->smoothTime(), 0.2f);
    // Move speed 1: Lerp(2, 28, 1 - InverseLerp(0.1, 1.2, 1/11)) = 28 (clamped).
    EXPECT_FLOAT_EQ(fighter->ratio(), 28.0f);
}

TEST_F(PlayerAircraftFlightTest, AStraightMoveArrivesCallsItsCallbackOnceAndTheReturnVoyageGoesFifteenAhead) {
    fighter->SetState(BattleUnit::State::Normal);
    fighter->transform()->SetPosition(engine::Vector3::zero());
    int calls = 0;
    // The target is much nearer than one update can travel, so the move has to stop on it instead
    // of overshooting. The second update shows that the callback is not repeated after arrival.
    fighter->MoveTo({0.0f, 0.0f, 0.01f}, [&] { ++calls; });
    fighter->UpdateMove(0.5f);
    fighter->UpdateMove(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fighter->IsMoving());
    EXPECT_FLOAT_EQ(fighter->transform()->position().z, 0.01f);

    fighter->ReturnVoyage();
    // One second covers one unit, from 0.01 to 1.01. The 20 s that follow exceed the remaining 14
    // units, so the voyage must stop at 0.01 + 15.
    fighter->UpdateMove(1.0f);
    EXPECT_NEAR(fighter->transform()->position().z, 1.01f, 1e-5f);
    for (int i = 0; i < 20; ++i) fighter->UpdateMove(1.0f);
    EXPECT_NEAR(fighter->transform()->position().z, 15.01f, 1e-4f);
    EXPECT_FALSE(fighter->IsMoving());
}

}  // namespace
}  // namespace actors_test
