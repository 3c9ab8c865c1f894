/*
 * Runs the real-name screen against a running reference game server and checks which page, warning
 * and player flags come out of it. The fixture starts the server with a fixed clock and registers
 * an endpoint that leads to it. The view tests then open the screen, put a name and number in, and
 * commit. proxy.confirmed and proxy.passed choose where the screen begins, so a test that needs
 * them sets them before Open. Answers come over a real connection, so Commit steps frames until
 * the loading page is gone. The last test needs no screen and calls the server's age rule
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShopFixture.h"
#include "engine/core/Application.h"
#include "foundation/Settings.h"
#include "net/ServiceRequest.h"
#include "server/RealNameOperation.h"
#include "support/GameServer.h"
#include "ui/screens/shop/AntiIndulgenceView.h"

namespace shop_test {
namespace {

constexpr const char* kName = "张三";
// Born 1990-03-07, which makes 33 on the day of kServerNow. The birth date sits in characters 7 to
// 14, and the other numbers in the tests vary that part, the length or the last character.
constexpr const char* kAdultId = "110101199003074514";
// 2023-11-14 22:13:20 UTC.
constexpr int32_t kServerNow = 1700000000;

// Stands in for the game's own source of the verification address. The url is empty until SetUp
// copies the server's into it.
class Endpoint : public IRealNameEndpoint {
public:
    std::string url;
    std::string RealNameAuthUrl() override { return url; }
};

// The real-name view against the reference game server's verification.
class AntiIndulgenceViewTest : public StartupViewsTest {
protected:
    void SetUp() override {
        StartupViewsTest::SetUp();
        // Ages are counted from the server's time, so a pinned clock keeps the expected ages from
        // drifting as real days pass.
        server.Update([](testsupport::ServerState& s) { s.info.timestamp = kServerNow; });
        server.Start();
        endpoint.url = server.url();
        // The double is given a raw pointer, so endpoint has to outlive it. Declaring endpoint
        // before registeredEndpoint ensures that even when TearDown is not reached.
        registeredEndpoint = std::make_unique<testsupport::ContextDouble<IRealNameEndpoint>>(&endpoint);
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the server, then the registered
        // endpoint, and the base fixture last.
        server.Stop();
        registeredEndpoint.reset();
        StartupViewsTest::TearDown();
    }
    AntiIndulgenceView* Open() {
        Make({"AntiIndulgenceView"});
        view = views.View<AntiIndulgenceView>("AntiIndulgenceView");
        // The callback is in place before Show and only counts. A test can therefore tell how
        // often the view reported success, and it can replace the callback after Open.
        view->m_OnVerifySuccess = [this] { ++successes; };
        Show("AntiIndulgenceView");
        return view;
    }
    // The form as a player types it, without the checks its edits run.
    void Type(const std::string& name, const std::string& id) {
        // No change event is raised, so a warning seen after a commit comes from the commit's own
        // check. Tests that want the checks made while typing use Fill or SetText instead.
        view->m_NameInput->SetTextWithoutNotify(name);
        view->m_IDInput->SetTextWithoutNotify(id);
    }
    // The verification answers `result` whatever the number.
    void AnswerResult(int32_t result) {
        // Replaces the server's handler for this operation, and the replacement stays until
        // AddRealNameOperation puts the real rule back. Tests that go on to a normal answer have
        // to call that in between.
        server.Handle(
            "ANTI_INDULGENCE",
            [result](testsupport::OpContext&) {
                return boost::json::value{{"result", result}, {"age", 0}};
            },
            testsupport::GameServer::Access::Open);
    }
    // A hidden warning reads as an empty string, even if its text object still holds an earlier
    // message.
    std::string Warning() const {
        return views.Shown("AntiIndulgenceView/VerifyWindow/WarningObj")
                   ? views.Text("AntiIndulgenceView/VerifyWindow/WarningObj/WarningText")
                   : std::string();
    }
    // Sends the form and waits for the answer (the network is real).
    void Commit() {
        // The ASSERT macros here end Commit alone and not the calling test, which continues with
        // its own checks after a failure.
        ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifyWindow/ComitBtn")) << views.lastRefusal;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A form refused by the local check never brings up the loading page, so the loop ends at
        // once and no time is lost. The ten-second limit uses the real clock, because stepped
        // frames say nothing about how long the network takes.
        while (views.Shown("AntiIndulgenceView/LoadingWindow") &&
               std::chrono::steady_clock::now() < deadline) {
            Step();
            // The short sleep gives the network threads time to run between frames instead of
            // spinning through them.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_FALSE(views.Shown("AntiIndulgenceView/LoadingWindow")) << "no answer";
    }

    testsupport::GameServer server;
    Endpoint endpoint;
    std::unique_ptr<testsupport::ContextDouble<IRealNameEndpoint>> registeredEndpoint;
    AntiIndulgenceView* view = nullptr;
    int successes = 0;
};

TEST_F(AntiIndulgenceViewTest, TheFieldCheckStopsAtTheFirstFailingRuleAndOnlyAValidFormIsSent) {
    proxy.confirmed = true;
    Open();
    ASSERT_TRUE(views.Shown("AntiIndulgenceView/VerifyWindow"))
        << "an agreement confirmed before starts at the form";
    // All rows share one view, so an expected empty warning after a failing row also proves that
    // the old warning was taken down. The ten-character number shows the difference between the
    // two triggers: ending an edit accepts it, whereas a commit rejects even 17 digits as too
    // short.
    const struct {
        const char* name;
        const char* id;
        bool commit;          // the commit button; else the end of an edit
        const char* warning;  // empty: none, and a commit is sent
    } cases[] = {
        {"", kAdultId, true, "姓名 不能为空"},
        {"Zhang San", kAdultId, true, "姓名 只能输入中文字符"},
        {"张三A", kAdultId, false, "姓名 只能输入中文字符"},
        {kName, "", true, "身份证号 只能含数字和X"},
        {kName, "1101011990030745a", false, "身份证号 只能含数字和X"},
        {kName, "11010119900307451", true, "身份证号 可能过短"},  // 17 digits
        {kName, "110101199013074514", true, "身份证号 不存在"},   // month 13
        {kName, "110101199013074514", false, "身份证号 不存在"},  // 18 characters are checked in full
        {kName, "1101011990030745141", true, "身份证号 不存在"},  // 19 characters
        {kName, "1101011990", false, ""},                         // editing: a length but 18 passes
        {kName, "", false, ""},
        {"Zhang张", "11010119900307451X", true, ""},  // a name that ends in a Chinese character
    };
    // Counts the requests that should have arrived so far. It stays 0 through the refused rows and
    // becomes 1 at the last one, so a refused form that was sent anyway fails at its own row.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.id + (c.commit ? " (commit)" : " (edit)"));
        Type(c.name, c.id);
        if (c.commit) {
            Commit();
        } else {
            // Ending the edit runs the check without committing, so the view must not count as
            // submitted afterwards.
            view->m_IDInput->EndEdit();
            EXPECT_FALSE(view->isSubmit());
        }
        EXPECT_EQ(Warning(), c.warning);
        if (c.commit && std::string(c.warning).empty()) ++sent;
        EXPECT_EQ(server.requestCount(), sent) << "invalid input never leaves the device";
        if (views.Shown("AntiIndulgenceView/VerifySuccessWindow")) {
            views.root->transform()
                ->Find("AntiIndulgenceView/VerifySuccessWindow")
                ->gameObject()
                ->SetActive(false);
        }
    }
}

TEST_F(AntiIndulgenceViewTest, TypingIntoTheNumberWarnsAtOnceForALetterAndChecksEighteenCharacters) {
    proxy.confirmed = true;
    Open();
    // With a valid name already in the form, the warnings below can only be about the number.
    ASSERT_TRUE(views.Fill("AntiIndulgenceView/VerifyWindow/NameInput", kName)) << views.lastRefusal;
    // Partial numbers are tolerated while typing: "11010X" has six characters and gives no
    // warning, but "11010a" is refused for its letter. Once 18 characters are there the date
    // counts too, so month 13 warns, and the valid number that follows clears the warning.
    const struct {
        const char* typed;
        const char* warning;
    } cases[] = {{"11010a", "身份证号 只能含数字和X"},
                 {"11010X", ""},
                 {"", ""},
                 {"110101199013074514", "身份证号 不存在"},
                 {kAdultId, ""}};
    for (const auto& c : cases) {
        view->m_IDInput->SetText(c.typed);
        EXPECT_EQ(Warning(), c.warning) << c.typed;
    }
}

// Covers the four result pages and the two ways back to the form. A result the view does not know,
// here 7, returns to the form, and so does a server error, which also puts its code into the
// warning.
TEST_F(AntiIndulgenceViewTest, EachAnswerLeadsToItsPage) {
    proxy.confirmed = true;
    Open();
    const struct {
        const char* name;
        // The 2005 rows also fix which day the server counts with. kServerNow falls on 14 November
        // in UTC, so a birthday on the 15th is still a day away and gives 17, while one on the
        // 14th gives 18.
        testsupport::ServerAnswer answer;  // Normal: the server's own rule on the number
        int32_t result;                    // the verification's result in place of the rule's; -1: the rule's
        const char* id;
        const char* page;
        const char* warning;
    } cases[] = {
        {"adult", testsupport::ServerAnswer::Normal(), -1, kAdultId, "VerifySuccessWindow", ""},
        // Born 2005-11-15: 17 on the server's day; born a day earlier: 18.
        {"minor", testsupport::ServerAnswer::Normal(), -1, "110101200511150014", "Under18Window", ""},
        {"eighteen today", testsupport::ServerAnswer::Normal(), -1, "110101200511140014",
         "VerifySuccessWindow", ""},
        {"pending", testsupport::ServerAnswer::Normal(), 1, kAdultId, "VerifyingWindow", ""},
        {"failed", testsupport::ServerAnswer::Normal(), -1, "110101199002304514", "VerifyFailWindow", ""},
        {"unknown result", testsupport::ServerAnswer::Normal(), 7, kAdultId, "VerifyWindow", ""},
        {"error", testsupport::ServerAnswer::Fail(103), -1, kAdultId, "VerifyWindow", "Error code:103,msg:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A result of 0 or more swaps the handler for this row only, since the end of the loop
        // restores the server's rule.
        if (c.result >= 0) AnswerResult(c.result);
        // Set for every row, so that no row depends on the answer mode the row before it used.
        server.Answer(c.answer);
        Type(kName, c.id);
        Commit();
        EXPECT_TRUE(views.Shown("AntiIndulgenceView/" + std::string(c.page)));
        EXPECT_TRUE(Warning().starts_with(c.warning)) << Warning();
        EXPECT_FALSE(view->rotateTween()) << "the indicator stops with its page";
        // The pages are switched by hand because their close buttons do more than hide them.
        // Closing the success page would run the callback and break the count checked after the
        // loop.
        for (const char* page :
             {"VerifySuccessWindow", "Under18Window", "VerifyingWindow", "VerifyFailWindow"})
            views.root->transform()
                ->Find(std::string("AntiIndulgenceView/") + page)
                ->gameObject()
                ->SetActive(false);
        views.root->transform()->Find("AntiIndulgenceView/VerifyWindow")->gameObject()->SetActive(true);
        testsupport::AddRealNameOperation(server);
    }
    EXPECT_EQ(successes, 0) << "only the success page's close goes on";
    EXPECT_FALSE(proxy.passed);
}

TEST_F(AntiIndulgenceViewTest, TheLoadingPageTurnsItsIndicatorWhileTheAnswerIsOnItsWay) {
    proxy.confirmed = true;
    Open();
    // A held answer keeps the loading page up for as long as the test needs, until Release.
    server.Answer(testsupport::ServerAnswer::Normal().Hold());
    Type(kName, kAdultId);
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifyWindow/ComitBtn")) << views.lastRefusal;
    ASSERT_TRUE(views.Shown("AntiIndulgenceView/LoadingWindow"));
    ASSERT_TRUE(view->rotateTween());
    Step(60);  // one second: half a turn, clockwise
    // At 180 degrees in 60 frames the indicator moves 3 degrees a frame, so a tolerance of 7
    // allows for about two frames of offset.
    EXPECT_NEAR(view->m_LoadingTrans->localEulerAngles().z, 180.0f, 7.0f);
    // These frames complete the two seconds of a full turn, the point where a tween that ran only
    // once would have ended.
    Step(60);
    EXPECT_TRUE(view->rotateTween()->IsActive()) << "the turn repeats without end";
    server.Release();
    Commit();
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/VerifySuccessWindow"));
    EXPECT_FALSE(view->rotateTween());
}

// Follows the whole path of a player with neither flag set: the agreement, the form, the answer
// and the success page. The two flags change at different moments, confirmed on agreeing and
// passed only when the success page is closed.
TEST_F(AntiIndulgenceViewTest, AFreshPlayerAgreesPassesAndTheSuccessCloseGoesOnOnce) {
    Open();
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/PrivacyAgreementWindow"));
    EXPECT_FALSE(views.Shown("AntiIndulgenceView/VerifyWindow"));
    EXPECT_FLOAT_EQ(view->m_ScrollbarVertical->value(), 1.0f) << "the agreement starts at the top";
    // The links open the two pages.
    view->m_HyperlinkText->onHrefClick().Invoke("1");
    view->m_HyperlinkText->onHrefClick().Invoke("2");
    // Compares the complete list of opened addresses, so the order counts and an extra one would
    // fail as well.
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{Settings::Get(AntiIndulgenceView::UserAgreementUrlSetting),
                                        Settings::Get(AntiIndulgenceView::PrivacyPolicyUrlSetting)}));

    ASSERT_TRUE(views.Press("AntiIndulgenceView/PrivacyAgreementWindow/PrivacyOkBtn")) << views.lastRefusal;
    EXPECT_TRUE(proxy.confirmed);
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/VerifyWindow"));
    ASSERT_TRUE(views.Fill("AntiIndulgenceView/VerifyWindow/NameInput", kName)) << views.lastRefusal;
    ASSERT_TRUE(views.Fill("AntiIndulgenceView/VerifyWindow/IDInput", kAdultId)) << views.lastRefusal;
    Commit();
    ASSERT_EQ(server.requests().size(), 1u);
    // Takes a copy, so the checks below hold whether requests() returns a reference or a
    // temporary.
    const testsupport::ReceivedRequest request = server.requests().front();
    EXPECT_EQ(request.encry, "true") << "the game-server exchange";
    EXPECT_EQ(request.opType, "ANTI_INDULGENCE");
    EXPECT_NE(request.body.find(R"("verifyName":"张三","verifyID":"110101199003074514")"), std::string::npos);
    EXPECT_NE(request.body.find(R"("gameID":")"), std::string::npos);
    ASSERT_TRUE(views.Shown("AntiIndulgenceView/VerifySuccessWindow"));
    EXPECT_FALSE(proxy.passed) << "set only when the view closes on success";

    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifySuccessWindow/CloseVerifySuccessBtn"));
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(proxy.passed);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

// Having passed already replaces the form: agreeing calls the success callback at once and closes
// the view, without a request.
TEST_F(AntiIndulgenceViewTest, APassedPlayerWhoNeverAgreedSeesOnlyTheAgreement) {
    proxy.passed = true;
    Open();
    ASSERT_TRUE(views.Press("AntiIndulgenceView/PrivacyAgreementWindow/PrivacyOkBtn")) << views.lastRefusal;
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(proxy.confirmed);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AntiIndulgenceViewTest, TheFirstDeclineShowsANoticeForTwoSecondsTheSecondQuits) {
    Open();
    ASSERT_TRUE(views.Press("AntiIndulgenceView/PrivacyAgreementWindow/PrivacyCancelBtn"))
        << views.lastRefusal;
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/PrivacyAgreementWindow/TipsObj"));
    // At 60 frames a second the notice must survive these 100 frames and be gone after 30 more,
    // about 2.2 s in total. That brackets its two seconds from both sides.
    Step(100);  // 1.7 s with the press
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/PrivacyAgreementWindow/TipsObj"));
    Step(30);
    EXPECT_FALSE(views.Shown("AntiIndulgenceView/PrivacyAgreementWindow/TipsObj"));
    EXPECT_FALSE(engine::Application::quitRequested());
    // The first decline still counts after its notice has disappeared, so this press quits and
    // shows no second notice.
    ASSERT_TRUE(views.Press("AntiIndulgenceView/PrivacyAgreementWindow/PrivacyCancelBtn"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(proxy.confirmed);
}

TEST_F(AntiIndulgenceViewTest, TheSuccessCloseWithoutAnActionLogsAndStays) {
    proxy.confirmed = true;
    Open();
    // Cleared after Open, which installs the counting callback.
    view->m_OnVerifySuccess = nullptr;
    Type(kName, kAdultId);
    Commit();
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifySuccessWindow/CloseVerifySuccessBtn"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "OnVerifySuccess is Null!"));
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/VerifySuccessWindow"));
    // Without a callback the close does nothing lasting: the page stays up and the player is not
    // marked as passed.
    EXPECT_FALSE(proxy.passed);
}

TEST_F(AntiIndulgenceViewTest, TheFailCloseEmptiesTheFormThePendingCloseKeepsIt) {
    proxy.confirmed = true;
    Open();
    AnswerResult(1);
    Type(kName, kAdultId);
    Commit();
    // Restores the server's own rule, because the second half needs the number itself to be
    // judged.
    testsupport::AddRealNameOperation(server);
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifyingWindow/CloseVerifyingBtn"));
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/VerifyWindow"));
    EXPECT_EQ(view->m_IDInput->text(), kAdultId);

    // The form's own check lets 30 February through, unlike month 13, so this number reaches the
    // server and comes back as a failure.
    Type(kName, "110101199002304514");  // no such day: the server fails it
    Commit();
    ASSERT_TRUE(views.Shown("AntiIndulgenceView/VerifyFailWindow"));
    EXPECT_FALSE(views.Shown("AntiIndulgenceView/VerifyWindow"));
    ASSERT_TRUE(views.Press("AntiIndulgenceView/VerifyFailWindow/CloseVerifyFailBtn"));
    EXPECT_TRUE(views.Shown("AntiIndulgenceView/VerifyWindow"));
    EXPECT_EQ(view->m_NameInput->text(), "");
    EXPECT_EQ(view->m_IDInput->text(), "");
    EXPECT_EQ(Warning(), "");
}

TEST_F(AntiIndulgenceViewTest, TheNameAndNumberNeverReachTheRequestLogWithTheDebugSwitchOn) {
    proxy.confirmed = true;
    ServiceRequest::SetDebugOn(true);
    Open();
    Type(kName, kAdultId);
    Commit();
    // Switched off before any check of this test can end it early, since the switch is static and
    // would otherwise stay on for later tests.
    ServiceRequest::SetDebugOn(false);
    ASSERT_TRUE(views.Shown("AntiIndulgenceView/VerifySuccessWindow"));
    bool logged = false;
    for (const auto& entry : log().Entries()) {
        EXPECT_EQ(entry.message.find(kName), std::string::npos) << entry.message;
        // Searches for the last twelve characters instead of the whole number, so a log that hid
        // only the first six would fail too.
        EXPECT_EQ(entry.message.find("199003074514"), std::string::npos) << entry.message;
        logged =
            logged || entry.message.find(R"("verifyName":"****","verifyID":"****")") != std::string::npos;
    }
    // Without this the checks above would also succeed if nothing had been logged at all.
    EXPECT_TRUE(logged) << "the request body is logged, masked";
    // Nor does the screen dump show what was typed.
    const std::string dump = Ombrel::UIFramework::ScreenDump::Text(*views.root);
    EXPECT_NE(dump.find("AntiIndulgenceView/VerifyWindow/IDInput [InputField]"), std::string::npos);
    EXPECT_EQ(dump.find(kName), std::string::npos);
    EXPECT_EQ(dump.find("199003074514"), std::string::npos);
}

// Checks the age rule without a view or a server. The birthday counts from its own day on, and 29
// February 2000 is accepted as a real date. There is no age for 30 February, for a number of 16
// characters, for a letter inside the date, or for a birth in 2030, which lies after the server's
// day.
TEST(RealNameRule, TheAgeComesFromTheBirthDateOnTheServersDay) {
    const struct {
        const char* id;
        int32_t age;  // -1: no date
    } cases[] = {{kAdultId, 33},
                 {"110101200511140014", 18},
                 {"110101200511150014", 17},
                 {"11010120000229001X", 23},
                 {"110101199002304514", -1},
                 {"1101011990030745", -1},
                 {"1101011990a3074514", -1},
                 {"110101203001010014", -1}};
    for (const auto& c : cases) {
        const auto age = testsupport::AgeOfIdNumber(c.id, kServerNow);
        // value_or turns a missing age into -1, the table's mark for no date.
        EXPECT_EQ(age.value_or(-1), c.age) << c.id;
    }
}

}  // namespace
}  // namespace shop_test
