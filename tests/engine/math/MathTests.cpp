/*
 * Checks the double-based math functions where plain C++ conversions are undefined or would round
 * differently. Tables feed the saturating conversions with NaN, infinities and values on both
 * sides of the integer limits. The remaining tests cover rounding ties, rounding to digits, signs
 * and remainders, and state which bad arguments throw and which are absorbed. No state is shared
 * between tests beyond the constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Math.h"

namespace engine {
namespace {

// NaN compares unequal to itself, so a NaN result is checked with std::isnan and not with
// EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();

// An input and its int32 result; the value is a double so that it can lie beyond the integer
// range.
struct Int32Case {
    double value;
    int32_t expected;
};

class MathSaturatingToInt32 : public ::testing::TestWithParam<Int32Case> {};
TEST_P(MathSaturatingToInt32, TruncatesAndSaturates) {
    EXPECT_EQ(Math::SaturatingToInt32(GetParam().value), GetParam().expected) << GetParam().value;
}
// Truncation goes towards zero and the limits apply to the truncated value: 2147483647.9 truncates
// to the maximum itself, while 2147483648.0 is already too large and is pulled back to it. NaN has
// no nearest integer and maps to 0.
INSTANTIATE_TEST_SUITE_P(Table, MathSaturatingToInt32,
                         ::testing::Values(Int32Case{kNaN, 0}, Int32Case{kInf, kIntMax},
                                           Int32Case{-kInf, kIntMin}, Int32Case{2147483647.9, kIntMax},
                                           Int32Case{2147483648.0, kIntMax},
                                           Int32Case{-2147483648.9, kIntMin},
                                           Int32Case{-2147483649.0, kIntMin},
                                           Int32Case{2147483646.5, 2147483646}, Int32Case{1.9, 1},
                                           Int32Case{-1.9, -1}, Int32Case{-0.0, 0}));

struct Int64Case {
    double value;
    int64_t expected;
};

class MathSaturatingToInt64 : public ::testing::TestWithParam<Int64Case> {};
TEST_P(MathSaturatingToInt64, TruncatesAndSaturates) {
    EXPECT_EQ(Math::SaturatingToInt64(GetParam().value), GetParam().expected) << GetParam().value;
}
// A double cannot hold the int64 maximum: the nearest value is 2^63, one above it. A range check
// therefore has to treat 2^63 itself as too large, while -2^63 is exact and in range.
INSTANTIATE_TEST_SUITE_P(Table, MathSaturatingToInt64,
                         ::testing::Values(Int64Case{kNaN, 0}, Int64Case{kInf, kLongMax},
                                           Int64Case{-kInf, kLongMin},
                                           Int64Case{9223372036854775808.0, kLongMax},  // 2^63
                                           Int64Case{-9223372036854775808.0, kLongMin},
                                           Int64Case{-1e19, kLongMin}, Int64Case{1e18, 1000000000000000000LL},
                                           Int64Case{-2.5, -2}));

TEST(Math, FloatOverloadsSaturateToo) {
    EXPECT_EQ(Math::SaturatingToInt32(3e9f), kIntMax);
    EXPECT_EQ(Math::SaturatingToInt32(-3e9f), kIntMin);
    EXPECT_EQ(Math::SaturatingToInt32(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Math::SaturatingToInt64(1e20f), kLongMax);
    EXPECT_EQ(Math::SaturatingToInt32(-7.99f), -7);
    // The float overload rounds ties to even as well, so 2.5 gives 2 and not 3.
    EXPECT_EQ(Math::ConvertToInt32(2.5f), 2);
}

TEST(Math, ConvertToInt32RoundsHalfToEvenThenSaturates) {
    EXPECT_EQ(Math::ConvertToInt32(2.5), 2);
    EXPECT_EQ(Math::ConvertToInt32(3.5), 4);
    EXPECT_EQ(Math::ConvertToInt32(-2.5), -2);
    // Just past the tie the even rule no longer applies and the nearest integer, 3, wins.
    EXPECT_EQ(Math::ConvertToInt32(2.5000001), 3);
    EXPECT_EQ(Math::ConvertToInt32(1e10), kIntMax);
    EXPECT_EQ(Math::ConvertToInt32(-1e10), kIntMin);
    EXPECT_EQ(Math::ConvertToInt32(kNaN), 0);
}

TEST(Math, RoundHalfToEven) {
    EXPECT_EQ(Math::Round(0.5), 0.0);
    EXPECT_EQ(Math::Round(1.5), 2.0);
    EXPECT_EQ(Math::Round(2.5), 2.0);
    EXPECT_EQ(Math::Round(-1.5), -2.0);
    // Comparing with 0.0 would accept either zero, since -0.0 == 0.0; only the sign bit shows that
    // the negative sign survives rounding.
    EXPECT_TRUE(std::signbit(Math::Round(-0.5)));
    EXPECT_EQ(Math::Round(4503599627370497.0), 4503599627370497.0);  // past 2^52 every double is whole
    EXPECT_TRUE(std::isnan(Math::Round(kNaN)));
}

TEST(Math, RoundToDigits) {
    // Binary-exact ties, so the half-to-even rule is what decides.
    EXPECT_EQ(Math::Round(0.125, 2), 0.12);
    // 0.375 * 100 = 37.5 ties between 37 and 38 and goes to the even 38, while 0.125 goes from
    // 12.5 down to 12.
    EXPECT_EQ(Math::Round(0.375, 2), 0.38);
    EXPECT_EQ(Math::Round(2.5, 0), 2.0);
    EXPECT_EQ(Math::Round(1.25, 1), 1.2);
    // A double this large has no fractional digits left, so it must come back unchanged and not be
    // disturbed by scaling up and down.
    EXPECT_EQ(Math::Round(1e17 + 1.0, 3), 1e17 + 1.0);
    // A digit count out of range is a caller error and throws; it is not clamped.
    EXPECT_THROW(Math::Round(1.0, 16), std::out_of_range);
    EXPECT_THROW(Math::Round(1.0, -1), std::out_of_range);
}

TEST(Math, SignTruncateAndRemainder) {
    EXPECT_EQ(Math::Sign(-3.0), -1);
    EXPECT_EQ(Math::Sign(0.0), 0);
    EXPECT_EQ(Math::Sign(2.0f), 1);
    EXPECT_EQ(Math::Sign(int64_t{-9}), -1);
    // NaN is neither negative, zero nor positive, so there is no result to return and the call
    // throws.
    EXPECT_THROW(Math::Sign(kNaN), std::domain_error);
    EXPECT_EQ(Math::Truncate(-2.7), -2.0);
    // The quotient is rounded to the nearest integer, not truncated: 5 / 3 rounds to 2 and 5 - 2 *
    // 3 = -1, where std::fmod would give 2.
    EXPECT_EQ(Math::IEEERemainder(5.0, 3.0), -1.0);
    EXPECT_EQ(Math::IEEERemainder(4.5, 3.0), -1.5);  // the quotient 1.5 rounds to 2
}

}  // namespace
}  // namespace engine
