#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises onClick when pressed.
class Button : public Selectable {
public:
    ENGINE_COMPONENT(Button)
public:
    class ButtonClickedEvent : public UIEvent<> {};

    ButtonClickedEvent& onClick() { return m_OnClick; }
    const ButtonClickedEvent& onClick() const { return m_OnClick; }
    void SetOnClick(const ButtonClickedEvent& e) { m_OnClick = e; }

    // Raises onClick when the button is active and interactable; otherwise nothing happens.
    void Press();
    // A whole tap without the event system: the pressed state is shown, released, and the button pressed.
    void Click();

private:
    ButtonClickedEvent m_OnClick;

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), (m_OnClick))
};

}  // namespace engine
