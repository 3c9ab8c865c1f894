#include "main/HubFlight.h"

#include <any>
#include <string_view>
#include <utility>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "config/BattleRuntimeRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "main/StageStandIns.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/BattleViewConst.h"
#include "stage/IStageUIFrame.h"
#include "stage/StageController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace arclane {

namespace {

// Frames the hub must stay idle after a settlement before the stage counts as played: the stage
// controller may enter the next battle on its own (after the guide battle, say).
constexpr int32_t kIdleFrames = 60;
// Frames the tester waits before doing what the bot leaves undone.
constexpr int32_t kTesterDelayFrames = 180;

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

// In front of the hub's game controller: every call goes on to the hub unchanged; the battle window's
// opening counts a battle and a settlement window's opening prints the settlement.
class HubBattleWatch : public IStageGameController {
public:
    HubBattleWatch(HubFlightReport& report, std::function<void(bool)> onSettled)
        : report_(report), onSettled_(std::move(onSettled)) {}

    void OnViewBadgeStageChanged(int32_t stage) override { Hub().OnViewBadgeStageChanged(stage); }
    void ShowTipsText(const std::string& key) override { Hub().ShowTipsText(key); }
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override {
        Hub().ShowRewardWindowByViewInfos(infos, source);
    }
    void HandleGuideForSettleBattle(IBattleData& data) override { Hub().HandleGuideForSettleBattle(data); }
    void EnterBattle() override { Hub().EnterBattle(); }
    void ShowBattleEquipView() override { Hub().ShowBattleEquipView(); }
    void ShowBattleShopView() override { Hub().ShowBattleShopView(); }
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override {
        Hub().ShowBattleRevivalView(flag, revivalHpPct);
    }
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override {
        Hub().ShowBattleSkillDoubleView(doubleCardId, std::move(doubleSkill));
    }
    void ShowBattleSkillView(RewardSource source) override { Hub().ShowBattleSkillView(source); }
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override {
        onSettled_(true);
        Hub().ShowBattleVictoryView(stageRewardItems);
    }
    void ShowBattleFailedView() override {
        onSettled_(false);
        Hub().ShowBattleFailedView();
    }
    void ShowBattleView() override {
        ++report_.battlesEntered;
        Hub().ShowBattleView();
    }
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                        const std::string& triggerScreenId, const std::string& curScreenId) override {
        Hub().ShowRateWindow(battleWinStageId, newUnlockStageID, triggerScreenId, curScreenId);
    }
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                             const std::string& curScreenId) override {
        Hub().ShowStageUnlockView(stage, triggerScreenId, curScreenId);
    }
    void ShowSweepView(int32_t activityId) override { Hub().ShowSweepView(activityId); }
    void PlaySound(int32_t id) override { Hub().PlaySound(id); }
    void PreLoadSound(int32_t id) override { Hub().PreLoadSound(id); }
    void ActiveCameraCulling(bool isOn) override { Hub().ActiveCameraCulling(isOn); }
    void EnterTugScene() override { Hub().EnterTugScene(); }
    void ExitTugScene() override { Hub().ExitTugScene(); }

private:
    static IStageGameController& Hub() { return *GameController::Instance(); }

    HubFlightReport& report_;
    std::function<void(bool)> onSettled_;
};

// In front of the stage's script windows: the parkour event's offer and result go to the tester, who
// declines the offer and continues the result a moment later; every other window goes on to the frame.
class HubTesterWindows : public IStageUIFrame {
public:
    HubTesterWindows(std::shared_ptr<IStageUIFrame> inner, HubFlight::Printer print)
        : inner_(std::move(inner)), print_(std::move(print)) {}

    void OpenWindowOnLua(const std::string& id, std::any properties) override {
        if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_SELECT) {
            print_("tester: the parkour offer is declined (the bot does not steer the runner)");
            Later([] {
                if (StageController* stage = StageController::Instance())
                    stage->FinishParkourWaveSelect(false);
            });
            return;
        }
        if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_DONE) {
            const auto* param = std::any_cast<BattleParkourDoneParam>(&properties);
            if (param != nullptr && param->onContinueBtnClick) {
                print_("tester: the parkour result is continued");
                BattleParkourDoneParam result = *param;
                Later([result] {
                    if (StageController::Instance() != nullptr) result.onContinueBtnClick(result.isVictory);
                });
            }
            return;
        }
        if (inner_) inner_->OpenWindowOnLua(id, std::move(properties));
    }
    void OpenWindow(const std::string& id, std::any properties) override {
        if (inner_) inner_->OpenWindow(id, std::move(properties));
    }
    bool IsPanelOpen(const std::string& id) const override { return inner_ && inner_->IsPanelOpen(id); }
    void HidePanel(const std::string& id) override {
        if (inner_) inner_->HidePanel(id);
    }
    engine::Camera* UICamera() override { return inner_ ? inner_->UICamera() : nullptr; }
    engine::Canvas* MainCanvas() override { return inner_ ? inner_->MainCanvas() : nullptr; }

    // Runs the answers whose moment has come.
    void Tick() {
        const int32_t now = engine::Time::frameCount();
        std::vector<std::function<void()>> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->first <= now) {
                due.push_back(std::move(it->second));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& answer : due) answer();
    }

    const std::shared_ptr<IStageUIFrame>& inner() const { return inner_; }

private:
    void Later(std::function<void()> answer) {
        pending_.emplace_back(engine::Time::frameCount() + kTesterDelayFrames, std::move(answer));
    }

    std::shared_ptr<IStageUIFrame> inner_;
    HubFlight::Printer print_;
    std::vector<std::pair<int32_t, std::function<void()>>> pending_;
};

HubFlight::HubFlight(HubFlightOptions options, Printer print) : options_(options), print_(std::move(print)) {}

HubFlight::~HubFlight() {
    // The watch goes with the flight; the hub takes its own place again.
    if (watch_ && GameContext::Main().Contains<IStageGameController>() &&
        GameContext::Retrieve<IStageGameController>().get() == watch_.get())
        GameContext::Unregister<IStageGameController>();
    if (testerWindows_ && GameContext::Main().Contains<IStageUIFrame>() &&
        GameContext::Retrieve<IStageUIFrame>().get() == testerWindows_.get()) {
        GameContext::Unregister<IStageUIFrame>();
        if (testerWindows_->inner()) GameContext::Register<IStageUIFrame>(testerWindows_->inner());
    }
}

bool HubFlight::Install() {
    StageController* stage = StageController::Instance();
    if (GameController::Instance() == nullptr || stage == nullptr) {
        print_("hub flight: no " + std::string(stage == nullptr ? "stage controller" : "game controller") +
               " in the main scene; no battle is played");
        return false;
    }
    watch_ = std::make_shared<HubBattleWatch>(report_, [this](bool victory) {
        ++report_.settlements;
        settlementOpen_ = true;
        // The battle data is still the settled battle's: the return clears it.
        StageController* settled = StageController::Instance();
        if (settled == nullptr || !settled->battleData) return;
        BattleDataSettleView view(*settled->battleData);
        const Settlement settlement = Settlement::Of(view, settled->battleData.get(), victory, -1);
        report_.played.push_back({settlement.stageId, victory});
        for (const std::string& line : settlement.Lines()) print_(line);
    });
    GameContext::Unregister<IStageGameController>();
    GameContext::Register<IStageGameController>(std::static_pointer_cast<IStageGameController>(watch_));
    std::shared_ptr<IStageUIFrame> frame =
        GameContext::Main().Contains<IStageUIFrame>() ? GameContext::Retrieve<IStageUIFrame>() : nullptr;
    testerWindows_ = std::make_shared<HubTesterWindows>(std::move(frame), print_);
    GameContext::Unregister<IStageUIFrame>();
    GameContext::Register<IStageUIFrame>(std::static_pointer_cast<IStageUIFrame>(testerWindows_));
    stage->onStateTraced.AddListener(
        [print = print_](const StageStateTrace& trace) { print("stage trace: " + trace.ToString()); });
    return true;
}

bool HubFlight::StartBot() {
    GameController* hub = GameController::Instance();
    if (hub == nullptr) return false;
    if (GameController::developerConsole) {
        for (const char* line : {"reporter", "autoplay"}) {
            const bool ran = hub->ExecuteBackdoorCmd(line);
            print_("console: \"" + std::string(line) + "\": " + (ran ? "done" : "not done"));
        }
        const engine::GameObject* bot = AutoPlay::FindBotObject();
        return bot != nullptr && bot->activeSelf();
    }
    engine::GameObject* bot = AutoPlay::FindBotObject();
    if (bot == nullptr) return false;
    print_("auto-play: the bot's object activated (no console in this build)");
    bot->SetActive(true);
    return true;
}

bool HubFlight::HubShown() const {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    return StageIdle() && frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION));
}

void HubFlight::CloseUnknownPopup() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    const bool unknown =
        window != nullptr && window->IsPopup() && !AutoPlay::PressesView(window->ScreenId() + "(Clone)");
    if (!unknown) {
        popupOpen_.clear();
        popupOpenFrames_ = 0;
        return;
    }
    if (window->ScreenId() != popupOpen_) {
        popupOpen_ = window->ScreenId();
        popupOpenFrames_ = 0;
    }
    if (++popupOpenFrames_ < kTesterDelayFrames) return;
    print_("tester: the pop-up " + popupOpen_ + " is closed (the bot does not press it)");
    frame->CloseWindow(popupOpen_);
    popupOpen_.clear();
    popupOpenFrames_ = 0;
}

bool HubFlight::BattleUnderWay() { return !StageIdle(); }

HubFlightReport HubFlight::Run(engine::Engine& engine, int32_t stages) {
    if (stages >= 0) options_.stages = stages;
    report_.backAtHub = false;
    if (!watch_) return report_;
    const int64_t first = engine.frame();
    int32_t budget = options_.framesPerBattle;
    int32_t battlesBudgeted = 0;
    int32_t idleFor = 0;
    for (int32_t frame = 0; frame < budget; ++frame) {
        engine.Step(options_.dt);
        testerWindows_->Tick();
        CloseUnknownPopup();
        // Every battle the hub enters brings its own budget.
        if (report_.battlesEntered > battlesBudgeted) {
            battlesBudgeted = report_.battlesEntered;
            budget = frame + options_.framesPerBattle;
        }
        idleFor = HubShown() ? idleFor + 1 : 0;
        // A settlement counts as left once the hub has stayed back for a moment.
        if (settlementOpen_ && idleFor >= kIdleFrames) {
            settlementOpen_ = false;
            ++report_.returns;
        }
        if (report_.returns >= options_.stages && idleFor >= kIdleFrames) {
            report_.backAtHub = true;
            break;
        }
    }
    // The bot has played its stages: it stops as its stop gesture stops it, by its object going inactive.
    if (engine::GameObject* bot = AutoPlay::FindBotObject()) bot->SetActive(false);
    report_.frames = engine.frame() - first;
    return report_;
}

}  // namespace arclane
