/*
 * Checks the time and platform answers that IAppData works out from the engine clock when a
 * subclass supplies nothing but a token, and which object CurrentAppData() hands out. The clock
 * and the registry are shared by the whole process, so each test takes back what it set before it
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/DataSeams.h"
#include "engine/core/Clock.h"
#include "foundation/GameContext.h"

namespace {

// A clock whose local offset follows daylight saving: summer months one hour more.
class SeasonalClock : public engine::Clock {
public:
    int64_t utc = 0;
    int32_t baseMinutes = 0;
    int64_t UtcNowMilliseconds() override { return utc; }
    // The month is read from the UTC instant, without the offset applied. A base of 60 gives 120
    // in July and 60 in November.
    int32_t LocalOffsetMinutes(int64_t ms) override {
        const int32_t month = engine::DateTime::FromUnixMilliseconds(ms).Month();
        const bool summer = month >= 4 && month <= 10;
        return baseMinutes + (summer ? 60 : 0);
    }
    int64_t UptimeMilliseconds() override { return 0; }
};

class NoTokenAppData : public IAppData {
public:
    std::string Token() override { return {}; }
};

}  // namespace

TEST(DataSeams, DeviceClockGivesLocalTimeDayNumberAndBaseOffset) {
    auto clock = std::make_shared<SeasonalClock>();
    engine::Clock::Set(clock);
    NoTokenAppData app;
    struct Case {
        int64_t utcMs;
        int32_t baseMinutes;
        int32_t localSecondsAhead;
        int32_t baseHours;
    } cases[] = {
        {1689000000000, 60, 7200, 1},       // July: base +1 h plus daylight saving
        {1700000000000, 60, 3600, 1},       // November: the base alone
        {1700000000000, -330, -19800, -5},  // -5:30 truncates toward zero
        {1689000000000, 570, 37800, 9},     // +9:30 in summer
    };
    // The expected lead is (base + summer hour) * 60 seconds: 570 + 60 = 630 minutes gives 37800.
    // The base hours leave the summer hour out: 570 / 60 = 9.
    for (const Case& c : cases) {
        clock->utc = c.utcMs;
        clock->baseMinutes = c.baseMinutes;
        EXPECT_EQ(app.NowUtcSec(), static_cast<int32_t>(c.utcMs / 1000));
        EXPECT_EQ(app.NowLocalSec() - app.NowUtcSec(), c.localSecondsAhead);
        EXPECT_EQ(app.LocalTimeZoneBaseOffsetHours(), c.baseHours);
        EXPECT_EQ(app.GetOS(), "android");
    }
    // The day number changes at local midnight: 2023-11-14 23:59:59 and 2023-11-15 00:00:00 local (UTC+1).
    clock->baseMinutes = 60;
    clock->utc = (1700002799LL) * 1000;  // 2023-11-14 22:59:59 UTC
    const int32_t day = app.DateZeroToNowDays();
    EXPECT_EQ(app.LocalNow().Hour(), 23);
    // It is now 23:00:00 UTC, still the 14th there, so a day number taken from UTC would not
    // change.
    clock->utc += 1000;
    EXPECT_EQ(app.DateZeroToNowDays(), day + 1);
    EXPECT_EQ(day, 738837);  // days from 0001-01-01 to 2023-11-14
    engine::Clock::Set(nullptr);
}

TEST(DataSeams, CurrentAppDataIsTheRegisteredOneOrTheDevice) {
    // Nothing is registered yet, so the fallback object answers, with an empty token.
    EXPECT_EQ(CurrentAppData().Token(), "");
    auto app = std::make_shared<NoTokenAppData>();
    GameContext::Register<IAppData>(app);
    // Addresses are compared: the registered object itself must come back, not a copy.
    EXPECT_EQ(&CurrentAppData(), app.get());
    GameContext::Unregister<IAppData>();
}
