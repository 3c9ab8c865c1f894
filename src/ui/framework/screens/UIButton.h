#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Kestrum::UI {

// A button that accepts at most one pointer click per `clickMinInterval` of unscaled time and tells its
// owner whether to play the click sound. The framework's views bind their action buttons through it.
class UIButton : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
public:
    ENGINE_COMPONENT_DECLARED(UIButton)
public:
    class ButtonClickedEvent : public engine::UIEvent<UIButton*> {};

    ButtonClickedEvent& onClick() { return m_OnClick; }
    float clickMinInterval() const { return m_ClickMinInterval; }
    void SetClickMinInterval(float seconds) { m_ClickMinInterval = seconds; }
    bool PlayClickAudio() const { return m_PlayClickAudio; }

    // Raises onClick with this button when it is active and interactable.
    void Press();
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Not throttled: shows the pressed state for the colour fade, in unscaled time.
    void OnSubmit(engine::BaseEventData& eventData) override;

    float m_ClickMinInterval = 0.3f;
    bool m_PlayClickAudio = true;

protected:
    // A button held down when the app went to the background is released on resume.
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine FinishSubmit();

    ButtonClickedEvent m_OnClick;
    float lastClickTime = -1.0f;

    BOOST_DESCRIBE_CLASS(UIButton, (engine::Selectable), (m_ClickMinInterval, m_PlayClickAudio), (), (m_OnClick))
};

}  // namespace Kestrum::UI
