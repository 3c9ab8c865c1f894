#pragma once

// The compose window's small views: one place of the compose header (EquipComposeItemCell), the owned-part
// cell with the window's selection and lock marks (EquipComposeItem), and the list cell that draws an
// entry's item face through the scripts' cell with its "selected", "locked" and "showRedDot" flags
// (EquipComposeListItemView).

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/EquipData.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/screens/hangar/EquipCompPanelItems.h"

class IScriptCell;
class EquipModel;

namespace Veltrane::UI {

// One place of the compose header: the item placed there, or the requirement it waits for.
class EquipComposeItemCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(EquipComposeItemCell)
public:
    using Action = std::function<void(EquipComposeItemCell*)>;

    // -- editor-set --
    engine::Ptr<engine::GameObject> m_Parent;
    engine::Ptr<engine::Transform> m_Root;
    engine::Ptr<engine::Image> m_MaskImg;           // optional
    engine::Ptr<engine::GameObject> m_EmptyEffect;  // optional

    int32_t Index = 0;
    bool IsFilled = false;
    QVConfig::ItemViewInfo m_EntityIV;
    QVConfig::ItemViewInfo m_PreviewEntityIV;
    QVConfig::ItemViewInfo m_EmptyIV;
    Action onButtonClickAction;

    void Init(int32_t index, bool hasBtn);
    void TakeOnPreviewItem(QVConfig::ItemViewInfo itemViewInfo);
    void TakeOnItem(QVConfig::ItemViewInfo itemViewInfo, Action action);
    void TakeOffItem();
    void CleanItem();
    void SetActive(bool active);
    void OnButtonClick() { TakeOffItem(); }
    bool IsSameWithPreviewEntityIV(const QVConfig::ItemViewInfo& itemViewInfo) const;
    bool IsSameWithEntityIV(const QVConfig::ItemViewInfo& itemViewInfo) const;

    IScriptCell* itemCell() const { return m_ItemLuaTable.get(); }

private:
    void Draw(const QVConfig::ItemViewInfo& info);
    void ShowEmpty(bool empty);

    std::shared_ptr<IScriptCell> m_ItemLuaTable;
    std::shared_ptr<EquipModel> equipModel;

    BOOST_DESCRIBE_CLASS(EquipComposeItemCell, (engine::MonoBehaviour), (m_Parent, m_Root, m_MaskImg, m_EmptyEffect),
                         (), ())
};

// An owned part with the compose window's marks: the selection sprite while the part is placed, the lock
// sprite (which wins) while it may not be picked, and the upgrade marks while it is composed.
class EquipComposeItem : public EquipCompItemView {
    ENGINE_COMPONENT_DECLARED(EquipComposeItem)
public:
    void UpdateStateDisplay(const QVConfig::EquipData::CompEntity& part) override;
    void UpdateUpdDisplay(const QVConfig::EquipData::CompEntity& part) override;

    BOOST_DESCRIBE_CLASS(EquipComposeItem, (EquipCompItemView), (), (), ())
};

// An entry of the compose list: its item face through the scripts' cell on `m_CellRoot`, drawn again on
// each "selected", "locked" and "redDot" notice, with the lock and selection marks shown from the flags.
class EquipComposeListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(EquipComposeListItemView)
public:
    engine::Ptr<engine::Transform> m_CellRoot;
    engine::Ptr<engine::GameObject> m_LockSprite;       // optional
    engine::Ptr<engine::GameObject> m_SelectionSprite;  // optional

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

    IScriptCell* cell() const { return cell_.get(); }

private:
    void Draw();
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(EquipComposeListItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_CellRoot, m_LockSprite, m_SelectionSprite), (), ())
};

}  // namespace Veltrane::UI
