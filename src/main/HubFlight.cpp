#include "main/HubFlight.h"

#include "app/hub/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "main/StageStandIns.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/StageController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace arclane {

namespace {

// Frames the hub must stay idle after a settlement before the stage counts as played: the stage
// controller may enter the next battle on its own (after the guide battle, say).
constexpr int32_t kIdleFrames = 60;
// The bot's object in the main scene.
constexpr const char* kBotObjectName = "AutoPlay";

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

// The bot's object among all loaded objects, active or not.
engine::GameObject* FindBotObject() {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->name() == kBotObjectName) return t->gameObject();
    return nullptr;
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
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID, const std::string& triggerScreenId,
                        const std::string& curScreenId) override {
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

HubFlight::HubFlight(HubFlightOptions options, Printer print) : options_(options), print_(std::move(print)) {}

HubFlight::~HubFlight() {
    // The watch goes with the flight; the hub takes its own place again.
    if (watch_ && GameContext::Main().Contains<IStageGameController>() &&
        GameContext::Retrieve<IStageGameController>().get() == watch_.get())
        GameContext::Unregister<IStageGameController>();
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
        const engine::GameObject* bot = FindBotObject();
        return bot != nullptr && bot->activeSelf();
    }
    engine::GameObject* bot = FindBotObject();
    if (bot == nullptr) return false;
    print_("auto-play: the bot's object activated (no console in this build)");
    bot->SetActive(true);
    return true;
}

bool HubFlight::HubShown() const {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    return StageIdle() && frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION));
}

HubFlightReport HubFlight::Run(engine::Engine& engine) {
    report_.backAtHub = false;
    if (!watch_) return report_;
    const int64_t first = engine.frame();
    int32_t budget = options_.framesPerBattle;
    int32_t battlesBudgeted = 0;
    int32_t idleFor = 0;
    for (int32_t frame = 0; frame < budget; ++frame) {
        engine.Step(options_.dt);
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
    if (engine::GameObject* bot = FindBotObject()) bot->SetActive(false);
    report_.frames = engine.frame() - first;
    return report_;
}

}  // namespace arclane
