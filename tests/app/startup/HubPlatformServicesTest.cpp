/*
 * Checks that the hub's platform seam passes its calls on to the ad manager and the local
 * notification service, and that installing it respects a registration already there. The effects
 * are looked up in those two services directly. They and the game context are reached through
 * statics, so TearDown unregisters the seam and resets the ad manager and the settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/startup/HubPlatformServices.h"
#include "foundation/GameContext.h"
#include "foundation/Settings.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/LocalNotificationService.h"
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

TEST_F(HubPlatformServicesTest, TheHubsVideoIsTheAdManagersAndItsNotificationsTheNotificationManagers) {
    HubPlatformServices::Install();
    auto services = GameContext::Retrieve<IHubPlatform>();
    std::vector<bool> answers;
    // The seam takes the ad point as a plain integer, hence the cast. The callback writes to the
    // local vector by reference, and after two frames exactly one answer, true, must have arrived.
    services->ShowRewardedVideo(static_cast<int32_t>(AdPoint::FreeEnergy), [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(AdManagerBase::Inst().curPoint, AdPoint::FreeEnergy);
    Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    using Notification::LocalNotificationService;
    services->InitNotifications();
    EXPECT_NE(LocalNotificationService::localNotificationImpl(), nullptr);
    services->ClearAllNotifications();
    services->RegisterLocalNotifications();
    // Without the player's models nobody is registered, so going to the background plans nothing.
    services->ScheduleAllNotifications();
    EXPECT_EQ(LocalNotificationService::NotificationCount(), 0);
    // Set by hand because the registration above had no effect without the models. The same call
    // that planned nothing before now plans at least five notifications.
    LocalNotificationService::prstData().androidNativeRegistered = true;
    services->ScheduleAllNotifications();
    EXPECT_GE(LocalNotificationService::NotificationCount(), 5);
}

TEST_F(HubPlatformServicesTest, InstallKeepsServicesRegisteredBefore) {
    auto own = std::make_shared<HubPlatformServices>();
    GameContext::Register<IHubPlatform>(own);
    HubPlatformServices::Install();
    // Comparing the pointers shows that Install left the earlier object in place and did not
    // register a new one over it.
    EXPECT_EQ(GameContext::Retrieve<IHubPlatform>(), own);
}

}  // namespace
