#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// A selectable with an on state. onValueChanged is raised with the new state whenever it changes (never
// by SetIsOnWithoutNotify). The check graphic shows the state: full alpha when on, none when off. In a
// group, turning one toggle on turns the group's other toggles off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ENGINE_COMPONENT_DECLARED(Toggle)
public:
    class ToggleEvent : public UIEvent<bool> {};

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return m_Group.get(); }
    // Leaves the old group and joins the new one (null: no group); an on toggle joining a group turns the
    // group's other toggles off.
    void SetGroup(ToggleGroup* group);

    Graphic* graphic() const { return m_Graphic.get(); }
    void SetGraphic(Graphic* g);

    ToggleEvent& onValueChanged() { return m_OnValueChanged; }
    const ToggleEvent& onValueChanged() const { return m_OnValueChanged; }

    // Flips the state when the toggle is active and interactable.
    void InternalToggle();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();

    bool m_IsOn = false;
    Ptr<ToggleGroup> m_Group;
    Ptr<Graphic> m_Graphic;
    ToggleEvent m_OnValueChanged;

    BOOST_DESCRIBE_CLASS(Toggle, (Selectable), (), (), (m_IsOn, m_Group, m_Graphic, m_OnValueChanged))
};

// Keeps at most one of its toggles on. With allowSwitchOff false, the toggle that is on cannot be
// turned off by clicking it again.
class ToggleGroup : public UIBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(ToggleGroup)
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ptr<Toggle>> toggles_;

    BOOST_DESCRIBE_CLASS(ToggleGroup, (UIBehaviour), (), (), (m_AllowSwitchOff))
};

}  // namespace engine
