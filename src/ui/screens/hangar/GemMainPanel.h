#pragma once

// The hangar's gem tab: the gem group cells, the total attributes of every gem and group, the gem
// system's combat power and the way to the merge window. The hangar window activates it and calls OnShow
// when the tab is chosen.

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "config/CombineAttr.h"
#include "data/GemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/framework/frame/ICombatPowerController.h"

class CombatPowerModel;
class GemGroupCell;
class GemModel;
class IModelProxy;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Ombrel::UIFramework {
class IUIScreenController;
}

class GemMainPanel : public engine::MonoBehaviour, public ICombatPowerView {
    ENGINE_COMPONENT_DECLARED(GemMainPanel)
public:
    using HostWindow = Ombrel::UIFramework::IUIScreenController;

    // -- editor-set --
    engine::Ptr<engine::Text> totalPowerText;
    engine::Ptr<engine::Text> totalAttrText;
    engine::Ptr<engine::Button> mergeBtn;
    std::vector<engine::Ptr<GemGroupCell>> gemGroupCells;  // in display order
    engine::Ptr<engine::GameObject> gemGroupContent;

    // -- run-time --
    std::vector<const GemData::GemGroupEntity*> gemGroupEntities;  // the model's, valid during a refresh
    std::vector<CombineAttr> combineAttrs;
    std::shared_ptr<IModelProxy> modelProxy;
    HostWindow* fighterView = nullptr;
    engine::TweenPtr lastCellFadeTween;
    engine::TweenPtr lastCellScaleTween;

    void OnShow(std::shared_ptr<IModelProxy> userData, HostWindow* fighterView);
    void OnViewBadgeStageChanged(int32_t flag);
    void OnClickMergeBtn();
    void UpdateCombatPowerDisplay() override;

    void DoCellEnterAnim();
    void RefreshGemGroups();
    void RefreshAttrText();
    void CheckRedDot();

protected:
    void Awake() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(GemMainPanel, (engine::MonoBehaviour),
                         (totalPowerText, totalAttrText, mergeBtn, gemGroupCells, gemGroupContent), (), ())
};
