/*
 * Runs the level selection window: it shows the normal or the elite map, keeps the picked stage,
 * checks whether a battle may start and drives the feature buttons with their red dots.
 * OnPropertiesSet does the setup: it chooses the map, wires the handlers, refreshes the buttons,
 * then loads and scrolls the map. A pick on the map arrives in OnStageSelected and goes on to
 * CommitSelectedStage, which stores it in BattleModel and updates the display. SwitchLevelMode
 * sets the shared selectedStageId and levelMapView_, so it has to run before anything that loads,
 * scrolls or commits. The start button leads to ProcessStartBattle, which checks the conditions
 * afresh.
 */
#include "ui/screens/stage/LevelSelectVC.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/OpenChestConfig.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/ObjExtensions.h"
#include "foundation/QVMessage.h"
#include "foundation/Settings.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/stage/HiddenLevelButton.h"
#include "ui/screens/stage/LevelMapView.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
// The mode travels between the methods as int32_t, so the enum values are cast once here for the
// comparisons.
constexpr int32_t kNormal = static_cast<int32_t>(StageMode::Normal);
constexpr int32_t kElite = static_cast<int32_t>(StageMode::Elite);
// The red dot and the countdown both use this id, so they read the same chest record.
constexpr int32_t kLuckyLotteryChestId = 8;

using screenobjects::SetShown;

// An empty pointer counts as not shown. The test reads the object's own active flag, so an object
// that is switched on under an inactive parent still counts as shown.
template <class T>
bool IsShown(const engine::Ptr<T>& p) {
    if (T* o = p.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return o->activeSelf();
        else
            return o->gameObject()->activeSelf();
    }
    return false;
}

// Binds the handler once, however often the window opens.
template <auto Method>
void Wire(engine::Button* button, LevelSelectVC* vc) {
    // A button the template leaves unset is skipped, so callers pass their fields unchecked.
    if (button == nullptr) return;
    // Binding the same method to the same window again gives a listener that RemoveListener can
    // match with the earlier one, so no handle has to be stored between openings.
    const ButtonListener listener = ButtonListener::Bind<Method>(vc);
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

// Turns channels of 0 to 255 into the engine's 0 to 1 range; an alpha of 30, for instance, becomes
// about 0.12.
engine::Color Rgba(int r, int g, int b, int a) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

using screenobjects::Model;

// Null when no controller is registered. The local handle ends with the function, so the raw
// pointer is good only while something else owns the hub; callers use it at once and do not store
// it.
IHubGameController* Hub() {
    auto hub = GameContext::TryRetrieve<IHubGameController>();
    return hub.get();
}

ILevelWindowHub* LobbyHub() {
    auto hub = GameContext::TryRetrieve<ILevelWindowHub>();
    return hub.get();
}

// The hub shows the tip if there is one, otherwise the main UI manager does. With neither, the tip
// is dropped silently.
void Tip(const std::string& key, std::vector<std::any> args = {}) {
    if (IHubGameController* hub = Hub())
        hub->ShowTipsText(key, args);
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, args);
}

}  // namespace

LevelSelectVC::LevelSelectVC() = default;

void LevelSelectVC::Awake() {
    AWindowControllerT::Awake();
    // ShowHiddenTips switches the object and Update moves the transform on each frame, so both are
    // looked up once here.
    if (HiddenLevelTips* tips = hiddenLevelTips.get()) {
        hiddenLevelTipsObj = tips->gameObject();
        hiddenLevelTipsTrans = tips->transform();
    }
    // Update needs the camera and the plane distance to put the tips bubble on the canvas plane.
    if (engine::Canvas* canvas = UIUtil::GetRootCanvas(gameObject())) {
        uiCamera = canvas->worldCamera();
        planeDistance = canvas->planeDistance();
    }
}

// Takes back the subscriptions made in OnPropertiesSet and OnEnable before the base class tears
// down. The listeners are bound to this window, so one left behind would be called on a destroyed
// object.
void LevelSelectVC::OnDestroy() {
    ListenMessages(false);
    if (const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>())
        proxy->onItemDataChanged().RemoveListener<&LevelSelectVC::OnItemDataChanged>(this);
    if (const auto& p = Properties(); p && p->onViewBadgeStateChaged != nullptr)
        p->onViewBadgeStateChaged->RemoveListener<&LevelSelectVC::OnViewBadgeStageChanged>(this);
    AWindowControllerT::OnDestroy();
}

// Gives null for missing properties, a missing config and an unknown id alike, so callers need a
// single test. SwitchLevelMode also uses it just to find out whether a stored id still exists.
StageConfig::ConfPtr LevelSelectVC::StageRow(int32_t id) const {
    const auto& p = current_;
    if (!p || !p->stageConfig) return nullptr;
    const auto it = p->stageConfig->stageDic.find(id);
    return it != p->stageConfig->stageDic.end() ? it->second : nullptr;
}

void LevelSelectVC::OnPropertiesSet() {
    const std::shared_ptr<LevelSelectWindowProperties>& p = Properties();
    const std::shared_ptr<IModelProxy> proxy = p->userData ? p->userData : Model<IModelProxy>();
    // This comes first because it sets levelMapView_ and selectedStageId, which the commit, the
    // map load and the scrolling below all read.
    if (proxy) SwitchLevelMode(static_cast<int32_t>(proxy->levelMode()));
    if (proxy) {
        // Setup can run more than once for the same window, so each listener is removed before it
        // is added. Otherwise one change would be handled several times.
        proxy->onItemDataChanged().RemoveListener<&LevelSelectVC::OnItemDataChanged>(this);
        proxy->onItemDataChanged().AddListener<&LevelSelectVC::OnItemDataChanged>(this);
    }
    WireButtons();
    if (p->onViewBadgeStateChaged != nullptr) {
        p->onViewBadgeStateChaged->RemoveListener<&LevelSelectVC::OnViewBadgeStageChanged>(this);
        p->onViewBadgeStateChaged->AddListener<&LevelSelectVC::OnViewBadgeStageChanged>(this);
    }
    // Without a proxy the locks can't be read and these two buttons are shown. The ranking list
    // and gather center buttons go the other way and stay hidden without one.
    SetShown(dailyGiftBtn, !proxy || !proxy->DailyGiftLocked());
    SetShown(luckyLotteryBtn, !proxy || !proxy->LuckyLotteryLocked());
    SetShown(chatBtn, false);
    ListenMessages(true);
    SetShown(discordBtn, false);

    RefreshLevelModeBtn();
    RefreshSevenDaysBtn();
    RefreshAchieveBtn();
    RefreshFighterPosterBtn();
    RefreshGatherCenterBtn();
    RefreshRankingListBtn();
    RefreshDailyGiftRedDot();
    RefreshAchieveRedDot();
    RefreshLuckyLotteryRedDot();
    RefreshDailyMissionRedDot();
    RefreshSevenDaysRedDot();
    RefreshActivityRedDot();
    RefreshDiscordRedDot();
    // No model is asked about these two dots or the gather center's. A message raises them and a
    // click clears them, so each setup starts with them hidden.
    SetShown(purchaseIdleRewardRedDot, false);
    SetShown(collectIdleRewardRedDot, false);
    RefreshTitanChallengeBtn();
    SetShown(gatherCenterRedDot, false);
    RefreshPiggyBankBtn();

    // Fills the name, cost and power for the current stage once, then clears the flag so later
    // setups skip this step. Passing false keeps it from counting as a tap, which leaves the tips
    // bubble alone.
    if (startCalled) {
        CommitSelectedStage(false);
        startCalled = false;
    }
    // The map gets its stage data first, because scrolling to a stage and marking it both refer to
    // what was loaded.
    if (LevelMapView* map = levelMapView_.get()) {
        map->Load(p->stageTemplates, proxy, Model<BattleModel>());
        LocateToSelectedLevel();
        map->SelectStage(selectedStageId, false);
    }
    // The constant can switch the button off for everyone; if it is on, the proxy's lock decides,
    // and a missing proxy counts as unlocked.
    SetShown(activityBtn, GameConst::IS_SHOW_ACTIVITY_BTN && (!proxy || !proxy->ActivityNavToggleLocked()));
}

void LevelSelectVC::WireButtons() {
    Wire<&LevelSelectVC::OnStartBtnClick>(stageStartBtn.get(), this);
    // Unlike Wire, this clears the button's listeners altogether, so a handler added elsewhere
    // before this point is dropped too.
    if (engine::Button* achieve = achieveBtn.get()) {
        achieve->onClick().RemoveAllListeners();
        achieve->onClick().AddListener(ButtonListener::Bind<&LevelSelectVC::OnClickAchieveBtn>(this));
    }
    Wire<&LevelSelectVC::OnClickDailyGiftBtn>(dailyGiftBtn.get(), this);
    Wire<&LevelSelectVC::OnClicklevelModeBtn>(levelModeSwitchBtn.get(), this);
    Wire<&LevelSelectVC::OnClickLuckyLotteryBtn>(luckyLotteryBtn.get(), this);
    Wire<&LevelSelectVC::OnClickSevenDaysBtn>(sevenDaysBtn.get(), this);
    Wire<&LevelSelectVC::OnClickDailyMissionBtn>(dailyMissionBtn.get(), this);
    Wire<&LevelSelectVC::OnClickActivityBtn>(activityBtn.get(), this);
    Wire<&LevelSelectVC::OnClickFighterPosterBtn>(fighterPosterBtn.get(), this);
    Wire<&LevelSelectVC::OnClickDiscordBtn>(discordBtn.get(), this);
    Wire<&LevelSelectVC::OnClickPurchaseIdleRewardBtn>(purchaseIdleRewardBtn.get(), this);
    Wire<&LevelSelectVC::OnClickCollectIdleRewardBtn>(collectIdleRewardBtn.get(), this);
    Wire<&LevelSelectVC::OnClickRankingListBtn>(rankingListBtn.get(), this);
    Wire<&LevelSelectVC::OnClickChatBtn>(chatBtn.get(), this);
    Wire<&LevelSelectVC::OnClickTitanChallengeBtn>(titanChallengeBtn.get(), this);
    Wire<&LevelSelectVC::OnClickGatherCenterBtn>(gatherCenterBtn.get(), this);
    Wire<&LevelSelectVC::OnClickPiggyBankBtn>(piggyBankBtn.get(), this);
}

void LevelSelectVC::ListenMessages(bool on) {
    using D0 = MessageDispatcher::DelBroadcastDelivery0;
    using D1 = MessageDispatcher::DelBroadcastDelivery1;
    // The same bound delegates serve for removing and adding, which keeps the two halves of the
    // method in step. A new message needs a line in both.
    const D0 purchase = D0::Bind<&LevelSelectVC::OnSetPurchaseIdleRewardDot>(this);
    const D0 collect = D0::Bind<&LevelSelectVC::OnSetCollectIdleReward>(this);
    const D0 tug = D0::Bind<&LevelSelectVC::OnSetGatherCenterTugFuelFull>(this);
    const D1 tick = D1::Bind<&LevelSelectVC::OnPiggyBankTick>(this);
    // Removal runs in both cases, so calling this twice with true still leaves one subscription
    // per message.
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::SetPurchaseIdleRewardDot, purchase);
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::SetCollectIdleReward, collect);
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::SetGatherCenterTugFuelFull, tug);
    MessageDispatcher::RemoveListener1(QVMessage::Common::OnTick, tick);
    // The lottery countdown is subscribed in OnEnable, not here. Switching on therefore leaves it
    // untouched, while switching off drops it along with the rest.
    if (!on) {
        MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnDailyGiftCDUpdate,
                                           D1::Bind<&LevelSelectVC::UpdateLuckyLotteryCDTime>(this));
        return;
    }
    MessageDispatcher::AddListener0(QVMessage::ProductController::SetPurchaseIdleRewardDot, purchase);
    MessageDispatcher::AddListener0(QVMessage::ProductController::SetCollectIdleReward, collect);
    MessageDispatcher::AddListener0(QVMessage::ProductController::SetGatherCenterTugFuelFull, tug);
    MessageDispatcher::AddListener1(QVMessage::Common::OnTick, tick);
}

void LevelSelectVC::OnEnable() {
    AWindowControllerT::OnEnable();
    // The countdown is subscribed only if the window is already showing and was shown in the
    // normal way. In other cases enabling the object adds no listener.
    if (!showing() || showSource() != Ombrel::UIFramework::ShowSource::Normal) return;
    using D1 = MessageDispatcher::DelBroadcastDelivery1;
    const D1 cd = D1::Bind<&LevelSelectVC::UpdateLuckyLotteryCDTime>(this);
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnDailyGiftCDUpdate, cd);
    MessageDispatcher::AddListener1(QVMessage::ProductController::OnDailyGiftCDUpdate, cd);
}

void LevelSelectVC::OnDisable() {
    // Hides the bubble so it does not come back with the window when that is enabled again. Of the
    // message subscriptions only the countdown is dropped; those from ListenMessages last until
    // OnDestroy, so the dots can still change while the window is disabled.
    ShowHiddenTips(false);
    using D1 = MessageDispatcher::DelBroadcastDelivery1;
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnDailyGiftCDUpdate,
                                       D1::Bind<&LevelSelectVC::UpdateLuckyLotteryCDTime>(this));
}

// ---------------------------------------------------------------- modes

void LevelSelectVC::SwitchLevelMode(int32_t levelMode) {
    const std::shared_ptr<BattleModel> battle = Model<BattleModel>();
    const std::shared_ptr<LevelSelectWindowProperties>& p = Properties();
    if (battle && p->stageConfig) {
        // A stored id the config does not contain is replaced by the first stage of its kind. Both
        // modes are repaired whichever one is being opened, so a later toggle finds a usable id as
        // well.
        if (!StageRow(battle->SelectedStageID())) battle->SetSelectedStageID(p->stageConfig->GetFirstStageId());
        if (!StageRow(battle->SelectedEliteStageID()))
            battle->SetSelectedEliteStageID(p->stageConfig->GetFirstEliteStageId());
    }
    LevelMapView* shown = nullptr;
    LevelMapView* hidden = nullptr;
    // Each mode keeps its own selected stage in BattleModel, so the id is exchanged together with
    // the map.
    if (levelMode == kNormal) {
        shown = normalLevelMapView.get();
        hidden = eliteLevelMapView.get();
        if (battle) selectedStageId = battle->SelectedStageID();
    } else if (levelMode == kElite) {
        shown = eliteLevelMapView.get();
        hidden = normalLevelMapView.get();
        if (battle) selectedStageId = battle->SelectedEliteStageID();
    } else {
        // An unknown mode changes neither the visible map nor the selected id.
        return;
    }
    if (hidden != nullptr) hidden->gameObject()->SetActive(false);
    if (shown != nullptr) {
        shown->gameObject()->SetActive(true);
        // Both maps share one scroll rect, so its content has to follow the switch; otherwise
        // dragging would still move the hidden map.
        if (engine::ScrollRect* scroll = mapScrollRect.get())
            scroll->SetContent(dynamic_cast<engine::RectTransform*>(shown->transform()));
        // Picks on the map come back through this action. It holds the window's plain this
        // pointer, so the window has to exist for as long as the map can report a pick.
        shown->SetSelectStageAction([this](int32_t id, bool isClick) { OnStageSelected(id, isClick); });
    }
    // This is null if the template has no view for the mode, which is why the users of
    // levelMapView_ test it.
    levelMapView_ = shown;
}

void LevelSelectVC::OnClicklevelModeBtn() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    if (!proxy) return;
    // Normal and elite swap; a value that is neither passes through unchanged, and SwitchLevelMode
    // then ignores it.
    int32_t mode = static_cast<int32_t>(proxy->levelMode());
    if (mode == kElite)
        mode = kNormal;
    else if (mode == kNormal)
        mode = kElite;
    // The proxy is updated first because RefreshLevelModeBtn and CommitSelectedStage read the mode
    // from it, not from an argument. In the old order of things they would draw the wrong button
    // and store the id under the wrong mode.
    proxy->SetLevelMode(static_cast<StageMode>(mode));
    SwitchLevelMode(mode);
    // This also loads the new map, so the button animation and the selection that follow work on a
    // filled one.
    RefreshUIByLevelMode(mode);
    LevelMapView* map = levelMapView_.get();
    if (map == nullptr) return;
    map->PrepareLevelButtonAnima(mode);
    // Changing the mode moves the selection to the last unlocked stage of the new mode instead of
    // the one stored for it. Scrolling comes afterwards, as it goes by selectedStageId, which a
    // pick updates through OnStageSelected.
    if (const std::shared_ptr<BattleModel> battle = Model<BattleModel>())
        map->SelectStage(battle->GetLastUnlockStageId(static_cast<StageMode>(mode)), false);
    LocateToSelectedLevel();
}

// Expects SwitchLevelMode to have run, because the map loaded here is whatever levelMapView_
// points to. The argument only chooses the colours, and the button refresh at the end reads the
// mode from the proxy.
void LevelSelectVC::RefreshUIByLevelMode(int32_t levelMode) {
    const bool elite = levelMode == kElite;
    if (stageNameText) stageNameText->SetColor(elite ? Rgba(237, 32, 0, 255) : Rgba(231, 201, 140, 255));
    if (topLight) topLight->SetColor(elite ? Rgba(255, 221, 221, 30) : Rgba(229, 229, 229, 30));
    if (mainBgLight) mainBgLight->SetColor(elite ? Rgba(255, 115, 35, 255) : Rgba(255, 139, 71, 255));
    if (LevelMapView* map = levelMapView_.get()) map->Load(Properties()->stageTemplates, Model<IModelProxy>(), Model<BattleModel>());
    RefreshLevelModeBtn();
}

void LevelSelectVC::RefreshLevelModeBtn() {
    engine::Button* button = levelModeSwitchBtn.get();
    if (button == nullptr) return;
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    // With no proxy the button takes its normal look.
    const bool elite = proxy && proxy->levelMode() == StageMode::Elite;
    const auto atlas = GameConst::UI_SPRITE_ATLAS_LEVELSELECT;
    // The picture, the label and the icon are looked up on the button each time, and each is
    // optional. The icon is found by its child name, so renaming that child in the template would
    // leave the icon unchanged.
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->SetSprite(UIUtil::AtlasSprite(atlas, elite ? "level_model_btn2" : "level_model_btn1"));
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        screentexts::SetKeyText(label, elite ? "elite_level" : "normal_level");
        label->SetColor(elite ? Rgba(255, 255, 255, 255) : Rgba(109, 26, 0, 255));
    }
    if (auto* icon = ObjExtensions::FindAChild<engine::Image>(button->transform(), "btnIcon"))
        icon->SetSprite(UIUtil::AtlasSprite(atlas, elite ? "level_elite_icon" : "level_normal_icon"));
}

// ---------------------------------------------------------------- selection and start

void LevelSelectVC::OnStageSelected(int32_t stageId, bool isClick) {
    // The id is stored before the commit because CommitSelectedStage and the refreshes it calls
    // take the stage from this field.
    selectedStageId = stageId;
    CommitSelectedStage(isClick);
}

void LevelSelectVC::CommitSelectedStage(bool isClick) {
    const StageConfig::ConfPtr row = StageRow(selectedStageId);
    // An id without a row changes nothing, so the previous stage stays on display and in the
    // model.
    if (!row) return;
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const std::shared_ptr<BattleModel> battle = Model<BattleModel>();
    // The proxy's mode decides which slot takes the id, so picking an elite stage does not
    // overwrite the normal one.
    if (proxy && battle) {
        if (proxy->levelMode() == StageMode::Normal)
            battle->SetSelectedStageID(selectedStageId);
        else if (proxy->levelMode() == StageMode::Elite)
            battle->SetSelectedEliteStageID(selectedStageId);
    }
    RefreshStartBtnDisplay();
    RefreshHiddenLevelCount();
    screentexts::SetKeyText(stageNameText.get(), row->name);
    if (RecommendPowerView* power = recommendPowerView.get()) {
        const std::shared_ptr<CombatPowerModel> combat = Model<CombatPowerModel>();
        // Without a combat model the recommended power is shown with rank 1.
        power->SetPower(row->recommendCombatPower, combat ? combat->GetDisplayRank(row->recommendCombatPower) : 1);
    }
    // Set for taps and for selections made by code, since Update relies on it to know whether the
    // bubble has a button to follow.
    isSelectedHiddenStage = row->IsHiddenStage();
    // Only a tap may open or close the bubble; selections made by code end here.
    if (!isClick) return;
    if (isSelectedHiddenStage) {
        // A second tap on the same hidden stage closes the bubble. Tapping stage A opens it, A
        // again closes it, and B while A is open refills it for B. The comparison must come before
        // the id is overwritten, or it would match on every tap.
        const bool sameShown = IsShown(hiddenLevelTipsObj) && curSelectHiddenBtnId == row->id;
        curSelectHiddenBtnId = row->id;
        if (sameShown) {
            ShowHiddenTips(false);
        } else {
            ShowHiddenTips(true);
            if (HiddenLevelTips* tips = hiddenLevelTips.get()) tips->RefreshItemGroup(row->dropitemids);
        }
    } else {
        ShowHiddenTips(false);
    }
}

void LevelSelectVC::ShowHiddenTips(bool on) { SetShown(hiddenLevelTipsObj, on); }

void LevelSelectVC::RefreshStartBtnDisplay() {
    const StageConfig::ConfPtr row = StageRow(selectedStageId);
    if (!row) return;
    const std::shared_ptr<CommonModel> common = Model<CommonModel>();
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const QVConfig::ItemBundle cost = row->runConsume;
    // CheckItems takes a list, so the single cost is passed as a span of one.
    const bool owned = common && common->CheckItems(std::span<const QVConfig::ItemBundle>(&cost, 1));
    const bool level = common && common->CurrLevel() >= row->unlockPlayerLevel;
    // The limit on attempts applies to hidden stages only. With no proxy a hidden stage counts as
    // having none left.
    const bool attempts = !row->IsHiddenStage() || (proxy && proxy->RemainHiddenLevelCount() > 0);
    // This flag is for the look of the button. ProcessStartBattle does not read it and tests the
    // conditions itself, including the previous stage, which plays no part here.
    startBtnLooksEnabled_ = owned && level && attempts;
    if (ButtonPlus* start = stageStartBtn.get()) start->SetBtnDisplay(startBtnLooksEnabled_);
    SetText(consumeTex.get(), "-" + std::to_string(cost.itemCount));
}

void LevelSelectVC::RefreshHiddenLevelCount() {
    engine::Text* label = hiddenLevelCountLabel.get();
    if (label == nullptr) return;
    const StageConfig::ConfPtr row = StageRow(selectedStageId);
    // Ordinary stages have no attempt limit, so the label is switched off for them. It is switched
    // on again below once a hidden stage is selected.
    if (!row || !row->IsHiddenStage()) {
        label->SetEnabled(false);
        return;
    }
    label->SetEnabled(true);
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const int32_t n = proxy ? proxy->RemainHiddenLevelCount() : 0;
    // The number is coloured first and then handed to the localized sentence as its argument. With
    // 2 attempts left it goes in green, with 0 in red.
    const std::string shown = engine::Format(n <= 0 ? "<color=red>{0}</color>" : "<color=green>{0}</color>",
                                             std::vector<engine::FormatArg>{n});
    screentexts::SetKeyText(label, "ui_remain_hidden_level_count", {shown});
}

void LevelSelectVC::OnStartBtnClick() {
    // The hub gets the battle start as a callback and decides when it runs. Without a hub the
    // start goes ahead directly.
    if (ILevelWindowHub* hub = LobbyHub())
        hub->CheckAndShowMaxItemWarning([this] { ProcessStartBattle(); });
    else
        ProcessStartBattle();
}

// Checks the player level, the previous stage, the cost and the hidden attempts in that order. A
// check that refuses shows its tip and ends the method, so the player sees one reason at a time.
// The callbacks at the end run only when none has refused.
void LevelSelectVC::ProcessStartBattle() {
    const StageConfig::ConfPtr row = StageRow(selectedStageId);
    if (!row) return;
    const std::shared_ptr<LevelSelectWindowProperties>& p = Properties();
    const std::shared_ptr<CommonModel> common = Model<CommonModel>();
    const std::shared_ptr<BattleModel> battle = Model<BattleModel>();
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    // A missing common model is refused here too, which is why common is used without a test
    // further down.
    if (!common || common->CurrLevel() < row->unlockPlayerLevel) {
        Tip("Main_Startgamelv", {row->unlockPlayerLevel});
        return;
    }
    // A prevID of 0 or less means the stage has no predecessor. Without a battle model the
    // predecessor counts as unfinished.
    if (row->prevID > 0 && (!battle || !battle->IsStageFinished(row->prevID))) {
        const auto prev = std::find_if(p->stageTemplates.begin(), p->stageTemplates.end(),
                                       [&](const StageConfig::ConfPtr& r) { return r && r->id == row->prevID; });
        if (prev != p->stageTemplates.end()) {
            Tip("Main_StartgameLimited", {TextLocalization::GetLocalization((*prev)->name)});
            return;
        }
    }
    const QVConfig::ItemBundle cost = row->runConsume;
    if (!common->CheckItems(std::span<const QVConfig::ItemBundle>(&cost, 1))) {
        // The owner of the window may react to the shortage through this optional callback; the
        // tip is shown either way.
        if (p->EnergyNotEnough) p->EnergyNotEnough();
        Tip("Energy_insufficient");
        return;
    }
    if (row->IsHiddenStage() && (!proxy || proxy->RemainHiddenLevelCount() <= 0)) {
        Tip("Hidden_Level_On_Limit");
        return;
    }
    // EnterBattle carries no stage, so SelectedStage has to hand it over first. Both callbacks are
    // optional.
    if (p->SelectedStage) p->SelectedStage(*row, StageData::StageType::Normal);
    if (p->EnterBattle) p->EnterBattle();
}

void LevelSelectVC::LocateToSelectedLevel() {
    LevelMapView* map = levelMapView_.get();
    const StageConfig::ConfPtr row = StageRow(selectedStageId);
    if (!row) {
        const std::shared_ptr<BattleModel> battle = Model<BattleModel>();
        engine::Debug::LogError(engine::Format("Properties.stageConfig.stageDic donnt Contain:{0}",
                                               std::vector<engine::FormatArg>{battle ? battle->SelectedStageID() : 0}));
        return;
    }
    // The map scrolls by level number rather than by stage id, so the id is converted first.
    if (map != nullptr) map->LocateToLoopSelectedLevel(StageUtil::GetLevelNumber(row->id));
}

void LevelSelectVC::Update() {
    // While a hidden stage is selected, the bubble follows its button on every frame, so it stays
    // attached when the map is scrolled. With an ordinary stage there is nothing to do.
    if (!isSelectedHiddenStage || !hiddenLevelTipsTrans) return;
    LevelMapView* map = levelMapView_.get();
    engine::Camera* camera = uiCamera.get();
    if (map == nullptr) return;
    // Despite the method's name, the result is used as a world position: it goes straight into
    // WorldToViewportPoint or SetPosition.
    const engine::Vector3 world = map->GetButtonScreenPos(selectedStageId, true);
    if (camera != nullptr) {
        // Going through the viewport keeps the place on screen but replaces the depth. A button
        // seen at 0.5, 0.8 puts the bubble at 0.5, 0.8 as well, at planeDistance from the camera,
        // which is where the canvas is drawn.
        const engine::Vector3 vp = camera->WorldToViewportPoint(world);
        hiddenLevelTipsTrans->SetPosition(camera->ViewportToWorldPoint(engine::Vector3(vp.x, vp.y, planeDistance)));
    } else {
        hiddenLevelTipsTrans->SetPosition(world);
    }
    if (HiddenLevelTips* tips = hiddenLevelTips.get(); tips != nullptr && camera != nullptr) tips->UpdateAlpha(camera);
}

// ---------------------------------------------------------------- red dots and feature buttons

void LevelSelectVC::OnViewBadgeStageChanged(int32_t flags) {
    // The flags are a bit mask and each bit is tested by itself, so one call can refresh several
    // dots. A value of 24, for instance, is 16 plus 8 and refreshes the daily gift and the
    // achievement dots. Other bits are ignored.
    if ((flags & 16) != 0) RefreshDailyGiftRedDot();
    if ((flags & 8) != 0) RefreshAchieveRedDot();
    if ((flags & 128) != 0) RefreshLuckyLotteryRedDot();
    if ((flags & 256) != 0) RefreshDailyMissionRedDot();
}

// A change in the player's items can make the stage's cost affordable or not, so the start button
// is judged again.
void LevelSelectVC::OnItemDataChanged(int32_t) { RefreshStartBtnDisplay(); }

void LevelSelectVC::RefreshAchieveBtn() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const std::shared_ptr<StageConfig> stages = Properties()->stageConfig;
    if (!proxy || !stages || !achieveBtn) return;
    const int32_t k = proxy->StageRewardId();
    const int32_t n = static_cast<int32_t>(stages->stageRewardDic.size());
    // The comparison treats reward ids as running from 1 to the number of entries. With 10
    // entries, id 10 still shows the button and id 11 means that no reward is left.
    if (n < k) {
        SetShown(achieveBtn, false);
        return;
    }
    SetShown(achieveBtn, true);
    const auto it = stages->stageRewardDic.find(k);
    if (it == stages->stageRewardDic.end() || !it->second) return;
    const auto& reward = *it->second;
    // Both indexes count from zero, so 1 is added for the player: stage index 0 and wave index 2
    // are shown as 1 and 3.
    screentexts::SetKeyText(achieveText.get(), "achieve_desc",
               {stages->StageTemplateIndexOf(reward.stageId) + 1, stages->GetWaveIndexById(reward.stageId, reward.waveId) + 1});
}

void LevelSelectVC::RefreshAchieveRedDot() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const bool on = proxy && proxy->HaveGetAchieveReward();
    SetShown(achieveRedDot, on);
    // The flag remembers that the icon may have been turned. When the reward is gone, the rotation
    // is reset once so the icon does not stay tilted, and later refreshes leave it alone.
    if (on && GameConst::IS_SHOW_STAGE_REWARDS_ANI) {
        achieveShaking_ = true;
    } else if (achieveShaking_) {
        achieveShaking_ = false;
        if (achieveImg) achieveImg->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void LevelSelectVC::RefreshSevenDaysBtn() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    PrstData::SevenDaysLoginRecord record;
    // A record that can't be read counts as not fully claimed, so the button stays visible. A
    // missing proxy hides it.
    const bool claimedAll = proxy && proxy->GetSevenDaysLoginRecord(record) && record.IsClaimedAll();
    // The button's parent is switched, not the button, so whatever else sits under that parent
    // disappears with it.
    if (engine::Button* b = sevenDaysBtn.get())
        if (engine::Transform* parent = b->transform()->parent())
            parent->gameObject()->SetActive(GameConst::IS_SHOW_SEVEN_DAYS_LOGIN && proxy && !claimedAll);
}

void LevelSelectVC::RefreshFighterPosterBtn() {
    // This only ever hides the button. If the constant is on, the button keeps the state it
    // already has.
    if (!GameConst::IS_SHOW_FIGHTER_POSTER) SetShown(fighterPosterBtn, false);
}

void LevelSelectVC::RefreshGatherCenterBtn() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    const std::shared_ptr<CommonModel> common = Model<CommonModel>();
    SetShown(gatherCenterBtn, proxy && common && !proxy->TugLocked() && common->isOpenTugFunc);
}

void LevelSelectVC::RefreshRankingListBtn() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    SetShown(rankingListBtn, proxy && !proxy->RankListBtnLocked());
}

void LevelSelectVC::RefreshDailyGiftRedDot() {
    const std::shared_ptr<ProductModel> product = Model<ProductModel>();
    SetShown(dailyGiftRedDot, product && product->HaveCanGetDailyGift());
}

void LevelSelectVC::RefreshLuckyLotteryRedDot() {
    const std::shared_ptr<ProductModel> product = Model<ProductModel>();
    SetShown(luckyLotteryRedDot, product && product->HaveCanGetLuckyLottery(kLuckyLotteryChestId));
}

void LevelSelectVC::RefreshDailyMissionRedDot() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    // The mission model is reached through the proxy, so without a proxy the dot is off.
    const std::shared_ptr<DailyMissionModel> daily = proxy ? proxy->GetDailyMissionModel() : nullptr;
    SetShown(dailyMissionRedDot, daily && daily->HasCanGetPointOrReward());
}

void LevelSelectVC::RefreshSevenDaysRedDot() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    SetShown(sevenDaysRedDot, proxy && proxy->HasAvaliableSevenDaysReward());
}

void LevelSelectVC::RefreshActivityRedDot() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    // Three sources are asked in turn, each only if the one before said no: the proxy's activity
    // chances, the scripts' own dot, then the tower. The tower is judged by total power, taken as
    // 0 without a combat model, and an empty answer counts as no.
    bool on = proxy && proxy->HasActivityEnterChance();
    if (!on) on = ScreenScripts::Get().DispatchShowRedDot();
    if (!on) {
        const std::shared_ptr<CombatPowerModel> combat = Model<CombatPowerModel>();
        on = ScreenScripts::Get().TowerHaveEnterableLevel(combat ? combat->GetTotalPower() : 0).value_or(false);
    }
    SetShown(activityRedDot, on);
}

void LevelSelectVC::RefreshDiscordRedDot() {
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    // The dot stays on until OnClickDiscordBtn's dialog has been confirmed once, which sets the
    // flag read here.
    SetShown(discordRedDot, proxy && !proxy->IsOpenedDiscord());
}

void LevelSelectVC::RefreshTitanChallengeBtn() {
    const std::shared_ptr<BattleModel> battle = Model<BattleModel>();
    const std::shared_ptr<CommonModel> common = Model<CommonModel>();
    // The state numbers are defined by the scripts and may be unavailable. Without the closed
    // value the button is hidden, and without the battle value the dot stays off.
    const std::optional<int64_t> closed = ScreenScripts::Get().GlobalInt(ScreenScripts::kTitanStateClose);
    const std::optional<int64_t> fighting = ScreenScripts::Get().GlobalInt(ScreenScripts::kTitanStateBattle);
    const bool shown = battle && common && closed && battle->IsStageFinishedByIndex(GameConst::WORLD_BOSS_UNLOCK_STAGE) &&
                       common->titanChallengeState != *closed;
    SetShown(titanChallengeBtn, shown);
    // The dot needs the battle state and enough attempts for one more challenge; having exactly
    // the cost is enough.
    SetShown(titanChallengeRedDot, common && fighting && common->titanChallengeState == *fighting &&
                                   common->titanChallengeRemainingNum >= GameConst::WORMHOLE_COST);
}

void LevelSelectVC::RefreshPurchaseIdleRewardRedDot(bool isRed) { SetShown(purchaseIdleRewardRedDot, isRed); }
void LevelSelectVC::RefreshCollectIdleRewardRedDot(bool isRed) { SetShown(collectIdleRewardRedDot, isRed); }
void LevelSelectVC::RefreshGatherCenterRedDot(bool isRed) { SetShown(gatherCenterRedDot, isRed); }
void LevelSelectVC::OnSetPurchaseIdleRewardDot() { RefreshPurchaseIdleRewardRedDot(true); }
void LevelSelectVC::OnSetCollectIdleReward() { RefreshCollectIdleRewardRedDot(true); }
void LevelSelectVC::OnSetGatherCenterTugFuelFull() { RefreshGatherCenterRedDot(true); }

void LevelSelectVC::UpdateLuckyLotteryCDTime(TransArg utcSec) {
    const std::shared_ptr<ProductModel> product = Model<ProductModel>();
    if (!product) return;
    if (product->HaveCanGetLuckyLottery(kLuckyLotteryChestId)) {
        // This runs on every countdown message, so the switch from countdown to name, and the dot
        // refresh with it, happens only if the name is not visible yet.
        if (!IsShown(luckyLotteryName)) {
            SetShown(luckyLotteryName, true);
            SetShown(luckyLotteryCD, false);
            RefreshLuckyLotteryRedDot();
        }
        return;
    }
    const PrstData::OpenChestRecord record = product->GetLuckyLotteryRecord(kLuckyLotteryChestId);
    // A countdown is shown only while draws remain. Once they are used up, the name is shown
    // instead.
    if (record.remainCount > 0) {
        const auto& chests = Properties()->openChestConfig;
        const auto def = chests ? chests->GetOpenChestDef(kLuckyLotteryChestId) : nullptr;
        // Time left is the opening time plus the cooldown minus now, never below 0. Opened at 1000
        // with a cooldown of 300, a message at 1100 leaves 200 seconds, shown as 03:20. The sum is
        // done in 64 bits so large timestamps can't overflow it. Without a chest definition the
        // cooldown counts as 0.
        const int64_t left =
            std::max<int64_t>(0, static_cast<int64_t>(record.openTime) + (def ? def->openCD : 0) - utcSec.IntVal());
        // Minutes are not split into hours, so 3700 seconds read 61:40.
        SetText(luckyLotteryCD.get(), screentexts::PadTwo(left / 60) + ":" + screentexts::PadTwo(left % 60));
        SetShown(luckyLotteryCD, true);
        SetShown(luckyLotteryName, false);
    } else {
        SetShown(luckyLotteryName, true);
        SetShown(luckyLotteryCD, false);
    }
}

void LevelSelectVC::RefreshPiggyBankBtn() {
    // The button starts hidden and is shown at the very end, so each early return below leaves it
    // hidden.
    SetShown(piggyBankBtn, false);
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    if (!proxy || proxy->PiggyBankLocked()) return;
    const std::optional<PiggyBankResult> bank = ScreenScripts::Get().GetPiggyBankResult();
    if (!bank || !bank->isOpenPiggyBank) return;
    // The remaining time is taken from the bank only for a new grade or when the counter is
    // negative. Otherwise a refresh keeps the value that OnPiggyBankTick has been counting down.
    if (bank->curGrade != piggyBankPreGrade || piggyBankCountime < 0) {
        piggyBankPreGrade = bank->curGrade;
        piggyBankCountime = static_cast<int32_t>(bank->buyTime);
    }
    const std::optional<int32_t> maxGem = ScreenScripts::Get().GetMaxGemNum(bank->curGrade);
    if (!maxGem) return;
    ShowPiggyBankGemState(bank->curGem, *maxGem);
    // Only a full bank counts down: with a limit of 80, a bank of 80 ticks and one of 79 does not.
    showPiggyBank = bank->curGem >= *maxGem;
    SetShown(piggyBankBtn, true);
}

void LevelSelectVC::ShowPiggyBankGemState(int32_t curGem, int32_t maxGem) {
    // The two looks exclude each other. A full bank shows the finished text, the red dot and the
    // time left, a partly filled one the gem picture and the amount.
    const bool full = curGem >= maxGem;
    SetShown(piggyBankGem, !full);
    SetShown(piggyBankGemNum, !full);
    SetShown(piggyBankFinished, full);
    SetShown(piggyBankGemRedDot, full);
    SetShown(piggyBankLeftTimeText, full);
    if (full)
        screentexts::SetKeyText(piggyBankFinished.get(), "txt_finished");
    else
        SetText(piggyBankGemNum.get(), "X" + std::to_string(curGem));
}

void LevelSelectVC::OnPiggyBankTick(TransArg) {
    if (!showPiggyBank) return;
    // At zero the time is hidden, and the bank is asked again on each tick until it reports that
    // it is closed. That ends the ticking.
    if (piggyBankCountime <= 0) {
        SetShown(piggyBankLeftTimeText, false);
        const std::optional<PiggyBankResult> bank = ScreenScripts::Get().GetPiggyBankResult();
        if (bank && !bank->isOpenPiggyBank) showPiggyBank = false;
        return;
    }
    // The counter drops before it is drawn, so a stored 3725 is shown as 01:02:04. It counts ticks
    // and does not look at a clock.
    --piggyBankCountime;
    const int64_t s = piggyBankCountime;
    SetText(piggyBankLeftTimeText.get(), screentexts::PadTwo(s / 3600) + ":" + screentexts::PadTwo(s / 60 % 60) + ":" + screentexts::PadTwo(s % 60));
}

// This handler and the others that go through LobbyHub pass the click to the lobby, and do not
// open a view if no hub is registered.
void LevelSelectVC::OnClickAchieveBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->ShowAchieveRewardView("", "", 0);
}
void LevelSelectVC::OnClickDailyGiftBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->OpenDailyGiftView();
}
void LevelSelectVC::OnClickLuckyLotteryBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->OpenLuckyLotteryView();
}
void LevelSelectVC::OnClickSevenDaysBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->OpenSevenDaysLoginView(std::string(ViewConst::VIEW_LEVEL), ScreenId());
}
void LevelSelectVC::OnClickDailyMissionBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->OpenDailyMissionView();
}
void LevelSelectVC::OnClickActivityBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->ShowActivityView();
}
void LevelSelectVC::OnClickFighterPosterBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->ShowFighterPosterView();
}
void LevelSelectVC::OnClickRankingListBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->ShowRankingListView();
}
void LevelSelectVC::OnClickChatBtn() {
    if (ILevelWindowHub* hub = LobbyHub()) hub->OpenChatView();
}
void LevelSelectVC::OnClickGatherCenterBtn() {
    // The dot is cleared even if no hub is there to enter the scene. It stays off until the next
    // message raises it.
    SetShown(gatherCenterRedDot, false);
    if (ILevelWindowHub* hub = LobbyHub()) hub->EnterTugScene();
}
void LevelSelectVC::OnClickPurchaseIdleRewardBtn() {
    // Clicking counts as having seen the hint, so the dot goes before the window is opened by name
    // through the scripts.
    SetShown(purchaseIdleRewardRedDot, false);
    ScreenScripts::Get().OpenWindow("PurchaseIdleRewardView");
}
void LevelSelectVC::OnClickCollectIdleRewardBtn() {
    SetShown(collectIdleRewardRedDot, false);
    ScreenScripts::Get().OpenWindow("CollectIdleRewardView");
}
void LevelSelectVC::OnClickPiggyBankBtn() { ScreenScripts::Get().OpenWindow("PiggyBankView"); }
void LevelSelectVC::OnClickTitanChallengeBtn() {
    // This window is opened through the UI frame instead of the hub, so both the main manager and
    // its frame must exist.
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        if (Ombrel::UIFramework::UIFrame* frame = ui->frame()) frame->OpenWindow("TitanChallengeRankingListView");
}

// Only closes the visible windows through the frame; nothing is reloaded or started again here.
void LevelSelectVC::TestRestart() {
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        if (Ombrel::UIFramework::UIFrame* frame = ui->frame()) frame->CloseAllVisibleWindows(true);
}

void LevelSelectVC::OnClickDiscordBtn() {
    ILevelWindowHub* hub = LobbyHub();
    const std::shared_ptr<IModelProxy> proxy = Model<IModelProxy>();
    if (hub == nullptr || !proxy) return;
    const std::string content = TextLocalization::GetLocalization("jump_discord");
    // The address is read from the settings when the player confirms, not when the dialog is
    // built.
    auto openLink = [] { engine::Application::OpenURL(Settings::Get(DiscordInviteUrlSetting)); };
    // Once the flag is set, the dialog only offers the link, with no reward cells and nothing to
    // collect.
    if (proxy->IsOpenedDiscord()) {
        hub->ShowDialogView(content, "", openLink, nullptr, true, {});
        return;
    }
    std::vector<QVConfig::ItemViewInfo> cells;
    std::vector<QVConfig::ItemBundle> reward;
    if (const std::shared_ptr<BaseConfig> base = Model<BaseConfig>()) {
        // The reward is found by following the configured group to its drops and each drop to its
        // item. A missing group leaves the lists empty, and a missing drop or item is skipped.
        const auto group = base->GetItemDropGroup(GameConst::OPENED_DISCORD_REWARD_ITEM_ID);
        if (group && group->DropID)
            for (int32_t dropId : *group->DropID) {
                const auto drop = base->GetItemDropConf(dropId);
                if (!drop) continue;
                // The guard is inside the loop, so an item that fails is logged and the remaining
                // drops are still added.
                try {
                    const auto item = base->GetItemDef(drop->itemId);
                    if (!item) continue;
                    // The cells are what the dialog shows and the bundles are what gets collected.
                    // Both use countMin, so the amount shown matches the amount given.
                    cells.push_back(Veltrane::Data::ItemUtil::ToItemViewInfoByItemDef(*item, drop->countMin, 0));
                    QVConfig::ItemBundle bundle;
                    bundle.itemType = item->type;
                    bundle.itemCount = drop->countMin;
                    reward.push_back(bundle);
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string("<color=red>LevelView: community reward: ") + e.what() +
                                            "</color>");
                }
            }
    }
    // The dialog may be answered after the window is gone, so the callback keeps this handle and
    // tests it before refreshing the dot. The link and the reward do not depend on the window.
    engine::Ptr<LevelSelectVC> self(this);
    hub->ShowDialogView(
        content, "",
        [self, openLink, reward] {
            openLink();
            // The proxy is fetched again at the time of the answer instead of being kept alive by
            // the dialog.
            const std::shared_ptr<IModelProxy> p = GameContext::TryRetrieve<IModelProxy>();
            if (!p) return;
            // The callback has its own copy of the reward, as the local list is gone by then.
            // Setting the flag afterwards sends later clicks down the branch without a reward.
            p->CollectReward(RewardType::ForOpenedDiscord, false, reward, {}, {});
            p->SetIsOpenedDiscord(true);
            if (LevelSelectVC* vc = self.get()) vc->RefreshDiscordRedDot();
        },
        nullptr, true, std::move(cells));
}

ENGINE_COMPONENT_DEFINE(LevelSelectVC)
