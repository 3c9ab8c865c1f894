/*
 * Gives the network tests their shared ground: result records, a hand-written request body, a
 * recorder for calls into the upper layers, and a fixture that ties them to a running server. One
 * recorder object is registered under five interfaces, so what the error routing does through
 * different interfaces can be compared in one place. A test sends its requests, steps frames or
 * waits in real time until a condition holds, then reads what the recorder and the two queue
 * callbacks collected.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/GameContext.h"
#include "net/RemoteService.h"
#include "net/ServiceRequest.h"
#include "net/ServiceSeams.h"
#include "support/EngineFixture.h"
#include "support/GameServer.h"
#include "support/HostEventsDouble.h"

namespace nettest {

// Small result records in the shapes the system requests answer with.
struct TimeResult {
    int32_t timestamp = 0;
};
// Code that reads records by description sees only the members listed here, so a new field has to
// be added to this list as well as to the struct.
BOOST_DESCRIBE_STRUCT(TimeResult, (), (timestamp))

struct SysInfoResult {
    std::string version;
    bool forceUpdate = false;
    std::string uniquePlayerId;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(SysInfoResult, (), (version, forceUpdate, uniquePlayerId, token))

struct TokenResult {
    int32_t result = 0;
    bool haveMail = false;
    int32_t purchase_idle_diamond = 0;
    int32_t idle_time = 0;
    bool isOpenTugFunc = false;
};
BOOST_DESCRIBE_STRUCT(TokenResult, (), (result, haveMail, purchase_idle_diamond, idle_time, isOpenTugFunc))

// Request bodies written out by hand, as the services' records would serialise them.
inline std::string Body(const std::string& opType, const std::string& playerID = "",
                        const std::string& token = "") {
    // The arguments are pasted in without escaping, so they must not contain quotes or
    // backslashes. An empty token or playerID stays in the body as "" and is not left out.
    return R"({"opType":")" + opType + R"(","gameID":"arclane","token":")" + token + R"(","playerID":")" +
           playerID +
           R"(","version":"1.0.0","os":"android","channelID":0,"bundleID":"com.arclane","isTourist":false})";
}

// Records every call the error routing makes into the layers above.
struct Seams : IStartupViews, IExitGameView, IBattlingStageRecord, ITextLocalization, IResponseTimeTracker {
    // View, quit and battle-clearing calls share this list in the order they happen. Text lookups
    // leave no entry, and response times go to reports.
    std::vector<std::string> calls;
    std::function<void(int32_t)> closeAction;
    struct Report {
        float time;
        int32_t success;
        std::string opType;
        std::string errMsg;
    };
    std::vector<Report> reports;

    void ShowCheckClientVerView() override { calls.push_back("version prompt"); }
    void ShowCheatingErrorView(const std::string& content) override {
        calls.push_back("cheating view: " + content);
    }
    void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> close,
                          bool notShowRetryBtn) override {
        calls.push_back("net error view: " + descKey + (notShowRetryBtn ? " (no retry)" : ""));
        // The callback is kept, not run, so the view counts as open until a test calls closeAction
        // with a value of its choice. A later error view replaces it.
        closeAction = std::move(close);
    }
    void QuitApp() override { calls.push_back("quit"); }
    void OpenExitGameView(bool isForce) override {
        calls.push_back(isForce ? "exit view (forced)" : "exit view");
    }
    void ClearBattlingStage(bool save) override {
        calls.push_back(save ? "battle cleared (saved)" : "battle cleared");
    }
    std::string GetLocalization(const std::string& key) override { return "<" + key + ">"; }
    std::string FormatLocalization(const std::string& key, const std::vector<std::string>& args) override {
        // Key "k" with arguments "1" and "2" gives "<k|1|2>"; without arguments the text equals
        // that of GetLocalization, "<k>". The brackets let a test tell a looked-up text from a
        // bare key.
        std::string text = "<" + key;
        for (const std::string& a : args) text += "|" + a;
        return text + ">";
    }
    void TrackResponseTime(float time, int32_t success, const std::string& opType,
                           const std::string& errMsg) override {
        reports.push_back({time, success, opType, errMsg});
    }
};

// A fresh engine, a started reference server as the default address, the queue initialised with
// recording callbacks, and recording seams in the service locator.
class NetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Start();
        // The address is asked of the server whenever the callback runs, not copied once here.
        host->serverUrl = [this] { return server.url(); };
        seams = std::make_shared<Seams>();
        // Each interface is registered separately although the object is the same, and each
        // registration has its counterpart in TearDown.
        GameContext::Register<IStartupViews>(seams);
        GameContext::Register<IExitGameView>(seams);
        GameContext::Register<IBattlingStageRecord>(seams);
        GameContext::Register<ITextLocalization>(seams);
        GameContext::Register<IResponseTimeTracker>(seams);
        // Both callbacks write into this fixture, so they may run only while it lives. A panel
        // shown and then hidden leaves true, false in waitPanel.
        RemoteService::Init([this](bool visible) { waitPanel.push_back(visible); },
                            [this](const std::string& key) { hints.push_back(key); });
    }
    void TearDown() override {
        // The server stops before the seams are unregistered, and the engine, which came up first,
        // goes down last.
        server.Stop();
        GameContext::Unregister<IStartupViews>();
        GameContext::Unregister<IExitGameView>();
        GameContext::Unregister<IBattlingStageRecord>();
        GameContext::Unregister<ITextLocalization>();
        GameContext::Unregister<IResponseTimeTracker>();
        EngineTest::TearDown();
    }

    // Steps frames until `done` holds; false after `seconds` of real time (the network is real).
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0, float dt = kFrame) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline and before the first step, so one that
        // already holds steps no frame. dt is only the time a frame is told has passed; the limit
        // counts real time on a clock that is never set back.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1, dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Waits without stepping frames: the transfer runs on its own thread.
    static bool WaitReal(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition runs on this thread while the transfer works on another, so whatever it
        // reads must be synchronised. A condition that needs a frame to come true runs into the
        // deadline here.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Both parts count: a request may be sending with nothing queued behind it, or be queued while
    // none is sending.
    bool Idle() { return !ServiceRequest::isSending() && RemoteService::queuedCount() == 0; }

    testsupport::HostEventsRegistration host;
    testsupport::GameServer server;
    std::shared_ptr<Seams> seams;
    std::vector<bool> waitPanel;
    std::vector<std::string> hints;
};

}  // namespace nettest
