#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/TimeUtil.h"
#include "net/NetFixture.h"

using namespace nettest;
using Service::ServiceError;
using testsupport::ServerAnswer;

namespace {

class ErrorRoutingTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server.AddPlayer("P1", "good-token");
    }
    // Queues a heartbeat of P1 and steps until its failure arrived; the code it arrived with.
    std::optional<int32_t> Heartbeat(bool forceWait, const std::string& token = "good-token") {
        std::optional<int32_t> code;
        bool done = false;
        RemoteService::RequestEnqueue<TokenResult>(
            Body("HEART_BEAT", "P1", token), [&](int32_t, const TokenResult&) { done = true; },
            [&](int32_t, const ServiceError& e) {
                code = e.code;
                done = true;
            },
            forceWait);
        EXPECT_TRUE(StepUntil([&] { return done && Idle(); }));
        return code;
    }
};

TEST_F(ErrorRoutingTest, ForceWaitFailuresShowTheHintOfTheirCode) {
    struct Case {
        ServerAnswer answer;
        bool forceWait;
        int32_t code;
        std::vector<std::string> hints;
    };
    const std::vector<Case> cases = {
        {ServerAnswer::HttpStatus(500), true, -102, {"NetError"}},
        {ServerAnswer::HttpStatus(500), false, -102, {}},
        {ServerAnswer::Fail(57), true, -1, {"ServerOperationFail"}},
        {ServerAnswer::Fail(2001), true, 2001, {"Lack_Material"}},
        {ServerAnswer::Fail(2001), false, 2001, {}},
        {ServerAnswer::Fail(5000), true, 5000, {"Data_Errors"}},
        {ServerAnswer::ErrorText("Error"), true, -101, {"PostDataError"}},
        {ServerAnswer::Body(testsupport::GameServer::MalformedBody(testsupport::MalformedReply::NotGzip)),
         true,
         -100,
         {"UnknowResponse"}},
    };
    for (const Case& c : cases) {
        hints.clear();
        server.Answer(c.answer);
        EXPECT_EQ(Heartbeat(c.forceWait), c.code);
        EXPECT_EQ(hints, c.hints) << c.code;
    }
    EXPECT_TRUE(seams->calls.empty());
}

TEST_F(ErrorRoutingTest, LanguageKeysOfCodes) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {-100, "UnknowResponse"}, {-1, "ServerOperationFail"}, {-2, "wrong_code_2"},
        {102, "wrong_code_102"},  {1001, "stage_reward_max"},  {4002, "In_Cooling"},
        {8011, "In_Cooling"},     {10010, "box_not_exist"},    {0, "Data_Errors"},
        {57, "Data_Errors"},      {104, "Data_Errors"},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(RemoteService::ErrorLangkey(ServiceError(code, "", "")), key) << code;
}

TEST_F(ErrorRoutingTest, RejectedClientOpensTheVersionPromptEvenWithoutForceWait) {
    server.Answer(ServerAnswer::Fail(101));
    EXPECT_EQ(Heartbeat(false), 101);
    EXPECT_EQ(seams->calls, (std::vector<std::string>{"version prompt"}));
    EXPECT_TRUE(hints.empty());
}

TEST_F(ErrorRoutingTest, ClosedAccountWithABanRecordShowsTheBanNotice) {
    const int32_t until = 1767225600;
    server.Update([&](testsupport::ServerState& s) {
        s.players["P1"].cheatWarningInfo =
            boost::json::object{{"type", 1}, {"bannedDuration", 7}, {"unbannedTime", until}};
    });
    EXPECT_EQ(Heartbeat(false), 102);
    const std::string date = TimeUtil::SecToDateTime(until).ToLocalTime().ToString();
    EXPECT_EQ(seams->calls, (std::vector<std::string>{"cheating view: <login_ban_desc|7|" + date + ">"}));
}

TEST_F(ErrorRoutingTest, ClosedAccountWithoutAReadableBanRecordShowsTheClosedViewThatQuits) {
    const std::vector<boost::json::object> extras = {
        {},
        {{"cheatWarningInfo", "banned"}},
        {{"cheatWarningInfo", boost::json::object{{"bannedDuration", "seven"}}}},
        {{"cheatWarningInfo", nullptr}},
    };
    for (const boost::json::object& extra : extras) {
        seams->calls.clear();
        server.Answer(ServerAnswer::Fail(102, extra));
        EXPECT_EQ(Heartbeat(true), 102);
        ASSERT_EQ(seams->calls, (std::vector<std::string>{"net error view: <wrong_code_102> (no retry)"}))
            << boost::json::serialize(extra);
        ASSERT_TRUE(seams->closeAction);
        seams->closeAction(2);
        EXPECT_EQ(seams->calls.back(), "quit");
        EXPECT_TRUE(hints.empty()) << "special codes show no hint";
    }
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "ban notice of a closed account is unreadable"));
}

TEST_F(ErrorRoutingTest, InvalidTokenHidesThePanelClearsTheBattleAndForcesTheExit) {
    RemoteService::RequestEnqueueWithStrResp(R"({"opType":"ECHO"})", nullptr, nullptr, true, "");
    RemoteService::ClearRequestQueue();  // leaves the panel shown
    ASSERT_EQ(waitPanel, (std::vector<bool>{true}));
    EXPECT_EQ(Heartbeat(false, "stale-token"), 103);
    EXPECT_EQ(seams->calls, (std::vector<std::string>{"battle cleared (saved)", "exit view (forced)"}));
    EXPECT_EQ(waitPanel, (std::vector<bool>{true, false, false}));
}

TEST_F(ErrorRoutingTest, MissingSeamsAreSkippedWithAnError) {
    GameContext::Unregister<IBattlingStageRecord>();
    GameContext::Unregister<IExitGameView>();
    GameContext::Unregister<IStartupViews>();
    for (int32_t code : {101, 102, 103}) {
        server.Answer(ServerAnswer::Fail(code));
        EXPECT_EQ(Heartbeat(false), code);
    }
    EXPECT_TRUE(seams->calls.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "nothing is registered to show the exit-game panel"));
}

}  // namespace
