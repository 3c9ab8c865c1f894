/*
 * Follows a BattleUnit through its life: set-up, the fight step by step, and death through
 * PrepareDestroy, Destroying and Died, plus pausing, forced destruction and the return to a pool.
 * MakeUnit builds the parts and steps, then Spawn calls Ready, Init and InitProperties in that
 * order; step durations and flags such as m_WillFury are set before Spawn. After that the tests
 * set a state, tick with UpdateState and compare the unit's state with what the listeners and the
 * counting AI recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitObjects.h"
#include "battle/core/BattleUnitPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

// Writes most notifications as text into one list, so a test checks their order across different
// events as well as their values. Fury times are kept apart as floats, for comparison with a
// tolerance.
struct Heard {
    std::vector<std::string> lines;
    void HP(BattleUnit*, BattleEntity*, DamageInfo d) { lines.push_back("hp " + std::to_string(d.value)); }
    void Dodged(BattleUnit*, BattleEntity*, bool isPlayer) {
        lines.push_back(isPlayer ? "dodged player" : "dodged");
    }
    void Shield(BattleUnit*, BattleEntity*, int64_t rest) {
        lines.push_back("shield " + std::to_string(rest));
    }
    void Destroyed(BattleEntity*) { lines.push_back("destroyed"); }
    void Dying(BattleUnit*) { lines.push_back("dying"); }
    void Fury(BattleUnit*, float left) { fury.push_back(left); }
    std::vector<float> fury;
};

// Counts what the unit asks of its AI.
class CountingAI : public IBattleUnitAI {
public:
    explicit CountingAI(BattleUnit* unit) : unit_(unit) {}
    BattleUnit* targetUnit() const override { return unit_; }
    float rotationSpeed() const override { return 1.0f; }
    void Update(float) override { ++updates; }
    void Startup() override { ++startups; }
    void Dispose() override { ++*disposed; }
    void OnDamage() override {}
    int updates = 0;
    int startups = 0;
    // Shared with the test, which keeps a copy and can read the count after the unit has let go of
    // the AI.
    std::shared_ptr<int> disposed = std::make_shared<int>(0);

private:
    BattleUnit* unit_;
};

// One switch answers for every position, so flipping it puts all units of the test outside at
// once.
class FrustumManager : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    bool IsInBattleFrustum(const engine::Vector3&) const override { return inFrustum; }
    bool inFrustum = true;
};

class BattleUnitTest : public testsupport::EngineTest {
protected:
    // A unit of `steps` steps, each of `perStep` parts of its own.
    template <class U = BattleUnit>
    U* MakeUnit(int steps, int perStep, BattleUnitBase::StepType type = BattleUnitBase::StepType::Normal,
                float duration = 0.0f) {
        engine::GameObject* root = engine::GameObject::Create("Unit");
        std::vector<std::vector<BattleEntity*>> parts(static_cast<size_t>(steps));
        for (int s = 0; s < steps; ++s)
            for (int p = 0; p < perStep; ++p) {
                engine::GameObject* go = engine::GameObject::Create("Part");
                go->transform()->SetParent(root->transform(), false);
                parts[static_cast<size_t>(s)].push_back(go->AddComponent<BattleEntity>());
            }
        U* u = root->AddComponent<U>();
        // Every step gets the same type and duration here; a test that needs different ones
        // changes m_UnitSteps before Spawn.
        for (const auto& list : parts) u->m_UnitSteps.push_back(StepOf(list, type, duration));
        return u;
    }
    // The two -1 fields stand where parts carry their step and index: the second part of the first
    // step becomes (1, 7, 0, 1).
    void Spawn(BattleUnit* u) {
        u->Ready();
        u->Init(&proxy, &manager, &objects, nullptr);
        u->InitProperties(BattleObjectId(1, 7, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(1, 1, false));
    }
    // Ticks until the state changes or the limit runs out; answers the ticks used.
    int TickUntilLeaves(BattleUnit* u, BattleUnit::State s, int limit = 2000) {
        // The tick that changes the state is counted too. A result equal to the limit may mean
        // that the state never changed.
        int n = 0;
        while (u->GetCurState() == s && n < limit) {
            u->UpdateState(kFrame);
            ++n;
        }
        return n;
    }

    LevelRowProxy proxy;
    FrustumManager manager{5};
    FakeObjManagerProxy objects;
};

// Calls the Notify methods directly, so no part takes damage here; each call must reach its own
// event at once, without a tick.
TEST_F(BattleUnitTest, ThePartsNotificationsRaiseTheUnitsEvents) {
    BattleUnit* unit = MakeUnit(1, 2);
    Spawn(unit);
    Heard heard;
    unit->onHPChanged.AddListener<&Heard::HP>(&heard);
    unit->onDamageDodged.AddListener<&Heard::Dodged>(&heard);
    unit->onShieldChanged.AddListener<&Heard::Shield>(&heard);
    unit->onEntityDestroy.AddListener<&Heard::Destroyed>(&heard);
    BattleEntity* a = unit->GetEntity(0);
    unit->NotifyHPChanged(a, DamageInfo(25, false, DamageSource::Bullet, true, 1));
    unit->NotifyDamageDodged(a);
    // The flag is read when the notification comes, so the same part now reports a player's dodge.
    unit->m_IsPlayer = true;
    unit->NotifyDamageDodged(a);
    unit->NotifyShieldChanged(a, 50);
    unit->NotifyEntityDestroyed(a);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"hp 25", "dodged", "dodged player", "shield 50", "destroyed"}));
    EXPECT_FALSE(unit->PrepareDamage(a, 10, false, false));
}

TEST_F(BattleUnitTest, SetUpGivesThePartsOfTheFirstStepTheirIdentityAndHP) {
    BattleUnit* unit = MakeUnit(2, 2);
    Spawn(unit);
    EXPECT_EQ(unit->uniqueId(), 1);
    // Only the current step's parts are listed: two of the four, and an index past them gives
    // null.
    ASSERT_EQ(unit->entities().size(), 2u);
    EXPECT_EQ(unit->GetEntity(2), nullptr);
    EXPECT_EQ(unit->GetEntity(1)->id, BattleObjectId(1, 7, 0, 1));
    EXPECT_EQ(unit->GetEntity(1)->entityId, BattleEntityId(0, 1));
    EXPECT_EQ(unit->GetEntity(0)->hp, 1000);
    EXPECT_FALSE(unit->isLastStep());
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Ready);
}

// The tick that finds all parts dead enters Stepping, and by then the next step's parts already
// have their identity and HP. After the last step the same check leads to PrepareDestroy.
TEST_F(BattleUnitTest, DestroyingEveryPartOfAStepStepsOnAndTheLastStepDies) {
    BattleUnit* unit = MakeUnit(2, 2);
    Spawn(unit);
    Heard heard;
    unit->onUnitBeginToDied.AddListener<&Heard::Dying>(&heard);
    unit->SetState(BattleUnit::State::Pose);
    unit->UpdateState(kFrame);  // no enter animation: the pose is over at once
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Stepping);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Normal);
    unit->UpdateState(kFrame);
    EXPECT_TRUE(unit->GetEntity(0)->isRun);  // parts run only while Normal

    unit->GetEntity(0)->DamageImmediate(1000, false, true);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Normal);  // one part still stands
    unit->GetEntity(1)->DamageImmediate(5000, false, true);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Stepping);
    EXPECT_EQ(unit->curStep(), 1);
    EXPECT_TRUE(unit->isLastStep());
    // Index 0 now means the first part of step 1; a pointer taken before the change would still
    // name the old part.
    EXPECT_EQ(unit->GetEntity(0)->entityId, BattleEntityId(1, 0));
    EXPECT_EQ(unit->GetEntity(0)->hp, 1000);

    unit->UpdateState(kFrame);
    // Loops over a copy, so the loop holds even if damage changes the unit's own list.
    for (const auto& e : std::vector<engine::Ptr<BattleEntity>>(unit->entities()))
        e->DamageImmediate(e->hp, false, true);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::PrepareDestroy);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Destroying);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"dying"}));
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Died);
    EXPECT_TRUE(unit->IsDied());
}

// At 60 ticks a second, 300 ticks bring the step time to about 5, and the next one passes it. That
// tick ends the step without reaching the AI, hence one update fewer than ticks.
TEST_F(BattleUnitTest, ATimeStepEndsAfterItsDurationStopsItsPartsAndTheTickEndsThere) {
    BattleUnit* unit = MakeUnit(1, 1, BattleUnitBase::StepType::Time, 5.0f);
    Spawn(unit);
    auto ai = std::make_unique<CountingAI>(unit);
    CountingAI* counting = ai.get();
    unit->SetAI(std::move(ai));
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(counting->startups, 1);
    const int ticks = TickUntilLeaves(unit, BattleUnit::State::Normal);
    // A little over five seconds: the step ends on the first tick past its duration.
    EXPECT_NEAR(ticks, 301, 1);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::PrepareDestroy);
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
    EXPECT_FALSE(unit->GetEntity(0)->shooting);
    // The AI ran on every tick but the last.
    EXPECT_EQ(counting->updates, ticks - 1);
    unit->UpdateState(kFrame);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Died);
}

TEST_F(BattleUnitTest, APausedUnitCountsTimeAndThinksButItsPartsStopAndItStandsStill) {
    BattleUnit* unit = MakeUnit(1, 1);
    Spawn(unit);
    auto ai = std::make_unique<CountingAI>(unit);
    CountingAI* counting = ai.get();
    unit->SetAI(std::move(ai));
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(kFrame);
    ASSERT_TRUE(unit->GetEntity(0)->isRun);
    unit->ToMove(engine::Vector3(0, 0, -10));
    unit->SetPause(true);
    // Pausing stops the part at once, not on the next tick, and resuming starts it the same way.
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
    const engine::Vector3 at = unit->transform()->position();
    for (int i = 0; i < 30; ++i) unit->UpdateState(kFrame);
    // One tick before the pause and 30 during it, so 31 in both counts.
    EXPECT_NEAR(unit->curStepTime(), 31 * kFrame, 1e-4f);
    EXPECT_EQ(counting->updates, 31);
    EXPECT_EQ(unit->transform()->position(), at);
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
    unit->SetPause(false);
    EXPECT_TRUE(unit->GetEntity(0)->isRun);
    // The order to move was given before the pause and survives it.
    unit->UpdateState(kFrame);
    EXPECT_LT(unit->transform()->position().z, at.z);
}

// Force destroying works through all the steps rather than skipping to the end: each step's parts
// are already dead when the loop first sees it, so the unit passes on until the last step is done.
TEST_F(BattleUnitTest, ForceDestroyKillsEveryStepAsItStarts) {
    BattleUnit* unit = MakeUnit(3, 2);
    Spawn(unit);
    unit->SetState(BattleUnit::State::Prepare);
    unit->ForceDestroy();
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Normal);  // straight in, no state-change work
    EXPECT_TRUE(unit->forceDestroying());
    std::vector<int32_t> steps;
    for (int i = 0; i < 20 && unit->GetCurState() != BattleUnit::State::Died; ++i) {
        for (const auto& e : unit->entities()) EXPECT_LE(e->hp, 0);
        // A step may last several ticks, so it is noted only when it changes.
        if (steps.empty() || steps.back() != unit->curStep()) steps.push_back(unit->curStep());
        unit->UpdateState(kFrame);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Died);
    unit->ForceDestroy();  // nothing once dead
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Died);
}

// Each unit has a single step, so it is in its last one from the start. Both share one manager and
// both are puppets; only the LandObject type makes the difference.
TEST_F(BattleUnitTest, APuppetsLastStepDiesOutsideTheBattleAreaButAGroundUnitsDoesNot) {
    BattleUnit* puppet = MakeUnit(1, 1);
    puppet->m_IsPuppet = true;
    Spawn(puppet);
    LandObject* ground = MakeUnit<LandObject>(1, 1);
    ground->m_IsPuppet = true;
    Spawn(ground);
    EXPECT_TRUE(puppet->IsPuppetState());
    for (BattleUnit* u : {static_cast<BattleUnit*>(puppet), static_cast<BattleUnit*>(ground)}) {
        u->SetState(BattleUnit::State::Normal);
        // A first tick inside the area, so the later death comes from leaving it.
        u->UpdateState(kFrame);
    }
    manager.inFrustum = false;
    puppet->UpdateState(kFrame);
    ground->UpdateState(kFrame);
    EXPECT_EQ(puppet->GetCurState(), BattleUnit::State::PrepareDestroy);
    EXPECT_LE(puppet->GetEntity(0)->hp, 0);
    EXPECT_EQ(ground->GetCurState(), BattleUnit::State::Normal);
    EXPECT_GT(ground->GetEntity(0)->hp, 0);
}

// The countdown is the sum of the time steps, 3 + 4 = 7. It is announced once at Spawn, waits for
// Normal, then loses one second in 60 ticks and runs on across the change of step.
TEST_F(BattleUnitTest, FuryCountsDownTheTimeStepsFromTheFirstNormalTick) {
    SkyObject* boss = MakeUnit<SkyObject>(2, 1, BattleUnitBase::StepType::Time, 0.0f);
    boss->m_UnitSteps[0].m_StepDuration = 3.0f;
    boss->m_UnitSteps[1].m_StepDuration = 4.0f;
    boss->m_WillFury = true;
    Heard heard;
    boss->onFuryTimeChanged.AddListener<&Heard::Fury>(&heard);
    Spawn(boss);
    ASSERT_EQ(heard.fury.size(), 1u);
    EXPECT_FLOAT_EQ(heard.fury[0], 7.0f);
    boss->UpdateState(kFrame);
    EXPECT_EQ(heard.fury.size(), 1u);  // not before Normal
    boss->SetState(BattleUnit::State::Normal);
    for (int i = 0; i < 60; ++i) boss->UpdateState(kFrame);
    EXPECT_NEAR(boss->leftFuryTime(), 6.0f, 1e-3f);
    EXPECT_EQ(boss->curStep(), 0);
    // The first step ends after three seconds, the second after four more.
    for (int i = 0; i < 400 && boss->GetCurState() != BattleUnit::State::PrepareDestroy; ++i)
        boss->UpdateState(kFrame);
    // After the first 60 ticks, about 360 are left of the seven seconds, so the cap of 400 is
    // enough.
    EXPECT_EQ(boss->curStep(), 1);
    EXPECT_EQ(boss->GetCurState(), BattleUnit::State::PrepareDestroy);
    EXPECT_LT(boss->leftFuryTime(), 0.1f);
}

TEST_F(BattleUnitTest, ClearMakesTheUnitReadyForItsPoolAndDropsItsAI) {
    BattleUnit* unit = MakeUnit(1, 1);
    Spawn(unit);
    auto ai = std::make_unique<CountingAI>(unit);
    std::shared_ptr<int> disposed = ai->disposed;
    unit->SetAI(std::move(ai));
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(kFrame);
    unit->ToMove(engine::Vector3(1, 0, 1));
    unit->SetMoveSpeedMultiple(2.0f);
    // Clear undoes the identity, the move, the speed multiple and the AI, so the next user of the
    // pooled unit does not inherit them; the parts themselves stay reachable.
    unit->Clear();
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Ready);
    EXPECT_EQ(unit->objId(), BattleObjectId::Null());
    EXPECT_EQ(unit->uniqueId(), 0);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_FLOAT_EQ(unit->moveSpeedMultiple(), 1.0f);
    EXPECT_EQ(unit->AI(), nullptr);
    EXPECT_EQ(*disposed, 1);
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
}

TEST_F(BattleUnitTest, AUnitWithoutStepsIsRefusedAndReleased) {
    engine::GameObject* host = engine::GameObject::Create("[Units]");
    auto* pool = host->AddComponent<BattleUnitPool>();
    // Registered under 5, the battle id of the fixture's manager, so that the refused unit can go
    // back to its own pool.
    MulticoreMono<BattleUnitPool>::Register(5, pool);
    engine::GameObject* prefab = engine::GameObject::Create("Empty");
    prefab->AddComponent<BattleUnit>();
    BattleUnit* unit = pool->Get(prefab, engine::Vector3::zero(), false);
    ASSERT_NE(unit, nullptr);
    ASSERT_FALSE(unit->isReleased());
    // The prefab has a BattleUnit but no steps. Set-up logs an error, marks the unit as refused
    // and releases it.
    Spawn(unit);
    EXPECT_TRUE(unit->isRefused());
    EXPECT_TRUE(unit->isReleased());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "has no steps"));
    // Nothing steps it.
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(kFrame);
    unit->ForceDestroy();
    EXPECT_TRUE(unit->entities().empty());
}

// With unitDuring at 0 the AI puts the unit to sleep as soon as Normal is entered, inside SetState
// and before any tick. Clear then drops the AI while one of its own calls is still running, so the
// unit must not use it afterwards and must stay Ready.
TEST_F(BattleUnitTest, AReleaseFromInsideTheAIStopsTheTick) {
    BattleUnit* unit = MakeUnit(1, 1);
    Spawn(unit);
    auto data = std::make_shared<StandardUnitAI::Data>();
    data->walkCD = {1.0f, 2.0f};
    data->unitDuring = 0.0f;  // works no time: straight out and asleep
    auto ai = std::make_unique<StandardUnitAI>(unit, data);
    int sleeps = 0;
    ai->BattleUnitSleep = [&](BattleUnit* u) {
        ++sleeps;
        u->Clear();
    };
    unit->SetAI(std::move(ai));
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Ready);
    EXPECT_EQ(unit->AI(), nullptr);
    unit->UpdateState(kFrame);
    EXPECT_FALSE(unit->GetEntity(0)->isRun);
}

TEST_F(BattleUnitTest, AFightingUnitIdlesOrMovesAndWaitsForItsFireAnimation) {
    BattleUnit* unit = MakeUnit(1, 1);
    auto* animation = unit->gameObject()->AddComponent<engine::Animation>();
    // All three clips loop, so none of them ends by itself during the test.
    for (const char* clip : {"Idle", "Move", "Fire"})
        animation->AddClip(std::make_shared<engine::AnimationClip>(clip, 1.0f, engine::WrapMode::Loop), clip);
    unit->rootAnimation = animation;
    unit->m_UnitSteps[0].m_IdleAction.animationParam.animationClipName = "Idle";
    unit->m_UnitSteps[0].m_MoveAction.animationParam.animationClipName = "Move";
    Spawn(unit);
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->combinedAnimator.playingState(), BattleUnit::animationStateIdle);
    unit->ToMove(engine::Vector3(0, 0, -50));
    unit->UpdateState(kFrame);  // the idle loop is stopped for the move
    unit->UpdateState(kFrame);
    EXPECT_EQ(unit->combinedAnimator.playingState(), BattleUnit::animationStateMove);
    EXPECT_EQ(unit->combinedAnimator.playingClipName(), "Move");

    FireEffect fire;
    fire.playAnimation = true;
    fire.animationParam.animationClipName = "Fire";
    // The fire clip takes over from the move at once, without waiting for a tick.
    unit->OnPlayFireAnimation(unit->GetEntity(0), fire);
    EXPECT_TRUE(unit->isFireAnimationPlaying);
    EXPECT_EQ(unit->combinedAnimator.playingState(), BattleUnit::animationStateEntityFire);
    unit->UpdateState(kFrame);
    EXPECT_TRUE(unit->isFireAnimationPlaying);  // the looping clip plays on
    // Takes the place of a clip that runs out; the next tick notices that the animation has
    // stopped and drops the flag.
    animation->Stop();
    unit->UpdateState(kFrame);
    EXPECT_FALSE(unit->isFireAnimationPlaying);
}

}  // namespace
}  // namespace battle_test
