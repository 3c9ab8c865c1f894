/*
 * Builds the properties of the hub's pop-up screens and hands them to the pop-up queue, each
 * opener ending in Queue. StartGameProgress runs the login sequence: it reads the models taken
 * from the game context at construction, decides which screens are due and queues them in the
 * order they should appear. The function members stand between that sequence and the stage
 * controller, the game controller and the clock, so those can be replaced without changing it. The
 * model proxy remembers which screens popped today.
 */
#include "app/hub/PopScreenOpeners.h"

#include <utility>

#include "app/hub/GameController.h"
#include "app/hub/PopScreenController.h"
#include "config/GameConst.h"
#include "config/TableText.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "stage/StageController.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

using Ombrel::UIFramework::IScreenProperties;
using Ombrel::UIFramework::ViewBaseProperties;

namespace {

const std::string kLevel(ViewConst::VIEW_LEVEL);

}  // namespace

PopScreenOpeners::PopScreenOpeners()
    : userDataProxy(GameContext::Retrieve<IModelProxy>()),
      commonModel(GameContext::Retrieve<CommonModel>()),
      battleModel(GameContext::Retrieve<BattleModel>()),
      fighterModel(GameContext::Retrieve<FighterModel>()),
      productModel(GameContext::Retrieve<ProductModel>()),
      stageConfig(GameContext::Retrieve<StageConfig>()) {
    // The stage has to be selected first, since EnterBattle is given none.
    enterTutorialBattle = [](const StageConfig::ConfPtr& stage) {
        if (StageController* stages = StageController::Instance())
            stages->SelectStage(stage, StageData::StageType::Normal);
        GameController::Instance()->EnterBattle();
    };
    checkBattlingStage = [](const std::string& trigger, const std::string& current) {
        GameController::Instance()->CheckBattlingStage(trigger, current);
    };
    nowUtcSec = [] { return CurrentAppData().NowUtcSec(); };
}

void PopScreenOpeners::Queue(std::string_view screenId, std::shared_ptr<IScreenProperties> properties,
                             const std::string& triggerScreenId, const std::string& curScreenId) {
    // Looked up on each call, so a queue registered after this object was built is still picked
    // up.
    std::shared_ptr<Veltrane::IPopScreenController> queue =
        GameContext::TryRetrieve<Veltrane::IPopScreenController>();
    if (queue == nullptr) queue = PopScreenController::Instance();
    queue->ShowPopScreenFromQueue(std::string(screenId), std::move(properties), triggerScreenId, curScreenId);
}

// Without a UI front or a frame the binder is still called, with null for the current windows.
void PopScreenOpeners::Bind(Ombrel::UIFramework::WindowProperties& properties) {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = front != nullptr ? front->frame() : nullptr;
    ViewConst::Bind(frame != nullptr ? frame->CurrentWindows() : nullptr, properties);
}

bool PopScreenOpeners::PoppedToday(std::string_view screenId) const {
    return userDataProxy->IsPoppedViewToday(std::string(screenId));
}

void PopScreenOpeners::RecordPopped(std::string_view screenId) const {
    userDataProxy->RecordTodayPoppedView(std::string(screenId));
}

// Null when the stage table or the battle model is missing; StartGameProgress takes null to mean
// that the selected stage has no definition.
StageConfig::ConfPtr PopScreenOpeners::SelectedMainStage() const {
    if (!stageConfig || !battleModel) return nullptr;
    return FindRow(stageConfig->stageDic, battleModel->SelectedStageID());
}

// The order of the calls is the order in the queue. The entries made here name the level window as
// both trigger and current screen, so with PopScreenController the first opens at once if nothing
// waits there yet, and the others follow as each closes. An unfinished battle skips the tutorial
// and the daily offers, leaving the idle reward and the check for that battle.
void PopScreenOpeners::StartGameProgress() {
    const bool battling = battleModel->HasBattlingStage();
    if (commonModel->GuideId() <= GameConst::GUIDE_0 && !battling) {
        // The first tutorial step goes straight into its battle; nothing is queued over it.
        if (StageConfig::ConfPtr stage = SelectedMainStage())
            enterTutorialBattle(stage);
        else
            engine::Debug::LogError("[PopScreenOpeners] The selected stage " +
                                    std::to_string(battleModel->SelectedStageID()) +
                                    " has no definition; the tutorial battle is not entered");
        return;
    }
    // Depends on haveIdleReward alone; the views popped today are not asked.
    if (commonModel->haveIdleReward)
        Queue(ViewConst::VIEW_COLLECT_IDLE_REWARD, std::make_shared<ViewBaseProperties>(), kLevel, kLevel);
    if (!battling) {
        // The record is always filled (a missing one is made); the answer only says whether it was made.
        PrstData::SevenDaysLoginRecord sevenDays;
        userDataProxy->GetSevenDaysLoginRecord(sevenDays);
        // Both switches must be on, the record must not be fully claimed and the window must not
        // have popped today. The day's mark is set when the window is queued, not when it opens.
        if (GameConst::IS_SHOW_SEVEN_DAYS_LOGIN && GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN &&
            !sevenDays.IsClaimedAll() && !PoppedToday(ViewConst::VIEW_SEVEN_DAYS_LOGIN)) {
            OpenSevenDaysLoginView(kLevel, kLevel);
            RecordPopped(ViewConst::VIEW_SEVEN_DAYS_LOGIN);
        }
        // Owning the fighter, or enough of its items, keeps the poster away.
        if (GameConst::IS_SHOW_FIGHTER_POSTER && !PoppedToday(ViewConst::VIEW_FIGHTER_POSTER) &&
            !fighterModel->IsOwnedFighter(kPosterFighterId) &&
            !fighterModel->IsOwnedEnoughItemFighter(kPosterFighterId)) {
            ShowFighterPosterView();
            RecordPopped(ViewConst::VIEW_FIGHTER_POSTER);
        }
        // The day's mark is tested once, before the loop, so all offers still open are queued in
        // one run even though the first of them sets it.
        if (productModel->IsShowFighterUpView() && !PoppedToday(ViewConst::VIEW_FIGHTER_UP_VIEW)) {
            const int32_t now = nowUtcSec();
            for (const Veltrane::Data::FighterUpRecord& record : productModel->GetFighterUpRecords()) {
                // An offer still counts in its closing second: with now at 1000, a closeTime of
                // 999 is skipped and one of 1000 is queued.
                if (record.closeTime < now) continue;
                OpenFighterUpView(kLevel, kLevel, record);
                RecordPopped(ViewConst::VIEW_FIGHTER_UP_VIEW);
            }
        }
    }
    // Runs with or without an unfinished battle and comes last, so whatever it queues behind the
    // level window waits after the screens above.
    checkBattlingStage(kLevel, kLevel);
}

void PopScreenOpeners::OpenSevenDaysLoginView(const std::string& triggerScreenId,
                                              const std::string& curScreenId) {
    auto properties = std::make_shared<SevenDaysLoginProperties>();
    Bind(*properties);
    Queue(ViewConst::VIEW_SEVEN_DAYS_LOGIN, std::move(properties), triggerScreenId, curScreenId);
}

void PopScreenOpeners::ShowFighterPosterView() {
    Queue(ViewConst::VIEW_FIGHTER_POSTER, std::make_shared<FighterPosterVCProperties>(), kLevel, kLevel);
}

// The record travels in a ViewBaseProperties, whose data PopScreenController passes on if the view
// is a Lua window.
void PopScreenOpeners::OpenFighterUpView(const std::string& triggerScreenId, const std::string& curScreenId,
                                         const Veltrane::Data::FighterUpRecord& record) {
    Queue(ViewConst::VIEW_FIGHTER_UP_VIEW, std::make_shared<ViewBaseProperties>(record), triggerScreenId,
          curScreenId);
}

void PopScreenOpeners::ShowStageUnlockView(const StageConfig::ConfPtr& st, const std::string& triggerScreenId,
                                           const std::string& curScreenId) {
    auto properties = std::make_shared<StageUnlockProperties>();
    properties->st = st;
    Queue(ViewConst::VIEW_STAGE_UNLOCK, std::move(properties), triggerScreenId, curScreenId);
}

void PopScreenOpeners::ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                                             const std::string& curScreenId) {
    auto properties = std::make_shared<PlayerUpgradeProperties>();
    properties->oldPlayerLv = oldLv;
    properties->newPlayerLv = newLv;
    // The binder leaves the levels alone; it only adds the tables and the player data.
    Bind(*properties);
    Queue(ViewConst::VIEW_PLAYERUPGRADE, std::move(properties), triggerScreenId, curScreenId);
}

void PopScreenOpeners::ShowAchieveRewardView(const std::string& triggerScreenId,
                                             const std::string& curScreenId, int32_t displayScene) {
    auto properties = std::make_shared<StageRewardProperties>();
    Bind(*properties);
    // Set after Bind, so the caller's value stands whatever the binder fills in.
    properties->displayScene = displayScene;
    // Chosen by the parameter, not by properties->displayScene: the same call moves properties
    // away, and the order in which arguments are evaluated is not fixed.
    Queue(displayScene != 0 ? ViewConst::BATTLE_STAGE_REWARD_VIEW : ViewConst::VIEW_STAGEREWARD,
          std::move(properties), triggerScreenId, curScreenId);
}

void PopScreenOpeners::CreateRateView(const std::string& triggerScreenId, const std::string& curScreenId) {
    auto properties = std::make_shared<RateMeProperties>();
    Bind(*properties);
    Queue(ViewConst::VIEW_RATEME, std::move(properties), triggerScreenId, curScreenId);
}

void PopScreenOpeners::ShowActivityTipsView(const std::string& triggerScreenId,
                                            const std::string& curScreenId) {
    auto properties = std::make_shared<ActivityTipsProperties>();
    // The hub is optional here; without it the event pointer keeps its default. The properties
    // hold only the event's address, so the event must outlive their use.
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        properties->changeNavigationByEvent = &hub->changeNavigationByEvent();
    Queue(ViewConst::VIEW_ACTIVITY_TIPS, std::move(properties), triggerScreenId, curScreenId);
}
