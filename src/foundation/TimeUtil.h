#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

// Whole seconds since 1970-01-01 and calendar-day counts. No time zone is ever applied: a local time gives
// local seconds.
class TimeUtil {
public:
    static int32_t GetUtcDtSec();
    // Truncated toward zero. The 32-bit form is the protocol's: dates outside 1901-2038 saturate.
    static int32_t DateTimeToSec(const engine::DateTime& date);
    static engine::DateTime SecToDateTime(int32_t sec);
    // Calendar days from the date of b to the date of a; the times of day play no part.
    static int32_t DiffDays(const engine::DateTime& a, const engine::DateTime& b);
};
