#include <gtest/gtest.h>

#include <algorithm>

#include "app/standins/HubPlatformStandIn.h"
#include "app/standins/PlatformStandIns.h"
#include "foundation/GameContext.h"

namespace {

class HubPlatformStandInTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsProxy::Reset(); }
    void TearDown() override {
        GameContext::Unregister<IHubPlatform>();
        AnalyticsProxy::Reset();
    }
};

TEST_F(HubPlatformStandInTest, NoVideoIsWatchedAndTheCallsAreRecorded) {
    HubPlatformStandIn::Install();
    auto platform = GameContext::Retrieve<IHubPlatform>();
    ASSERT_NE(platform, nullptr);
    int answers = 0;
    bool watched = true;
    platform->ShowRewardedVideo(1, [&](bool ok) {
        ++answers;
        watched = ok;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(watched);
    platform->TrackUserName("Pilot Secret");
    platform->TrackDiamondCost(0, 100, "");
    const auto& events = AnalyticsProxy::events();
    EXPECT_NE(std::find(events.begin(), events.end(), "ShowRewardedVideo 1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "TrackDiamondCost 0 100"), events.end());
    for (const auto& e : events) EXPECT_EQ(e.find("Pilot Secret"), std::string::npos);
}

TEST_F(HubPlatformStandInTest, InstallKeepsServicesRegisteredBefore) {
    auto own = std::make_shared<HubPlatformStandIn>();
    GameContext::Register<IHubPlatform>(own);
    HubPlatformStandIn::Install();
    EXPECT_EQ(GameContext::Retrieve<IHubPlatform>(), own);
}

}  // namespace
