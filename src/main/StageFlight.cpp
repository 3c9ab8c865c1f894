#include "main/StageFlight.h"

#include <memory>
#include <optional>

#include "data/BattleModel.h"
#include "data/IActorModel.h"
#include "data/PrstRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "foundation/BattleLayers.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/ProgressCollection.h"
#include "main/FighterShowRun.h"
#include "main/StageStandIns.h"
#include "pilot/HeadlessPilot.h"
#include "pilot/PilotScriptWindows.h"
#include "stage/BattleData.h"
#include "stage/BattleModelSeam.h"
#include "stage/BattlingRecord.h"
#include "stage/FighterShowController.h"
#include "stage/IStageUIFrame.h"
#include "stage/IViewBinder.h"
#include "stage/StageController.h"

namespace arclane {

namespace {

constexpr const char* kBattleScene = "BattleScene";
// The sample content's parkour runner.
constexpr const char* kRunnerTemplate = "SampleRunner";
// Frames the scene load and the base resources may take before the flight gives up on them.
constexpr int32_t kSetUpFrames = 600;
// The stage is entered on a multiple of this many frames.
constexpr int32_t kEntryFrameStep = 256;
// Frames after the settlement in which the pilot is to see the result view.
constexpr int32_t kResultFrames = 120;
// Frames of the fighter show's one showing.
constexpr int32_t kShowFrames = 120;

template <class T>
std::shared_ptr<T> Find() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

// A seam is filled by its stand-in only while no real one is registered.
template <class T>
void StandIn(std::shared_ptr<T> standIn) {
    if (!GameContext::Main().Contains<T>()) GameContext::Register<T>(std::move(standIn));
}

// The stored record of an unfinished battle of this stage, as the battle reads it; none otherwise.
std::optional<BattlingRecord> StoredBattle(int32_t stageId) {
    auto model = Find<BattleModel>();
    if (!model || !model->HasBattlingStage()) return std::nullopt;
    const PrstData::BattlingPrstData& data = model->GetBattlingData();
    if (data.stageId != stageId) return std::nullopt;
    return BattleModelSeam::ToRecord(data);
}

bool HasParkourEvent(const StageConfig& tables, const StageData::Conf& stage) {
    if (!stage.waveId) return false;
    for (const int32_t id : *stage.waveId) {
        const auto it = tables.waveDic.find(id);
        if (it != tables.waveDic.end() && it->second &&
            it->second->battleEventConf.type == static_cast<int32_t>(StageData::EventType::Parkour))
            return true;
    }
    return false;
}

bool RunFor(engine::Engine& engine, engine::Coroutine& co, float dt, int32_t frames) {
    for (int32_t i = 0; i < frames && co.IsRunning(); ++i) engine.Step(dt);
    return !co.IsRunning();
}

}  // namespace

StageFlightEnd RunStageFlight(engine::Engine& engine, const StageFlightOptions& options,
                              const std::function<void(const std::string&)>& print) {
    auto stageConfig = Find<StageConfig>();
    StageConfig::ConfPtr conf;
    StageConfig::InfiniteConfPtr infConf;
    StageData::StageType type = StageData::StageType::Normal;
    if (stageConfig) {
        if (auto it = stageConfig->stageDic.find(options.stageId); it != stageConfig->stageDic.end()) {
            conf = it->second;
        } else if (auto tower = stageConfig->towerStageDic.find(options.stageId);
                   tower != stageConfig->towerStageDic.end()) {
            conf = tower->second;
            type = StageData::StageType::Tower;
        } else if (auto inf = stageConfig->infiniteStageDic.find(options.stageId);
                   inf != stageConfig->infiniteStageDic.end()) {
            infConf = inf->second;
            type = StageData::StageType::Infinite;
        }
    }
    if (!conf && !infConf) {
        print("stage: no stage " + std::to_string(options.stageId) + " in the stage tables");
        return StageFlightEnd::NotLoaded;
    }
    // Without its layers every side's bullets would meet every unit, the fighter's own among them.
    const BattleLayers layers;

    // The offline stand-ins of the seams whose subsystems are not built yet; the battle model is wrapped so
    // the settlement can be printed.
    StandIn<IBattleAnalytics>(std::make_shared<LogBattleAnalytics>(print));
    StandIn<IViewBinder>(std::make_shared<PassThroughViewBinder>());
    std::shared_ptr<SettlementRecorder> recorder;
    if (auto model = Find<IBattleStageModel>()) {
        recorder = std::make_shared<SettlementRecorder>(model);
        GameContext::Unregister<IBattleStageModel>();
        GameContext::Register<IBattleStageModel>(std::static_pointer_cast<IBattleStageModel>(recorder));
    }
    PilotOptions pilotOptions;
    pilotOptions.seed = static_cast<uint64_t>(static_cast<uint32_t>(options.seed));
    pilotOptions.takeParkourEvent = !options.declineEvents;
    auto pilot = std::make_shared<HeadlessPilot>(pilotOptions);
    GameContext::Unregister<IStageGameController>();
    GameContext::Register<IStageGameController>(std::static_pointer_cast<IStageGameController>(pilot));
    // The script windows (the parkour event's offer and result) go to the pilot.
    StandIn<IStageUIFrame>(std::make_shared<PilotScriptWindows>(pilot));
    // The runner is made only for a stage with a parkour event; the other flights fly as they did, without
    // the pilot's shares, so the data set-up's pilot seam goes.
    GameContext::Unregister<IBattleActorModel>();
    if (conf && stageConfig && HasParkourEvent(*stageConfig, *conf))
        StandIn<IBattleActorModel>(std::make_shared<ActorModelStandIn>(Find<IActorModel>(), kRunnerTemplate));

    // The battle scene beside the main scene, unless the main scene carries the battle already.
    if (StageController::Instance() == nullptr &&
        !engine::SceneManager::LoadScene(kBattleScene, engine::LoadSceneMode::Additive)) {
        print("stage: the battle scene \"" + std::string(kBattleScene) + "\" cannot be loaded");
        return StageFlightEnd::NotLoaded;
    }
    for (int32_t i = 0; i < kSetUpFrames && StageController::Instance() == nullptr; ++i)
        engine.Step(options.dt);
    StageController* stage = StageController::Instance();
    if (stage == nullptr) {
        print("stage: the battle scene has no stage controller");
        return StageFlightEnd::NotLoaded;
    }
    if (recorder) recorder->battle = stage->battleData.get();
    // The trace counts frames and battle time from the stage's entry: the start-up before it waits on
    // requests and file reads in real time, so its length in frames differs from run to run.
    // Shared with the listener, which the battle scene may keep after this run returns.
    struct Entry {
        int32_t frame = 0;
        double time = 0.0;
    };
    auto entry = std::make_shared<Entry>(Entry{engine::Time::frameCount(), engine::Time::timeAsDouble()});
    stage->onStateTraced.AddListener([print, entry](const StageStateTrace& trace) {
        StageStateTrace fromEntry = trace;
        fromEntry.frame = trace.frame - entry->frame;
        fromEntry.time = static_cast<float>(engine::Time::timeAsDouble() - entry->time);
        print("stage trace: " + fromEntry.ToString());
    });

    stage->InitFramework();
    Common::ProgressCollection progress;
    engine::Coroutine base = CoroutineStarter::StartCoroutine(stage->InitBaseResources(&progress));
    if (!RunFor(engine, base, options.dt, kSetUpFrames)) {
        print("stage: the base resources did not load");
        return StageFlightEnd::NotLoaded;
    }
    print("stage: battle scene loaded; framework and base resources set up");
    // The hangar's preview battle beside the stage, on its own battle id, set up as at start-up; it shows
    // the fighter in use once the flight is over, as the hangar does after a battle.
    FighterShowController* show = LoadFighterShow(engine, options.dt, print);

    if (infConf)
        stage->SelectStage(infConf);
    else
        stage->SelectStage(conf, type);
    const std::optional<BattlingRecord> stored = StoredBattle(options.stageId);
    if (!stored) print("stage: a new battle");
    pilot->SetStage(stage);
    pilot->onEnterBattle = [stage, stored, print] {
        stage->LoadStage(stored ? &*stored : nullptr);
        if (!stored) return;
        // The wave the battle goes on with, as the state trace names it: the one after the last cleared.
        const StageData::WaveConf* wave = stage->currWaveConf();
        print("stage: resuming the stored battle after cleared wave " + std::to_string(stored->waveIndex) +
              " at wave " + std::to_string(stage->currWaveIndex()) + " id " +
              std::to_string(wave != nullptr ? wave->id : 0));
    };
    // The start-up ends on a frame that differs from run to run, and the battle reads the engine's clock
    // (the camera shake follows it, and the pilot's eyes the camera): the stage is entered on the next
    // frame of a fixed step, so the clock reads the same at the entry of every run.
    while (engine::Time::frameCount() % kEntryFrameStep != 0) engine.Step(options.dt);
    *entry = Entry{engine::Time::frameCount(), engine::Time::timeAsDouble()};
    // The battle draws from the engine's shared generator, which the start-up before it draws from for as
    // many frames as it happens to take: seeded again here, the battle's draws depend on the seed alone.
    engine::Random::InitState(options.seed);
    pilot->EnterBattle();

    const int64_t firstFrame = engine.frame();
    // Once one of the two ends is seen (the settlement, or a result view), the other has a few frames to
    // follow; a result view without a settlement is a stage that ended without being flown (a failed load).
    int32_t sinceEnd = -1;
    bool endedUnsettled = false;
    for (int32_t frame = 0; frame < options.frames; ++frame) {
        pilot->Tick();
        engine.Step(options.dt);
        const bool settledNow = recorder && recorder->settlement();
        if (settledNow && pilot->settled()) break;
        if (settledNow || pilot->settled()) {
            if (++sinceEnd > kResultFrames) {
                endedUnsettled = !settledNow;
                break;
            }
        }
    }
    for (const std::string& line : pilot->screenLog()) print("pilot: " + line);
    if (show != nullptr) RunFighterShowing(engine, *show, options.dt, kShowFrames, print);
    const std::optional<Settlement>* settled = recorder ? &recorder->settlement() : nullptr;
    print("stage: flew " + std::to_string(engine.frame() - firstFrame) + " frames of the budget of " +
          std::to_string(options.frames) + "; " + std::to_string(pilot->touchLog().size()) + " touches");
    if (endedUnsettled) {
        print("stage: ended (state " + StageStateName(stage->GetCurrState()) +
              ") without a settlement; the battling record stays");
        return StageFlightEnd::NotLoaded;
    }
    if (settled == nullptr || !*settled) {
        print("stage: not settled within the budget (state " + StageStateName(stage->GetCurrState()) +
              "); the battling record stays for the next run");
        return StageFlightEnd::OutOfBudget;
    }
    for (const std::string& line : (*settled)->Lines()) print(line);
    print("settlement: revivals " + std::to_string(pilot->revivalsTaken()));
    return StageFlightEnd::Settled;
}

}  // namespace arclane
