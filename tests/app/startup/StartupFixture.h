#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/startup/AppData.h"
#include "app/startup/ServiceSetting.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/RequestTimestamp.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/device/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/Settings.h"
#include "net/ServiceRequest.h"
#include "platform/EventLog.h"
#include "support/EngineFixture.h"
#include "support/GameServer.h"
#include "support/HostEventsDouble.h"

namespace startup_test {

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kNowMs = 1700000000000;
inline constexpr int32_t kNowSec = 1700000000;

// Whether the run's event log holds the engine analytics' custom event `name`.
inline bool EngineEventLogged(const std::string& name) {
    const std::string wanted = R"("outlet":"engine","call":"custom_event","name":")" + name + "\"";
    for (const std::string& line : platform::EventLog::Lines())
        if (line.find(wanted) != std::string::npos) return true;
    return false;
}

// A fresh engine, an empty in-memory store, a pinned clock and device, and the reference game server
// answering every game-server request.
class StartupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        UserAttribute::Reset();
        RequestTimestamp::Shared().Reset();
        AppData::Reset();
        ServiceSetting::Reset();
        GamePreset::SetAuditServerUrl("");
        clock = std::make_shared<engine::ManualClock>(kNowMs, 0, 5'000'000);
        clock->SetAutoAdvance(false);
        engine::Clock::Set(clock);
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-0001");
        engine::Application::SetVersion("1.2.9");
        server.Start();
        host->serverUrl = [this] { return server.url(); };
    }
    void TearDown() override {
        server.Stop();
        GameContext::Unregister<IAppData>();
        GameContext::Unregister<IServiceSetting>();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    // Steps frames until `done`; a reply finishes on its own thread, so a frame may come before it has.
    template <class Done>
    void StepUntil(Done&& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "did not finish";
    }

    // Registered before any boot step the test runs; the server's address goes through it.
    testsupport::HostEventsRegistration host;
    std::shared_ptr<engine::ManualClock> clock;
    testsupport::GameServer server;
};

}  // namespace startup_test
