/*
 * Checks curve evaluation and key editing by comparing results with values worked out by hand.
 * Curves are built from explicit keys or from the factory functions, then sampled between the
 * keys, on them and beyond both ends. The editing test runs one curve through a chain of changes,
 * so each expected index depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // A single key has no segment to interpolate, so its value is returned at every sampled time.
    const AnimationCurve one({Keyframe(2.0f, 7.0f)});
    for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, LinearIsStraightBetweenAndClampedOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(2.0f), 1.0f);
    const AnimationCurve decel = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(decel.Evaluate(0.75f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
    // Equal start and end times would give two keys at one time, so the result holds one key
    // instead of two.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f).length(), 1);
}

TEST(AnimationCurve, HermiteUsesTheTangentsBetweenKeys) {
    // Rising out of the first key and falling into the second: s^3 - 2s^2 + s minus s^3 - s^2 at s = 0.5
    // is 0.125 + 0.125.
    const AnimationCurve hill({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 0.0f, -1.0f, 0.0f)});
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 0.25f);
    // At s = 0.25 the first term is 0.015625 - 0.125 + 0.25 = 0.140625 and the second is 0.015625
    // - 0.0625 = -0.046875; their difference is 0.1875.
    EXPECT_FLOAT_EQ(hill.Evaluate(0.25f), 0.1875f);
    // Flat tangents give the smooth step; the time span scales the tangents.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 2.0f);
    // Time 0.5 in a span of 2 is s = 0.25, and 3s^2 - 2s^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 4.0f * 0.15625f);
    // Over a span of 2 the slopes count twice: at s = 0.25, (0.140625 - 0.046875) * 2 * 2.
    const AnimationCurve steep({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 0.0f, 2.0f, 0.0f)});
    EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 0.375f);
    EXPECT_FLOAT_EQ(steep.Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheEarlierValue) {
    // The infinity is the outgoing tangent of the first key; fed into the Hermite formula it would
    // give infinite or NaN results, so the segment has to be treated as a step.
    const AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedAndDuplicatesAreRefused) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    // The return value is the index after sorting: time 0 goes in front of time 1, so it is 0
    // again.
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 20.0f), 1);
    // A taken time yields -1 and leaves the stored key alone, which is why c[1] still holds 20
    // below.
    EXPECT_EQ(c.AddKey(0.5f, 30.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[1].value, 20.0f);
    // Moving a key can change its index: times 0, 0.5, 1 become 0.5, 1, 2, so the moved key ends
    // up at 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 1.0f)), 2);
    EXPECT_EQ(c[0].time, 0.5f);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 2);
    EXPECT_THROW(c[2], std::out_of_range);
    EXPECT_THROW(c.RemoveKey(-1), std::out_of_range);
    const AnimationCurve unsorted({Keyframe(3.0f, 3.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_EQ(unsorted[0].time, 1.0f);
}

}  // namespace
}  // namespace engine
