#pragma once

// The list item views of the equipment family: the owned-part cell (EquipCompItemView, and EquipCompItem
// with its upgrade mark), the part-type choice entry (EquipCompDropItem), and the equipment panel's list
// cell, which draws the part's item face through the scripts' cell.

#include <any>
#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "config/EquipData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/list/UIListItemViewBase.h"

class IScriptCell;

namespace Veltrane::UI {

// An owned part as a cell: level within the grade, icon, grade stars and type symbol. Another custom
// object than a part shows nothing.
class EquipCompItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(EquipCompItemView)
public:
    engine::Ptr<engine::Text> m_LvText;
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::CanvasGroup> m_StarGroup;
    engine::Ptr<engine::Image> m_StarSymbolTmpl;
    engine::Ptr<engine::Image> m_TypeSymbol;
    engine::Ptr<engine::GameObject> m_UpperSymbol;
    engine::Ptr<engine::GameObject> m_LockSprite;
    engine::Ptr<engine::GameObject> m_SelectionSprite;
    engine::Ptr<engine::GameObject> m_UpdSymbol;
    engine::Ptr<engine::GameObject> m_UpdSymbolChild;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

    // Both run on every commit and property change, the upgrade display first.
    virtual void UpdateStateDisplay(const QVConfig::EquipData::CompEntity& entity);
    virtual void UpdateUpdDisplay(const QVConfig::EquipData::CompEntity& entity);

protected:
    // The part the item holds; null for another custom object.
    const QVConfig::EquipData::CompEntity* Entity() const;

    BOOST_DESCRIBE_CLASS(EquipCompItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_LvText, m_IconImage, m_StarGroup, m_StarSymbolTmpl, m_TypeSymbol, m_UpperSymbol,
                          m_LockSprite, m_SelectionSprite, m_UpdSymbol, m_UpdSymbolChild),
                         (), ())
};

// The owned-part cell that marks a part that can be upgraded.
class EquipCompItem : public EquipCompItemView {
    ENGINE_COMPONENT_DECLARED(EquipCompItem)
public:
    void UpdateUpdDisplay(const QVConfig::EquipData::CompEntity& entity) override;

    BOOST_DESCRIBE_CLASS(EquipCompItem, (EquipCompItemView), (), (), ())
};

// One part type of a type choice list; its background and name colour follow the selection.
class EquipCompDropItem : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(EquipCompDropItem)
public:
    engine::Ptr<engine::Text> name;
    engine::Ptr<engine::Image> bg;
    std::shared_ptr<engine::Sprite> selected;
    std::shared_ptr<engine::Sprite> unselected;
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color unselectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

protected:
    void OnItemSelect() override { ShowSelection(); }
    void OnItemDeselect() override { ShowSelection(); }

private:
    void ShowSelection();

    BOOST_DESCRIBE_CLASS(EquipCompDropItem, (Kestrum::UI::UIListItemViewBase),
                         (name, bg, selected, unselected, selectedColor, unselectedColor), (), ())
};

// The equipment panel's list cell: the scripts' item cell drawn on `m_CellRoot` with the item's view info,
// its "upgradeable" and "equippable" flags included, and drawn again when the panel raises a flag notice.
class EquipPanelListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(EquipPanelListItemView)
public:
    engine::Ptr<engine::Transform> m_CellRoot;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

    IScriptCell* cell() const { return cell_.get(); }

private:
    void Draw();
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(EquipPanelListItemView, (Kestrum::UI::UIListItemViewBase), (m_CellRoot), (), ())
};

}  // namespace Veltrane::UI
