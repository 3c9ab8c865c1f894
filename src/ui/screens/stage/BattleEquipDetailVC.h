#pragma once

// The in-battle equipment detail ("BattleEquipDetailView"), opened from the endless-mode shop: one part's
// name, description, item face and main attribute, with what its next level adds. It changes nothing.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "config/AttributeLevel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class IScriptCell;
class TextLocalization;
namespace engine {
class Button;
class Selectable;
class Text;
class Transform;
}  // namespace engine

namespace Veltrane::UI {

class BattleEquipDetailVC : public Ombrel::UIFramework::AWindowControllerT<BattleEquipDetailProperties> {
    ENGINE_COMPONENT_DECLARED(BattleEquipDetailVC)
public:
    using AttributeLevelPtr = std::shared_ptr<const AttributeLevel>;

    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_DescText;
    engine::Ptr<TextLocalization> m_AttrLevelInfoText;
    engine::Ptr<engine::Text> m_AttrPointValueText;
    engine::Ptr<engine::Text> m_AttrPointValueText2;
    engine::Ptr<engine::Text> m_AttrPointValueText3;
    engine::Ptr<engine::Transform> m_BaseItemCell;
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_CloseBtn;

    void OnCloseBtnClick();
    // Puts the selectable's animator back to its normal state.
    static void ResetButtonAnimTriggers(engine::Selectable* selectable);

    // -- run-time state, for tests and tools --
    AttributeLevelPtr currAttrLevel;
    AttributeLevelPtr nextAttrLevel;
    int32_t levelInRating = 0;
    int32_t levelMaxInRating = 0;
    IScriptCell* baseItemCellLua() const { return baseItemCell_.get(); }

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;

private:
    void RefreshDisplay();
    void DrawInfo();

    std::shared_ptr<IScriptCell> baseItemCell_;

    BOOST_DESCRIBE_CLASS(BattleEquipDetailVC, (Ombrel::UIFramework::AWindowControllerT<BattleEquipDetailProperties>),
                         (m_NameText, m_DescText, m_AttrLevelInfoText, m_AttrPointValueText, m_AttrPointValueText2,
                          m_AttrPointValueText3, m_BaseItemCell, m_ConfirmBtn, m_CloseBtn),
                         (), ())
};

}  // namespace Veltrane::UI
