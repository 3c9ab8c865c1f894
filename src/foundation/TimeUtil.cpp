/*
 * Converts between tick-based dates and 32-bit Unix seconds, and counts calendar days.
 */
#include "foundation/TimeUtil.h"

#include <algorithm>
#include <limits>

using engine::DateTime;
using engine::TimeSpan;

int32_t TimeUtil::GetUtcDtSec() { return DateTimeToSec(DateTime::UtcNow()); }

int32_t TimeUtil::DateTimeToSec(const DateTime& date) {
    const int64_t seconds = (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Clamping in 64 bits before narrowing turns 3000000000 into 2147483647 instead of wrapping.
    return static_cast<int32_t>(std::clamp(seconds, lo, hi));
}

DateTime TimeUtil::SecToDateTime(int32_t sec) {
    return DateTime(DateTime::UnixEpochTicks + static_cast<int64_t>(sec) * TimeSpan::TicksPerSecond,
                    engine::DateTimeKind::Unspecified);
}

// Times are dropped before subtracting, so 00:01 against 23:59 the day before gives 1.
int32_t TimeUtil::DiffDays(const DateTime& a, const DateTime& b) { return (a.Date() - b.Date()).Days(); }
