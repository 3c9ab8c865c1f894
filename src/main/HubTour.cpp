#include "main/HubTour.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/hub/GameController.h"
#include "app/startup/MVCInitializer.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/Heartbeat.h"
#include "data/ModelData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "main/ExitCodes.h"
#include "main/SampleScreens.h"
#include "main/TourGems.h"
#include "main/TourHangar.h"
#include "main/TourTalent.h"
#include "main/TourCompose.h"

namespace arclane {

namespace {

// Where the player stands after the hub's battles: the tutorial step, the stages finished and selected,
// the level and the stored unfinished battle.
void PrintBattleProgress(MVCInitializer& mvc) {
    Host::Printf(
        "arclane: hub: after the battles: guide step %d, top finished stage %d, selected stage %d, level %d, "
        "experience %s, unfinished battle %s\n",
        mvc.commonModel->GuideId(), mvc.battleModel->GetTopFinishedStageId(StageMode::Normal),
        mvc.battleModel->SelectedStageID(), mvc.modelData->core().currLevel,
        std::to_string(mvc.modelData->core().expInLevel).c_str(),
        mvc.battleModel->HasBattlingStage() ? "stored" : "none");
}

// The immediate-mode labels of the last frame (the frame-rate overlay, when the console showed it).
void PrintOnScreenLabels() {
    const std::string onScreen = engine::GUI::FrameText();
    size_t start = 0;
    while (start < onScreen.size()) {
        size_t end = onScreen.find('\n', start);
        if (end == std::string::npos) end = onScreen.size();
        Host::Print("on screen: " + onScreen.substr(start, end - start));
        start = end + 1;
    }
}

// Why the bot stopped at the level window: the stage it would start costs more than the player owns.
void PrintOutOfEnergy(MVCInitializer& mvc, const GameController& hub) {
    const int32_t stageId = mvc.battleModel->SelectedStageID();
    const std::shared_ptr<StageConfig> stages = mvc.battleModel->stageConfig;
    const StageConfig::ConfPtr row = stages ? stages->GetStageTemplate(stageId) : nullptr;
    std::fprintf(
        stderr,
        "arclane: auto-play: stopped: not enough energy to start stage %d (%d owned, %d needed); the "
        "next point recovers in %d s\n",
        stageId, mvc.commonModel->EnergyCount(), row ? row->runConsume.itemCount : 0,
        hub.GetEnergyRcvrRemaining());
}

// What the headless audio layer played during the run, by clip, in the order first heard.
void PrintSoundsHeard() {
    std::vector<std::pair<std::string, int32_t>> heard;
    for (const engine::AudioPlayRecord& played : engine::AudioPlayLog::entries()) {
        auto it = std::find_if(heard.begin(), heard.end(),
                               [&](const auto& clip) { return clip.first == played.clipName; });
        if (it == heard.end())
            heard.emplace_back(played.clipName, 1);
        else
            ++it->second;
    }
    std::string list;
    for (const auto& [clip, count] : heard)
        list += (list.empty() ? "" : ", ") + clip + " x" + std::to_string(count);
    Host::Print("sounds heard: " + (list.empty() ? std::string("none") : list));
}

}  // namespace

HubTour::HubTour(const Options& options)
    : options_(options), flight_(HubFlightOptions{.dt = options.dt}, &Host::Print, &Host::PrintDebug) {}

void HubTour::OnBootStep(const std::string& step) {
    // The trace stands behind the stage before the hub starts, so the battle the start-up progress enters
    // is traced too.
    if (step == "hub") attached_ = flight_.Attach();
}

int HubTour::Run(Host& host) {
    engine::Engine& engine = host.engine();
    GameController* hub = GameController::Instance();
    MVCInitializer* mvc = MVCInitializer::impl();
    // The auto-play bot plays from the hub: it presses through the start-up pop-ups, plays the battle the
    // start-up progress entered (for a new player the tutorial battle) and starts the next stages from the
    // level window, each to its settlement and back to the hub.
    const int32_t stages =
        options_.stages ? *options_.stages : (options_.offline ? (HubFlight::BattleUnderWay() ? 1 : 0) : 2);
    if (attached_ && stages > 0 && !flight_.StartBot()) {
        std::fprintf(stderr, "arclane: the main scene has no auto-play bot (\"AutoPlay\")\n");
        return 1;
    }
    if (attached_ && stages == 0) Host::Print("auto-play: no stage to play; the bot stays off");
    for (const std::string& line : options_.console)
        Host::Print("console: \"" + line + "\": " + (hub->ExecuteBackdoorCmd(line) ? "done" : "not done"));
    if (attached_ && stages > 0) {
        // Settled means acknowledged: a settlement shown but never taken by the server is not counted.
        const std::shared_ptr<BattleModel> battle = mvc->battleModel.lock();
        const int32_t acknowledgedBefore = battle ? battle->AcknowledgedSettleCount() : 0;
        const HubFlightReport flown = flight_.Run(engine, stages);
        const int32_t acknowledged = (battle ? battle->AcknowledgedSettleCount() : 0) - acknowledgedBefore;
        Host::Printf("arclane: hub: %d battles entered, %d settled, %d back at the hub, in %lld frames\n",
                     flown.battlesEntered, acknowledged, flown.returns, static_cast<long long>(flown.frames));
        std::string played;
        for (const PlayedStage& stage : flown.played)
            played += (played.empty() ? "" : ", ") + std::to_string(stage.stageId) +
                      (stage.victory ? " (won)" : " (lost)");
        Host::Printf("arclane: auto-play: played %zu of %d stages: %s\n", flown.played.size(), stages,
                     played.empty() ? "none" : played.c_str());
        PrintBattleProgress(*mvc);
        if (engine::Application::quitRequested()) return engine::Application::exitCode();
        if (flown.unflownStageId != 0) {
            std::fprintf(
                stderr,
                "arclane: hub: stage %d could not be flown: %s (a content error, named above); nothing "
                "was settled\n",
                flown.unflownStageId, flown.unflownReason.c_str());
            return exitcode::kStartupFailed;
        }
        if (flown.outOfEnergy) {
            PrintOutOfEnergy(*mvc, *hub);
            return exitcode::kNoEnergy;
        }
        if (!flown.backAtHub) {
            std::fprintf(stderr,
                         "arclane: the bot did not play its stages back to the hub within the budget\n");
            return exitcode::kBudget;
        }
        if (!flight_.PlayTugRound(engine)) return exitcode::kBudget;
        // Against the game server only: an offline run carries the stored player's day as it found it.
        if (!options_.offline && !flight_.WatchFreeEnergyVideo(engine)) return exitcode::kBudget;
        if (!options_.offline && !flight_.VisitShop(engine)) return exitcode::kBudget;
        if (!options_.offline && !flight_.VisitLuckyWheel(engine)) return exitcode::kBudget;
        if (!options_.offline && !flight_.VisitActivityHall(engine)) return exitcode::kBudget;
        if (!options_.offline && !VisitHangarWindow(engine, options_.dt, &Host::Print)) return exitcode::kBudget;
        if (!options_.offline && !VisitGems(engine, options_.dt, &Host::Print)) return exitcode::kBudget;
        if (!options_.offline && !VisitTalent(engine, options_.dt)) return exitcode::kBudget;
        if (!options_.offline && !VisitCompose(engine, options_.dt)) return exitcode::kBudget;
    }
    // The main scene's, beating since the hub started.
    Heartbeat* heartbeat = engine::FindObjectOfType<Heartbeat>();
    for (const std::string& demo : options_.demos) RunDemo(engine, demo, options_.dt);

    // The start-up's frames (as many as its reads and requests take) are counted apart, so --frames
    // always runs that many frames of the loop.
    const int64_t startupFrames = engine.frame();
    const double startupTime = engine.time().time;
    const int32_t sessionBefore = hub->SessionSec();
    engine.Run(options_.HubFrames(), options_.dt);
    Host::Printf(
        "arclane: ran the frame loop headless: %lld frames of %.6f s (%.3f s of game time) after %lld "
        "start-up "
        "frames\n",
        static_cast<long long>(engine.frame() - startupFrames), static_cast<double>(options_.dt),
        engine.time().time - startupTime, static_cast<long long>(startupFrames));
    PrintOnScreenLabels();
    Host::PrintfDebug("arclane: objects %zu, components with callbacks %zu\n", engine.ObjectCount(),
                      engine.BehaviourCount());
    Host::Printf("arclane: hub seconds %d, heartbeats queued %d, minor data waiting %d\n",
                 hub->SessionSec() - sessionBefore, heartbeat != nullptr ? heartbeat->sentCount() : 0,
                 mvc->commonModel->MinorDataChangedFlag());
    PrintSoundsHeard();
    // A settlement the server never acknowledged is still queued; the run must not end as a success.
    if (!options_.offline)
        if (const std::shared_ptr<BattleModel> battle = mvc->battleModel.lock()) {
            const std::vector<int32_t> ids = battle->UnacknowledgedSettleStageIds();
            if (!ids.empty()) {
                std::string list;
                for (int32_t id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
                std::fprintf(stderr, "arclane: hub: %zu settlement(s) not acknowledged by the server: %s\n",
                             ids.size(), list.c_str());
                return exitcode::kUnacknowledged;
            }
        }
    return engine::Application::exitCode();
}

}  // namespace arclane
