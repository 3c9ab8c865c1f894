#include "main/HubFlight.h"

#include "app/hub/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "main/StageStandIns.h"
#include "pilot/HeadlessPilot.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/StageController.h"
#include "ui/framework/frame/StubScreens.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace arclane {

namespace {

// Frames between the settlement window showing and the press of its return button.
constexpr int32_t kReturnDelayFrames = 30;
// Frames the hub must stay idle after a return before the round trip counts as over: the stage controller
// may enter the next battle on its own (after the guide battle, say).
constexpr int32_t kIdleFrames = 60;

Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    return ui != nullptr ? ui->frame() : nullptr;
}

bool StageIdle() {
    StageController* stage = StageController::Instance();
    if (stage == nullptr) return true;
    const StageState state = stage->GetCurrState();
    return state == StageState::None || state == StageState::Clear;
}

}  // namespace

// In front of the hub's game controller: what a player sees goes to the hub (the battle window, the
// settlement windows, the stage-unlock and rate windows queued for the level window, sounds, the next
// battle's entry); what a player answers inside the battle goes to the pilot (skill offers, revivals, the
// endless mode's panels), which also hears the battle window (to bind to the stage) and the settlement.
class HubPilotBridge : public IStageGameController {
public:
    HubPilotBridge(HeadlessPilot& pilot, HubFlightReport& report, std::function<void(bool)> onSettled)
        : pilot_(pilot), report_(report), onSettled_(std::move(onSettled)) {}

    void OnViewBadgeStageChanged(int32_t stage) override {
        if (auto* hub = Hub()) hub->OnViewBadgeStageChanged(stage);
    }
    void ShowTipsText(const std::string& key) override {
        pilot_.ShowTipsText(key);
        if (auto* hub = Hub()) hub->ShowTipsText(key);
    }
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override {
        pilot_.ShowRewardWindowByViewInfos(infos, source);
    }
    void HandleGuideForSettleBattle(IBattleData& data) override {
        if (auto* hub = Hub()) hub->HandleGuideForSettleBattle(data);
    }
    void EnterBattle() override {
        if (auto* hub = Hub()) hub->EnterBattle();
    }
    void ShowBattleEquipView() override { pilot_.ShowBattleEquipView(); }
    void ShowBattleShopView() override { pilot_.ShowBattleShopView(); }
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override {
        pilot_.ShowBattleRevivalView(flag, revivalHpPct);
    }
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override {
        pilot_.ShowBattleSkillDoubleView(doubleCardId, std::move(doubleSkill));
    }
    void ShowBattleSkillView(RewardSource source) override { pilot_.ShowBattleSkillView(source); }
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override {
        pilot_.ShowBattleVictoryView(stageRewardItems);
        onSettled_(true);
        if (auto* hub = Hub()) hub->ShowBattleVictoryView(stageRewardItems);
    }
    void ShowBattleFailedView() override {
        pilot_.ShowBattleFailedView();
        onSettled_(false);
        if (auto* hub = Hub()) hub->ShowBattleFailedView();
    }
    void ShowBattleView() override {
        ++report_.battlesEntered;
        if (auto* hub = Hub()) hub->ShowBattleView();
        pilot_.ShowBattleView();
    }
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                        const std::string& triggerScreenId, const std::string& curScreenId) override {
        if (auto* hub = Hub())
            hub->ShowRateWindow(battleWinStageId, newUnlockStageID, triggerScreenId, curScreenId);
    }
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                             const std::string& curScreenId) override {
        pilot_.ShowStageUnlockView(stage, triggerScreenId, curScreenId);
        if (auto* hub = Hub()) hub->ShowStageUnlockView(stage, triggerScreenId, curScreenId);
    }
    void ShowSweepView(int32_t activityId) override {
        if (auto* hub = Hub()) hub->ShowSweepView(activityId);
    }
    void PlaySound(int32_t id) override {
        if (auto* hub = Hub()) hub->PlaySound(id);
    }
    void PreLoadSound(int32_t id) override {
        if (auto* hub = Hub()) hub->PreLoadSound(id);
    }
    void ActiveCameraCulling(bool isOn) override {
        if (auto* hub = Hub()) hub->ActiveCameraCulling(isOn);
    }
    void EnterTugScene() override {
        if (auto* hub = Hub()) hub->EnterTugScene();
    }
    void ExitTugScene() override {
        if (auto* hub = Hub()) hub->ExitTugScene();
    }

private:
    static IStageGameController* Hub() { return GameController::Instance(); }

    HeadlessPilot& pilot_;
    HubFlightReport& report_;
    std::function<void(bool)> onSettled_;
};

HubFlight::HubFlight(HubFlightOptions options, Printer print) : options_(options), print_(std::move(print)) {}

HubFlight::~HubFlight() {
    // The bridge goes with the flight; the hub takes its own place again.
    if (bridge_ && GameContext::Main().Contains<IStageGameController>() &&
        GameContext::Retrieve<IStageGameController>().get() == bridge_.get())
        GameContext::Unregister<IStageGameController>();
    if (pilot_) pilot_->SetStage(nullptr);
}

bool HubFlight::Install() {
    StageController* stage = StageController::Instance();
    if (GameController::Instance() == nullptr || stage == nullptr) {
        print_("hub flight: no " + std::string(stage == nullptr ? "stage controller" : "game controller") +
               " in the main scene; no battle is flown");
        return false;
    }
    PilotOptions pilotOptions;
    pilotOptions.seed = static_cast<uint64_t>(static_cast<uint32_t>(options_.seed));
    pilotOptions.takeParkourEvent = !options_.declineEvents;
    pilot_ = std::make_shared<HeadlessPilot>(pilotOptions);
    pilot_->SetStage(stage);
    bridge_ = std::make_shared<HubPilotBridge>(*pilot_, report_, [this](bool victory) {
        ++report_.settlements;
        settlementSeenFrame_ = engine::Time::frameCount();
        // The battle data is still the settled battle's: the return clears it.
        StageController* settled = StageController::Instance();
        if (settled == nullptr || !settled->battleData) return;
        BattleDataSettleView view(*settled->battleData);
        for (const std::string& line : Settlement::Of(view, settled->battleData.get(), victory, -1).Lines())
            print_(line);
    });
    GameContext::Unregister<IStageGameController>();
    GameContext::Register<IStageGameController>(std::static_pointer_cast<IStageGameController>(bridge_));
    stage->onStateTraced.AddListener(
        [print = print_](const StageStateTrace& trace) { print("stage trace: " + trace.ToString()); });
    return true;
}

bool HubFlight::HubShown() const {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    return StageIdle() && frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION));
}

void HubFlight::PressSettlementReturn() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    auto* settle = frame != nullptr
                       ? dynamic_cast<Ombrel::UIFramework::BattleSettleViewStub*>(frame->CurrentWindows())
                       : nullptr;
    if (settle == nullptr || !settle->returnBtn) return;
    print_("hub flight: settlement window " + settle->ScreenId() + " shown; pressing its return button");
    settlementSeenFrame_ = -1;
    settle->returnBtn->Press();
    ++report_.returns;
}

HubFlightReport HubFlight::Run(engine::Engine& engine) {
    report_.backAtHub = false;
    if (!pilot_) return report_;
    const int64_t first = engine.frame();
    int32_t budget = options_.framesPerBattle;
    int32_t battlesBudgeted = 1;
    int32_t idleFor = 0;
    for (int32_t frame = 0; frame < budget; ++frame) {
        pilot_->Tick();
        engine.Step(options_.dt);
        // Every battle the hub enters brings its own budget.
        if (report_.battlesEntered > battlesBudgeted) {
            battlesBudgeted = report_.battlesEntered;
            budget = frame + options_.framesPerBattle;
        }
        if (settlementSeenFrame_ >= 0 &&
            engine::Time::frameCount() - settlementSeenFrame_ >= kReturnDelayFrames)
            PressSettlementReturn();
        idleFor = HubShown() && settlementSeenFrame_ < 0 ? idleFor + 1 : 0;
        if (idleFor >= kIdleFrames && (report_.returns > 0 || report_.battlesEntered == 0)) {
            report_.backAtHub = true;
            break;
        }
    }
    report_.frames = engine.frame() - first;
    for (const std::string& line : pilot_->screenLog()) print_("pilot: " + line);
    return report_;
}

}  // namespace arclane
