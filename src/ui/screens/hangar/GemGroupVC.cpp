/*
 * Draws the sockets of a gem group in two places, the tab's cell and the group window. The cell
 * keeps a copy of the group it was given and passes it to the hub when tapped; the window looks
 * that group up again in the model before it shows anything. It then loads the owned gems, fills
 * the slots, drops the socketed gems from the owned list and only then loads the grid, because the
 * grid's cells read that list by index. The attribute texts come last, and a coroutine settles
 * their layout at the end of the frame.
 */
#include "ui/screens/hangar/GemGroupVC.h"

#include <algorithm>
#include <string>

#include "data/GemModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGemScreensHub.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/widgets/GridView.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/GemSlot.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using CombineAttrUtil = CombineAttr::CombineAttrUtil;

void Rebind(engine::Button* button, Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

void SetKey(TextLocalization* label, const std::string& key) {
    if (label == nullptr) return;
    label->isDynamic = false;
    label->SetKey(key, true);
    if (!TextLocalization::HasGetLocalization()) label->SetText(key);
}

void ChangeNavigationBar(bool info, bool nav) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ChangeNavigationBarState(info, nav);
}

}  // namespace

namespace gemscreens {

// The first group with an equal definition id wins. A group without a definition can't be matched
// and comes back as a copy of the argument, as it does when there is no model.
std::shared_ptr<GemData::GemGroupEntity> CurrentGroup(const GemData::GemGroupEntity* group) {
    if (group == nullptr) return nullptr;
    if (auto model = GameContext::TryRetrieve<GemModel>()) {
        std::vector<const GemData::GemGroupEntity*> groups;
        model->GetGemGroupEntities(groups);
        for (const GemData::GemGroupEntity* live : groups)
            if (live && live->def && group->def && live->def->id == group->def->id)
                return std::make_shared<GemData::GemGroupEntity>(*live);
    }
    return std::make_shared<GemData::GemGroupEntity>(*group);
}

// The result is a valid bound for both lists: 5 slots and 3 sockets give 3, and so do 3 slots and
// 5 sockets.
size_t SocketSlotCount(const GemData::GemGroupEntity* group, size_t slots) {
    return group == nullptr ? 0 : std::min(slots, group->gemSlotEntities.size());
}

}  // namespace gemscreens

// ---- the gem tab's cell ----

void GemGroupCell::Awake() {
    Rebind(cellBtn.get(), Listener::Bind<&GemGroupCell::ShowGemGroupView>(this));
}

void GemGroupCell::Init(const GemData::GemGroupEntity& group) {
    // The caller passes a group owned by the model, so the cell keeps its own copy for later
    // refreshes and for the tap.
    groupEntity = std::make_shared<GemData::GemGroupEntity>(group);
    Refresh();
}

void GemGroupCell::Refresh() {
    if (!groupEntity) return;
    const size_t sockets = gemscreens::SocketSlotCount(groupEntity.get(), gemSlots.size());
    for (size_t i = 0; i < gemSlots.size(); ++i) {
        GemSlot* slot = gemSlots[i].get();
        if (slot == nullptr) continue;
        slot->gameObject()->SetActive(i < sockets);
        if (i >= sockets) {
            // GemMainPanel::CheckRedDot asks the model about each slot that holds a socket, so a
            // hidden slot must not keep one from an earlier group.
            slot->slotEntity.reset();
            continue;
        }
        const GemData::GemSlotEntity& socket = groupEntity->gemSlotEntities[i];
        slot->Refresh(socket.gemEntity(), false);
        slot->slotEntity = socket;
    }
    if (groupEntity->def) SetKey(titleText.get(), groupEntity->def->nameKey);
}

// The cell's copy may have aged by the time of the tap; the window replaces it through
// CurrentGroup when it opens.
void GemGroupCell::ShowGemGroupView() {
    ChangeNavigationBar(true, false);
    if (auto hub = GameContext::TryRetrieve<IGemScreensHub>()) hub->ShowGemGroupView(groupEntity);
}

// ---- the group window ----

void GemGroupVC::AddListeners() {
    Rebind(backBtn.get(), Listener::Bind<&GemGroupVC::OnClickBackBtn>(this));
    Rebind(mergeBtn.get(), Listener::Bind<&GemGroupVC::OnClickMergeBtn>(this));
    // The grid makes and fills its cells through these two callbacks; the index it passes is a
    // position in ownedGemEntities.
    if (GridView* grid = gemGridView.get()) {
        grid->onCreateItem = [this] { return OnCreateGemCell(); };
        grid->onUpdateItem = [this](engine::GameObject* cell, int32_t index) { OnUpdateGemCell(cell, index); };
    }
}

void GemGroupVC::OnPropertiesSet() {
    const std::shared_ptr<GemGroupProperties>& p = Properties();
    // Cleared ahead of the early return below, so an opening without a group keeps no gems from
    // the previous one.
    ownedGemEntities.clear();
    groupEntity = gemscreens::CurrentGroup(p ? p->groupEntity.get() : nullptr);
    std::shared_ptr<GemModel> model = p && p->gemModel ? p->gemModel : GameContext::TryRetrieve<GemModel>();
    // The definition is required as well, since the group type and the title are read from it.
    if (!groupEntity || !groupEntity->def) {
        engine::Debug::LogError("[GemGroupVC] opened without a gem group; nothing to show");
        return;
    }
    if (model) model->GetOwnedGemsByGroupType(ownedGemEntities, groupEntity->def->groupType, false);
    SetKey(titleText.get(), groupEntity->def->nameKey);
    RefreshGemSlots();
    // Has to stand between loading the owned gems and RefreshGemGrid, which takes its cell count
    // from the list; run later, the grid would count gems already in sockets.
    ExcludeGemsInSlots();
    RefreshGemGrid();
    RefreshAttrText();
    // An inactive object can't run a coroutine; in that case OnEnable starts it.
    if (gameObject()->activeInHierarchy()) StartCoroutine(WaitEndOfFrame());
    // The dot is cleared before the badge event is raised, because listeners such as GemMainPanel
    // answer by asking the model again and would otherwise find the old dot.
    if (model) model->ClearGroupRedDot(groupEntity->def->groupType);
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) {
        hub->onViewBadgeStageChanged().Invoke(Veltrane::BattleCore::ViewBadgeFlag::Gem);
        hub->ChangeNavigationBarState(true, false);
    }
}

void GemGroupVC::OnEnable() {
    AWindowControllerT::OnEnable();
    // Covers the window becoming active again while it counts as showing, when OnPropertiesSet
    // could not start the routine or does not run.
    if (showing()) StartCoroutine(WaitEndOfFrame());
}

void GemGroupVC::RefreshGemSlots() {
    const size_t sockets = gemscreens::SocketSlotCount(groupEntity.get(), gemSlots.size());
    for (size_t i = 0; i < gemSlots.size(); ++i) {
        GemSlot* slot = gemSlots[i].get();
        if (slot == nullptr) continue;
        slot->gameObject()->SetActive(i < sockets);
        if (i >= sockets) continue;
        const GemData::GemSlotEntity& socket = groupEntity->gemSlotEntities[i];
        slot->slotEntity = socket;
        // A filled socket opens the gem's details on a tap. An empty one gets no handler and is
        // made non-interactive instead.
        if (const GemData::GemEntity* gem = socket.gemEntity()) {
            slot->Refresh(gem, true);
            slot->OnClickSlotBtnAction = [this](GemSlot* s) { OnClickGemSlot(s); };
        } else {
            slot->Refresh(nullptr, false);
            slot->SetBtnInteractive(false);
        }
    }
}

// Gems are matched by unique id, so a loose gem with the same definition as a socketed one stays
// in the grid.
void GemGroupVC::ExcludeGemsInSlots() {
    for (const GemData::GemSlotEntity& socket : groupEntity->gemSlotEntities) {
        const GemData::GemEntity* gem = socket.gemEntity();
        if (gem == nullptr) continue;
        // Runs from the back, so an erase shifts only elements already checked: three gems are
        // visited as 2, 1, 0. The test comes before the decrement takes effect, so an empty list
        // ends at once without an index below zero.
        for (size_t i = ownedGemEntities.size(); i-- > 0;)
            if (ownedGemEntities[i].uniqueId == gem->uniqueId)
                ownedGemEntities.erase(ownedGemEntities.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GemGroupVC::RefreshGemGrid() {
    GridView* grid = gemGridView.get();
    if (grid == nullptr) return;
    const auto count = static_cast<int32_t>(ownedGemEntities.size());
    // The grid is initialised once; later openings of the same window only reload it with the new
    // count.
    if (grid->isInited)
        grid->Reload(count);
    else
        grid->Init(count);
}

// Builds two texts: the summed attributes of the socketed gems, and the group's own attributes
// with the active ones in white above the inactive ones in gray.
void GemGroupVC::RefreshAttrText() {
    gemsCombineAttrs.clear();
    for (const GemData::GemSlotEntity& socket : groupEntity->gemSlotEntities)
        if (const GemData::GemEntity* gem = socket.gemEntity()) gem->ExtractAttrDefToAttrs(gemsCombineAttrs);
    screentexts::SetDynamicText(gemAttrText.get(),
                                CombineAttrUtil::GetFormattedDescStringList(gemsCombineAttrs, "white", false));
    groupCombineAttrs.clear();
    groupEntity->ExtractAttrDefToAttrs(groupCombineAttrs, false);
    std::string text = CombineAttrUtil::GetFormattedDescStringList(groupCombineAttrs, "white", false);
    // The active part is already in the text, so the list can be reused. Without this clear the
    // active attributes would appear a second time in gray.
    groupCombineAttrs.clear();
    groupEntity->ExtarctNotActiveDefToAttrs(groupCombineAttrs, false);
    // The line break is added only when both parts have content, so a group with one kind has no
    // blank line.
    if (!text.empty() && !groupCombineAttrs.empty()) text += "\n";
    text += CombineAttrUtil::GetFormattedDescStringList(groupCombineAttrs, "gray", true);
    screentexts::SetDynamicText(gemGroupAttrText.get(), text);
}

// The texts are set in the same frame, so the layout is rebuilt once that frame ends. The rebuild
// comes before the scroll, because the scroll position is relative to the content's height; 1.0 is
// the top.
engine::Routine GemGroupVC::WaitEndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    if (engine::LayoutGroup* layout = attrlayoutGroup.get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            dynamic_cast<engine::RectTransform*>(layout->transform()));
    if (engine::ScrollRect* scroll = attrListScrollRect.get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

// Serves both the socket slots and the grid cells. The gem is copied, so the detail window does
// not depend on a slot that may be refilled while it is open.
void GemGroupVC::OnClickGemSlot(GemSlot* slot) {
    if (slot == nullptr || !slot->gemEntity) return;
    if (auto hub = GameContext::TryRetrieve<IGemScreensHub>())
        hub->ShowGemDetailView(std::make_shared<GemData::GemEntity>(*slot->gemEntity), groupEntity);
}

void GemGroupVC::OnClickBackBtn() {
    UI_Close();
    // Brings back the navigation bar that was hidden when the group was opened.
    ChangeNavigationBar(true, true);
}

void GemGroupVC::OnClickMergeBtn() {
    if (auto hub = GameContext::TryRetrieve<IGemScreensHub>()) hub->ShowGemMergeView();
}

engine::GameObject* GemGroupVC::OnCreateGemCell() {
    return MakeGemCell(gemGridItem.get(), [this](GemSlot* s) { OnClickGemSlot(s); });
}

// An index outside the list, or a cell without a GemSlot, leaves the cell as it is.
void GemGroupVC::OnUpdateGemCell(engine::GameObject* cell, int32_t index) {
    auto* slot = cell != nullptr ? cell->GetComponent<GemSlot>() : nullptr;
    if (slot == nullptr || index < 0 || static_cast<size_t>(index) >= ownedGemEntities.size()) return;
    slot->Refresh(&ownedGemEntities[static_cast<size_t>(index)], true);
}

ENGINE_COMPONENT_DEFINE(GemGroupCell)
ENGINE_COMPONENT_DEFINE(GemGroupVC)
