// The stage controller's frame: object ids, the finished marks, the state trace, the state predicates over
// states and wave types, and the unit list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "stage/StageController.h"
#include "support/EngineFixture.h"

namespace {

using WaveType = StageData::WaveType;

class StageControllerBaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage = engine::GameObject::Create("[Stage]")->AddComponent<StageController>();
        data = stage->battleData.get();
    }
    // A stage of waves of the given types, at the given wave.
    void Waves(const std::vector<WaveType>& types, int32_t index) {
        data->currWaves.clear();
        int32_t id = 100;
        for (WaveType t : types) {
            StageData::WaveConf w;
            w.id = ++id;
            w.waveType = static_cast<int32_t>(t);
            data->currWaves.push_back(w);
        }
        data->waveTotals = static_cast<int32_t>(types.size());
        data->currWaveIndex = index;
        data->currWaveIndexOfSegment = index;
    }

    StageController* stage = nullptr;
    BattleData* data = nullptr;
};

TEST_F(StageControllerBaseTest, ObjectIdsStartAtOneAndSurviveClear) {
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 1);
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 2);
    stage->ClearStage();
    EXPECT_EQ(stage->GenerateObjectUniqueId(), 3);
}

TEST_F(StageControllerBaseTest, MarksReadUnfinishedUntilSetAndAfterClear) {
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    stage->MarkStateFinished(StageState::Load);
    stage->MarkStateFinished(StageState::Ready);
    EXPECT_TRUE(stage->IsStateFinished(StageState::Load));
    stage->EnterState(StageState::Load);
    EXPECT_FALSE(stage->IsStateFinished(StageState::Load));
    EXPECT_TRUE(stage->IsStateFinished(StageState::Ready));
    stage->Clear();
    EXPECT_FALSE(stage->IsStateFinished(StageState::Ready));
}

TEST_F(StageControllerBaseTest, EveryStateChangeReachesTheTraceWithFrameAndWave) {
    std::vector<std::string> lines;
    stage->onStateTraced.AddListener([&](const StageStateTrace& t) { lines.push_back(t.ToString()); });
    Waves({WaveType::Normal, WaveType::Boss}, 1);
    Step(3);
    stage->SetCurrState(StageState::Normal);
    stage->EnterState(StageState::WaveClearing);
    data->currWaveIndex = -1;
    data->currWaveIndexOfSegment = -1;
    stage->SetCurrState(StageState::Victory);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame 3 time 0.050 state Normal wave 1 id 102");
    EXPECT_EQ(lines[1], "frame 3 time 0.050 state WaveClearing wave 1 id 102");
    EXPECT_EQ(lines[2], "frame 3 time 0.050 state Victory wave -1 id 0");
    EXPECT_EQ(stage->lastTrace().state, StageState::Victory);
    // The clearing keeps the trace's listeners.
    stage->ClearStage();
    EXPECT_EQ(lines.back().substr(lines.back().find("state")), "state Clear wave -1 id 0");
}

TEST_F(StageControllerBaseTest, StateNamesCoverEveryState) {
    EXPECT_EQ(StageStateName(StageState::None), "None");
    EXPECT_EQ(StageStateName(StageState::ItemsCleaning), "ItemsCleaning");
    EXPECT_EQ(StageStateName(StageState::Clear), "Clear");
    EXPECT_EQ(StageStateName(static_cast<StageState>(40)), "State40");
}

// One row: the state, the wave types of the stage with the current index, the entering wave's type and
// event, and the expected answers.
struct PredicateCase {
    StageState state;
    std::vector<WaveType> waves;
    int32_t index;
    WaveType entering;
    bool enteringParkour;
    bool battling;
    bool moveCamera;
    bool switchTimeScale;
};

TEST_F(StageControllerBaseTest, PredicatesOverStatesAndWaveTypes) {
    const std::vector<PredicateCase> cases = {
        {StageState::None, {WaveType::Normal}, 0, WaveType::Normal, false, false, true, true},
        {StageState::Load, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Ready, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, false},
        {StageState::Normal, {WaveType::Store, WaveType::Normal}, 0, WaveType::Normal, false, true, true, true},
        {StageState::WaveClearing, {WaveType::Normal, WaveType::Normal}, 0, WaveType::Normal, false, true, true,
         true},
        {StageState::WaveClearing, {WaveType::Surprise, WaveType::Normal}, 0, WaveType::Normal, false, false,
         true, true},
        {StageState::WaveClearing, {WaveType::Normal, WaveType::Normal}, 1, WaveType::Normal, false, true, true,
         false},
        {StageState::WaveFinishing, {WaveType::Store, WaveType::Normal}, 0, WaveType::Normal, false, false, true,
         true},
        {StageState::WaveFinishing, {WaveType::Normal, WaveType::Normal}, 0, WaveType::Normal, false, true, true,
         true},
        {StageState::WaveFinishing, {WaveType::Normal, WaveType::Boss}, 1, WaveType::Normal, false, false, true,
         false},
        {StageState::WaveEntering, {WaveType::Normal, WaveType::Boss}, 0, WaveType::Boss, false, true, true, true},
        {StageState::WaveEntering, {WaveType::Normal, WaveType::SurprisePlus}, 0, WaveType::SurprisePlus, false,
         false, true, true},
        {StageState::WaveEntering, {WaveType::Normal, WaveType::Normal}, 0, WaveType::Normal, true, false, true,
         true},
        {StageState::EventInProgress, {WaveType::Normal}, 0, WaveType::Normal, false, false, true, true},
        {StageState::Failed, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Victory, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
        {StageState::Clear, {WaveType::Normal}, 0, WaveType::Normal, false, false, false, true},
    };
    for (const PredicateCase& c : cases) {
        Waves(c.waves, c.index);
        auto entering = std::make_shared<StageData::WaveConf>();
        entering->waveType = static_cast<int32_t>(c.entering);
        if (c.enteringParkour) entering->battleEventConf.type = static_cast<int32_t>(StageData::EventType::Parkour);
        stage->enteringWaveTmpl = entering;
        stage->SetCurrState(c.state);
        const std::string row = StageStateName(c.state) + " at wave " + std::to_string(c.index);
        EXPECT_EQ(stage->IsBattlingState(), c.battling) << row;
        EXPECT_EQ(stage->IsFlyingState(), c.battling) << row;
        EXPECT_EQ(stage->CanMoveCamera(), c.moveCamera) << row;
        EXPECT_EQ(stage->CanSwitchTimeScale(), c.switchTimeScale) << row;
        EXPECT_EQ(stage->IsParkourState(), c.state == StageState::EventInProgress) << row;
    }
}

TEST_F(StageControllerBaseTest, UnitListRemovesTheFirstOccurrence) {
    auto* a = engine::GameObject::Create("a")->AddComponent<BattleUnit>();
    auto* b = engine::GameObject::Create("b")->AddComponent<BattleUnit>();
    stage->AddUnit(a);
    stage->AddUnit(b);
    stage->AddUnit(a);
    stage->RemoveUnit(a);
    ASSERT_EQ(stage->stageCurUnit.size(), 2u);
    EXPECT_EQ(stage->stageCurUnit[0].get(), b);
    EXPECT_EQ(stage->stageCurUnit[1].get(), a);
    stage->RemoveUnit(nullptr);
    EXPECT_EQ(stage->stageCurUnit.size(), 2u);
}

}  // namespace
