/*
 * Runs the equipment window's two tabs over one shared item list, with tab 0 for composing and tab
 * 1 handing its work to the change methods. In composing, a click on a list entry picks a main
 * part or fills a place that waits for a cost, and the selected, locked and red-dot flags on the
 * entries are recomputed from the places. A full set of places is sent to the equipment model, and
 * the proxy's event later brings the result, which starts the popup and then rebuilds the page.
 * currComposeEntity, readyEntityCount and the place cells form the shared state, so the steps that
 * change them must run before the preview, flags and buttons are refreshed. A rebuild of the list
 * resets its flags to 0, so marks that should stay have to be applied again afterwards.
 */
#include "ui/screens/hangar/EquipComposeVC.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>
#include <utility>

#include "config/AttributeLevel.h"
#include "config/BaseConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemDef.h"
#include "config/ItemUtil.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/RmtUserData.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Animation.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/EventCenter.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/EquipComposeItems.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using QVConfig::EquipData;
using QVConfig::ItemViewInfo;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;
using CompEntity = EquipData::CompEntity;

// Entry flag with three values: 0 for not placed, 1 for placed as a cost, 2 for placed as the main
// part. The locked and red-dot flags use only 0 and 1.
constexpr const char* kSelected = "selected";
constexpr const char* kLocked = "locked";
constexpr const char* kShowRedDot = "showRedDot";
// The red dot is stored under "showRedDot" but announced as "redDot", so a listener has to compare
// with this notice and not with the flag's name.
constexpr const char* kRedDotNotice = "redDot";
constexpr int32_t kPieceEquip = 2;  // the piece kind of equipment materials

using screenobjects::SetShown;

// The handler is a template argument, so each button is bound to a member of the window at compile
// time. Old listeners go first because OnPropertiesSet does this wiring at each opening; without
// that, one click would run the handler several times.
template <auto Method>
void Replace(engine::Button* button, EquipComposeVC* vc) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<Method>(vc));
}

void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

// Gives null while there is no UI manager, so callers test the result before they open or close a
// window.
Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    return ui != nullptr ? ui->frame() : nullptr;
}

// Prefers the hub controller and falls back to the UI manager. With neither present the tip is
// dropped without a log entry.
void Tip(const std::string& key) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, {});
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, {});
}

void NavigationBar(bool infoVisible, bool navVisible) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ChangeNavigationBarState(infoVisible, navVisible);
}

// A part without a definition counts as type 0. The list build starts its groups at type 1, so
// such a part gets no entry.
int32_t CompTypeOf(const CompEntity& part) { return part.ownerDef ? part.ownerDef->compType : 0; }

// The entity id has to be above 0 because the previews built for cost places carry id 0 and stand
// for no owned part.
bool IsOwnedPartInfo(const ItemViewInfo& info) { return info.isEquip() && info.equipEntityId > 0; }

// The width a box needs for its two texts and the arrow between them.
void FitBox(engine::RectTransform* box, engine::Text* a, engine::Text* b, engine::Image* arrow) {
    // The width is 30 plus both texts' preferred widths plus the arrow's width: texts of 40 and 50
    // with an arrow of 20 give 140. The texts must already hold their new values, since the
    // preferred widths are read here. A missing piece adds nothing.
    if (box == nullptr) return;
    float width = 30.0f;
    if (a != nullptr) width += a->preferredWidth();
    if (b != nullptr) width += b->preferredWidth();
    if (arrow != nullptr)
        if (auto* rect = arrow->GetComponent<engine::RectTransform>()) width += rect->sizeDelta().x;
    // Only the width changes; the box keeps the height it has.
    box->SetSizeDelta(engine::Vector2(width, box->sizeDelta().y));
}

// The grade row of a part; none (logged) for a part beyond the tables.
std::shared_ptr<const EquipData::EquipGrade> GradeDefOf(const CompEntity& part) {
    // A failed table lookup becomes a log line and a null result, so one part with bad data does
    // not stop a click or a list refresh. Callers treat null as a grade without costs or
    // materials.
    try {
        return EquipExtensions::GetGradeDef(part);
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("[EquipComposeVC] No grade row for part {0} (component {1}, grade {2}): {3}",
                                               part.id, part.compId, part.gr, e.what()));
        return nullptr;
    }
}

}  // namespace

// ---- set-up ----

void EquipComposeVC::AddListeners() {
    // The lists and cells are initialised here, ahead of the data that OnPropertiesSet and the tab
    // change put into them.
    if (Kestrum::UI::UIListView* list = m_EquipListView.get()) list->Init();
    if (Kestrum::UI::UIListView* list = m_EquipTypeListView.get()) list->Init();
    // A cell's index is its position, and index 0 is the main place. RefreshListItemStatus and
    // OnPlaceItemButtonClick both branch on that 0.
    for (size_t i = 0; i < m_UncomposePlaceViews.size(); ++i)
        if (ItemCell* cell = m_UncomposePlaceViews[i].get()) cell->Init(static_cast<int32_t>(i), true);
    // The result cells take index -1, so no test for the main place can match them, and they get
    // no button.
    if (ItemCell* cell = m_composedPlacePreview.get()) cell->Init(-1, false);
    for (size_t i = 0; i < m_UncomposePlacePopViews.size(); ++i)
        if (ItemCell* cell = m_UncomposePlacePopViews[i].get()) cell->Init(static_cast<int32_t>(i), false);
    if (ItemCell* cell = m_ComposedPlaceView.get()) cell->Init(-1, false);
}

void EquipComposeVC::RemoveListeners() {
    ListenModels(false);
    StopAllCoroutines();
}

// Removal runs for both values of the argument, so calling this twice with true still leaves each
// handler registered once. With false it stops after the removal.
void EquipComposeVC::ListenModels(bool on) {
    // The proxy of the run in progress; a handler is held once, also across runs.
    if (userDataProxy) {
        // The old proxy must be released before userDataProxy is replaced below; afterwards there
        // would be no way to reach it, and it would keep calling this window.
        userDataProxy->onEquipUpgradeGrade().RemoveListener<&EquipComposeVC::OnEquipUpgradeGrade>(this);
        userDataProxy->onEquipQuickUpgradeGrade().RemoveListener<&EquipComposeVC::OnEquipQuickUpgradeGrade>(this);
        userDataProxy->onEquipChange().RemoveListener<&EquipComposeVC::OnEquipChange>(this);
    }
    Common::EventCenter::OnChangeLanguage.RemoveListener<&EquipComposeVC::UpdateMyBagText>(this);
    // One delegate value serves both the removal and the later registration, so the two calls name
    // the same target.
    const MessageDispatcher::DelBroadcastDelivery0 refresh =
        MessageDispatcher::DelBroadcastDelivery0::Bind<&EquipComposeVC::RefreshTopInfo>(this);
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::RefreshChangeEquipNum, refresh);
    listening_ = on;
    if (!on) return;
    // The proxy is looked up again instead of reusing the held one, because the context may hold
    // another one by now.
    userDataProxy = GameContext::TryRetrieve<IModelProxy>();
    if (userDataProxy) {
        userDataProxy->onEquipUpgradeGrade().AddListener<&EquipComposeVC::OnEquipUpgradeGrade>(this);
        userDataProxy->onEquipQuickUpgradeGrade().AddListener<&EquipComposeVC::OnEquipQuickUpgradeGrade>(this);
        userDataProxy->onEquipChange().AddListener<&EquipComposeVC::OnEquipChange>(this);
    }
    Common::EventCenter::OnChangeLanguage.AddListener<&EquipComposeVC::UpdateMyBagText>(this);
    MessageDispatcher::AddListener0(QVMessage::ProductController::RefreshChangeEquipNum, refresh);
}

// Models, listeners and buttons are renewed at each opening, before the check for a return through
// the window history. Only a fresh opening goes on to reset the composing state and rebuild the
// tab.
void EquipComposeVC::OnPropertiesSet() {
    // The models of the running game, found again at each opening.
    baseConfig = GameContext::TryRetrieve<BaseConfig>();
    equipModel = GameContext::TryRetrieve<EquipModel>();
    gemModel = GameContext::TryRetrieve<GemModel>();
    talentModel = GameContext::TryRetrieve<TalentModel>();
    commonModel = GameContext::TryRetrieve<CommonModel>();
    ListenModels(true);

    Replace<&EquipComposeVC::OnBackBtnClick>(m_BackButton.get(), this);
    Replace<&EquipComposeVC::OnTipsBtnClick>(m_TipsBtn.get(), this);
    Replace<&EquipComposeVC::OnComposeBtnClick>(m_ComposeBtn.get(), this);
    Replace<&EquipComposeVC::OnClickQuickUpgradeGrade>(m_BtnQuickUpgrade.get(), this);
    Replace<&EquipComposeVC::OnCloseMergeAnimationPopBtnClick>(m_CloseMergeAnimationPopBtn.get(), this);
    Replace<&EquipComposeVC::OnChangeBtnClick>(m_ChangeBtn.get(), this);
    Replace<&EquipComposeVC::OnChangeTipsBtnClick>(m_ChangeTipsBtn.get(), this);
    Replace<&EquipComposeVC::OnChangeMainEquipBtnClick>(m_MainChangeBtn.get(), this);
    Replace<&EquipComposeVC::OnChangeAssistantEquipBtnClick>(m_AssistantChangeBtn.get(), this);
    if (Kestrum::UI::UIListView* list = m_EquipListView.get()) {
        list->onItemPointerClick.RemoveListener<&EquipComposeVC::OnEquipListViewItemClick>(this);
        list->onItemPointerClick.AddListener<&EquipComposeVC::OnEquipListViewItemClick>(this);
    }
    if (Ombrel::UIFramework::UIToggleGroup* group = m_ToggleGroup.get()) {
        group->onChanged.RemoveListener<&EquipComposeVC::OnToggleChanged>(this);
        group->onChanged.AddListener<&EquipComposeVC::OnToggleChanged>(this);
    }

    // Coming back from another window keeps the selected tab, the main part and the filled places;
    // only the navigation bar is set again.
    if (showSource() == Ombrel::UIFramework::ShowSource::History) {
        NavigationBar(true, false);
        return;
    }
    // Without these models nothing below could fill the page, so the window stays unbuilt and the
    // cause is logged.
    if (!equipModel || !commonModel) {
        engine::Debug::LogError("<color=red>[EquipComposeVC] opened before the player data exists.</color>");
        return;
    }
    // Leftovers of an earlier showing are cleared before the tab is built: the filter, the result
    // state, a running popup timer and the popup itself.
    currCompType = CompType::Unknown;
    composed = false;
    if (mergeRoutine_.IsRunning()) StopCoroutine(mergeRoutine_);
    SetShown(m_MergeAnimationPop, false);
    SetShown(m_BeforMergePlanel, false);
    SetShown(m_MergeDonePlanel, false);
    UpdateMyBagText();
    UpdatePlaceCount();
    if (Ombrel::UIFramework::UIToggleGroup* group = m_ToggleGroup.get())
        if (group->selectedIndex() != lastOpenPanelIndex) group->SetToggle(lastOpenPanelIndex, true, false);
    // The tab is built by this direct call, so the page is filled even when the toggle already
    // stands on the remembered index.
    OnToggleChanged(lastOpenPanelIndex);
    SetTypeCaption();
}

// Ends a result that is still playing. Without the stop, the timer could rebuild the page after
// the window was hidden.
void EquipComposeVC::WhileHiding() {
    composed = false;
    if (mergeRoutine_.IsRunning()) StopCoroutine(mergeRoutine_);
}

void EquipComposeVC::OnToggleChanged(int32_t index) {
    // The index must be stored first, because UpdateListData and the click handlers read it to
    // choose between composing and changing.
    lastOpenPanelIndex = index;
    // Changing tabs drops the type filter, so the drop-down, the caption and the list all start
    // from the same value.
    currCompType = CompType::Unknown;
    InitCompTypeDrop();
    if (Kestrum::UI::UIListView* types = m_EquipTypeListView.get()) types->SelectItem(static_cast<int32_t>(currCompType));
    SetTypeListShown(false);
    SetTypeCaption();
    UpdateListData(currCompType, true);
    if (index == 1) {
        RefreshTopEquip();
        RefreshTopInfo();
        if (equipModel) equipModel->GetChangeEquipNum();
        changeViews(false);
    } else if (index == 0) {
        // The places are emptied after the list has been rebuilt, and the buttons come last,
        // because the quick-upgrade test counts the parts that UpdateListData has just collected.
        CleanAllPlace(0);
        RefreshComposeBtnState();
        changeViews(true);
    }
}

// One flag drives both groups in opposite directions: true shows the composing views and hides the
// change views, false does the reverse.
void EquipComposeVC::changeViews(bool isShow) {
    for (const auto& go : m_ComposeViews) SetShown(go, isShow);
    for (const auto& go : m_ChangeViews) SetShown(go, !isShow);
}

void EquipComposeVC::OnBackBtnClick() {
    if (Ombrel::UIFramework::UIFrame* frame = Frame()) frame->CloseWindow(ScreenId());
    NavigationBar(true, true);
}

void EquipComposeVC::OnTipsBtnClick() {
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_EQUIP_UPGRADE_STAGE_RULE));
}

void EquipComposeVC::UpdateMyBagText() {
    // Gems and parts share one bag limit, so their counts are added: 30 gems and 12 parts show as
    // 42. A missing model counts as 0. The language event also calls this method, which puts the
    // text into the new language.
    const int32_t owned = (gemModel ? gemModel->GetOwnedGemCount() : 0) + (equipModel ? equipModel->GetOwnedCount() : 0);
    SetText(m_MyBagText.get(), TextLocalization::FormatLocalization("my_equip_bag", {owned, GameConst::MAX_ITEM_COUNT}));
}

void EquipComposeVC::SetTypeCaption() {
    SetText(m_TypeDropText.get(),
            TextLocalization::GetLocalization(EquipData::GetCompTypeString(static_cast<int32_t>(currCompType))));
}

void EquipComposeVC::SetTypeListShown(bool on) {
    if (Kestrum::UI::UIListView* types = m_EquipTypeListView.get()) types->gameObject()->SetActive(on);
}

// ---- comp-type drop-down ----

void EquipComposeVC::InitCompTypeDrop() {
    Kestrum::UI::UIListView* types = m_EquipTypeListView.get();
    if (types != nullptr) {
        types->RemoveAllItems();
        // Entries are added in type order from 0, so an entry's index equals its type value. The
        // tab change relies on this when it selects an entry by the current type.
        for (int32_t t = 0; t <= static_cast<int32_t>(CompType::UltimateSkill); ++t)
            types->AddItem(std::string(), std::any(static_cast<CompType>(t)));
        // This set-up runs at every tab change, so earlier listeners are cleared to keep one call
        // for each click.
        types->onItemPointerClick.RemoveAllListeners();
        types->onItemPointerClick.AddListener<&EquipComposeVC::OnCompTypeDropItemClick>(this);
    }
    SetTypeListShown(false);
    if (engine::Button* show = m_BtnShowDrop.get()) {
        show->onClick().RemoveAllListeners();
        // The handler reaches the window through this pointer and does nothing if it yields null,
        // rather than using a bare this.
        engine::Ptr<EquipComposeVC> self(this);
        show->onClick().AddListener(ButtonListener::FromLambda(this, [self] {
            EquipComposeVC* vc = self.get();
            if (vc == nullptr) return;
            if (Kestrum::UI::UIListView* list = vc->m_EquipTypeListView.get())
                list->gameObject()->SetActive(!list->gameObject()->activeSelf());
        }));
    }
}

// On the change tab a new filter rebuilds the candidates. On the compose tab the places survive
// only if the filter equals the main part's own type: with a main part of type 2, choosing 2 keeps
// the places, while choosing 0 or 3 empties them.
void EquipComposeVC::OnCompTypeDropItemClick(const ListItemPtr& itemData) {
    if (!itemData) return;
    const auto* type = std::any_cast<CompType>(&itemData->CustomObject());
    // The pointer form of any_cast gives null for a payload of another type, so such an entry is
    // ignored instead of throwing.
    if (type == nullptr) return;
    currCompType = *type;
    SetTypeCaption();
    if (lastOpenPanelIndex == 1) {
        // The transfer tab rebuilds its candidates (and drops its selection) for the new filter.
        UpdateListData(currCompType, true);
        SetTypeListShown(false);
        RefreshChangeEquipStatus();
        RefreshTopInfo();
        RefreshTopEquip();
        return;
    }
    if (currComposeEntity && static_cast<CompType>(CompTypeOf(*currComposeEntity)) == currCompType) {
        UpdateListData(currCompType, true);
        SetTypeListShown(false);
    } else {
        UpdateTopDisplay(nullptr);
    }
    // The list was rebuilt above with its flags at 0, so the marks of the places that are still
    // filled are put back, followed by the locks.
    for (const auto& cell : m_UncomposePlaceViews)
        if (cell) RefreshListItemStatus(cell.get());
    RefreshAllListItemLockStatus();
}

// ---- list build ----

void EquipComposeVC::UpdateListData(CompType compType, bool scrollToTop) {
    // The change tab has its own candidate list. Returning here leaves the composing collections
    // as they were.
    if (lastOpenPanelIndex == 1) {
        UpdateListDataByChange(compType, scrollToTop);
        return;
    }
    allComposeEnities.clear();
    normalEntities.clear();
    compTypeDic.clear();
    equipMatInfos.clear();
    compTypeEquipMatInfos.clear();
    normalInfos.clear();
    SetShown(ChangeNoEquipText, false);
    const int32_t type = static_cast<int32_t>(compType);
    if (equipModel) equipModel->GetUnderTopRatingEquipEntities(allComposeEnities, type);
    if (commonModel) commonModel->GetOwnedEquipMaterial(equipMatInfos, type);
    // The sort works on a copy, so allComposeEnities keeps the order in which the model delivered
    // it.
    normalEntities = allComposeEnities;
    EquipModel::SortEquipComp(static_cast<int32_t>(EquipModel::EquipSortType::Quality), normalEntities);
    // Parts are grouped after sorting, so each group keeps the quality order.
    for (const CompEntity& part : normalEntities) compTypeDic[CompTypeOf(part)].push_back(part);

    // Entries run type by type, with a type's parts first and its materials behind them. With
    // filter 0, parts of type 1 and materials of types 1 and 3 give: parts 1, materials 1,
    // materials 3. A type without parts gets its materials listed only under filter 0.
    for (int32_t v = 1; v <= static_cast<int32_t>(CompType::UltimateSkill); ++v) {
        compTypeEquipMatInfos.clear();
        for (const ItemViewInfo& info : equipMatInfos)
            if (info.isEquipMaterial() && info.equipCompType == v) compTypeEquipMatInfos.push_back(info);
        const bool hasMats = !compTypeEquipMatInfos.empty();
        const auto group = compTypeDic.find(v);
        if (group != compTypeDic.end() && !group->second.empty()) {
            for (CompEntity& part : group->second) {
                part.composed = false;
                // The group holds copies, so the mark has to be cleared on the entity in
                // allComposeEnities as well.
                if (CompEntity* own = ComposeEntityOf(part.id)) own->composed = false;
                normalInfos.push_back(ItemUtil::EquipToItemViewInfo(part, 1));
            }
            if (hasMats) normalInfos.insert(normalInfos.end(), compTypeEquipMatInfos.begin(), compTypeEquipMatInfos.end());
        } else if (type == 0 && hasMats) {
            normalInfos.insert(normalInfos.end(), compTypeEquipMatInfos.begin(), compTypeEquipMatInfos.end());
        }
    }
    ShowEntries(normalInfos, scrollToTop);
    UpdateMyBagText();
}

// Replaces the whole list. Entry objects from before this call no longer stand for rows, so code
// that needs a row afterwards has to look it up again.
void EquipComposeVC::ShowEntries(const std::vector<ItemViewInfo>& infos, bool scrollToTop) {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr) return;
    list->RemoveAllItems();
    for (ItemViewInfo info : infos) {
        // Each entry gets a flag map of its own: infos copied from one another share theirs.
        info.customParamDic = nullptr;
        info.SetCustomParam(kSelected, 0);
        info.SetCustomParam(kLocked, 0);
        info.SetCustomParam(kShowRedDot, 0);
        list->AddItem(std::string(), std::any(info), true);
    }
    // Callers pass false to keep the player's scroll position, for instance after the main part is
    // taken off.
    if (scrollToTop) list->ScrollTo(engine::Vector2(0.0f, 1.0f));
}

// The pointer leads into allComposeEnities and holds only until that vector is filled again; use
// it at once and do not store it.
CompEntity* EquipComposeVC::ComposeEntityOf(int32_t entityId) {
    for (CompEntity& part : allComposeEnities)
        if (part.id == entityId) return &part;
    return nullptr;
}

std::vector<ItemViewInfo> EquipComposeVC::ListedInfos() const {
    std::vector<ItemViewInfo> out;
    if (Kestrum::UI::UIListView* list = m_EquipListView.get())
        for (int32_t i = 0; i < list->ItemCount(); ++i) out.push_back(EntryInfo(i));
    return out;
}

// Returns a copy, so changing the result's plain fields does not touch the list. A missing list, a
// bad index or a payload of another type gives a default info instead of an error.
ItemViewInfo EquipComposeVC::EntryInfo(int32_t index) const {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr || index < 0 || index >= list->ItemCount()) return ItemViewInfo();
    const ListItemPtr item = list->GetItem(index);
    const auto* info = item ? std::any_cast<ItemViewInfo>(&item->CustomObject()) : nullptr;
    return info != nullptr ? *info : ItemViewInfo();
}

int32_t EquipComposeVC::IndexOfEntry(const ListItemPtr& item) const {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr || !item) return -1;
    return list->ItemIndexOf(*item);
}

// Stores the flag in the entry's info, writes the info back to the list, then notifies the entry
// so that its view can redraw. The flag names the stored value and the notice names the event;
// they differ for the red dot.
void EquipComposeVC::SetEntryFlag(int32_t index, const char* flag, int32_t value, const char* notice) {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr || index < 0 || index >= list->ItemCount()) return;
    const ListItemPtr item = list->GetItem(index);
    ItemViewInfo info = EntryInfo(index);
    // The old value is read before the write because copies of an info share one flag map; read
    // afterwards, it would already be the new value.
    const int32_t old = info.GetCustomParam(flag);
    info.SetCustomParam(flag, value);
    list->UpdateItem(index, item->IntTag(), std::any(info), item->Interactable());
    // The item is fetched again so that the notice goes to the object the list holds after the
    // update.
    if (ListItemPtr updated = list->GetItem(index)) updated->NotifyPropertyChanged(notice, std::any(value), std::any(old));
}

// ---- choosing the main part and filling places ----

void EquipComposeVC::OnEquipListViewItemClick(const ListItemPtr& itemData) {
    if (lastOpenPanelIndex == 1) {
        OnEquipListViewItemClickByChange(itemData);
        return;
    }
    const int32_t index = IndexOfEntry(itemData);
    if (index < 0) return;
    ItemViewInfo info = EntryInfo(index);
    // A locked entry ignores clicks. Placed costs stay unlocked because they still match the main
    // part's grade row, so a second click can take them off.
    if (info.GetCustomParam(kLocked) > 0) return;

    bool tookMain = false, tookMaterial = false;
    // All matching places are emptied, not just the first, since one material entry can fill
    // several places. Which kind was found decides what gets refreshed next.
    for (const auto& cellPtr : m_UncomposePlaceViews) {
        ItemCell* cell = cellPtr.get();
        if (cell == nullptr || !cell->IsFilled || !cell->IsSameWithEntityIV(info)) continue;
        (cell->Index == 0 ? tookMain : tookMaterial) = true;
        cell->TakeOffItem();
    }
    // Without its main part the whole selection ends, so the list is rebuilt with clear flags; the
    // scroll position is kept.
    if (tookMain) {
        UpdateListData(currCompType, false);
        return;
    }
    if (tookMaterial) {
        RefreshAllListItemLockStatus();
        return;
    }

    ItemCell* mainPlace = m_UncomposePlaceViews.empty() ? nullptr : m_UncomposePlaceViews[0].get();
    const CompEntity* owned = IsOwnedPartInfo(info) && equipModel ? equipModel->GetOwnedEquipEntity(info.equipEntityId) : nullptr;
    if (owned != nullptr && !currComposeEntity && mainPlace != nullptr && !mainPlace->IsFilled) {
        // The main part is held as a copy, so it does not depend on the model's pointer staying
        // valid.
        currComposeEntity = *owned;
        currComposeListItem = itemData;
        SetUpgradeInfo(true);
        // The order matters: UpdatePlaceCount adds cost places only while the main place is still
        // empty, and SetMainPlace then fills that place and uses the count.
        UpdatePlaceCount();
        SetMainPlace();
        RefreshListItemStatus(mainPlace);
    } else {
        if (!currComposeEntity) return;
        if (readyEntityCount > 1) {
            const auto grade = GradeDefOf(*currComposeEntity);
            // A material stack is spent one piece per place. A stack of 3 with two matching open
            // places fills both and leaves 1 unused; a stack of 1 fills only the first.
            int32_t left = info.count;
            for (int32_t i = 1; i < readyEntityCount && i < static_cast<int32_t>(m_UncomposePlaceViews.size()); ++i) {
                ItemCell* place = m_UncomposePlaceViews[static_cast<size_t>(i)].get();
                if (place == nullptr || place->IsFilled) continue;
                if (info.isEquip()) {
                    if (place->IsSameWithPreviewEntityIV(info)) {
                        place->TakeOnItem(info, [this](ItemCell* c) { OnPlaceItemButtonClick(c); });
                        RefreshListItemStatus(place);
                        // An owned part is a single item, so the search ends at the first place
                        // that accepts it.
                        break;
                    }
                } else if (info.isEquipMaterial() && grade) {
                    for (const EquipData::MaterialCost& mat : grade->materialId) {
                        if (!place->IsSameWithPreviewEntityIV(info) || info.id != mat.equipMatId || left < 1) continue;
                        // The placed piece becomes an info of its own with count 1. Dropping the
                        // flag map keeps it from sharing the list entry's flags.
                        ItemViewInfo one = info;
                        one.customParamDic = nullptr;
                        one.count = 1;
                        --left;
                        place->TakeOnItem(one, [this](ItemCell* c) { OnPlaceItemButtonClick(c); });
                        RefreshListItemStatus(place);
                        // This leaves only the search through the materials; the outer loop goes
                        // on to the next place with whatever is left of the stack.
                        break;
                    }
                }
            }
        }
    }
    // The preview and button depend on how many places are now filled, so they are refreshed after
    // the placing, and the locks follow.
    UpdateComposePlacePreview();
    RefreshAllListItemLockStatus();
}

// ---- place rules ----

void EquipComposeVC::UpdatePlaceCount() {
    readyEntityCount = 1;
    ItemCell* mainPlace = m_UncomposePlaceViews.empty() ? nullptr : m_UncomposePlaceViews[0].get();
    if (currComposeEntity && mainPlace != nullptr && !mainPlace->IsFilled)
        if (const auto grade = GradeDefOf(*currComposeEntity))
            for (const EquipData::EquipCost& cost : grade->cost) readyEntityCount += std::max(0, cost.equipCount);
    // A grade that needs more places than the window has is only logged here. IsComposeFull then
    // stays false, so the request is not sent.
    if (readyEntityCount > static_cast<int32_t>(m_UncomposePlaceViews.size()) && !m_UncomposePlaceViews.empty())
        engine::Debug::LogWarning(engine::Format("[EquipComposeVC] a grade asks for {0} places; the window has {1}",
                                                 readyEntityCount, m_UncomposePlaceViews.size()));
    for (size_t i = 0; i < m_UncomposePlaceViews.size(); ++i)
        if (ItemCell* cell = m_UncomposePlaceViews[i].get()) cell->SetActive(static_cast<int32_t>(i) < readyEntityCount);
}

// Builds one preview for each required part and lays them behind the main part: place 0 takes the
// main part and place k takes costIV[k - 1]. Costs of 1 and 2 parts give three previews for places
// 1 to 3.
void EquipComposeVC::SetMainPlace() {
    if (!currComposeEntity) return;
    costIV.clear();
    if (const auto grade = GradeDefOf(*currComposeEntity))
        for (const EquipData::EquipCost& cost : grade->cost)
            for (int32_t k = 0; k < cost.equipCount; ++k) {
                // The preview is derived from the main part, then set to the cost's grade, level 0
                // and count 1. Entity id 0 marks it as a requirement and not as an owned part.
                ItemViewInfo preview = ItemUtil::EquipToItemViewInfo(*currComposeEntity, cost, 1);
                preview.customParamDic = nullptr;
                preview.grade = cost.grade;
                preview.level = 0;
                preview.count = 1;
                preview.equipEntityId = 0;
                costIV.push_back(std::move(preview));
            }
    UpdateComposePlacePreview();
    const int32_t places = std::min(static_cast<int32_t>(m_UncomposePlaceViews.size()), readyEntityCount);
    for (int32_t k = 0; k < places; ++k) {
        ItemCell* cell = m_UncomposePlaceViews[static_cast<size_t>(k)].get();
        if (cell == nullptr) continue;
        if (k == 0) {
            ItemViewInfo mainInfo = ItemUtil::EquipToItemViewInfo(*currComposeEntity, 1);
            cell->TakeOnItem(mainInfo, [this](ItemCell* c) { OnPlaceItemButtonClick(c); });
        } else if (static_cast<size_t>(k - 1) < costIV.size()) {
            cell->TakeOnPreviewItem(costIV[static_cast<size_t>(k - 1)]);
        }
    }
}

// Shows the part one grade up, as a real item when all places are filled and as a preview
// otherwise. Without a main part it returns early and leaves the preview and buttons untouched.
void EquipComposeVC::UpdateComposePlacePreview() {
    if (!currComposeEntity || !equipModel) return;
    const CompEntity next = equipModel->GenerateNextGradeEquipEntity(*currComposeEntity);
    ItemViewInfo info = ItemUtil::EquipToItemViewInfo(next, 1);
    if (ItemCell* preview = m_composedPlacePreview.get()) {
        if (IsComposeFull())
            preview->TakeOnItem(info, nullptr);
        else
            preview->TakeOnPreviewItem(info);
    }
    RefreshComposeBtnState();
}

// Checks only the first readyEntityCount places. A grade without part costs needs just the main
// place, so it is full as soon as the main part is in.
bool EquipComposeVC::IsComposeFull() const {
    if (m_UncomposePlaceViews.empty()) return false;
    for (int32_t i = 0; i < readyEntityCount; ++i) {
        if (static_cast<size_t>(i) >= m_UncomposePlaceViews.size()) return false;  // a place the window lacks
        const ItemCell* cell = m_UncomposePlaceViews[static_cast<size_t>(i)].get();
        if (cell == nullptr || !cell->IsFilled) return false;
    }
    return true;
}

// The quick-upgrade test regroups the parts in allComposeEnities each time, so the list data must
// be current before this is called.
void EquipComposeVC::RefreshComposeBtnState() {
    if (ButtonPlus* button = m_ComposeBtn.get()) button->SetBtnDisplay(IsComposeFull());
    const bool quick = CheckCouldQuickUpgradeGrade(MAX_QUICK_UPGRADE_GRADE, QUICK_UPGRADE_CONSUME_COUNT);
    SetShown(m_QuickRedDot, quick);
    if (ButtonPlus* button = m_BtnQuickUpgrade.get()) button->SetBtnDisplay(quick);
}

// ---- taking items off ----

void EquipComposeVC::OnPlaceItemButtonClick(ItemCell* itemCell) {
    if (itemCell == nullptr) return;
    RefreshListItemStatus(itemCell);
    if (itemCell->Index == 0) CleanAllPlace(1);
    RefreshAllListItemLockStatus();
    UpdateComposePlacePreview();
}

// The main part is dropped first, so code reached while the places are being emptied already sees
// no selection. UpdatePlaceCount then falls back to a single place. A negative start index is
// treated as 0.
void EquipComposeVC::CleanAllPlace(int32_t startIndex) {
    currComposeEntity.reset();
    for (size_t i = static_cast<size_t>(std::max(0, startIndex)); i < m_UncomposePlaceViews.size(); ++i)
        if (ItemCell* cell = m_UncomposePlaceViews[i].get()) {
            cell->TakeOffItem();
            cell->CleanItem();
        }
    if (ItemCell* preview = m_composedPlacePreview.get()) {
        preview->TakeOffItem();
        preview->CleanItem();
    }
    UpdatePlaceCount();
    SetUpgradeInfo(false);
}

// ---- entry flags ----

void EquipComposeVC::RefreshListItemStatus(ItemCell* itemCell) {
    if (itemCell == nullptr) return;
    const ItemViewInfo& placed = itemCell->m_EntityIV;
    const int32_t index = GetListItemIndexByItemViewInfo(placed);
    if (index < 0) return;
    // Places holding the same material share one list entry, so the entry stays marked while any
    // place still has it. With material 7 in places 1 and 2, emptying place 1 leaves the mark at
    // 1.
    const bool inPlace = IsHaveSameEquipMatInCells(placed) || itemCell->IsFilled;
    const int32_t selected = itemCell->Index == 0 ? (inPlace ? 2 : 0) : (inPlace ? 1 : 0);
    SetEntryFlag(index, kSelected, selected, kSelected);
}

// Parts are matched by entity id, since two parts can share a component, while materials are
// matched by item id, since they come as stacks. The result is -1 when the filter hides the item.
int32_t EquipComposeVC::GetListItemIndexByItemViewInfo(const ItemViewInfo& itemViewInfo) const {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr) return -1;
    for (int32_t i = 0; i < list->ItemCount(); ++i) {
        const ItemViewInfo info = EntryInfo(i);
        if (info.isEquip() && itemViewInfo.isEquip() && info.equipEntityId == itemViewInfo.equipEntityId) return i;
        if (info.isEquipMaterial() && itemViewInfo.isEquipMaterial() && info.id == itemViewInfo.id) return i;
    }
    return -1;
}

bool EquipComposeVC::IsHaveSameEquipMatInCells(const ItemViewInfo& itemViewInfo) const {
    if (!itemViewInfo.isEquipMaterial()) return false;
    for (const auto& cellPtr : m_UncomposePlaceViews) {
        const ItemCell* cell = cellPtr.get();
        if (cell != nullptr && cell->IsFilled && cell->m_EntityIV.isEquipMaterial() && cell->m_EntityIV.id == itemViewInfo.id)
            return true;
    }
    return false;
}

void EquipComposeVC::UpdateItemLockStage(int32_t index, bool isLocked) {
    // Writes only when the value changes, which spares the list an update and the view a redraw
    // for entries that stay the same.
    if (EntryInfo(index).GetCustomParam(kLocked) != (isLocked ? 1 : 0)) SetEntryFlag(index, kLocked, isLocked ? 1 : 0, kLocked);
}

void EquipComposeVC::UpdateItemRedSpotStage(int32_t index, bool showRedDot) {
    if (EntryInfo(index).GetCustomParam(kShowRedDot) != (showRedDot ? 1 : 0))
        SetEntryFlag(index, kShowRedDot, showRedDot ? 1 : 0, kRedDotNotice);
}

// Recomputes each entry's lock and red dot from the main part's grade row and collects the usable
// entries for RearrangeList. Without a main part both flags are cleared everywhere and the order
// stays.
void EquipComposeVC::RefreshAllListItemLockStatus() {
    enabledMatiralItemList.clear();
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr) return;
    if (!currComposeEntity) {
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            UpdateItemLockStage(i, false);
            UpdateItemRedSpotStage(i, false);
        }
        for (CompEntity& part : allComposeEnities) part.locked = false;
        return;
    }
    const CompEntity& main = *currComposeEntity;
    const auto grade = GradeDefOf(main);
    for (int32_t i = 0; i < list->ItemCount(); ++i) {
        const ItemViewInfo info = EntryInfo(i);
        if (info.isEquip()) {
            // The main part's own entry is skipped, so it does not lock itself and can be clicked
            // again to take it off.
            if (info.equipEntityId == main.id) continue;
            CompEntity* part = ComposeEntityOf(info.equipEntityId);
            if (part == nullptr) continue;
            if (grade) {
                for (const EquipData::EquipCost& cost : grade->cost) {
                    // A cost with a part type accepts any part of that type; a cost with type 0
                    // accepts only the main part's own component. The grade must match exactly:
                    // for a type 0 cost of grade 3, the same component at grade 3 is usable and at
                    // grade 2 it is locked.
                    const bool matches = (cost.equipType != 0 && CompTypeOf(*part) == cost.equipType) ||
                                         (cost.equipType == 0 && part->compId == main.compId);
                    part->locked = !matches || part->gr != cost.grade;
                    // Stops at the first cost that accepts the part; otherwise a later cost that
                    // does not match would lock it again.
                    if (matches && part->gr == cost.grade) break;
                }
            }
            if (!part->locked) enabledMatiralItemList.push_back(list->GetItem(i));
            UpdateItemRedSpotStage(i, !part->locked);
            UpdateItemLockStage(i, part->locked);
        } else if (info.isEquipMaterial()) {
            bool usable = false;
            // A material is usable if it appears anywhere in the grade row's material list.
            if (grade)
                for (const EquipData::MaterialCost& mat : grade->materialId) usable = usable || mat.equipMatId == info.id;
            if (usable) enabledMatiralItemList.push_back(list->GetItem(i));
            UpdateItemRedSpotStage(i, usable);
            UpdateItemLockStage(i, !usable);
        }
    }
    RearrangeList();
}

// Moves the usable entries directly behind the main part and keeps their order. With the main part
// at 2 and usable entries at 5 and 7, they end at 3 and 4. If the main entry is not found in the
// list, nothing moves.
void EquipComposeVC::RearrangeList() {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr || !currComposeListItem) return;
    const int32_t m = IndexOfEntry(currComposeListItem);
    if (m < 0) return;
    int32_t count = 0;
    for (const ListItemPtr& entry : enabledMatiralItemList) {
        // The index is looked up anew in each pass, because earlier moves shift the rows. Entries
        // before the main part stay where they are.
        const int32_t index = IndexOfEntry(entry);
        if (index <= m) continue;
        const ItemViewInfo info = EntryInfo(index);
        list->RemoveItem(index);
        list->AddItemAt(m + count + 1, 0, std::any(info), true);
        ++count;
    }
}

// ---- upgrade preview ----

void EquipComposeVC::FillLevelBlock(const CompEntity& oldPart, const CompEntity& newPart, engine::Text* oldLv,
                                    engine::Text* newLv, engine::Image* lvArrow, engine::RectTransform* lvBox,
                                    engine::Text* paramName, engine::Text* oldParam, engine::Text* newParam,
                                    engine::Image* paramArrow, engine::RectTransform* paramBox) {
    // Table lookups in here may throw. The error is logged, and the texts set up to that point
    // remain.
    try {
        int32_t oldIn = 0, oldMax = 0, newIn = 0, newMax = 0;
        EquipExtensions::GetLvInGrade(oldPart, oldIn, oldMax);
        EquipExtensions::GetLvInGrade(newPart, newIn, newMax);
        SetText(oldLv, std::to_string(oldIn));
        SetText(newLv, std::to_string(newIn));
        // The box is fitted only after both texts are set, because its width comes from them.
        FitBox(lvBox, oldLv, newLv, lvArrow);
        const EquipData::CompDef* def = oldPart.ownerDef.get();
        // Without the old part's definition there is no key or coefficient, so the level texts are
        // filled and the parameter texts are left as they were.
        if (def == nullptr) return;
        const std::string key = def->pointKeys.empty() ? std::string() : def->pointKeys.front();
        // The caption comes from the new part's definition, with the old one as fallback, while
        // the value key comes from the old part for both sides, so the two numbers compare the
        // same attribute.
        const EquipData::CompDef* newDef = newPart.ownerDef ? newPart.ownerDef.get() : def;
        SetText(paramName, newDef->pointNames.empty() ? std::string()
                                                      : TextLocalization::GetLocalization(newDef->pointNames.front()));
        const auto oldAttr = EquipExtensions::GetAttrLevel(oldPart);
        const auto newAttr = EquipExtensions::GetAttrLevel(newPart);
        const float k = def->showCoefficient;
        // The point value is scaled and then rounded down: 25 with a coefficient of 0.5 gives 12.5
        // and shows 12. A part without an attribute row shows 0.
        const int32_t v = oldAttr ? engine::Mathf::FloorToInt(k * AttributeExt::GetPointValue(*oldAttr, key)) : 0;
        const int32_t w = newAttr ? engine::Mathf::FloorToInt(k * AttributeExt::GetPointValue(*newAttr, key)) : 0;
        SetText(oldParam, std::to_string(v));
        SetText(newParam, std::to_string(w));
        FitBox(paramBox, oldParam, newParam, paramArrow);
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("[EquipComposeVC] part {0} (component {1}, grade {2}): {3}", oldPart.id,
                                               oldPart.compId, oldPart.gr, e.what()));
    }
}

// Compares the main part with the model's generated next grade, so currComposeEntity must be set
// before this is called with true. Hiding needs no part.
void EquipComposeVC::SetUpgradeInfo(bool isShow) {
    SetShown(m_PreviewInfoObj, isShow);
    if (!isShow || !currComposeEntity || !equipModel) return;
    const CompEntity next = equipModel->GenerateNextGradeEquipEntity(*currComposeEntity);
    FillLevelBlock(*currComposeEntity, next, m_PreviewOldLvText.get(), m_PreviewNewLvText.get(), m_PreviewLvArrowImg.get(),
                   m_PreviewLvChangeBox.get(), m_PreviewParamNameText.get(), m_PreviewOldParamText.get(),
                   m_PreviewNewParamText.get(), m_PreviewParamArrowImg.get(), m_PreviewParamChangeBox.get());
}

// ---- compose request and result ----

void EquipComposeVC::OnComposeBtnClick() {
    // While a finished upgrade is still being shown, further clicks send nothing.
    if (composed) return;
    compEntityIds.clear();
    equipMats.clear();
    equipMatDic.clear();
    // Places are read in order, so the main part's id comes first in compEntityIds.
    for (const auto& cellPtr : m_UncomposePlaceViews) {
        const ItemCell* cell = cellPtr.get();
        if (cell == nullptr || !cell->IsFilled) continue;
        const ItemViewInfo& info = cell->m_EntityIV;
        if (info.isEquip()) {
            compEntityIds.push_back(info.equipEntityId);
        } else if (info.isEquipMaterial()) {
            // Equal materials are added up into one record: material 7 in two places, one piece
            // each, is sent as id 7 with count 2.
            auto it = std::find_if(equipMatDic.begin(), equipMatDic.end(), [&](const auto& p) { return p.first == info.id; });
            if (it == equipMatDic.end())
                equipMatDic.emplace_back(info.id, info.count);
            else
                it->second += info.count;
        }
    }
    for (const auto& [id, count] : equipMatDic) {
        PrstData::PieceRecord piece;
        piece.pieceType = kPieceEquip;
        piece.id = id;
        piece.count = count;
        equipMats.push_back(piece);
    }
    // This test is needed even though the button shows the same state, because the click handler
    // still runs when the set is incomplete; the player then gets a tip.
    if (!IsComposeFull()) {
        Tip("cant_merge_tips");
        return;
    }
    if (auto power = GameContext::TryRetrieve<CombatPowerModel>()) power->SetComposeOldPower();
    // The window does not change here. The upgraded part arrives through onEquipUpgradeGrade,
    // which ends in OnEquipUpgradeGrade.
    if (equipModel) equipModel->UpgradeGradeEquipComp(compEntityIds, equipMats);
}

void EquipComposeVC::OnEquipUpgradeGrade(const QVConfig::EquipData::UpgradeGradeData& data) {
    // The payload has no type of its own, so this cast relies on the sender having put an
    // EquipComp there. The part itself is then read from the model by its id.
    const auto* comp = static_cast<const RmtUserData::EquipComp*>(data.newComp.get());
    if (comp == nullptr || !equipModel) return;
    // Must be set before UpdateTopDisplay, which shows the result only when this flag and the data
    // are both present.
    composed = true;
    const CompEntity* part = equipModel->GetOwnedEquipEntity(comp->id);
    if (part == nullptr) return;
    // A copy is kept so that the tracking below does not read through the model's pointer after
    // the display has been updated.
    const CompEntity made = *part;
    UpdateTopDisplay(&data);
    int32_t grade = 0, rarity = 0, star = 0, level = 0;
    EquipExtensions::GetGrade(made, grade, rarity, star, level);
    Veltrane::Data::AnalyticsProxy::TrackEquipUpgradeGrade(comp->comp_id, grade, rarity, star, level);
}

// Has two modes. With a result it opens the popup and fills it; without one it rebuilds the list
// and empties the places. The type drop-down and the end of the popup use the second mode.
void EquipComposeVC::UpdateTopDisplay(const QVConfig::EquipData::UpgradeGradeData* data) {
    if (composed && data != nullptr) {
        SetShown(m_MergeAnimationPop, true);
        ReplayAnimation();
        const auto* comp = static_cast<const RmtUserData::EquipComp*>(data->newComp.get());
        const CompEntity* part = comp != nullptr && equipModel ? equipModel->GetOwnedEquipEntity(comp->id) : nullptr;
        if (part != nullptr)
            if (ItemCell* cell = m_ComposedPlaceView.get()) cell->TakeOnItem(ItemUtil::EquipToItemViewInfo(*part, 1), nullptr);
        SetNewEquipInfo(*data);
    } else {
        UpdateListData(currCompType, true);
        SetTypeListShown(false);
        SetShown(m_BtnShowDrop, true);
        CleanAllPlace(0);
    }
    RefreshComposeBtnState();
}

void EquipComposeVC::ReplayAnimation() {
    if (engine::Animation* anim = m_MergeAnimation.get()) {
        // Each clip is sampled at time 0 and switched off again, which puts the animated objects
        // back to their first frame before the real playback. Otherwise a second result could
        // start from the last pose.
        for (engine::AnimationState* state : anim->states()) {
            if (state == nullptr) continue;
            anim->Play(state->name());
            state->SetTime(0.0f);
            anim->Sample();
            state->SetEnabled(false);
        }
        anim->Play();
    }
    // The popup's end comes after its clips' length; a popup without clips shows for a fixed while.
    if (mergeRoutine_.IsRunning()) StopCoroutine(mergeRoutine_);
    mergeRoutine_ = StartCoroutine(MergeAnimationRoutine());
}

engine::Routine EquipComposeVC::MergeAnimationRoutine() {
    float length = 0.0f;
    if (engine::Animation* anim = m_MergeAnimation.get())
        for (engine::AnimationState* state : anim->states())
            if (state != nullptr) length = std::max(length, state->length());
    // Waits for the longest clip: lengths of 0.8 and 1.5 seconds give 1.5. The fallback applies
    // only when no clip has a length.
    co_yield engine::WaitForSeconds{length > 0.0f ? length : kMergeAnimationFallbackSec};
    MergeAnimationDone();
}

// Clearing the flag allows the popup to be closed and another request to be sent. The page behind
// is reset now, while the popup stays open until the player closes it.
void EquipComposeVC::MergeAnimationDone() {
    if (!composed) return;
    composed = false;
    UpdateTopDisplay(nullptr);
}

void EquipComposeVC::OnCloseMergeAnimationPopBtnClick() {
    // The close button does nothing until MergeAnimationDone has run, so the animation cannot be
    // skipped.
    if (!composed) SetShown(m_MergeAnimationPop, false);
}

void EquipComposeVC::SetNewEquipInfo(const QVConfig::EquipData::UpgradeGradeData& data) {
    const auto* comp = static_cast<const RmtUserData::EquipComp*>(data.newComp.get());
    const CompEntity* made = comp != nullptr && equipModel ? equipModel->GetOwnedEquipEntity(comp->id) : nullptr;
    if (made == nullptr) return;
    const CompEntity newPart = *made;
    SetText(m_EquipNameText.get(), TextLocalization::GetLocalization(EquipExtensions::GetName(newPart)));
    // If the old entity came without a definition, the new part stands in for it, and both sides
    // then show the same numbers.
    FillLevelBlock(data.oldEntity.ownerDef ? data.oldEntity : newPart, newPart, m_OldLvText.get(), m_NewLvText.get(),
                   m_LvArrowImg.get(), m_LvChangeBox.get(), m_ParamNameText.get(), m_OldParamText.get(),
                   m_NewParamText.get(), m_ParamArrowImg.get(), m_ParamChangeBox.get());

    int32_t stars = 0, moduleType = 0, moduleCount = 0;
    // Picks the returned stars and the returned module out of the bundles. Values are assigned and
    // not added, so with several bundles of one kind the last one counts.
    if (const auto* items = static_cast<const RmtUserData::ItemData*>(data.returnItems.get()))
        for (const QVConfig::ItemDropBundle& bundle : items->ToItemDropBundles()) {
            if (bundle.itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Star)) stars = bundle.itemCount;
            if (ItemUtil::IsEquipModule(bundle.itemType)) {
                moduleType = bundle.itemType;
                moduleCount = bundle.itemCount;
            }
        }
    // The text is set before its preferred width is read. A text of 24 and an icon of 30 give a
    // box 64 wide, counting the fixed 10.
    SetText(m_BackStarText.get(), "x" + std::to_string(stars));
    if (engine::RectTransform* box = m_BackStarBox.get()) {
        float width = 10.0f + (m_BackStarText ? m_BackStarText->preferredWidth() : 0.0f);
        if (m_BackStarImg)
            if (auto* rect = m_BackStarImg->GetComponent<engine::RectTransform>()) width += rect->sizeDelta().x;
        box->SetSizeDelta(engine::Vector2(width, box->sizeDelta().y));
        box->gameObject()->SetActive(stars > 0);
    }
    // A type of 0 means that no module came back; the box is then hidden and its text and icon are
    // left alone.
    const bool module = moduleType != 0 && moduleCount != 0;
    if (engine::RectTransform* box = m_BackModuleBox.get()) {
        box->gameObject()->SetActive(module);
        if (module) {
            SetText(m_BackModuleText.get(), "x" + std::to_string(moduleCount));
            if (baseConfig && m_BackModuleImg)
                if (const auto def = baseConfig->GetItemDef(static_cast<Veltrane::Data::ItemType>(moduleType)))
                    m_BackModuleImg->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, def->iconRes));
            float width = 10.0f + (m_BackModuleText ? m_BackModuleText->preferredWidth() : 0.0f);
            if (m_BackModuleImg)
                if (auto* rect = m_BackModuleImg->GetComponent<engine::RectTransform>()) width += rect->sizeDelta().x;
            box->SetSizeDelta(engine::Vector2(width, box->sizeDelta().y));
        }
    }
    SetShown(m_backDesc, stars > 0 && module);
}

// ---- quick grade upgrade ----

void EquipComposeVC::CollectEquipEntityByRating(int32_t rating) {
    collectEquipListTemp.clear();
    for (const CompEntity& part : allComposeEnities)
        if (part.gr <= rating) collectEquipListTemp.push_back(part);
    std::stable_sort(collectEquipListTemp.begin(), collectEquipListTemp.end(), [](const CompEntity& a, const CompEntity& b) {
        if (a.gr != b.gr) return a.gr > b.gr;
        if (a.compId != b.compId) return a.compId < b.compId;
        int32_t al = 0, am = 0, bl = 0, bm = 0;
        EquipExtensions::GetLvInGrade(a, al, am);
        EquipExtensions::GetLvInGrade(b, bl, bm);
        return al > bl;
    });
    // Groups are kept in a vector and not in a map, so they stay in sorted order, with the highest
    // grade first.
    collectEquipEntityDictTemp.clear();
    for (const CompEntity& part : collectEquipListTemp) {
        const std::string key = engine::Format("{0}_{1}", part.gr, part.compId);
        auto it = std::find_if(collectEquipEntityDictTemp.begin(), collectEquipEntityDictTemp.end(),
                               [&](const auto& group) { return group.first == key; });
        if (it == collectEquipEntityDictTemp.end())
            collectEquipEntityDictTemp.emplace_back(key, std::vector<CompEntity>{part});
        else
            it->second.push_back(part);
    }
}

// Besides answering, this refills the groups, and OnClickQuickUpgradeGrade uses those same groups
// right after the call.
bool EquipComposeVC::CheckCouldQuickUpgradeGrade(int32_t rating, int32_t count) {
    CollectEquipEntityByRating(rating);
    for (const auto& [key, group] : collectEquipEntityDictTemp)
        if (static_cast<int32_t>(group.size()) >= count) return true;
    return false;
}

// Splits each group into sets of three, pairing a high-level part from the front with two
// low-level parts from the back. With count 3 and seven parts the sets are 0, 6, 5 and 1, 4, 3;
// part 2 is left over. The index steps assume a count of 3, so another count needs another
// formula.
void EquipComposeVC::FinalCollectQuickUpgradeGradeList(int32_t count) {
    finalCollectQuickUpgradeGradeList.clear();
    if (count <= 0) return;
    for (const auto& [key, group] : collectEquipEntityDictTemp) {
        const int32_t n = static_cast<int32_t>(group.size());
        for (int32_t t = 0; n - count * t >= count; ++t)
            finalCollectQuickUpgradeGradeList.push_back({group[static_cast<size_t>(t)],
                                                         group[static_cast<size_t>(n - 1 - 2 * t)],
                                                         group[static_cast<size_t>(n - 2 - 2 * t)]});
    }
}

void EquipComposeVC::OnClickQuickUpgradeGrade() {
    // The check must come first, even if the button already looks disabled, because it builds the
    // groups that the next call splits.
    if (!CheckCouldQuickUpgradeGrade(MAX_QUICK_UPGRADE_GRADE, QUICK_UPGRADE_CONSUME_COUNT)) return;
    FinalCollectQuickUpgradeGradeList(QUICK_UPGRADE_CONSUME_COUNT);
    auto props = std::make_shared<QuickUpgradeGradeProperties>();
    for (const std::vector<CompEntity>& triple : finalCollectQuickUpgradeGradeList) {
        RmtUserData::QuickEquipGradeUpgrade upgrade;
        // The ids keep the order of the set, so the highest-level part leads each upgrade.
        for (const CompEntity& part : triple) upgrade.equip_ids.push_back(part.id);
        props->quickUpgradeDataArray.push_back(std::move(upgrade));
    }
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (frame != nullptr) ViewConst::Bind(nullptr, *props);
    if (frame != nullptr)
        frame->OpenWindow(std::string(ViewConst::VIEW_QUICK_UPGRADE_GRADE), props);
    else
        engine::Debug::LogError("<color=red>[EquipComposeVC] no frame to open QuickUpgradeGradeView.</color>");
}

// Handles the answer to a quick upgrade: each new part that the model knows is tracked, the page
// is rebuilt without a selection, and the result window opens with the returned items.
void EquipComposeVC::OnEquipQuickUpgradeGrade(const QVConfig::EquipData::QuickUpgradeGradeData& result) {
    if (const auto* server = static_cast<const RmtUserData::QuickEquipGradeUpgradeResult*>(result.serverResult.get()))
        for (const RmtUserData::EquipComp& c : server->new_equip_comp_list) {
            const CompEntity* part = equipModel ? equipModel->GetOwnedEquipEntity(c.id) : nullptr;
            if (part == nullptr) continue;
            int32_t grade = 0, rarity = 0, star = 0, level = 0;
            EquipExtensions::GetGrade(*part, grade, rarity, star, level);
            Veltrane::Data::AnalyticsProxy::TrackEquipUpgradeGrade(c.comp_id, grade, rarity, star, level);
        }
    // The parts used up are gone, so the list is read again before the places are emptied and the
    // quick button is tested.
    UpdateListData(currCompType, true);
    SetTypeListShown(false);
    SetShown(m_BtnShowDrop, true);
    CleanAllPlace(0);
    RefreshComposeBtnState();
    ItemDropBundleListTemp = result.itemDropBundleArray;
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_QUICK_UPGRADE_GRADE_RESULT),
                                    ScriptFields{{"dropItems", std::any(ItemDropBundleListTemp)}});
}

ENGINE_COMPONENT_DEFINE(EquipComposeVC)
