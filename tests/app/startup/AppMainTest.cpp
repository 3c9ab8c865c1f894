#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/AAResources.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/MVCInitializer.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "support/ScratchFolder.h"
#include "support/StartupViewRig.h"

namespace startup_test {
namespace {

// The main scene's bootstrap beside the first scene's views (the preloader's own chain is switched off:
// these tests start where it ends, with the main scene loaded).
class AppMainTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        AAResources::Install();
        AAResources::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        RegisterStartupTypes();
        RegisterAppMainType();
        host->onStep = [this](IHostEvents::Stage stage, const std::string& step) {
            if (stage == IHostEvents::Stage::Bootstrap) steps.push_back(step);
        };
        views.step = [this](int frames) { Step(frames); };
        views.Make({"PreloadView", "NetErrorView"});
        preloadView = views.View<PreloadView>("PreloadView");
        errorView = views.View<NetErrorView>("NetErrorView");
        preloader = views.root->AddComponent<AppPreloader>();
        preloader->SetEnabled(false);
    }
    void TearDown() override {
        GameContext::Unregister<IStartupViews>();
        StartupTest::TearDown();
    }
    bool Has(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    AppPreloader* preloader = nullptr;
    PreloadView* preloadView = nullptr;
    NetErrorView* errorView = nullptr;
    std::vector<std::string> steps;
    testsupport::StartupViewRig views;
};

// A data set-up that cannot run stops the bootstrap at its step: the UI and the login never start, and
// the player gets the start-up dialog with exit only, which ends the run non-zero.
TEST_F(AppMainTest, AFailedDataSetUpShowsTheExitDialogAndGoesNoFurther) {
    // No first half of the data set-up: its second half has nothing to run on.
    auto* main = engine::GameObject::Create("AppMain")->AddComponent<AppMain>();
    StepUntil([&] { return !main->failedStep().empty(); }, 50);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(main->failedStep(), "framework");
    EXPECT_EQ(main->initStep(), AppMain::InitStep::FrameworkInit);
    EXPECT_EQ(steps, (std::vector<std::string>{"framework", "clock", "failed: framework"}));
    EXPECT_FALSE(Has("resources"));
    EXPECT_FALSE(main->gameStarted());
    ASSERT_TRUE(errorView->gameObject()->activeSelf());
    EXPECT_EQ(views.Key("NetErrorView/DescText"), "init_failed_tips");
    EXPECT_FALSE(views.Shown("NetErrorView/RetryBtn")) << "exit only";
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[AppMain] the framework set-up failed"));
    EXPECT_TRUE(views.Press("NetErrorView/ExitBtn")) << views.lastRefusal;
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
    // The bootstrap itself is kept across scene loads and logged its start.
    EXPECT_TRUE(log().Contains("^^App start time:"));
    EXPECT_TRUE(EngineEventLogged("AppMain Start"));
}

}  // namespace
}  // namespace startup_test
