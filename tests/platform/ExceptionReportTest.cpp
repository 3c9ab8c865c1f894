#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/Settings.h"
#include "net/NetFixture.h"
#include "platform/AnalyticsProxy.h"
#include "platform/AnalyticsSeams.h"
#include "platform/EventLines.h"

namespace platformtest {
namespace {

using Veltrane::Data::AnalyticsProxy;
using testsupport::ServerAnswer;

// The game-server client with the analytics facade as its response-time tracker, the reference server
// as both the game server and the report server, and the event log in memory only.
class ExceptionReportTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        GameContext::Replace<IResponseTimeTracker>(std::make_shared<platform::FacadeResponseTimeTracker>());
        Settings::Set(platform::EventLog::FileSetting.name, "");
        Settings::Set(AnalyticsProxy::ReportServerSetting.name, server.baseUrl());
    }
    void TearDown() override {
        NetTest::TearDown();
        Settings::Reset();
    }
    // The report body the server must have got.
    static std::string Body(const std::string& type, const std::string& subType, const std::string& opType) {
        return R"({"gameName":"wex","type":")" + type + R"(","subType":")" + subType + R"(","opType":")" + opType +
               R"(","uid":")" + UserAttribute::GetPlayerId() + R"(","version":")" + engine::Application::version() +
               R"("})";
    }
    std::vector<std::string> ReportBodies() {
        std::vector<std::string> out;
        for (const auto& r : server.exceptionReports()) out.push_back(r.body);
        return out;
    }
    size_t ResponseTimeEvents() {
        size_t n = 0;
        for (const Logged& l : LoggedSince()) n += l.Head() == "sdk track TrackResponseTime" ? 1 : 0;
        return n;
    }
    bool SettledWith(size_t reports) {
        return StepUntil([&] { return server.exceptionReports().size() >= reports && Idle(); });
    }
};

// What each trigger sends: the event (not for the heartbeat, not for a refused login) and one plain JSON
// record in field order, posted as application/json without the "encry" header.
TEST_F(ExceptionReportTest, EachTriggerPostsItsPlainRecordAndTheHeartbeatNone) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* eventProps;  // nullptr: no event
        std::string body;        // empty: no report
    };
    const std::vector<Case> cases = {
        {"failed exchange", [] { AnalyticsProxy::TrackResponseTime(1234.5f, -1, "GET_TIME", "Timeout was reached"); },
         R"({"response_time":{"float":1234.5},"response_result":{"int":-1},"errMsg":{"text":"Timeout was reached"}})",
         Body("netError", "Timeout was reached", "GET_TIME")},
        {"slow reply", [] { AnalyticsProxy::TrackResponseTime(3000.0f, 1, "BATTLE_SETTLE", ""); },
         R"({"response_time":{"float":3000},"response_result":{"int":1},"errMsg":{"text":""}})",
         Body("respTooLong", "", "BATTLE_SETTLE")},
        {"heartbeat", [] { AnalyticsProxy::TrackResponseTime(5000.0f, -1, "HEART_BEAT", "Timeout was reached"); },
         nullptr, ""},
        {"refused login", [] { AnalyticsProxy::TrackLoginFailed(101); }, nullptr, Body("noLogin", "101", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t reportsBefore = server.exceptionReports().size();
        const size_t mark = platform::EventLog::Lines().size();
        c.call();
        const std::vector<Logged> lines = LoggedSince(mark);
        if (c.eventProps == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].Head(), "sdk track TrackResponseTime");
            EXPECT_EQ(lines[0].PropsText(), c.eventProps);
        }
        ASSERT_TRUE(SettledWith(reportsBefore + (c.body.empty() ? 0 : 1)));
        const auto reports = server.exceptionReports();
        ASSERT_EQ(reports.size(), reportsBefore + (c.body.empty() ? 0 : 1));
        if (c.body.empty()) continue;
        EXPECT_EQ(reports.back().body, c.body);
        EXPECT_EQ(reports.back().path, "/exception_report.do");
        EXPECT_EQ(reports.back().contentType, "application/json");
        EXPECT_EQ(reports.back().encry, "") << "sent without the game server's encryption";
    }
    EXPECT_EQ(server.requestCount(), 0u) << "reports never reach the game server's path";
}

// The game-server client's own triggers end at the report server: a failed exchange, a reply after
// exactly three seconds of game time; not one a moment quicker, nor a failed heartbeat.
TEST_F(ExceptionReportTest, TheClientsFailedAndSlowExchangesLeaveReportsAtTheServer) {
    engine::Time::SetMaximumDeltaTime(10.0f);
    struct Case {
        const char* name;
        std::string opType;
        ServerAnswer answer;
        float replyFrame;
        std::string body;  // empty: no report
    };
    const std::vector<Case> cases = {
        {"slow at 3000 ms", "GET_TIME", ServerAnswer::Normal().Hold(), 3.0f, Body("respTooLong", "", "GET_TIME")},
        {"at 2999 ms", "GET_TIME", ServerAnswer::Normal().Hold(), 2.999f, ""},
        {"failed", "GET_TIME", ServerAnswer::HttpStatus(500), 0.1f,
         Body("netError", "HTTP/1.1 500 Internal Server Error", "GET_TIME")},
        {"failed heartbeat", "HEART_BEAT", ServerAnswer::HttpStatus(500), 0.1f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server.exceptionReports().size();
        const size_t requests = server.requestCount();
        server.Answer(c.answer);
        bool done = false;
        ServiceRequest::SendWithRawResp(
            server.url(), nettest::Body(c.opType), [&](int32_t, const std::string&) { done = true; },
            [&](int32_t, const Service::ServiceError&) { done = true; });
        Step(1, 0.5f);  // the request is built and leaves
        ASSERT_TRUE(WaitReal([&] { return server.requestCount() > requests; }));
        server.Release();
        // The finished transfer is published outside a frame, so the next frame alone decides the time.
        ASSERT_TRUE(WaitReal([&] {
            engine::WebRequest::PumpCompletions();
            return engine::WebRequest::InFlight() == 0;
        }));
        Step(1, c.replyFrame);
        ASSERT_TRUE(done);
        ASSERT_TRUE(SettledWith(before + (c.body.empty() ? 0 : 1)));
        const auto reports = server.exceptionReports();
        ASSERT_EQ(reports.size(), before + (c.body.empty() ? 0 : 1));
        if (!c.body.empty()) {
            EXPECT_EQ(reports.back().body, c.body);
        }
    }
    EXPECT_TRUE(log().Contains("refserver: exception report respTooLong GET_TIME"));
}

// A report whose own exchange fails is lost: no second event, no report about the report.
TEST_F(ExceptionReportTest, AFailedReportReportsNothing) {
    Settings::Set(AnalyticsProxy::ReportServerSetting.name, "http://127.0.0.1:1");
    AnalyticsProxy::TrackResponseTime(3500.0f, 1, "GET_TIME", "");
    ASSERT_TRUE(ServiceRequest::isSending());
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(ResponseTimeEvents(), 1u);
    EXPECT_FALSE(ServiceRequest::isSending());
}

// The report names the player: it goes only over https or to this machine; any other address is refused
// with a warning, and no address at all sends nothing.
TEST_F(ExceptionReportTest, ReportsGoOnlyToHttpsOrThisMachine) {
    struct Case {
        std::string address;
        bool sent;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"http://reports.arclane.example", false, true},
        {"ftp://127.0.0.1", false, true},
        {"http://127.0.0.1.reports.example", false, true},
        {"http://127.1.2", false, true},
        {"", false, false},
        {server.baseUrl() + "/", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        log().Clear();
        Settings::Set(AnalyticsProxy::ReportServerSetting.name, c.address);
        AnalyticsProxy::TrackLoginFailed(102);
        EXPECT_EQ(ServiceRequest::isSending(), c.sent);
        EXPECT_EQ(log().Contains(engine::LogType::Warning, "exception report (noLogin) is dropped"), c.warned);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
    ASSERT_EQ(server.exceptionReports().size(), 1u);
    EXPECT_EQ(server.exceptionReports()[0].body, Body("noLogin", "102", ""));
}

// The report server keeps records only: anything else is refused and not kept.
TEST_F(ExceptionReportTest, TheReportServerRefusesABodyThatIsNoRecord) {
    std::optional<Service::ServiceError> refused;
    const int32_t id = ServiceRequest::SendWithRawResp(
        AnalyticsProxy::mardelExceptionReportUrl(), "[1,2]", nullptr,
        [&](int32_t, const Service::ServiceError& e) { refused = e; });
    ServiceRequest::SetEncrypted(id, false);
    ServiceRequest::SetRequiredExceptionReport(id, false);
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
    EXPECT_NE(refused->message.find("400"), std::string::npos) << refused->message;
    EXPECT_TRUE(server.exceptionReports().empty());
    EXPECT_TRUE(log().Contains("refserver: an exception report that is no JSON object is refused"));
}

}  // namespace
}  // namespace platformtest
