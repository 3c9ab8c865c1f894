#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hub/GameController.h"
#include "app/hub/HubFixture.h"
#include "app/startup/AppData.h"
#include "app/startup/AppPreloader.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/GameContext.h"
#include "net/ServiceSeams.h"
#include "support/ScratchFolder.h"
#include "support/StartupViewRig.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace startup_test {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::SceneManager;

// The first scene as the content has it (the preloader with its dialogs, and the loading leftovers) beside
// the main scene with the hub, whose start merges the first scene into the main one.
class AppPreloaderMergeTest : public hub_test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        main = SceneManager::CreateScene("Main");
        loading = SceneManager::CreateScene("Loading");
        // The dialogs come from the content's templates.
        if (!engine::AssetCatalog::IsInitialized())
            ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        InstallShopScreenTypes();
        views.step = [this](int frames) { Step(frames); };
        views.Make({"NetErrorView", "CheckVersionView"});
        GameObject* root = views.root;
        errorView = views.View<NetErrorView>("NetErrorView");
        versionView = views.View<CheckVersionView>("CheckVersionView");
        preloader = root->AddComponent<AppPreloader>();
        preloader->SetEnabled(false);  // the chain has run: these tests start where the hub starts
        SceneManager::MoveGameObjectToScene(root, loading);
        GameObject* leftovers = GameObject::Create("PreloadObjects");
        GameObject::Create("LoadingBackground")->transform()->SetParent(leftovers->transform(), false);
        SceneManager::MoveGameObjectToScene(leftovers, loading);
        SceneManager::MoveGameObjectToScene(hub->gameObject(), main);
    }
    void TearDown() override {
        GameContext::Unregister<IStartupViews>();
        HubTest::TearDown();
    }

    Scene main, loading;
    AppPreloader* preloader = nullptr;
    NetErrorView* errorView = nullptr;
    CheckVersionView* versionView = nullptr;
    testsupport::StartupViewRig views;
};

// The leftovers go and the first scene becomes part of the main one; the preloader and its dialogs stay,
// so the game-server client's error routing still reaches them.
TEST_F(AppPreloaderMergeTest, TheHubsStartMergesTheFirstSceneAndItsDialogsStillServe) {
    InitHub();
    hub->StartGame();
    Step();  // the leftovers go at the end of the frame
    EXPECT_FALSE(loading.IsValid());
    EXPECT_EQ(GameObject::Find("PreloadObjects"), nullptr);
    EXPECT_EQ(GameObject::Find("LoadingBackground"), nullptr);
    ASSERT_EQ(AppPreloader::inst(), preloader);
    EXPECT_EQ(preloader->gameObject()->scene(), main);
    EXPECT_EQ(errorView->gameObject()->scene(), main);

    auto startupViews = GameContext::Retrieve<IStartupViews>();
    std::vector<int32_t> codes;
    startupViews->ShowNetErrorView(
        "net_error", [&codes](int32_t code) { codes.push_back(code); }, false);
    ASSERT_TRUE(errorView->gameObject()->activeInHierarchy());
    EXPECT_EQ(views.Key("NetErrorView/DescText"), "net_error");
    EXPECT_TRUE(views.Shown("NetErrorView/RetryBtn"));
    ASSERT_TRUE(views.Press("NetErrorView/RetryBtn")) << views.lastRefusal;
    EXPECT_EQ(codes, std::vector<int32_t>{1});
    EXPECT_FALSE(errorView->gameObject()->activeSelf());

    // The default system answer names no newer version: forced by hand, the prompt offers exit only.
    AppData::remoteSysInfo.forceUpdate = true;
    startupViews->ShowCheckClientVerView();
    ASSERT_TRUE(versionView->gameObject()->activeInHierarchy());
    ASSERT_TRUE(views.Press("CheckVersionView/ExitBtn")) << views.lastRefusal;
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
}

// Without the first scene's leftovers (the offline start goes to the main scene at once) nothing is
// merged.
TEST_F(AppPreloaderMergeTest, WithoutTheLeftoversTheFirstSceneStays) {
    GameObject::DestroyImmediate(GameObject::Find("PreloadObjects"));
    InitHub();
    hub->StartGame();
    Step();
    EXPECT_TRUE(loading.IsValid());
    EXPECT_EQ(preloader->gameObject()->scene(), loading);
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "Cannot merge scene"));
}

}  // namespace
}  // namespace startup_test
