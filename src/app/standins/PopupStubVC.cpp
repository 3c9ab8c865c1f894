#include "app/standins/PopupStubVC.h"

#include "ui/framework/frame/UIFrame.h"

namespace Ombrel::UIFramework {

void PopupStubVC::AddListeners() {
    using Listener = engine::Button::ButtonClickedEvent::Listener;
    if (m_CloseBtn) m_CloseBtn->onClick().AddListener(Listener::Bind<&PopupStubVC::CloseWindow>(this));
}

// Through the frame, which tells the pop-up queue; a stub outside a frame only hides itself.
void PopupStubVC::CloseWindow() {
    if (UIFrame* frame = GetComponentInParent<UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::PopupStubVC)
