/*
 * Shows the player's level, currencies, energy timer and combat power, and keeps the tabs' locks,
 * badges and guide pointer in step with the models. Setting a record runs OnPropertiesSet, which
 * fetches the models, draws everything once and subscribes; after that the proxy's, record's and
 * dispatcher's events redraw only the parts they concern. Taps go out through the record's actions
 * or the hub. Tabs are addressed by ToggleType, whose value is also the index in the toggle group,
 * so the enum and the group's order must agree.
 */
#include "ui/framework/frame/NavigationBar.h"

#include <any>
#include <vector>

#include "config/GameConst.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "data/TalentModel.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/MainNavToggle.h"
#include "ui/framework/frame/UIManager.h"

using Ombrel::UIFramework::MainNavToggle;

namespace {

// The free chests whose opening the shop tab announces, and the lottery the level tab announces.
constexpr int32_t kFreeChestA = 33;
constexpr int32_t kFreeChestB = 35;
constexpr int32_t kLuckyLotteryId = 8;
// Any tab but the shop and equipment tabs names this stage when tapped while locked.
constexpr int32_t kUnknownUnlockStage = 99;

std::string TwoDigits(int32_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

}  // namespace

// Minutes are not carried into hours: 125 seconds give "02:05", 3600 give "60:00", and 6000 give
// "100:00", because TwoDigits pads but never cuts.
std::string NavigationBar::FormatEnergyTimer(int32_t remainingSec) {
    return TwoDigits(remainingSec / 60) + ":" + TwoDigits(remainingSec % 60);
}

int32_t NavigationBar::GetToggleUnlockStage(int32_t index) {
    switch (index) {
        case static_cast<int32_t>(ToggleType::Shop):
            return GameConst::SHOP_UNLOCK_STAGE;
        case static_cast<int32_t>(ToggleType::Equip):
            return GameConst::EQUIP_UNLOCK_STAGE;
        default:
            return kUnknownUnlockStage;
    }
}

// Null covers a missing group, an index past the last tab and a toggle of another class, so
// callers test the result. A negative type becomes a huge size_t and fails the same range check.
MainNavToggle* NavigationBar::GetNavToggle(ToggleType type) const {
    if (!navToggleGroup) return nullptr;
    const auto& toggles = navToggleGroup->ownedToggles();
    const auto index = static_cast<size_t>(type);
    if (index >= toggles.size()) return nullptr;
    return dynamic_cast<MainNavToggle*>(toggles[index].get());
}

void NavigationBar::Start() {
    APanelControllerT<NavigationProperties>::Start();
    // The layout is settled at once because CheckGuide below may read a tab icon's world position,
    // which would otherwise be the one from before the layout pass.
    if (navToggleGroup)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            navToggleGroup->gameObject()->GetComponent<engine::RectTransform>());
    // CheckGuide returns early until this is set, so calls from OnPropertiesSet or the record's
    // event cannot point at tabs before the rebuild above.
    isOnStartCheckGuide = true;
    CheckGuide();
}

// Models already held are kept when a new record arrives; only the empty pointers are looked up
// again.
void NavigationBar::TakeModels() {
    if (!powerModel) powerModel = GameContext::Retrieve<CombatPowerModel>();
    if (!productModel) productModel = GameContext::Retrieve<ProductModel>();
    if (!commonModel) commonModel = GameContext::Retrieve<CommonModel>();
    if (!equipModel) equipModel = GameContext::Retrieve<EquipModel>();
    if (!fighterModel) fighterModel = GameContext::Retrieve<FighterModel>();
    if (!talentModel) talentModel = GameContext::Retrieve<TalentModel>();
    if (!gemModel) gemModel = GameContext::Retrieve<GemModel>();
}

// The order matters. The models come first because every later check reads them, and
// UpdateUsrDataDisplay sets the tab locks before the red-dot checks, since a badge is shown only
// if its tab is unlocked at that moment.
void NavigationBar::OnPropertiesSet() {
    TakeModels();
    // Clears the old timer text until the next recovery event brings a value.
    if (energyRcvrText) energyRcvrText->SetText("");
    UpdateUsrDataDisplay();
    Subscribe();
    BindButtons();
    CheckEquipRedDot();
    CheckShopFreeEquipRedDot();
    CheckLevelVCRedDot();
    CheckTalentRedDot();
    CheckPlayerBtnRedDot();
    CheckMailRedDot();
    CheckGuide();
    UpdateCombatPowerDisplay();
    if (auto powers = GameContext::TryRetrieve<ICombatPowerController>()) powers->RegisterView(this);
    const auto onMail =
        MessageDispatcher::DelBroadcastDelivery0::Bind<&NavigationBar::OnCheckMailRedDotMessage>(this);
    // Removing first keeps a single registration when the bar receives another record.
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::CheckMailRedDot, onMail);
    MessageDispatcher::AddListener0(QVMessage::ProductController::CheckMailRedDot, onMail);
}

// The bar follows the proxy's and the record's events. Every subscription is removed before it is made, so
// a bar shown again never hears an event twice, and all of them go when the bar is destroyed.
template <class Visit>
static void ForEachSubscription(NavigationBar* bar, const NavigationProperties& p, Visit visit) {
    // This one list serves both subscribing and unsubscribing, so an event added here is covered
    // in both directions. Without a proxy its four events are skipped.
    if (IModelProxy* proxy = p.usrData.get()) {
        visit.template operator()<&NavigationBar::OnItemDataChanged>(&proxy->onItemDataChanged(), bar);
        visit.template operator()<&NavigationBar::OnEquipDataChanged>(&proxy->onEquipDataChanged(), bar);
        visit.template operator()<&NavigationBar::OnCoreDataChanged>(&proxy->onCoreDataChanged(), bar);
        visit.template operator()<&NavigationBar::OnUserDataVerifyNotCorrect>(
            &proxy->onUserDataVerifyNotCorrect(), bar);
    }
    // These are pointers held by the record and may be null; the visitors test them, so no check
    // is needed here.
    visit.template operator()<&NavigationBar::OnEnergyRcvrTimeUpdate>(p.onEnergyRcvrTimeUpdate, bar);
    visit.template operator()<&NavigationBar::OnViewStateChanged>(p.onViewStateChanged, bar);
    visit.template operator()<&NavigationBar::OnViewBadgeStateChanged>(p.onViewBadgeStateChanged, bar);
    visit.template operator()<&NavigationBar::ChangeToggleByEvent>(p.changeNavigationByEvent, bar);
    visit.template operator()<&NavigationBar::CheckGuide>(p.checkGuide, bar);
}

namespace {

struct Resubscribe {
    template <auto Method, class E>
    void operator()(E* event, NavigationBar* bar) const {
        if (event == nullptr) return;
        // Removal matches on the method and the bar together, so other listeners of the same event
        // stay.
        event->template RemoveListener<Method>(bar);
        event->template AddListener<Method>(bar);
    }
};

struct Unsubscribe {
    template <auto Method, class E>
    void operator()(E* event, NavigationBar* bar) const {
        if (event != nullptr) event->template RemoveListener<Method>(bar);
    }
};

}  // namespace

void NavigationBar::Subscribe() { ForEachSubscription(this, *Properties(), Resubscribe{}); }

// Runs for every record set, so each binding first drops the previous one; otherwise one tap would
// act several times.
void NavigationBar::BindButtons() {
    using Listener = engine::Button::ButtonClickedEvent::Listener;
    // The plus buttons call the actions of the record shown at the time of the tap.
    const auto bindAction = [this](engine::Button* button,
                                   std::function<void()> NavigationProperties::*action) {
        if (button == nullptr) return;
        const Listener listener = Listener::FromLambda(button, [this, action] {
            const auto& f = (*Properties()).*action;
            if (f) f();
        });
        button->onClick().RemoveListener(listener);
        button->onClick().AddListener(listener);
    };
    if (playerFaceBtn) {
        playerFaceBtn->onClick().RemoveListener<&NavigationBar::OnPlayerBtnClick>(this);
        playerFaceBtn->onClick().AddListener<&NavigationBar::OnPlayerBtnClick>(this);
    }
    bindAction(starPlusBtn.get(), &NavigationProperties::starPlusBtnAction);
    bindAction(diamondPlusBtn.get(), &NavigationProperties::diamondPlusBtnAction);
    bindAction(energyPlusBtn.get(), &NavigationProperties::energyPlusBtnAction);
    if (navToggleGroup) {
        // onChanged drives the tab switch, while onClick also reports taps on tabs that cannot be
        // selected, which OnToggleClick answers with a tip.
        Resubscribe{}.operator()<&NavigationBar::OnToggleChanged>(&navToggleGroup->onChanged, this);
        Resubscribe{}.operator()<&NavigationBar::OnToggleClick>(&navToggleGroup->onClick, this);
    }
    const std::shared_ptr<NavigationProperties>& p = Properties();
    // Unlike the plus buttons, these two copy their action from the record now, so a later change
    // to the record's action has no effect until the buttons are bound again.
    for (auto [button, action] :
         {std::pair{settingBtn.get(), p->settingBtnAction}, std::pair{mailBtn.get(), p->mailBtnAction}}) {
        if (button == nullptr) continue;
        // A plain std::function cannot be compared to find the old listener, so the button is
        // cleared completely. A listener added to these two buttons elsewhere is lost here too.
        button->onClick().RemoveAllListeners();
        if (action) button->onClick().AddListener(Listener(action));
    }
}

void NavigationBar::UpdateUsrDataDisplay() {
    if (commonModel) {
        if (usrLevelText) usrLevelText->SetText(std::to_string(commonModel->CurrLevel()));
        if (usrExpSlider) {
            // The slider takes a fraction of the current level: 30 experience of a required 120
            // gives 0.25. Both sides are cast to float because integer division would give 0 until
            // the level is full.
            const OtherConfig::UserLevelPtr row = commonModel->GetCurrUserLevelDef();
            // A row that asks for no experience shows an empty bar rather than a division by zero.
            const float fill = row && row->requiredExp > 0 ? static_cast<float>(commonModel->ExpInLevel()) /
                                                                 static_cast<float>(row->requiredExp)
                                                           : 0.0f;
            usrExpSlider->SetValue(fill);
        }
        if (starText) starText->SetText(std::to_string(commonModel->StarCount()));
        if (diamondText) diamondText->SetText(std::to_string(commonModel->DiamondCount()));
        if (energyText) energyText->SetText(std::to_string(commonModel->EnergyCount()));
    }
    // Stays outside the model check, because the locks come from the proxy and can be refreshed
    // without the common model.
    UpdateNavToggleLockState();
}

void NavigationBar::UpdateNavToggleLockState() {
    IModelProxy* proxy = Properties()->usrData.get();
    if (navToggleGroup && proxy != nullptr) {
        const auto& toggles = navToggleGroup->ownedToggles();
        // Entries follow the order of the tabs in the group: shop, equipment, two tabs that are
        // never locked, then guild. The loop stops at the shorter of the two, so a group with
        // fewer tabs is fine and extra tabs keep their state.
        const bool locks[] = {proxy->ShopNavToggleLocked(), proxy->EquipNavToggleLocked(), false, false,
                              proxy->GuildNavToggleLocked()};
        for (size_t i = 0; i < toggles.size() && i < std::size(locks); ++i)
            if (toggles[i]) toggles[i]->SetToggleLockState(locks[i]);
    }
    // Publishes the world positions of the equipment tab and the star icon through the common
    // model. They are refreshed only here, so they are as recent as the last lock update.
    if (commonModel) {
        if (MainNavToggle* equip = GetNavToggle(ToggleType::Equip))
            commonModel->posNavEquipBtn = equip->IconPos();
        if (starIcon) commonModel->posNavStarIcon = starIcon->transform()->position();
    }
}

void NavigationBar::UpdateCombatPowerDisplay() {
    if (powerText && powerModel) powerText->SetText(std::to_string(powerModel->GetTotalPower()));
}

// A missing tab is ignored, and a locked tab stays without a badge even when `on` is true.
void NavigationBar::SetTabBadge(ToggleType type, bool on) {
    if (MainNavToggle* tab = GetNavToggle(type)) tab->SetBadgeSymbolVisible(on);
}

// One reason is enough to light the badge: an equipment upgrade or merge, a fighter upgrade or a
// gem. The actor in use is asked only when all of those say no, and a missing model counts as no.
void NavigationBar::CheckEquipRedDot() {
    bool on =
        (equipModel && (equipModel->HaveUpgradeableEquipComp() || equipModel->HaveCanMergeEquipComp())) ||
        (fighterModel && fighterModel->HaveUpgradableEntity()) || (gemModel && gemModel->CheckRedDot());
    if (!on) {
        if (IActorModel* actors = Properties()->actorModel.get())
            on = actors->IsUpgradableEntity(actors->GetUsedActorId());
    }
    SetTabBadge(ToggleType::Equip, on);
}

void NavigationBar::CheckShopFreeEquipRedDot() {
    // Without the model the badge keeps its last state instead of being switched off.
    if (!productModel) return;
    SetTabBadge(ToggleType::Shop, productModel->IsFreeChestCanOpen(kFreeChestA) ||
                                      productModel->IsFreeChestCanOpen(kFreeChestB));
}

void NavigationBar::CheckLevelVCRedDot() {
    IModelProxy* proxy = Properties()->usrData.get();
    if (!productModel || proxy == nullptr) return;
    // A daily gift counts only while its feature is unlocked, but an achievement reward counts
    // regardless of any lock. The lottery is asked last and also needs its feature unlocked.
    bool on =
        (productModel->HaveCanGetDailyGift() && !proxy->DailyGiftLocked()) || proxy->HaveGetAchieveReward();
    if (!on) on = productModel->HaveCanGetLuckyLottery(kLuckyLotteryId) && !proxy->LuckyLotteryLocked();
    SetTabBadge(ToggleType::Level, on);
}

void NavigationBar::CheckTalentRedDot() {
    if (talentModel) SetTabBadge(ToggleType::Talent, talentModel->HaveUpgradeableTalent());
}

// The dot stays on until the profile has been opened from the bar once.
void NavigationBar::CheckPlayerBtnRedDot() {
    IModelProxy* proxy = Properties()->usrData.get();
    if (playerRedDot && proxy != nullptr) playerRedDot->SetActive(!proxy->HasShowedUserProfileView());
}

void NavigationBar::CheckMailRedDot() {
    if (mailBtnRedDot && commonModel) mailBtnRedDot->SetActive(commonModel->haveMail);
}

// With no queue registered nothing can be waiting, so the guide is not held back.
bool NavigationBar::PopupWaiting() {
    const auto popups = GameContext::TryRetrieve<Veltrane::IPopScreenController>();
    return popups != nullptr && popups->CurScreenHasWindowToShow();
}

void NavigationBar::PointGuideAt(engine::Vector3 position) {
    if (auto guide = GameContext::TryRetrieve<IGuideManager>())
        guide->ShowGuide().Invoke(position, engine::Vector3::zero());
}

void NavigationBar::HideGuidePointer() {
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

// Safe to call repeatedly, since it acts only while the bar is showing, after Start, with no
// pop-up pending. GUIDE_1 points at the talent tab and GUIDE_4 at the equipment tab; other steps
// do nothing here.
void NavigationBar::CheckGuide() {
    if (!showing() || !isOnStartCheckGuide || !commonModel) return;
    if (PopupWaiting()) return;
    const int32_t step = commonModel->GuideId();
    if (step == GameConst::GUIDE_1) {
        if (!talentModel || !talentModel->HaveUpgradeableTalent()) return;
        // A player with two or more skill upgrades already knows the tab, so the step moves to
        // GUIDE_2 without a pointer; with 0 or 1 the pointer is shown.
        if (talentModel->GetUpgradeSkillCount() > 1) {
            commonModel->SetGuideId(GameConst::GUIDE_2);
            return;
        }
        if (MainNavToggle* tab = GetNavToggle(ToggleType::Talent)) PointGuideAt(tab->IconPos());
    } else if (step == GameConst::GUIDE_4) {
        if (MainNavToggle* tab = GetNavToggle(ToggleType::Equip)) PointGuideAt(tab->IconPos());
    }
}

// Takes down the pointer only for the two steps this bar points at, leaving other screens'
// pointers alone. The step itself is unchanged, so the next CheckGuide can point again.
void NavigationBar::WhileHiding() {
    if (!commonModel) return;
    const int32_t step = commonModel->GuideId();
    if (step == GameConst::GUIDE_1 || step == GameConst::GUIDE_4) HideGuidePointer();
}

void NavigationBar::RemoveListeners() {
    if (auto powers = GameContext::TryRetrieve<ICombatPowerController>()) powers->UnregisterView(this);
    // Reads current_ directly and tests it, because the bar may be torn down without ever having
    // received a record.
    if (current_) ForEachSubscription(this, *current_, Unsubscribe{});
    MessageDispatcher::RemoveListener0(
        QVMessage::ProductController::CheckMailRedDot,
        MessageDispatcher::DelBroadcastDelivery0::Bind<&NavigationBar::OnCheckMailRedDotMessage>(this));
}

void NavigationBar::OnItemDataChanged(int32_t) { UpdateUsrDataDisplay(); }

void NavigationBar::OnEquipDataChanged(int32_t) { UpdateUsrDataDisplay(); }

// The flag is a bit mask: 3 contains the stage bit and refreshes the locks, while 2 does not.
void NavigationBar::OnCoreDataChanged(int32_t flag) {
    constexpr int32_t kStageProcess = 1;
    if ((flag & kStageProcess) != 0) UpdateNavToggleLockState();
}

void NavigationBar::OnUserDataVerifyNotCorrect() { ChangeToggleByEvent(ToggleType::Level); }

void NavigationBar::OnEnergyRcvrTimeUpdate(int32_t remainingSec) {
    if (energyRcvrText) energyRcvrText->SetText(FormatEnergyTimer(remainingSec));
}

void NavigationBar::OnViewStateChanged(bool infoVisible, bool navVisible) {
    // Comparing first avoids a SetActive call when the part is already in the wanted state.
    if (infoRoot && infoRoot->activeSelf() != infoVisible) infoRoot->SetActive(infoVisible);
    if (navRoot && navRoot->activeSelf() != navVisible) navRoot->SetActive(navVisible);
}

void NavigationBar::OnViewBadgeStateChanged(int32_t flag) {
    using F = Veltrane::BattleCore::ViewBadgeFlag;
    // The tests are independent rather than exclusive, because one event may carry several bits
    // and refresh several tabs.
    if ((flag & (F::StageAchieve | F::DailyGift)) != 0) CheckLevelVCRedDot();
    if ((flag & F::ShopFreeChest) != 0) CheckShopFreeEquipRedDot();
    if ((flag & F::TalentSkillUpgrade) != 0) CheckTalentRedDot();
    if ((flag & (F::EquipUpgrade | F::EquipCompose | F::Gem)) != 0) CheckEquipRedDot();
}

void NavigationBar::ChangeToggleByEvent(ToggleType type) {
    if (navToggleGroup) navToggleGroup->Select(static_cast<int32_t>(type));
}

void NavigationBar::OnToggleChanged(int32_t index) {
    if (commonModel) {
        const int32_t step = commonModel->GuideId();
        // Changing to any tab ends these steps, whichever index was chosen: GUIDE_1 becomes
        // GUIDE_2 and GUIDE_4 becomes GUIDE_5. This happens before the record's action below, so
        // the screen it opens already sees the new step.
        if (step == GameConst::GUIDE_1 || step == GameConst::GUIDE_4) {
            commonModel->SetGuideId(step == GameConst::GUIDE_1 ? GameConst::GUIDE_2 : GameConst::GUIDE_5);
            HideGuidePointer();
        }
    }
    if (const auto& action = Properties()->tabValueChangedAction) action(index);
}

void NavigationBar::OnToggleClick(int32_t index, bool isInteractable) {
    // Taps on usable tabs need no tip; their change arrives through OnToggleChanged.
    if (isInteractable) return;
    auto hub = GameContext::TryRetrieve<IHubGameController>();
    if (hub == nullptr) return;
    // The guild tab gets a plain "unopened" tip without arguments, while the other tabs name the
    // stage from GetToggleUnlockStage.
    if (index == static_cast<int32_t>(ToggleType::Guild))
        hub->ShowTipsText("unopened", {});
    else
        hub->ShowTipsText("Main_StartgameLimited", {GetToggleUnlockStage(index)});
}

void NavigationBar::OnPlayerBtnClick() {
    const std::shared_ptr<IModelProxy>& proxy = Properties()->usrData;
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    // The window receives the proxy as a std::shared_ptr<IModelProxy> inside std::any, so the
    // receiver must cast to exactly that type.
    if (front != nullptr && front->frame() != nullptr)
        front->frame()->OpenWindowOnLua(std::string(ViewConst::VIEW_USER_PROFILE), std::any(proxy));
    // Set before the check below, which shows the dot as the inverse of this flag.
    if (proxy) proxy->SetHasShowedUserProfileView(true);
    CheckPlayerBtnRedDot();
}

ENGINE_COMPONENT_DEFINE(NavigationBar)
