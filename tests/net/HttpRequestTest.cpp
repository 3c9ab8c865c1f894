#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/WebRequest.h"
#include "net/HttpRequest.h"
#include "support/EngineFixture.h"
#include "support/HttpSink.h"

namespace {

using HttpBytes = std::vector<uint8_t>;

TEST(HttpRequestTest, TheBodyIsTheHeaderTheSessionAndTheData) {
    struct Case {
        const char* name;
        int32_t protocol;
        HttpBytes data;
        std::string session;
        HttpBytes expected;
    };
    const Case cases[] = {
        {"two data bytes", 3, {0x41, 0x42}, "", {0, 8, 0, 3, 0, 0, 0x41, 0x42}},
        {"no data", 3, {}, "", {0, 6, 0, 3, 0, 0}},
        // The session bytes are not counted in the length.
        {"a session", 0x1234, {1}, "ab", {0, 7, 0x12, 0x34, 0, 2, 'a', 'b', 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRequest::BuildBody(c.protocol, c.data, c.session), c.expected) << c.name;
}

TEST(HttpRequestTest, RepliesAreReadByTheirHeader) {
    EXPECT_TRUE(HttpRequest::ReadReply(std::string("\x00\x05\x00\x00\x01", 5)));
    EXPECT_TRUE(
        HttpRequest::ReadReply(std::string("\x00\x07\x00\x00\xFF"
                                           "ab",
                                           7)));
    EXPECT_FALSE(HttpRequest::ReadReply(""));
    EXPECT_FALSE(HttpRequest::ReadReply(std::string("\x00\x05\x00", 3)));
    EXPECT_FALSE(
        HttpRequest::ReadReply(std::string("\x00\x09\x00\x00\x01"
                                           "ab",
                                           7)));                                   // announces more
    EXPECT_FALSE(HttpRequest::ReadReply(std::string("\x00\x02\x00\x00\x01", 5)));  // shorter than a header
}

class HttpRequestLiveTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sink.Start();
    }
    void TearDown() override {
        sink.Stop();
        EngineTest::TearDown();
    }
    // Steps frames until every post was answered; false after `seconds` of real time.
    bool Settle(double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (http.pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testsupport::HttpSink sink;
    HttpRequest http{nullptr};
};

TEST_F(HttpRequestLiveTest, PostsTheBodyWithItsContentTypeAndNoHeaderOfItsOwn) {
    http.send(sink.url("/chat/send"), 3, {0x41, 0x42}, std::nullopt);
    http.send(sink.url(), 65535, {}, std::nullopt);
    ASSERT_TRUE(sink.WaitForPosts(2));
    ASSERT_TRUE(Settle());
    std::multiset<std::string> bodies;
    for (const auto& post : sink.Posts()) {
        bodies.insert(post.body);
        EXPECT_EQ(post.headers.at("content-type"), "text/html;charset=UTF-8");
        // Only what HTTP itself needs.
        for (const auto& [name, value] : post.headers)
            EXPECT_TRUE(
                (std::set<std::string>{"host", "accept", "accept-encoding", "content-length", "content-type",
                                       "remote_addr", "remote_port", "local_addr", "local_port"})
                    .count(name))
                << name << ": " << value;
    }
    EXPECT_EQ(bodies, (std::multiset<std::string>{std::string("\x00\x08\x00\x03\x00\x00\x41\x42", 8),
                                                  std::string("\x00\x06\xFF\xFF\x00\x00", 6)}));
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(HttpRequestLiveTest, TwoPostsRunSideBySide) {
    // Each answer waits for the other post: one after the other, the first would wait in vain.
    sink.HoldUntil(2, 5.0);
    http.send(sink.url(), 1, {'a'}, std::nullopt);
    http.send(sink.url(), 2, {'b', 'b'}, std::nullopt);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(sink.heldTogether());
    std::multiset<std::string> bodies;
    for (const auto& post : sink.Posts()) bodies.insert(post.body);
    EXPECT_EQ(bodies, (std::multiset<std::string>{std::string("\x00\x07\x00\x01\x00\x00"
                                                              "a",
                                                              7),
                                                  std::string("\x00\x08\x00\x02\x00\x00"
                                                              "bb",
                                                              8)}));
}

TEST_F(HttpRequestLiveTest, DataBeyondTheSixteenBitLengthIsNotSent) {
    http.send(sink.url(), 1, HttpBytes(HttpRequest::MAX_DATA_LEN + 1, 'x'), std::nullopt);
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "65530 data bytes"));
    http.send(sink.url(), 1, HttpBytes(HttpRequest::MAX_DATA_LEN, 'x'), std::nullopt);
    ASSERT_TRUE(sink.WaitForPosts(1));
    ASSERT_TRUE(Settle());
    const std::string body = sink.Posts()[0].body;
    ASSERT_EQ(body.size(), 65535u);
    EXPECT_EQ(body.substr(0, 2), "\xFF\xFF");
    EXPECT_EQ(sink.Posts().size(), 1u);
}

TEST_F(HttpRequestLiveTest, ShortGarbageAndFailedRepliesAreDroppedQuietly) {
    struct Case {
        std::string reply;
        int status;
        std::string logged;
    };
    const Case cases[] = {
        {std::string("\x00", 1), 200, "is short (1 bytes)"},
        {"garbage that announces far more than it holds", 200, "is short"},
        {"", 500, "failed: HTTP/1.1 500"},
    };
    for (const Case& c : cases) {
        log().Clear();
        sink.SetReply(c.reply, c.status);
        http.send(sink.url(), 1, {'x'}, std::nullopt);
        ASSERT_TRUE(Settle()) << c.logged;
        EXPECT_TRUE(log().Contains(c.logged)) << c.logged;
        EXPECT_EQ(log().Count(engine::LogType::Error), 0u) << c.logged;
    }
    // Nobody listening: the post fails on the network thread and nothing else happens.
    const std::string deadUrl = sink.url();
    sink.Stop();
    http.send(deadUrl, 1, {'x'}, std::nullopt);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
