#pragma once

// One gem group: the gem tab's cell (its sockets and title, tapped to open the group) and the group
// window (its sockets with their gems, the owned loose gems of the group's type, the attributes of the
// socketed gems and of the group, and the way to the merge window).
//
// A slot stands for the socket of the same index; a cell or window shows at most as many slots as the
// group has sockets and hides the rest. The model rebuilds its groups when the owned gems change, so the
// screens hold copies and take the group afresh from the model, by its definition, each time they show.

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "config/CombineAttr.h"
#include "data/GemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class GemModel;
class GemSlot;
class GridView;
class TextLocalization;
namespace engine {
class Button;
class GameObject;
class LayoutGroup;
class ScrollRect;
class Text;
}  // namespace engine

namespace gemscreens {
// The model's group with the same definition as `group`, copied; `group` itself (copied) when the model
// has none; null without a group.
std::shared_ptr<GemData::GemGroupEntity> CurrentGroup(const GemData::GemGroupEntity* group);
// The number of slots that stand for sockets: never more than the group has.
size_t SocketSlotCount(const GemData::GemGroupEntity* group, size_t slots);
}  // namespace gemscreens

class GemGroupCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(GemGroupCell)
public:
    engine::Ptr<engine::Button> cellBtn;
    engine::Ptr<TextLocalization> titleText;
    std::vector<engine::Ptr<GemSlot>> gemSlots;

    std::shared_ptr<GemData::GemGroupEntity> groupEntity;

    void Init(const GemData::GemGroupEntity& group);
    void Refresh();
    void ShowGemGroupView();

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(GemGroupCell, (engine::MonoBehaviour), (cellBtn, titleText, gemSlots), (), ())
};

class GemGroupVC : public Ombrel::UIFramework::AWindowControllerT<GemGroupProperties> {
    ENGINE_COMPONENT_DECLARED(GemGroupVC)
public:
    std::vector<engine::Ptr<GemSlot>> gemSlots;
    engine::Ptr<engine::Text> gemAttrText;
    engine::Ptr<engine::Text> gemGroupAttrText;
    engine::Ptr<TextLocalization> titleText;
    engine::Ptr<engine::Button> backBtn;
    engine::Ptr<engine::Button> mergeBtn;
    engine::Ptr<GridView> gemGridView;
    engine::Ptr<engine::GameObject> gemGridItem;
    engine::Ptr<engine::LayoutGroup> attrlayoutGroup;
    engine::Ptr<engine::ScrollRect> attrListScrollRect;

    // -- run-time state, for tests and tools --
    std::shared_ptr<GemData::GemGroupEntity> groupEntity;
    std::vector<CombineAttr> gemsCombineAttrs;
    std::vector<CombineAttr> groupCombineAttrs;
    std::vector<GemData::GemEntity> ownedGemEntities;

    void OnClickGemSlot(GemSlot* slot);
    void OnClickBackBtn();
    void OnClickMergeBtn();
    engine::GameObject* OnCreateGemCell();
    void OnUpdateGemCell(engine::GameObject* cell, int32_t index);

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    void RefreshGemSlots();
    void ExcludeGemsInSlots();
    void RefreshGemGrid();
    void RefreshAttrText();
    engine::Routine WaitEndOfFrame();

    BOOST_DESCRIBE_CLASS(GemGroupVC, (Ombrel::UIFramework::AWindowControllerT<GemGroupProperties>),
                         (gemSlots, gemAttrText, gemGroupAttrText, titleText, backBtn, mergeBtn, gemGridView,
                          gemGridItem, attrlayoutGroup, attrListScrollRect),
                         (), ())
};
