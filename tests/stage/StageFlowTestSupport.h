#pragma once

// A stage controller over the battle's real managers on the fighter fixture, driven block by block: the
// map manager without a map, the unit, bullet, effect and item managers, the fixture's fighter as the
// battle data's player, a batch factory, and doubles of the game controller, the UI frame, the battle
// model, the common model and the analytics. The controller is disabled, so a test steps its state machine
// (or its whole frame) itself; every state change is kept as its name.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../battle/actors/ManagerTestSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/ItemManager.h"
#include "config/GameConst.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "stage/BatchFactory.h"
#include "stage/BattleData.h"
#include "stage/IGameController.h"
#include "stage/IStageUIFrame.h"
#include "stage/StageController.h"
#include "support/BattleDataDoubles.h"
#include "support/RecordingStageGameController.h"
#include "support/StageScreenDoubles.h"

namespace stage_flow_test {

using StageType = StageData::StageType;
using WaveType = StageData::WaveType;
using WaveConf = StageData::WaveConf;

inline WaveConf MakeWave(int32_t id, WaveType type = WaveType::Normal) {
    WaveConf wave;
    wave.id = id;
    wave.waveType = static_cast<int32_t>(type);
    return wave;
}

// A wave that offers a parkour event.
inline WaveConf ParkourWave(int32_t id) {
    WaveConf wave = MakeWave(id);
    wave.event_id = id;
    wave.battleEventConf.id = id;
    wave.battleEventConf.type = 1;
    return wave;
}

class StageFlowTest : public actors_test::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        items = actors_test::MakeManager<ItemManager>("ItemManager");
        items->itemCamera = camera;
        items->Init(&stage, engine::Plane(engine::Vector3::up(), 0.0f));
        background = engine::GameObject::Create("Background")->AddComponent<BackgroundManager>();

        ctrl = engine::GameObject::Create("StageController")->AddComponent<StageController>();
        ctrl->SetEnabled(false);
        ctrl->m_Id = kBattleId;
        ctrl->bgM = background;
        ctrl->unitM = unitMgr;
        ctrl->bulletM = bulletMgr;
        ctrl->effectM = effectMgr;
        ctrl->itemM = items;
        ctrl->stageCamera = camera;
        ctrl->bulletUpdater = bulletUpdater;
        ctrl->emittingUpdater = emittingUpdater;
        ctrl->battleModel = battleModel;
        ctrl->commonModel = commonModel;
        ctrl->modelProxy = modelProxy;
        ctrl->batchFactory = std::make_unique<BatchFactory>();
        data = ctrl->battleData.get();
        data->battleModel = battleModel;
        data->analytics = analytics;
        data->currPlayer = fighter;
        fighter->m_IsPlayer = true;
        fighter->SetState(BattleUnit::State::Normal);

        GameContext::Register<IStageGameController>(game);
        GameContext::Register<IStageUIFrame>(frame);
        ctrl->onStateTraced.AddListener(
            [this](const StageStateTrace& t) { states.push_back(StageStateName(t.state)); });
        ctrl->battleEvent.AddListener([this](int32_t e) { battleEvents.push_back(e); });
        ctrl->waveInfo.AddListener([this](const WaveConf& w) { waveInfos.push_back(w.id); });
        ctrl->waveFinished.AddListener([this](int32_t, int32_t waveId) { finishedWaves.push_back(waveId); });
        ctrl->playerReward.AddListener([this](int32_t, int32_t skillId) { rewards.push_back(skillId); });
        ctrl->playerOver.AddListener([this](int32_t, int32_t waveId) { overs.push_back(waveId); });
        ctrl->playerVictory.AddListener([this](int32_t stageId) { victories.push_back(stageId); });
    }
    void TearDown() override {
        GameContext::Unregister<IStageGameController>();
        GameContext::Unregister<IStageUIFrame>();
        engine::Time::SetTimeScale(1.0f);
        ManagerTest::TearDown();
    }

    // The stage being played: its type, id and waves, at wave index 0.
    void Play(StageType type, std::vector<WaveConf> waves, int32_t stageId = 10001) {
        data->currStageType = type;
        data->currStageId = stageId;
        data->currWaves = std::move(waves);
        data->waveTotals = static_cast<int32_t>(data->currWaves.size());
        data->currWaveIndex = 0;
        data->currWaveIndexOfSegment = 0;
    }
    void AtWave(int32_t index) {
        data->currWaveIndex = index;
        data->currWaveIndexOfSegment = index;
    }
    // The stage is in the state with its mark cleared; the log starts empty.
    void Enter(StageState state) {
        ctrl->EnterState(state);
        states.clear();
    }
    // One engine frame, then the state machine on its frame time.
    void Tick(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            ctrl->UpdateState(engine::Time::deltaTime());
        }
    }
    // As Tick, with the fighter's own step (its flight phases) before the state machine.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kFrame);
            fighter->UpdateState(engine::Time::deltaTime());
            ctrl->UpdateState(engine::Time::deltaTime());
        }
    }
    StageState State() const { return ctrl->GetCurrState(); }
    // The UI frame was called with the line that many times.
    void ExpectFrameCalls(const std::string& line, int32_t times) const {
        EXPECT_EQ(std::count(frame->ownLog.begin(), frame->ownLog.end(), line), times) << line;
    }
    void OpenPanel(std::string_view id) { frame->openPanels.insert(std::string(id)); }
    // A counted air unit of the wave in the given unit state (or a ground unit, or an uncounted one).
    actors_test::TracedUnit* WaveUnit(const std::string& name, BattleUnit::State state, bool land = false,
                                      bool notCounted = false) {
        auto* unit = MakeUnit(name, {0.0f, 0.0f, 5.0f});
        unit->land = land;
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 0, notCounted));
        unit->SetState(state);
        ctrl->AddUnit(unit);
        return unit;
    }
    // Runs the map's scripted scroll (acceleration, then deceleration) to its end on the map's own speed
    // step, as the map's frame would.
    void RunScroll() {
        const ScrollParam& p = background->scrollParam;
        for (int i = 0; i < 100000 && (p.inAccelState || p.inDecelState); ++i)
            background->UpdateSpeed(kFrame);
        ASSERT_FALSE(p.inAccelState || p.inDecelState);
    }
    // The distance a Scroll(maxSpeed, accel, minSpeed, decel, dist) accelerates over before it slows down.
    float AccelDistance(float maxSpeed, float minSpeed, float decelDuration, float dist) const {
        return dist - background->EstimateDecelDist(maxSpeed, minSpeed, decelDuration);
    }

    ItemManager* items = nullptr;
    BackgroundManager* background = nullptr;
    StageController* ctrl = nullptr;
    BattleData* data = nullptr;
    std::shared_ptr<testsupport::RecordingStageGameController> game =
        std::make_shared<testsupport::RecordingStageGameController>();
    std::shared_ptr<testsupport::RecordingUIFrame> frame = std::make_shared<testsupport::RecordingUIFrame>();
    std::shared_ptr<testsupport::FakeBattleStageModel> battleModel =
        std::make_shared<testsupport::FakeBattleStageModel>();
    std::shared_ptr<testsupport::FakeCommonModel> commonModel =
        std::make_shared<testsupport::FakeCommonModel>();
    std::shared_ptr<testsupport::FakeModelProxySide> modelProxy =
        std::make_shared<testsupport::FakeModelProxySide>();
    std::shared_ptr<testsupport::RecordingBattleAnalytics> analytics =
        std::make_shared<testsupport::RecordingBattleAnalytics>();
    std::vector<std::string> states;
    std::vector<int32_t> battleEvents, waveInfos, finishedWaves, rewards, overs, victories;
};

}  // namespace stage_flow_test
