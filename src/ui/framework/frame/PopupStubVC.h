#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "ui/framework/frame/ScreenController.h"

namespace Ombrel::UIFramework {

// The stand-in of a pop-up window whose own screen is not built yet: it takes any window record and
// closes through the frame when its button is pressed, so that a queue waiting behind it moves on.
class PopupStubVC : public AWindowControllerT<WindowProperties> {
    ENGINE_COMPONENT(PopupStubVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;

    void CloseWindow();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(PopupStubVC, (AWindowControllerT<WindowProperties>), (m_CloseBtn), (), ())
};

}  // namespace Ombrel::UIFramework
