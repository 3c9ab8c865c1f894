#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hub/GameController.h"
#include "app/hub/HubFixture.h"
#include "app/startup/AppPreloader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/GameContext.h"
#include "net/ServiceSeams.h"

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
        GameObject* root = GameObject::Create("AppPreloader");
        auto child = [&](const char* name) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(root->transform(), false);
            go->SetActive(false);
            return go;
        };
        errorView = child("NetErrorView")->AddComponent<NetErrorView>();
        versionView = child("CheckVersionView")->AddComponent<CheckVersionView>();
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

    auto views = GameContext::Retrieve<IStartupViews>();
    std::vector<int32_t> codes;
    views->ShowNetErrorView(
        "net_error", [&codes](int32_t code) { codes.push_back(code); }, false);
    ASSERT_TRUE(errorView->gameObject()->activeInHierarchy());
    EXPECT_EQ(errorView->description, "net_error");
    EXPECT_TRUE(errorView->firstButtonShown);
    errorView->Press(1);
    EXPECT_EQ(codes, std::vector<int32_t>{1});
    EXPECT_FALSE(errorView->gameObject()->activeSelf());

    views->ShowCheckClientVerView();
    ASSERT_TRUE(versionView->gameObject()->activeInHierarchy());
    versionView->Press(2);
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
