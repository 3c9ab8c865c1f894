/*
 * Drives the startup chain against the reference game server, from the preloader's first step to a
 * loaded main scene or a quit. The fixture points the engine at the sample content, collects the
 * preloader's step texts and builds the views. A test stores the player's state, calls Make, then
 * steps frames until a view opens or the chain ends. Buttons are pressed through the view rig, and
 * the result is read from request counts, step texts and static state. Because so much of that
 * state is static, a test that runs the chain more than once clears it by hand between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/AAResources.h"
#include "app/startup/AAHotUpdateManager.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/MVCInitializer.h"
#include "platform/IOSController.h"
#include "platform/SocialPlatform.h"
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
#include "support/StartupViewRig.h"
#include "config/TextLocalizationResolvers.h"

namespace startup_test {
namespace {

// The preloader with its views over the sample content and the reference game server.
class AppPreloaderTest : public StartupTest {
protected:
    // The resets and both paths come before the catalog is initialised, so each test starts on the
    // sample content with its own empty data folder and not on what an earlier test left in the
    // statics.
    void SetUp() override {
        StartupTest::SetUp();
        AAResources::Install();
        AAResources::Reset();
        AAHotUpdateManager::Reset();
        const std::string content = testsupport::SourceDir() + "/content";
        engine::Application::SetStreamingAssetsPath(content);
        engine::Application::SetPersistentDataPath(data_.path());
        ASSERT_TRUE(engine::AssetCatalog::Initialize(content));
        RegisterStartupTypes();
        // The preloader's part ends with the main scene loaded; that scene's bootstrap is AppMain's to run
        // (and its tests'), whether or not an earlier test made its component type known.
        AppMain::runsBootstrap = false;
        // Steps of other stages are dropped, so Has answers for the preloader alone.
        host->onStep = [this](IHostEvents::Stage stage, const std::string& step) {
            if (stage == IHostEvents::Stage::Preloader) steps.push_back(step);
        };
    }
    // The view service that a run put into the global context would outlive the test, so it is
    // taken out before the base tears down the rest.
    void TearDown() override {
        GameContext::Unregister<IStartupViews>();
        StartupTest::TearDown();
    }
    // The first scene as the content has it: the views under the preloader's object.
    AppPreloader* Make() {
        // Frames that the rig asks for run through the fixture's own Step.
        views.step = [this](int frames) { Step(frames); };
        // The server picker is not among them: a developer build makes it when it shows it.
        views.Make({"PreloadView", "NetErrorView", "CheckVersionView", "AntiIndulgenceView",
                    "LoginToPlatformTipsView"});
        // The preloader is added when the views already hang under its object. The scene name must
        // stay "Main", since the tests look that scene up and unload it by this name.
        AppPreloader* preloader = views.root->AddComponent<AppPreloader>();
        preloader->m_MainSceneName = "Main";
        return preloader;
    }
    // A returning player who passed the real-name check.
    void PassedGate() {
        // Has to be stored before the preloader's first frames. Without it the real-name view
        // opens and the chain waits there without sending a request.
        engine::PlayerPrefs::SetString("running",
                                       R"({"isAntiIndulgencePassed":true,"isConfrimUserProtocol":true})");
    }
    // Null counts as not shown, because a view such as the server picker may never have been made.
    // A view under a switched-off parent is not shown either.
    bool Active(engine::Component* view) { return view != nullptr && view->gameObject()->activeInHierarchy(); }
    // Matches any part of a step's text, among the steps collected since the last steps.clear().
    bool Has(const std::string& step) {
        for (const auto& s : steps)
            if (s.find(step) != std::string::npos) return true;
        return false;
    }
    // Also stops when the main scene is loaded or a quit is requested, so waiting for a view that
    // never opens ends with the chain. The caller must therefore check afterwards which of the
    // three happened. A predicate that answers false runs the chain to its end.
    void Until(AppPreloader* p, const std::function<bool()>& done) {
        StepUntil([&] { return done() || p->mainSceneLoaded() || engine::Application::quitRequested(); });
    }
    // Counts over the whole test and leaves out other operations, such as the real-name
    // verification.
    size_t SysconfigRequests() {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == "sysconfig" ? 1 : 0;
        return n;
    }

    // The error dialog's description key.
    std::string Description() { return views.Key("NetErrorView/DescText"); }

    // Lives as long as one test, so two starts within a test share the persistent data while
    // separate tests do not.
    testsupport::ScratchFolder data_{"preloader-data"};
    std::vector<std::string> steps;
    testsupport::StartupViewRig views;
};

// Follows the order the gate imposes: no request while the real-name view is open, then the
// verification as request 1, and the system query only after the success page is closed.
TEST_F(AppPreloaderTest, ANewPlayerPassesTheRealNameViewBeforeAnyTrafficThenReachesTheMainScene) {
    AppPreloader* p = Make();
    Step(5);
    EXPECT_TRUE(Active(p->antiIndulgenceView()));
    EXPECT_EQ(server.requestCount(), 0u) << "nothing is sent before the gate";
    ASSERT_TRUE(GameContext::Main().Contains<IStartupViews>());

    // A player's way through: the agreement, the form with an adult's identity, the success page.
    ASSERT_TRUE(views.Press("AntiIndulgenceView/PrivacyAgreementWindow/PrivacyOkBtn")) << views.lastRefusal;
    ASSERT_TRUE(views.Fill("AntiIndulgenceView/VerifyWindow/NameInput", "张三")) << views.lastRefusal;
    ASSERT_TRUE(views.Fill("AntiIndulgenceView/VerifyWindow/IDInput", "110101199003074514"));
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifyWindow/ComitBtn")) << views.lastRefusal;
    // The verification goes through the server, so the success page appears some frames after the
    // press.
    StepUntil([&] { return views.Shown("AntiIndulgenceView/VerifySuccessWindow"); });
    EXPECT_EQ(server.requestCount(), 1u) << "the verification only";
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifySuccessWindow/CloseVerifySuccessBtn"));
    EXPECT_FALSE(Active(p->antiIndulgenceView()));
    EXPECT_TRUE(GameContext::Retrieve<IModelProxy>()->IsAntiIndulgencePassed());
    EXPECT_TRUE(GameContext::Retrieve<IModelProxy>()->IsConfrimUserProtocol());
    // Closing the page lets the chain go on by itself; no other view needs an answer on this path.
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(SysconfigRequests(), 1u);
    EXPECT_FALSE(AppData::Token().empty()) << "the token of the answer";
    EXPECT_TRUE(Has("asset catalog initialised"))
        << "the catalog is initialised without a hot-resource version";
    EXPECT_FALSE(Has("asset hot update"));
    EXPECT_FLOAT_EQ(p->progressCollection().GetTotalProgress(), 2.0f / 10.0f);
    // One more frame lets the slider take over the total: 2 / 10 = 0.2.
    Step();
    EXPECT_FLOAT_EQ(p->preloadView()->m_LoadingSlider->value(), 0.2f);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Main").isLoaded());
    EXPECT_TRUE(EngineEventLogged("Preload End"));

    // The game-server client's error routing shows its dialogs through the preloader.
    auto views = GameContext::Retrieve<IStartupViews>();
    // From here on `views` is the service from the context and hides the fixture's rig, which is
    // reached as this->views.
    std::vector<int32_t> closed;
    // The last argument, true, takes the retry button away, which leaves exit as the only answer.
    // The callback tells the buttons apart by code: 1 for retry, 2 for exit.
    views->ShowNetErrorView(
        "login_failed_tips", [&](int32_t code) { closed.push_back(code); }, true);
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_FALSE(this->views.Shown("NetErrorView/RetryBtn"));
    EXPECT_FALSE(this->views.Press("NetErrorView/RetryBtn"));
    EXPECT_TRUE(Active(p->netErrorView())) << "no retry button to press";
    EXPECT_TRUE(this->views.Press("NetErrorView/ExitBtn"));
    EXPECT_EQ(closed, std::vector<int32_t>{2});
    // Uses the same error dialog, with the given text in the place of a key. There is no callback
    // here: its exit button quits the application with exit code 1.
    views->ShowCheatingErrorView("account closed");
    EXPECT_EQ(Description(), "account closed");
    EXPECT_EQ(this->views.Key("NetErrorView/ExitBtn/ExitBtnText"), "version_exit");
    EXPECT_TRUE(this->views.Press("NetErrorView/ExitBtn"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
}

// The sign-in codes come from a Game Center sign-in over the social-platform stand-in: what is stored on
// the device and what the platform answers decide each one.
TEST_F(AppPreloaderTest, EveryPlatformCodeContinuesOrShowsItsBox) {
    using Tarvolin::PlatformContorller::IOSController;
    using Tarvolin::PlatformContorller::PlatformController;
    // One sign-in: what the device holds, what the platform answers and the code expected from the
    // two. An empty profile means that the platform names no player.
    struct Case {
        int32_t code;
        std::string storedId, storedLegacy;  // the Game Center account kept on the device
        bool success;
        std::optional<platform::SocialUserProfile> profile;
    };
    const platform::SocialUserProfile player{"G1", "Pilot", "L1"};
    // The player who signs in is G1/L1. With no stored account, success gives 0 and failure -1. A
    // stored G1 equals the player and gives 1, a stored G9 differs and gives 2, and a stored
    // account with a failed sign-in gives 3. Success without a profile gives -2.
    const std::vector<Case> cases = {
        {0, "", "", true, player},
        {1, "G1", "L1", true, player},
        {2, "G9", "L9", true, player},
        {3, "G1", "L1", false, player},
        {-1, "", "", false, player},
        {-2, "", "", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const int32_t code = c.code;
        SCOPED_TRACE(code);
        steps.clear();
        PassedGate();
        // Cases 0, -1 and -2 store no account and keep the state that the reset at the end of the
        // loop leaves.
        if (!c.storedId.empty()) {
            UserAttribute::SetGameCenterUserId(c.storedId);
            UserAttribute::SetGameCenterLegacyId(c.storedLegacy);
            UserAttribute::SetIsTourist(false);
        }
        auto social = std::make_shared<platform::ScriptedSocialPlatform>();
        social->authSuccess = c.success;
        social->profile = c.profile;
        // The platform and the controller must be in place before Make, as the login runs within
        // the preloader's first frames.
        GameContext::Register<platform::ISocialPlatform>(social);
        PlatformController::SetInst(std::make_shared<IOSController>());
        // A quit request left from before would end Until at once. The version is set after the
        // reset so that the reset cannot undo it.
        engine::Application::Reset();
        engine::Application::SetVersion("1.2.9");
        AppPreloader* p = Make();
        Step(3);
        // Codes 0 to 3 go on without a question. Code -1 shows a tip and goes on after its button,
        // while the button of code -2 quits.
        if (code >= 0) {
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
        } else if (code == -1) {
            ASSERT_TRUE(Active(p->loginToPlatformTipsView()));
            EXPECT_EQ(views.Text("LoginToPlatformTipsView/TipsText"),
                      TextLocalizationResolvers::GetLocalization("bind_tourist_Android"));
            EXPECT_FALSE(views.Shown("LoginToPlatformTipsView/RightBtn")) << "one button";
            // The refusal is already recorded while the tip is open, before its button is pressed.
            EXPECT_TRUE(UserAttribute::IsRefuseLogin());
            EXPECT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn"));
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
        } else {
            ASSERT_TRUE(Active(p->loginToPlatformTipsView()));
            EXPECT_EQ(views.Text("LoginToPlatformTipsView/TipsText"), TextLocalizationResolvers::GetLocalization("bind_error"));
            EXPECT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn"));
            EXPECT_TRUE(engine::Application::quitRequested());
            EXPECT_EQ(engine::Application::exitCode(), 1);
        }
        // Ties the case to its code: codes 0 to 3 all end in the main scene, so the outcome alone
        // would not tell them apart.
        EXPECT_TRUE(Has("platform login answered " + std::to_string(code)));
        EXPECT_EQ(social->authenticateCalls, 1);
        // Each case needs a fresh start. An account left from case 3, for example, would give case
        // -1 a stored identity, and its failed sign-in would then answer 3.
        GameContext::Unregister<platform::ISocialPlatform>();
        PlatformController::SetInst(nullptr);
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
    // Works on a copy, so the device list can be replaced without touching the shared content. The
    // catalog is initialised a second time because the base class did it for the original folder.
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

// The picker is compiled only where the developer tools are.
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
TEST_P(AppPreloaderTestDeviceTest, AListedDeviceGetsThePickerOnlyInADeveloperBuild) {
    const bool developer = GetParam();
    PassedGate();
    // The device is on the list in both runs, so this switch alone decides whether the picker
    // opens.
    AppPreloader::developerBuild = developer;
    AppPreloader* p = Make();
    // With the switch off the picker never opens, and the wait ends when the main scene is loaded.
    Until(p, [&] { return Active(p->selectServerView()); });
    EXPECT_TRUE(UserAttribute::isTestDevice);
    if (developer) {
        ASSERT_TRUE(Active(p->selectServerView()));
        EXPECT_EQ(SysconfigRequests(), 0u) << "the query waits for the picker";
        // The developer types this test's server as the custom address and takes the warning.
        Step();
        // The custom entry takes its address from the input field. Pointing it at this test's own
        // server lets the system query be counted at the end.
        p->selectServerView()->m_ServerDropdown->SetValue(ServiceSetting::CustomServerId);
        ASSERT_TRUE(views.Fill("SelectServerView/SelectServiceWindow/EnterInputField", server.url()))
            << views.lastRefusal;
        ASSERT_TRUE(views.Press("SelectServerView/SelectServiceWindow/ConfirmBtn")) << views.lastRefusal;
        ASSERT_TRUE(views.Press("SelectServerView/WarningWindow/WarningOKBtn")) << views.lastRefusal;
        EXPECT_EQ(ServiceSetting::selectServerInfoId(), ServiceSetting::CustomServerId);
        EXPECT_TRUE(ServiceRequest::debugOn()) << "a test server shows the exchanges";
        Until(p, [] { return false; });
    }
    // Holds for both runs: the picker is closed after the warning is taken, or was never shown.
    EXPECT_FALSE(Active(p->selectServerView()));
    EXPECT_TRUE(p->mainSceneLoaded());
    EXPECT_EQ(SysconfigRequests(), 1u);
}

// Runs the test with the switch off and on.
INSTANTIATE_TEST_SUITE_P(BuildKinds, AppPreloaderTestDeviceTest, ::testing::Bool());
#endif

TEST_F(AppPreloaderTest, TheBuiltInListNamesNoDevice) {
    PassedGate();
    // Set to true beforehand, so the check below proves that the preloader clears the flag for an
    // unlisted device and does not merely leave it alone.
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
    // Offers version 2 and demands at least 3. The download completes and 2 becomes the valid
    // version, but 2 < 3 then opens the error dialog.
    server.Update([&](testsupport::ServerState& s) {
        s.info.appConfigPath = content.url();
        s.info.hot_res_version = "2";
        s.info.hot_res_min_version = "3";
    });
    AppPreloader* p = Make();
    Until(p, [&] { return Active(p->netErrorView()); });
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_EQ(Description(), "res_update_failed");
    EXPECT_EQ(UserAttribute::validHotResVersion, "2");
    EXPECT_TRUE(p->preloadView()->resProgressGroup()->activeSelf());
    EXPECT_TRUE(Has("downloading the catalog's files"));

    // Cleared so that the checks below see only the steps of the retry.
    steps.clear();
    EXPECT_TRUE(views.Press("NetErrorView/RetryBtn"));
    Until(p, [&] { return Active(p->netErrorView()); });
    EXPECT_FALSE(Has("asset catalog initialised")) << "a retry does not initialise the catalog again";
    EXPECT_TRUE(Has("asset hot update"));

    // A minimum that is no number counts as 0.
    server.Update([&](testsupport::ServerState& s) { s.info.hot_res_min_version = "three"; });
    // The answer already held in memory is changed too, so the new minimum counts whether or not
    // the retry asks the server again. "three" counts as 0, and 2 >= 0 lets the chain pass.
    AppData::remoteSysInfo.hot_res_min_version = "three";
    EXPECT_TRUE(views.Press("NetErrorView/RetryBtn"));
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    content.Stop();
}

TEST_F(AppPreloaderTest, NoNetworkAndAFailedQueryOfferRetryAndQuit) {
    PassedGate();
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    AppPreloader* p = Make();
    // The missing network is noticed before the query, so the dialog opens with no request sent.
    Step(3);
    ASSERT_TRUE(Active(p->netErrorView()));
    EXPECT_EQ(Description(), "net_error");
    EXPECT_EQ(SysconfigRequests(), 0u);

    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The status 500 is used up by one request; the second retry gets the normal answer.
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    EXPECT_TRUE(views.Press("NetErrorView/RetryBtn"));
    Until(p, [&] { return Active(p->netErrorView()); });
    ASSERT_TRUE(Active(p->netErrorView())) << "the failed query shows the dialog again";
    EXPECT_EQ(SysconfigRequests(), 1u);
    // An answer with status 500 is reported as no answer at all, not as an unreadable one.
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const std::string& step) {
        return step.starts_with("system query failed: no answer");
    }));

    EXPECT_TRUE(views.Press("NetErrorView/RetryBtn"));
    Until(p, [] { return false; });
    EXPECT_TRUE(p->mainSceneLoaded());
    // The offline attempt sent none, and the failed and the good query sent one each.
    EXPECT_EQ(SysconfigRequests(), 2u);
}

// The failed query's log line says why, so garbage and silence read apart.
TEST(AppPreloaderQueryFailure, TheReasonTellsSilenceGarbageAndWrongFieldsApart) {
    // Runs the reply through the client's own parser, so the errors are the ones a real answer
    // would produce.
    auto parsed = [](const char* reply) {
        return ServiceRequest::ParseResponse<SysRmtData::SysInfoResult>(reply).error;
    };
    // Silence has no reply to parse, so its error is built by hand. In "wrong fields" the version
    // is the number 7 where a string is expected, and the reason names the field by its path.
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
        // Only the start is compared, which leaves the wording of the parser's details free.
        EXPECT_TRUE(AppPreloader::SysQueryFailureReason(c.error).starts_with(c.reason))
            << AppPreloader::SysQueryFailureReason(c.error);
    }
}

// Declining the switch question restores the identity kept before the sign-in and refuses later
// sign-ins; going on keeps the signed-in one.
TEST_F(AppPreloaderTest, AccountStatusThreeAsksAndBothButtonsGoOn) {
    using Tarvolin::PlatformContorller::IOSController;
    using Tarvolin::PlatformContorller::PlatformController;
    // 1 stands for the confirming button and 2 for the cancelling one, the same codes that the
    // dialog hands to its callback.
    for (int32_t code : {1, 2}) {
        SCOPED_TRACE(code);
        PassedGate();
        UserAttribute::SetGameCenterUserId("G-kept");
        UserAttribute::SetGameCenterLegacyId("L1");
        UserAttribute::SetIsTourist(false);
        auto social = std::make_shared<platform::ScriptedSocialPlatform>();
        // The platform answers with a new id and the legacy id that is already stored.
        social->profile = platform::SocialUserProfile{"G-new", "Pilot", "L1"};
        GameContext::Register<platform::ISocialPlatform>(social);
        PlatformController::SetInst(std::make_shared<IOSController>());
        server.Update([](testsupport::ServerState& s) { s.info.userAccountStatus = 3; });
        AppPreloader* p = Make();
        Until(p, [&] { return Active(p->netErrorView()); });
        ASSERT_TRUE(Active(p->netErrorView()));
        EXPECT_EQ(Description(), "account_switch_confirm");
        EXPECT_EQ(views.Key("NetErrorView/RetryBtn/RetryBtnText"), "battle_btn_sure");
        EXPECT_EQ(views.Key("NetErrorView/ExitBtn/ExitBtnText"), "battle_btn_cancel");
        // The new identity is stored before the question is answered, so cancelling has to put the
        // old one back.
        EXPECT_EQ(UserAttribute::GameCenterUserId(), "G-new");
        EXPECT_TRUE(views.Press(code == 1 ? "NetErrorView/RetryBtn" : "NetErrorView/ExitBtn"));
        Until(p, [] { return false; });
        EXPECT_TRUE(p->mainSceneLoaded());
        // Cancel brings back G-kept and refuses later sign-ins; confirm keeps G-new and refuses
        // none.
        EXPECT_EQ(UserAttribute::GameCenterUserId(), code == 2 ? "G-kept" : "G-new");
        EXPECT_EQ(UserAttribute::IsRefuseLogin(), code == 2);
        GameContext::Unregister<platform::ISocialPlatform>();
        PlatformController::SetInst(nullptr);
        UserAttribute::Reset();
        engine::GameObject::DestroyImmediate(p->gameObject());
        AppPreloader::ResetInstance();
        MVCInitializer::Reset();
        // The unload is asynchronous. The frames after it let it finish before the next round
        // loads a scene of the same name.
        engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Main"));
        Step(3);
    }
}

TEST_F(AppPreloaderTest, VersionPromptsForcedAndOptional) {
    // What the server announces, and whether a prompt is expected for it.
    struct Case {
        std::string version;
        bool force;
        bool prompt;
    };
    // The parts are compared as numbers: against 1.2.9, 1.2.10 is newer since 10 > 9, though as
    // text it would sort first. A missing part counts as 0, so 1.2 equals the installed 1.2.0. An
    // empty version asks for nothing.
    for (const Case& c : {Case{"", false, false}, Case{"1.2.10", false, true}, Case{"1.2", false, false},
                          Case{"1.3.0", true, true}}) {
        SCOPED_TRACE(c.version);
        PassedGate();
        engine::Application::SetVersion(c.version == "1.2" ? "1.2.0" : "1.2.9");
        server.Update([&](testsupport::ServerState& s) {
            s.info.version = c.version;
            s.info.forceUpdate = c.force;
            // Set in every case, so a missing hot-update step means that the prompt skipped it and
            // not that no version was offered.
            s.info.hot_res_version = "5";
        });
        AppPreloader* p = Make();
        Until(p, [&] { return Active(p->checkVersionView()); });
        EXPECT_EQ(Active(p->checkVersionView()), c.prompt);
        if (c.prompt && !c.force) {
            EXPECT_EQ(views.Text("CheckVersionView/TipsText"),
                      TextLocalizationResolvers::GetLocalization("version_upgrade_tips1"));
            EXPECT_TRUE(views.Press("CheckVersionView/ConfirmBtn"));
            EXPECT_TRUE(Active(p->checkVersionView())) << "the store page leaves the prompt open";
            EXPECT_TRUE(views.Press("CheckVersionView/LaterBtn"));
            Until(p, [] { return false; });
            EXPECT_TRUE(p->mainSceneLoaded());
            EXPECT_TRUE(Has("asset catalog initialised")) << "later still initialises the catalog";
            EXPECT_FALSE(Has("asset hot update")) << "later skips the update";
        } else if (c.force) {
            EXPECT_EQ(views.Text("CheckVersionView/TipsText"),
                      TextLocalizationResolvers::GetLocalization("version_upgrade_tips2"));
            // The press is refused because a forced prompt offers no such button.
            EXPECT_FALSE(views.Press("CheckVersionView/LaterBtn"));
            EXPECT_TRUE(Active(p->checkVersionView())) << "a forced prompt has no later";
            EXPECT_TRUE(views.Press("CheckVersionView/ExitBtn"));
            EXPECT_TRUE(engine::Application::quitRequested());
        } else {
            EXPECT_TRUE(p->mainSceneLoaded());
            EXPECT_TRUE(Has("asset hot update"));
        }
        engine::GameObject::DestroyImmediate(p->gameObject());
        AppPreloader::ResetInstance();
        MVCInitializer::Reset();
        // Drops the version and the quit request of this case before the next one starts.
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
    // The first start records the version it took; the second start depends on this record.
    ASSERT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records[0].hotResId, "catalog_arclane.2");

    // Stands for the end of the first run: the statics are cleared, while the data folder and the
    // stored preferences stay. The second start thus finds the recorded copy and still passes the
    // real-name gate.
    engine::GameObject::DestroyImmediate(p->gameObject());
    AppPreloader::ResetInstance();
    MVCInitializer::Reset();
    AAHotUpdateManager::Reset();
    // Emptied so that the "2" checked below can only come from the second start.
    UserAttribute::validHotResVersion.clear();
    engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Main"));
    Step(3);
    steps.clear();

    // Only the catalog's hash request fails; the server itself keeps running.
    content.SetFault("/catalog_arclane.hash", testsupport::ContentServer::Fault::Status(500));
    p = Make();
    Until(p, [] { return false; });
    ASSERT_TRUE(p->mainSceneLoaded());
    // Starting on the recorded copy counts as a success, so the chain goes on without an error
    // dialog.
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(UserAttribute::validHotResVersion, "2") << "the recorded copy of version 2";
    // Falling back adds no second record for the same version.
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_TRUE(log().Contains("catalog_arclane.2.json"));
    auto* table = AAResources::LoadAsset<engine::TextAsset>("Config_QUILLON/firebase_custom_event");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(std::string(table->text()).find("hot_update_applied"), std::string::npos)
        << "the updated table, from the cache";
    AAResources::UnloadAsset(table);
    content.Stop();
}

// Plain http needs the whole host to match: 127.0.0.1.evil.example fails although it begins with
// an accepted one. Another scheme fails even on 127.0.0.1.
TEST_F(AppPreloaderTest, AuditServersAndTheResourceBar) {
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("https://audit.example/x"));
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1:8080/arcLaneFB/option.do"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://evil.example/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1.evil.example/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("ftp://127.0.0.1/x"));
    Settings::Set("audit_server_hosts", "audit.local, 10.0.0.2");
    EXPECT_TRUE(AppPreloader::IsAcceptedAuditServer("http://10.0.0.2/x"));
    EXPECT_FALSE(AppPreloader::IsAcceptedAuditServer("http://127.0.0.1/x"));

    // The sizes are in bytes and shown divided by 1024, here 512 of 1024, which is 50.0 %. The
    // speed is passed in kb already and is not divided.
    EXPECT_EQ(AppPreloader::ResProgressText(512 * 1024, 1024 * 1024, 256.0f),
              "512/1024(kb) 50.0 %   speed 256kb");
    EXPECT_EQ(AppPreloader::ResProgressText(0, 0, 0.0f), "0/0(kb) 0.0 %   speed 0kb")
        << "a total of 0 divides by 0.001";
}

}  // namespace
}  // namespace startup_test
