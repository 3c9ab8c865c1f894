#pragma once

#include <cstdint>

namespace engine {

// Double-precision helpers with the platform's rounding and conversion rules. The game's numbers
// depend on them: banker's rounding everywhere, and float-to-int casts that never invoke undefined
// behaviour (NaN and out-of-range values saturate instead).
struct Math {
    // Round half to even, independent of the current floating-point rounding mode.
    static double Round(double value);
    // Half to even at the given number of fractional digits (0..15); other digit counts throw
    // std::out_of_range.
    static double Round(double value, int32_t digits);
    static double Truncate(double value);
    static double IEEERemainder(double x, double y);

    // -1, 0 or 1. NaN has no sign: throws std::domain_error.
    static int32_t Sign(double value);
    static int32_t Sign(float value);
    static int32_t Sign(int32_t value);
    static int32_t Sign(int64_t value);

    // Truncate toward zero; NaN gives 0 and values beyond the range give the nearest limit.
    static int32_t SaturatingToInt32(double value);
    static int32_t SaturatingToInt32(float value);
    static int64_t SaturatingToInt64(double value);
    static int64_t SaturatingToInt64(float value);

    // Round half to even, then saturate like SaturatingToInt32.
    static int32_t ConvertToInt32(double value);
    static int32_t ConvertToInt32(float value);
};

}  // namespace engine
