/*
 * Turns a request for a hub, battle or reward screen into a properties record and a call on the UI
 * frame. Records come either from the Bound helpers, which create and fill them in one go, or from
 * make_shared with the fields set by hand; values that belong to this one opening are written
 * afterwards. OpenWindow and ShowPanel are the common exits and warn when there is no frame, while
 * script windows and the chat go to the frame directly. Models and services are looked up again at
 * each opening, so one that registers late is picked up the next time.
 */
#include "app/hub/HubScreenOpeners.h"

#include <utility>

#include "config/ActivityConfig.h"
#include "config/ItemUtil.h"
#include "config/UnitData.h"
#include "data/CommonModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/IScriptCall.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IActivityController.h"
#include "ui/framework/frame/NavigationBar.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

using Ombrel::UIFramework::IPanelProperties;
using Ombrel::UIFramework::IWindowProperties;
using Ombrel::UIFramework::UIFrame;

namespace {

template <class T>
std::shared_ptr<T> Registered() {
    // Asking Contains first makes an unregistered service an ordinary null, so callers can treat
    // it as optional and leave the matching field or step out.
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

std::string Id(std::string_view id) { return std::string(id); }

}  // namespace

UIFrame* HubScreenOpeners::Frame() const {
    // A supplied frame function has the last word: if it returns null, the result is null and the
    // UI front is not asked. The fallback applies only while the function is unset.
    if (frame) return frame();
    Veltrane::UIManager* ui = Front();
    return ui != nullptr ? ui->frame() : nullptr;
}

// Same rule as Frame: the replacement wins whenever it is set, even if it yields null, so callers
// test the result.
Veltrane::UIManager* HubScreenOpeners::Front() const { return front ? front() : Veltrane::UIManager::main(); }

template <class T>
std::shared_ptr<T> HubScreenOpeners::BoundWindowRecord() const {
    auto record = std::make_shared<T>();
    UIFrame* f = Frame();
    // Binding happens before the new window opens, so the binder sees the windows that are current
    // at that time. Without a frame it gets null in their place, and the caller still receives a
    // record.
    ViewConst::Bind(f != nullptr ? f->CurrentWindows() : nullptr, *record);
    return record;
}

template <class T>
std::shared_ptr<T> HubScreenOpeners::BoundPanelRecord() const {
    auto record = std::make_shared<T>();
    // Panels are bound without the list of current windows, so this path does not need a frame.
    ViewConst::BindForPanel(*record);
    return record;
}

void HubScreenOpeners::OpenWindow(std::string_view id, std::shared_ptr<IWindowProperties> properties) {
    // Nothing is queued: without a frame the record is dropped after the warning, and the caller
    // has to ask again once a frame exists.
    if (UIFrame* f = Frame())
        f->OpenWindow(Id(id), properties);
    else
        engine::Debug::LogWarning("[Hub] no UI frame to open " + Id(id));
}

void HubScreenOpeners::ShowPanel(std::string_view id, std::shared_ptr<IPanelProperties> properties) {
    if (UIFrame* f = Frame())
        f->ShowPanel(Id(id), properties);
    else
        engine::Debug::LogWarning("[Hub] no UI frame to show " + Id(id));
}

// ---- navigation and hub windows ----

void HubScreenOpeners::OpenNavigate() {
    ShowPanel(ViewConst::VIEW_NAVIGATION, BoundPanelRecord<NavigationProperties>());
}

void HubScreenOpeners::HandleNavigateTabValueChanged(int32_t index) {
    // An index that matches none of the toggle types falls through the switch and opens nothing.
    // The guild tab is the one case that does not reach OpenWindow; it calls the script side, and
    // is passed over when no script service is registered.
    switch (static_cast<NavigationBar::ToggleType>(index)) {
        case NavigationBar::ToggleType::Shop:
            return OpenWindow(ViewConst::VIEW_SHOP, BoundWindowRecord<ShopViewProperties>());
        case NavigationBar::ToggleType::Equip:
            return OpenWindow(ViewConst::VIEW_FIGHTER_VIEW, BoundWindowRecord<FighterViewProperties>());
        case NavigationBar::ToggleType::Level:
            return OpenWindow(ViewConst::VIEW_LEVEL, BoundWindowRecord<LevelSelectWindowProperties>());
        case NavigationBar::ToggleType::Talent:
            return OpenWindow(ViewConst::VIEW_TALENT, BoundWindowRecord<TalentProperties>());
        case NavigationBar::ToggleType::Guild:
            // The guild screens are the scripts': their guild model opens them.
            if (std::shared_ptr<IScriptCall> scripts = Registered<IScriptCall>())
                scripts->CallMethod("GuildModel", "OpenGuild", {std::any(true), std::any()});
            return;
    }
}

void HubScreenOpeners::HandleEnergyPlusBtnClick() {
    auto p = std::make_shared<BuyEnergyProperties>();
    p->userData = ViewConst::userDataProxy();
    // The wrapper drops the bool result, since the record's callback is called for its effect
    // alone. It is made only when the source function is set: a lambda around an empty
    // std::function would look set to the screen and throw std::bad_function_call when pressed.
    // The function is copied, so replacing the member later does not alter a window that is
    // already open.
    if (showVideoByFreeEnergy) p->getFreeEnergyFunc = [f = showVideoByFreeEnergy] { f(); };
    p->diamondEnergyFunc = diamondBuyEnergy;
    p->onEnergyRcvrTimeUpdate = onEnergyRcvrTimeUpdate;
    p->GetEnergyRcvrRemaining = getEnergyRcvrRemaining;
    OpenWindow(ViewConst::VIEW_BUY_ENERGY, p);
}

void HubScreenOpeners::HandleSettingBtnClick() {
    OpenWindow(ViewConst::VIEW_SETTING, BoundWindowRecord<SettingProperties>());
}

void HubScreenOpeners::HandleMailBtnClick() {
    std::shared_ptr<CommonModel> common = Registered<CommonModel>();
    // Leaving here, before the navigation bar is touched, means a tap while openMail is set
    // changes nothing at all. With no common model registered the check is skipped and the mail
    // window is opened.
    if (common && common->openMail) return;
    // Keeps the info part on screen and hides the navigation part before the window opens.
    if (changeNavigationBarState) changeNavigationBarState(true, false);
    // A script window takes no properties record; the empty std::any stands for no argument.
    if (UIFrame* f = Frame()) f->OpenWindowOnLua(Id(ViewConst::VIEW_MAIL), std::any());
}

void HubScreenOpeners::HandleEquipComposeBtnClick() {
    if (changeNavigationBarState) changeNavigationBarState(true, false);
    OpenWindow(ViewConst::VIEW_EQUIP_COMPOSE, BoundWindowRecord<EquipComposeProperties>());
}

void HubScreenOpeners::HandleFighterUpgradeBtnClick(int32_t selectedFid) {
    auto p = BoundWindowRecord<FighterDetailProperties>();
    // Set after binding, so the fighter the player picked wins over anything the binder may have
    // written to this field.
    p->fighterId = selectedFid;
    OpenWindow(ViewConst::VIEW_FIGHTER_DETAIL, p);
}

void HubScreenOpeners::OpenDailyGiftView() {
    OpenWindow(ViewConst::VIEW_DAILYGIFT, BoundWindowRecord<DailyGiftProperties>());
}

void HubScreenOpeners::OpenLuckyLotteryView() {
    OpenWindow(ViewConst::VIEW_LUCKY_LOTTERY, BoundWindowRecord<LuckyLotteryProperties>());
}

void HubScreenOpeners::OpenDailyMissionView() {
    OpenWindow(ViewConst::VIEW_DAILY_MISSION, BoundWindowRecord<DailyMissionProperties>());
}

void HubScreenOpeners::ShowActivityView() {
    OpenWindow(ViewConst::VIEW_ACTIVITY, BoundWindowRecord<ActivityViewProperties>());
}

void HubScreenOpeners::ShowBuyActivityCountView(int32_t activityId) {
    auto p = std::make_shared<BuyActivityCountProperties>();
    p->userData = ViewConst::userDataProxy();
    if (std::shared_ptr<ActivityConfig> activities = Registered<ActivityConfig>())
        p->activityDef = activities->GetActivityDef(activityId);
    // The attempt purchase is the activity controller's; it stays unset until that controller registers.
    if (GameContext::Main().Contains<IActivityController>())
        p->buyActivityFunc = [](int32_t id) {
            // The controller is looked up again when the purchase is made instead of being
            // captured, so the callback does not keep it alive and does nothing if it has been
            // unregistered since the window opened.
            if (auto activities = GameContext::TryRetrieve<IActivityController>())
                activities->BuyActivityCount(id);
        };
    OpenWindow(ViewConst::VIEW_BUY_ACTIVITY_COUNT, p);
}

// Collects what the reset gives back and what it costs, then hands both to a script dialog
// together with the confirm action. Nothing is reset here: that is left to confirmAction, which
// the dialog receives under the name ConfirmAction. The table's key names are the contract with
// the script, so renaming one here needs the same change there.
void HubScreenOpeners::OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& fighterEntity,
                                              std::function<void()> confirmAction) {
    std::vector<QVConfig::ItemDropBundle> returned;
    std::shared_ptr<FighterModel> fighters = Registered<FighterModel>();
    if (fighters && fighterEntity) {
        // The model answers in plain item bundles while the dialog is given drop bundles, so type
        // and count are carried over and the other fields keep their defaults. Two returned items
        // give two entries in the same order; equal types are not merged.
        for (const QVConfig::ItemBundle& item : fighters->GetResetFighterReturnItemBundle(*fighterEntity)) {
            QVConfig::ItemDropBundle bundle;
            bundle.itemType = item.itemType;
            bundle.itemCount = item.itemCount;
            returned.push_back(bundle);
        }
    }
    QVConfig::ItemBundle cost;
    // Without an entity or its definition the cost stays a default bundle, and the dialog is still
    // opened.
    if (fighterEntity && fighterEntity->def) cost = fighterEntity->def->FighterReset;
    // The table can be made only by a live script environment, so this test has to come before
    // NewTable. On this exit confirmAction is discarded without being called.
    if (!QVLua::LuaClient::luaEnv) {
        engine::Debug::LogWarning("[Hub] no script host for " + Id(ViewConst::VIEW_RESET_DIALOG_VIEW));
        return;
    }
    QVLua::LuaTable table = QVLua::LuaClient::luaEnv->NewTable();
    table.Set("itemDropBundles", QVLua::LuaArg(returned));
    table.Set("resetConsumeItems", QVLua::LuaArg(cost));
    table.Set("ConfirmAction", QVLua::LuaArg(std::move(confirmAction)));
    table.Set("titleKey", "fighter_reset");
    table.Set("descKey", "fighter_reset_desc");
    if (UIFrame* f = Frame()) f->OpenWindowOnLua(Id(ViewConst::VIEW_RESET_DIALOG_VIEW), table);
}

void HubScreenOpeners::OpenChatView() {
    if (UIFrame* f = Frame()) f->OpenWindow(Id(ViewConst::VIEW_CHAT_MAIN));
}

void HubScreenOpeners::ShowRankingListView() {
    if (UIFrame* f = Frame()) f->OpenWindowOnLua(Id(ViewConst::VIEW_RANKINGLIST_VIEW), std::any());
}

void HubScreenOpeners::ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity) {
    auto p = std::make_shared<GemGroupProperties>();
    p->groupEntity = std::move(gemGroupEntity);
    // Null when no gem model is registered; the window is opened all the same, so the screen has
    // to cope with that.
    p->gemModel = Registered<GemModel>();
    OpenWindow(ViewConst::VIEW_GEM_GROUP_VIEW, p);
}

void HubScreenOpeners::ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gemEntity,
                                         std::shared_ptr<GemData::GemGroupEntity> groupEntity) {
    auto p = std::make_shared<GemDetailProperties>();
    p->gemEntity = std::move(gemEntity);
    p->gemGroupEntity = std::move(groupEntity);
    p->userData = ViewConst::userDataProxy();
    OpenWindow(ViewConst::VIEW_GEM_DETAIL_VIEW, p);
}

void HubScreenOpeners::ShowGemMergeView() {
    auto p = std::make_shared<GemMergeProperties>();
    p->gemModel = Registered<GemModel>();
    p->userDataProxy = ViewConst::userDataProxy();
    OpenWindow(ViewConst::VIEW_GEM_MERGE_VIEW, p);
}

void HubScreenOpeners::ShowBackdoorView() {
    auto p = std::make_shared<BackdoorProperties>();
    // Copies the command runner as it is now. A runner installed later reaches the console only
    // when the window is opened again.
    p->executeCmdFunc = executeBackdoorCmd;
    OpenWindow(ViewConst::VIEW_BACKDOOR, p);
}

void HubScreenOpeners::OpenExitGameView(bool isForce) {
    auto p = std::make_shared<ExitGameProperties>();
    p->ExitGame = exitGame;
    p->isForce = isForce;
    ShowPanel(ViewConst::VIEW_EXIT_GAME_VIEW, p);
}

// ---- battle screens ----

void HubScreenOpeners::ShowBattleView() {
    // Closing comes first for two reasons: the battle window must not be among those closed, and
    // its record is built on the next line, so the binder sees the windows as they stand after the
    // close.
    if (UIFrame* f = Frame()) f->CloseAllVisibleWindows(true);
    OpenWindow(ViewConst::BATTLE_MAIN, BoundWindowRecord<BattleVCProperties>());
}

void HubScreenOpeners::ShowBattleSkillView(RewardSource source) {
    // Counted before the record is bound, so anything the binder reads from the battle data
    // already includes this showing: starting from 0, the first call binds with 1 and the second
    // with 2. It counts for any source, and is skipped when there is no battle data.
    if (std::shared_ptr<Veltrane::Data::BattleData> data = ViewConst::battleData())
        data->showRefreshBtnCount += 1;
    auto p = BoundPanelRecord<BattleRewardProperties>();
    p->source = source;
    // The ordinary pop-up is the default, so a source not named below lands there. Surprise has
    // its own panel, and MultiChoose and ReadyMultiChoose share one. All three panels receive the
    // same record type, which lets the screen tell the two multi cases apart by p->source.
    std::string_view id = ViewConst::BATTLE_REWARD_POP;
    if (source == RewardSource::Surprise)
        id = ViewConst::BATTLE_REWARD_SURP_POP;
    else if (source == RewardSource::MultiChoose || source == RewardSource::ReadyMultiChoose)
        id = ViewConst::BATTLE_MULTI_REWARD_POP;
    ShowPanel(id, p);
}

void HubScreenOpeners::ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) {
    auto p = std::make_shared<BattleRewardMoreProperties>();
    p->doubleCardId = doubleCardId;
    p->DoubleSkill = std::move(doubleSkill);
    // Both callbacks are set together or not at all; without a stage controller the panel is shown
    // with neither. They hold the controller found now and do not ask for it again, so they are
    // meant to be used while that stage controller is alive.
    if (StageController* stage = StageController::Instance()) {
        p->doubleReward = [stage](int32_t cardId, SkillPtr skill) {
            stage->FinishDoubleSkillReward(cardId, std::move(skill));
        };
        p->SkipDoubleReward = [stage] { stage->SkipDoubleSkillReward(); };
    }
    ShowPanel(ViewConst::BATTLE_REWARD_DOUBLE_POP, p);
}

void HubScreenOpeners::ShowBattleEquipView() {
    ShowPanel(ViewConst::INFINITE_BATTLE_REWARD_POP, BoundPanelRecord<InfiniteBattleRewardProperties>());
}

void HubScreenOpeners::ShowBattleShopView() {
    ShowPanel(ViewConst::INFINITE_BATTLE_SHOP_POP, BoundPanelRecord<InfiniteBattleShopProperties>());
}

void HubScreenOpeners::ShowBattleRevivalView(int32_t flag, float revivalHpPct) {
    auto p = BoundWindowRecord<BattleRevivalProperties>();
    // Both values are written over the bound record, because they belong to this one defeat and
    // not to the shared battle state.
    p->flag = flag;
    p->revivalHpPct = revivalHpPct;
    OpenWindow(ViewConst::BATTLE_REVIVAL, p);
}

void HubScreenOpeners::ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) {
    auto p = BoundWindowRecord<BattleSettleProperties>();
    p->stageRewardItems = stageRewardItems;
    OpenWindow(ViewConst::BATTLE_VICTORY, p);
}

void HubScreenOpeners::ShowBattleFailedView() {
    // Shares the record type of the victory window, but stageRewardItems is left as the binder
    // made it.
    OpenWindow(ViewConst::BATTLE_FAILED, BoundWindowRecord<BattleSettleProperties>());
}

void HubScreenOpeners::ShowBattleEquipDetailWindow(const QVConfig::EquipData::CompEntity& compEntity) {
    auto p = BoundWindowRecord<BattleEquipDetailProperties>();
    p->compEntity = compEntity;
    OpenWindow(ViewConst::VIEW_BATTLE_EQUIP_DETAIL, p);
}

// ---- reward windows ----

void HubScreenOpeners::OpenGetRewardWindow(std::shared_ptr<GetRewardProperties> properties) {
    OpenWindow(ViewConst::VIEW_GETREWARD, std::move(properties));
}

// The overload for drops, and the only one that looks for an owned fighter. If none is found, the
// reward window opens at once. Otherwise the conversion window opens first, and the finished
// reward record waits inside its close callback. For example, a drop list with an owned fighter
// and some coins leads to two windows, the second showing the converted list.
void HubScreenOpeners::ShowRewardWindow(std::vector<QVConfig::ItemDropBundle> itemDropBundles,
                                        GetRewardSource getRewardSource) {
    auto rewards = std::make_shared<GetRewardProperties>();
    rewards->getRewardSource = getRewardSource;
    QVConfig::ItemDropBundle fighterBundle;
    QVConfig::ItemDropBundle pieceBundle;
    std::shared_ptr<FighterModel> fighters = Registered<FighterModel>();
    // Has to run before the list is moved into the record, since it works on that list and fills
    // the two bundles used further down. Without a fighter model, turned is false and the list is
    // shown unchanged.
    const bool turned =
        fighters && fighters->CheckAndTransferFighterToPieces(itemDropBundles, fighterBundle, pieceBundle);
    rewards->itemDropBundles = std::move(itemDropBundles);
    if (!turned) return OpenGetRewardWindow(rewards);
    auto pieces = std::make_shared<FigterToPiecesVCProperties>();
    pieces->fighterItemVI = Veltrane::Data::ItemUtil::ToItemViewInfo(fighterBundle);
    pieces->pieceItemVI = Veltrane::Data::ItemUtil::ToItemViewInfo(pieceBundle);
    // Capturing the shared pointer keeps the reward record alive after this method returns.
    // Capturing this means the openers object must outlive the conversion window.
    pieces->onClickCloseBtn = [this, rewards] { OpenGetRewardWindow(rewards); };
    OpenWindow(ViewConst::VIEW_FIGHTER_TO_PIECES, pieces);
}

void HubScreenOpeners::ShowRewardWindow(const QVConfig::ItemDropBundle& itemDropBundle,
                                        GetRewardSource getRewardSource) {
    // Wrapped as a list of one so that a single drop passes through the same owned-fighter check.
    ShowRewardWindow(std::vector<QVConfig::ItemDropBundle>{itemDropBundle}, getRewardSource);
}

void HubScreenOpeners::ShowRewardWindow(const std::vector<QVConfig::ItemBundle>& itemBundles,
                                        GetRewardSource getRewardSource) {
    // Plain item bundles go straight to the reward window: no fighter is looked for and nothing is
    // converted, so a caller that needs the conversion must pass drop bundles.
    auto rewards = std::make_shared<GetRewardProperties>();
    rewards->itemBundles = itemBundles;
    rewards->getRewardSource = getRewardSource;
    OpenGetRewardWindow(rewards);
}

void HubScreenOpeners::ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& itemViewInfos,
                                                   GetRewardSource getRewardSource) {
    auto rewards = std::make_shared<GetRewardProperties>();
    // View infos fill their own field, and the record's other two lists stay at their defaults.
    // The screen therefore has to look at which list is filled, as one record type serves all the
    // reward overloads.
    rewards->itemViewInfos = itemViewInfos;
    rewards->getRewardSource = getRewardSource;
    OpenGetRewardWindow(rewards);
}

// ---- forwards to the UI front ----

void HubScreenOpeners::ShowTipsText(const std::string& key) {
    // The front is fetched for each call, and without one the tip is dropped with no log entry.
    // The other forwards below behave the same way.
    if (Veltrane::UIManager* ui = Front()) ui->ShowTipsText(key);
}

void HubScreenOpeners::ShowTipsText(const std::string& key, const std::vector<std::any>& args) {
    if (Veltrane::UIManager* ui = Front()) ui->ShowTipsText(key, args);
}

void HubScreenOpeners::ShowNotEnoughTipsByItemType(int32_t itemType) {
    if (Veltrane::UIManager* ui = Front()) ui->ShowNotEnoughTipsByItemType(itemType);
}

void HubScreenOpeners::ShowCombatPowerView(int32_t startPower, int32_t increasePower) {
    if (Veltrane::UIManager* ui = Front()) ui->ShowCombatPowerView(startPower, increasePower);
}

void HubScreenOpeners::ShowDialogView(const DialogViewParamDef& def) {
    if (Veltrane::UIManager* ui = Front()) ui->ShowDialogView(def);
}

void HubScreenOpeners::ShowDialogView(const std::string& content, const std::string& title,
                                      std::function<void()> confirmCallback,
                                      std::function<void()> cancelCallback, bool needCancel,
                                      std::vector<QVConfig::ItemViewInfo> cellList) {
    // When there is no front, neither callback runs, so a caller must not wait for an answer in
    // that state.
    if (Veltrane::UIManager* ui = Front())
        ui->ShowDialogView(content, title, std::move(confirmCallback), std::move(cancelCallback), needCancel,
                           std::move(cellList));
}

void HubScreenOpeners::ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction) {
    // closeAction travels with the request and is not kept here, so HideLoading has nothing to run
    // or clear on this side.
    if (Veltrane::UIManager* ui = Front()) ui->ShowLoading(closeType, std::move(closeAction));
}

void HubScreenOpeners::HideLoading() {
    if (Veltrane::UIManager* ui = Front()) ui->HideLoading();
}
