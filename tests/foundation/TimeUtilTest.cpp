/*
 * Pins down how TimeUtil converts between DateTime and 32-bit seconds since 1970, counts days
 * between dates and reads the current time. The first three tests only calculate; the last one
 * replaces the engine's global clock and has to remove its own clock again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Clock.h"
#include "foundation/TimeUtil.h"

using engine::DateTime;

namespace {

TEST(TimeUtilTest, SecondsRoundTripAndTruncate) {
    // Both int32 limits are included, since an overflow or a lost sign on the way would show there
    // first.
    const int32_t cases[] = {0,
                             1,
                             -1,
                             86399,
                             1700000000,
                             std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min()};
    for (int32_t s : cases) EXPECT_EQ(TimeUtil::DateTimeToSec(TimeUtil::SecToDateTime(s)), s) << s;

    EXPECT_EQ(TimeUtil::SecToDateTime(0), DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtil::SecToDateTime(0).Kind(), engine::DateTimeKind::Unspecified);
    // Truncated toward zero on both sides of the epoch.
    EXPECT_EQ(TimeUtil::DateTimeToSec(DateTime(1970, 1, 1, 0, 0, 1, 999)), 1);
    // This is 1.5 s before the epoch: truncation gives -1, where rounding down would give -2.
    EXPECT_EQ(TimeUtil::DateTimeToSec(DateTime(1969, 12, 31, 23, 59, 58, 500)), -1);
    // The time zone is not looked at.
    EXPECT_EQ(TimeUtil::DateTimeToSec(DateTime(2024, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Local)),
              TimeUtil::DateTimeToSec(DateTime(2024, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc)));
}

TEST(TimeUtilTest, DatesBeyondThirtyTwoBitsSaturate) {
    // 2100 lies about 4.1 billion seconds after 1970, above the int32 maximum of 2147483647; the
    // result must stop there and not wrap round.
    EXPECT_EQ(TimeUtil::DateTimeToSec(DateTime(2100, 1, 1)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TimeUtil::DateTimeToSec(DateTime(1800, 1, 1)), std::numeric_limits<int32_t>::min());
}

TEST(TimeUtilTest, DiffDaysCountsCalendarDates) {
    // days is a minus b in calendar dates, with the time of day ignored: two minutes across
    // midnight count as 1, while 23 hours 59 minutes within one date count as 0.
    struct Case {
        DateTime a;
        DateTime b;
        int32_t days;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 2, 0, 1), DateTime(2024, 1, 1, 23, 59), 1},
        {DateTime(2024, 1, 1, 23, 59), DateTime(2024, 1, 2, 0, 1), -1},
        {DateTime(2024, 1, 1, 0, 0), DateTime(2024, 1, 1, 23, 59), 0},
        {DateTime(2024, 3, 1), DateTime(2024, 2, 28), 2},  // leap year
        {DateTime(2025, 1, 1), DateTime(2024, 1, 1), 366},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::DiffDays(c.a, c.b), c.days) << c.a.ToString();
}

TEST(TimeUtilTest, UtcSecondsReadTheEngineClock) {
    // The manual clock takes milliseconds; the 123 left over are dropped from the result in
    // seconds.
    engine::Clock::Set(std::make_shared<engine::ManualClock>(1700000000123LL));
    EXPECT_EQ(TimeUtil::GetUtcDtSec(), 1700000000);
    engine::Clock::Set(nullptr);
}

}  // namespace
