/*
 * Implements rounding, sign and float-to-integer conversion on doubles, with float overloads that
 * widen and forward, which loses nothing. Converting to the nearest int chains the two main
 * pieces: half-to-even rounding first, then a saturating cast. The functions are stateless.
 */
#include "engine/math/Math.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

double Math::Round(double value) {
    // Infinity minus its own floor would be NaN, so non-finite values return before the
    // subtraction.
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    // Exact: the fractional part of a double is always representable.
    const double fraction = value - lower;
    double result;
    if (fraction < 0.5) {
        result = lower;
    } else if (fraction > 0.5) {
        result = lower + 1.0;
    } else {
        // A tie picks the even neighbour: 2.5 has lower 2 and stays there, while -2.5 has lower
        // -3, which is odd, and moves up to -2.
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    // -0.4 rounds to -0, as the runtime does.
    return result == 0.0 ? std::copysign(0.0, value) : result;
}

// Scales, rounds to a whole number and scales back: 0.125 at two digits becomes 12.5, then 12,
// then 0.12. NaN passes the magnitude test and comes back from Round unchanged.
double Math::Round(double value, int32_t digits) {
    if (digits < 0 || digits > 15) {
        throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
    }
    // Beyond 1e16 a double has no fractional digits left to round.
    if (std::fabs(value) >= 1e16) return value;
    static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double power = kPowers[digits];
    return Round(value * power) / power;
}

double Math::Truncate(double value) { return std::trunc(value); }

double Math::IEEERemainder(double x, double y) { return std::remainder(x, y); }

int32_t Math::Sign(double value) {
    // Without this test NaN would fail both comparisons below and be reported as 0.
    if (std::isnan(value)) {
        throw std::domain_error("Function does not accept floating point Not-a-Number values.");
    }
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

int32_t Math::Sign(float value) { return Sign(static_cast<double>(value)); }

int32_t Math::Sign(int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

int32_t Math::Sign(int64_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

int32_t Math::SaturatingToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // Both limits are exact as doubles. They must be tested before the cast, since casting an
    // out-of-range value is undefined; infinities are caught here too.
    if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int32_t Math::SaturatingToInt32(float value) { return SaturatingToInt32(static_cast<double>(value)); }

int64_t Math::SaturatingToInt64(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // 2^63 is the first double past the range; -2^63 itself still fits.
    if (t >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

int64_t Math::SaturatingToInt64(float value) { return SaturatingToInt64(static_cast<double>(value)); }

// Rounding has to come first, because the saturating step truncates: 3.5 gives 4 here but 3 from
// truncation alone.
int32_t Math::ConvertToInt32(double value) { return SaturatingToInt32(Round(value)); }

int32_t Math::ConvertToInt32(float value) { return ConvertToInt32(static_cast<double>(value)); }

}  // namespace engine
