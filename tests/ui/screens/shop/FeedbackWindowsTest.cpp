/*
 * Checks the two feedback windows, the in-game one and the one on the loading screen, together
 * with the input check whose refusals both show. No server takes part: the tests raise the proxy's
 * finish event themselves to play the answer. The in-game window reports through the hub's tips
 * and counts down on broadcast ticks, while the login form reports in a message box and counts
 * down as frames pass. Both clear the message but keep the address once a message is accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ShopFixture.h"
#include "config/GameConst.h"
#include "data/ModelsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "support/HubRecorder.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/FeedbackWindows.h"
#include "ui/screens/shop/PreloadView.h"
#include "ui/screens/shop/StartupDialogs.h"

namespace shop_test {
namespace {

// The model proxy with the messages it was asked to send.
class FeedbackProxy : public modelstest::TestModelProxy {
public:
    std::vector<std::pair<std::string, std::string>> sent;  // address, message
    // Only records the call and raises no result, so each test decides when the answer comes and
    // whether it is a success.
    void SubmitUserFeedback(const std::string& emailAddr, const std::string& content) override {
        sent.emplace_back(emailAddr, content);
    }
};

TEST(FeedbackFormTest, TheChecksRunInOrderAndTheAddressPatternIsSearchedAnywhere) {
    struct Case {
        const char* email;
        const char* content;
        const char* refusal;
    };
    const Case cases[] = {
        {"", "", "tips_email"},
        {"", "the game stops", "tips_email"},
        {"player", "", "tips_formaterror"},
        {"player@mail", "the game stops", "tips_formaterror"},
        {"player@mail.c", "the game stops", "tips_formaterror"},
        {"player@mail.cn", "", "tips_content"},
        {"player@mail.cn", "the game stops", ""},
        {"first.last@mail.example.com", "the game stops", ""},
        {"write to me: pilot_7@qq.com please", "the game stops", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " | " + c.content);
        EXPECT_EQ(FeedbackForm::CheckInput(c.email, c.content), c.refusal);
    }
}

// The in-game window from the program's template, on a canvas of its own, over the sample models; the
// hub's tips recorded.
class UserFeedbackVCTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        // Set before StartModels, so that the models start with the recording proxy and the test
        // keeps a pointer to it.
        makeProxy = [this] {
            feedbackProxy = std::make_shared<FeedbackProxy>();
            return feedbackProxy;
        };
        StartModels();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        hub.Register();
        views.step = [this](int frames) { Step(frames); };
        views.Make({});
    }
    void TearDown() override {
        testsupport::HubRecorder::Unregister();
        ModelsTest::TearDown();
    }
    // Without an argument it makes a new window; with one it shows that same window again, which
    // keeps its own state such as the cool-down. Either way the window is bound to a fresh record
    // holding the active proxy.
    UserFeedbackVC* Open(UserFeedbackVC* vc = nullptr) {
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("UserFeedbackView");
            EXPECT_NE(go, nullptr);
            if (go == nullptr) return nullptr;
            go->transform()->SetParent(views.root->transform(), false);
            go->SetName("UserFeedbackView");
            vc = go->GetComponent<UserFeedbackVC>();
            vc->SetScreenId("UserFeedbackView");
        }
        auto record = std::make_shared<UserFeedbackViewProperties>();
        record->userDataProxy = activeProxy;
        vc->SetShowSource(Ombrel::UIFramework::ShowSource::Normal);
        vc->Show(record);
        Step();
        return vc;
    }
    void Fill(const std::string& field, const std::string& text) {
        ASSERT_TRUE(views.Fill("UserFeedbackView/" + field, text)) << views.lastRefusal;
    }
    bool Submit() { return views.Press("UserFeedbackView/SubmitBtn"); }
    // Broadcasts the second the count-down works with. It leaves the app's clock alone, so a test
    // that reopens a window has to set appData->utc as well.
    static void Tick(int32_t utcSec) {
        MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(utcSec));
    }
    // The send button as the player sees it: "ready" with its label, or the count-down text.
    std::string Button(UserFeedbackVC* vc) {
        // Four signs have to agree: whether the button can be pressed, its material, its label and
        // the count-down text. If only some have changed the result is "mixed", which matches no
        // expected value and so fails the comparison.
        const bool grey = vc->m_SubmitBtn->targetGraphic()->material() == vc->m_UiGrayMat.get();
        if (vc->m_SubmitBtn->interactable() && !grey && vc->m_SubmitBtnText->gameObject()->activeSelf() &&
            !vc->m_CountTimeText->gameObject()->activeSelf())
            return "ready";
        if (!vc->m_SubmitBtn->interactable() && grey && !vc->m_SubmitBtnText->gameObject()->activeSelf() &&
            vc->m_CountTimeText->gameObject()->activeSelf())
            return vc->m_CountTimeText->text();
        return "mixed";
    }

    std::shared_ptr<FeedbackProxy> feedbackProxy;
    testsupport::HubRecorder hub;
    testsupport::StartupViewRig views;
};

TEST_F(UserFeedbackVCTest, ARefusedMessageNamesTheFirstFailingCheckAndAnAcceptedOneStartsTheCoolDown) {
    UserFeedbackVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Button(vc), "ready");
    // The three presses each get one check further: nothing filled in, then an incomplete address,
    // then a good address without a message.
    ASSERT_TRUE(Submit()) << views.lastRefusal;
    Fill("EmailInputField", "pilot@mail");
    ASSERT_TRUE(Submit());
    Fill("EmailInputField", "pilot@mail.cn");
    ASSERT_TRUE(Submit());
    EXPECT_EQ(hub.tips, (std::vector<std::string>{"tips_email", "tips_formaterror", "tips_content"}));
    EXPECT_TRUE(feedbackProxy->sent.empty());

    Fill("FeedbackInputField", "The boss never appears");
    ASSERT_TRUE(Submit());
    ASSERT_EQ(feedbackProxy->sent.size(), 1u);
    EXPECT_EQ(feedbackProxy->sent[0],
              (std::pair<std::string, std::string>{"pilot@mail.cn", "The boss never appears"}));
    // A refused message changes nothing: the texts stay and the button is ready.
    feedbackProxy->onSubmitFeedbackFinish().Invoke(false);
    EXPECT_EQ(vc->m_FeedbackInputField->text(), "The boss never appears");
    EXPECT_EQ(Button(vc), "ready");
    // Still the three tips of the refusals above: the failed send added none of its own.
    EXPECT_EQ(hub.tips.size(), 3u);

    // The cool-down runs from the app's second at the moment of acceptance, so the ticks below are
    // offsets from this value.
    const int32_t now = appData->utc;
    feedbackProxy->onSubmitFeedbackFinish().Invoke(true);
    EXPECT_EQ(hub.tips.back(), "tips_sent");
    EXPECT_EQ(vc->m_FeedbackInputField->text(), "");
    EXPECT_EQ(UserFeedbackVC::feedbackText(), "");
    EXPECT_EQ(vc->m_EmailInputField->text(), "pilot@mail.cn") << "the address stays";
    // The literal texts below rest on this constant, so a changed cool-down stops the test here
    // and not at a puzzling label.
    ASSERT_EQ(GameConst::FEEDBACK_CD, 600);
    EXPECT_EQ(Button(vc), "(600)");
    Tick(now + 1);
    EXPECT_EQ(Button(vc), "(599)");
    EXPECT_FALSE(Submit()) << "locked while it counts down";
    // 599 of the 600 seconds are gone, which leaves 1; the next second brings the button back.
    Tick(now + 599);
    EXPECT_EQ(Button(vc), "(1)");
    Tick(now + 600);
    EXPECT_EQ(Button(vc), "ready");
    // The count-down text is hidden by now, yet it has been set back to the submit label and does
    // not keep the last number.
    EXPECT_EQ(vc->m_CountTimeText->text(), TextLocalization::GetLocalization("ui_submit"));
}

TEST_F(UserFeedbackVCTest, TheCoolDownCountsOnlyWhileShownAndLivesWithTheWindowTheTextsWithTheRun) {
    UserFeedbackVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Fill("EmailInputField", "pilot@mail.cn");
    Fill("FeedbackInputField", "first");
    ASSERT_TRUE(Submit());
    const int32_t now = appData->utc;
    feedbackProxy->onSubmitFeedbackFinish().Invoke(true);
    // Typed after the acceptance has emptied the field, so this text is still unsent when the
    // window goes away.
    Fill("FeedbackInputField", "second, not sent yet");

    vc->Hide(false);
    Step();
    Tick(now + 100);
    EXPECT_EQ(vc->feedbackCD, 600) << "a hidden window does not count";
    // The clock moves on while the window is hidden. On reopening, the rest is worked out from the
    // time of the last message: 600 - 200 = 400.
    appData->utc = now + 200;
    Open(vc);
    EXPECT_EQ(Button(vc), "(400)") << "reopened, the same window keeps its last message's time";
    Tick(now + 201);
    EXPECT_EQ(Button(vc), "(399)");

    // Another window shows the texts typed in the first and has sent nothing itself.
    engine::Object::DestroyImmediate(vc->gameObject());
    // The texts outlive the window that took them, but the cool-down belonged to that window, so
    // the new one is ready at once.
    UserFeedbackVC* other = Open();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Button(other), "ready");
    EXPECT_EQ(other->m_EmailInputField->text(), "pilot@mail.cn");
    EXPECT_EQ(other->m_FeedbackInputField->text(), "second, not sent yet");
    ASSERT_TRUE(Submit());
    EXPECT_EQ(feedbackProxy->sent.back().second, "second, not sent yet");
    // Only the living window hears the proxy (the destroyed one took its handler with it).
    feedbackProxy->onSubmitFeedbackFinish().Invoke(true);
    EXPECT_EQ(Button(other), "(600)");
    // One tip for each of the two acceptances. A handler left behind by the destroyed window would
    // have added a third.
    EXPECT_EQ(hub.tips, (std::vector<std::string>{"tips_sent", "tips_sent"}));
}

TEST_F(UserFeedbackVCTest, CloseClosesTheWindow) {
    UserFeedbackVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    int closes = 0;
    // The press is judged by the close request it raises, which has to come exactly once.
    vc->CloseRequest().AddListener([&](Ombrel::UIFramework::IUIScreenController*) { ++closes; });
    ASSERT_TRUE(views.Press("UserFeedbackView/CloseBtn")) << views.lastRefusal;
    EXPECT_EQ(closes, 1);
}

// The login form inside the loading screen's template.
class LoginFeedbackTest : public StartupViewsTest {
protected:
    // Makes the tips view along with the loading screen, because the form shows its refusals and
    // results in that box. The form itself is part of PreloadView and is opened through its
    // button.
    LoginUserFeedbackVC* OpenForm() {
        Make({"PreloadView", "LoginToPlatformTipsView"});
        auto* preload = views.View<PreloadView>("PreloadView");
        preload->ShowFeedbackBtn();
        EXPECT_TRUE(views.Press("PreloadView/FeedbackBtn")) << views.lastRefusal;
        return views.View<LoginUserFeedbackVC>("PreloadView/FeedbackView");
    }
    // A hidden box may still hold its last text, so "closed" is reported apart from the text.
    std::string Box() {
        if (!views.Shown("LoginToPlatformTipsView")) return "closed";
        return views.Text("LoginToPlatformTipsView/TipsText");
    }
    void CloseBox() { ASSERT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn")) << views.lastRefusal; }
    bool Submit() { return views.Press("PreloadView/FeedbackView/SubmitBtn"); }
    std::string Button(LoginUserFeedbackVC* vc) {
        if (vc->m_SubmitBtn->interactable() && !vc->m_CountTimeText->gameObject()->activeSelf())
            return "ready";
        return vc->m_CountTimeText->text();
    }
};

TEST_F(LoginFeedbackTest, TheFormRefusesInTheSameOrderInItsBoxAndIsReadyAtOnce) {
    LoginUserFeedbackVC* vc = OpenForm();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->lastSendTime, -99);
    EXPECT_EQ(Button(vc), "ready");
    struct Step {
        const char* field;
        const char* text;
        const char* box;
    };
    // The steps build on each other: the first sends the untouched form, and the address of the
    // third is still missing its message.
    const Step steps[] = {
        {nullptr, nullptr, "tips_email"},
        {"EmailInputField", "pilot", "tips_formaterror"},
        {"EmailInputField", "pilot@mail.cn", "tips_content"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        if (s.field != nullptr) {
            ASSERT_TRUE(views.Fill(std::string("PreloadView/FeedbackView/") + s.field, s.text))
                << views.lastRefusal;
        }
        ASSERT_TRUE(Submit()) << views.lastRefusal;
        EXPECT_EQ(Box(), TextLocalization::GetLocalization(s.box));
        // The box is a plain notice here: one button to confirm it and no second choice.
        EXPECT_EQ(views.Key("LoginToPlatformTipsView/LeftBtn/LeftBtnText"), "ok");
        EXPECT_FALSE(views.Shown("LoginToPlatformTipsView/RightBtn"));
        // Closed before the next step, so the text read there belongs to that step's own press.
        CloseBox();
        EXPECT_EQ(Box(), "closed");
    }
    ASSERT_TRUE(views.Press("PreloadView/FeedbackView/CloseBtn")) << views.lastRefusal;
    EXPECT_FALSE(views.Shown("PreloadView/FeedbackView"));
}

TEST_F(LoginFeedbackTest, AnAcceptedMessageLocksTheFormForTenSecondsOfGameTime) {
    LoginUserFeedbackVC* vc = OpenForm();
    ASSERT_NE(vc, nullptr);
    ASSERT_TRUE(views.Fill("PreloadView/FeedbackView/EmailInputField", "pilot@mail.cn"));
    ASSERT_TRUE(views.Fill("PreloadView/FeedbackView/FeedbackInputField", "Loading stops at 90 %"));
    // The result is raised without pressing the send button, so the lock and the clearing below
    // follow from the answer alone.
    proxy.onSubmitFeedbackFinish().Invoke(true);
    EXPECT_EQ(Box(), TextLocalization::GetLocalization("tips_sent"));
    EXPECT_EQ(vc->feedbackText, "");
    EXPECT_EQ(vc->m_FeedbackInputField->text(), "");
    EXPECT_EQ(vc->emailText, "pilot@mail.cn");
    EXPECT_EQ(Button(vc), "(10)");
    CloseBox();
    // The periodic refresh counts it down once a second.
    Step(60);
    // Sixty frames make one second of game time, which takes the count from 10 to 9.
    EXPECT_EQ(Button(vc), "(9)");
    // Nine more seconds complete the ten.
    Step(60 * 9);
    EXPECT_EQ(Button(vc), "ready");
}

}  // namespace
}  // namespace shop_test
