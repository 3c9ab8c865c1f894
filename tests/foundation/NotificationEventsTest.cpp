#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NotificationEvents.h"

using namespace Veltrane::BattleCore;

namespace {

struct Screen {
    std::vector<std::string> seen;
    void OnLogin(int32_t id, bool ok, const Service::ServiceError& error) {
        seen.push_back(std::to_string(id) + (ok ? " ok " : " failed ") + std::to_string(error.code) + " " +
                       error.message);
    }
};

TEST(NotificationEventsTest, HandlersRunInOrderUntilRemoved) {
    ServiceEvent onLoginResponsed;
    onLoginResponsed.Invoke(1, true, {});  // no handlers: nothing

    Screen screen;
    std::vector<std::string> order;
    onLoginResponsed.AddListener<&Screen::OnLogin>(&screen);
    onLoginResponsed.AddListener(
        [&](int32_t, bool, const Service::ServiceError&) { order.push_back("second"); });
    onLoginResponsed.Invoke(7, false, Service::ServiceError(-102, "timeout", ""));
    EXPECT_EQ(screen.seen, (std::vector<std::string>{"7 failed -102 timeout"}));
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));

    // A screen that goes away takes its handler with it.
    onLoginResponsed.RemoveListener<&Screen::OnLogin>(&screen);
    onLoginResponsed.Invoke(8, true, {});
    EXPECT_EQ(screen.seen.size(), 1u);
    EXPECT_EQ(order.size(), 2u);
}

TEST(NotificationEventsTest, BadgeBitsCombine) {
    ViewBadgeStateEvent onViewBadgeStageChanged;
    int32_t got = 0;
    onViewBadgeStageChanged.AddListener([&](int32_t bits) { got = bits; });
    onViewBadgeStageChanged.Invoke(ViewBadgeFlag::Gem | ViewBadgeFlag::DailyGift);
    EXPECT_EQ(got, 1040);
    EXPECT_EQ(ViewBadgeFlag::All & ViewBadgeFlag::Actor, 0);  // All covers the eight lowest groups only
}

}  // namespace
