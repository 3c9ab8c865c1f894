#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/Settings.h"
#include "net/ChatMessages.h"
#include "net/ChatNetworkManager.h"
#include "net/GZipUtil.h"
#include "net/NetTypes.h"
#include "support/ChatPeer.h"
#include "support/EngineFixture.h"
#include "support/HttpSink.h"

namespace {

using chattest::Bytes;
using chattest::Cat;
using chattest::Msg;
using testsupport::ChatPeer;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A chat component on a fresh engine, recording what reaches the scripts' two callbacks.
class ChatNetworkManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        chat = engine::GameObject::Create("chat")->AddComponent<ChatNetworkManager>();
    }
    void TearDown() override {
        peer.Stop();
        EngineTest::TearDown();
    }

    void Connect(int port, const std::string& host = "127.0.0.1") {
        chat->Connect(host, port, [this](int32_t e) { events.push_back(e); });
    }
    void Listen() {
        chat->setReceiveFunc([this](int32_t p, const std::vector<int32_t>& f, const std::string& b) {
            messages.push_back({p, f, b});
        });
    }
    // Steps frames until `done` holds; false after `seconds` of real time (the network is real).
    bool StepUntil(const std::function<bool()>& done, double seconds = 20.0, float dt = kFrame) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1, dt);
            Sleep(1);
        }
        return true;
    }
    bool ConnectToPeer() {
        peer.Start();
        Connect(peer.port());
        // The client's connect can report before the peer's accept has published the connection.
        return StepUntil([&] { return !events.empty(); }) && events == std::vector<int32_t>{1} &&
               peer.WaitForClients(1);
    }
    // Steps until `count` messages arrived.
    bool Receive(size_t count) {
        return StepUntil([&] { return messages.size() >= count; });
    }

    ChatPeer peer;
    ChatNetworkManager* chat = nullptr;
    std::vector<int32_t> events;
    std::vector<Msg> messages;
};

TEST_F(ChatNetworkManagerTest, SendsFramesAndReceivesEveryCutAtTheHandOver) {
    Listen();
    ASSERT_TRUE(ConnectToPeer());
    EXPECT_TRUE(chat->socketIsConnected());

    chat->sendSocket(7, std::nullopt, "hi");
    chat->sendSocket(8, std::vector<int32_t>{1, 2}, "");
    ASSERT_TRUE(peer.WaitForReceived(24));
    EXPECT_EQ(peer.Received(),
              (Bytes{0, 0, 0, 2, 0, 0, 0, 7, 0, 1, 2, 3, 'h', 'i', 0, 0, 0, 0, 0, 0, 0, 8, 1, 2}));

    // A frame in two writes arrives once, after its second part.
    const Bytes split = ChatPeer::Frame(5, "split");
    peer.Send(Bytes(split.begin(), split.begin() + 8));
    Sleep(50);
    Step(3);
    EXPECT_TRUE(messages.empty());
    peer.Send(Bytes(split.begin() + 8, split.end()));
    ASSERT_TRUE(Receive(1));
    EXPECT_EQ(messages[0], (Msg{5, {0, 0, 0, 0}, "split"}));

    // Several frames in one write, one of them compressed, reach the scripts whole and in order. The
    // reading thread queues them one by one, so a frame may hand over the first before the last is in.
    messages.clear();
    peer.Send(
        Cat({ChatPeer::Frame(1, "a"), ChatPeer::Frame(2, {0, 1, 0, 0}, GZipUtil::CompressString("zipped")),
             ChatPeer::Frame(3, "")}));
    ASSERT_TRUE(Receive(3));
    EXPECT_EQ(messages,
              (std::vector<Msg>{{1, {0, 0, 0, 0}, "a"}, {2, {0, 1, 0, 0}, "zipped"}, {3, {0, 0, 0, 0}, ""}}));
    EXPECT_EQ(events, std::vector<int32_t>{1});

    // Closing raises nothing itself; the failed read reports the end in a later frame.
    chat->closeSocket();
    EXPECT_FALSE(chat->socketIsConnected());
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(peer.WaitForClientClosed(0));
}

TEST_F(ChatNetworkManagerTest, MessagesWaitForAReceiveFunctionAndAThrowingOneLosesOnlyItsMessage) {
    ASSERT_TRUE(ConnectToPeer());
    peer.Send(Cat({ChatPeer::Frame(1, "one"), ChatPeer::Frame(2, "two"), ChatPeer::Frame(3, "three")}));
    ASSERT_TRUE(StepUntil([&] { return chat->queuedMessageCount() == 3; }));
    Step(2);
    EXPECT_EQ(chat->queuedMessageCount(), 3u);

    int calls = 0;
    chat->setReceiveFunc([&](int32_t p, const std::vector<int32_t>& f, const std::string& b) {
        if (++calls == 1) throw std::runtime_error("script error");
        messages.push_back({p, f, b});
    });
    Step();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(chat->queuedMessageCount(), 2u);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "script error"));
    Step();
    EXPECT_EQ(messages, (std::vector<Msg>{{2, {0, 0, 0, 0}, "two"}, {3, {0, 0, 0, 0}, "three"}}));
}

TEST_F(ChatNetworkManagerTest, ABrokenFrameEndsTheConnectionAfterTheFramesBeforeIt) {
    struct Case {
        const char* name;
        Bytes broken;
    };
    const Case cases[] = {
        {"a negative length", ChatPeer::Header(-7, 2, {0, 0, 0, 0})},
        // The setting below makes 100 bytes too many.
        {"an oversized frame", ChatPeer::Header(100, 2, {0, 0, 0, 0})},
        {"a body that does not inflate", ChatPeer::Frame(2, {0, 1, 0, 0}, {'n', 'o'})},
    };
    Settings::Set(SocketRequest::MaxFrameBytesSetting.name, "64");
    Listen();
    peer.Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        events.clear();
        messages.clear();
        Connect(peer.port());
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); })) << cases[i].name;
        ASSERT_TRUE(peer.WaitForClients(i + 1));
        peer.SendTo(i, Cat({ChatPeer::Frame(1, "kept"), cases[i].broken}));
        ASSERT_TRUE(StepUntil([&] { return events.size() == 2; })) << cases[i].name;
        EXPECT_EQ(events, (std::vector<int32_t>{1, 3})) << cases[i].name;
        EXPECT_EQ(messages, (std::vector<Msg>{{1, {0, 0, 0, 0}, "kept"}})) << cases[i].name;
        EXPECT_FALSE(chat->socketIsConnected());
        EXPECT_TRUE(peer.WaitForClientClosed(i)) << cases[i].name;
    }
}

TEST_F(ChatNetworkManagerTest, ThePeerClosingAndSendingWhileUnconnectedGiveEventThree) {
    // Before any connection there is nothing to send to and no connect callback to tell.
    chat->sendSocket(1, std::nullopt, "lost");
    Step();
    ASSERT_TRUE(ConnectToPeer());
    events.clear();
    peer.CloseClient();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int32_t>{3});
    EXPECT_FALSE(chat->socketIsConnected());

    events.clear();
    chat->sendSocket(1, std::nullopt, "lost");
    Step();
    EXPECT_EQ(events, std::vector<int32_t>{3});
}

TEST_F(ChatNetworkManagerTest, AConnectCallbackMayConnectAgain) {
    peer.Start();
    std::function<void(int32_t)> onEvent = [&](int32_t e) {
        events.push_back(e);
        if (e == 3) chat->Connect("127.0.0.1", peer.port(), onEvent);
    };
    chat->Connect("127.0.0.1", peer.port(), onEvent);
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    ASSERT_TRUE(peer.WaitForClients(1));
    peer.CloseClient();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<int32_t>{1, 3, 1}));
    EXPECT_TRUE(chat->socketIsConnected());
    EXPECT_TRUE(peer.WaitForClients(2));
}

TEST_F(ChatNetworkManagerTest, OnlyTheLatestEventOfAFrameIsHandedOver) {
    peer.Start();
    Connect(peer.port());
    // No frame runs while the connection comes up and goes down again.
    ASSERT_TRUE(peer.WaitForClients(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!chat->socketIsConnected() && std::chrono::steady_clock::now() < deadline) Sleep(1);
    ASSERT_TRUE(chat->socketIsConnected());
    peer.CloseClient();
    // The disconnect is stored a moment after the socket reads as closed: wait for the event itself.
    while (chat->pendingSocketEvent() != 3 && std::chrono::steady_clock::now() < deadline) Sleep(1);
    ASSERT_EQ(chat->pendingSocketEvent(), 3);
    Step();
    EXPECT_EQ(events, std::vector<int32_t>{3});
}

TEST_F(ChatNetworkManagerTest, AnUnresolvableHostFailsAtOnceAndASilentOneAfterTheTimeOut) {
    Connect(0, "nosuch.invalid");
    const float start = engine::Time::time();
    // Short frames: a slow name lookup on a busy machine must not look like the connect time-out.
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 30.0, 0.001f));
    EXPECT_EQ(events, std::vector<int32_t>{2});
    EXPECT_LT(engine::Time::time() - start, ChatNetworkManager::kConnectTimeout);

    events.clear();
    peer.StartUnanswering();
    // Frames of a whole second stand for game time here; the engine caps a frame's time otherwise.
    engine::Time::SetMaximumDeltaTime(10.0f);
    Connect(peer.port());
    // Nine game seconds in 0.2 s of real time: long enough for an answering host to be connected.
    for (int i = 0; i < 9; ++i) {
        Step(1, 1.0f);
        Sleep(20);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(chat->socketIsConnected());
    Step(2, 1.0f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], 2);
    // The abandoned connect may report once more, and only as a failure.
    Sleep(50);
    Step(2);
    for (int32_t e : events) EXPECT_EQ(e, 2);
}

TEST_F(ChatNetworkManagerTest, ConnectingAgainDropsTheOldConnectionAndItsUnfinishedFrame) {
    Listen();
    ASSERT_TRUE(ConnectToPeer());
    const Bytes half = ChatPeer::Frame(9, "never whole");
    peer.Send(Bytes(half.begin(), half.begin() + 14));
    Sleep(50);
    Step(2);

    ChatPeer second;
    second.Start();
    events.clear();
    Connect(second.port());
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(peer.WaitForClientClosed(0));
    ASSERT_TRUE(second.WaitForClients(1));
    second.Send(ChatPeer::Frame(4, "fresh"));
    ASSERT_TRUE(Receive(1));
    Sleep(50);
    Step(3);
    EXPECT_EQ(events, std::vector<int32_t>{1});
    EXPECT_EQ(messages, (std::vector<Msg>{{4, {0, 0, 0, 0}, "fresh"}}));
    chat->closeSocket();
    second.Stop();
}

TEST_F(ChatNetworkManagerTest, PostsOverHttpAndIsARegisteredComponentType) {
    testsupport::HttpSink sink;
    sink.Start();
    chat->sendHttp(sink.url(), 3, {0x41, 0x42});
    ASSERT_TRUE(sink.WaitForPosts(1));
    EXPECT_EQ(sink.Posts()[0].body, std::string("\x00\x08\x00\x03\x00\x00\x41\x42", 8));
    EXPECT_TRUE(StepUntil([&] { return chat->http()->pendingCount() == 0; }));
    sink.Stop();

    RegisterNetTypes();
    auto* go = engine::GameObject::Create("scripted");
    EXPECT_NE(dynamic_cast<ChatNetworkManager*>(engine::ComponentTypes::Add(go, "ChatNetworkManager")),
              nullptr);
}

}  // namespace
