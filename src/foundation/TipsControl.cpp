/*
 * Polls input on each update and, while a touch or mouse button 0 or 1 is down, deactivates the
 * panel and its own object.
 */
#include "foundation/TipsControl.h"

#include "engine/input/Input.h"

namespace Common {

void TipsControl::Update() {
    const bool pressed = engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0) ||
                         engine::Input::GetMouseButton(1);
    if (!pressed) return;
    if (tipsPanel) tipsPanel->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::TipsControl)
