#pragma once

// The slot widget every gem screen shows a gem in: a script item cell drawn on the slot's root, a plus
// mark on an empty slot and an optional frame effect. The owning screen sets the click action; the
// merge grid's slot adds a selection state that outlives a refresh.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/GemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IScriptCell;
namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class GemSlot : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(GemSlot)
public:
    // -- editor-set --
    engine::Ptr<engine::Transform> root;  // where the slot's script cell is drawn
    engine::Ptr<engine::GameObject> plusImage;
    engine::Ptr<engine::GameObject> frameEffect;

    // -- run-time --
    std::function<void(GemSlot*)> OnClickSlotBtnAction;
    std::optional<GemData::GemEntity> gemEntity;
    // Set when the slot stands for a socket of a group.
    std::optional<GemData::GemSlotEntity> slotEntity;
    std::shared_ptr<IScriptCell> itemLuaTable;
    // The cell's button: the button on the slot's root, which the cell covers.
    engine::Ptr<engine::Button> slotBtn;

    virtual void Refresh(const GemData::GemEntity* gem, bool canClick);
    void OnClickSlotBtn();
    void SetRedDot(bool isOn);
    void SetBtnInteractive(bool value);
    void ShowFrameEffect(bool show);
    bool IsBound() const { return bound_; }

protected:
    void Awake() override;
    void BindLua();

private:
    bool bound_ = false;

    BOOST_DESCRIBE_CLASS(GemSlot, (engine::MonoBehaviour), (root, plusImage, frameEffect), (), ())
};

// A slot of the merge window's grid: normal, selected (checked) or locked (masked and not tappable).
class SelectableGemSlot : public GemSlot {
    ENGINE_COMPONENT_DECLARED(SelectableGemSlot)
public:
    enum class SlotState : int32_t { Normal = 0, Selected = 1, Locked = 2 };

    engine::Ptr<engine::GameObject> lockImage;
    engine::Ptr<engine::GameObject> checkImage;
    engine::Ptr<engine::GameObject> maskImage;

    SlotState state = SlotState::Normal;

    void Refresh(const GemData::GemEntity* gem, bool canClick) override;
    void SetState(SlotState newState);

    BOOST_DESCRIBE_CLASS(SelectableGemSlot, (GemSlot), (lockImage, checkImage, maskImage), (), ())
};
BOOST_DESCRIBE_ENUM(SelectableGemSlot::SlotState, Normal, Selected, Locked)

// A new cell of a gem grid: a shown copy of the grid's template cell beside it, its slot's taps going to
// `onClick`. Null without a template.
engine::GameObject* MakeGemCell(engine::GameObject* original, std::function<void(GemSlot*)> onClick);
