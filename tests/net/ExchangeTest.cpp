#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/Settings.h"
#include "net/AesCrypt.h"
#include "net/NetFixture.h"

using namespace nettest;
using Service::ServiceError;
using testsupport::MalformedReply;
using testsupport::ServerAnswer;

namespace {

class ExchangeTest : public NetTest {
protected:
    // A direct clock check whose outcome lands in `time` or `error`.
    int32_t SendClockCheck(const std::string& url = "") {
        auto ok = [this](int32_t id, const TimeResult& r) {
            doneId = id;
            time = r;
        };
        auto fail = [this](int32_t id, const ServiceError& e) {
            doneId = id;
            error = e;
        };
        return url.empty() ? ServiceRequest::Send<TimeResult>(Body("GET_TIME"), ok, fail)
                           : ServiceRequest::Send<TimeResult>(url, Body("GET_TIME"), ok, fail);
    }
    bool Done() { return time || error; }

    int32_t doneId = 0;
    std::optional<TimeResult> time;
    std::optional<ServiceError> error;
};

TEST_F(ExchangeTest, PostsAnEncryptedJsonBodyToTheGameServerPath) {
    server.Update([](testsupport::ServerState& s) { s.info.timestamp = 1700000000; });
    const int32_t id = SendClockCheck();
    EXPECT_EQ(id, 1);  // the first send of the run
    EXPECT_TRUE(ServiceRequest::isSending());
    EXPECT_EQ(server.requestCount(), 0u) << "nothing leaves in the frame of the send";
    ASSERT_TRUE(StepUntil([&] { return Done(); }));

    ASSERT_TRUE(time.has_value()) << (error ? error->message : "");
    EXPECT_EQ(time->timestamp, 1700000000);
    EXPECT_EQ(doneId, 1);
    EXPECT_FALSE(ServiceRequest::isSending());
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/arcLaneFB/option.do");
    EXPECT_EQ(got[0].contentType, "application/json");
    EXPECT_EQ(got[0].encry, "true");
    const std::vector<uint8_t> key = ServiceRequest::defaultAesKey();
    EXPECT_EQ(AesCrypt::DecryptStringFromBase64(got[0].rawBody, key, ServiceRequest::defaultAesIV()),
              Body("GET_TIME"));
}

TEST_F(ExchangeTest, SendIdsCountUpOverDirectAndQueuedSends) {
    EXPECT_EQ(SendClockCheck(), 1);
    RemoteService::RequestEnqueue<TokenResult>(Body("HEART_BEAT"), nullptr, nullptr, false);
    EXPECT_EQ(ServiceRequest::currSendId(), 1);
    ASSERT_TRUE(StepUntil([&] { return Done(); }));
    ASSERT_TRUE(StepUntil([&] { return ServiceRequest::currSendId() == 2 && !ServiceRequest::isSending(); }));
    EXPECT_EQ(SendClockCheck(), 3);
}

TEST_F(ExchangeTest, SystemRequestsAnswerInTheirShapes) {
    server.Update([](testsupport::ServerState& s) {
        s.info.version = "1.2.3";
        s.info.forceUpdate = true;
    });
    std::optional<SysInfoResult> info;
    ServiceRequest::Send<SysInfoResult>(
        Body("sysconfig"), [&](int32_t, const SysInfoResult& r) { info = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    EXPECT_EQ(info->version, "1.2.3");
    EXPECT_TRUE(info->forceUpdate);
    ASSERT_FALSE(info->uniquePlayerId.empty());
    ASSERT_FALSE(info->token.empty());

    std::optional<TokenResult> beat;
    server.Update([&](testsupport::ServerState& s) {
        s.players[info->uniquePlayerId].haveMail = true;
        s.players[info->uniquePlayerId].idle_time = 3600;
    });
    RemoteService::RequestEnqueue<TokenResult>(
        Body("HEART_BEAT", info->uniquePlayerId, info->token),
        [&](int32_t, const TokenResult& r) { beat = r; }, nullptr, false);
    ASSERT_TRUE(StepUntil([&] { return beat.has_value(); }));
    EXPECT_EQ(beat->result, 1);
    EXPECT_TRUE(beat->haveMail);
    EXPECT_EQ(beat->idle_time, 3600);
}

TEST_F(ExchangeTest, TheFirstFiveCharactersOfAnEncodedReplyAreNeverExamined) {
    server.Update([](testsupport::ServerState& s) { s.info.timestamp = 42; });
    for (const char* head : {"H4sIA", "xxxxx", "!!!!!", "{\"a\":", "12345"}) {
        server.Answer(ServerAnswer::Normal().Head(head));
        time.reset();
        error.reset();
        SendClockCheck();
        ASSERT_TRUE(StepUntil([&] { return Done(); }));
        ASSERT_TRUE(time.has_value()) << head << ": " << error->message;
        EXPECT_EQ(time->timestamp, 42) << head;
    }
}

TEST_F(ExchangeTest, UndecodableRepliesGiveUnknowResponseAndTheQueueGoesOn) {
    const std::vector<std::pair<MalformedReply, std::string>> kinds = {
        {MalformedReply::TooShort, "too short"},     {MalformedReply::NotBase64, "Base64"},
        {MalformedReply::NotGzip, "gzip"},           {MalformedReply::NotUtf8, "UTF-8"},
        {MalformedReply::TooLarge, "inflates past"},
    };
    for (const auto& [kind, why] : kinds) {
        server.Answer(ServerAnswer::Body(testsupport::GameServer::MalformedBody(kind)));
        std::optional<ServiceError> failed;
        bool nextArrived = false;
        RemoteService::RequestEnqueue<TimeResult>(
            Body("GET_TIME"), nullptr, [&](int32_t, const ServiceError& e) { failed = e; }, false);
        RemoteService::RequestEnqueue<TimeResult>(
            Body("GET_TIME"), [&](int32_t, const TimeResult&) { nextArrived = true; }, nullptr, false);
        ASSERT_TRUE(StepUntil([&] { return nextArrived; })) << why;
        ASSERT_TRUE(failed.has_value()) << why;
        EXPECT_EQ(failed->code, -100) << why;
        EXPECT_NE(failed->message.find(why), std::string::npos) << failed->message;
        EXPECT_EQ(RemoteService::requestCount(), 0);
    }
    // A reply that decodes but is no JSON fails in the parse, with the same code.
    server.Answer(ServerAnswer::Body(testsupport::GameServer::EncodeReply("not json at all")));
    SendClockCheck();
    ASSERT_TRUE(StepUntil([&] { return Done(); }));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, -100);
}

TEST_F(ExchangeTest, FailedExchangesGiveNetError) {
    struct Case {
        ServerAnswer answer;
        std::string message;  // empty: any text
    };
    const std::vector<Case> cases = {
        {ServerAnswer::HttpStatus(500), "HTTP/1.1 500 Internal Server Error"},
        {ServerAnswer::HttpStatus(404), "HTTP/1.1 404 Not Found"},
        {ServerAnswer::Drop(), ""},
    };
    for (const Case& c : cases) {
        server.Answer(c.answer);
        time.reset();
        error.reset();
        SendClockCheck();
        ASSERT_TRUE(StepUntil([&] { return Done(); }));
        ASSERT_TRUE(error.has_value()) << c.message;
        EXPECT_EQ(error->code, -102);
        if (!c.message.empty()) {
            EXPECT_EQ(error->message, c.message);
        }
        EXPECT_FALSE(error->message.empty());
        EXPECT_EQ(error->resultStr, "");
    }
    ASSERT_EQ(seams->reports.size(), cases.size());
    EXPECT_EQ(seams->reports[0].success, -1);
    EXPECT_EQ(seams->reports[0].opType, "GET_TIME");
    EXPECT_EQ(seams->reports[0].errMsg, "HTTP/1.1 500 Internal Server Error");
}

TEST_F(ExchangeTest, RefusedConnectionGivesNetError) {
    const std::string url = server.url();
    server.Stop();
    SendClockCheck(url);
    ASSERT_TRUE(StepUntil([&] { return Done(); }));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, -102);
    EXPECT_EQ(error->message, "Cannot connect to destination host");
}

TEST_F(ExchangeTest, OwnTimeOutEndsAnUnansweredExchange) {
    server.Answer(ServerAnswer::Normal().Hold());
    const int32_t id = SendClockCheck();
    ServiceRequest::SetTimeout(id, 1);
    ASSERT_TRUE(StepUntil([&] { return Done(); }, 10.0));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, -102);
    EXPECT_EQ(error->message, "Request timeout");
    server.Release();
}

TEST_F(ExchangeTest, DefaultTimeOutIsFiveSeconds) {
    EXPECT_EQ(ServiceRequest::defaultTimeout(), 5);
    // The time-out is the network's own, in real seconds: the fallback is shown on a default of one
    // second rather than by waiting five.
    ServiceRequest::SetDefaultTimeout(1);
    server.Answer(ServerAnswer::Normal().Hold());
    const auto start = std::chrono::steady_clock::now();
    const int32_t id = SendClockCheck();
    ServiceRequest::SetTimeout(id, 0);  // not above 0: the default holds
    ASSERT_TRUE(StepUntil([&] { return Done(); }, 20.0));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Request timeout");
    EXPECT_GE(waited, 0.9);
    server.Release();
}

TEST_F(ExchangeTest, EncryptionSwitchedOffInTheFrameOfTheSendSendsPlainJson) {
    server.Update([](testsupport::ServerState& s) { s.info.timestamp = 7; });
    const int32_t id = SendClockCheck();
    ServiceRequest::SetEncrypted(id, false);
    ServiceRequest::SetEncrypted(id + 100, true);  // not in flight: ignored
    ASSERT_TRUE(StepUntil([&] { return Done(); }));
    ASSERT_TRUE(time.has_value()) << error->message;
    EXPECT_EQ(time->timestamp, 7);
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].encry, "");
    EXPECT_EQ(got[0].rawBody, Body("GET_TIME"));
}

TEST_F(ExchangeTest, TextReplySendHandsOverAFailureReplyUnparsed) {
    server.Answer(ServerAnswer::Fail(2001));
    std::optional<std::string> text;
    bool failed = false;
    ServiceRequest::SendWithRawResp(
        Body("GET_TIME"), [&](int32_t, const std::string& t) { text = t; },
        [&](int32_t, const ServiceError&) { failed = true; });
    ASSERT_TRUE(StepUntil([&] { return text.has_value() || failed; }));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(R"("STATE":"fail")"), std::string::npos);
    EXPECT_NE(text->find(R"("code":2001)"), std::string::npos);
}

TEST_F(ExchangeTest, ThrowingCallbackIsLoggedAndTheExchangeStillEnds) {
    ServiceRequest::Send<TimeResult>(
        Body("GET_TIME"), [](int32_t, const TimeResult&) { throw std::runtime_error("boom"); }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !ServiceRequest::isSending(); }));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "failed: boom"));
    bool next = false;
    RemoteService::RequestEnqueue<TimeResult>(
        Body("GET_TIME"), [&](int32_t, const TimeResult&) { next = true; }, nullptr, false);
    EXPECT_TRUE(StepUntil([&] { return next; }));
}

TEST_F(ExchangeTest, DebugSwitchLogsTheExchangeButNeverTheTokenOrKey) {
    ServiceRequest::SetDebugOn(true);
    server.AddPlayer("P1", "secret-token-1");
    bool done = false;
    RemoteService::RequestEnqueue<TokenResult>(
        Body("HEART_BEAT", "P1", "secret-token-1"), [&](int32_t, const TokenResult&) { done = true; },
        nullptr, false);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    std::vector<std::string> lines = log().Messages(engine::LogType::Debug);
    ASSERT_EQ(lines.size(), 2u);  // the request and the decoded reply; fast, so no response time
    EXPECT_EQ(lines[0].rfind("Request url:" + server.url() + " postData:{\"opType\":\"HEART_BEAT\"", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[1].find("\"haveMail\""), std::string::npos) << lines[1];

    // The system query's reply carries a token too.
    std::optional<SysInfoResult> info;
    ServiceRequest::Send<SysInfoResult>(
        Body("sysconfig"), [&](int32_t, const SysInfoResult& r) { info = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    for (const engine::LogEntry& entry : log().Entries()) {
        EXPECT_EQ(entry.message.find("secret-token-1"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(info->token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(Settings::Get(ServiceRequest::AesKeySetting)), std::string::npos);
        EXPECT_EQ(entry.message.find(Settings::Get(ServiceRequest::AesIVSetting)), std::string::npos);
    }
}

// The response time runs on the game clock from the frame the request was built in to the frame its
// reply is handed over; 3000 ms or more is slow.
TEST_F(ExchangeTest, SlowRepliesAreReportedFromThreeSecondsOfGameTime) {
    ServiceRequest::SetDebugOn(true);
    // Single frames of whole seconds stand for the game time that passed: lift the frame cap above them.
    engine::Time::SetMaximumDeltaTime(10.0f);
    struct Case {
        float finalFrame;
        bool slow;
    };
    for (const Case c : {Case{3.0f, true}, Case{2.999f, false}}) {
        seams->reports.clear();
        log().Clear();
        server.Answer(ServerAnswer::Normal().Hold());
        time.reset();
        error.reset();
        SendClockCheck();
        const float before = engine::Time::time();
        Step(1, 0.5f);  // the request is built and leaves
        ASSERT_TRUE(WaitReal([&] { return server.requestCount() > 0 && server.activeCount() == 1; }));
        server.Release();
        // Publish the finished transfer outside a frame, so the next frame alone decides the elapsed time.
        ASSERT_TRUE(WaitReal([&] {
            engine::WebRequest::PumpCompletions();
            return engine::WebRequest::InFlight() == 0;
        }));
        Step(1, c.finalFrame);
        ASSERT_TRUE(time.has_value());
        const float expected = ((before + 0.5f + c.finalFrame) - (before + 0.5f)) * 1000.0f;
        if (c.slow) {
            ASSERT_EQ(seams->reports.size(), 1u);
            EXPECT_EQ(seams->reports[0].success, 1);
            EXPECT_EQ(seams->reports[0].errMsg, "");
            EXPECT_EQ(seams->reports[0].opType, "GET_TIME");
            EXPECT_NEAR(seams->reports[0].time, expected, 0.01f);
            EXPECT_GE(seams->reports[0].time, 3000.0f);
            EXPECT_TRUE(log().Contains(engine::LogType::Debug, "ResponseTime:"));
        } else {
            EXPECT_TRUE(seams->reports.empty());
            EXPECT_FALSE(log().Contains(engine::LogType::Debug, "ResponseTime:"));
        }
    }
}

TEST_F(ExchangeTest, ReportsCanBeSwitchedOffPerExchange) {
    server.Answer(ServerAnswer::HttpStatus(500));
    const int32_t id =
        ServiceRequest::SendWithRawResp(server.url(), R"({"kind":"netError"})", nullptr, nullptr);
    ServiceRequest::SetRequiredExceptionReport(id, false);
    ServiceRequest::SetEncrypted(id, false);
    ASSERT_TRUE(StepUntil([&] { return !ServiceRequest::isSending(); }));
    EXPECT_TRUE(seams->reports.empty());
    EXPECT_EQ(server.requests().at(0).rawBody, R"({"kind":"netError"})");
}

TEST_F(ExchangeTest, EmptyBodyCannotBeEncryptedAndFailsAsAnExchange) {
    ServiceRequest::Send<TimeResult>("", nullptr, [&](int32_t, const ServiceError& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->code, -102);
    EXPECT_NE(error->message.find("plainText"), std::string::npos);
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
