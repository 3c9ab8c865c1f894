#include <gtest/gtest.h>

#include <algorithm>

#include "app/standins/HubPlatformStandIn.h"
#include "platform/EventLog.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "support/main/RunScopeCheck.h"

namespace {

// No engine runs: the event log keeps its lines for the test only and writes no file.
class HubPlatformStandInTest : public testsupport::RunScopeTest {
protected:
    void SetUp() override { Settings::Set(platform::EventLog::FileSetting.name, ""); }
    // The context outlives a test, and Install keeps what it finds there, so a service left behind
    // would still be in use in the next test.
    void TearDown() override {
        GameContext::Unregister<IHubPlatform>();
        Settings::Reset();
        RunScopeTest::TearDown();
    }
};

TEST_F(HubPlatformStandInTest, NoVideoIsWatchedAndTheCallsAreRecorded) {
    HubPlatformStandIn::Install();
    auto platform = GameContext::Retrieve<IHubPlatform>();
    ASSERT_NE(platform, nullptr);
    int answers = 0;
    // Starts as true, so the false below can only come from the callback.
    bool watched = true;
    platform->ShowRewardedVideo(1, [&](bool ok) {
        ++answers;
        watched = ok;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(watched);
    platform->TrackUserName("Pilot Secret");
    platform->TrackDiamondCost(0, 100, "");
    const auto& events = HubPlatformStandIn::calls();
    EXPECT_NE(std::find(events.begin(), events.end(), "ShowRewardedVideo 1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "TrackDiamondCost 0 100"), events.end());
    for (const auto& e : events) EXPECT_EQ(e.find("Pilot Secret"), std::string::npos);
    // The diamonds reach the analytics facade; the name does not.
    bool diamondEvent = false;
    for (const auto& line : platform::EventLog::Lines()) {
        EXPECT_EQ(line.find("Pilot Secret"), std::string::npos) << line;
        diamondEvent = diamondEvent || line.find("\"name\":\"DiamondCost\"") != std::string::npos;
    }
    EXPECT_TRUE(diamondEvent);
}

TEST_F(HubPlatformStandInTest, InstallKeepsServicesRegisteredBefore) {
    auto own = std::make_shared<HubPlatformStandIn>();
    GameContext::Register<IHubPlatform>(own);
    HubPlatformStandIn::Install();
    // Shared pointers compare by address, so this proves the same object is still registered.
    EXPECT_EQ(GameContext::Retrieve<IHubPlatform>(), own);
}

}  // namespace
