#include "ui/framework/frame/FrameTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/MainNavToggle.h"
#include "ui/framework/frame/NavigationBar.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/TabNavToggle.h"
#include "ui/framework/frame/TextScriptTypes.h"
#include "ui/framework/frame/Transitions.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/WidgetTypes.h"

namespace Ombrel::UIFramework {

void InstallFrameTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Screen templates carry labels, list views and script windows' assign helpers as well.
    engine::RegisterComponentType<TextLocalization>();
    Kestrum::UI::InstallListTypes();
    InstallWidgetTypes();
    // Screen templates set a scroll rect's content and directions (the grids scroll their own content).
    engine::AttachComponentFieldReader<engine::ScrollRect>();
    // The frame's template names its main canvas's camera and sets that camera up; registered here with
    // their readers, for the engine's own registration may come later (it keeps them).
    engine::RegisterComponentType<engine::Canvas>();
    engine::RegisterComponentType<engine::Camera>();
    QVLua::InstallScriptLibraries();
    engine::RegisterComponentType<UIFrame>();
    engine::RegisterComponentType<WindowUILayer>();
    engine::RegisterComponentType<WindowParaLayer>();
    engine::RegisterComponentType<PanelUILayer>();
    engine::RegisterComponentType<AWindowController>();
    engine::RegisterComponentType<APanelController>();
    engine::RegisterComponentType<ViewBase>();
    engine::RegisterComponentType<UIToggle>();
    engine::RegisterComponentType<UIToggleGroup>();
    engine::RegisterComponentType<MainNavToggle>();
    engine::RegisterComponentType<TabNavToggle>();
    engine::RegisterComponentType<NavigationBar>();
    engine::RegisterComponentType<TipsTextVC>();
    engine::RegisterComponentType<WaitNetRespons>();
    engine::RegisterComponentType<LoadingPop>();
    engine::RegisterComponentType<GuideVC>();
    engine::RegisterComponentType<CombatPowerChangeView>();
    engine::RegisterComponentType<DialogItemView>();
    engine::RegisterComponentType<DialogVC>();
    engine::RegisterComponentType<PopupVC>();
    engine::RegisterComponentType<SimpleFadeTransition>();
    engine::RegisterComponentType<LegacyAnimationScreenTransition>();
    engine::RegisterComponentType<Veltrane::UIManager>();
    engine::DataAssetTypes::Register<UISettings>();
    QVLua::LuaClient::AddTypeRegistration(&RegisterFrameScriptTypes);
    InstallTextScriptTypes();
}

}  // namespace Ombrel::UIFramework
