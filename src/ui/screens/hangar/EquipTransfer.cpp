// The compose window's transfer tab: two owned parts of one type, grade 4 or more and in no suit, are
// chosen (the main part first) and sent to the server, which decides what moves between them. Free while
// the server's count is below the day's free transfers, paid in diamonds (after a confirmation the player
// may switch off for the day) otherwise.

#include <algorithm>
#include <any>
#include <string>

#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "engine/core/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/EquipComposeVC.h"

namespace {

using QVConfig::EquipData;
using QVConfig::ItemViewInfo;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;
using CompEntity = EquipData::CompEntity;

// The check is inclusive: a part of grade 4 is listed and one of grade 3 is not.
constexpr int32_t kMinTransferGrade = 4;
constexpr const char* kSelected = "selected";
constexpr const char* kLocked = "locked";

// Falls back to the UI manager when no hub controller is registered; with neither present the tip
// is dropped silently.
void Tip(const std::string& key) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, {});
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, {});
}

using screenobjects::SetShown;

// A part without an owner definition counts as type 0. That is also the value
// UpdateListDataByChange reads as "no filter", so such a part can pass only while the list is
// unfiltered.
int32_t CompTypeOf(const CompEntity& part) { return part.ownerDef ? part.ownerDef->compType : 0; }

// Gives -1 when there is no entry or it holds something other than an ItemViewInfo. Callers must
// compare with > 0, as the click handler does, so that -1 reads as "flag not set". The lookup runs
// on a copy, which leaves the entry's own info untouched.
int32_t InfoFlag(const Kestrum::UI::ListItemPtr& item, const char* flag) {
    if (!item) return -1;
    const auto* held = std::any_cast<ItemViewInfo>(&item->CustomObject());
    if (held == nullptr) return -1;
    ItemViewInfo info = *held;
    return info.GetCustomParam(flag);
}

}  // namespace

// Rebuilds the list from the model's owned parts. Both selection vectors are emptied with the
// rest, so a pair chosen under an earlier filter does not outlive the rebuild.
void EquipComposeVC::UpdateListDataByChange(CompType compType, bool scrollToTop) {
    allChagneEntities.clear();
    showChagneEntities.clear();
    chagneInfos.clear();
    currChagneItemViewInfo.clear();
    currChagneListItem.clear();
    if (equipModel) equipModel->GetOwnedEquipEntities(allChagneEntities);
    const int32_t type = static_cast<int32_t>(compType);
    for (const CompEntity& part : allChagneEntities) {
        // Type 0 lets parts of every type through.
        if (type != 0 && CompTypeOf(part) != type) continue;
        if (part.suitDef != nullptr) continue;
        int32_t grade = 0, rarity = 0, star = 0, level = 0;
        // GetGrade can throw for a part it cannot resolve; catching inside the loop costs the list
        // that one part instead of the whole rebuild.
        try {
            EquipExtensions::GetGrade(part, grade, rarity, star, level);
        } catch (const std::exception& e) {
            engine::Debug::LogError(engine::Format("[EquipComposeVC] part {0} (component {1}) left out: {2}", part.id,
                                                   part.compId, e.what()));
            continue;
        }
        if (grade >= kMinTransferGrade) showChagneEntities.push_back(part);
    }
    SortByChange(showChagneEntities);
    // Built only after the sort, so chagneInfos[i] describes showChagneEntities[i].
    for (const CompEntity& part : showChagneEntities) chagneInfos.push_back(ItemUtil::EquipToItemViewInfo(part, 1));
    ShowEntries(chagneInfos, scrollToTop);
    SetShown(ChangeNoEquipText, showChagneEntities.empty());
}

// Orders by type ascending, then gr and lv descending, then compId ascending. For example, type 1
// with gr 5 lv 1 comes before type 1 with gr 4 lv 10, and both come before a type 2 part of any
// gr. The sort is stable, so full ties keep the order the model gave.
void EquipComposeVC::SortByChange(std::vector<CompEntity>& parts) {
    std::stable_sort(parts.begin(), parts.end(), [](const CompEntity& a, const CompEntity& b) {
        if (CompTypeOf(a) != CompTypeOf(b)) return CompTypeOf(a) < CompTypeOf(b);
        if (a.gr != b.gr) return a.gr > b.gr;
        if (a.lv != b.lv) return a.lv > b.lv;
        return a.compId < b.compId;
    });
}

// The selection has to change first, because the three refreshes after it read
// currChagneItemViewInfo to set locks, cost and cells. A locked entry is ignored, which is what
// keeps a part of another type out of the pair.
void EquipComposeVC::OnEquipListViewItemClickByChange(const ListItemPtr& listItem) {
    if (!listItem || InfoFlag(listItem, kLocked) > 0) return;
    const auto* info = std::any_cast<ItemViewInfo>(&listItem->CustomObject());
    if (info == nullptr) return;
    RefreshChangeEquipInfo(listItem, *info);
    RefreshChangeEquipStatus();
    RefreshTopInfo();
    RefreshTopEquip();
}

// Toggles a part in the selection, where slot 0 is the main part and slot 1 the assistant. The two
// vectors run in parallel and must grow and shrink together. Parts are matched by equipEntityId,
// since a flag update replaces the entry object and pointers would stop matching.
void EquipComposeVC::RefreshChangeEquipInfo(const ListItemPtr& listItem, const ItemViewInfo& itemViewInfo) {
    int32_t k = -1;
    for (size_t i = 0; i < currChagneItemViewInfo.size(); ++i)
        if (currChagneItemViewInfo[i].equipEntityId == itemViewInfo.equipEntityId) k = static_cast<int32_t>(i);
    if (k < 0) {
        // With the pair full, a further part is ignored until one is taken out.
        if (currChagneItemViewInfo.size() >= 2) return;
        const int32_t index = IndexOfEntry(listItem);
        // Copied before SetEntryFlag, because itemViewInfo may refer to data held by the very
        // entry that the call replaces.
        currChagneItemViewInfo.push_back(itemViewInfo);
        SetEntryFlag(index, kSelected, 2, kSelected);
        // The entry was replaced by its update; the selection keeps the entry the list now holds.
        Kestrum::UI::UIListView* list = m_EquipListView.get();
        currChagneListItem.push_back(list != nullptr && index >= 0 ? list->GetItem(index) : listItem);
        return;
    }
    // Removing a part also removes what was chosen after it. With A and B chosen, a click on A
    // gives k = 0 and drops B, then A; a click on B gives k = 1 and drops B alone. Going from the
    // back keeps the remaining indexes valid while erasing.
    for (int32_t i = static_cast<int32_t>(currChagneItemViewInfo.size()) - 1; i >= k; --i) {
        const int32_t index = IndexOfEntry(currChagneListItem[static_cast<size_t>(i)]);
        SetEntryFlag(index, kSelected, 0, kSelected);
        currChagneItemViewInfo.erase(currChagneItemViewInfo.begin() + i);
        currChagneListItem.erase(currChagneListItem.begin() + i);
    }
}

bool EquipComposeVC::isSelectedEquip(const ItemViewInfo& itemViewInfo) const {
    for (const ItemViewInfo& chosen : currChagneItemViewInfo)
        if (chosen.equipEntityId == itemViewInfo.equipEntityId) return true;
    return false;
}

// Sets lock and red spot on each entry from the main part's type. With a main part of type 3,
// entries of other types are locked, and unchosen type 3 entries carry a red spot until the second
// part is chosen.
void EquipComposeVC::RefreshChangeEquipStatus() {
    Kestrum::UI::UIListView* list = m_EquipListView.get();
    if (list == nullptr) return;
    // Without a main part there is no type to match, so locks and spots from an earlier choice are
    // taken off.
    if (currChagneItemViewInfo.empty()) {
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            UpdateItemLockStage(i, false);
            UpdateItemRedSpotStage(i, false);
        }
        return;
    }
    const int32_t t = currChagneItemViewInfo.front().equipCompType;
    const bool onlyMain = currChagneItemViewInfo.size() == 1;
    for (int32_t i = 0; i < list->ItemCount(); ++i) {
        const ItemViewInfo info = EntryInfo(i);
        UpdateItemLockStage(i, info.equipCompType != t);
        UpdateItemRedSpotStage(i, info.equipCompType == t && onlyMain && !isSelectedEquip(info));
    }
    // The selection's entries were replaced by the updates: keep the ones the list holds now.
    for (ListItemPtr& chosen : currChagneListItem) {
        const int32_t index = IndexOfEntry(chosen);
        // An entry no longer found in the list leaves the old pointer in place.
        if (index >= 0) chosen = list->GetItem(index);
    }
}

// Missing models count as not free, no free transfers left and no diamonds, so the button then
// shows grey.
void EquipComposeVC::RefreshTopInfo() {
    const bool free = equipModel && equipModel->isChangeEquipFree();
    const int32_t freeLeft = equipModel ? equipModel->getChangeEquipFreeNum() : 0;
    const int32_t diamonds = commonModel ? commonModel->DiamondCount() : 0;
    const bool two = currChagneItemViewInfo.size() == 2;
    screentexts::SetDynamicText(m_CostDiamondNum.get(), "x" + std::to_string(GameConst::EQUIP_TRANSFER_COST));
    screentexts::SetDynamicText(m_FreeNum.get(),
                                TextLocalization::FormatLocalization("freereward_remain", {std::to_string(freeLeft)}));
    // A free transfer needs only the full pair; a paid one also needs diamonds of at least the
    // cost, and having exactly the cost is enough.
    changeBtnGreyed_ = free ? !two : (diamonds < GameConst::EQUIP_TRANSFER_COST || !two);
    if (engine::Button* button = m_ChangeBtn.get()) {
        // The fallback uses shared_ptr's aliasing constructor with an empty owner: it points at
        // the shared grey material without owning it, so dropping the pointer never deletes that
        // material.
        std::shared_ptr<engine::Material> grey =
            m_GrayMat ? m_GrayMat : std::shared_ptr<engine::Material>(std::shared_ptr<void>(), ButtonPlus::greyMat());
        // Only the look changes. A press on the grey button still reaches OnChangeBtnClick, which
        // tells the player by a tip what is lacking.
        if (auto* image = button->GetComponent<engine::Image>()) image->SetMaterial(changeBtnGreyed_ ? grey : nullptr);
        button->gameObject()->SetActive(true);
    }
    SetShown(m_FreeBtnContent, free);
    SetShown(m_CostDiamondBtnContent, !free);
    SetShown(m_Info, currChagneItemViewInfo.size() < 2);
}

// Creates a slot's cell on first use and hands back the existing one afterwards, so repeated
// refreshes do not stack cells under the transform. Without a transform the result is null, which
// RefreshTopEquip tests for.
std::shared_ptr<IScriptCell> EquipComposeVC::addBaseItemCell(std::shared_ptr<IScriptCell> cell, engine::Transform* t) {
    if (cell) return cell;
    if (t == nullptr) return nullptr;
    return ScreenScripts::Get().NewCell(ScriptCellKind::Base, t);
}

void EquipComposeVC::RefreshTopEquip() {
    MainItemCell = addBaseItemCell(MainItemCell, m_MainChangeEquip.get());
    AssistantItemCell = addBaseItemCell(AssistantItemCell, m_AssistantChangeEquip.get());
    if (MainItemCell) {
        MainItemCell->RefreshWithItemVI(currChagneItemViewInfo.empty() ? m_EmptyIV : currChagneItemViewInfo[0]);
        MainItemCell->SetRedDotActive(false);
    }
    if (AssistantItemCell) {
        AssistantItemCell->RefreshWithItemVI(currChagneItemViewInfo.size() < 2 ? m_EmptyIV : currChagneItemViewInfo[1]);
        AssistantItemCell->SetRedDotActive(false);
    }
}

// Checks diamonds before the pair, so a player lacking both sees the diamond tip. The values are
// read anew here rather than taken from changeBtnGreyed_.
void EquipComposeVC::OnChangeBtnClick() {
    const bool free = equipModel && equipModel->isChangeEquipFree();
    const int32_t diamonds = commonModel ? commonModel->DiamondCount() : 0;
    if (diamonds < GameConst::EQUIP_TRANSFER_COST && !free) {
        Tip("diamond_not_enough");
        return;
    }
    if (currChagneItemViewInfo.size() < 2) {
        Tip("put_transfer_equip_first");
        return;
    }
    if (free) {
        SendChangeMessage();
        return;
    }
    if (!commonModel) return;
    // The confirmation may be answered after this window has gone, so the callback holds an
    // engine::Ptr and tests it instead of capturing a bare this.
    engine::Ptr<EquipComposeVC> self(this);
    commonModel->ShowDiamondCheckView(
        [self] {
            if (EquipComposeVC* vc = self.get()) vc->SendChangeMessage();
        },
        GameConst::EQUIP_TRANSFER_COST, "EquipChange");
}

void EquipComposeVC::SendChangeMessage() {
    // The confirmation may come after the selection changed: only a full pair goes out.
    if (!equipModel || currChagneItemViewInfo.size() < 2) return;
    // The main part's id goes first. Whether the transfer is free is asked again at the moment of
    // sending, not carried over from the click.
    equipModel->ChangeEquip(currChagneItemViewInfo[0].equipEntityId, currChagneItemViewInfo[1].equipEntityId,
                            equipModel->isChangeEquipFree());
}

void EquipComposeVC::OnChangeTipsBtnClick() {
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_EQUIP_CHANGE_NOTICE));
}

// A press on the main slot acts like a click on its list entry, so it clears the assistant as
// well.
void EquipComposeVC::OnChangeMainEquipBtnClick() {
    if (currChagneItemViewInfo.empty() || currChagneListItem.empty()) return;
    OnEquipListViewItemClickByChange(currChagneListItem[0]);
}

// Takes out the second part only; the main part and its type locks stay.
void EquipComposeVC::OnChangeAssistantEquipBtnClick() {
    if (currChagneItemViewInfo.size() < 2 || currChagneListItem.size() < 2) return;
    OnEquipListViewItemClickByChange(currChagneListItem[1]);
}

// Resets the screen through OnToggleChanged first and opens the result window last. The window
// receives its own copy of the infos, independent of the lists here.
void EquipComposeVC::OnEquipChange(const std::vector<CompEntity>& result) {
    OnToggleChanged(1);
    std::vector<ItemViewInfo> infos;
    for (const CompEntity& part : result) infos.push_back(ItemUtil::EquipToItemViewInfo(part, 1));
    ScreenScripts::Get().OpenWindow(std::string(ViewConst::VIEW_EQUIP_CHANGE_RESULT),
                                    ScriptFields{{"itemViewInfos", std::any(infos)}});
}
