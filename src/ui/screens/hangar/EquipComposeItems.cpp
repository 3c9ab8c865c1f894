/*
 * Serves the compose screens with slots and list cells. A slot keeps two view infos, the preview
 * of what it accepts and the item placed in it, and falls back to drawing the preview when the
 * item is taken off. Placing an item hands the slot a callback, which runs on removal so the owner
 * can release the item. The list cells show selected, locked and composed marks over the shared
 * item drawing.
 */
#include "ui/screens/hangar/EquipComposeItems.h"

#include "data/EquipModel.h"
#include "engine/math/Color.h"
#include "foundation/GameContext.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane::UI {

using QVConfig::ItemViewInfo;

namespace {

using screenobjects::SetShown;

void SetIconAlpha(engine::Image* icon, float alpha) {
    if (icon == nullptr) return;
    engine::Color c = icon->color();
    c.a = alpha;
    icon->SetColor(c);
}

}  // namespace

// ---- EquipComposeItemCell ----

void EquipComposeItemCell::Init(int32_t index, bool hasBtn) {
    // With a button, a tap on the slot takes its item off. The closing TakeOffItem puts a new slot
    // into its empty look.
    Index = index;
    equipModel = GameContext::TryRetrieve<EquipModel>();
    engine::Transform* root = m_Root ? m_Root.get() : transform();
    m_ItemLuaTable = ScreenScripts::Get().NewCell(hasBtn ? ScriptCellKind::Btn : ScriptCellKind::Base, root);
    if (hasBtn && m_ItemLuaTable) {
        // The listener holds an engine pointer and checks it at each tap, so a tap that comes
        // after the slot is destroyed does nothing.
        engine::Ptr<EquipComposeItemCell> self(this);
        m_ItemLuaTable->AddButtonListener([self] {
            if (EquipComposeItemCell* cell = self.get()) cell->TakeOffItem();
        });
    }
    TakeOffItem();
}

void EquipComposeItemCell::Draw(const ItemViewInfo& info) {
    if (m_ItemLuaTable) m_ItemLuaTable->RefreshWithItemVI(info);
}

void EquipComposeItemCell::ShowEmpty(bool empty) {
    if (engine::Image* mask = m_MaskImg.get()) mask->SetEnabled(empty);
    SetShown(m_EmptyEffect, empty);
}

// Changes only the preview: IsFilled, the placed item and its callback stay as they are. The
// symbol flags are cleared so that list marks such as selected or locked don't show in the slot.
void EquipComposeItemCell::TakeOnPreviewItem(ItemViewInfo itemViewInfo) {
    itemViewInfo.SetAllSymbolParamFalse();
    m_PreviewEntityIV = std::move(itemViewInfo);
    Draw(m_PreviewEntityIV);
    if (m_Root) m_Root->gameObject()->SetActive(true);
    ShowEmpty(true);
}

// Replaces any earlier callback without running it. A caller that swaps items and needs the old
// one released must call TakeOffItem first.
void EquipComposeItemCell::TakeOnItem(ItemViewInfo itemViewInfo, Action action) {
    onButtonClickAction = std::move(action);
    IsFilled = true;
    itemViewInfo.SetAllSymbolParamFalse();
    m_EntityIV = std::move(itemViewInfo);
    Draw(m_EntityIV);
    if (m_Root) m_Root->gameObject()->SetActive(true);
    ShowEmpty(false);
}

void EquipComposeItemCell::TakeOffItem() {
    IsFilled = false;
    // The window's callback reads the cell before it forgets the item; it is given once per placement.
    if (Action action = std::move(onButtonClickAction)) {
        // The member is emptied before the call, so a TakeOffItem made from inside the callback
        // finds no action and can't run it twice.
        onButtonClickAction = nullptr;
        action(this);
    }
    m_EntityIV = ItemViewInfo();
    Draw(m_PreviewEntityIV);
    ShowEmpty(true);
}

// Unlike TakeOffItem, this drops the callback without running it and forgets the preview too, so
// the owner isn't told of the removal.
void EquipComposeItemCell::CleanItem() {
    onButtonClickAction = nullptr;
    IsFilled = false;
    m_EntityIV = ItemViewInfo();
    m_PreviewEntityIV = ItemViewInfo();
    Draw(m_EmptyIV);
    ShowEmpty(true);
}

void EquipComposeItemCell::SetActive(bool active) {
    if (engine::GameObject* parent = m_Parent.get())
        parent->SetActive(active);
    else
        gameObject()->SetActive(active);
}

// Tells whether an item fits the slot's preview. A preview with a negative id stands for any part
// of its type: id -1, type 2, grade 3 accepts every type 2 part of grade 3, while id 120, grade 3
// accepts only part 120 at that grade. A material has to match a material preview by id, or a
// negative-id part preview by type alone, without a grade check. A material preview never accepts
// a part.
bool EquipComposeItemCell::IsSameWithPreviewEntityIV(const ItemViewInfo& info) const {
    const ItemViewInfo& p = m_PreviewEntityIV;
    if (p.isEquip() && info.isEquip()) {
        if (p.id == info.id && p.grade == info.grade) return true;
        return p.id < 0 && p.equipCompType == info.equipCompType && p.grade == info.grade;
    }
    if (p.isEquipMaterial() && info.isEquipMaterial()) return p.id == info.id;
    if (p.isEquip() && info.isEquipMaterial()) return p.id < 0 && p.equipCompType == info.equipCompType;
    return false;
}

// Parts are compared by entity id, so two owned copies of the same part stay distinct; materials
// have only their item id to compare.
bool EquipComposeItemCell::IsSameWithEntityIV(const ItemViewInfo& info) const {
    const ItemViewInfo& e = m_EntityIV;
    if (e.isEquip() && info.isEquip()) return e.equipEntityId == info.equipEntityId;
    if (e.isEquipMaterial() && info.isEquipMaterial()) return e.id == info.id;
    return false;
}

// ---- EquipComposeItem ----

void EquipComposeItem::UpdateStateDisplay(const QVConfig::EquipData::CompEntity& part) {
    // The base call clears the last item's mark and dimming; without it a reused cell would stay
    // at alpha 0.3.
    EquipCompItemView::UpdateStateDisplay(part);
    auto mark = [this](const engine::Ptr<engine::GameObject>& sprite) {
        if (engine::GameObject* upper = m_UpperSymbol.get()) {
            upper->SetActive(true);
            if (auto* image = upper->GetComponent<engine::Image>()) {
                engine::Image* from = sprite ? sprite->GetComponent<engine::Image>() : nullptr;
                if (from != nullptr) image->SetSprite(from->spriteShared());
                image->SetNativeSize();
            }
        }
        if (m_StarGroup) m_StarGroup->SetAlpha(0.3f);
        SetIconAlpha(m_IconImage.get(), 0.3f);
    };
    if (part.selected) mark(m_SelectionSprite);
    // Runs last, so a part both selected and locked shows the lock sprite: both marks share the
    // one upper symbol.
    if (part.locked) mark(m_LockSprite);
}

// The same two symbols that mark an upgradeable part in EquipCompItem mark a composed one here.
void EquipComposeItem::UpdateUpdDisplay(const QVConfig::EquipData::CompEntity& part) {
    SetShown(m_UpdSymbol, part.composed);
    SetShown(m_UpdSymbolChild, part.composed);
}

// ---- EquipComposeListItemView ----

void EquipComposeListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // Views are pooled: the cell is made once per view and drawn again for every entry it shows.
    if (!cell_) cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, m_CellRoot ? m_CellRoot.get() : transform());
    Draw();
}

void EquipComposeListItemView::OnDataPropertyChanged(const std::string& key, const std::any&, const std::any&) {
    if (key == "selected" || key == "locked" || key == "redDot") Draw();
}

void EquipComposeListItemView::Draw() {
    if (!Data()) return;
    const auto* held = std::any_cast<ItemViewInfo>(&Data()->CustomObject());
    if (held == nullptr) return;
    ItemViewInfo info = *held;
    if (cell_) cell_->RefreshWithItemVI(info);
    // The flags are numbers, and a mark shows only above 0. Both are set on every draw, so a
    // reused view loses the marks of its previous entry.
    SetShown(m_LockSprite, info.GetCustomParam(ItemViewInfo::CustomParam_Locked) > 0);
    SetShown(m_SelectionSprite, info.GetCustomParam(ItemViewInfo::CustomParam_Selected) > 0);
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipComposeItemCell)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipComposeItem)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipComposeListItemView)
