#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/web/WebRequest.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A local server on a free port for the duration of one test.
class LocalServer {
public:
    LocalServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string text =
                req.get_header_value("Content-Type") + "|" + req.get_header_value("encry") + "|" + req.body;
            res.set_content(text, "text/plain");
        });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"result\":\"nope\"}", "application/json");
        });
        // Answers only when the server stops (or after a minute): later than any time-out a test sets,
        // without holding the test for a fixed while.
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            slowRelease_.wait_for(lock, std::chrono::minutes(1), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // Answers a moment later: after a frame or two, not after a whole second.
        server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // no idle connections to wait for at stop
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        {
            std::lock_guard lock(slowMutex_);
            stopping_ = true;
        }
        slowRelease_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::mutex slowMutex_;
    std::condition_variable slowRelease_;
    bool stopping_ = false;
    int port_ = 0;
    std::thread thread_;
};

// A port that nobody listens on: bound once by the system's choice, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class WebRequestTest : public testsupport::EngineTest {
protected:
    // Steps frames (with real time passing) until the request has been published.
    void StepUntilDone(const std::shared_ptr<WebRequestAsyncOperation>& op, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(WebRequestTest, PostsRawBytesWithHeadersAndPublishesInAFrame) {
    LocalServer server;
    auto req = WebRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json");
    req->SetRequestHeader("encry", "true");
    auto op = req->SendWebRequest();
    // Nothing changes outside the frame loop, however long the reply takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(op->isDone());
    StepUntilDone(op);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(req->result(), WebRequestResult::Success);
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->downloadText(), "application/json|true|{\"a\":1}");
    EXPECT_TRUE(req->error().empty());
}

Routine Fetch(std::string url, std::string& out) {
    auto req = WebRequest::Get(url);
    co_yield req->SendWebRequest();
    out = req->downloadText();
}

TEST_F(WebRequestTest, RoutinesWaitOnTheRequest) {
    LocalServer server;
    struct Host : MonoBehaviour {
        ENGINE_COMPONENT(Host)
    };
    std::string text;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(Fetch(server.Url("/hello"), text));
    for (int i = 0; i < 2000 && text.empty(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(text, "hi");
}

TEST_F(WebRequestTest, FailuresCarryTheirKindAndText) {
    LocalServer server;
    auto status = WebRequest::Post(server.Url("/fail"), "{}", "application/json");
    auto op1 = status->SendWebRequest();
    // A port nobody listens on: bind one, then let it go.
    int closedPort = ClosedPort();
    auto refused =
        WebRequest::Post("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "{}", "application/json");
    auto op2 = refused->SendWebRequest();
    auto slow = WebRequest::Post(server.Url("/slow"), "{}", "application/json");
    slow->SetTimeout(1);
    auto op3 = slow->SendWebRequest();
    StepUntilDone(op1);
    StepUntilDone(op2);
    StepUntilDone(op3);
    EXPECT_EQ(status->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(status->responseCode(), 500);
    EXPECT_EQ(status->error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(refused->error(), "Cannot connect to destination host");
    EXPECT_EQ(slow->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(slow->error(), "Request timeout");
}

// A local file is read at once and published at the next frame, never later: how many frames a load
// takes must not follow the machine's load. A missing file fails the same way.
TEST_F(WebRequestTest, LocalFilesArePublishedAtTheNextFrame) {
    const std::string path = ::testing::TempDir() + "web_request_local.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("local text", f);
        std::fclose(f);
    }
    auto found = WebRequest::Get("file://" + path);
    auto missing = WebRequest::Get("FILE://" + path + ".absent");
    auto op1 = found->SendWebRequest();
    auto op2 = missing->SendWebRequest();
    EXPECT_FALSE(op1->isDone());  // nothing changes outside the frame loop
    Step();
    ASSERT_TRUE(op1->isDone());
    ASSERT_TRUE(op2->isDone());
    EXPECT_EQ(found->result(), WebRequestResult::Success);
    EXPECT_EQ(found->downloadText(), "local text");
    EXPECT_EQ(missing->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(missing->error().empty());
    std::remove(path.c_str());
}

// Fixed-frame delivery: every request sent in one frame is published at the start of the frame that many
// frames later, in the order the requests were sent, whether its answer came long before (held), comes
// while the frame waits (a slow reply, a time-out), or is a failure; a request sent later gets its own
// frame. Without the option the layer publishes as before (the tests above).
TEST_F(WebRequestTest, FixedFrameDeliveryPublishesOnTheDueFrameInSendingOrder) {
    LocalServer server;
    WebRequest::SetFixedFrameDelivery(3);
    EXPECT_EQ(WebRequest::FixedFrameDelivery(), 3);
    std::vector<std::string> published;
    // The request holds its operation weakly: the waiter keeps it.
    std::vector<std::shared_ptr<WebRequestAsyncOperation>> waiting;
    auto send = [&](std::shared_ptr<WebRequest> request, std::string name) {
        waiting.push_back(request->SendWebRequest());
        waiting.back()->AddCompleted([&published, name](AsyncOperation&) { published.push_back(name); });
        return request;
    };
    Step();  // frame 1
    auto slow = WebRequest::Post(server.Url("/slow"), "{}", "application/json");
    slow->SetTimeout(1);
    auto timedOut = send(slow, "time-out");
    auto late = send(WebRequest::Get(server.Url("/late")), "late");
    auto quick = send(WebRequest::Get(server.Url("/hello")), "quick");
    auto refused = send(WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"), "refused");
    // The quick answers are in long before their frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Step(2);  // frames 2 and 3
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(WebRequest::InFlight(), 4u);
    Step();  // frame 4: all four, the frame waiting for the late reply and the time-out
    EXPECT_EQ(published, (std::vector<std::string>{"time-out", "late", "quick", "refused"}));
    EXPECT_EQ(timedOut->error(), "Request timeout");
    EXPECT_EQ(late->downloadText(), "late");
    EXPECT_EQ(quick->downloadText(), "hi");
    EXPECT_EQ(refused->error(), "Cannot connect to destination host");
    EXPECT_EQ(WebRequest::InFlight(), 0u);

    // Sent in frame 4: published at the start of frame 7, not before, however early it came.
    auto next = send(WebRequest::Get(server.Url("/hello")), "next");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Step(2);
    EXPECT_EQ(published.size(), 4u);
    Step();
    ASSERT_EQ(published.size(), 5u);
    EXPECT_EQ(next->downloadText(), "hi");
}

TEST(WebRequestNoEngine, WaitForPublishesWithoutAFrameLoop) {
    LocalServer server;
    auto req = WebRequest::Get(server.Url("/hello"));
    auto op = req->SendWebRequest();
    ASSERT_TRUE(WebRequest::WaitFor(op, 10));
    EXPECT_EQ(req->downloadText(), "hi");
}

}  // namespace
