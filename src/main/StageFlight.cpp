#include "main/StageFlight.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

#include "app/hub/GameController.h"
#include "app/hub/HubSeams.h"
#include "app/hub/StageControllerHubStage.h"
#include "app/standins/PopupStubVC.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletPool.h"
#include "battle/core/DamageInfo.h"
#include "config/GameConst.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/PrstRecords.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/EventSystem.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "main/BattleWatch.h"
#include "main/FighterShowRun.h"
#include "main/Settlement.h"
#include "main/StageStandIns.h"
#include "pilot/HeadlessPilot.h"
#include "pilot/PilotScriptWindows.h"
#include "platform/AnalyticsSeams.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/IStageUIFrame.h"
#include "stage/StageController.h"
#include "ui/framework/frame/StageUIFrame.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/stage/BattleVC.h"

namespace arclane {

namespace {

// The sample content's parkour runner.
constexpr const char* kRunnerTemplate = "SampleRunner";
// The stage is entered on a multiple of this many frames.
constexpr int32_t kEntryFrameStep = 256;
// Frames after the settlement in which the pilot is to see the result view.
constexpr int32_t kResultFrames = 120;
// Frames of the fighter show's one showing.
constexpr int32_t kShowFrames = 120;
// Real time in which the hub's own entry at start-up is answered.
constexpr double kHubEntrySeconds = 10.0;

void Print(const std::string& line) { Host::Print(line); }

// The heap allocations of the battle's frames once it is warmed up: its first frames fill pools, caches and
// buffers that later frames reuse. Kept in storage reserved up front, so the account allocates nothing.
class SteadyAllocations {
public:
    static constexpr size_t kWarmFrames = 120;
    explicit SteadyAllocations(int32_t frames) { counts_.reserve(static_cast<size_t>(std::max(frames, 0))); }
    void See(uint64_t allocations) {
        if (counts_.size() < counts_.capacity()) counts_.push_back(allocations);
    }
    std::string Line() {
        if (counts_.size() <= kWarmFrames) return "allocations per steady frame: no steady frames";
        auto steady = counts_.begin() + static_cast<std::ptrdiff_t>(kWarmFrames);
        const size_t n = static_cast<size_t>(counts_.end() - steady);
        uint64_t total = 0, most = 0;
        size_t without = 0;
        for (auto it = steady; it != counts_.end(); ++it) {
            total += *it;
            most = std::max(most, *it);
            if (*it == 0) ++without;
        }
        std::nth_element(steady, steady + static_cast<std::ptrdiff_t>(n / 2), counts_.end());
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.1f", static_cast<double>(total) / static_cast<double>(n));
        return "allocations per steady frame: median " +
               std::to_string(steady[static_cast<std::ptrdiff_t>(n / 2)]) + ", mean " + mean + ", most " +
               std::to_string(most) + "; " + std::to_string(without) + " of " + std::to_string(n) +
               " frames allocate nothing";
    }

private:
    std::vector<uint64_t> counts_;
};

// "name xN, ..." in name order, or "none".
std::string CountsLine(const std::map<std::string, int32_t>& counts) {
    std::string line;
    for (const auto& [name, count] : counts)
        line += (line.empty() ? "" : ", ") + name + " x" + std::to_string(count);
    return line.empty() ? "none" : line;
}

// A pooled unit is a copy of its template, named after it with the copy's mark.
std::string TemplateName(const BattleUnit& unit) {
    const engine::GameObject* object = unit.gameObject();
    if (object == nullptr) return "unit";
    std::string name = object->name();
    constexpr std::string_view kCopy = "(Clone)";
    if (name.ends_with(kCopy)) name.erase(name.size() - kCopy.size());
    return name;
}

// The units that took part in the battle, by template, as the player saw them come: a unit counts once
// each time it joins the battle's live units (a pooled unit coming back counts again).
class UnitsMet {
public:
    void See(const std::vector<BattleUnit*>& live) {
        std::unordered_set<const BattleUnit*> now(live.begin(), live.end());
        for (const BattleUnit* unit : live)
            if (!last_.contains(unit) && unit->gameObject() != nullptr) ++counts_[TemplateName(*unit)];
        last_ = std::move(now);
    }
    std::string Line() const { return CountsLine(counts_); }

private:
    std::map<std::string, int32_t> counts_;
    std::unordered_set<const BattleUnit*> last_;
};

// The bullets the battle fired, by template: a bullet counts once each time it leaves its pool for the
// battle.
class BulletsFired {
public:
    void See(const BulletPool* pool) {
        const auto* set = pool != nullptr ? pool->GetAssetSet() : nullptr;
        if (set == nullptr) return;
        std::unordered_set<const void*> now;
        for (int32_t i = 0; i < set->assetCount(); ++i) {
            const IPoolableAsset* asset = set->GetAsset(i);
            if (asset == nullptr || !pool->HasRegisteredPrefab(asset->Name())) continue;
            for (const auto* bullet : pool->GetActiveObjectList(pool->GetPrefab(asset->Name()))) {
                now.insert(bullet);
                if (!last_.contains(bullet)) ++counts_[asset->Name()];
            }
        }
        last_ = std::move(now);
    }
    std::string Line() const { return CountsLine(counts_); }

private:
    std::map<std::string, int32_t> counts_;
    std::unordered_set<const void*> last_;
};

// The fighter's skills as the player sees them run: each release of the ultimate or of an active skill, and
// how long it ran, in battle time from the stage's entry.
class SkillsRun {
public:
    void See(const PlayerAircraft* fighter, double now) {
        if (fighter == nullptr) return;
        const bool ultimate = fighter->isUltimateSkillReleasing();
        if (ultimate != ultimateOn_) {
            // The skill's record may go with its end: the id is the one seen at its release.
            if (ultimate) {
                const UltimateSkillData* data = fighter->ultimateSkillData();
                ultimateId_ = data != nullptr ? static_cast<int32_t>(data->def.id) : 0;
                Print(engine::Format("stage: ultimate skill {0} released at {1}", ultimateId_, Seconds(now)));
            } else {
                Print(engine::Format("stage: ultimate skill {0} ended after {1} s", ultimateId_,
                                     Seconds(now - ultimateAt_)));
            }
            ultimateOn_ = ultimate;
            ultimateAt_ = now;
        }
        for (const InternalSkillData* skill : fighter->activeSkills()) {
            if (skill == nullptr) continue;
            auto [it, added] = activeAt_.try_emplace(skill->uniqueId, -1.0);
            const bool wasOn = it->second >= 0.0;
            if (skill->isReleasing && !wasOn) {
                Print(
                    engine::Format("stage: active skill {0} released at {1}", skill->uniqueId, Seconds(now)));
                it->second = now;
            } else if (!skill->isReleasing && wasOn) {
                Print(engine::Format("stage: active skill {0} ended after {1} s", skill->uniqueId,
                                     Seconds(now - it->second)));
                it->second = -1.0;
            }
        }
    }

private:
    // To a tenth of a second: the state is looked at once a frame.
    static std::string Seconds(double seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", seconds);
        return text;
    }

    bool ultimateOn_ = false;
    int32_t ultimateId_ = 0;
    double ultimateAt_ = 0.0;
    std::map<int32_t, double> activeAt_;
};

Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    return ui != nullptr ? ui->frame() : nullptr;
}

Ombrel::UIFramework::IWindowController* TopWindow() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    return frame != nullptr ? frame->CurrentWindows() : nullptr;
}

// The window on top of the UI frame when it is the one of that id.
Ombrel::UIFramework::IWindowController* WindowOnTop(std::string_view id) {
    Ombrel::UIFramework::IWindowController* window = TopWindow();
    return window != nullptr && window->ScreenId() == id ? window : nullptr;
}

engine::GameObject* ObjectOf(Ombrel::UIFramework::IWindowController* window) {
    auto* component = dynamic_cast<engine::Component*>(window);
    return component != nullptr ? component->gameObject() : nullptr;
}

// The settlement window on top, the victory or the failure.
engine::GameObject* SettlementWindow() {
    if (auto* won = WindowOnTop(ViewConst::BATTLE_VICTORY)) return ObjectOf(won);
    return ObjectOf(WindowOnTop(ViewConst::BATTLE_FAILED));
}

// Which window the UI frame shows on top, as a line.
std::string ShownOnTop(std::string_view wanted) {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (frame == nullptr) return "stage: no UI frame to show " + std::string(wanted);
    const Ombrel::UIFramework::IWindowController* window = frame->CurrentWindows();
    if (window == nullptr) return "stage: " + std::string(wanted) + " does not show; no window does";
    // A pop-up the window queued over itself opens as soon as the window shows, so the window is under it.
    const engine::GameObject* under =
        frame->WindowLayer() != nullptr ? ObjectOf(frame->WindowLayer()->Find(std::string(wanted))) : nullptr;
    if (window->ScreenId() != wanted && window->IsPopup() && under != nullptr && under->activeInHierarchy())
        return "stage: " + std::string(wanted) + " shows over the stage, under the pop-up " + window->ScreenId();
    if (window->ScreenId() != wanted)
        return "stage: " + std::string(wanted) + " does not show; " + window->ScreenId() + " does";
    return "stage: " + std::string(wanted) + " shows over the stage";
}

// The watch in front of the pilot, as the stage's game controller in the flight. The stage's screen calls
// are the hub's as well: once the pilot has been told, they open through the hub's screen openers as for a
// player, and the pilot presses what the frame shows.
class FlightWatch : public BattleWatch {
public:
    using BattleWatch::BattleWatch;

    void ShowBattleView() override {
        BattleWatch::ShowBattleView();
        OpenInHub(ViewConst::BATTLE_MAIN, [](GameController& hub) { hub.ShowBattleView(); });
    }
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override {
        BattleWatch::ShowBattleVictoryView(stageRewardItems);
        OpenInHub(ViewConst::BATTLE_VICTORY,
                  [&stageRewardItems](GameController& hub) { hub.ShowBattleVictoryView(stageRewardItems); });
    }
    void ShowBattleFailedView() override {
        BattleWatch::ShowBattleFailedView();
        OpenInHub(ViewConst::BATTLE_FAILED, [](GameController& hub) { hub.ShowBattleFailedView(); });
    }
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override {
        BattleWatch::ShowBattleRevivalView(flag, revivalHpPct);
        OpenInHub(ViewConst::BATTLE_REVIVAL,
                  [flag, revivalHpPct](GameController& hub) { hub.ShowBattleRevivalView(flag, revivalHpPct); });
    }
    void ShowBattleSkillView(RewardSource source) override {
        BattleWatch::ShowBattleSkillView(source);
        if (GameController* hub = GameController::Instance()) hub->ShowBattleSkillView(source);
    }
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override {
        BattleWatch::ShowBattleSkillDoubleView(doubleCardId, doubleSkill);
        if (GameController* hub = GameController::Instance())
            hub->ShowBattleSkillDoubleView(doubleCardId, std::move(doubleSkill));
    }
    void ShowBattleShopView() override {
        BattleWatch::ShowBattleShopView();
        if (GameController* hub = GameController::Instance()) hub->ShowBattleShopView();
    }
    void ShowBattleEquipView() override {
        BattleWatch::ShowBattleEquipView();
        if (GameController* hub = GameController::Instance()) hub->ShowBattleEquipView();
    }

private:
    static void OpenInHub(std::string_view id, const std::function<void(GameController&)>& open) {
        GameController* hub = GameController::Instance();
        if (hub == nullptr) return;
        open(*hub);
        Print(ShownOnTop(id));
    }
};

// The battle screen of that id while the frame has it open: a window of the window layer or a panel.
engine::GameObject* OpenScreen(std::string_view id) {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (frame == nullptr) return nullptr;
    const std::string key(id);
    Ombrel::UIFramework::IUIScreenController* screen = nullptr;
    if (frame->WindowLayer() != nullptr) screen = frame->WindowLayer()->Find(key);
    if (screen == nullptr && frame->IsPanelOpen(key) && frame->PanelLayer() != nullptr)
        screen = frame->PanelLayer()->GetScreen(key);
    engine::GameObject* go = screen != nullptr ? screen->ScreenObject() : nullptr;
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
}

// The pop-ups the frame shows over the settlement, each by its object's name and the button that closes
// it; any other stand-in pop-up by its close button.
engine::GameObject* PopUpCloseOnTop() {
    engine::GameObject* top = ObjectOf(TopWindow());
    if (top == nullptr || !top->activeInHierarchy()) return nullptr;
    static constexpr std::pair<std::string_view, std::string_view> kPopUps[] = {
        {"StageRewardView(Clone)", "BackBtn"},
        {"BattleStageRewardView(Clone)", "BackBtn"},
        {"PlayerLvUpView(Clone)", "OneGetBtn"},
    };
    for (const auto& [name, button] : kPopUps) {
        if (top->name() != name) continue;
        engine::Transform* found = ObjExtensions::FindAChild(top->transform(), button);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    auto* stub = top->GetComponent<Ombrel::UIFramework::PopupStubVC>();
    return stub != nullptr && stub->m_CloseBtn ? stub->m_CloseBtn->gameObject() : nullptr;
}

}  // namespace

// The hub's stage seam over the stage controller, with the loads held back until the flight enters its
// stage: the hub's own entry at start-up would otherwise start a battle on whatever frame the start-up
// happened to end.
class HeldHubStage : public IHubStage {
public:
    bool open = false;
    int32_t held = 0;

    bool IsInfiniteStage() override { return inner_.IsInfiniteStage(); }
    int32_t CurrStageDefId() override { return inner_.CurrStageDefId(); }
    StageConfig::ConfPtr currStageConf() override { return inner_.currStageConf(); }
    bool MapAsksCullingReset() override { return inner_.MapAsksCullingReset(); }
    void SelectStage(StageConfig::ConfPtr stage, StageData::StageType stageType) override {
        inner_.SelectStage(std::move(stage), stageType);
    }
    void SelectStage(StageConfig::InfiniteConfPtr stage) override { inner_.SelectStage(std::move(stage)); }
    void SetStageResourceLoadFinished(std::function<void()> action) override {
        inner_.SetStageResourceLoadFinished(std::move(action));
    }
    void LoadStage(const BattlingRecord* record) override {
        if (!open) {
            ++held;
            return;
        }
        inner_.LoadStage(record);
    }
    void ClearStage() override { inner_.ClearStage(); }
    void RestartStage() override { inner_.RestartStage(); }
    void SweepStage(int32_t activityId, int32_t selectedId) override {
        inner_.SweepStage(activityId, selectedId);
    }
    void EnableStageCamera() override { inner_.EnableStageCamera(); }
    std::vector<QVConfig::ItemDropBundle> BattleDrops() override { return inner_.BattleDrops(); }

private:
    StageControllerHubStage inner_;
};

// What the watch in front of the pilot saw; shared with it, as it stays registered for the rest of the run.
struct StageFlight::Watched {
    std::optional<Settlement> settlement;
    // A failed view for a stage that could not load: no battle was flown, nothing was settled.
    bool endedUnflown = false;
};

StageFlight::StageFlight(StageFlightOptions options)
    : options_(options), watched_(std::make_shared<Watched>()) {}

StageFlight::~StageFlight() = default;

void StageFlight::Register() {
    PilotOptions pilotOptions;
    pilotOptions.seed = static_cast<uint64_t>(static_cast<uint32_t>(options_.seed));
    pilotOptions.takeParkourEvent = !options_.declineEvents;
    pilot_ = std::make_shared<HeadlessPilot>(pilotOptions);
    // The pilot sees the battle's windows as the UI frame shows them: the battle window's enter sign while
    // that window is on top, the settlement window while it is, the pop-ups over it, and the battle's
    // panels and revival offer while they are open.
    HeadlessPilot::Windows windows;
    windows.enterSign = []() -> engine::Collider* {
        auto* battle = dynamic_cast<Veltrane::UI::BattleVC*>(WindowOnTop(ViewConst::BATTLE_MAIN));
        return battle != nullptr ? battle->enterCollider.get() : nullptr;
    };
    windows.settlement = [] { return SettlementWindow(); };
    windows.popUpClose = [] { return PopUpCloseOnTop(); };
    windows.screen = [](std::string_view id) { return OpenScreen(id); };
    pilot_->SetWindows(std::move(windows));
    std::weak_ptr<HeadlessPilot> pilot = pilot_;
    std::weak_ptr<Watched> watched = watched_;
    auto watch = std::make_shared<FlightWatch>(
        [pilot]() -> IStageGameController* { return pilot.lock().get(); }, nullptr,
        [watched](bool victory) {
            auto w = watched.lock();
            StageController* stage = StageController::Instance();
            if (!w || w->settlement || stage == nullptr || !stage->battleData) return;
            // A stage given up is settled as lost; only one that never loaded ends without a battle.
            if (!victory && !stage->loadFailure().empty()) {
                w->endedUnflown = true;
                return;
            }
            BattleDataSettleView view(*stage->battleData);
            w->settlement = Settlement::Of(view, stage->battleData.get(), victory, -1);
        });
    GameContext::RegisterAhead<IStageGameController>(std::static_pointer_cast<IStageGameController>(watch));
    // The script windows (the parkour event's offer and result) go to the pilot, the rest to the UI front's
    // frame, as the hub registers it.
    GameContext::RegisterAhead<IStageUIFrame>(
        std::make_shared<PilotScriptWindows>(pilot_, std::make_shared<StageUIFrame>()));
    GameContext::Register<IBattleAnalytics>(
        std::make_shared<LogBattleAnalytics>(&Print, std::make_shared<platform::FacadeBattleAnalytics>()));
    GameContext::RegisterAhead<IBattleActorModel>(std::make_shared<ActorModelStandIn>(kRunnerTemplate));
    hubStage_ = std::make_shared<HeldHubStage>();
    GameContext::Register<IHubStage>(std::static_pointer_cast<IHubStage>(hubStage_));
}

StageFlightEnd StageFlight::Fly(Host& host) {
    engine::Engine& engine = host.engine();
    auto stageConfig =
        GameContext::Main().Contains<StageConfig>() ? GameContext::Retrieve<StageConfig>() : nullptr;
    StageConfig::ConfPtr conf;
    StageConfig::InfiniteConfPtr infConf;
    StageData::StageType type = StageData::StageType::Normal;
    if (stageConfig) {
        if (auto it = stageConfig->stageDic.find(options_.stageId); it != stageConfig->stageDic.end()) {
            conf = it->second;
        } else if (auto daily = stageConfig->dailyStageDic.find(options_.stageId);
                   daily != stageConfig->dailyStageDic.end()) {
            // A daily stage is played as a normal one, as the hub selects it for its activity.
            conf = daily->second;
        } else if (auto tower = stageConfig->towerStageDic.find(options_.stageId);
                   tower != stageConfig->towerStageDic.end()) {
            conf = tower->second;
            type = StageData::StageType::Tower;
        } else if (auto inf = stageConfig->infiniteStageDic.find(options_.stageId);
                   inf != stageConfig->infiniteStageDic.end()) {
            infConf = inf->second;
            type = StageData::StageType::Infinite;
        }
    }
    if (!conf && !infConf) {
        Print("stage: no stage " + std::to_string(options_.stageId) + " in the stage tables");
        return StageFlightEnd::NotLoaded;
    }
    StageController* stage = StageController::Instance();
    GameController* hub = GameController::Instance();
    if (stage == nullptr || hub == nullptr) {
        Print(std::string("stage: the main scene has no ") +
              (stage == nullptr ? "stage controller" : "game controller"));
        return StageFlightEnd::NotLoaded;
    }
    auto battles =
        GameContext::Main().Contains<BattleModel>() ? GameContext::Retrieve<BattleModel>() : nullptr;
    auto common =
        GameContext::Main().Contains<CommonModel>() ? GameContext::Retrieve<CommonModel>() : nullptr;
    const bool resuming = battles && battles->HasBattlingStage();
    // A player still at the first guide step has the hub enter the selected stage as it starts; where it
    // asks the game server first, its answer is awaited here, so no late answer loads a stage mid-flight.
    if (!resuming && common && common->GuideId() <= GameConst::GUIDE_0)
        host.RunUntil(kHubEntrySeconds, [this] { return hubStage_->held > 0; });
    if (hubStage_->held > 0) Print("stage: the start-up's own battle entry gives way to the flight's stage");
    // The bootstrap set the stage controller's framework and base resources up on the way to the hub.
    Print("stage: battle scene loaded; framework and base resources set up");
    // The trace counts frames and battle time from the stage's entry: the start-up before it waits on
    // requests and file reads in real time, so its length in frames differs from run to run.
    // Shared with the listener, which the stage keeps after this flight returns.
    struct Entry {
        int32_t frame = 0;
        double time = 0.0;
    };
    auto entry = std::make_shared<Entry>(Entry{engine::Time::frameCount(), engine::Time::timeAsDouble()});
    stage->onStateTraced.AddListener([entry](const StageStateTrace& trace) {
        // On the flight's clock, as the pilot's lines and the budget: the stage's own starts at its load,
        // which an online entry reaches only once the server answers.
        StageStateTrace fromEntry = trace;
        fromEntry.battleFrame = trace.frame - entry->frame;
        fromEntry.battleTime = static_cast<float>(engine::Time::timeAsDouble() - entry->time);
        Print("stage trace: " + fromEntry.ToString());
    });
    // What a tester checks a battle by: each wave's end, and at debug each hit.
    stage->onWaveReported.AddListener(
        [](const StageWaveReport& report) { Print("stage: " + report.ToString()); });
    stage->onBattleEntityHPChanged.AddListener([](BattleUnit* unit, BattleEntity* part, DamageInfo hit) {
        if (!engine::Debug::Shows(engine::LogType::Debug) || unit == nullptr || part == nullptr) return;
        Host::PrintDebug(engine::Format("stage: hit: {0} {1} took {2}{3}, HP {4} of {5}", TemplateName(*unit),
                                        unit->m_IsPlayer ? "(fighter)" : "(enemy)", hit.value,
                                        hit.isCrit ? " (critical)" : "", part->hp, part->hpMAX));
    });
    // The hangar's preview battle beside the stage, on its own battle id; it shows the fighter in use once
    // the flight is over, as the hangar does after a battle.
    FighterShowController* show = LoadFighterShow(engine, options_.dt, &Print);

    // The hub's selection, then the hub's entry when the pilot enters.
    IHubStage& hubStage = *hubStage_;
    if (infConf)
        hubStage.SelectStage(infConf);
    else
        hubStage.SelectStage(conf, type);
    const int32_t storedWave = resuming ? battles->GetBattlingData().waveIndex : 0;
    // The level window's own check: a new battle's run cost must be owned before the server is asked, or
    // the server refuses the entry and nothing ever loads.
    if (!resuming && conf && common && conf->runConsume.itemCount > 0 &&
        common->GetItemCount(conf->runConsume.itemType) < conf->runConsume.itemCount) {
        Print("stage: not entered: the player lacks the energy stage " + std::to_string(options_.stageId) +
              " costs (" + std::to_string(common->GetItemCount(conf->runConsume.itemType)) + " owned, " +
              std::to_string(conf->runConsume.itemCount) + " needed)");
        return StageFlightEnd::NoEnergy;
    }
    if (!resuming) Print("stage: a new battle");
    // The main scene has no event system of its own; the pilot's presses of the windows' controls go
    // through one, as a player's taps would.
    if (engine::EventSystem::current() == nullptr)
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    pilot_->SetStage(stage);
    std::weak_ptr<HeldHubStage> held = hubStage_;
    pilot_->onEnterBattle = [held, resuming, storedWave] {
        if (auto h = held.lock()) h->open = true;
        GameController* entered = GameController::Instance();
        if (entered == nullptr) return;
        entered->EnterBattle();
        StageController* flown = StageController::Instance();
        if (!resuming || flown == nullptr) return;
        // The wave the battle goes on with, as the state trace names it: the one after the last cleared.
        const StageData::WaveConf* wave = flown->currWaveConf();
        const std::string where = storedWave < 0 ? std::string("before the first wave")
                                                 : "after cleared wave " + std::to_string(storedWave);
        Print("stage: resuming the stored battle " + where + " at wave " +
              std::to_string(flown->currWaveIndex()) + " id " +
              std::to_string(wave != nullptr ? wave->id : 0));
    };
    // The start-up ends on a frame that differs from run to run, and the battle reads the engine's clock
    // (the camera shake follows it, and the pilot's eyes the camera): the stage is entered on the next
    // frame of a fixed step, so the clock reads the same at the entry of every run.
    while (engine::Time::frameCount() % kEntryFrameStep != 0) engine.Step(options_.dt);
    *entry = Entry{engine::Time::frameCount(), engine::Time::timeAsDouble()};
    pilot_->EnterBattle();

    const int64_t firstFrame = engine.frame();
    // Once one of the two ends is seen (the settlement, or a result view), the other has a few frames to
    // follow.
    int32_t sinceEnd = -1;
    UnitsMet met;
    BulletsFired fired;
    SkillsRun skills;
    SteadyAllocations allocations(options_.frames);
    for (int32_t frame = 0; frame < options_.frames; ++frame) {
        pilot_->Tick();
        // A stage entry the game server answers ("ENTER_BATTLE") arrives on its thread: until the stage
        // loads, the host's frames deliver its reply on the frame it is due.
        if (stage->GetCurrState() == StageState::None) {
            host.StepFrame();
        } else {
            const engine::AllocationCounter::Scope counted;
            engine.Step(options_.dt);
            allocations.See(counted.Taken());
        }
        if (BattleUnitManager* units = stage->unitManager()) met.See(units->curUnitList());
        fired.See(stage->bulletPool());
        if (stage->battleData)
            skills.See(stage->battleData->currPlayer.get(), engine::Time::timeAsDouble() - entry->time);
        const bool settledNow = watched_->settlement.has_value() || watched_->endedUnflown;
        if (settledNow && pilot_->doneWithSettlement()) break;
        if ((settledNow || pilot_->settled()) && ++sinceEnd > kResultFrames) break;
    }
    // The flight ends here, settled or not: the fighter show after it steps the engine, and a battle cut
    // by the budget must not fly on (and settle) in those frames, nor may the hub enter another one.
    const int64_t flown = engine.frame() - firstFrame;
    hubStage_->open = false;
    if (!watched_->settlement && !watched_->endedUnflown) stage->SetEnabled(false);
    for (const std::string& line : pilot_->screenLog()) Print("pilot: " + line);
    Print("stage: units met: " + met.Line());
    Print("stage: bullets fired: " + fired.Line());
    if (engine::AllocationCounter::installed()) engine::Debug::LogDebug("stage: " + allocations.Line());
    if (show != nullptr) RunFighterShowing(engine, *show, options_.dt, kShowFrames, &Print);
    Print("stage: flew " + std::to_string(flown) + " frames of the budget of " +
          std::to_string(options_.frames) + "; " + std::to_string(pilot_->touchLog().size()) + " touches");
    if (watched_->endedUnflown) {
        Print("stage: ended (state " + StageStateName(stage->GetCurrState()) +
              ") without a settlement; the battling record stays");
        return StageFlightEnd::NotLoaded;
    }
    if (!watched_->settlement) {
        // The revival offer clears the stored battle, and a battle is first stored when a wave is cleared.
        const bool stored = battles && battles->HasBattlingStage();
        Print("stage: not settled within the budget (state " + StageStateName(stage->GetCurrState()) +
              (stored ? "); the battling record stays for the next run"
                      : "); no battling record is stored, so the next run starts a new battle"));
        return StageFlightEnd::OutOfBudget;
    }
    for (const std::string& line : watched_->settlement->Lines()) Print(line);
    Print("settlement: revivals " + std::to_string(pilot_->revivalsTaken()));
    return StageFlightEnd::Settled;
}

}  // namespace arclane
