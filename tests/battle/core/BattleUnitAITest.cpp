/*
 * Drives the standard and virus unit AIs through a real BattleUnit in simulated time and checks
 * states, positions and counters at chosen ticks. The AI's data is filled first, the AI is then
 * handed to the unit, and switching the unit to Normal is what starts it. After that, time passes
 * only when a test asks for it: the standard AI's tests update the unit alone, while the virus
 * tests also step the engine. The field limits come from a fake stage published through
 * RunningStage, which has to be in place before a virus starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

// The running stage as the AIs see it: a top-down camera over a field of x in [-5, 5], z in [-10, 10].
class FakeStage : public IRunningStageController, public IBattleViewportController {
public:
    engine::Camera* stageCamera() const override { return camera; }
    IBattleViewportController* vpController() const override { return const_cast<FakeStage*>(this); }
    // The left and right bounds as x and y of the vector; the argument is ignored, so the field is
    // equally wide everywhere.
    engine::Vector2 CalcPlayerPosLimit(float) const override { return {-5.0f, 5.0f}; }
    void GetBattleTopDownLimit(float& top, float& down) const override {
        top = 10.0f;
        down = -10.0f;
    }
    engine::Camera* camera = nullptr;
};

class BattleUnitAITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the drawn walk pauses and born angles the same on each run.
        engine::Random::InitState(3);
        engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
        camGo->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        // The view matches FakeStage's limits: an orthographic size of 10 is half the height, so z
        // spans -10 to 10, and an aspect of 0.5 makes the half width 5, so x spans -5 to 5. Change
        // one and the other must follow, or "above the screen" and the field limits disagree.
        stage.camera = camGo->AddComponent<engine::Camera>();
        stage.camera->SetOrthographic(true);
        stage.camera->SetOrthographicSize(10.0f);
        stage.camera->SetAspect(0.5f);
        RunningStage::Set(&stage);

        unit = UnitWithOnePart();
        unit->m_MoveSpeed = 60.0f;  // one unit a tick
        unit->Init(&proxy, &manager, &objects, nullptr);
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 1, false));
        data = std::make_shared<StandardUnitAI::Data>();
        // Lower and upper bound, in seconds, of the random pause between walks.
        data->walkCD = {1.0f, 2.0f};
    }
    void TearDown() override {
        // The stage is a member of this fixture, so the global pointer must be dropped before the
        // fixture dies.
        RunningStage::Set(nullptr);
        EngineTest::TearDown();
    }
    // Call it after editing data and before SetState(Normal). The unit takes ownership of the AI;
    // the returned pointer only observes it and is good while the unit keeps that AI.
    StandardUnitAI* Attach() {
        auto ai = std::make_unique<StandardUnitAI>(unit, data);
        StandardUnitAI* raw = ai.get();
        raw->BattleUnitSleep = [this](BattleUnit*) { ++sleeps; };
        unit->SetAI(std::move(ai));
        return raw;
    }
    static std::shared_ptr<const engine::VertexPath> Line(float z0, float z1) {
        return std::make_shared<const engine::VertexPath>(
            std::vector<engine::Vector3>{{0, 0, z0}, {0, 0, z1}}, false, engine::PathSpace::xz);
    }
    // A loop row that adds speed.
    static StageData::BatchLoopAttr LoopRow(int32_t type, float count, float speed) {
        StageData::BatchLoopAttr row;
        row.type = type;
        row.count = count;
        row.battleAttr.emplace();
        row.battleAttr->speed = speed;
        return row;
    }
    // Updates the unit alone, 60 ticks to the second. The engine's frame time does not advance
    // here, so virus tests use Frames instead.
    void Tick(int n) {
        for (int i = 0; i < n; ++i) unit->UpdateState(kFrame);
    }

    FakeStage stage;
    LevelRowProxy proxy;
    FakeBattleManager manager{4};
    FakeObjManagerProxy objects;
    BattleUnit* unit = nullptr;
    std::shared_ptr<StandardUnitAI::Data> data;
    int sleeps = 0;
};

// No tick is needed: with nothing to fly and no time to work, SetState alone carries the AI
// through to Sleeping, and the callback fires once.
TEST_F(BattleUnitAITest, WithNoTimeAndNoPathsTheStandardAISleepsAtStartup) {
    data->unitDuring = 0.0f;
    StandardUnitAI* ai = Attach();
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Sleeping);
    EXPECT_EQ(sleeps, 1);
}

TEST_F(BattleUnitAITest, TheStandardAIFliesInWorksAndFliesOutThenSleeps) {
    data->unitDuring = 1.0f;
    data->enterVertexPath = Line(10.0f, 5.0f);
    // Starts at z 5, where the entry path ends, so the unit does not jump between the two.
    data->exitVertexPath = Line(5.0f, 12.0f);
    data->isLookOnMoving = false;
    StandardUnitAI* ai = Attach();
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Entrying);
    // The entry is 5 units long at one unit a tick, so 6 ticks reach its end with one to spare;
    // the next tick changes the state.
    Tick(6);
    EXPECT_NEAR(unit->transform()->position().z, 5.0f, 1e-3f);
    Tick(1);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Working);
    // 60 ticks use up the one second of unitDuring.
    Tick(60);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Exiting);
    // The way out is 7 units, from 5 to 12; two more ticks leave room for the change to Sleeping.
    Tick(9);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Sleeping);
    EXPECT_EQ(sleeps, 1);
    EXPECT_NEAR(unit->transform()->position().z, 12.0f, 1e-3f);
}

TEST_F(BattleUnitAITest, WorkingForeverWalksItsPathAtRandomIntervals) {
    // A negative duration means the working state never times out; 6000 ticks, or 100 seconds, are
    // run below to show it.
    data->unitDuring = -1.0f;
    data->walkVertexPath = Line(0.0f, 3.0f);
    data->walkType = engine::EndOfPathInstruction::Stop;
    StandardUnitAI* ai = Attach();
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Working);
    EXPECT_GE(ai->walkCDLeft(), 1.0f);
    EXPECT_LE(ai->walkCDLeft(), 2.0f);
    Tick(60 * 100);
    EXPECT_EQ(ai->curState(), StandardUnitAI::State::Working);
    EXPECT_EQ(sleeps, 0);
    // Compares addresses: the unit follows the very path object held by the data, which must
    // therefore stay alive.
    EXPECT_EQ(unit->vertexPath(), data->walkVertexPath.get());
}

TEST_F(BattleUnitAITest, LoopRunsTurnFranticAboveTheScreenAndDiveAtThePlayer) {
    data->unitDuring = -1.0f;
    data->unitReentryTime = 2.0f;
    data->enterVertexPath = Line(10.0f, 5.0f);
    data->loopAttr = {LoopRow(1, 3.0f, 60.0f)};
    StandardUnitAI* ai = Attach();
    unit->SetState(BattleUnit::State::Normal);
    int pauses = 0;
    bool wasPaused = false;
    // The limit of 20 seconds ends the test if the unit never turns frantic. Only the change from
    // moving to paused is counted, and the count runs before the loop condition is checked again,
    // so the third pause is included even when it starts on the tick that turns the unit frantic.
    for (int i = 0; i < 60 * 20 && !ai->isFrantic(); ++i) {
        unit->UpdateState(kFrame);
        if (unit->IsPause() && !wasPaused) ++pauses;
        wasPaused = unit->IsPause();
    }
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(ai->isFrantic());
    EXPECT_TRUE(unit->IsPause());
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Ready);
    EXPECT_GT(unit->transform()->position().z, 10.0f);  // just above the screen
    EXPECT_EQ(ai->curFranticCount(), 1);
    EXPECT_FLOAT_EQ(unit->battleAttrColl().totalAttr().speed, 60.0f);
    // The re-entry wait of 2 seconds is 120 ticks; one more lets the dive begin.
    Tick(121);
    EXPECT_FALSE(unit->IsPause());
    EXPECT_TRUE(unit->isMoveToPlayer());
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Normal);
}

TEST_F(BattleUnitAITest, WorkingTimeMakesTheUnitFranticOncePerRow) {
    data->unitDuring = -1.0f;
    data->loopAttr = {LoopRow(2, 10.0f, 1.0f)};
    StandardUnitAI* ai = Attach();
    unit->SetState(BattleUnit::State::Normal);
    Tick(9 * 60);
    EXPECT_FALSE(ai->isFrantic());
    // 540 + 62 = 602 ticks, just past the row's 10 seconds.
    Tick(62);
    EXPECT_TRUE(ai->isFrantic());
    // Another 25 seconds pass the 10-second span twice more. A row applied again would raise the
    // count above 1 and the speed above 1.0.
    Tick(60 * 25);
    EXPECT_EQ(ai->curFranticCount(), 1);
    EXPECT_FLOAT_EQ(unit->battleAttrColl().totalAttr().speed, 1.0f);
}

TEST_F(BattleUnitAITest, AWalkPauseWithoutTwoBoundsIsRefused) {
    data->unitDuring = -1.0f;
    data->walkCD = {1.0f};
    Attach();
    // The bounds are checked when the AI starts, and the error names the faulty field.
    unit->SetState(BattleUnit::State::Normal);
    EXPECT_TRUE(unit->isRefused());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "walkCD"));
    Tick(10);  // nothing steps it, nothing crashes
}

class VirusTest : public BattleUnitAITest {
protected:
    // Returns with the AI already started, so any stage change must come before the call. Angles
    // are in degrees from +z towards +x: 90 is right, 180 is down. Calling it again gives the unit
    // a new AI, so use the newly returned pointer.
    VirusUnitAI* AttachVirus(std::vector<float> moveDir, bool born = false) {
        auto vdata = std::make_shared<VirusUnitAI::Data>();
        vdata->moveDir = std::move(moveDir);
        vdata->hitReactionTime = 0.5f;
        vdata->hitSlowDownSpeed = 0.25f;
        auto ai = std::make_unique<VirusUnitAI>(unit, vdata, born);
        VirusUnitAI* raw = ai.get();
        unit->SetAI(std::move(ai));
        // Replaces the fixture's 60: a virus covers 0.1 units a frame.
        unit->m_MoveSpeed = 6.0f;
        unit->SetState(BattleUnit::State::Normal);
        return raw;
    }
    // The virus moves on the engine's frame time: step the engine with the unit.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            unit->UpdateState(kFrame);
        }
    }
};

TEST_F(VirusTest, AVirusWrapsFromTheBottomToTheTopAndBouncesOffTheSides) {
    VirusUnitAI* ai = AttachVirus({180.0f});  // straight down
    EXPECT_EQ(ai->curState(), VirusUnitAI::State::Working);
    EXPECT_NEAR(ai->curMoveDir().z, -1.0f, 1e-5f);
    // One frame moves it to -10.05, past the lower limit of -10. It lands exactly on 10, without
    // the overshoot carried over.
    unit->transform()->SetPosition({0.0f, 0.0f, -9.95f});
    Frames(1);
    EXPECT_FLOAT_EQ(unit->transform()->position().z, 10.0f);

    ai = AttachVirus({90.0f});  // to the right
    // One frame reaches 5.05, past the right limit of 5, which turns the x direction negative; the
    // second frame shows the position following it.
    unit->transform()->SetPosition({4.95f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(ai->curMoveDir().x, 0.0f);
    const float x = unit->transform()->position().x;
    Frames(1);
    EXPECT_LT(unit->transform()->position().x, x);
}

TEST_F(VirusTest, AHitVirusSlowsDownForItsReactionTime) {
    VirusUnitAI* ai = AttachVirus({180.0f});
    Frames(1);
    const float z0 = unit->transform()->position().z;
    ai->OnDamage();
    EXPECT_FLOAT_EQ(ai->curHitSpeed(), 0.25f);
    Frames(1);
    // A quarter of the normal step: 0.25 * 6 / 60 = 0.025 units.
    EXPECT_NEAR(z0 - unit->transform()->position().z, 0.25f * 6.0f * kFrame, 1e-4f);
    // With the frame above this makes 31, just over the 30 frames of the 0.5 second reaction.
    Frames(30);
    EXPECT_EQ(ai->curState(), VirusUnitAI::State::Working);
    EXPECT_FLOAT_EQ(ai->curHitSpeed(), 1.0f);
}

TEST_F(VirusTest, ABornVirusStartsInADirectionOfItsBornAngles) {
    for (int i = 0; i < 20; ++i) {
        VirusUnitAI* ai = AttachVirus({0.0f}, true);
        // 290 to 430 degrees: up and to either side, never down.
        const engine::Vector3 d = ai->curMoveDir();
        // The widest angles, 290 and 430, both lie 70 degrees off straight up, so z is at least
        // cos 70, about 0.342. The given moveDir plays no part in this bound.
        EXPECT_GE(d.z, std::cos(70.0f * engine::Mathf::Deg2Rad) - 1e-4f);
        EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);
    }
    // With no angles to choose from the direction falls back to straight down.
    EXPECT_EQ(VirusUnitAI::RandomDirection({}), engine::Vector3(0, 0, -1));
    const engine::Vector3 east = VirusUnitAI::RandomDirection({90.0f});
    EXPECT_NEAR(east.x, 1.0f, 1e-5f);
}

TEST_F(VirusTest, AVirusWithoutARunningStageIsRefused) {
    // Must precede AttachVirus, which starts the AI itself.
    RunningStage::Set(nullptr);
    AttachVirus({180.0f});
    EXPECT_TRUE(unit->isRefused());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "virus AI"));
    Frames(3);
}

}  // namespace
}  // namespace battle_test
