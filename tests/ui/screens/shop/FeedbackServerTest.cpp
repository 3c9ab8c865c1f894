/*
 * Sends messages through the loading screen's feedback form to a game server running in the test
 * process and checks what the form makes of its replies. The fixture opens the form once, and Send
 * then drives the whole round trip: fill, press, wait for the request, release the reply and step
 * frames until sending ends. The test sends one message that is accepted and four that are not, on
 * the same form, so Unlock has to undo the lock and close the message box between them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/RmtServiceFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "net/ServiceRequest.h"
#include "support/StartupViewRig.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/shop/FeedbackWindows.h"
#include "ui/screens/shop/PreloadView.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace shop_test {
namespace {

// The loading screen's form against the reference game server in this process.
class FeedbackServerTest : public modelstest::RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        InstallShopScreenTypes();
        // The rig presses and fills controls, but the frames belong to this fixture, so it gets
        // the fixture's own Step.
        views.step = [this](int frames) { Step(frames); };
        views.Make({"PreloadView", "LoginToPlatformTipsView"});
        Step();
        // The form opens by way of its button, which has to be shown before it can be pressed.
        views.View<PreloadView>("PreloadView")->ShowFeedbackBtn();
        ASSERT_TRUE(views.Press("PreloadView/FeedbackBtn")) << views.lastRefusal;
        form = views.View<LoginUserFeedbackVC>("PreloadView/FeedbackView");
        ASSERT_NE(form, nullptr);
    }
    // Types both texts, sends, and waits for the answer; false when none came.
    bool Send(const std::string& email, const std::string& message) {
        EXPECT_TRUE(views.Fill("PreloadView/FeedbackView/EmailInputField", email)) << views.lastRefusal;
        EXPECT_TRUE(views.Fill("PreloadView/FeedbackView/FeedbackInputField", message)) << views.lastRefusal;
        // Counted before the press, because one test sends several times: the loop below waits for
        // a request beyond this number, and an earlier one cannot end the wait.
        const size_t before = Requests("USER_FEEDBACK");
        EXPECT_TRUE(views.Press("PreloadView/FeedbackView/SubmitBtn")) << views.lastRefusal;
        // One limit of ten seconds covers both waits, the one for the request to arrive and the
        // one for its answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // While the request waits at the server (held there when the test says so), the dark cover keeps
        // a second message from going out.
        while (Requests("USER_FEEDBACK") == before && std::chrono::steady_clock::now() < deadline) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // An answer that is not held may already be back here, and then these checks are skipped.
        // A test that needs them holds the answer and looks at coveredWhileWaiting afterwards.
        if (ServiceRequest::isSending()) {
            EXPECT_TRUE(views.Shown("PreloadView/FeedbackView/DarkBg"));
            EXPECT_FALSE(
                Ombrel::UIFramework::ScreenDump::Press(*views.root, "PreloadView/FeedbackView/SubmitBtn")
                    .accepted);
            coveredWhileWaiting = true;
        }
        // A held answer has to be let go before the wait below, or sending would go on until the
        // deadline and Send would return false.
        server.Release();
        while (ServiceRequest::isSending()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // One more frame after the request has ended, so the caller looks at a form that has had
        // time to act on the answer.
        Step(1);
        return true;
    }
    std::string Box() { return views.Text("LoginToPlatformTipsView/TipsText"); }
    // Puts the last send back to -99, the value a new form starts with, so the ten seconds count
    // as long past. The refresh applies this at once instead of at its next turn, and the last
    // step closes the box left by the previous message.
    void Unlock() {
        form->lastSendTime = -99;
        form->RefreshSendBtn();
        ASSERT_TRUE(views.Press("LoginToPlatformTipsView/LeftBtn")) << views.lastRefusal;
    }

    testsupport::StartupViewRig views;
    LoginUserFeedbackVC* form = nullptr;
    bool coveredWhileWaiting = false;
};

TEST_F(FeedbackServerTest, TheServersVerdictDecidesWhetherTheMessageWasSent) {
    server.Answer(testsupport::ServerAnswer::Normal().Hold());
    ASSERT_TRUE(Send("pilot@mail.cn", "Stage 3 is too hard"));
    EXPECT_TRUE(coveredWhileWaiting);
    EXPECT_FALSE(views.Shown("PreloadView/FeedbackView/DarkBg"));
    EXPECT_EQ(Box(), TextLocalization::GetLocalization("tips_sent"));
    const boost::json::object body = LastBody("USER_FEEDBACK");
    EXPECT_EQ(body.at("content"), "Stage 3 is too hard");
    EXPECT_EQ(body.at("emailAddr"), "pilot@mail.cn");
    EXPECT_EQ(body.at("playerID"), kRmtPlayer);
    EXPECT_EQ(form->feedbackText, "");
    EXPECT_EQ(form->m_CountTimeText->text(), "(10)");

    struct Case {
        const char* name;
        testsupport::ServerAnswer answer;
    };
    // Four ways of not being accepted: a well-formed reply with result 0, an error code, text that
    // cannot be decoded and an HTTP error. The form has to treat them alike.
    const Case refusals[] = {
        {"the server says it did not take it",
         testsupport::ServerAnswer::Body(testsupport::GameServer::EncodeReply(
             R"({"result":{"feedback_result":0},"response":"USER_FEEDBACK","desc":"success"})"))},
        {"a failure reply", testsupport::ServerAnswer::Fail(-3)},
        {"an unreadable reply", testsupport::ServerAnswer::Body("not a reply")},
        {"no answer at all", testsupport::ServerAnswer::HttpStatus(500)},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        // In the first round this lifts the lock of the accepted message; in the later ones the
        // box of the previous failure is what has to go.
        Unlock();
        server.Answer(c.answer);
        ASSERT_TRUE(Send("pilot@mail.cn", "Still too hard"));
        EXPECT_EQ(Box(), TextLocalization::GetLocalization("send_failed"));
        EXPECT_EQ(form->feedbackText, "Still too hard") << "the message stays to be sent again";
        EXPECT_EQ(form->m_FeedbackInputField->text(), "Still too hard");
        EXPECT_TRUE(form->m_SubmitBtn->interactable());
        EXPECT_FALSE(views.Shown("PreloadView/FeedbackView/DarkBg"));
    }
    // One accepted message and four failed ones make five requests, so no failure was sent again
    // by itself.
    EXPECT_EQ(Requests("USER_FEEDBACK"), 5u);
}

}  // namespace
}  // namespace shop_test
