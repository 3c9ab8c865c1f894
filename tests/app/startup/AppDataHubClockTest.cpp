/*
 * Checks the adapter that offers the static AppData clock as the IHubClock service. One test
 * installs it and compares time, pause flag and events with AppData, the other makes sure that
 * installing does not replace a registered clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/AppData.h"
#include "app/startup/AppDataHubClock.h"
#include "foundation/GameContext.h"

namespace {

class AppDataHubClockTest : public ::testing::Test {
protected:
    // Registrations and AppData are shared by the whole process, so a clock left here would be
    // found by the next test's Install.
    void TearDown() override {
        GameContext::Unregister<IHubClock>();
        GameContext::Unregister<IScreenClock>();
        AppData::Reset();
    }
};

TEST_F(AppDataHubClockTest, ReadsTheStartUpClockItsPauseFlagAndItsEvents) {
    AppDataHubClock::Install();
    auto clock = GameContext::Retrieve<IHubClock>();
    ASSERT_NE(clock, nullptr);
    AppData::nowUtcSec = 1234;
    EXPECT_EQ(clock->NowUtcSec(), 1234);
    const std::pair<AppData::PauseFlag, IHubClock::PauseFlag> flags[] = {
        {AppData::PauseFlag::None, IHubClock::PauseFlag::None},
        {AppData::PauseFlag::Ad, IHubClock::PauseFlag::Ad},
        {AppData::PauseFlag::NativePop, IHubClock::PauseFlag::NativePop},
    };
    for (const auto& [from, to] : flags) {
        AppData::pauseFlag = from;
        EXPECT_EQ(clock->pauseFlag(), to);
    }
    // Comparing addresses shows that both sides share one event object: a listener added through
    // the clock hears what AppData raises.
    EXPECT_EQ(&clock->onDayChanged(), &AppData::onDayChanged());
    EXPECT_EQ(&clock->ShowSyncTimeView(), &AppData::ShowSyncTimeView());
}

TEST_F(AppDataHubClockTest, InstallKeepsAClockRegisteredBefore) {
    auto own = std::make_shared<AppDataHubClock>();
    GameContext::Register<IHubClock>(own);
    AppDataHubClock::Install();
    EXPECT_EQ(GameContext::Retrieve<IHubClock>(), own);
}

}  // namespace
