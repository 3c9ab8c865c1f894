/*
 * Holds three parts of bringing the game up: registering the component types, starting the Lua
 * host and putting the hub's services in place. They pass nothing to each other directly and work
 * through global registries, installed hooks and the GameContext. The script source given to the
 * Lua client goes through AAResources, which the type registration installs.
 */
#include "app/startup/GameBoot.h"

#include "app/AAResources.h"
#include "app/hub/ActivityController.h"
#include "app/hub/CombatPowerController.h"
#include "app/hub/FighterShowControllerHubShow.h"
#include "app/hub/GameControllerAdHost.h"
#include "app/hub/GuideManager.h"
#include "app/hub/HubScriptTypes.h"
#include "app/hub/HubTypes.h"
#include "app/hub/PopScreenController.h"
#include "app/standins/StandIns.h"
#include "app/startup/AppDataHubClock.h"
#include "app/startup/AppDataScriptTypes.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/HubPlatformServices.h"
#include "app/startup/ServiceSettingHubSeam.h"
#include "app/startup/devtools/DevToolTypes.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "net/NetTypes.h"
#include "platform/PlatformScriptTypes.h"
#include "platform/AdPoint.h"
#include "platform/GdtPluginStandIn.h"
#include "platform/AnalyticsScriptTypes.h"
#include "platform/AnalyticsSeams.h"
#include "platform/QuarnDispatcher.h"
#include "stage/FighterShowController.h"
#include "stage/StageController.h"
#include "stage/StageWeatherHandler.h"
#include "stage/TugController.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/StageUIFrame.h"
#include "ui/framework/screens/ScreenTypes.h"
#include "ui/screens/stage/BattleSceneLoadingVC.h"
#include "ui/screens/stage/BattleVC.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/stage/LevelScreenTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"

// Registers the engine's types first, then the game's own, and leaves the start-up and developer
// tool types until the asset layer is installed.
void RegisterGameTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterPathTypes();
    engine::RegisterUITypes();
    RegisterFoundationTypes();
    RegisterNetTypes();
    RegisterBattleCoreTypes();
    RegisterBattleActorTypes();
    RegisterStageWeatherTypes();
    RegisterTugTypes();
    RegisterAppMainType();
    RegisterHubTypes();
    RegisterStageControllerTypes();
    RegisterPreviewBattleTypes();
    engine::ComponentTypes::Register<TextLocalization>();
    Ombrel::UIFramework::InstallFrameTypes();
    platform::RegisterPlatformTypes();
    // RegisterStartupTypes repeats this call and those for the battle HUD, common screen and
    // battle settle types, so these four have to tolerate a second run.
    RegisterStandIns();
    Veltrane::UI::RegisterBattleHudTypes();
    RegisterLevelScreenTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    Kestrum::UI::InstallScreenTypes();
    InstallSmallWidgetTypes();
    // Script assets and the resource access of the foundation go through the game's asset layer.
    AAResources::Install();
    RegisterStartupTypes();
    RegisterDevToolTypes();
}

// The libraries and bound types come first, then the script source, and the client last. A client
// created earlier could run a script against names that do not exist yet.
void StartScriptHost() {
    QVLua::InstallScriptLibraries();
    InstallAppDataScriptTypes();
    platform::InstallAnalyticsScriptTypes();
    InstallHubScriptTypes();
    platform::InstallPlatformScriptTypes();
    platform::InstallAdScriptTypes();
    // The key is resolved when a script is asked for; the lambda captures nothing, so it stays
    // usable for as long as the client keeps it.
    QVLua::LuaClient::SetScriptSource([](std::string_view key) { return AAResources::LoadLuaScript(key); });
    engine::GameObject* luaHost = engine::GameObject::Create(std::string(QVLua::LuaClient::kHostObjectName));
    // Scene changes must not take the script client with them, so its host object is kept out of
    // their clean-up.
    engine::Object::DontDestroyOnLoad(luaHost);
    luaHost->AddComponent<QVLua::LuaClient>();
}

// Installs the seams to analytics, the clock, the platform, ads and the server settings first,
// then the screens and controllers, so that these find the services in place when they are made.
void InstallHubServices() {
    platform::InstallAnalyticsSeams();
    AppDataHubClock::Install();
    HubPlatformServices::Install();
    GameControllerAdHost::Install();
    // The phone's ad plug-in is ours: installed before anything asks the bridge for it.
    platform::GdtPluginStandIn::Install();
    ServiceSettingHubSeam::Install();
    // A show controller registered earlier is kept; this one goes in just when the context has
    // none.
    if (!GameContext::Main().Contains<IFighterShowController>())
        GameContext::Register<IFighterShowController>(std::make_shared<FighterShowControllerHubShow>());
    StageUIFrame::Register();
    Veltrane::UI::BattleSceneLoadingVC::Install();
    PopScreenController::Register();
    // The instance returned here and on the next line is not used; the calls serve to have both
    // controllers in existence from this point on.
    ActivityController::Instance();
    CombatPowerController::Instance();
    GuideManager::Register();
    FrameRateOverlay::Install();
}
