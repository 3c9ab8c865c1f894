/*
 * Drives the request queue of RemoteService against an in-process game server and checks order,
 * callbacks, wait panel and failure history. Tests queue requests, often through the fixture's
 * Queue helper, and then step frames until the expected callbacks have run. Nothing is sent by
 * queueing alone, so a test can script server answers or set flags after queueing but before the
 * first step. The helper's callbacks append to shared vectors on the fixture, while Arrivals reads
 * the order from the server's side. A held answer keeps one exchange in flight, which lets a test
 * change the queue behind it before releasing it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "net/NetFixture.h"

using namespace nettest;
using Service::ServiceError;
using testsupport::ServerAnswer;

namespace {

class RequestQueueTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // An operation that echoes a tag of its body, so the order of arrival is visible in replies too.
        server.Handle(
            "ECHO",
            [](testsupport::OpContext& ctx) {
                boost::json::object r;
                r["tag"] = ctx.body.at("tag");
                return boost::json::value(std::move(r));
            },
            testsupport::GameServer::Access::Open);
    }
    // The tag is pasted in unescaped, so it must hold no quote or backslash. Arrivals depends on
    // this too, since it reads a tag up to the next quote.
    static std::string Echo(const std::string& tag) { return R"({"opType":"ECHO","tag":")" + tag + R"("})"; }

    // Queues an ECHO whose outcome is written to `events` as "<tag> ok@frame" or "<tag> fail <code>".
    int32_t Queue(const std::string& tag, bool forceWait = false,
                  std::optional<int32_t> insertAt = std::nullopt) {
        // Both callbacks copy the tag, because they run in a later frame, when the caller's string
        // may be gone.
        auto ok = [this, tag](int32_t, const std::string&) {
            events.push_back(tag + " ok");
            // The frame number goes into its own vector; the event text stays "<tag> ok".
            frames.push_back(engine::Time::frameCount());
        };
        auto fail = [this, tag](int32_t, const ServiceError& e) {
            events.push_back(tag + " fail " + std::to_string(e.code));
        };
        if (insertAt)
            return RemoteService::RequestInsertWithStrResp(*insertAt, Echo(tag), ok, fail, forceWait);
        return RemoteService::RequestEnqueueWithStrResp(Echo(tag), ok, fail, forceWait, "");
    }
    // Lists what reached the server in order of arrival, by tag, or by operation name for a body
    // without one. The searched text "tag":" is 7 characters long, so the value starts at at + 7
    // and its length is the position of the closing quote minus that start.
    std::vector<std::string> Arrivals() const {
        std::vector<std::string> tags;
        for (const auto& r : server.requests()) {
            const size_t at = r.body.find(R"("tag":")");
            tags.push_back(at == std::string::npos
                               ? r.opType
                               : r.body.substr(at + 7, r.body.find('"', at + 7) - at - 7));
        }
        return tags;
    }

    std::vector<std::string> events;
    // Filled on success only, so an index here matches the same index in events only while no
    // request has failed.
    std::vector<int32_t> frames;
};

TEST_F(RequestQueueTest, HandlesCountUpOverEveryEnqueueForm) {
    // A braced list is evaluated left to right, so the calls run in the order written and their
    // handles can be compared with 1 to 6.
    std::vector<int32_t> handles = {
        RemoteService::RequestEnqueue<TimeResult>(Body("GET_TIME"), nullptr, nullptr, false),
        RemoteService::RequestInsert<TimeResult>(0, Body("GET_TIME"), nullptr, nullptr, false),
        RemoteService::RequestEnqueueWithRawResp(Echo("a"), nullptr, false),
        RemoteService::RequestEnqueueWithStrResp(Echo("b"), nullptr, nullptr, false, ""),
        RemoteService::RequestInsertWithRawResp(0, Echo("c"), nullptr, nullptr, false),
        RemoteService::RequestInsertWithStrResp(0, Echo("d"), nullptr, nullptr, false),
    };
    // Inserting at the head also takes the next number: a handle tells the order of the calls, not
    // the place in the queue.
    EXPECT_EQ(handles, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RemoteService::queuedCount(), 6);
    EXPECT_EQ(server.requestCount(), 0u) << "enqueueing sends nothing";
}

TEST_F(RequestQueueTest, OneRequestInFlightAndEachLeavesInItsOwnFrame) {
    Queue("a");
    Queue("b");
    Queue("c");
    // All three are queued before the first step, so any spacing between them comes from the pump
    // and not from the test.
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"a ok", "b ok", "c ok"}));
    EXPECT_EQ(Arrivals(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(server.maxConcurrent(), 1);
    // Strictly less: a finished request and the completion of the next one must not share a frame.
    EXPECT_LT(frames[0], frames[1]);
    EXPECT_LT(frames[1], frames[2]);
    EXPECT_EQ(RemoteService::requestCount(), 0);
}

TEST_F(RequestQueueTest, InsertAtTheHeadGoesRightAfterTheRequestInFlight) {
    server.Answer(ServerAnswer::Normal().Hold());
    Queue("a");
    // Wait until "a" has really arrived; before that it could still be in the queue and the insert
    // at 0 would land in front of it.
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(RemoteService::requestCount(), 1);
    Queue("b");
    Queue("c");
    // Index 0 counts waiting entries only. "a" has already left the queue, so [b, c] becomes [d,
    // b, c] and the arrivals read a, d, b, c.
    Queue("d", false, 0);
    Step(5);
    EXPECT_EQ(server.requestCount(), 1u) << "nothing leaves while an exchange is in flight";
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(Arrivals(), (std::vector<std::string>{"a", "d", "b", "c"}));
}

// With one entry waiting, the allowed positions are 0 and 1, where 1 means appending at the end.
// Both 2 and -1 throw and leave the queue as it was.
TEST_F(RequestQueueTest, InsertOutsideTheQueueIsRefusedAndUsesUpItsHandle) {
    Queue("a");
    EXPECT_THROW(Queue("x", false, 2), std::out_of_range);
    EXPECT_THROW(Queue("y", false, -1), std::out_of_range);
    EXPECT_EQ(RemoteService::queuedCount(), 1);
    // "a" took handle 1 and the two refused inserts used up 2 and 3, so this one gets 4. Position
    // 1 equals the queue's length and is accepted.
    EXPECT_EQ(Queue("b", false, 1), 4);
}

TEST_F(RequestQueueTest, WaitPanelShowsOnceAndHidesAfterTheLastForceWaitRequest) {
    Queue("a");
    Queue("b", true);
    Queue("c", true);
    // The panel opens at queueing time, before any step, and the second force-wait request does
    // not open it again.
    EXPECT_EQ(waitPanel, (std::vector<bool>{true}));
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(waitPanel, (std::vector<bool>{true})) << "force-wait requests still wait";
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(waitPanel, (std::vector<bool>{true}));
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    // Only after "c" is no force-wait request left, so the single hide comes here.
    EXPECT_EQ(waitPanel, (std::vector<bool>{true, false}));
}

// The success callback must run before the queue decides whether to hide the panel. In the other
// order the list would read true, false, true, false, and the panel would flicker between the two
// requests.
TEST_F(RequestQueueTest, SuccessCallbackThatQueuesAForceWaitRequestKeepsThePanelOpen) {
    bool second = false;
    RemoteService::RequestEnqueueWithStrResp(
        Echo("a"),
        [&](int32_t, const std::string&) {
            RemoteService::RequestEnqueueWithStrResp(
                Echo("b"), [&](int32_t, const std::string&) { second = true; }, nullptr, true, "");
        },
        nullptr, true, "");
    ASSERT_TRUE(StepUntil([&] { return second; }));
    EXPECT_EQ(waitPanel, (std::vector<bool>{true, false}));
}

// Flags work as a bit mask: asking for 1 matches a failure flagged 3 (3 & 1 = 1) but not one
// flagged 2 (2 & 1 = 0). Asking for 0 matches any flagged failure, while a failure without a flag
// is not found even then.
TEST_F(RequestQueueTest, FailedRequestsAreRememberedByTheirFlags) {
    struct Case {
        int32_t flag;  // set on the failing request; 0: none
        int32_t asked;
        bool expected;
    };
    const std::vector<Case> cases = {
        {0, 1, false}, {1, 1, true}, {1, 0, true}, {0, 0, false}, {3, 1, true}, {2, 1, false},
    };
    for (const Case& c : cases) {
        // The history outlives a request, so without this the failure flagged 1 in the third case
        // would make the fourth, which expects false for 0, come out true.
        RemoteService::ClearFailedRequestHistory();
        server.Answer(ServerAnswer::Fail(2001));
        // The wait below ends on the first event, so an event left from the previous case would
        // end it before this request was answered.
        events.clear();
        const int32_t handle = Queue("f");
        // The flag is set by handle after queueing, which works because the request cannot leave
        // before the next step.
        if (c.flag != 0) RemoteService::SetFlag(handle, c.flag);
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
        EXPECT_EQ(RemoteService::HaveFailedRequest(c.asked), c.expected) << c.flag << " asked " << c.asked;
    }
    RemoteService::ClearFailedRequestHistory();
    EXPECT_FALSE(RemoteService::HaveFailedRequest(1));
    // A flagged request that succeeds leaves no trace in the history.
    events.clear();
    RemoteService::SetFlag(Queue("ok"), 1);
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_FALSE(RemoteService::HaveFailedRequest(1));
}

TEST_F(RequestQueueTest, ClearingTheQueueTellsEveryDroppedRequest) {
    server.Answer(ServerAnswer::Normal().Hold());
    Queue("a");
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    // The flag matters for the history check below: had "b" failed at the server,
    // HaveFailedRequest(0) would report it.
    RemoteService::SetFlag(Queue("b"), 1);
    Queue("c");
    RemoteService::RequestEnqueueWithRawResp(Echo("raw"), nullptr, false);
    RemoteService::ClearRequestQueue();
    // The failure callbacks run inside ClearRequestQueue, in queue order, since no step lies
    // between the call and this check. "a" is in flight, not queued, and is not touched.
    EXPECT_EQ(events, (std::vector<std::string>{"b fail -102", "c fail -102"}));
    EXPECT_EQ(RemoteService::queuedCount(), 0);
    const std::vector<std::string> warnings = log().Messages(engine::LogType::Warning);
    // The raw entry was given no callback to tell; exactly one warning is expected for the three
    // dropped entries, not one each.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("(ECHO) dropped from the queue"), std::string::npos) << warnings[0];
    EXPECT_FALSE(RemoteService::HaveFailedRequest(0)) << "a dropped request did not fail at the server";

    std::string message;
    RemoteService::RequestEnqueue<TimeResult>(
        Body("GET_TIME"), nullptr, [&](int32_t, const ServiceError& e) { message = e.message; }, false);
    RemoteService::ClearRequestQueue();
    EXPECT_EQ(message, "request dropped");

    server.Release();
    // Two events came from the dropped entries, so the third is the reply to "a", which survives
    // the clearing.
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events.back(), "a ok");
    Step(5);
    // Still one request after more steps: none of the dropped entries was sent later.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RequestQueueTest, TextEntriesHandOverTheWholeReplyOrItsResult) {
    std::string raw, parsed;
    RemoteService::RequestEnqueueWithRawResp(
        Echo("r"), [&](int32_t, const std::string& t) { raw = t; }, false);
    RemoteService::RequestEnqueueWithStrResp(
        Echo("p"), [&](int32_t, const std::string& t) { parsed = t; }, nullptr, false, "");
    ASSERT_TRUE(StepUntil([&] { return !raw.empty() && !parsed.empty(); }));
    // The raw form passes on the whole envelope with result, response and description; the string
    // form below passes on only the value of "result".
    EXPECT_EQ(raw, R"({"result":{"tag":"r"},"response":"ECHO","desc":"success"})");
    EXPECT_EQ(parsed, R"({"tag":"p"})");

    // A raw entry takes a failure reply as its reply: no failure, no hint, no history.
    raw.clear();
    server.Answer(ServerAnswer::Fail(2001));
    RemoteService::RequestEnqueueWithRawResp(
        Echo("r"), [&](int32_t, const std::string& t) { raw = t; }, true);
    ASSERT_TRUE(StepUntil([&] { return !raw.empty(); }));
    EXPECT_NE(raw.find(R"("code":2001)"), std::string::npos);
    EXPECT_TRUE(hints.empty());
    EXPECT_FALSE(RemoteService::HaveFailedRequest(0));
}

// To a raw insert, a game failure such as 2001 is still a delivered reply and does not reach the
// failure callback. An HTTP 500 is a failed exchange and does, as -102, so two requests leave one
// code.
TEST_F(RequestQueueTest, RawInsertHearsOnlyOfFailedExchanges) {
    std::vector<int32_t> codes;
    server.Answer(ServerAnswer::Fail(2001));
    server.Answer(ServerAnswer::HttpStatus(500));
    for (int i = 0; i < 2; ++i) {
        RemoteService::RequestInsertWithRawResp(
            0, Echo("r"), nullptr, [&](int32_t, const ServiceError& e) { codes.push_back(e.code); }, false);
    }
    // Waits for both arrivals and an idle service instead of counting codes, because one of the
    // two requests reports nothing.
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 2 && Idle(); }));
    EXPECT_EQ(codes, (std::vector<int32_t>{-102}));
}

TEST_F(RequestQueueTest, EntryWithItsOwnAddressGoesThere) {
    // A second server whose ECHO ignores the body and returns a fixed tag, so the reply itself
    // shows which server answered.
    testsupport::GameServer other;
    other.Handle(
        "ECHO",
        [](testsupport::OpContext&) {
            return boost::json::value(boost::json::object{{"tag", "other"}});
        },
        testsupport::GameServer::Access::Open);
    other.Start();
    std::string got;
    RemoteService::RequestEnqueueWithStrResp(
        Echo("x"), [&](int32_t, const std::string& t) { got = t; }, nullptr, false, other.url());
    ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, R"({"tag":"other"})");
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(other.requestCount(), 1u);
}

TEST_F(RequestQueueTest, PumpWaitsForADirectSendAndRunsItsHookEveryStep) {
    int hookRuns = 0;
    RemoteService::onPrepareProcessQueue().AddListener([&] {
        // Queues on the first run only; the hook runs each step and would otherwise add an entry
        // every time. Inserting at 0 puts it ahead of "q", although "q" may already be waiting.
        if (++hookRuns == 1) Queue("from hook", false, 0);
    });
    server.Answer(ServerAnswer::Normal().Hold());
    bool direct = false;
    ServiceRequest::Send<TimeResult>(
        Body("GET_TIME"), [&](int32_t, const TimeResult&) { direct = true; }, nullptr);
    Queue("q");
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    Step(5);
    EXPECT_EQ(server.requestCount(), 1u) << "the queue waits for the direct send";
    // The five steps above plus at least one before them: the hook keeps running while the queue
    // is blocked by the direct send.
    EXPECT_GE(hookRuns, 6);
    server.Release();
    // The direct send has its own callback and adds no event, so the two events are "from hook"
    // and "q".
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_TRUE(direct);
    EXPECT_EQ(Arrivals(), (std::vector<std::string>{"GET_TIME", "from hook", "q"}));
}

TEST_F(RequestQueueTest, SendRequestManuallyIgnoresTheExchangeInFlight) {
    server.Answer(ServerAnswer::Normal().Hold());
    Queue("a");
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    Queue("b");
    // Sends the head of the queue at once, although the answer to "a" is still held. This is the
    // way to get two exchanges open together, which the pump itself does not do.
    RemoteService::SendRequestManually();
    EXPECT_EQ(RemoteService::requestCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 2; }));
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(server.maxConcurrent(), 2);
}

TEST_F(RequestQueueTest, ThrowingCallbacksAreLoggedAndTheQueueGoesOn) {
    RemoteService::RequestEnqueueWithStrResp(
        Echo("a"), [](int32_t, const std::string&) { throw std::runtime_error("bad a"); }, nullptr, true, "");
    // Scripted answers are used up in order of arrival, so "a" needs a normal one first for the
    // failure to fall on "b".
    server.Answer(ServerAnswer::Normal());
    server.Answer(ServerAnswer::Fail(2001));
    RemoteService::RequestEnqueueWithStrResp(
        Echo("b"), nullptr, [](int32_t, const ServiceError&) { throw std::runtime_error("bad b"); }, true,
        "");
    Queue("c");
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    // The callbacks of "a" and "b" throw and write no event; reaching "c" shows that neither
    // exception stopped the pump.
    EXPECT_EQ(events, (std::vector<std::string>{"c ok"}));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "bad a"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "bad b"));
    EXPECT_EQ(hints, (std::vector<std::string>{"Lack_Material"})) << "the failure is still routed";
    // Every completed exchange that leaves no force-wait request queued closes the panel.
    EXPECT_EQ(waitPanel, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(RemoteService::requestCount(), 0);
}

}  // namespace
