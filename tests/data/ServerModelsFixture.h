/*
 * Starts a game server for each test, points the host's URL at it and lets the models' requests
 * run against it frame by frame. The order of set-up matters: the server runs before its URL is
 * handed out, and the views and the queue are ready before the models start. Tests then step until
 * the queue is idle and look at the server's player data, the requests it received and the
 * recorded panel and hint calls.
 */
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ModelsFixture.h"
#include "data/PrstDataUtil.h"
#include "net/NetFixture.h"
#include "net/RemoteService.h"
#include "server/PlayerParts.h"
#include "server/TalentOperation.h"
#include "support/GameServer.h"
#include "support/HostEventsDouble.h"

namespace modelstest {

// The models of the sample content in front of the reference game server: the queue initialised with
// recording callbacks, recording error views, and the player `kPlayer` known to the server.
class ServerModelsTest : public ModelsTest {
protected:
    static constexpr const char* kPlayer = "P-server";

    void SetUp() override {
        ModelsTest::SetUp();
        server.Start();
        host->serverUrl = [this] { return server.url(); };
        // One object stands behind four interfaces, and TearDown takes each registration back by
        // its own interface.
        seams = std::make_shared<nettest::Seams>();
        GameContext::Register<IStartupViews>(seams);
        GameContext::Register<IExitGameView>(seams);
        GameContext::Register<IBattlingStageRecord>(seams);
        GameContext::Register<IResponseTimeTracker>(seams);
        RemoteService::Init([this](bool visible) { waitPanel.push_back(visible); },
                            [this](const std::string& key) { hints.push_back(key); });
        StartModels();
        PrstDataUtil::SetModelData(hub);
        UserAttribute::ForceChangePlayerId(kPlayer);
        // The server gets the same id and token that the client uses, so its requests match a
        // known player.
        server.AddPlayer(kPlayer, appData->Token());
    }
    // Clears the queue, then gives work under way up to two seconds before the server stops. The
    // result of the wait is ignored, so a stuck request delays the end of a test without failing
    // it.
    void TearDown() override {
        RemoteService::ClearRequestQueue();
        StepUntilIdle(2.0);
        server.Stop();
        RemoteService::ClearFailedRequestHistory();
        GameContext::Unregister<IStartupViews>();
        GameContext::Unregister<IExitGameView>();
        GameContext::Unregister<IBattlingStageRecord>();
        GameContext::Unregister<IResponseTimeTracker>();
        ModelsTest::TearDown();
    }

    // Frames until the queue holds nothing; false when that takes longer than `seconds`.
    bool StepUntilIdle(double seconds = 10.0) {
        // The limit is in real time, not frames, and the short sleep leaves the server time to
        // answer between steps. An idle queue returns true without a step.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (RemoteService::requestCount() > 0 || RemoteService::queuedCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Copies the data out of a fresh snapshot, so call it again after further requests. An unknown
    // player makes `at` throw.
    boost::json::object ServerData() { return server.Snapshot().players.at(kPlayer).data; }
    size_t Requests(const std::string& opType) {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == opType ? 1 : 0;
        return n;
    }

    testsupport::HostEventsRegistration host;
    testsupport::GameServer server;
    std::shared_ptr<nettest::Seams> seams;
    std::vector<bool> waitPanel;
    std::vector<std::string> hints;
};

}  // namespace modelstest
