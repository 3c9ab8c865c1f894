/*
 * Turns an empty properties record into one a screen can work with, by handing it config tables,
 * the player proxy, battle data, events and callbacks. ViewConst::Bind and BindForPanel choose a
 * binding function from the record's run-time type, and that function reads the stage controller,
 * the hub and the registered services as they are at that moment. A missing source leaves null
 * pointers, empty callbacks or untouched fields, so records are bound again for each opening.
 * Callbacks to the hub look it up at each call. The player proxy, the menu action and the level
 * getter are kept in statics between bindings and dropped together through the run scope entry.
 */
#include "ui/framework/frame/ViewConst.h"

#include <algorithm>
#include <typeinfo>

#include "battle/actors/PlayerAircraft.h"
#include "config/BaseConfig.h"
#include "config/BattleConfig.h"
#include "config/BattleStarShopConfig.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/EquipConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/OtherConfig.h"
#include "config/PurchaseConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "config/TalentConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "engine/core/RunScope.h"
#include "foundation/EventCenter.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "stage/BattleScreenBinding.h"
#include "stage/StageController.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IActivityController.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

using namespace Ombrel::UIFramework;

namespace {

// A registered service, or none: the binder fills what it can and leaves the rest for the screen.
template <class T>
std::shared_ptr<T> Registered() {
    return GameContext::TryRetrieve<T>();
}

// Returns null for a subclass of T as well as for an unrelated type. The static_cast is valid only
// because the typeid test has already proved the type. P must have a virtual function, since
// typeid would otherwise compare the declared type of the reference and no listed record would
// match.
template <class T, class P>
T* Exactly(P& properties) {
    return typeid(properties) == typeid(T) ? static_cast<T*>(&properties) : nullptr;
}

// The static sits inside a function so that it is constructed at first use, whatever the order in
// which other statics start up. Callers get a reference because userDataProxy and the run scope
// entry both assign through it.
std::shared_ptr<IModelProxy>& KeptProxy() {
    static std::shared_ptr<IModelProxy> proxy;
    return proxy;
}

// Empty until the first BindBattleVC of a run fills it; later battle records get a copy of the
// same action.
std::function<void()>& MenuAction() {
    static std::function<void()> action;
    return action;
}

// Empty until the first BindBattleReward of a run fills it, in the same way as the menu action.
ViewConst::ViewDataIntDelegate& LevelGetter() {
    static ViewConst::ViewDataIntDelegate getter;
    return getter;
}

// The proxy kept and the actions set belong to the run that set them.
const engine::RunScope::Entry keptEntry(
    "ViewConst",
    [] {
        // Clearing the proxy gives up the share held here, so the next userDataProxy call looks
        // the service up afresh. The two actions are likewise made again by the next bind that
        // wants them.
        KeptProxy() = nullptr;
        MenuAction() = nullptr;
        LevelGetter() = nullptr;
    },
    [] {
        // Reports whether any of the three is still set. A further static kept across bindings has
        // to be added both to the clearing above and to this test.
        return KeptProxy() != nullptr || static_cast<bool>(MenuAction()) || static_cast<bool>(LevelGetter());
    });

// Folds two cases into one null result, no manager and a manager that returns no frame, so callers
// test a single pointer.
UIFrame* Frame() {
    Veltrane::UIManager* manager = Veltrane::UIManager::main();
    return manager != nullptr ? manager->frame() : nullptr;
}

// Both operands are converted before the division, as integer division would drop the fraction: 3
// of 4 gives 0.75 and not 0. A zero whole gives 0 instead of a division by zero.
float Ratio(int32_t part, int32_t whole) {
    return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// How much of the player's HP the battle took: min(1, 1 - hp / max); none taken without a player or a
// maximum.
float HpLost(const Veltrane::Data::BattleData& data) {
    // A plain pointer is enough here, since the battle data holds the player for the whole
    // calculation.
    const PlayerAircraft* player = data.currPlayer.get();
    if (player == nullptr) return 0.0f;
    const int64_t max = player->hpMAX();
    if (max <= 0) return 0.0f;
    // With 30 of 120 HP left the result is 1 - 0.25 = 0.75. HP below zero would push the share
    // past a whole, for example -10 of 100 gives 1.1, and min holds that to 1.
    return std::min(1.0f, 1.0f - static_cast<float>(player->hp()) / static_cast<float>(max));
}

// Builds the settlement rows by position, so the order of the four entries is part of the contract
// with the screen. Null data is accepted and gives zero shares with the same four rows.
std::vector<UICommon::BattleSettleItem> SettleItems(const Veltrane::Data::BattleData* data) {
    std::vector<UICommon::BattleSettleItem> items(4);
    // A resumed battle counts the kills it restores but not the waves before its own, so the share is held
    // to a whole.
    const float killed = data != nullptr ? std::min(1.0f, Ratio(data->enemyKilled, data->enemyTotals)) : 0.0f;
    // The first two rows show the same share: 45 kills of 60 give 0.75 in both, and 70 of 60 are
    // held to 1.
    items[0].pctValue = killed;
    items[1].pctValue = killed;
    items[2].pctValue = data != nullptr ? HpLost(*data) : 0.0f;
    // The last row carries a format value instead of a share; its pctValue stays as constructed.
    items[3].fmt = 1;
    return items;
}

// The returned function owns a share of the config, so it stays usable after the record's binder
// has returned. Without the config it is empty, and calling an empty std::function throws, so the
// receiver has to test it first.
std::function<OtherConfig::UserLevelPtr(int32_t)> UserLevelLookup() {
    std::shared_ptr<OtherConfig> other = Registered<OtherConfig>();
    if (!other) return {};
    return [other](int32_t level) { return other->GetUserLevelTemplate(level); };
}

// ---- the hub's seams ----

// What the hub registered under the interface, looked up each time: none until the hub registers it.
template <class I>
I* Found() {
    // The shared pointer is a temporary that ends with this statement, so the raw pointer keeps
    // nothing alive. Use it at once and look it up again later, as the callbacks below do.
    return GameContext::TryRetrieve<I>().get();
}

// The hub's controller as it is when the record is bound.
IHubGameController* Hub() { return Found<IHubGameController>(); }

// Unset without a hub. The hub is looked up again at each call, so a callback kept by a screen past the
// hub's end does nothing instead of reaching a destroyed controller.
template <class R, class... A>
std::function<R(A...)> Call(IHubGameController* hub, R (IHubGameController::*op)(A...)) {
    if (hub == nullptr) return {};
    // Only the member pointer is captured. Capturing the hub itself would tie the callback to the
    // hub that existed at binding.
    return [op](A... args) -> R {
        if (IHubGameController* now = Hub()) return (now->*op)(args...);
        // R() is the value-initialised result: false for a bool getter, zero for a number, and for
        // void simply a return. One template therefore serves getters, setters and button
        // handlers.
        return R();
    };
}

// A template, so that the battle menu's and the settings window's records need only share these
// field names and no common base. With a null hub Call returns empty functions, and all eight
// switches end up unset.
template <class TRecord>
void BindSwitches(TRecord& r, IHubGameController* hub) {
    r.getMusic = Call(hub, &IHubGameController::GetMusicState);
    r.setMusic = Call(hub, &IHubGameController::SetMusicState);
    r.getSound = Call(hub, &IHubGameController::GetSoundState);
    r.setSound = Call(hub, &IHubGameController::SetSoundState);
    r.getShake = Call(hub, &IHubGameController::GetShakeState);
    r.setShake = Call(hub, &IHubGameController::SetShakeState);
    r.getShowDmg = Call(hub, &IHubGameController::GetShowDmgState);
    r.setShowDmg = Call(hub, &IHubGameController::SetShowDmgState);
}

hubviews::ChangeNavigationBarState NavigationBarState(IHubGameController* hub) {
    return Call(hub, &IHubGameController::ChangeNavigationBarState);
}

// Keeps the same rule as Call: empty if there is no hub at binding, and a call that does nothing
// if the hub has gone by the time it is made.
hubviews::ShowRewardWindow RewardWindow(IHubGameController* hub) {
    if (hub == nullptr) return {};
    return [](const std::vector<QVConfig::ItemDropBundle>& bundles, GetRewardSource source) {
        if (IHubGameController* now = Hub()) now->ShowRewardWindow(bundles, source);
    };
}

// ---- windows ----

void BindBattleVC(BattleVCProperties& r) {
    StageController* stage = StageController::Instance();
    // Both counters are reset before the lookups, so a reused record shows 0 and not an old value
    // when the stage, its battle data, the model or the stage record is missing.
    r.setCount = 0;
    r.userTopWave = 0;
    if (stage != nullptr && stage->battleData) {
        if (std::shared_ptr<BattleModel> battleModel = Registered<BattleModel>()) {
            if (auto record = battleModel->GetStageRecord(stage->battleData->currStageId))
                r.userTopWave = record->waveHighest;
        }
    }
    // Made once and then reused. It captures nothing, so it can outlast the battle in which it was
    // created, and each press sees the frame and the stage of that moment.
    if (!MenuAction()) {
        MenuAction() = [] {
            auto menu = std::make_shared<BattleMenuProperties>();
            UIFrame* frame = Frame();
            // The menu record is filled before the window opens, through the same dispatch that
            // other openers use, which leads to BindBattleMenu. Without a frame the record is
            // bound and then simply dropped.
            ViewConst::Bind(frame != nullptr ? frame->CurrentWindows() : nullptr, *menu);
            if (frame != nullptr) frame->OpenWindow(std::string(ViewConst::BATTLE_MENU_POP), menu);
        };
    }
    r.menuEvent = MenuAction();
    if (stage != nullptr) {
        // Everything in this block needs the stage controller; without one these fields keep what
        // the record already held.
        BattleScreenBinding b = stage->ScreenBinding();
        r.shakeCameraAction = b.CameraShake;
        r.enterBattleAction = b.HandleEnterBattleAction;
        r.battleState = b.battleEvent;
        r.runawayState = b.playerRunaway;
        r.waveInfo = b.waveInfo;
        r.showInfo = b.showInfo;
        r.hpInfo = b.onBattleEntityHPChanged;
        r.damageDodgedInfo = b.onBattleEntityDamageDodged;
        r.onFuryTimeChanged = b.onBattleUnitFuryTimeChanged;
        r.releaseUltimateSkillAction = b.ReleaseUltimateSkill;
        r.releaseActiveSkillAction = b.ReleaseActiveSkill;
        r.battleManager = b.battleManager;
        r.battleData = stage->battleData;
        // The record gets a plain pointer and no share in the camera, which stays the stage's.
        r.worldCamera = stage->stageCamera.get();
    }
    // The UI camera and canvas depend on the frame and not on the stage, so they are filled even
    // when no stage exists.
    if (UIFrame* frame = Frame()) {
        r.uiCamera = frame->UICamera();
        r.uiCanvas = frame->MainCanvas();
    }
    r.userDataProxy = ViewConst::userDataProxy();
}

void BindBattleMenu(BattleMenuProperties& r) {
    StageController* stage = StageController::Instance();
    std::shared_ptr<Veltrane::Data::BattleData> data = ViewConst::battleData();
    if (stage != nullptr) {
        r.setPause = [stage](bool value) { stage->SetPause(value); };
        // Leaving through the menu counts as a failed stage, the same call the revival window
        // makes when the player gives up.
        r.exit = [stage] { return stage->SetStageFailed(); };
        r.stageType = stage->currStageType();
    }
    if (data) {
        // The two getters each hold a share of the battle data, so they keep reading the battle in
        // which the menu was bound, even if the stage controller later takes another.
        r.getReward = [data] { return data->GetUsedSkills(); };
        r.getEquipData = [data](std::vector<battleviews::CompEntity>& coll) {
            data->GetUsedEquipEntities(coll);
        };
    }
    BindSwitches(r, Hub());
}

void BindBattleSettle(BattleSettleProperties& r) {
    StageController* stage = StageController::Instance();
    IHubGameController* hub = Hub();
    r.userData = ViewConst::userDataProxy();
    r.battleData = ViewConst::battleData();
    // Must come after battleData is set, because it reads the pointer back from the record. A null
    // pointer is fine and gives zero shares.
    r.settleItems = SettleItems(r.battleData.get());
    r.GetUserLevelTemplate = UserLevelLookup();
    // Both ways out of the settlement go through the hub, so without a hub at binding they are
    // empty functions.
    r.returnAction = Call(hub, &IHubGameController::ReturnFromSettleView);
    r.restartAction = Call(hub, &IHubGameController::RestartFromSettleView);
    if (stage != nullptr) r.stageType = stage->currStageType();
}

void BindBattleRevival(BattleRevivalProperties& r) {
    StageController* stage = StageController::Instance();
    // All three choices act on the stage, so without one the record is left exactly as it came.
    if (stage == nullptr) return;
    r.ShowGameOverView = [stage] { return stage->SetStageFailed(); };
    // The free revival passes on the HP share chosen by the screen, while the diamond revival
    // takes no argument and leaves the amount to the stage.
    r.FreeRevivalPlayer = [stage](float hpPct) { return stage->RevivalPlayer(hpPct); };
    r.DiamondRevivalPlayer = [stage] { return stage->DiamondRevivalPlayer(); };
}

void BindTalent(TalentProperties& r) {
    r.userData = ViewConst::userDataProxy();
    if (std::shared_ptr<TalentConfig> talents = Registered<TalentConfig>()) {
        // Addresses of the config's own tables and not copies. Without the config the two pointers
        // keep the record's earlier values.
        r.talentSkillDic = &talents->talentSkillDic;
        r.talentDefDic = &talents->talentDefDic;
    }
}

void BindShop(ShopViewProperties& r) {
    // The pointers in this record are shared and may be null, one by one, when a service has not
    // been registered; nothing here reports that.
    r.userData = ViewConst::userDataProxy();
    r.openChestConfig = Registered<Veltrane::Data::OpenChestConfig>();
    r.storeConfig = Registered<Veltrane::Data::StoreConfig>();
    r.baseConfig = Registered<BaseConfig>();
    r.purchaseConfig = Registered<Veltrane::Data::PurchaseConfig>();
}

void BindActivity(ActivityViewProperties& r) {
    r.userData = ViewConst::userDataProxy();
    r.activityConfig = Registered<ActivityConfig>();
    r.stageConfig = Registered<StageConfig>();
    // As with the hub, the buttons look the controller up at each press.
    if (IActivityController* activity = Found<IActivityController>()) {
        // The event's address can only be taken from an existing controller, so this field, unlike
        // the two button actions, is tied to the controller found at binding.
        r.onActivityCDUpdate = &activity->onActivityCDUpdate();
        r.enterButtonClickAction = [](int32_t id, bool isSweep) {
            if (IActivityController* now = Found<IActivityController>())
                now->HandleActivityEnterButtonClick(id, isSweep);
        };
        r.rewardPreviewButtonClickAction = [](int32_t id) {
            if (IActivityController* now = Found<IActivityController>())
                now->HandleActivityRewardPreviewButtonClick(id);
        };
    }
    r.changeNavigationBarState = NavigationBarState(Hub());
}

void BindBattleEquipDetail(BattleEquipDetailProperties& r) {
    r.userData = ViewConst::userDataProxy();
    r.equipConfig = Registered<Veltrane::Data::EquipConfig>();
    // The field called skillConfig is filled from the BattleConfig table.
    r.skillConfig = Registered<BattleConfig>();
}

void BindSetting(SettingProperties& r) {
    IHubGameController* hub = Hub();
    BindSwitches(r, hub);
    r.getLanguage = Call(hub, &IHubGameController::GetLanguage);
    r.setLanguage = Call(hub, &IHubGameController::SetLanguage);
    r.backdoorOpenAction = Call(hub, &IHubGameController::ShowBackdoorView);
    if (std::shared_ptr<CommonModel> common = Registered<CommonModel>()) {
        // The language list and the current language are read once, at binding. To learn about a
        // later change the window has getLanguage, which asks the hub at each call, and the event
        // below.
        r.languageIds = common->GetLanguageIds();
        r.languageNames = common->GetLanguageNames();
        r.currLanguage = common->CurrLanguage();
    }
    // A static event of the event center, so it is set even when neither the hub nor the common
    // model is there.
    r.onChangeLanguage = &Common::EventCenter::OnChangeLanguage;
}

void BindRateMe(RateMeProperties& r) {
    r.equipConfig = Registered<Veltrane::Data::EquipConfig>();
    r.baseConfig = Registered<BaseConfig>();
    r.userData = ViewConst::userDataProxy();
}

void BindStageReward(StageRewardProperties& r) {
    r.baseConfig = Registered<BaseConfig>();
    r.stageConfig = Registered<StageConfig>();
    r.userData = ViewConst::userDataProxy();
    r.changeNavigationBarState = NavigationBarState(Hub());
}

void BindPlayerUpgrade(PlayerUpgradeProperties& r) {
    r.baseConfig = Registered<BaseConfig>();
    r.userData = ViewConst::userDataProxy();
    r.GetUserLevelTemplate = UserLevelLookup();
}

void BindDailyGift(DailyGiftProperties& r) {
    r.dailyGiftConfig = Registered<DailyGiftConfig>();
    r.userData = ViewConst::userDataProxy();
}

void BindLuckyLottery(LuckyLotteryProperties& r) {
    IHubGameController* hub = Hub();
    r.userData = ViewConst::userDataProxy();
    r.baseConfig = Registered<BaseConfig>();
    r.openChestConfig = Registered<Veltrane::Data::OpenChestConfig>();
    r.openChestChanceConfig = Registered<Veltrane::Data::OpenChestChanceConfig>();
    r.changeNavigationBarState = NavigationBarState(hub);
    r.ShowRewardWindow = RewardWindow(hub);
}

void BindSevenDaysLogin(SevenDaysLoginProperties& r) {
    r.userData = ViewConst::userDataProxy();
    r.sevenDaysConfig = Registered<SevenDaysLoginConfig>();
}

void BindDailyMission(DailyMissionProperties& r) {
    IHubGameController* hub = Hub();
    r.dailyMissionConfig = Registered<Veltrane::Data::DailyMissionConfig>();
    r.userData = ViewConst::userDataProxy();
    // The event belongs to the proxy, so its address may be taken only when there is a proxy. The
    // line therefore has to follow the assignment of userData.
    if (r.userData) r.onDailyMissionRewardGeted = &r.userData->onDailyMissionRewardGeted();
    r.changeNavigationBarState = NavigationBarState(hub);
    r.ShowRewardWindow = RewardWindow(hub);
}

// ---- panels ----

// The battle data's three-argument card pick, as the reward panel and the endless shop take it.
std::function<void(int32_t, int32_t, battleviews::SkillDic&)> SkillPicker(
    const std::shared_ptr<Veltrane::Data::BattleData>& data) {
    // The data is captured without a test, so callers must pass a non-null pointer; both of them
    // build the picker inside their own check. The captured share keeps the battle data alive as
    // long as the callback.
    return [data](int32_t count, int32_t reselect, battleviews::SkillDic& coll) {
        data->SelectBattleSkills(count, reselect, coll);
    };
}

void BindNavigation(NavigationProperties& r) {
    IHubGameController* hub = Hub();
    r.usrData = ViewConst::userDataProxy();
    r.actorModel = Registered<IActorModel>();
    // Call copes with a null hub by itself, but the event fields at the end of the block
    // dereference the hub directly, so the whole block stands behind the check.
    if (hub != nullptr) {
        r.starPlusBtnAction = Call(hub, &IHubGameController::HandleStarPlusBtnClick);
        r.diamondPlusBtnAction = Call(hub, &IHubGameController::HandleDiamondPlusBtnClick);
        r.energyPlusBtnAction = Call(hub, &IHubGameController::HandleEnergyPlusBtnClick);
        r.settingBtnAction = Call(hub, &IHubGameController::HandleSettingBtnClick);
        r.mailBtnAction = Call(hub, &IHubGameController::HandleMailBtnClick);
        r.tabValueChangedAction = Call(hub, &IHubGameController::HandleNavigateTabValueChanged);
        r.onEnergyRcvrTimeUpdate = &hub->onEnergyRcvrTimeUpdate();
        r.onViewStateChanged = hub->onNavigateViewStateChanged();
        r.onViewBadgeStateChanged = &hub->onViewBadgeStageChanged();
        r.changeNavigationByEvent = &hub->changeNavigationByEvent();
    }
    // The guide is registered separately from the hub, so its event is filled independently of the
    // block above.
    if (IGuideManager* guide = Found<IGuideManager>()) r.checkGuide = &guide->checkGuide();
    if (std::shared_ptr<TalentConfig> talents = Registered<TalentConfig>())
        r.talentDefDic = talents->talentDefDic;
}

void BindBattleReward(BattleRewardProperties& r) {
    StageController* stage = StageController::Instance();
    std::shared_ptr<Veltrane::Data::BattleData> data = ViewConst::battleData();
    r.battleData = data;
    if (data) {
        r.selectBattleSkills = SkillPicker(data);
        // The overload with an exclude list. The ids to leave out go on to the battle data
        // unchanged, next to the same count and reselect arguments as in the plain pick.
        r.selectBattleSkillsByExcludes = [data](int32_t count, int32_t reselect,
                                                const std::vector<int32_t>& excludes,
                                                battleviews::SkillDic& coll) {
            data->SelectBattleSkills(count, reselect, excludes, coll);
        };
        // A snapshot taken at binding: a panel that stays open while the wave advances still reads
        // the old index. LEVEL, set at the end, is the live counterpart.
        r.currWave = data->currWaveIndex;
        if (std::shared_ptr<StageConfig> stages = Registered<StageConfig>())
            r.currStageIndex = stages->StageTemplateIndexOf(data->currStageId);
    }
    if (stage != nullptr) {
        // The skill pointer arrives by value, so it can be moved on to the stage without another
        // reference count change.
        r.selectedReward = [stage](int32_t cardId, battleviews::SkillPtr skill) {
            return stage->FinishSkillReward(cardId, std::move(skill));
        };
        r.selectedMultiReward = [stage](const battleviews::SkillDic& skills, const std::string& viewName) {
            stage->FinishMultiSkillReward(skills, viewName);
        };
    }
    // Read through the stage controller at call time, so the getter follows the battle it is read in.
    if (!LevelGetter()) {
        // Captures neither the stage nor the data, which is what allows one getter to serve
        // several battles. Without a battle it reads 0.
        LevelGetter() = [] {
            std::shared_ptr<Veltrane::Data::BattleData> now = ViewConst::battleData();
            return now ? now->currLevel() : 0;
        };
    }
    r.LEVEL = LevelGetter();
}

void BindInfiniteBattleReward(InfiniteBattleRewardProperties& r) {
    StageController* stage = StageController::Instance();
    std::shared_ptr<Veltrane::Data::BattleData> data = ViewConst::battleData();
    if (stage != nullptr)
        r.confirmSelectEquip = [stage](const battleviews::CompEntity& entity) {
            stage->FinishEquipReward(entity);
        };
    // The getter appends to or fills the caller's list through the battle data, and is left unset
    // when there is no battle.
    if (data)
        r.getRandomEquips = [data](std::vector<battleviews::CompEntity>& coll) {
            data->SelectEntryEquipEntities(coll);
        };
}

void BindInfiniteBattleShop(InfiniteBattleShopProperties& r) {
    StageController* stage = StageController::Instance();
    std::shared_ptr<Veltrane::Data::BattleData> data = ViewConst::battleData();
    // SkillPicker does not test its argument, so it has to stay inside this check together with
    // the equipment callbacks, which dereference the data in the same way.
    if (data) {
        r.SelectBattleSkills = SkillPicker(data);
        r.GetUpgradeableEquipEntities = [data](std::vector<battleviews::CompEntity>& coll) {
            data->GetUpgradeableEquipEntities(coll);
        };
        r.UpgradeEquipEntity = [data](const battleviews::CompEntity& entity, bool save) {
            data->UpgradeEquipEntity(entity, save);
        };
        r.SelectEquipEntities = [data](int32_t reselect, std::vector<battleviews::CompEntity>& coll) {
            data->SelectEquipEntities(reselect, coll);
        };
        r.UseEquipEntity = [data](const battleviews::CompEntity& entity, bool save) {
            data->UseEquipEntity(entity, save);
        };
    }
    r.battleData = data;
    // Closing the shop is the stage's business and not the battle data's, so it has a check of its
    // own.
    if (stage != nullptr) r.FinishBattleShop = [stage] { stage->FinishBattleShop(); };
    r.battleShopConfig = Registered<BattleStarShopConfig>();
    r.userDataProxy = ViewConst::userDataProxy();
}

}  // namespace

const std::vector<ViewConst::ScreenId>& ViewConst::AllScreenIds() {
// Turns a table row into a pair by quoting the constant's name: X(VIEW_SHOP, "ShopView") becomes
// {"VIEW_SHOP", "ShopView"}. The macro is undefined right after its single use.
#define ARCLANE_VIEW_ID_ROW(name, id) ScreenId{#name, id},
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // can be kept. The string views inside refer to literals and need no owner.
    static const std::vector<ScreenId> all = {ARCLANE_VIEW_IDS(ARCLANE_VIEW_ID_ROW)};
#undef ARCLANE_VIEW_ID_ROW
    return all;
}

std::shared_ptr<IModelProxy> ViewConst::userDataProxy() {
    std::shared_ptr<IModelProxy>& kept = KeptProxy();
    // The lookup is repeated only while nothing is kept. Once a proxy is found, another one
    // registered later goes unnoticed until the run scope entry clears this one.
    if (!kept) kept = Registered<IModelProxy>();
    return kept;
}

std::shared_ptr<Veltrane::Data::BattleData> ViewConst::battleData() {
    StageController* stage = StageController::Instance();
    // Returned by value, so the caller holds a share and the data cannot vanish while it is being
    // used.
    return stage != nullptr ? stage->battleData : nullptr;
}

void ViewConst::BindLevelSelect(LevelSelectProperties& r) {
    IHubGameController* hub = Hub();
    std::shared_ptr<StageConfig> stages = Registered<StageConfig>();
    // Cleared first because the rows are appended below: binding the same record twice with 20
    // stages would otherwise list 40.
    r.stageTemplates.clear();
    if (stages) {
        // The rows are shared pointers taken from the table, listed in the order in which the
        // dictionary is walked.
        for (const auto& [id, row] : stages->stageDic) r.stageTemplates.push_back(row);
        r.StageTemplateIDIndexOf = [stages](int32_t id) { return stages->StageTemplateIndexOf(id); };
    }
    r.userData = userDataProxy();
    r.stageConfig = stages;
    if (StageController* stage = StageController::Instance()) {
        // The window hands over a row of the table; the stage keeps the table's own row of that id.
        r.SelectedStage = [stage, stages](const StageData::Conf& row, StageData::StageType type) {
            StageConfig::ConfPtr kept;
            // The callback may have been bound without a stage table, in which case it goes
            // straight to the copy below.
            if (stages) {
                const auto found = stages->stageDic.find(row.id);
                if (found != stages->stageDic.end()) kept = found->second;
            }
            // An id missing from the table falls back to a new object copied from the row, since
            // the row is only a reference and may end with the caller. With the id found, the
            // stage gets the table's own pointer and nothing is copied.
            stage->SelectStage(kept ? kept : std::make_shared<const StageData::Conf>(row), type);
        };
    }
    r.EnterBattle = Call(hub, &IHubGameController::EnterBattle);
    // Running out of energy leads to the same hub handler as the plus button beside the energy in
    // the navigation bar.
    r.EnergyNotEnough = Call(hub, &IHubGameController::HandleEnergyPlusBtnClick);
    // Taking the event's address dereferences the hub, so unlike the two calls above it needs an
    // explicit check.
    if (hub != nullptr) r.onViewBadgeStateChaged = &hub->onViewBadgeStageChanged();
    r.openChestConfig = Registered<Veltrane::Data::OpenChestConfig>();
}

void ViewConst::Bind(IWindowController* /*window*/, WindowProperties& properties) {
    // The tests are exact, so at most one of them can match and their order does not matter. A
    // window record of a type not listed here passes through unchanged and without any notice, so
    // a new screen that wants filling needs its own line.
    if (auto* r = Exactly<BattleVCProperties>(properties)) return BindBattleVC(*r);
    if (auto* r = Exactly<BattleMenuProperties>(properties)) return BindBattleMenu(*r);
    if (auto* r = Exactly<BattleSettleProperties>(properties)) return BindBattleSettle(*r);
    if (auto* r = Exactly<BattleRevivalProperties>(properties)) return BindBattleRevival(*r);
    if (auto* r = Exactly<LevelSelectWindowProperties>(properties)) return BindLevelSelect(*r);
    if (auto* r = Exactly<TalentProperties>(properties)) return BindTalent(*r);
    if (auto* r = Exactly<ShopViewProperties>(properties)) return BindShop(*r);
    if (auto* r = Exactly<ActivityViewProperties>(properties)) return BindActivity(*r);
    if (auto* r = Exactly<BattleEquipDetailProperties>(properties)) return BindBattleEquipDetail(*r);
    if (auto* r = Exactly<SettingProperties>(properties)) return BindSetting(*r);
    if (auto* r = Exactly<RateMeProperties>(properties)) return BindRateMe(*r);
    if (auto* r = Exactly<StageRewardProperties>(properties)) return BindStageReward(*r);
    if (auto* r = Exactly<PlayerUpgradeProperties>(properties)) return BindPlayerUpgrade(*r);
    if (auto* r = Exactly<DailyGiftProperties>(properties)) return BindDailyGift(*r);
    // A single field, so it is filled in place without a function of its own.
    if (auto* r = Exactly<UserFeedbackViewProperties>(properties)) {
        r->userDataProxy = userDataProxy();
        return;
    }
    if (auto* r = Exactly<LuckyLotteryProperties>(properties)) return BindLuckyLottery(*r);
    if (auto* r = Exactly<SevenDaysLoginProperties>(properties)) return BindSevenDaysLogin(*r);
    if (auto* r = Exactly<DailyMissionProperties>(properties)) return BindDailyMission(*r);
}

void ViewConst::BindForPanel(PanelProperties& properties) {
    // The navigation bar's record binds with its subclasses; the battle panels' by exact type only.
    if (auto* nav = dynamic_cast<NavigationProperties*>(&properties)) return BindNavigation(*nav);
    // Reached only by records that are not navigation records. A panel type that matches none of
    // these lines keeps its fields as the opener set them.
    if (auto* r = Exactly<BattleRewardProperties>(properties)) return BindBattleReward(*r);
    if (auto* r = Exactly<InfiniteBattleRewardProperties>(properties)) return BindInfiniteBattleReward(*r);
    if (auto* r = Exactly<InfiniteBattleShopProperties>(properties)) return BindInfiniteBattleShop(*r);
}

// Turns the index of the current wave into a number of waves: index 4 gives 5. Without battle data
// the result is 0 and not 1.
int32_t BattleSettleProperties::waveCount() const { return battleData ? battleData->currWaveIndex + 1 : 0; }
