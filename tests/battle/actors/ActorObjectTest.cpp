#include <gtest/gtest.h>

#include <cmath>

#include "ParkourTestSupport.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace parkour_test {
namespace {

using AS = ActorObject::ActorState;
using RS = ActorObject::RunningState;
constexpr float kDt = 1.0f / 60.0f;

class ActorObjectTest : public ParkourTest {
protected:
    // The runner on the course, running.
    void StartRunning(float y = 0.0f) {
        actor->transform()->SetPosition({0.0f, y, 0.0f});
        actor->SetActorState(AS::Normal);
        attitude.lines.clear();
    }
};

TEST_F(ActorObjectTest, TheTriggerNamesAreTheAnimatorStateNames) {
    EXPECT_EQ(ActorObject::ActorIdleAniID, engine::Animator::StringToHash("actor_idle"));
    EXPECT_EQ(ActorObject::ActorRunAniID, engine::Animator::StringToHash("actor_run"));
    EXPECT_EQ(ActorObject::ActorRollAniID, engine::Animator::StringToHash("actor_roll"));
    EXPECT_EQ(ActorObject::ActorSprintAniID, engine::Animator::StringToHash("actor_sprint"));
    EXPECT_EQ(ActorObject::ActorJumpAniID, engine::Animator::StringToHash("actor_jump"));
    EXPECT_EQ(ActorObject::ActorJumpDownAniID, engine::Animator::StringToHash("actor_jump_down"));
    EXPECT_EQ(ActorObject::ActorAttackAniID, engine::Animator::StringToHash("actor_attack"));
    EXPECT_EQ(ActorObject::ActorFallAniID, engine::Animator::StringToHash("actor_fall"));
    // Initialised: no state, and the parts keep their own colliders.
    EXPECT_EQ(actor->actorState(), AS::None);
    EXPECT_EQ(actor->runningState(), RS::None);
    EXPECT_FALSE(actor->needUpdatePhyCollider);
}

// Each running state sets its own trigger (a sprint rolls, a slope sprints) and remembers the last one.
TEST_F(ActorObjectTest, EachRunningStateSetsItsTriggerAndTellsTheAttitudeManager) {
    struct Case {
        RS state;
        const char* trigger;
    };
    const Case cases[] = {{RS::Running, "actor_run"},
                          {RS::Sprinting, "actor_roll"},
                          {RS::Downslope, "actor_sprint"},
                          {RS::Dropping, "actor_jump_down"},
                          {RS::Falling, "actor_fall"}};
    int32_t previous = actor->curAniID();
    for (const Case& c : cases) {
        ClearTriggers();
        actor->SetRunningState(c.state);
        EXPECT_EQ(actor->runningState(), c.state);
        EXPECT_EQ(actor->curAniID(), engine::Animator::StringToHash(c.trigger)) << c.trigger;
        EXPECT_EQ(actor->lastAniID(), previous) << c.trigger;
        EXPECT_TRUE(Triggered(c.trigger)) << c.trigger;
        EXPECT_EQ(attitude.lines.back(), Line(c.state));
        previous = actor->curAniID();
    }
    EXPECT_EQ(host.sprints, 1);
    // None keeps the triggers.
    actor->SetRunningState(RS::None);
    EXPECT_EQ(actor->curAniID(), previous);
    EXPECT_EQ(attitude.lines.back(), Line(RS::None));
}

TEST_F(ActorObjectTest, TheGroundRayKeepsTheRunnerAboveTheCourseGroundOnly) {
    Ground("Floor", "", -5.0f, 5.0f);
    // A collider of another layer right under the runner is not the course.
    engine::GameObject* other = Ground("Other", "", -5.0f, 5.0f, 0.6f);
    other->SetLayer(0);
    StartRunning(0.3f);
    actor->UpdateGravity(kDt);
    ASSERT_NE(actor->raycastHit().collider(), nullptr);
    EXPECT_EQ(actor->raycastHit().transform()->gameObject()->name(), "Floor");
    EXPECT_NEAR(actor->raycastHit().distance(), 1.3f, 1e-4f);
    // Gravity alone (the origin is still more than its height above the ground), smoothed by 20 · dt.
    EXPECT_NEAR(actor->movePos().y, -10.0f * kDt, 1e-5f);
    EXPECT_NEAR(actor->transform()->position().y, 0.3f - 10.0f * kDt * 20.0f * kDt, 1e-5f);
    EXPECT_FLOAT_EQ(actor->curY(), actor->transform()->position().y);
    for (int i = 0; i < 120; ++i) actor->UpdateGravity(kDt);
    // Settled with the ray origin one unit above the ground; untagged ground leaves Running as it is.
    EXPECT_NEAR(actor->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(actor->movePos().y, 0.0f, 1e-3f);
    EXPECT_EQ(actor->runningState(), RS::Running);
    EXPECT_TRUE(attitude.lines.empty());
    // Pushed up when below.
    actor->transform()->SetPosition({0.0f, -0.4f, 0.0f});
    actor->UpdateGravity(kDt);
    EXPECT_NEAR(actor->movePos().y, 0.4f, 1e-4f);
    EXPECT_GT(actor->transform()->position().y, -0.4f);
}

TEST_F(ActorObjectTest, WithoutGroundTheRunnerFallsOnceAndLandingBringsItBackToRunning) {
    StartRunning(0.0f);
    for (int i = 0; i < 10; ++i) actor->UpdateGravity(kDt);
    EXPECT_EQ(actor->runningState(), RS::Falling);
    EXPECT_EQ(attitude.Count(Line(RS::Falling)), 1);
    EXPECT_TRUE(Triggered("actor_fall"));
    EXPECT_LT(actor->transform()->position().y, 0.0f);
    EXPECT_NEAR(actor->movePos().y, -10.0f * kDt, 1e-6f);

    const float y = actor->transform()->position().y;
    Ground("Lower", "", -5.0f, 5.0f, y - 0.3f);
    actor->UpdateGravity(kDt);
    EXPECT_FALSE(Triggered("actor_fall"));  // reset on landing
    EXPECT_EQ(actor->runningState(), RS::Running);
    EXPECT_EQ(attitude.lines.back(), Line(RS::Running));
}

TEST_F(ActorObjectTest, APadActsOnceAndAnotherPadOfTheSameKindActsAgain) {
    engine::GameObject* padA = Ground("PadA", ActorObject::kTagSpeedUp, -1.0f, 1.0f);
    StartRunning();
    actor->UpdateGravity(kDt);
    actor->UpdateGravity(kDt);
    EXPECT_EQ(actor->runningState(), RS::Sprinting);
    EXPECT_EQ(host.sprints, 1);
    EXPECT_EQ(actor->currRayHitObjId(), padA->GetComponent<engine::BoxCollider>()->GetInstanceID());
    // The map's sprint ends: back to Running, and the same pad under the ray does nothing more.
    host.EndSprint();
    EXPECT_EQ(actor->runningState(), RS::Running);
    actor->UpdateGravity(kDt);
    EXPECT_EQ(host.sprints, 1);
    EXPECT_EQ(actor->runningState(), RS::Running);
    // A second pad.
    padA->SetActive(false);
    Ground("PadB", ActorObject::kTagSpeedUp, -1.0f, 1.0f);
    actor->UpdateGravity(kDt);
    EXPECT_EQ(host.sprints, 2);
    EXPECT_EQ(actor->runningState(), RS::Sprinting);
    EXPECT_EQ(attitude.Count(Line(RS::Sprinting)), 2);
}

TEST_F(ActorObjectTest, ADownSlopeIsEnteredOnlyFromOffItAndUntaggedGroundEndsIt) {
    engine::GameObject* slope = Ground("Slope", ActorObject::kTagDownSlope, -1.0f, 1.0f);
    StartRunning();
    for (int i = 0; i < 3; ++i) actor->UpdateGravity(kDt);
    EXPECT_EQ(actor->runningState(), RS::Downslope);
    EXPECT_EQ(attitude.Count(Line(RS::Downslope)), 1);
    EXPECT_TRUE(attitude.onDownSlope);
    slope->SetActive(false);
    engine::GameObject* flat = Ground("Flat", "", -1.0f, 1.0f);
    actor->UpdateGravity(kDt);
    EXPECT_EQ(actor->runningState(), RS::Running);
    EXPECT_FALSE(attitude.onDownSlope);
    // The same slope again (slopes are not remembered by collider).
    flat->SetActive(false);
    slope->SetActive(true);
    actor->UpdateGravity(kDt);
    EXPECT_EQ(actor->runningState(), RS::Downslope);
    EXPECT_EQ(attitude.Count(Line(RS::Downslope)), 2);
}

TEST_F(ActorObjectTest, TheJumpFliesTheArcToTheNextEndPointInTheTimeTheMapNeedsToBringItUnder) {
    engine::GameObject* start = Ground("Start", ActorObject::kTagJumpStart, 0.0f, 1.0f);
    start->transform()->SetPosition({0.0f, 0.0f, -0.5f});
    engine::GameObject* behind = engine::GameObject::Create("Behind");
    behind->transform()->SetPosition({0.0f, 0.0f, -3.0f});
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->SetPosition({1.0f, 2.0f, 8.0f});
    host.endPoints = {behind->transform(), end->transform()};
    host.speed = 10.0f;
    StartRunning();
    actor->transform()->SetPosition({0.4f, 0.0f, 0.0f});
    actor->UpdateState(kDt);
    ASSERT_EQ(actor->runningState(), RS::Jumping);
    EXPECT_EQ(attitude.lines.front(), "cancel sprint");
    EXPECT_EQ(actor->preJumpTrans(), start->transform());
    EXPECT_EQ(actor->endJumpTrans(), end->transform());
    EXPECT_FLOAT_EQ(actor->startJumpPoint().z, -0.5f);
    const float duration = 8.5f / 10.0f;
    EXPECT_FLOAT_EQ(actor->jumpDuration(), duration);
    EXPECT_NEAR(actor->jumpSpeed().y, 2.0f / duration + 10.0f * duration / 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(actor->jumpSpeed().x, 0.0f);
    // Put on the start's depth and height, its own x kept.
    EXPECT_FLOAT_EQ(actor->transform()->position().z, -0.5f);
    EXPECT_NEAR(actor->transform()->position().x, 0.4f, 1e-5f);
    EXPECT_TRUE(Triggered("actor_jump"));

    // No ground under the arc: the jump ends by time alone.
    start->SetActive(false);
    float peak = 0.0f;
    int frames = 0;
    bool droppedAtHalf = false;
    while (actor->runningState() != RS::Running && frames < 200) {
        actor->UpdateState(kDt);
        ++frames;
        peak = std::fmax(peak, actor->transform()->position().y);
        if (actor->runningState() == RS::Dropping && !droppedAtHalf) {
            droppedAtHalf = true;
            EXPECT_GE(actor->jumpTimer(), duration / 2.0f);
            EXPECT_LT(actor->jumpTimer() - kDt, duration / 2.0f);
        }
    }
    EXPECT_TRUE(droppedAtHalf);
    EXPECT_NEAR(frames, duration / kDt, 1.0f);
    EXPECT_GE(actor->jumpTimer(), duration);
    // Lands at the end point's height, give or take what the frame stepping leaves: g · T · dt / 2, and one
    // frame of descent when the timer falls just short of the duration.
    EXPECT_NEAR(actor->transform()->position().y, 2.0f, 10.0f * duration * kDt / 2.0f + 3.0f * kDt);
    EXPECT_GT(peak, 2.0f);
    EXPECT_FLOAT_EQ(actor->curY(), actor->transform()->position().y);
    EXPECT_FALSE(Triggered("actor_jump_down"));
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorRunAniID);
    EXPECT_EQ(attitude.lines.back(), Line(RS::Running));
}

// A jump start with nothing to reach (no end point ahead, a map standing still) would divide by zero.
TEST_F(ActorObjectTest, AJumpStartWithNothingToReachLeavesTheRunnerRunning) {
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    struct Case {
        bool withEnd;
        float speed;
    };
    for (const Case c : {Case{false, 10.0f}, Case{true, 0.0f}}) {
        engine::GameObject* start = Ground("Start", ActorObject::kTagJumpStart, -0.5f, 0.5f);
        host.endPoints.clear();
        if (c.withEnd) host.endPoints.push_back(end->transform());
        host.speed = c.speed;
        StartRunning();
        actor->UpdateState(kDt);
        EXPECT_EQ(actor->runningState(), RS::Running) << c.speed;
        EXPECT_TRUE(std::isfinite(actor->transform()->position().y));
        EXPECT_TRUE(log().Contains("finds no jump end point")) << c.speed;
        start->SetActive(false);
    }
}

TEST_F(ActorObjectTest, SteeringFollowsTheTargetOnlyWhileNormalAndLeansIntoTheMotion) {
    actor->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    actor->SetActorState(AS::Ready);
    actor->UpdateRunning({5.0f, 0.0f, 0.0f}, kDt);
    EXPECT_FLOAT_EQ(actor->transform()->position().x, 0.0f);

    actor->SetActorState(AS::Normal);
    actor->UpdateRunning({5.0f, 9.0f, 9.0f}, kDt);
    const engine::Vector3 p = actor->transform()->position();
    // At most the move speed (1) · 60 · dt per second: under a sixtieth of a unit this frame.
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LE(p.x, 1.0f * 60.0f * kDt * kDt + 1e-6f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_GT(actor->curVelocity(), 0.0f);
    // curVelocity · 30 clamped to the pose limit.
    const float lean = engine::Mathf::Clamp(actor->curVelocity() * 30.0f, -15.0f, 15.0f);
    EXPECT_NEAR(actor->modelRoot->localEulerAngles().y, lean, 1e-3f);

    actor->Clear();
    EXPECT_EQ(actor->modelRoot->localRotation(), engine::Quaternion::identity());
    EXPECT_FLOAT_EQ(actor->curVelocity(), 0.0f);
    EXPECT_EQ(actor->actorState(), AS::None);
    EXPECT_EQ(actor->runningState(), RS::None);
}

TEST_F(ActorObjectTest, TheRunnerShootsGroundEnemiesAheadOnlyWhileRunning) {
    Ground("Floor", "", -5.0f, 5.0f);
    Ground("Slope", ActorObject::kTagDownSlope, 5.0f, 8.0f);
    StartRunning();
    actor->UpdateState(kDt);  // nothing ahead: the unit's default shooting is switched off
    EXPECT_FALSE(actor->shootingAllowed());
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorRunAniID);

    host.enemiesAhead = true;
    actor->UpdateState(kDt);
    EXPECT_TRUE(actor->shootingAllowed());
    EXPECT_EQ(host.askedRange, engine::Vector3(1.0f, 0.0f, 4.0f));
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorAttackAniID);
    EXPECT_EQ(actor->lastAniID(), ActorObject::ActorRunAniID);
    EXPECT_TRUE(Triggered("actor_attack"));
    actor->UpdateState(kDt);  // already shooting
    EXPECT_EQ(actor->lastAniID(), ActorObject::ActorRunAniID);

    // Onto the slope with enemies still close: shooting stops, and the slope's trigger stays.
    actor->transform()->SetPosition({0.0f, 0.0f, 6.0f});
    actor->UpdateState(kDt);
    EXPECT_EQ(actor->runningState(), RS::Downslope);
    EXPECT_FALSE(actor->shootingAllowed());
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorSprintAniID);

    // Back on flat ground: shooting again, and when the enemies are gone the run comes back.
    actor->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    actor->UpdateState(kDt);
    EXPECT_TRUE(actor->shootingAllowed());
    host.enemiesAhead = false;
    actor->UpdateState(kDt);
    EXPECT_FALSE(actor->shootingAllowed());
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorRunAniID);
}

TEST_F(ActorObjectTest, ReadyTriggersIdleAndRefillsTheLifeAsAHeal) {
    const int64_t full = actor->hpMAX();
    ASSERT_GT(full, 2);
    main->hp = full - 2;
    std::vector<DamageInfo> heard;
    actor->onHPChanged.AddListener(BattleEvents::HPChangedEvent::Listener::FromLambda(
        this, [&](BattleUnit*, BattleEntity*, DamageInfo d) { heard.push_back(d); }));
    actor->SetActorState(AS::Ready);
    EXPECT_EQ(actor->hp(), full);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].value, -2);
    EXPECT_EQ(heard[0].source, DamageSource::Other);
    EXPECT_FALSE(heard[0].isCrit);
    EXPECT_FALSE(heard[0].fromPlayer);
    EXPECT_EQ(heard[0].esIndex, -1);
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorIdleAniID);
    EXPECT_EQ(actor->lastAniID(), ActorObject::ActorIdleAniID);
    EXPECT_TRUE(Triggered("actor_idle"));
    EXPECT_EQ(attitude.lines.back(), Line(AS::Ready));

    // Its revival is the stage's business: the event only, never its own destruction.
    int revivals = 0;
    actor->onUnitRevival.AddListener(
        BattleEvents::UnitEvent::Listener::FromLambda(this, [&](BattleUnit* u) { revivals += u == actor; }));
    actor->ToRevival();
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(actor->IsDestroying());
}

TEST_F(ActorObjectTest, PositionsLookAtPointAndTheTerminalApproach) {
    engine::GameObject* first = engine::GameObject::Create("First");
    first->transform()->SetPosition({0.0f, 0.0f, 2.0f});
    host.endPoints = {first->transform()};
    actor->SetInitPos({1.0f, 0.5f, -2.0f});
    EXPECT_EQ(actor->InitTargetPos(), engine::Vector3(1.0f, 0.5f, -2.0f));
    EXPECT_FLOAT_EQ(actor->curY(), 0.5f);
    actor->InitPosition();
    EXPECT_EQ(actor->transform()->position(), engine::Vector3(1.0f, 0.5f, -2.0f));
    actor->SetPosition({3.0f, 7.0f, 1.0f}, false);
    EXPECT_EQ(actor->transform()->position(), engine::Vector3(3.0f, 0.5f, 1.0f));
    EXPECT_EQ(actor->preJumpTrans(), first->transform());
    actor->SetPosition({3.0f, 7.0f, 1.0f}, true);
    EXPECT_FLOAT_EQ(actor->transform()->position().y, 7.0f);
    // (0, y, z) of the look-at point.
    EXPECT_EQ(actor->CameraLookAtPoint(), engine::Vector3(0.0f, 10.0f, 5.0f));
    EXPECT_EQ(actor->stageCamera(), nullptr);

    // The terminal: the stage sets x, the runner keeps its own y and z and is led sideways.
    Ground("Floor", "", -5.0f, 5.0f, 7.0f);
    actor->enterSupplyTargetPos = {-2.0f, 99.0f, 99.0f};
    actor->SetActorState(AS::EnterTerminal);
    EXPECT_EQ(actor->enterSupplyTargetPos, engine::Vector3(-2.0f, 7.0f, 1.0f));
    for (int i = 0; i < 120; ++i) actor->UpdateState(kDt);
    EXPECT_NEAR(actor->transform()->position().x, -2.0f, 1e-2f);
    EXPECT_EQ(attitude.guideRefreshes, 0);  // not a guide stage
    // The guide stage's aircraft follows the course.
    host.guide = true;
    actor->UpdateState(kDt);
    EXPECT_EQ(attitude.guideRefreshes, 1);
    actor->SetActorState(AS::ExitGuide);
    actor->UpdateState(kDt);
    EXPECT_EQ(attitude.lines.back(), "guide go");
}

TEST_F(ActorObjectTest, AFallCostsOneHpWaitsHalfASecondOfGameTimeAndTheRebirthPutsTheRunnerBack) {
    engine::GameObject* tileRoot = engine::GameObject::Create("TileRoot");
    attitude.tileRoot = tileRoot->transform();
    engine::GameObject* jumpPoint = engine::GameObject::Create("JumpPoint");
    jumpPoint->transform()->SetParent(tileRoot->transform(), false);
    jumpPoint->transform()->SetLocalPosition({0.5f, 0.2f, 3.0f});
    host.endPoints = {jumpPoint->transform()};
    actor->SetPosition({0.0f, 0.0f, 0.0f}, true);  // the course's first point as the fallback
    engine::GameObject* water = Ground("Water", ActorObject::kTagDeadArea, -1.0f, 1.0f);
    StartRunning();
    int rebirthEvents = 0;
    actor->onActorRebirth.AddListener(engine::Event<>::Listener::FromLambda(this, [&] { ++rebirthEvents; }));
    const int64_t before = actor->hp();

    Run(1);
    EXPECT_EQ(actor->actorState(), AS::Fall);
    EXPECT_EQ(actor->hp(), before - 1);
    EXPECT_FALSE(attitude.mapRun);
    // Still over the dead area: nothing more.
    Run(5);
    EXPECT_EQ(attitude.Count(Line(AS::Fall)), 1);
    EXPECT_EQ(actor->hp(), before - 1);
    // The wait is in game time: frozen with the time scale at 0.
    engine::Time::SetTimeScale(0.0f);
    Run(60, kDt);
    EXPECT_EQ(actor->actorState(), AS::Fall);
    engine::Time::SetTimeScale(1.0f);
    Run(25);
    EXPECT_EQ(actor->actorState(), AS::Rebirth);
    EXPECT_EQ(actor->rebirthTrans.get(), jumpPoint->transform());
    EXPECT_EQ(actor->curAniID(), ActorObject::ActorIdleAniID);
    EXPECT_TRUE(Triggered("actor_idle"));
    // At the end of that frame the attitude manager puts the runner and the map back.
    EXPECT_EQ(attitude.rebirths, 1);
    EXPECT_EQ(rebirthEvents, 1);
    const engine::Vector3 at = actor->transform()->position();
    EXPECT_NEAR(at.x, 0.5f, 1e-5f);
    EXPECT_NEAR(at.y, 0.28f, 1e-5f);
    EXPECT_NEAR(tileRoot->transform()->position().z, at.z - 3.0f, 1e-4f);
    EXPECT_NEAR(jumpPoint->transform()->position().z, at.z, 1e-4f);
    // 1.5 seconds later the course goes on, and the same dead area can act again.
    water->SetActive(false);
    engine::GameObject* floor = Ground("Floor", "", -1.0f, 1.0f, 0.28f);
    floor->transform()->SetPosition({at.x, 0.28f, at.z - 1.0f});
    Run(80);
    EXPECT_EQ(actor->actorState(), AS::Rebirth);
    Run(15);
    EXPECT_EQ(actor->actorState(), AS::Normal);
    EXPECT_EQ(actor->runningState(), RS::Running);
    EXPECT_EQ(actor->currRayHitObjId(), 0);
    EXPECT_TRUE(attitude.mapRun);
    floor->SetActive(false);
    water->SetActive(true);
    water->transform()->SetPosition({at.x, 0.0f, at.z - 1.0f});
    Run(1);
    EXPECT_EQ(actor->actorState(), AS::Fall);
    EXPECT_EQ(attitude.Count(Line(AS::Fall)), 2);
}

TEST_F(ActorObjectTest, AGuideStageFallCostsNothingAndAClearedRunnerIsNotReborn) {
    host.guide = true;
    engine::GameObject* point = engine::GameObject::Create("Ahead");
    point->transform()->SetPosition({0.0f, 0.0f, 4.0f});
    host.endPoints = {point->transform()};
    Ground("Water", ActorObject::kTagDeadArea, -1.0f, 1.0f);
    StartRunning();
    const int64_t before = actor->hp();
    Run(40);
    // No jump point yet: reborn at the next end point ahead of the runner.
    EXPECT_EQ(actor->actorState(), AS::Rebirth);
    EXPECT_EQ(actor->hp(), before);
    EXPECT_EQ(actor->rebirthTrans.get(), point->transform());
    EXPECT_EQ(attitude.rebirths, 1);

    // Back on the course after 1.5 s, it falls into the same area again; cleared mid-fall, the routine goes
    // with it.
    Run(95);
    ASSERT_EQ(actor->actorState(), AS::Fall);
    EXPECT_EQ(attitude.Count(Line(AS::Fall)), 2);
    actor->Clear();
    Run(60);
    EXPECT_EQ(actor->actorState(), AS::None);
    EXPECT_EQ(attitude.Count(Line(AS::Rebirth)), 1);
}

}  // namespace
}  // namespace parkour_test
