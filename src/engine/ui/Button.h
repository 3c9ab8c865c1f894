#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises onClick when pressed: by a click of the primary pointer button or a submit.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ENGINE_COMPONENT_DECLARED(Button)
public:
    class ButtonClickedEvent : public UIEvent<> {};

    ButtonClickedEvent& onClick() { return m_OnClick; }
    const ButtonClickedEvent& onClick() const { return m_OnClick; }
    void SetOnClick(const ButtonClickedEvent& e) { m_OnClick = e; }

    // Raises onClick when the button is active and interactable; otherwise nothing happens.
    void Press();
    // A whole tap without the event system: the pressed state is shown, released, and the button pressed.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    // Presses, and shows the pressed state for the colour fade's duration (unscaled time).
    void OnSubmit(BaseEventData& eventData) override;

private:
    Routine FinishSubmit();

    ButtonClickedEvent m_OnClick;

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), (m_OnClick))
};

}  // namespace engine
