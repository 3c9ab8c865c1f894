#pragma once

// Stand-ins for the game's screens whose own controllers are not built yet; each goes when its screen
// lands. Each takes the properties record its real screen takes (so the frame refuses a wrong one alike),
// counts its openings, closes on its close button and, where the hub's flow goes through it, wires the
// buttons the real screen has to the bound actions. Their templates lie under "UIPrefabs/Views/" + screen
// id and name the buttons as the real screens do. The screens that replace them:

#include <boost/describe/class.hpp>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ToolAccess.h"

namespace Ombrel::UIFramework {

namespace detail {
// Adds the listener once, also when the template's button is bound again.
void BindClick(engine::Button* button, const engine::Button::ButtonClickedEvent::Listener& listener);
}  // namespace detail

// A stand-in window: its record, an opening count and a close button.
template <class TProps>
class StubWindow : public AWindowControllerT<TProps> {
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    int32_t openings = 0;

    void OnCloseBtnClick() { this->UI_Close(); }

protected:
    void AddListeners() override {
        detail::BindClick(
            m_CloseBtn.get(),
            engine::Button::ButtonClickedEvent::Listener::Bind<&StubWindow::OnCloseBtnClick>(this));
    }
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubWindow, (AWindowControllerT<TProps>), (m_CloseBtn, openings), (), ())
};

// A stand-in panel: its record and an opening count.
template <class TProps>
class StubPanel : public APanelControllerT<TProps> {
public:
    int32_t openings = 0;

protected:
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubPanel, (APanelControllerT<TProps>), (openings), (), ())
};

#define ARCLANE_STUB_SCREEN(Name, Base, Props)                \
    class Name : public Base<Props> {                         \
        ENGINE_COMPONENT_DECLARED(Name)                       \
        BOOST_DESCRIBE_CLASS(Name, (Base<Props>), (), (), ()) \
    };


#undef ARCLANE_STUB_SCREEN

}  // namespace Ombrel::UIFramework
