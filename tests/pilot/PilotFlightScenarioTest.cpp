// Headless flights over small fixture stages: the real stage controller on a battle scene over the sample
// content (camera, viewport, managers and pools, the sample map), the fixture's stage tables, and the
// pilot standing behind the game controller seam as the program has it. The pilot enters the stage, answers
// its screens and flies only through the engine's input queue; the tests read the state trace, the
// settlement and the pilot's logs, and never move the fighter or set a state.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../stage/StageSceneTestSupport.h"
#include "config/GameConst.h"
#include "foundation/BattleLayers.h"
#include "pilot/HeadlessPilot.h"

namespace {

using StageState = StageController::StageState;

class PilotFlightScenarioTest : public stage_test::StageSceneTest {
protected:
    static constexpr const char* kSampleMap = "map_sample_01";

    void SetUp() override {
        StageSceneTest::SetUp();
        layers = std::make_unique<BattleLayers>();
        // The pilot is the screens: every battle view the stage asks for reaches it.
        GameContext::Replace<IStageGameController>(std::static_pointer_cast<IStageGameController>(pilot));
        stage->onStateTraced.AddListener([this](const StageStateTrace& t) { trace.push_back(t); });
        pilot->SetStage(stage);
    }
    void TearDown() override {
        pilot->SetStage(nullptr);
        GameContext::Unregister<IStageGameController>();
        layers.reset();
        StageSceneTest::TearDown();
    }

    // A normal stage of the given waves on the sample map, entered through the pilot.
    void EnterNormal(int32_t stageId, std::vector<StageData::WaveConf> waves) {
        auto conf = std::make_shared<StageData::Conf>(*stages->GetStageTemplate(10001));
        conf->id = stageId;
        conf->mapSceneName = kSampleMap;
        std::vector<int32_t> ids;
        for (const StageData::WaveConf& wave : waves) {
            stages->waveDic.insert_or_assign(wave.id, std::make_shared<StageData::WaveConf>(wave));
            ids.push_back(wave.id);
        }
        conf->waveId = ids;
        stages->stageDic.insert_or_assign(conf->id, conf);
        stage->SelectStage(conf, StageData::StageType::Normal);
        Enter();
    }
    void Enter() {
        pilot->onEnterBattle = [this] { stage->LoadStage(nullptr); };
        pilot->EnterBattle();
    }
    // Frames of the pilot's hand, then the engine's frame, until the pilot has seen a result view or the
    // frames run out; whether it has.
    bool Fly(int maxFrames) {
        for (int i = 0; i < maxFrames && !pilot->settled(); ++i) {
            pilot->Tick();
            Step();
        }
        return pilot->settled();
    }
    bool Traced(StageState state) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const StageStateTrace& t) { return t.state == state; });
    }
    bool ScreenLogHas(const std::string& text) const {
        return std::any_of(pilot->screenLog().begin(), pilot->screenLog().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static StageData::WaveConf EmptyWave(int32_t id) {
        StageData::WaveConf wave;
        wave.id = id;
        wave.duration = 5.0f;
        return wave;
    }

    std::unique_ptr<BattleLayers> layers;
    std::shared_ptr<HeadlessPilot> pilot = std::make_shared<HeadlessPilot>();
    std::vector<StageStateTrace> trace;
};

// Two waves with nothing in them: the pilot answers the enter-battle event, the fighter flies in, both waves
// clear and the stage is won. The finger came down once, when the fighter could first move, and from then
// on only held still or moved: never lifted, never a second press.
TEST_F(PilotFlightScenarioTest, AStageIsFlownToVictoryWithOnePressThenOnlyHoldsAndMoves) {
    EnterNormal(10011, {EmptyWave(901), EmptyWave(902)});
    ASSERT_TRUE(Fly(3000));
    EXPECT_TRUE(pilot->victory());
    EXPECT_EQ(stage->GetCurrState(), StageState::Victory);
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_TRUE(ScreenLogHas("answer: enter battle"));
    EXPECT_TRUE(Traced(StageState::Normal));
    const std::vector<PilotTouch>& touches = pilot->touchLog();
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front().kind, PilotTouchKind::Press);
    EXPECT_EQ(std::count_if(touches.begin(), touches.end(),
                            [](const PilotTouch& t) { return t.kind == PilotTouchKind::Press; }),
              1);
    for (const PilotTouch& t : touches)
        EXPECT_TRUE(t.kind == PilotTouchKind::Press || t.kind == PilotTouchKind::Hold ||
                    t.kind == PilotTouchKind::Move);
    EXPECT_TRUE(pilot->fingerDown());
    // The press came once the fighter was in the battle, not before.
    const auto firstNormal = std::find_if(
        trace.begin(), trace.end(), [](const StageStateTrace& t) { return t.state == StageState::Normal; });
    ASSERT_NE(firstNormal, trace.end());
    EXPECT_GE(touches.front().frame, firstNormal->battleFrame) << "both on the battle's clock";
}

// A wave that is counted down over 5 seconds but limited to 1: its time limit runs out first and the stage
// is lost for it, with the failed view, however well the fighter flies.
TEST_F(PilotFlightScenarioTest, ATimeLimitedWaveFailsTheStageWhenItsTimeRunsOut) {
    StageData::WaveConf limited = EmptyWave(911);
    limited.finishWay = StageData::WaveFinishWay::Countdown;
    limited.timeLimit = 1.0f;
    EnterNormal(10012, {limited, EmptyWave(912)});
    ASSERT_TRUE(Fly(3000));
    EXPECT_FALSE(pilot->victory());
    EXPECT_EQ(stage->GetCurrState(), StageState::Failed);
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::OutTimeLimit);
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_TRUE(ScreenLogHas("failed view"));
    // It failed in its first wave, about a second of battle time after the wave began.
    const auto normal = std::find_if(trace.begin(), trace.end(),
                                     [](const StageStateTrace& t) { return t.state == StageState::Normal; });
    ASSERT_NE(normal, trace.end());
    EXPECT_EQ(trace.back().state, StageState::Failed);
    EXPECT_EQ(trace.back().waveId, 911);
    EXPECT_NEAR(trace.back().time - normal->time, 1.0f, 0.1f);
}

// The fixture's endless stage on the sample map: its first segment's three waves are flown, the segment
// changes (without a loading panel the change goes on by itself) and the next segment's first wave begins
// in battle; the pilot goes on flying through it.
TEST_F(PilotFlightScenarioTest, AnEndlessStageIsFlownAcrossASegmentChange) {
    auto endless = std::make_shared<StageData::InfiniteConf>(*stages->GetInfiniteStageTemplate(80001));
    for (StageData::Segment& segment : endless->segments) segment.mapSceneName = kSampleMap;
    stages->infiniteStageDic.insert_or_assign(endless->id, endless);
    stage->SelectStage(endless);
    Enter();
    const int32_t firstSegment = data->currInfSegmentId;
    const auto segmentStarted = [&] {
        const auto start = std::find_if(trace.begin(), trace.end(), [](const StageStateTrace& t) {
            return t.state == StageState::StartSegment;
        });
        return start != trace.end() && std::any_of(start, trace.end(), [](const StageStateTrace& t) {
                   return t.state == StageState::Normal;
               });
    };
    for (int i = 0; i < 6000 && !segmentStarted(); ++i) {
        pilot->Tick();
        Step();
    }
    ASSERT_TRUE(segmentStarted());
    EXPECT_TRUE(Traced(StageState::LoadSegment));
    EXPECT_NE(data->currInfSegmentId, firstSegment);
    // The new segment's waves follow the first segment's three in the stage's wave count.
    EXPECT_GE(data->currWaveIndex, 3);
    EXPECT_FALSE(pilot->settled());
    EXPECT_TRUE(pilot->fingerDown());
    EXPECT_EQ(battleModel->settleCount, 0);
}

// The sample content's flying batches and unit AIs beside the fixture's tables, and a wave of them whose
// units hit a hundred times harder: the fighter falls, the pilot revives it with diamonds, it falls again
// with no revival left, and the stage is lost to the fighter's death.
TEST_F(PilotFlightScenarioTest, AFighterThatFallsIsRevivedOnceThenTheStageIsLost) {
    const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
    const auto read = [&](const char* name) { return battle_test::ReadFile(folder + name); };
    const std::string empty = R"({"array": []})";
    stages->BatchFromJson(read("batch_group_config.json"), read("batch_factory_config.json"), empty, empty,
                          empty, empty);
    stages->BattleAIFromJson(read("ai_config.json"), read("virus_ai_config.json"));
    auto common = std::make_shared<testsupport::FakeCommonModel>();
    common->diamonds = GameConst::REVIVAL_COST_DIAMOND;
    stage->commonModel = common;
    battleModel->diamonds = GameConst::REVIVAL_COST_DIAMOND;

    StageData::WaveConf deadly = EmptyWave(921);
    deadly.duration = 60.0f;
    deadly.unitsLevel = 3;
    for (const auto& [time, group] : {std::pair{0.0f, 1001}, {2.0f, 1002}, {4.0f, 1001}, {6.0f, 1002}}) {
        StageData::BatchTrigger trigger;
        trigger.time = time;
        trigger.weightGroup = 1;
        trigger.groupID = group;
        deadly.batchTrigger.push_back(trigger);
    }
    deadly.batchTriggerWeight = {{1, 100}};
    BattleAttr harder;
    harder.SetDAtkP(100.0f);
    deadly.waveBattleAttr = harder;
    EnterNormal(10013, {deadly, EmptyWave(922)});
    ASSERT_TRUE(Fly(6000));
    EXPECT_FALSE(pilot->victory());
    EXPECT_EQ(stage->GetCurrState(), StageState::Failed);
    EXPECT_EQ(data->failedReason, BattleData::FailedReason::PlayerDied);
    EXPECT_EQ(pilot->revivalsTaken(), 1);
    EXPECT_TRUE(ScreenLogHas("revived (diamonds)"));
    EXPECT_EQ(common->diamonds, GameConst::REVIVAL_COST_DIAMOND);  // the battle model spent them
    EXPECT_EQ(battleModel->diamonds, 0);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const StageStateTrace& t) { return t.state == StageState::WaitRevival; }),
              1);
    EXPECT_EQ(battleModel->settleCount, 1);
    EXPECT_TRUE(ScreenLogHas("failed view"));
}

}  // namespace
