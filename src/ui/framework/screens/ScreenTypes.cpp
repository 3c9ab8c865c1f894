/*
 * Makes the screen framework's views, manager, effects, button and overlays known to the engine's
 * component registry. One function does all of it, and a static flag turns repeated calls into
 * no-ops.
 */
#include "ui/framework/screens/ScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "ui/framework/screens/LoadingBar.h"
#include "ui/framework/screens/ModalOverlay.h"
#include "ui/framework/screens/UIButton.h"
#include "ui/framework/screens/TransitionEffects.h"
#include "ui/framework/screens/UIManager.h"
#include "ui/framework/screens/Views.h"

namespace Kestrum::UI {

void InstallScreenTypes() {
    static bool installed = false;
    if (installed) return;
    // Set before the registrations, so a call that came back in while they run would return at
    // once.
    installed = true;
    engine::RegisterComponentType<ScreenView>();
    engine::RegisterComponentType<WindowView>();
    engine::RegisterComponentType<WidgetView>();
    engine::RegisterComponentType<MessageView>();
    engine::RegisterComponentType<UILoadingBar>();
    // The one type here registered with an explicit name string.
    engine::RegisterComponentType<UIManager>("Kestrum.UI.UIManager");
    engine::RegisterComponentType<SimpleViewEffect>();
    engine::RegisterComponentType<ViewAnimationEffect>();
    engine::RegisterComponentType<UIButton>();
    engine::RegisterComponentType<BlurRTGraphic>();
    engine::RegisterComponentType<SolidColorModalOverlay>();
    engine::RegisterComponentType<BlurModalOverlay>();
}

}  // namespace Kestrum::UI
