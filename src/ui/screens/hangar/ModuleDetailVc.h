#pragma once

// The upgrade modules: the equipment panel's module cell (ModuleItemView) and the module's detail window
// (ModuleDetailVc, "ModuleDetailView"): picture, name, description and the owned count; it only closes.

#include <any>
#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "config/ItemDef.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"

class IScriptCell;

namespace Veltrane::UI {

class ModuleDetailVc : public Ombrel::UIFramework::AWindowControllerT<ModuleDetailProperties> {
    ENGINE_COMPONENT_DECLARED(ModuleDetailVc)
public:
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_DescText;
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Transform> m_BaseItemCell;
    engine::Ptr<engine::Button> m_CloseBtn;

    void OnCloseBtnClick();
    IScriptCell* baseItemCell() const { return baseItemCell_.get(); }

protected:
    void Awake() override;
    void OnPropertiesSet() override;

private:
    void UpdateInfoDisplay();
    std::shared_ptr<IScriptCell> baseItemCell_;

    BOOST_DESCRIBE_CLASS(ModuleDetailVc, (Ombrel::UIFramework::AWindowControllerT<ModuleDetailProperties>),
                         (m_NameText, m_DescText, m_CountText, m_BaseItemCell, m_CloseBtn), (), ())
};

// A module in the equipment panel's list: its icon and "x" with the owned count.
class ModuleItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(ModuleItemView)
public:
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Image> m_IconImage;

    QVConfig::ItemViewInfo itemViewInfo;
    // Kept for the family's other cells; this view reads neither.
    std::shared_ptr<const QVConfig::ItemDef> itemDef;
    int32_t curCount = 0;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

private:
    void ShowCount();

    BOOST_DESCRIBE_CLASS(ModuleItemView, (Kestrum::UI::UIListItemViewBase), (m_CountText, m_IconImage), (), ())
};

}  // namespace Veltrane::UI
