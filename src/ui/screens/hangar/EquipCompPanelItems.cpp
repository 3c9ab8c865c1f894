/*
 * Binds list items to their visuals for three kinds of cell. On commit a view unpacks the item's
 * custom object by type and draws it; later notices redraw only the parts that can change while
 * the item stays bound. The owned-part view leaves its upgrade and state displays to virtual
 * methods, so derived cells change the marks without repeating the icon, star and level drawing.
 */
#include "ui/screens/hangar/EquipCompPanelItems.h"

#include <cstdint>

#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Transform.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane::UI {

using QVConfig::EquipData;
using Veltrane::Data::EquipExtensions;

namespace {
using screenobjects::SetShown;
}  // namespace

// The pointer form of any_cast gives null on another type instead of throwing. The result points
// into the item's own object, so it must not be kept past the item's binding.
const EquipData::CompEntity* EquipCompItemView::Entity() const {
    if (!Data()) return nullptr;
    return std::any_cast<EquipData::CompEntity>(&Data()->CustomObject());
}

void EquipCompItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const EquipData::CompEntity* entity = Entity();
    // A part without its definition has no icon, stars or level rows to show.
    if (entity == nullptr || !entity->ownerDef) return;
    int32_t lvInGrade = 0, lvMaxInGrade = 0;
    EquipExtensions::GetLvInGrade(*entity, lvInGrade, lvMaxInGrade);
    if (m_LvText) m_LvText->SetText(std::to_string(lvInGrade));
    if (m_IconImage)
        m_IconImage->SetSprite(
            UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, EquipExtensions::GetIconRes(*entity)));
    if (m_StarGroup)
        UIUtil::DisplayRatingItems(m_StarGroup->transform(), m_StarSymbolTmpl.get(), EquipExtensions::GetGrade(*entity));
    if (m_TypeSymbol)
        m_TypeSymbol->SetSprite(
            UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, EquipExtensions::GetTypeRes(*entity)));
    UpdateUpdDisplay(*entity);
    UpdateStateDisplay(*entity);
}

// The key is ignored: any notice runs both displays again. Level, icon, stars and type symbol are
// drawn on commit only.
void EquipCompItemView::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) {
    const EquipData::CompEntity* entity = Entity();
    if (entity == nullptr) return;
    UpdateUpdDisplay(*entity);
    UpdateStateDisplay(*entity);
}

// Resets the view to its unmarked look, because a reused view may still be dimmed from its last
// item. Overrides call this first and then add their marks. Only the alpha of the icon's colour is
// touched, so its tint survives.
void EquipCompItemView::UpdateStateDisplay(const EquipData::CompEntity&) {
    SetShown(m_UpperSymbol, false);
    if (m_StarGroup) m_StarGroup->SetAlpha(1.0f);
    if (engine::Image* icon = m_IconImage.get()) {
        engine::Color c = icon->color();
        c.a = 1.0f;
        icon->SetColor(c);
    }
}

// Empty here: the plain cell has no upgrade mark, and derived cells override this.
void EquipCompItemView::UpdateUpdDisplay(const EquipData::CompEntity&) {}

void EquipCompItem::UpdateUpdDisplay(const EquipData::CompEntity& entity) {
    SetShown(m_UpdSymbol, entity.upgradeable);
    SetShown(m_UpdSymbolChild, entity.upgradeable);
}

void EquipCompDropItem::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    int32_t type = 0;
    // An object that is not a part type leaves 0, and the entry takes the name of type 0.
    if (const auto* t = std::any_cast<EquipData::CompType>(&item->CustomObject())) type = static_cast<int32_t>(*t);
    if (name) name->SetText(TextLocalization::GetLocalization(EquipData::GetCompTypeString(type)));
    ShowSelection();
}

// Also called on commit, since a reused view still has the previous entry's colours.
void EquipCompDropItem::ShowSelection() {
    const bool on = Data() && Data()->Selected();
    if (bg) bg->SetSprite(on ? selected : unselected);
    if (name) name->SetColor(on ? selectedColor : unselectedColor);
}

void EquipPanelListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // Views are pooled: the cell is made once per view and drawn again for every item it shows.
    if (!cell_) cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, m_CellRoot ? m_CellRoot.get() : transform());
    Draw();
}

// Other keys change nothing the cell has to show again, so they cost no redraw.
void EquipPanelListItemView::OnDataPropertyChanged(const std::string& key, const std::any&, const std::any&) {
    if (key == QVConfig::ItemViewInfo::CustomParam_Upgradeable || key == QVConfig::ItemViewInfo::CustomParam_Equippable)
        Draw();
}

void EquipPanelListItemView::Draw() {
    if (!cell_ || !Data()) return;
    if (const auto* info = std::any_cast<QVConfig::ItemViewInfo>(&Data()->CustomObject())) cell_->RefreshWithItemVI(*info);
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipCompItemView)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipCompItem)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipCompDropItem)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EquipPanelListItemView)
