/*
 * Drives the equipment panel: the fitted places, the list of unused parts, the module list, the
 * attack and health summary, and the tutorial pointer. OnShow reads the models, fills both lists
 * and the place cells, sizes the scroll content and then connects the handlers, so it can run
 * again as a full refresh. Later model events rewrite flags on existing items instead of
 * rebuilding. Presses on parts and places lead to the detail window, which can call back to start
 * a choice; that choice, held in waitForChangeEquipState_ and curChoseEquip_, ends in equipping or
 * in ClearChoice.
 */
#include "ui/screens/hangar/EquipCompPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "battle/core/BattleUnitPool.h"
#include "config/BattleUnitConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/NotificationEvents.h"
#include "foundation/TransformExtension.h"
#include "stage/StageController.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IEquipPanelHub.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

using Kestrum::UI::ListItemPtr;
using QVConfig::EquipData;
using QVConfig::ItemViewInfo;
using Veltrane::Data::EquipExtensions;

namespace {

using screenobjects::Model;

using screenobjects::SetShown;

// Clears every listener on the button, not just the panel's own, so repeated OnShow calls leave
// one handler and a press acts once.
void Rewire(engine::Button* button, engine::Button::ButtonClickedEvent::Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

// Null when there is no UI manager or it has no frame; callers test the result before opening a
// window.
Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    return ui != nullptr ? ui->frame() : nullptr;
}

void HideGuide() {
    if (auto guide = Model<IGuideManager>()) guide->HideGuide().Invoke();
}

void ShowGuide(const engine::Vector3& position, const engine::Vector3& euler) {
    if (auto guide = Model<IGuideManager>()) guide->ShowGuide().Invoke(position, euler);
}

// Both ends are included, and the test relies on the constants of the steps between lying between
// GUIDE_6 and GUIDE_9 in value.
bool InEquipGuide(int32_t step) { return step >= GameConst::GUIDE_6 && step <= GameConst::GUIDE_9; }

// The view info a list item carries; null for another custom object.
const ItemViewInfo* InfoOf(const ListItemPtr& item) {
    // The pointer form of any_cast gives null on another type instead of throwing. The result
    // points into the item's own std::any, so copy what is needed before the item is updated or
    // removed.
    return item ? std::any_cast<ItemViewInfo>(&item->CustomObject()) : nullptr;
}

}  // namespace

// Slot i of placeItemLuaTables_ belongs to placeItemCells[i]; the two must keep the same length
// and order.
void EquipCompPanel::Awake() { placeItemLuaTables_.resize(placeItemCells.size()); }

// The panel can be enabled before its first OnShow, when fighterView_ is still null. Later,
// fighterView_ is a raw pointer, so the object kept beside it is tested for life before the
// pointer is followed.
void EquipCompPanel::OnEnable() {
    StartCoroutine(DelayRefresh());
    if (fighterView_ != nullptr && engine::IsAlive(fighterViewObject_.get()) &&
        fighterView_->showSource() == Ombrel::UIFramework::ShowSource::History)
        StartCoroutine(CheckGuide());
}

// Leaving the panel drops a half-made choice, so it does not come back in choice mode, and takes
// the guide away only during the steps this panel points at, leaving the guide of other steps
// alone.
void EquipCompPanel::OnDisable() {
    if (auto hub = Model<IEquipPanelHub>())
        if (PreviewGenerator* preview = hub->equipPanelPreview()) preview->Deactive();
    ClearChoice();
    if (auto common = Model<CommonModel>(); common && InEquipGuide(common->GuideId())) HideGuide();
}

void EquipCompPanel::OnDestroy() { Listen(false); }

// Runs on each opening and again after a part is equipped. Without a proxy from the caller it
// falls back to the registered one; if the equipment model, common model or proxy is absent it
// logs and leaves the panel as it was.
void EquipCompPanel::OnShow(std::shared_ptr<IModelProxy> userData, HostWindow* fighterView) {
    auto equip = Model<EquipModel>();
    auto common = Model<CommonModel>();
    auto fighter = Model<FighterModel>();
    if (!userData) userData = Model<IModelProxy>();
    if (!equip || !common || !userData) {
        engine::Debug::LogError("<color=red>[EquipCompPanel] shown before the player data exists.</color>");
        return;
    }
    // Refreshes the equippable flags in the model before the lists and cells below are built from
    // its parts.
    equip->UpdateAllEquipEntityEquippable();
    ++showCount_;
    // Must come before modelProxy_ is replaced: Listen removes handlers from the proxy currently
    // held, so after the assignment the old proxy would keep calling this panel.
    if (listening_ && modelProxy_ != userData) Listen(false);
    modelProxy_ = std::move(userData);
    fighterView_ = fighterView;
    // Kept so that later calls can tell whether the window behind the raw fighterView_ pointer
    // still exists.
    fighterViewObject_ = fighterView != nullptr ? fighterView->ScreenObject() : nullptr;
    curSortType_ = static_cast<EquipSortType>(modelProxy_->LastChooseSortType());

    if (auto hub = Model<IEquipPanelHub>())
        if (PreviewGenerator* preview = hub->equipPanelPreview())
            ShowFighterPreview(*preview, fighter ? fighter->UsedFighterId() : -1, m_FighterGraphic.get());

    // The list views are initialised on the first show alone; later shows just empty and refill
    // them.
    if (showCount_ == 1) {
        if (m_EquipListView) m_EquipListView->Init();
        if (m_ModuleListView) m_ModuleListView->Init();
    }

    ownedCompEntities_.clear();
    equip->GetUnusedEquipEntities(ownedCompEntities_);
    SortByType();

    ownedModule_.clear();
    common->GetOwnedTrainingMaterial(ownedModule_);
    if (m_ModuleListView) {
        m_ModuleListView->RemoveAllItems();
        for (const ItemViewInfo& module : ownedModule_) m_ModuleListView->AddItem(0, std::any(module));
        m_ModuleListView->ScrollTo(engine::Vector2(0.0f, 1.0f));
    }

    InitPlaceGroup();
    UpdatePlacesDisplay();
    UpdateListItemUpgradeable();
    SetChoseEquipPanelActive();
    UpdateComposeRedDot();

    // Needs both lists filled, since item counts and content sizes decide the heights. It also
    // sets elemHeight3_, which the scroll handler reads, so the handler is connected and run after
    // it.
    LayoutLists();
    if (engine::ScrollRect* outer = m_MainScrollRect.get()) {
        outer->onValueChanged().RemoveAllListeners();
        outer->onValueChanged().AddListener<&EquipCompPanel::OnMainScrollRectChanged>(this);
        // Run once by hand, because the equipment list has to be placed for the current scroll
        // position even if the user never scrolls.
        OnMainScrollRectChanged(outer->normalizedPosition());
    }

    WireHandlers();
    Listen(true);

    SetMainScrollEnabled(true);
    // Coming back through the window history checks the tutorial at once, but only on an active
    // object, which is what a coroutine needs to start.
    if (gameObject()->activeInHierarchy() && fighterView_ != nullptr &&
        fighterView_->showSource() == Ombrel::UIFramework::ShowSource::History)
        StartCoroutine(CheckGuide());
}

void EquipCompPanel::WireHandlers() {
    using Listener = engine::Button::ButtonClickedEvent::Listener;
    Rewire(m_SortBtn.get(), Listener::Bind<&EquipCompPanel::OnSortBtnClick>(this));
    Rewire(m_ComposeBtn.get(), Listener::Bind<&EquipCompPanel::OnComposeBtnClick>(this));
    Rewire(m_CancelWaitChoseBtn.get(), Listener::Bind<&EquipCompPanel::OnCancelWaitChoseBtn>(this));
    Rewire(m_ButtonBarBtn.get(), Listener::Bind<&EquipCompPanel::OnCancelWaitChoseBtn>(this));
    Rewire(m_EquipSuitBtn.get(), Listener::Bind<&EquipCompPanel::OnEquipSuitBtnClick>(this));
    // The lists' click events lose just this panel's handler before it is added again, so other
    // listeners stay, unlike the buttons above.
    if (Kestrum::UI::UIListView* list = m_EquipListView.get()) {
        list->onItemPointerClick.RemoveListener<&EquipCompPanel::OnEquipEntityClick>(this);
        list->onItemPointerClick.AddListener<&EquipCompPanel::OnEquipEntityClick>(this);
    }
    if (Kestrum::UI::UIListView* list = m_ModuleListView.get()) {
        list->onItemPointerClick.RemoveListener<&EquipCompPanel::OnModuleItemClick>(this);
        list->onItemPointerClick.AddListener<&EquipCompPanel::OnModuleItemClick>(this);
    }
}

// Handlers are removed first in both directions, so Listen(true) may be called any number of times
// and each event still reaches the panel once. The proxy may be null before the first successful
// OnShow, which is why OnDestroy can call this freely.
void EquipCompPanel::Listen(bool on) {
    if (modelProxy_) {
        modelProxy_->onItemDataChanged().RemoveListener<&EquipCompPanel::OnItemDataChanged>(this);
        modelProxy_->onEquipDataChanged().RemoveListener<&EquipCompPanel::OnEquipDataChanged>(this);
        if (on) {
            modelProxy_->onItemDataChanged().AddListener<&EquipCompPanel::OnItemDataChanged>(this);
            modelProxy_->onEquipDataChanged().AddListener<&EquipCompPanel::OnEquipDataChanged>(this);
        }
    }
    if (auto hub = Model<IHubGameController>()) {
        hub->onViewBadgeStageChanged().RemoveListener<&EquipCompPanel::OnViewBadgeStageChanged>(this);
        if (on) hub->onViewBadgeStageChanged().AddListener<&EquipCompPanel::OnViewBadgeStageChanged>(this);
    }
    listening_ = on;
}

// -- the detail window's callbacks --

void EquipCompPanel::WaitForChangeEquip(const CompEntity& choseEquip) {
    // Called by the detail window. The part is stored by value and the choice layer shown; the
    // next press on a place's choice button equips it, and a cancel or a press on an owned list
    // part drops it. The state must be set before SetChoseEquipPanelActive, which reads it.
    waitForChangeEquipState_ = true;
    curChoseEquip_ = choseEquip;
    ScrollToTop();
    SetChoseEquipPanelActive();
}

void EquipCompPanel::ScrollToTop() {
    if (m_MainScrollRect) m_MainScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// A null part opens nothing; OpenDetailView passes on the place lookup's result unchecked and
// relies on this. The window gets the part's id rather than the pointer.
void EquipCompPanel::OpenCompDetailWindow(const CompEntity* compEntity) {
    if (compEntity == nullptr) return;
    Ombrel::UIFramework::UIFrame* frame = Frame();
    auto props = std::make_shared<EquipDetailProperties>();
    ViewConst::Bind(frame != nullptr ? frame->CurrentWindows() : nullptr, *props);
    props->compEntityId = compEntity->id;
    // The detail window may outlive the panel: its calls reach a panel that still exists, or none.
    engine::Ptr<EquipCompPanel> self(this);
    props->WaitChangeEquip = [self](const CompEntity& entity) {
        if (EquipCompPanel* panel = self.get()) panel->WaitForChangeEquip(entity);
    };
    props->ScrollToTop = [self] {
        if (EquipCompPanel* panel = self.get()) panel->ScrollToTop();
    };
    if (frame == nullptr) {
        engine::Debug::LogError("<color=red>[EquipCompPanel] no frame to open EquipDetailView.</color>");
        return;
    }
    frame->OpenWindow(std::string(ViewConst::VIEW_EQUIP_DETAIL), props);
}

// -- controls --

void EquipCompPanel::OnEquipEntityClick(const ListItemPtr& item) {
    auto common = Model<CommonModel>();
    auto equip = Model<EquipModel>();
    // During GUIDE_6 a press on any list item moves the tutorial to GUIDE_7 and hides the pointer.
    if (common && common->GuideId() == GameConst::GUIDE_6) {
        common->SetGuideId(GameConst::GUIDE_7);
        HideGuide();
    }
    const ItemViewInfo* info = InfoOf(item);
    if (info == nullptr || !equip) return;
    const CompEntity* entity = equip->GetOwnedEquipEntity(info->equipEntityId);
    if (entity == nullptr) return;
    OpenCompDetailWindow(entity);
    // Picking another part from the list while a choice is waiting abandons that choice.
    ClearChoice();
}

void EquipCompPanel::OnPlaceButtonClick(int32_t placeId) {
    if (auto common = Model<CommonModel>(); common && common->GuideId() == GameConst::GUIDE_8) {
        common->SetGuideId(GameConst::GUIDE_9);
        HideGuide();
    }
    // Presses made while an earlier one waits out its delay are ignored, so a quick double tap
    // opens one window.
    if (openUpgCoroutine_.IsRunning()) return;
    openUpgCoroutine_ = StartCoroutine(OpenDetailView(placeId));
}

engine::Routine EquipCompPanel::OpenDetailView(int32_t placeId) {
    co_yield engine::WaitForSeconds{kPlaceTapDelay};
    // The part is looked up after the wait, so the window shows what the place holds at that
    // moment, not what it held at the press.
    if (auto equip = Model<EquipModel>()) OpenCompDetailWindow(equip->GetUsedEquipEntity(placeId));
}

void EquipCompPanel::OnChosePlaceBtnClick(int32_t placeId) {
    // The place buttons stand on the choice layer; a press outside the choice, or without a part, does
    // nothing rather than equip a stale or empty part.
    if (!waitForChangeEquipState_ || !curChoseEquip_) return;
    // Copied out because curChoseEquip_ is emptied by ClearChoice, which must not touch the part
    // while the model is still using it.
    const CompEntity chosen = *curChoseEquip_;
    if (auto equip = Model<EquipModel>()) equip->UseEquipEntity(placeId, chosen);
    ClearChoice();
    // A full refresh: the fitted part leaves the unused list, and a replaced one can enter it. The
    // proxy is the same, so the listeners are kept, and a host window that has gone is passed as
    // null.
    OnShow(modelProxy_, fighterView_ != nullptr && engine::IsAlive(fighterViewObject_.get()) ? fighterView_ : nullptr);
}

void EquipCompPanel::OnCancelWaitChoseBtn() { ClearChoice(); }

// The one way out of choice mode, shared by cancelling, equipping, opening another part and
// disabling. It does no harm when no choice is waiting.
void EquipCompPanel::ClearChoice() {
    curChoseEquip_.reset();
    waitForChangeEquipState_ = false;
    SetChoseEquipPanelActive();
}

// Switches between the two orders and stores the new one in the proxy, where the next OnShow reads
// it back.
void EquipCompPanel::OnSortBtnClick() {
    curSortType_ = curSortType_ == EquipSortType::Place ? EquipSortType::Quality : EquipSortType::Place;
    if (modelProxy_) modelProxy_->SetLastChooseSortType(static_cast<int32_t>(curSortType_));
    SortByType();
}

void EquipCompPanel::OnComposeBtnClick() {
    if (auto hub = Model<IEquipPanelHub>()) hub->HandleEquipComposeBtnClick();
}

void EquipCompPanel::OnEquipSuitBtnClick() {
    // This window belongs to the scripts, so it is opened through the facade with a table of
    // fields and not through the frame. The value is typed int32_t because std::any keeps the
    // exact type it is given.
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_EQUIP_SUIT_SHOW),
                                    ScriptFields{{"suitId", std::any(int32_t{1})}});
}

void EquipCompPanel::OnModuleItemClick(const ListItemPtr& item) {
    const ItemViewInfo* info = InfoOf(item);
    if (info == nullptr) return;
    auto props = std::make_shared<ModuleDetailProperties>();
    // The view info is copied, so the window does not depend on the list item staying alive.
    props->itemViewInfo = *info;
    props->userData = modelProxy_;
    if (Ombrel::UIFramework::UIFrame* frame = Frame())
        frame->OpenWindow(std::string(ViewConst::VIEW_MODULE_DETAIL), props);
}

// -- events --

void EquipCompPanel::OnItemDataChanged(int32_t) {}

void EquipCompPanel::OnEquipDataChanged(int32_t) {
    // The model's flags are worked out first; UpdateListItemEquippable only copies them into the
    // items and would otherwise show the old state.
    if (auto equip = Model<EquipModel>()) equip->UpdateAllEquipEntityEquippable();
    UpdateListItemEquippable();
}

// flag is a set of bits, so one call can refresh the upgrade marks, the compose dot, both or
// neither.
void EquipCompPanel::OnViewBadgeStageChanged(int32_t flag) {
    if ((flag & Veltrane::BattleCore::ViewBadgeFlag::EquipUpgrade) != 0) {
        UpdateListItemUpgradeable();
        UpdatePlacesDisplay();
    }
    if ((flag & Veltrane::BattleCore::ViewBadgeFlag::EquipCompose) != 0) UpdateComposeRedDot();
}

// -- lists --

bool EquipCompPanel::IsUpgradeable(CompEntity& entity) const {
    // True only for a part with a definition and a level row, below both its full grade and level
    // and the level cap of its current grade, whose upgrade materials are held. At the grade cap
    // it is false however many materials there are.
    if (!entity.ownerDef) return false;
    const auto row = EquipExtensions::GetAttrLevel(entity);
    if (!row) return false;
    if (EquipExtensions::IsFullGradeAndLv(entity) || EquipExtensions::IsFullLvInGrade(entity)) return false;
    auto common = Model<CommonModel>();
    return common && common->CheckItems(row->updConsumeItems);
}

// Rebuilds the equipment list in the current order. ownedCompEntities_ is sorted in place and must
// be filled beforehand; with no list view the parts are still sorted and their flags set.
void EquipCompPanel::SortByType() {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list != nullptr) list->RemoveAllItems();
    screentexts::SetKeyText(m_SortText.get(), curSortType_ == EquipSortType::Quality ? "sort_by_level" : "sort_by_place");
    EquipModel::SortEquipComp(static_cast<int32_t>(curSortType_), ownedCompEntities_);
    for (CompEntity& part : ownedCompEntities_) {
        if (!part.ownerDef) {
            // A part whose kind the equipment table lacks has no face to show; the rest of the list stands.
            engine::Debug::LogError("<color=red>[EquipCompPanel] no definition for part " + std::to_string(part.id) +
                                    " (kind " + std::to_string(part.compId) + ")</color>");
            continue;
        }
        ItemViewInfo info = Veltrane::Data::ItemUtil::EquipToItemViewInfo(part, 1);
        part.upgradeable = IsUpgradeable(part);
        part.selected = false;
        part.locked = false;
        // The list never shows the upgrade mark; the place cells do.
        info.SetAllSymbolParamFalse();
        if (list != nullptr) list->AddItem(0, std::any(info));
    }
    if (list != nullptr) list->ScrollTo(engine::Vector2(0.0f, 1.0f));
}

// Runs on every OnShow and makes new script cells each time. A cell the scripts cannot make leaves
// a null slot, which UpdatePlacesDisplay skips, while the choice button of that place is still
// connected.
void EquipCompPanel::InitPlaceGroup() {
    placeItemLuaTables_.resize(placeItemCells.size());
    for (size_t i = 0; i < placeItemCells.size(); ++i) {
        const PlaceItemCell& cell = placeItemCells[i];
        std::shared_ptr<IScriptCell> table = ScreenScripts::Get().NewCell(ScriptCellKind::Btn, cell.root.get());
        placeItemLuaTables_[i] = table;
        const int32_t id = cell.id;
        // The handlers hold the place id by value and the panel through engine::Ptr, so a click
        // arriving after the panel is gone does nothing.
        engine::Ptr<EquipCompPanel> self(this);
        if (table)
            table->AddButtonListener([self, id] {
                if (EquipCompPanel* panel = self.get()) panel->OnPlaceButtonClick(id);
            });
        if (engine::Button* chose = cell.ChosePlaceBtn.get()) {
            // Without this, each further OnShow would add another handler and one press would try
            // to equip several times.
            chose->onClick().RemoveAllListeners();
            // The script cell's button covers its root: the choice button stands over the place.
            if (cell.root) chose->transform()->SetPosition(cell.root->position());
            chose->onClick().AddListener(engine::Button::ButtonClickedEvent::Listener::FromLambda(this, [self, id] {
                if (EquipCompPanel* panel = self.get()) panel->OnChosePlaceBtnClick(id);
            }));
        }
    }
}

// A place with no usable part is still refreshed, with a default ItemViewInfo, so the face of a
// part taken off does not linger.
void EquipCompPanel::UpdatePlacesDisplay() {
    auto equip = Model<EquipModel>();
    if (!equip) return;
    for (size_t i = 0; i < placeItemCells.size(); ++i) {
        ItemViewInfo info;
        if (const CompEntity* used = equip->GetUsedEquipEntity(placeItemCells[i].id)) {
            // The owned entry is fetched by id because its upgradeable flag is written here as
            // well as shown. A part without a definition is drawn as an empty place.
            if (CompEntity* part = equip->GetOwnedEquipEntity(used->id); part != nullptr && part->ownerDef) {
                info = Veltrane::Data::ItemUtil::EquipToItemViewInfo(*part, 1);
                part->upgradeable = IsUpgradeable(*part);
                info.SetCustomParam(ItemViewInfo::CustomParam_Upgradeable, part->upgradeable ? 1 : 0);
            }
        }
        if (i < placeItemLuaTables_.size() && placeItemLuaTables_[i]) placeItemLuaTables_[i]->RefreshWithItemVI(info);
    }
    UpdateSummary();
}

// Adds up fighter body, fighter, talents and equipment into battleAttr_. The total is cleared
// first because every source adds to it, so a missing clear would count them again at each
// refresh. A missing model simply contributes nothing.
void EquipCompPanel::UpdateSummary() {
    auto equip = Model<EquipModel>();
    auto fighter = Model<FighterModel>();
    auto talent = Model<TalentModel>();
    battleAttr_.Clear();
    if (fighter) {
        const int32_t fighterId = fighter->UsedFighterId();
        // The fighter's own body, when a battle scene pools its unit: level 1 of its first part.
        StageController* stage = StageController::Instance();
        auto units = Model<BattleUnitConfig>();
        if (stage != nullptr && stage->unitPool() != nullptr && units) {
            const std::string unitName = fighter->GetUnitName(fighterId);
            const auto* asset = dynamic_cast<const BattleUnitAssetSet::UnitAsset*>(
                stage->unitPool()->GetPoolableAsset(unitName));
            // The body's attributes need a pooled asset of the right type with at least one part
            // and one property id; otherwise they are left out and the rest of the sum goes on.
            if (asset != nullptr && !asset->propertyIds.empty() && !asset->propertyIds.front().entityPropertyIds.empty())
                if (const auto level = units->GetEntityLevel(asset->propertyIds.front().entityPropertyIds.front(), 1, unitName))
                    level->AddToBattleAttr(battleAttr_);
        }
        fighter->AddToUnitBattleAttr(fighterId, tmpEquipData_, battleAttr_);
    }
    if (talent) talent->AddAllToAttrs(battleAttr_, nullptr);
    if (equip) equip->AddToUnitBattleAttr(EquipData::PlaceId::Armor, tmpEquipData_, battleAttr_);

    float aps = 0.0f;
    if (equip)
        for (EmittingPartType part : {EmittingPartType::Main, EmittingPartType::Assist, EmittingPartType::Missile,
                                      EmittingPartType::UAV_L, EmittingPartType::UAV_R})
            aps += equip->GetUsedEntityAPS(part);
    // The attack figure is the sum over the five emitting parts, rounded down: 12.7 shows as 12.
    screentexts::SetKeyText(m_AtkText.get(), "info_dpsinall", {LocalizationArg(static_cast<int32_t>(std::floor(aps)))});
    // The flat maximum is raised by the fraction hpMAXP, then cut to a whole number: 1000 with
    // 0.25 gives 1250.
    const float hp = static_cast<float>(battleAttr_.hpMAX) * (1.0f + battleAttr_.hpMAXP);
    screentexts::SetKeyText(m_HpText.get(), "info_hp", {LocalizationArg(static_cast<int64_t>(hp))});
}

// Both list refreshes walk the equipment list the same way: each item whose part is owned gets its
// upgradeable flag tested again and one view flag written, then the item is updated in place and told which
// flag changed.
void EquipCompPanel::RefreshListItemFlag(std::string_view flag, int32_t (*value)(const CompEntity&)) {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    auto equip = Model<EquipModel>();
    if (list == nullptr || !equip) return;
    for (int32_t i = 0; i < list->ItemCount(); ++i) {
        ListItemPtr item = list->GetItem(i);
        const ItemViewInfo* held = InfoOf(item);
        if (held == nullptr) continue;
        // Works on a copy, since held points into the item that UpdateItem is about to change. The
        // item's tag and interactable state are passed back unchanged.
        ItemViewInfo info = *held;
        if (CompEntity* part = equip->GetOwnedEquipEntity(info.equipEntityId)) {
            part->upgradeable = IsUpgradeable(*part);
            info.SetCustomParam(flag, value(*part));
        }
        list->UpdateItem(i, item->IntTag(), std::any(info), item->Interactable());
        // The item is fetched again by index, so the notice goes to whatever the list holds after
        // the update.
        if (ListItemPtr updated = list->GetItem(i)) updated->NotifyPropertyChanged(std::string(flag), std::any(), std::any());
    }
}

// The list items never show the upgrade mark: the flag is written cleared.
void EquipCompPanel::UpdateListItemUpgradeable() {
    RefreshListItemFlag(ItemViewInfo::CustomParam_Upgradeable, [](const CompEntity&) { return 0; });
}

// Reads the flag as last stored on each part; UpdateAllEquipEntityEquippable has to run beforehand
// for it to be current.
void EquipCompPanel::UpdateListItemEquippable() {
    RefreshListItemFlag(ItemViewInfo::CustomParam_Equippable,
                        [](const CompEntity& part) { return part.equippable ? 1 : 0; });
}

void EquipCompPanel::UpdateComposeRedDot() {
    auto equip = Model<EquipModel>();
    SetShown(m_ComposeFlag, equip && equip->HaveCanMergeEquipComp());
}

void EquipCompPanel::SetChoseEquipPanelActive() {
    // Turns waitForChangeEquipState_ into what is seen: the choice panel and its bar button on one
    // side, the sort and compose bar on the other, never both. Callers change the state first and
    // then call this.
    if (m_ButtonBarBtn) m_ButtonBarBtn->SetEnabled(waitForChangeEquipState_);
    SetShown(m_WaitChosePanel, waitForChangeEquipState_);
    SetMyCollectBarActive(!waitForChangeEquipState_);
}

void EquipCompPanel::SetMyCollectBarActive(bool active) {
    // The compose button also needs the proxy's consent. The null test matters because disabling
    // the panel reaches this line through ClearChoice, possibly before any OnShow.
    SetShown(m_ComposeBtn, active && modelProxy_ && modelProxy_->IsComposeBtnShow());
    SetShown(m_SortBtn, active);
    SetShown(m_MyCollectText, active);
}

// -- the two lists in one scroll view --

float EquipCompPanel::ElementMinHeight(size_t index) const {
    // A missing element counts as 0, and a negative minimum height is raised to 0 so it cannot
    // shrink the total.
    if (index >= m_LayoutElements.size() || !m_LayoutElements[index]) return 0.0f;
    return std::max(0.0f, m_LayoutElements[index]->minHeight());
}

void EquipCompPanel::SetElementActive(size_t index, bool on) {
    if (index < m_LayoutElements.size()) SetShown(m_LayoutElements[index], on);
}

// Sums the content height: elements 0 and 1 always, then for each list that has items its own
// element (2 for equipment, 4 for modules) plus the list's content. With 100 + 80, element 2 at
// 40, equipment content of 600 and no modules, the result is 180 + 640 = 820. An empty list is
// hidden with its element and adds nothing.
void EquipCompPanel::LayoutLists() {
    elemHeight3_ = ElementMinHeight(0) + ElementMinHeight(1);
    allContentHeight_ = elemHeight3_;
    Kestrum::UI::UIListView* equipList = m_EquipListView.get();
    if (equipList != nullptr && equipList->ItemCount() > 0) {
        SetElementActive(2, true);
        SetShown(m_EquipLayoutElement, true);
        // The list is updated before its content size is read, so the height covers the items just
        // added.
        equipList->UpdateNow();
        const float height = equipList->ContentSize().y;
        if (m_EquipLayoutElement) m_EquipLayoutElement->SetMinHeight(height);
        allContentHeight_ += ElementMinHeight(2) + height;
    } else {
        SetElementActive(2, false);
        SetShown(m_EquipLayoutElement, false);
    }
    Kestrum::UI::UIListView* moduleList = m_ModuleListView.get();
    if (moduleList != nullptr && moduleList->ItemCount() > 0) {
        SetElementActive(4, true);
        SetShown(m_ModuleLayoutElement, true);
        moduleList->UpdateNow();
        const float height = moduleList->ContentSize().y;
        // The module list is stretched to its full content here and scrolls with the page; the
        // equipment list is instead resized and moved as the page scrolls.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(moduleList->transform()))
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        if (m_ModuleLayoutElement) m_ModuleLayoutElement->SetMinHeight(height);
        allContentHeight_ += ElementMinHeight(4) + height;
    } else {
        SetElementActive(4, false);
        SetShown(m_ModuleLayoutElement, false);
    }
    if (m_MainScrollRect)
        if (engine::RectTransform* content = m_MainScrollRect->content())
            content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, allContentHeight_);
}

// Makes the equipment list a window that follows the outer scroll: its rectangle moves down by the
// distance scrolled past its top, while its own scroll position moves on by the same amount, so
// the parts appear to scroll with the page though the rectangle covers only a stretch of them.
void EquipCompPanel::OnMainScrollRectChanged(engine::Vector2) {
    engine::ScrollRect* outer = m_MainScrollRect.get();
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (outer == nullptr || list == nullptr) return;
    const float y = Kestrum::Common::TransformExtension::CalcScrollPostion(outer).y;
    // Zero until the elements above the list have scrolled by. With elemHeight3_ 200 and element 2
    // at 50, a scroll of 300 gives 50.
    const float offset = std::max(0.0f, y - elemHeight3_ - ElementMinHeight(2));
    auto* rect = dynamic_cast<engine::RectTransform*>(list->transform());
    if (rect == nullptr) return;
    const float contentHeight = list->ContentSize().y;
    const float outerViewHeight = outer->viewportSize().y;
    rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, -offset));
    // The height is the smaller of the content left below the offset and the room to the view's
    // lower edge, but at least kMinEquipListHeight. Going on with content 1000 and an outer view
    // of 800: min(950, 300 + 600) = 900.
    const float height = std::max(kMinEquipListHeight, std::min(contentHeight - offset, y + (outerViewHeight - elemHeight3_)));
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    const float viewportHeight = list->ViewportSize().y;
    // Content that fits needs no inner scrolling, and this branch keeps the division below from
    // having a zero or negative divisor. In the example, a viewport of 900 gives 1 - 50 / 100 =
    // 0.5, with 1 being the top.
    if (engine::Mathf::Approximately(contentHeight, viewportHeight) || contentHeight <= viewportHeight)
        list->ScrollTo(engine::Vector2(0.0f, 1.0f));
    else
        list->ScrollTo(engine::Vector2(0.0f, 1.0f - offset / (contentHeight - viewportHeight)));
}

void EquipCompPanel::SetMainScrollEnabled(bool on) {
    // Touches the component only when its enabled state really changes.
    if (engine::ScrollRect* outer = m_MainScrollRect.get(); outer != nullptr && outer->enabled() != on)
        outer->SetEnabled(on);
}

// -- the tutorial --

engine::Routine EquipCompPanel::DelayRefresh() {
    // By the end of the frame an OnShow made in the same frame has filled the lists that
    // CheckGuide looks at.
    co_yield engine::WaitForEndOfFrame{};
    StartCoroutine(CheckGuide());
}

// Points the guide at the control for the current step: a list part in steps 6 and 7, a fitted
// place in 8 and 9. Any other step just gives scrolling back.
engine::Routine EquipCompPanel::CheckGuide() {
    auto common = Model<CommonModel>();
    auto equip = Model<EquipModel>();
    if (!common || !equip) co_return;
    const int32_t step = common->GuideId();
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (step == GameConst::GUIDE_6 || step == GameConst::GUIDE_7) {
        if (list == nullptr || list->ItemCount() == 0) {
            // Scrolling is locked for these steps even when there is no part to point at.
            SetMainScrollEnabled(false);
            co_return;
        }
        // The first item is the fallback target when no owned part has the compId
        // kGuideEquipCompId.
        ListItemPtr target = list->GetItem(0);
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            ListItemPtr item = list->GetItem(i);
            const ItemViewInfo* info = InfoOf(item);
            const CompEntity* part = info != nullptr ? equip->GetOwnedEquipEntity(info->equipEntityId) : nullptr;
            if (part == nullptr || part->compId != kGuideEquipCompId) continue;
            // Tag and custom object are copied out before the removal, because info points into
            // the item being removed. The part then goes back in at the top, and the loop must
            // stop since the indices have shifted.
            const int32_t tag = item->IntTag();
            std::any custom = item->CustomObject();
            list->RemoveItem(i);
            target = list->AddItemAt(0, tag, std::move(custom));
            break;
        }
        // The moved item gets a frame to receive its view before its position is read. The list is
        // then fetched again, as it may have gone during the wait.
        co_yield engine::WaitForEndOfFrame{};
        list = m_EquipListView.get();
        if (list == nullptr || !target) co_return;
        Kestrum::UI::UIListItemViewBase* view = list->ItemToView(*target);
        if (view == nullptr) co_return;
        ShowGuide(view->transform()->position(), engine::Vector3::zero());
        // Locked after the guide is placed, so the part cannot scroll away from under the pointer.
        SetMainScrollEnabled(false);
    } else if (step == GameConst::GUIDE_8 || step == GameConst::GUIDE_9) {
        // The first place with a part fitted gets the pointer, turned half round. If none has one,
        // the first list item is used, provided its part is still owned.
        for (const PlaceItemCell& cell : placeItemCells) {
            if (equip->GetUsedEquipEntity(cell.id) == nullptr || !cell.root) continue;
            ShowGuide(cell.root->position(), engine::Vector3(0.0f, 0.0f, 180.0f));
            co_return;
        }
        if (list == nullptr || list->ItemCount() == 0) co_return;
        const ItemViewInfo* info = InfoOf(list->GetItem(0));
        if (info == nullptr || equip->GetOwnedEquipEntity(info->equipEntityId) == nullptr) co_return;
        Kestrum::UI::UIListItemViewBase* view = list->ItemToView(0);
        if (view == nullptr) co_return;
        ShowGuide(view->transform()->position(), engine::Vector3(0.0f, 0.0f, 180.0f));
    } else {
        SetMainScrollEnabled(true);
    }
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipCompPanel)
