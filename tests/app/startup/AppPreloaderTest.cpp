#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/AAResources.h"
#include "app/standins/PlatformStandIns.h"
#include "app/startup/AAHotUpdateManager.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/MVCInitializer.h"
#include "data/IModelProxy.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/device/Network.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "lua/LuaClient.h"
#include "net/ServiceRequest.h"
#include "support/ContentServer.h"
#include "support/ScratchFolder.h"

namespace startup_test {
namespace {

// The preloader with its views over the sample content and the reference game server.
class AppPreloaderTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        AAResources::Install();
        AAResources::Reset();
        AAHotUpdateManager::Reset();
        ResetPlatformStandIns();
        const std::string content = testsupport::SourceDir() + "/content";
        engine::Application::SetStreamingAssetsPath(content);
        engine::Application::SetPersistentDataPath(data_.path());
        ASSERT_TRUE(engine::AssetCatalog::Initialize(content));
        RegisterStartupTypes();
        // The preloader's part ends with the main scene loaded; that scene's bootstrap is AppMain's to run
        // (and its tests'), whether or not an earlier test made its component type known.
        AppMain::runsBootstrap = false;
        host->onStep = [this](IHostEvents::Stage stage, const std::string& step) {
            if (stage == IHostEvents::Stage::Preloader) steps.push_back(step);
        };
    }
    void TearDown() override {
        GameContext::Unregister<IStartupViews>();
        StartupTest::TearDown();
    }
    // The first scene as the content has it: the views under the preloader's object.
    AppPreloader* Make() {
        engine::GameObject* root = engine::GameObject::Create("AppPreloader");
        auto child = [&](const char* name, bool active) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform(), false);
            go->SetActive(active);
            return go;
        };
        child("PreloadView", true)->AddComponent<PreloadView>();
        child("NetErrorView", false)->AddComponent<NetErrorView>();
        child("CheckVersionView", false)->AddComponent<CheckVersionView>();
        child("AntiIndulgenceView", false)->AddComponent<AntiIndulgenceView>();
        child("SelectServerView", false)->AddComponent<SelectServerView>();
        child("LoginToPlatformTipsView", false)->AddComponent<LoginToPlatformTipsView>();
        AppPreloader* preloader = root->AddComponent<AppPreloader>();
        preloader->m_MainSceneName = "Main";
        return preloader;
    }
    // A returning player who passed the real-name check.
    void PassedGate() {
        engine::PlayerPrefs::SetString("running",
                                       R"({"isAntiIndulgencePassed":true,"isConfrimUserProtocol":true})");
    }
    bool Active(engine::Component* view) { return view->gameObject()->activeInHierarchy(); }
    bool Has(const std::string& step) {
        for (const auto& s : steps)
            if (s.find(step) != std::string::npos) return true;
        return false;
    }
    void Until(AppPreloader* p, const std::function<bool()>& done) {
        StepUntil([&] { return done() || p->mainSceneLoaded() || engine::Application::quitRequested(); });
    }
    size_t SysconfigRequests() {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == "sysconfig" ? 1 : 0;
        return n;
    }

    testsupport::ScratchFolder data_{"preloader-data"};
    std::vector<std::string> steps;
};

TEST_F(AppPreloaderTest, ANewPlayerPassesTheRealNameViewBeforeAnyTrafficThenReachesTheMainScene) {
    AppPreloader* p = Make();
    Step(5);
    EXPECT_TRUE(Active(p->antiIndulgenceView()));
    EXPECT_EQ(server.requestCount(), 0u) << "nothing is sent before the gate";
    ASSERT_TRUE(GameContext::Main().Contains<IStartupViews>());

    p->antiIndulgenceView()->ConfirmAndVerify();
    EXPECT_TRUE(GameContext::Retrieve<IModelProxy>()->IsAntiIndulgencePassed());
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(SysconfigRequests(), 1u);
    EXPECT_FALSE(AppData::Token().empty()) << "the token of the answer";
    EXPECT_TRUE(Has("asset catalog initialised"))
        << "the catalog is initialised without a hot-resource version";
    EXPECT_FALSE(Has("asset hot update"));
    EXPECT_FLOAT_EQ(p->progressCollection().GetTotalProgress(), 2.0f / 10.0f);
    Step();
    EXPECT_FLOAT_EQ(p->preloadView()->progress, 0.2f);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Main").isLoaded());
    EXPECT_TRUE(EngineEventLogged("Preload End"));

    // The game-server client's error routing shows its dialogs through the preloader.
    auto views = GameContext::Retrieve<IStartupViews>();
    std::vector<int32_t> closed;
    views->ShowNetErrorView(
        "login_failed_tips", [&](int32_t code) { closed.push_back(code); }, true);
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_FALSE(p->netErrorView()->firstButtonShown);
    p->netErrorView()->Press(1);
    EXPECT_TRUE(Active(p->netErrorView())) << "no retry button to press";
    p->netErrorView()->Press(2);
    EXPECT_EQ(closed, std::vector<int32_t>{2});
    views->ShowCheatingErrorView("account closed");
    EXPECT_EQ(p->netErrorView()->description, "account closed");
    EXPECT_EQ(p->netErrorView()->secondButton, "version_exit");
    p->netErrorView()->Press(2);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
}

TEST_F(AppPreloaderTest, EveryPlatformCodeContinuesOrShowsItsBox) {
    for (int32_t code : {0, 1, 2, 3, -1, -2}) {
        SCOPED_TRACE(code);
        PassedGate();
        Settings::Set("platform_login_code", std::to_string(code));
        engine::Application::Reset();
        engine::Application::SetVersion("1.2.9");
        AppPreloader* p = Make();
        Step(3);
        if (code >= 0) {
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
        } else if (code == -1) {
            ASSERT_TRUE(Active(p->loginToPlatformTipsView()));
            EXPECT_EQ(p->loginToPlatformTipsView()->textKey, "bind_tourist_Android");
            EXPECT_TRUE(UserAttribute::IsRefuseLogin());
            p->loginToPlatformTipsView()->PressLeft();
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
        } else {
            ASSERT_TRUE(Active(p->loginToPlatformTipsView()));
            EXPECT_EQ(p->loginToPlatformTipsView()->textKey, "bind_error");
            p->loginToPlatformTipsView()->PressLeft();
            EXPECT_TRUE(engine::Application::quitRequested());
            EXPECT_EQ(engine::Application::exitCode(), 1);
        }
        engine::GameObject::DestroyImmediate(p->gameObject());
        AppPreloader::ResetInstance();
        MVCInitializer::Reset();
        UserAttribute::Reset();
        engine::PlayerPrefs::DeleteAll();
    }
}

// The sample content with a built-in device list that names this device.
class AppPreloaderTestDeviceTest : public AppPreloaderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AppPreloaderTest::SetUp();
        std::filesystem::copy(
            testsupport::SourceDir() + "/content", content_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        content_.Write("resources/PreloadInfo.json", R"({"testDevices": ["device-0002", "device-0001"]})");
        engine::Application::SetStreamingAssetsPath(content_.path());
        ASSERT_TRUE(engine::AssetCatalog::Initialize(content_.path()));
    }
    testsupport::ScratchFolder content_{"preloader-content"};
};

TEST_P(AppPreloaderTestDeviceTest, AListedDeviceGetsThePickerOnlyInADeveloperBuild) {
    const bool developer = GetParam();
    PassedGate();
    AppPreloader::developerBuild = developer;
    AppPreloader* p = Make();
    Until(p, [&] { return Active(p->selectServerView()); });
    EXPECT_TRUE(UserAttribute::isTestDevice);
    if (developer) {
        ASSERT_TRUE(Active(p->selectServerView()));
        EXPECT_EQ(SysconfigRequests(), 0u) << "the query waits for the picker";
        p->selectServerView()->Choose(0);
        EXPECT_EQ(ServiceSetting::selectServerInfoId(), 0);
        EXPECT_FALSE(ServiceRequest::debugOn());
        p->selectServerView()->Choose(1);
        EXPECT_TRUE(ServiceRequest::debugOn()) << "a test server shows the exchanges";
        ServiceSetting::SwitchServiceInfo(ServiceSetting::CustomServerId, server.url());
        p->selectServerView()->Close();
        Until(p, [] { return false; });
    }
    EXPECT_FALSE(Active(p->selectServerView()));
    EXPECT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(SysconfigRequests(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BuildKinds, AppPreloaderTestDeviceTest, ::testing::Bool());

TEST_F(AppPreloaderTest, TheBuiltInListNamesNoDevice) {
    PassedGate();
    UserAttribute::isTestDevice = true;
    AppPreloader* p = Make();
    Until(p, [] { return false; });
    EXPECT_FALSE(UserAttribute::isTestDevice);
    EXPECT_TRUE(p->mainSceneLoaded());
}

// The content server of the default run serves a catalog of hot-resource version 2.
TEST_F(AppPreloaderTest, TheMinimumVersionIsCheckedAfterACompleteDownloadAndRetriedWithoutAnotherInit) {
    testsupport::ContentServer content(testsupport::SourceDir() + "/content/remote");
    content.Start();
    PassedGate();
    server.Update([&](testsupport::ServerState& s) {
        s.info.appConfigPath = content.url();
        s.info.hot_res_version = "2";
        s.info.hot_res_min_version = "3";
    });
    AppPreloader* p = Make();
    Until(p, [&] { return Active(p->netErrorView()); });
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_EQ(p->netErrorView()->description, "res_update_failed");
    EXPECT_EQ(UserAttribute::validHotResVersion, "2");
    EXPECT_TRUE(p->preloadView()->resBarShown);
    EXPECT_TRUE(Has("downloading the catalog's files"));

    steps.clear();
    p->netErrorView()->Press(1);
    Until(p, [&] { return Active(p->netErrorView()); });
    EXPECT_FALSE(Has("asset catalog initialised")) << "a retry does not initialise the catalog again";
    EXPECT_TRUE(Has("asset hot update"));

    // A minimum that is no number counts as 0.
    server.Update([&](testsupport::ServerState& s) { s.info.hot_res_min_version = "three"; });
    AppData::remoteSysInfo.hot_res_min_version = "three";
    p->netErrorView()->Press(1);
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    content.Stop();
}

TEST_F(AppPreloaderTest, NoNetworkAndAFailedQueryOfferRetryAndQuit) {
    PassedGate();
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    AppPreloader* p = Make();
    Step(3);
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_EQ(p->netErrorView()->description, "net_error");
    EXPECT_EQ(SysconfigRequests(), 0u);

    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    p->netErrorView()->Press(1);
    Until(p, [&] { return Active(p->netErrorView()); });
    ASSERT_TRUE(Active(p->netErrorView())) << "the failed query shows the dialog again";
    EXPECT_EQ(SysconfigRequests(), 1u);
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const std::string& step) {
        return step.starts_with("system query failed: no answer");
    }));

    p->netErrorView()->Press(1);
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(SysconfigRequests(), 2u);
}

// The failed query's log line says why, so garbage and silence read apart.
TEST(AppPreloaderQueryFailure, TheReasonTellsSilenceGarbageAndWrongFieldsApart) {
    auto parsed = [](const char* reply) {
        return ServiceRequest::ParseResponse<SysRmtData::SysInfoResult>(reply).error;
    };
    const struct {
        const char* name;
        Service::ServiceError error;
        const char* reason;  // how the reason starts
    } cases[] = {
        {"no answer",
         {Service::ServiceError::Type::NetError, "Timeout was reached", ""},
         "no answer (Timeout"},
        {"garbage", parsed("<html>oops"), "the answer is not parseable ("},
        {"wrong fields", parsed(R"({"result":{"version":7}})"),
         "the answer has wrong fields (result.version"},
        {"refused", parsed(R"({"result":{"Error":"bad sign"}})"),
         "the server rejected the request (bad sign)"},
        {"failure code", parsed(R"({"result":{"STATE":"fail","code":103}})"),
         "the server answered with error 103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(AppPreloader::SysQueryFailureReason(c.error).starts_with(c.reason))
            << AppPreloader::SysQueryFailureReason(c.error);
    }
}

TEST_F(AppPreloaderTest, AccountStatusThreeAsksAndBothButtonsGoOn) {
    for (int32_t code : {1, 2}) {
        SCOPED_TRACE(code);
        PassedGate();
        server.Update([](testsupport::ServerState& s) { s.info.userAccountStatus = 3; });
        AppPreloader* p = Make();
        Until(p, [&] { return Active(p->netErrorView()); });
        ASSERT_TRUE(Active(p->netErrorView()));
        EXPECT_EQ(p->netErrorView()->description, "account_switch_confirm");
        EXPECT_EQ(p->netErrorView()->firstButton, "battle_btn_sure");
        EXPECT_EQ(p->netErrorView()->secondButton, "battle_btn_cancel");
        PlatformController::Inst().calls.clear();
        p->netErrorView()->Press(code);
        Until(p, [] { return false; });
        EXPECT_TRUE(p->mainSceneLoaded());
        EXPECT_EQ(!PlatformController::Inst().calls.empty() &&
                      PlatformController::Inst().calls.back() == "RevertUserId 1 1",
                  code == 2);
        engine::GameObject::DestroyImmediate(p->gameObject());
        AppPreloader::ResetInstance();
        MVCInitializer::Reset();
        engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Main"));
        Step(3);
    }
}

TEST_F(AppPreloaderTest, VersionPromptsForcedAndOptional) {
    struct Case {
        std::string version;
        bool force;
        bool prompt;
    };
    for (const Case& c : {Case{"", false, false}, Case{"1.2.10", false, true}, Case{"1.2", false, false},
                          Case{"1.3.0", true, true}}) {
        SCOPED_TRACE(c.version);
        PassedGate();
        engine::Application::SetVersion(c.version == "1.2" ? "1.2.0" : "1.2.9");
        server.Update([&](testsupport::ServerState& s) {
            s.info.version = c.version;
            s.info.forceUpdate = c.force;
            s.info.hot_res_version = "5";
        });
        AppPreloader* p = Make();
        Until(p, [&] { return Active(p->checkVersionView()); });
        EXPECT_EQ(Active(p->checkVersionView()), c.prompt);
        if (c.prompt && !c.force) {
            EXPECT_EQ(p->checkVersionView()->text, "version_upgrade_tips1");
            p->checkVersionView()->Confirm();
            EXPECT_TRUE(Active(p->checkVersionView())) << "the store page leaves the prompt open";
            p->checkVersionView()->Press(1);
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
            EXPECT_TRUE(Has("asset catalog initialised")) << "later still initialises the catalog";
            EXPECT_FALSE(Has("asset hot update")) << "later skips the update";
        } else if (c.force) {
            EXPECT_EQ(p->checkVersionView()->text, "version_upgrade_tips2");
            p->checkVersionView()->Press(1);
            EXPECT_TRUE(Active(p->checkVersionView())) << "a forced prompt has no later";
            p->checkVersionView()->Press(2);
            EXPECT_TRUE(engine::Application::quitRequested());
        } else {
            EXPECT_TRUE(p->mainSceneLoaded());
            EXPECT_TRUE(Has("asset hot update"));
        }
        engine::GameObject::DestroyImmediate(p->gameObject());
        AppPreloader::ResetInstance();
        MVCInitializer::Reset();
        engine::Application::Reset();
        steps.clear();
        engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Main"));
        Step(3);
    }
}

// Two starts over one data folder: the first takes version 2 from the content server and records it; the
// second finds the content server failing and starts on the recorded copy.
TEST_F(AppPreloaderTest, ASecondStartWhoseContentServerFailsFallsBackToTheRecordedCopy) {
    testsupport::ContentServer content(testsupport::SourceDir() + "/content/remote");
    content.Start();
    server.Update([&](testsupport::ServerState& s) {
        s.info.appConfigPath = content.url();
        s.info.hot_res_version = "2";
    });
    PassedGate();
    AppPreloader* p = Make();
    Until(p, [] { return false; });
    ASSERT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(UserAttribute::validHotResVersion, "2");
    ASSERT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records[0].hotResId, "catalog_arclane.2");

    engine::GameObject::DestroyImmediate(p->gameObject());
    AppPreloader::ResetInstance();
    MVCInitializer::Reset();
    AAHotUpdateManager::Reset();
    UserAttribute::validHotResVersion.clear();
    engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Main"));
    Step(3);
    steps.clear();

    content.SetFault("/catalog_arclane.hash", testsupport::ContentServer::Fault::Status(500));
    p = Make();
    Until(p, [] { return false; });
    ASSERT_TRUE(p->mainSceneLoaded());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(UserAttribute::validHotResVersion, "2") << "the recorded copy of version 2";
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_TRUE(log().Contains("catalog_arclane.2.json"));
    auto* table = AAResources::LoadAsset<engine::TextAsset>("Config_QUILLON/firebase_custom_event");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(std::string(table->text()).find("hot_update_applied"), std::string::npos)
        << "the updated table, from the cache";
    AAResources::UnloadAsset(table);
    content.Stop();
}

TEST_F(AppPreloaderTest, AuditServersAndTheResourceBar) {
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("https://audit.example/x"));
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1:8080/arcLaneFB/option.do"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://evil.example/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1.evil.example/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("ftp://127.0.0.1/x"));
    Settings::Set("audit_server_hosts", "audit.local, 10.0.0.2");
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("http://10.0.0.2/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1/x"));

    EXPECT_EQ(AppPreloader::ResProgressText(512 * 1024, 1024 * 1024, 256.0f),
              "512/1024(kb) 50.0 %   speed 256kb");
    EXPECT_EQ(AppPreloader::ResProgressText(0, 0, 0.0f), "0/0(kb) 0.0 %   speed 0kb")
        << "a total of 0 divides by 0.001";
}

}  // namespace
}  // namespace startup_test
