#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/standins/NotificationStandIn.h"
#include "app/startup/HubPlatformServices.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "support/EngineFixture.h"

namespace {

class HubPlatformServicesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platformtest::InstallAdPlugin();
    }
    void TearDown() override {
        GameContext::Unregister<IHubPlatform>();
        platform::ResetAdManager();
        Settings::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(HubPlatformServicesTest, TheHubsVideoIsTheAdManagersAndItsNotificationsTheStandIns) {
    HubPlatformServices::Install();
    auto services = GameContext::Retrieve<IHubPlatform>();
    std::vector<bool> answers;
    services->ShowRewardedVideo(static_cast<int32_t>(AdPoint::FreeEnergy), [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(AdManagerBase::Inst().curPoint, AdPoint::FreeEnergy);
    Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    services->InitNotifications();
    services->ClearAllNotifications();
    services->RegisterLocalNotifications();
    services->ScheduleAllNotifications();
    EXPECT_EQ(NotificationStandIn::calls(), (std::vector<std::string>{"Init", "Clear", "Register", "Schedule"}));
}

TEST_F(HubPlatformServicesTest, InstallKeepsServicesRegisteredBefore) {
    auto own = std::make_shared<HubPlatformServices>();
    GameContext::Register<IHubPlatform>(own);
    HubPlatformServices::Install();
    EXPECT_EQ(GameContext::Retrieve<IHubPlatform>(), own);
}

}  // namespace
