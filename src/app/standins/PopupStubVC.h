#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "ui/framework/frame/ScreenController.h"

namespace Ombrel::UIFramework {

// The stand-in of a pop-up window whose own screen is not built yet: it takes any window record and
// closes through the frame when its button is pressed, so that a queue waiting behind it moves on. Its
// templates, and the screens that replace them: "FighterUpView" the fighter star-up of the fighter upgrade
// window and
// "CollectIdleRewardView" the scripts' idle-reward window. Each template goes to its screen when it lands.
class PopupStubVC : public AWindowControllerT<WindowProperties> {
    ENGINE_COMPONENT_DECLARED(PopupStubVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;

    void CloseWindow();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(PopupStubVC, (AWindowControllerT<WindowProperties>), (m_CloseBtn), (), ())
};

}  // namespace Ombrel::UIFramework
