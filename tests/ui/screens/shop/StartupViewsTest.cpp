/*
 * Exercises the start-up screens in two forms: views made by name and reached through paths, and
 * window controllers assembled by hand from bare game objects. A view test calls Make first, then
 * loads or sets state, presses buttons by path and reads visibility, text or key back. Close
 * actions append their code to a vector, so one comparison shows which button answered, how often
 * and in what order. The window tests fill the controller's fields before the first Show and count
 * listeners to prove that showing twice does not register twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/core/Application.h"
#include "ui/screens/shop/PreloadView.h"
#include "ui/screens/shop/StartupDialogs.h"
#include "ui/screens/shop/StartupWindows.h"

namespace shop_test {
namespace {

TEST_F(StartupViewsTest, TheLoadingBarShowsAWholePercentAndTheDownloadGroupItsOwnText) {
    Make({"PreloadView"});
    auto* view = views.View<PreloadView>("PreloadView");
    EXPECT_FALSE(views.Shown("PreloadView/ProgressGroup")) << "both groups start hidden";
    EXPECT_FALSE(views.Shown("PreloadView/ResProgressGroup"));
    // The text rounds to the nearest whole percent: 0.456 becomes 46, not 45, and 0.994 stays at
    // 99, so 100 is not announced early.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.456f, "46 %"}, {0.0f, "0 %"}, {0.994f, "99 %"}, {1.0f, "100 %"}};
    for (const auto& c : cases) {
        view->SetProgress(c.value);
        // The slider keeps the exact fraction; the rounding affects the text alone.
        EXPECT_FLOAT_EQ(view->m_LoadingSlider->value(), c.value);
        EXPECT_EQ(views.Text("PreloadView/ProgressGroup/ProgressText"), c.text) << c.value;
    }

    // The two groups exclude each other: entering one state shows its group and hides the other,
    // in both directions.
    view->SetResLoadingState();
    EXPECT_TRUE(views.Shown("PreloadView/ResProgressGroup"));
    EXPECT_FALSE(views.Shown("PreloadView/ProgressGroup"));
    view->SetResProgress(0.25f);
    // The download text is shown as given. The view does not derive it from the slider's value, so
    // the caller has to keep the two in step.
    view->SetResProgressText("256/1024(kb) 25.0 %   speed 64kb");
    EXPECT_FLOAT_EQ(view->m_ResSlider->value(), 0.25f);
    EXPECT_EQ(views.Text("PreloadView/ResProgressGroup/ResProgressText"), "256/1024(kb) 25.0 %   speed 64kb");
    view->SetAppLoadingState();
    EXPECT_TRUE(views.Shown("PreloadView/ProgressGroup"));
    EXPECT_FALSE(views.Shown("PreloadView/ResProgressGroup"));
    // The hint sits beside the two groups, not inside either, so switching between them does not
    // hide it.
    view->SetLoadingHintText("Entering the game…");
    EXPECT_EQ(views.Text("PreloadView/LoadingHintText"), "Entering the game…");
}

TEST_F(StartupViewsTest, OnlyTheEditionsBackgroundShowsWithTheLogoOfTheSystemLanguage) {
    for (const auto language :
         {engine::SystemLanguage::ChineseTraditional, engine::SystemLanguage::English}) {
        const bool traditional = language == engine::SystemLanguage::ChineseTraditional;
        SCOPED_TRACE(traditional ? "traditional Chinese" : "English");
        // Set before the view is made, so that the view finds the language in place when it
        // chooses its logo.
        engine::Application::SetSystemLanguage(language);
        Make({"PreloadView"});
        EXPECT_TRUE(views.Shown("PreloadView/BgGroup/Quillon"));
        EXPECT_EQ(views.Shown("PreloadView/BgGroup/Quillon/LogoTc"), traditional);
        EXPECT_EQ(views.Shown("PreloadView/BgGroup/Quillon/LogoEn"), !traditional);
        EXPECT_FALSE(views.Shown("PreloadView/BgGroup/Seasonal")) << "another edition's background";
        // Removes this round's view, so that the paths of the next round lead to the newly made
        // one.
        engine::GameObject::DestroyImmediate(views.root);
    }
}

TEST_F(StartupViewsTest, TheAgeNoticeOpensWithItsTextAndTheFeedbackButtonOnRequest) {
    Make({"PreloadView"});
    auto* view = views.View<PreloadView>("PreloadView");
    // A refused click returns false and leaves its reason in lastRefusal, which is streamed so
    // that a failure explains itself.
    ASSERT_TRUE(views.Press("PreloadView/AgeTipsBtn")) << views.lastRefusal;
    EXPECT_TRUE(views.Shown("PreloadView/AgeTipsObj"));
    EXPECT_TRUE(view->isShownAgeTips);
    // Compares just the start of the notice, so its body can be reworded without touching this
    // test.
    EXPECT_TRUE(views.Text("PreloadView/AgeTipsObj/AgeTipsText").starts_with("适龄提示"));
    ASSERT_TRUE(views.Press("PreloadView/AgeTipsObj/CloseAgeTipsBtn")) << views.lastRefusal;
    EXPECT_FALSE(views.Shown("PreloadView/AgeTipsObj"));
    EXPECT_FALSE(view->isShownAgeTips);

    EXPECT_FALSE(views.Shown("PreloadView/FeedbackBtn"));
    view->ShowFeedbackBtn();
    EXPECT_EQ(views.Key("PreloadView/FeedbackBtn/FeedbackBtnText"), "ui_feedback");
    ASSERT_TRUE(views.Press("PreloadView/FeedbackBtn")) << views.lastRefusal;
    EXPECT_TRUE(views.Shown("PreloadView/FeedbackView"));
}

TEST_F(StartupViewsTest, TheErrorDialogLoadedAgainAnswersEachClickOnceAndEmptyKeysKeepTheLabels) {
    Make({"NetErrorView"});
    auto* view = views.View<NetErrorView>("NetErrorView");
    std::vector<int32_t> codes;
    view->closeAction = [&](int32_t code) { codes.push_back(code); };
    Show("NetErrorView");
    view->OnLoad("account_switch_confirm", "battle_btn_sure", "battle_btn_cancel", false);
    // The second load comes without a close in between. If it added handlers to those of the
    // first, the one press on retry below would record code 1 twice.
    view->OnLoad("net_error", "", "", false);  // loaded again before it closed
    EXPECT_EQ(views.Key("NetErrorView/DescText"), "net_error");
    EXPECT_EQ(views.Key("NetErrorView/RetryBtn/RetryBtnText"), "battle_btn_sure")
        << "an empty key keeps the label";
    EXPECT_EQ(views.Key("NetErrorView/ExitBtn/ExitBtnText"), "battle_btn_cancel");
    ASSERT_TRUE(views.Press("NetErrorView/RetryBtn")) << views.lastRefusal;
    EXPECT_EQ(codes, std::vector<int32_t>{1});
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // Answering hid the dialog, so it has to be shown again before the next load.
    Show("NetErrorView");
    // The last argument set to true removes the retry button and leaves exit, which answers with 2
    // where retry answered with 1.
    view->OnLoad("login_failed_tips", "", "", true);
    EXPECT_FALSE(views.Shown("NetErrorView/RetryBtn"));
    ASSERT_TRUE(views.Press("NetErrorView/ExitBtn")) << views.lastRefusal;
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 2}));

    // The ban form: the text itself, exit only; without a close action the dialog only hides.
    view->closeAction = nullptr;
    Show("NetErrorView");
    // Here the argument is the message itself and not a key, and the exit button gets a label of
    // its own.
    view->OnLoadCheating("Closed until 2024-01-01");
    EXPECT_EQ(views.Key("NetErrorView/DescText"), "Closed until 2024-01-01");
    EXPECT_EQ(views.Key("NetErrorView/ExitBtn/ExitBtnText"), "version_exit");
    EXPECT_FALSE(views.Shown("NetErrorView/RetryBtn"));
    ASSERT_TRUE(views.Press("NetErrorView/ExitBtn"));
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Still the two codes from before: the press without a close action hid the dialog and
    // reported nothing.
    EXPECT_EQ(codes.size(), 2u);
}

TEST_F(StartupViewsTest, TheVersionPromptOffersLaterOrExitByTheForceFlagAndConfirmStays) {
    const struct {
        bool forced;
        const char* tips;
        const char* leave;
        int32_t code;
    } cases[] = {{false, "version_upgrade_tips1", "CheckVersionView/LaterBtn", 1},
                 {true, "version_upgrade_tips2", "CheckVersionView/ExitBtn", 2}};
    Make({"CheckVersionView"});
    auto* view = views.View<CheckVersionView>("CheckVersionView");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forced ? "forced" : "optional");
        std::vector<int32_t> codes;
        // Replaced in each round because the vector it captures by reference lives only for that
        // round.
        view->closeAction = [&](int32_t code) { codes.push_back(code); };
        Show("CheckVersionView");
        view->OnLoad(c.forced, "https://download.arclane.example/");
        EXPECT_EQ(view->updateUrl, "https://download.arclane.example/");
        EXPECT_EQ(views.Text("CheckVersionView/TipsText"), c.tips);
        EXPECT_EQ(views.Shown("CheckVersionView/LaterBtn"), !c.forced);
        EXPECT_EQ(views.Shown("CheckVersionView/ExitBtn"), c.forced);
        // Confirm is pressed before the leaving button, since leaving hides the prompt. The empty
        // vector afterwards shows that confirming does not count as an answer.
        ASSERT_TRUE(views.Press("CheckVersionView/ConfirmBtn")) << views.lastRefusal;
        EXPECT_TRUE(view->gameObject()->activeSelf()) << "the store page leaves the prompt open";
        EXPECT_TRUE(codes.empty());
        ASSERT_TRUE(views.Press(c.leave)) << views.lastRefusal;
        EXPECT_EQ(codes, std::vector<int32_t>{c.code});
        EXPECT_FALSE(view->gameObject()->activeSelf());
    }
}

TEST_F(StartupViewsTest, TheMessageBoxShowsTheRightButtonOnlyWithItsKeyAndHidesBeforeEachAction) {
    Make({"LoginToPlatformTipsView"});
    auto* box = views.View<LoginToPlatformTipsView>("LoginToPlatformTipsView");
    std::vector<std::string> ran;
    // The callback looks at the box at the moment it runs, so running it before hiding would
    // record the other string. The empty right key is what removes the right button.
    box->Show(
        "bind_error", "version_exit",
        [&] { ran.push_back(box->gameObject()->activeSelf() ? "left while shown" : "left"); }, "", nullptr);
    Step();
    EXPECT_EQ(views.Text("LoginToPlatformTipsView/TipsText"), "bind_error");
    EXPECT_EQ(views.Key("LoginToPlatformTipsView/LeftBtn/LeftBtnText"), "version_exit");
    EXPECT_FALSE(views.Shown("LoginToPlatformTipsView/RightBtn"));
    ASSERT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn")) << views.lastRefusal;
    EXPECT_EQ(ran, std::vector<std::string>{"left"});

    // A button's label and its action are independent: the left one has a key but no action, and
    // the right button appears because its key is given.
    box->Show("", "version_confirm", nullptr, "battle_btn_cancel", [&] { ran.push_back("right"); });
    Step();
    EXPECT_EQ(views.Text("LoginToPlatformTipsView/TipsText"), "bind_error")
        << "an empty key keeps the message";
    EXPECT_TRUE(views.Shown("LoginToPlatformTipsView/RightBtn"));
    ASSERT_TRUE(views.Press("LoginToPlatformTipsView/RightBtn")) << views.lastRefusal;
    EXPECT_EQ(ran, (std::vector<std::string>{"left", "right"}));
    // With both actions null the right button would still show, as visibility follows the key;
    // pressing left must get by without a callback.
    box->Show("bind_error", "version_confirm", nullptr, "battle_btn_cancel", nullptr);
    Step();
    ASSERT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn")) << "a missing action only hides the box";
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// The two start-up windows of the screen frame, opened as the frame opens them (what opens them is the
// scripts' business).
TEST_F(StartupViewsTest, TheVersionWindowReopenedHasOneHandlerPerButtonAndClosesThroughItsLayer) {
    auto* vc = engine::GameObject::Create("CheckVersionView")->AddComponent<CheckVersionVC>();
    // Makes a named child of the window with a button on it; the name is what a failed listener
    // count prints below.
    auto button = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(vc->transform(), false);
        return go->AddComponent<engine::Button>();
    };
    vc->m_ConfirmBtn = button("ConfirmBtn");
    vc->m_LaterBtn = button("LaterBtn");
    vc->m_ExitBtn = button("ExitBtn");
    vc->m_TipsText = engine::GameObject::Create("TipsText")->AddComponent<engine::Text>();
    int closeRequests = 0;
    // The window asks to be closed and leaves the closing to whoever listens. Here the listener
    // merely counts, so the window stays usable for further clicks.
    vc->CloseRequest().AddListener([&](Ombrel::UIFramework::IUIScreenController*) { ++closeRequests; });
    std::vector<int32_t> codes;
    // Shown twice with no hide between, first optional and then forced, so the second show has to
    // replace the handlers of the first.
    for (const bool forced : {false, true}) {
        auto props = std::make_shared<CheckVersionProperties>();
        props->forceUpdate = forced;
        props->closeAction = [&](int32_t code) { codes.push_back(code); };
        vc->Show(props);
        EXPECT_EQ(vc->m_TipsText->text(), forced ? "version_upgrade_tips2" : "version_upgrade_tips1");
        EXPECT_EQ(vc->m_LaterBtn->gameObject()->activeSelf(), !forced);
        EXPECT_EQ(vc->m_ExitBtn->gameObject()->activeSelf(), forced);
    }
    for (auto* b : {vc->m_ConfirmBtn.get(), vc->m_LaterBtn.get(), vc->m_ExitBtn.get()})
        EXPECT_EQ(b->onClick().ListenerCount(), 1u) << b->gameObject()->name();
    vc->m_ConfirmBtn->onClick().Invoke();
    EXPECT_EQ(closeRequests, 0) << "the store page leaves the window open";
    // Invoke goes straight to the handlers, so the later button answers although the forced show
    // has hidden it. Exit adds 2 and later adds 1, in the order of the calls, with one close
    // request apiece.
    vc->m_ExitBtn->onClick().Invoke();
    vc->m_LaterBtn->onClick().Invoke();
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(codes, (std::vector<int32_t>{2, 1}));
}

TEST_F(StartupViewsTest, TheStartWindowFollowsItsLoadingTextEventOnce) {
    auto* vc = engine::GameObject::Create("StartView")->AddComponent<StartVC>();
    vc->loadRoot = engine::GameObject::Create("LoadRoot");
    // Switched off beforehand, so that finding it active later proves that Show turned it on.
    vc->loadRoot->SetActive(false);
    vc->loadingText = engine::GameObject::Create("LoadingText")->AddComponent<engine::Text>();
    auto props = std::make_shared<StartVCProperties>();
    vc->Show(props);
    // The same properties are shown again on purpose: the event belongs to them, so a second
    // subscription would raise its count to 2.
    vc->Show(props);
    EXPECT_TRUE(vc->loadRoot->activeSelf());
    EXPECT_EQ(props->refreshLoadingTextEvent.Count(), 1u);
    props->refreshLoadingTextEvent.Invoke("Loading 3/5");
    EXPECT_EQ(vc->loadingText->text(), "Loading 3/5");
}

}  // namespace
}  // namespace shop_test
