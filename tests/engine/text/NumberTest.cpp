/*
 * Pins down the exact text that numbers turn into and the input that parsing accepts. Floats are
 * shown with at most 7 significant digits and doubles with 15, and the fixed formats round that
 * shortened value. The TryParse functions report failure by returning false and setting the result
 * to zero, while the Parse functions throw a different exception for bad syntax and for values out
 * of range. The last test joins both directions by reading printed floats back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/Number.h"

namespace engine {
namespace {

// The exponent form starts at 1E+07 on the large side and at 1E-05 on the small one; 9999999 and
// 0.0001 are still written out. Negative zero loses its sign.
TEST(Number, FloatGeneralText) {
    struct Case {
        float value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.14159274f, "3.141593"},
        {1.5e-6f, "1.5E-06"},
        {-2.5f, "-2.5"},
        {0.3f, "0.3"},
        {16777216.0f, "1.677722E+07"},
        {9999999.5f, "1E+07"},  // rounding to 7 digits carries into a new exponent
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToString(c.value), c.text);
    }
}

// At 15 digits the error in 0.1 + 0.2 disappears. Widening 0.1f to double makes the float's own
// error visible, because it lies within those 15 digits.
TEST(Number, DoubleGeneralTextUsesFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567.0, "1234567"},  // the float cut-off does not apply
        {1e-5, "1E-05"},
        {-0.0, "0"},
        {static_cast<double>(0.1f), "0.100000001490116"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoubleToString(c.value), c.text);
    }
}

TEST(Number, RoundTripFormatFallsBackToMoreDigits) {
    EXPECT_EQ(ToString(0.1, "R"), "0.1");
    // The 15-digit text "0.3" reads back as a different double, so 17 digits are used. Floats fall
    // back from 7 digits to 9 in the same way.
    EXPECT_EQ(ToString(0.1 + 0.2, "R"), "0.30000000000000004");
    EXPECT_EQ(ToString(0.5f, "R"), "0.5");
    EXPECT_EQ(ToString(1.0f / 3.0f, "R"), "0.333333343");  // "0.3333333" reads back as another float
    // Seven digits would give 1.677722E+07, which is another float, so the longer form is needed.
    // It is written without an exponent.
    EXPECT_EQ(ToString(16777215.0f, "R"), "16777215");
    EXPECT_THROW(ToString(int32_t{5}, "R"), FormatException);
}

TEST(Number, FixedFormatsRoundTheShortenedValueHalfAwayFromZero) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // 1.005 is 1.00499999999999989 in binary; at 15 digits it is 1.005, which then rounds up.
    const std::vector<Case> doubles = {
        {1.005, "F2", "1.01"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {-0.001, "F2", "0.00"},
        {1234.5, "N1", "1,234.5"},
        {0.1, "F20", "0.10000000000000000000"},
    };
    // Two rows reach past plain rounding: -0.001 becomes "0.00" without a minus sign, and F20
    // fills up with zeros instead of showing the binary digits behind 0.1.
    for (const Case& c : doubles) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ToString(c.value, c.format), c.text);
    }
    // A float is cut to 7 digits first: 2.675f is 2.67499995, which is 2.675000 and rounds to 2.68.
    EXPECT_EQ(ToString(2.675f, "F2"), "2.68");
    // The percent format multiplies by 100 before it rounds: 45.6 becomes 46.
    EXPECT_EQ(ToString(0.456f, "P0"), "46 %");
}

TEST(Number, IntegerSpecifiers) {
    // The precision counts digits and leaves out the sign.
    EXPECT_EQ(ToString(int32_t{-5}, "D3"), "-005");
    EXPECT_EQ(ToString(int32_t{255}, "X4"), "00FF");
    // Negative values print as two's complement at the width of their type: 8 hex digits for 32
    // bits, 16 for 64.
    EXPECT_EQ(ToString(int32_t{-1}, "x"), "ffffffff");
    EXPECT_EQ(ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    // The magnitude of this value does not fit in int64_t, so simply negating it before printing
    // would overflow.
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    // Three significant digits cannot hold the six digits of 123456, so it turns to the exponent
    // form. Here the exponent has two digits; the E format on the next line writes three.
    EXPECT_EQ(ToString(int32_t{123456}, "G3"), "1.23E+05");
    EXPECT_EQ(ToString(uint32_t{42}, "E2"), "4.20E+001");
    EXPECT_THROW(ToString(int32_t{1}, "Q"), FormatException);
    EXPECT_THROW(ToString(1.5, "D2"), FormatException);
}

TEST(Number, ParseInt32) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {"42", true, 42},
        {"  -17\t", true, -17},
        {"+8", true, 8},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"1 2", false, 0},
        {"- 1", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects, so a failed parse has to overwrite it with 0 to
        // pass.
        int32_t value = 123;
        EXPECT_EQ(TryParseInt32(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    int64_t big = 0;
    EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
    // One above the largest int64_t; the smallest value, with the same digits and a minus sign, is
    // accepted above.
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
}

TEST(Number, ParseThrowsByKind) {
    EXPECT_EQ(ParseInt32(" 12 "), 12);
    EXPECT_THROW(ParseInt32("twelve"), FormatException);
    // Well-formed digits that exceed the range of int32_t, hence the other exception type.
    EXPECT_THROW(ParseInt32("3000000000"), OverflowException);
    EXPECT_DOUBLE_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_THROW(ParseDouble("2.5x"), FormatException);
    // A double could hold 1e39, but the largest float is about 3.4e38.
    EXPECT_THROW(ParseFloat("1e39"), OverflowException);
}

TEST(Number, ParseFloatingForms) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The digits may be missing on one side of the point, but not on both, and an exponent needs
    // digits of its own. A comma is refused after the point.
    const std::vector<Case> cases = {
        {"1.5", true, 1.5},     {" -0.25 ", true, -0.25},  {".5", true, 0.5},
        {"5.", true, 5.0},      {"1e3", true, 1000.0},     {"1.5E-2", true, 0.015},
        {"+2e+2", true, 200.0}, {"1,234.5", true, 1234.5},  // group separators in the integer part
        {"1e-400", true, 0.0},                              // too small reads as zero
        {"1e400", false, 0.0},                              // too large is refused
        {"1e", false, 0.0},     {".", false, 0.0},         {"e5", false, 0.0},
        {"1.2.3", false, 0.0},  {"0.5,", false, 0.0},      {"abc", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 99.0;
        EXPECT_EQ(TryParseDouble(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    double named = 0.0;
    EXPECT_TRUE(TryParseDouble(" NaN ", named));
    // NaN is unequal to itself, so it cannot be compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(named));
    EXPECT_TRUE(TryParseDouble("-Infinity", named));
    EXPECT_EQ(named, -std::numeric_limits<double>::infinity());
    // The names are matched by case.
    EXPECT_FALSE(TryParseDouble("nan", named));

    float f = 0.0f;
    EXPECT_TRUE(TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(TryParseFloat("3.4028235e38", f));
    // The text rounds to the largest float and is not taken for an overflow.
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_FALSE(TryParseFloat("1e39", f));
    EXPECT_EQ(f, 0.0f);
}

TEST(Number, GeneralTextReadsBackForFloats) {
    // The 7-digit text is what the game stores; reading it back must land within one float step.
    for (const float v : {0.1f, 1.0f / 3.0f, 12345678.0f, 1.5e-6f, -3.14159274f, 65504.0f}) {
        float back = 0.0f;
        ASSERT_TRUE(TryParseFloat(FloatToString(v), back));
        // The tolerance grows with the value. 12345678 is printed as 1.234568E+07 and comes back
        // as 12345680; that difference of 2 is within the allowed 12 or so.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f);
    }
}

}  // namespace
}  // namespace engine
