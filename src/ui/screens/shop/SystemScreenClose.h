#pragma once

#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace systemscreens {

// Closes a window through the UI front's frame, so that the pop-up queue hears it and shows what waits
// behind it; a window outside a frame only asks its layer.
template <class TWindow>
void CloseThroughFrame(TWindow& window) {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    if (frame == nullptr) frame = window.template GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(window.ScreenId());
    else
        window.UI_Close();
}

}  // namespace systemscreens
