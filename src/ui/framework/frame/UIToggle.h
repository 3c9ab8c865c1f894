#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace Ombrel::UIFramework {

class UIToggleGroup;

// One visual state of a toggle: what the selectable colours or swaps, and an object shown only in it.
struct GraphicState {
    engine::Ptr<engine::Graphic> m_TargetGraphic;
    engine::ColorBlock m_Colors = engine::ColorBlock::defaultColorBlock();
    engine::SpriteState m_SpriteState;
    engine::AnimationTriggers m_AnimationTriggers;
    bool m_RequriedActiveObject = false;
    engine::Ptr<engine::Transform> m_ActiveTarget;

    engine::Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(engine::Graphic* g) { m_TargetGraphic = g; }
    const engine::ColorBlock& colors() const { return m_Colors; }
    void SetColors(const engine::ColorBlock& c) { m_Colors = c; }
    const engine::SpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const engine::SpriteState& s) { m_SpriteState = s; }
    const engine::AnimationTriggers& animationTriggers() const { return m_AnimationTriggers; }
    void SetAnimationTriggers(const engine::AnimationTriggers& t) { m_AnimationTriggers = t; }
    bool requriedActiveObject() const { return m_RequriedActiveObject; }
    void SetRequriedActiveObject(bool on) { m_RequriedActiveObject = on; }
    engine::Transform* activeTarget() const { return m_ActiveTarget.get(); }
    void SetActiveTarget(engine::Transform* t) { m_ActiveTarget = t; }

    // An instantiated toggle's states point at its own objects, not at the template's.
    void RemapTargets(const engine::ObjectRemap& map) {
        map.Remap(m_TargetGraphic);
        map.Remap(m_ActiveTarget);
    }
};
BOOST_DESCRIBE_STRUCT(GraphicState, (), (m_TargetGraphic, m_RequriedActiveObject, m_ActiveTarget))

// A selectable with a selected and a locked state. A locked toggle is not interactable; a click on it is
// reported to its group as a click that was not interactable.
class UIToggleBase : public engine::Selectable,
                     public engine::IPointerClickHandler,
                     public engine::ISubmitHandler {
public:
    class ToggleEvent : public engine::Event<bool> {};

    ToggleEvent onChanged;

    bool selected() const { return m_Selected; }
    void SetSelected(bool value) { CommitSelected(value, true, false); }
    void SetSelectedNo(bool value) { CommitSelected(value, true, true); }
    bool locked() const { return m_Locked; }
    void SetLocked(bool lock) { SetToggleLockState(lock); }
    void SetToggleLockState(bool lock);
    UIToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(UIToggleGroup* g);
    void InternalSetGroup(UIToggleGroup* g);
    // `n`: the group itself makes the change.
    void CommitSelected(bool value, bool sendCallback, bool n);
    void InternalToggle();

    virtual void UpdateViewState() {}
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;
    virtual void Rebuild() {}
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}

protected:
    void OnEnable() override;
    void Start() override { UpdateViewState(); }

    engine::Ptr<UIToggleGroup> m_Group;
    bool m_Selected = false;
    bool m_Locked = false;

    BOOST_DESCRIBE_CLASS(UIToggleBase, (engine::Selectable), (), (), (m_Group, m_Selected, m_Locked))
};

// An ordered list of toggles with single or multiple selection, with or without a required selection.
class UIToggleGroup : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(UIToggleGroup)
public:
    class ChangedEvent : public engine::Event<int32_t> {};
    class ClickEvent : public engine::Event<int32_t, bool> {};

    bool m_AllowMultiselection = false;
    bool m_RequiredSelection = true;
    int32_t m_DefaultSelected = 0;
    std::vector<engine::Ptr<UIToggleBase>> m_OwnedToggles;
    ChangedEvent onChanged;
    ClickEvent onClick;

    int32_t defaultSelected() const { return m_DefaultSelected; }
    bool allowMultiselection() const { return m_AllowMultiselection; }
    bool requiredSelection() const { return m_RequiredSelection; }
    const std::vector<engine::Ptr<UIToggleBase>>& ownedToggles() const { return m_OwnedToggles; }
    int32_t selectedIndex() const { return mSelectedIndex; }
    const std::vector<int32_t>& selectedIndices() const { return mSelectedIndices; }
    UIToggleBase* selectedToggle() const;

    int32_t ToggleIndexOf(const UIToggleBase* toggle) const;
    // A change aimed at a locked toggle is ignored: the lists never name a toggle that kept its state.
    void HandleToggleChange(int32_t index, bool notifyOnChanged);
    void HandleToggleClick(int32_t index, bool isInteractable) { onClick.Invoke(index, isInteractable); }
    void SetToggle(int32_t index, bool selected, bool n);
    void Select(int32_t index);
    void Unselect(int32_t index);

protected:
    void Awake() override { mSelectedIndices.reserve(m_OwnedToggles.size()); }
    void Start() override;

private:
    UIToggleBase* At(int32_t index) const;
    bool IsSelected(int32_t index) const;

    int32_t mSelectedIndex = -1;
    std::vector<int32_t> mSelectedIndices;

    BOOST_DESCRIBE_CLASS(UIToggleGroup, (engine::MonoBehaviour),
                         (m_AllowMultiselection, m_RequiredSelection, m_DefaultSelected, m_OwnedToggles), (),
                         ())
};

// A toggle that switches a whole visual state between not selected and selected.
class UIToggle : public UIToggleBase {
    ENGINE_COMPONENT_DECLARED(UIToggle)
public:
    GraphicState m_Graphic;
    GraphicState m_SelectedGraphic;
    std::shared_ptr<engine::AudioClip> m_ClickAudio;

    GraphicState& graphicState() { return m_Graphic; }
    GraphicState& selectedGraphicState() { return m_SelectedGraphic; }
    void UpdateViewState() override;

    BOOST_DESCRIBE_CLASS(UIToggle, (UIToggleBase), (m_Graphic, m_SelectedGraphic), (), ())
};

}  // namespace Ombrel::UIFramework
