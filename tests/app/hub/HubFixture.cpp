/*
 * Builds the world the hub tests run in: the models, the UI frame made from its settings asset,
 * the doubles for stage, clock and platform, and last the GameController. The order matters: the
 * battle service is replaced before the models start, component types are registered before the
 * settings are loaded, and the doubles are in the context before the controller is created.
 * Listeners on the frame and the UI manager turn events into text lists that tests can compare.
 * InitHub then steps the engine until the controller reports that it has finished.
 */
#include "app/hub/HubFixture.h"

#include <any>

#include "app/hub/GameController.h"
#include "app/standins/StandIns.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "foundation/AudioManager.h"
#include "foundation/GlobalEventDetector.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/screens/stage/BattleVC.h"
#include "ui/screens/stage/LevelScreenTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/hangar/HangarScreenTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace hub_test {

void HubTest::SetUp() {
    ModelsTest::SetUp();
    // Installed ahead of StartModels(), so that a model asking for the battle service as it starts
    // gets this recording one.
    enterService = std::make_shared<EnteringBattleService>();
    BattleService::SetInstance(enterService);
    StartModels();
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterUITypes();
    Ombrel::UIFramework::InstallFrameTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    InstallShopScreenTypes();
    InstallHangarScreenTypes();
    RegisterStandIns();
    // The battle window's template carries the battle's own components beside the screen's.
    engine::RegisterPhysicsTypes();
    RegisterBattleCoreTypes();
    Veltrane::UI::RegisterBattleHudTypes();
    RegisterLevelScreenTypes();
    InstallShopScreenTypes();
    auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
    // A fatal failure here ends SetUp and gtest skips the test body, so tests can use frame
    // without checking it. TearDown still runs.
    ASSERT_NE(settings, nullptr);
    frame = settings->CreateUIInstance(nullptr);
    ASSERT_NE(frame, nullptr);
    front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
    front->uiFrame = frame;
    frame->viewShow.AddListener([this](const std::string& id) { screens.push_back("show " + id); });
    frame->viewClose.AddListener([this](const std::string& id) { screens.push_back("close " + id); });
    front->onShowTips.AddListener([this](const std::string& key) { tips.push_back(key); });
    // The dialog is a script window: a bare script view stands in for it, so its record can be read.
    host->isLuaWindow = [](const std::string& id) { return id == "DialogView"; };
    auto* dialogGo = engine::GameObject::Create("DialogView");
    dialogGo->AddComponent<engine::RectTransform>();
    dialog = dialogGo->AddComponent<Ombrel::UIFramework::ViewBase>();
    // Inactive before it is registered, so the dialog does not count as open until something shows
    // it.
    dialogGo->SetActive(false);
    frame->RegisterScreen("DialogView", dialogGo->transform());

    GlobalEventDetector::Init();
    engine::GameObject::Create("AudioManager")->AddComponent<Veltrane::AudioManager>();
    stage = std::make_shared<StageDouble>();
    clock = std::make_shared<ClockDouble>();
    platform = std::make_shared<PlatformDouble>();
    GameContext::Register<IHubStage>(stage);
    GameContext::Register<IHubClock>(clock);
    GameContext::Register<IHubPlatform>(platform);
    // The models reach the real hub here, not the models' recording stand-in: the hub registers itself.
    GameContext::Unregister<IGameController>();
    // Created last, when the doubles, the UI manager and the audio manager are all there for it to
    // find.
    hub = engine::GameObject::Create("GameController")->AddComponent<GameController>();
}

// Takes out the three services that SetUp put in the context, so that a later test does not meet
// this test's doubles.
void HubTest::TearDown() {
    GameContext::Unregister<IHubStage>();
    GameContext::Unregister<IHubClock>();
    GameContext::Unregister<IHubPlatform>();
    ModelsTest::TearDown();
}

void HubTest::InitHub() {
    // At most ten steps are taken, so an initialisation that never ends fails the assertion
    // instead of hanging the run. If the routine finishes at once, no step is taken.
    engine::Coroutine routine = hub->StartCoroutine(hub->InitAsync());
    for (int i = 0; i < 10 && !hub->initFinished(); ++i) Step();
    ASSERT_TRUE(hub->initFinished());
}

const DialogViewParamDef* HubTest::Dialog() const {
    if (!dialog->Properties()) return nullptr;
    // The pointer form of any_cast gives null for a record of another type, so null can also mean
    // that the dialog holds something else.
    return std::any_cast<DialogViewParamDef>(&dialog->Properties()->data);
}

}  // namespace hub_test
