/*
 * Checks the float math helpers: rounding, tolerance comparison, wrapping, angles, interpolation,
 * damping, powers of two and noise. Functions with many edge cases are driven by tables whose rows
 * hold the inputs and the expected results; the others are checked directly. The damping tests
 * pass a velocity by reference, which the call reads and then replaces, so both the returned
 * position and the new velocity are compared. Noise has no table and is tested by its properties
 * over a grid of samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, ConstantsHaveTheEngineValues) {
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    // This is the smallest positive float, a subnormal, and not the gap between 1 and the next
    // float. As a general tolerance it would be useless for values of ordinary size.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(std::fpclassify(Mathf::Epsilon), FP_SUBNORMAL);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
}

struct RoundCase {
    float value;
    float rounded;
};

class MathfRoundTies : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRoundTies, RoundsHalfToEven) {
    const RoundCase c = GetParam();
    EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
    // The integer version must agree with the float version on every row, ties included.
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int32_t>(c.rounded)) << c.value;
}

// 0.49999997 is the largest float below 0.5; adding 0.5 and taking the floor would round the sum
// up to 1 and return the wrong integer. The row for -0.5 accepts negative zero too, since the two
// zeros compare equal.
INSTANTIATE_TEST_SUITE_P(Ties, MathfRoundTies,
                         ::testing::Values(RoundCase{0.5f, 0.0f}, RoundCase{1.5f, 2.0f},
                                           RoundCase{2.5f, 2.0f}, RoundCase{3.5f, 4.0f},
                                           RoundCase{-0.5f, 0.0f}, RoundCase{-1.5f, -2.0f},
                                           RoundCase{-2.5f, -2.0f}, RoundCase{0.49999997f, 0.0f},
                                           RoundCase{2.5000002f, 3.0f}, RoundCase{-7.25f, -7.0f}));

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int32_t>::max());
    // Floor and ceiling go by direction and not by magnitude, so -0.5 gives -1 one way and 0 the
    // other.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceAndEightDenormalsNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the larger operand, about one part in a million: at 1000000 a
    // difference of 0.5 passes, while near 1 a difference of 0.00001 does not.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    // Near zero only the denormal floor is left: seven steps are equal, eight are not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, Mathf::Epsilon * 8.0f));
    EXPECT_TRUE(Mathf::Approximately(Mathf::Epsilon, -Mathf::Epsilon));
    // Small is not the same as equal: against 1e-30 the relative tolerance is only about 1e-36, so
    // the difference is far too large.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// Shared by the Repeat and PingPong tables, which give the same fields different wrapping rules.
struct WrapCase {
    float t;
    float length;
    float expected;
};

class MathfRepeat : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfRepeat, WrapsIntoRange) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << c.t << " in " << c.length;
}
// Negative input wraps upwards into the range: -0.5 in 2 gives 1.5, where std::fmod would return
// -0.5. A full length wraps to 0, so the upper end is excluded.
INSTANTIATE_TEST_SUITE_P(Table, MathfRepeat,
                         ::testing::Values(WrapCase{5.5f, 2.0f, 1.5f}, WrapCase{-0.5f, 2.0f, 1.5f},
                                           WrapCase{4.0f, 2.0f, 0.0f}, WrapCase{370.0f, 360.0f, 10.0f},
                                           WrapCase{-10.0f, 360.0f, 350.0f}, WrapCase{0.0f, 3.0f, 0.0f}));

class MathfPingPong : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfPingPong, BouncesBetweenZeroAndLength) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-4f) << c.t << " in " << c.length;
}
// The pattern repeats every two lengths and the second half runs backwards. With length 3, 4 gives
// 3 - 1 = 2, 7.5 wraps to 1.5, and -1 wraps to 5 and comes back as 1.
INSTANTIATE_TEST_SUITE_P(Table, MathfPingPong,
                         ::testing::Values(WrapCase{0.0f, 3.0f, 0.0f}, WrapCase{1.0f, 3.0f, 1.0f},
                                           WrapCase{3.0f, 3.0f, 3.0f}, WrapCase{4.0f, 3.0f, 2.0f},
                                           WrapCase{6.0f, 3.0f, 0.0f}, WrapCase{7.5f, 3.0f, 1.5f},
                                           WrapCase{-1.0f, 3.0f, 1.0f}));

struct AngleCase {
    float current;
    float target;
    float delta;
};

class MathfDeltaAngle : public ::testing::TestWithParam<AngleCase> {};
TEST_P(MathfDeltaAngle, TakesTheShortWayRound) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-3f) << c.current << " -> " << c.target;
}
// The result lies above -180 and goes up to and including 180. A difference of 181 becomes 181 -
// 360 = -179, while both 180 and -180 come out as +180. Whole turns drop out: 90 - 1080 = -990,
// and three turns more is 90.
INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngle,
                         ::testing::Values(AngleCase{10.0f, 30.0f, 20.0f}, AngleCase{30.0f, 10.0f, -20.0f},
                                           AngleCase{350.0f, 10.0f, 20.0f}, AngleCase{10.0f, 350.0f, -20.0f},
                                           AngleCase{0.0f, 180.0f, 180.0f}, AngleCase{0.0f, 181.0f, -179.0f},
                                           AngleCase{0.0f, -180.0f, 180.0f},
                                           AngleCase{1080.0f, 90.0f, 90.0f}));

TEST(Mathf, AngleHelpersCrossZero) {
    // The result continues from the start angle and is not wrapped: 350 plus half of the 20 degree
    // difference is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-3f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-3f);  // t is clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-3f);
    // The step of 30 covers the remaining 20 degrees, so the target comes back exactly as passed:
    // 10, not the equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationClampsWhereTheEngineDoes) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range would divide 0 by 0; it yields 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Zero counts as positive here, unlike Math::Sign, which returns 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0. The element type is spelled out because empty braces give the
    // compiler nothing to choose it by.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

// One damping step. The field velocity is what goes in and expectedVelocity is what the call must
// leave behind.
struct DampCase {
    const char* name;
    float current;
    float target;
    float velocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
    float expectedOutput;
    float expectedVelocity;
};

class MathfSmoothDamp : public ::testing::TestWithParam<DampCase> {};

// Expected values worked out independently from omega = 2/T, x = omega*dt,
// e = 1/(1 + x + 0.48x^2 + 0.235x^3) and the speed limit maxSpeed*T.
TEST_P(MathfSmoothDamp, FollowsTheCriticallyDampedStep) {
    const DampCase c = GetParam();
    // SmoothDamp overwrites its velocity argument, so the step works on a local copy of the table
    // value.
    float velocity = c.velocity;
    const float output =
        Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
    // The tolerance is relative for results above 1 and absolute below, so a velocity near 353 may
    // differ by about 0.035 while small outputs are held to 0.0001.
    EXPECT_NEAR(output, c.expectedOutput, 1e-4f * std::fmax(1.0f, std::fabs(c.expectedOutput))) << c.name;
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-4f * std::fmax(1.0f, std::fabs(c.expectedVelocity)))
        << c.name;
}

// With T equal to dt, x = 2 and e = 1 / 6.8, so the output is 10 - 30 / 6.8 = 5.588235. With T =
// 0.5 and a limit of 2 the distance of 10 is cut to 1, and the step heads for 1 instead of 10. In
// the last row the speed of 50 would carry the value past 10, so it stops on the target with
// velocity 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, MathfSmoothDamp,
    ::testing::Values(
        DampCase{"one frame of a slow spring", 0, 10, 0, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 0.0559201f,
                 6.629387f},
        DampCase{"smoothTime equal to dt", 0, 10, 0, 1.0f / 60.0f, Mathf::Infinity, 1.0f / 60.0f, 5.588235f,
                 352.9412f},
        DampCase{"smoothTime of 45 frames", 0, 10, 0, 45.0f / 60.0f, Mathf::Infinity, 1.0f / 60.0f,
                 0.009266949f, 1.1337f},
        DampCase{"speed limit caps the change", 0, 10, 0, 0.5f, 2.0f, 0.1f, 0.06156156f, 1.072501f},
        DampCase{"moving start under a limit", 2, 10, 3, 0.2f, 5.0f, 0.05f, 2.181508f, 3.940887f},
        DampCase{"downwards", -5, -10, 0, 0.3f, Mathf::Infinity, 1.0f / 60.0f, -5.02796f, -3.314693f},
        DampCase{"overshoot lands on the target", 9.9f, 10, 50, 0.3f, Mathf::Infinity, 0.1f, 10.0f, 0.0f}));

// With a zero time step and no distance left, deriving the velocity from distance over time would
// be 0 / 0. The result must be 0, not NaN, and the incoming velocity of 1 is dropped.
TEST(Mathf, SmoothDampAtRestOnTargetWithZeroStepKeepsAFiniteVelocity) {
    float velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float velocity = 0.0f;
    // The target is 20 degrees ahead across zero, so the output rises above 350; treating the
    // angles as plain numbers would send it down towards 10.
    const float out = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(out, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

struct PowerCase {
    int32_t value;
    bool isPower;
    int32_t next;
    int32_t closest;
};

class MathfPowerOfTwo : public ::testing::TestWithParam<PowerCase> {};
TEST_P(MathfPowerOfTwo, Table) {
    const PowerCase c = GetParam();
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
}
// Zero and negative values are no powers of two and give 0 for both searches. Ties go up: 3 lies
// midway between 2 and 4 and gives 4, and 6 gives 8, while 5 is nearer to 4. Above 1 << 30 the
// next power, 2^31, does not fit in int32_t, so it is reported as 0.
INSTANTIATE_TEST_SUITE_P(Table, MathfPowerOfTwo,
                         ::testing::Values(PowerCase{0, false, 0, 0}, PowerCase{-4, false, 0, 0},
                                           PowerCase{1, true, 1, 1}, PowerCase{3, false, 4, 4},
                                           PowerCase{5, false, 8, 4}, PowerCase{6, false, 8, 8},
                                           PowerCase{64, true, 64, 64},
                                           PowerCase{1 << 30, true, 1 << 30, 1 << 30},
                                           PowerCase{(1 << 30) + 1, false, 0, 1 << 30}));

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // The extremes start at the opposite ends of the range so that the first sample replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 20; ++j) {
            // The steps are uneven fractions, so samples fall at many positions within the cells,
            // and x runs from -7 to about 27 to cover negative coordinates too.
            const float x = i * 0.173f - 7.0f;
            const float y = j * 0.291f + 3.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // A step of 0.001 may change the value by at most 0.01, which exposes jumps at cell
            // borders.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // A constant 0.5 would satisfy the checks in the loop, so the samples must also spread over a
    // good part of the range.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    // At whole coordinates the gradient contributions vanish, leaving the middle of the range.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 5.0f), 0.5f);
    // Coordinates this large do not fit an integer cell index, so the call has to cope with them;
    // a NaN result would fail this comparison as well.
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

}  // namespace
}  // namespace engine
