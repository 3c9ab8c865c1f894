/*
 * Checks the two, three and four component vectors on small cases with known answers. The main
 * themes are the thresholds for normalizing and equality, the sign of angles, and how zero
 * vectors, clamped factors and overshoot are handled. The smooth-damping tests pass a velocity by
 * reference and check both the returned position and the velocity left for the next step. Each
 * test makes its own values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector3, NormalizedIsZeroSafeBelowTheEpsilon) {
    EXPECT_TRUE(Near(Vector3(3.0f, 4.0f, 0.0f).normalized(), Vector3(0.6f, 0.8f, 0.0f), 1e-6f));
    // This length is below the cutoff, so the result is a zero vector, not a unit one. The 2e-5
    // vector further down is above it and normalizes fully.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3::zero().normalized().sqrMagnitude(), 0.0f);
    Vector3 v(0.0f, 0.0f, 2e-5f);
    v.Normalize();
    EXPECT_EQ(v.z, 1.0f);
}

TEST(Vector3, EqualityIsApproximateAtTheEngineThreshold) {
    // Equality compares squared distance with 1e-10: 9e-6 squared is 8.1e-11 and passes, while
    // 1.1e-5 squared is 1.21e-10 and fails.
    EXPECT_TRUE(Vector3::zero() == Vector3(9e-6f, 0.0f, 0.0f));
    EXPECT_FALSE(Vector3::zero() == Vector3(1.1e-5f, 0.0f, 0.0f));
    // Exactly 1e-5 away: the squared distance equals the threshold, which is not below it.
    EXPECT_TRUE(Vector3::zero() != Vector3(1e-5f, 0.0f, 0.0f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.0f, 2.000001f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.1f));
}

TEST(Vector3, AxesFollowTheLeftHandedConvention) {
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    // The sign follows the given axis: forward to right about up is positive, matching a positive
    // yaw, and swapping the two vectors flips it.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(Vector3, AngleAndDistance) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of a division by zero.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
}

TEST(Vector3, Projections) {
    // The normal need not be unit length: the dot product 10 over the squared length 25, times 5,
    // removes exactly the 2 in y.
    EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)) == Vector3(1, 0, 3));
    // A zero normal describes no plane, so the vector comes back unchanged. Project onto a zero
    // vector gives zero instead.
    EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::zero()) == Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 0, 2)) == Vector3(0, 0, 3));
    EXPECT_TRUE(Vector3::Project(Vector3(1, 2, 3), Vector3::zero()) == Vector3::zero());
    EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()) == Vector3(1, 1, 0));
}

TEST(Vector3, StepsAndLimits) {
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f) == Vector3(3, 0, 0));
    // Only 1 unit remains, less than the step of 3, so the move ends on the target.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3.0f) == Vector3(1, 0, 0));
    // The length is 50, so the vector shrinks by 5 / 50 and keeps its direction.
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f) == Vector3(0, 3, 4));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 3, 4), 10.0f) == Vector3(0, 3, 4));
    EXPECT_TRUE(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 2.0f) == Vector3(2, 4, 6));
    EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::zero(), Vector3(2, 4, 6), 2.0f) == Vector3(4, 8, 12));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::forward() * 3.0f, 0.5f);
    // Length blends on its own, (1 + 3) / 2 = 2. A straight lerp would give (0.5, 0, 1.5), only
    // about 1.58 long.
    EXPECT_NEAR(half.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::right()), 45.0f, 1e-3f);
    // Opposite directions still turn through a perpendicular.
    const Vector3 opposite = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // A straight lerp between opposites would pass through zero here; turning keeps the length at
    // 1.
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::right()), 0.0f, 1e-5f);
    EXPECT_TRUE(Vector3::Slerp(Vector3::right(), Vector3::up(), 7.0f) == Vector3::up());
}

TEST(Vector3, SmoothDampLimitsTheSpeedAlongTheDirection) {
    // The scalar case 0 -> 5 with T = 0.5, max speed 2, dt = 0.1 gives 0.06156156 and velocity 1.072501;
    // the vector spreads both along (0.6, 0.8, 0).
    Vector3 velocity;
    // The limit lets 2 * 0.5 = 1 unit of the 5 unit gap drive the step. It applies to the whole
    // vector's length; limiting each axis alone would lose the 3 to 4 ratio.
    const Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(3, 4, 0), velocity, 0.5f, 2.0f, 0.1f);
    EXPECT_TRUE(Near(out, Vector3(0.0369369f, 0.0492492f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(velocity, Vector3(0.6435006f, 0.8580009f, 0.0f), 1e-5f));
}

TEST(Vector3, SmoothDampWithoutLimitMatchesTheScalarSpring) {
    Vector3 velocity;
    const Vector3 out = Vector3::SmoothDamp(Vector3::zero(), Vector3(10, 0, 0), velocity, 1.0f / 60.0f,
                                            Mathf::Infinity, 1.0f / 60.0f);
    // With equal smooth time and step the decay factor is 1 / 6.8, so the position is 10 - 30 /
    // 6.8 = 5.588235 and the velocity 2400 / 6.8 = 352.9412.
    EXPECT_TRUE(Near(out, Vector3(5.588235f, 0, 0), 1e-4f));
    EXPECT_TRUE(Near(velocity, Vector3(352.9412f, 0, 0), 1e-2f));
}

TEST(Vector3, SmoothDampOvershootLandsOnTargetAndStops) {
    Vector3 velocity(50.0f, 0.0f, 0.0f);
    const Vector3 out =
        Vector3::SmoothDamp(Vector3(9.9f, 0, 0), Vector3(10, 0, 0), velocity, 0.3f, Mathf::Infinity, 0.1f);
    // At speed 50 the spring alone would carry x to about 12.5. Passing the target must snap to it
    // exactly and clear the velocity, or the next step would leave it again.
    EXPECT_EQ(out.x, 10.0f);
    EXPECT_EQ(velocity.sqrMagnitude(), 0.0f);

    // The same overshoot towards negative y, so the check has to depend on the direction of travel
    // and not on a larger value.
    Vector2 velocity2(0.0f, -50.0f);
    const Vector2 out2 =
        Vector2::SmoothDamp(Vector2(0, -9.9f), Vector2(0, -10), velocity2, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(out2.y, -10.0f);
    EXPECT_EQ(velocity2.sqrMagnitude(), 0.0f);
}

TEST(Vector3, ConversionsDropOrZeroComponents) {
    // Copy initialization compiles only if the conversion is implicit, so these lines test that as
    // well as the values.
    const Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2.x, 1.0f);
    EXPECT_EQ(v2.y, 2.0f);
    const Vector3 v3 = Vector2(4, 5);
    EXPECT_EQ(v3.z, 0.0f);
    const Vector4 v4 = Vector3(1, 2, 3);
    // With w = 0 a converted vector multiplies as a direction, unaffected by a matrix's
    // translation.
    EXPECT_EQ(v4.w, 0.0f);
    const Vector3 back = Vector4(6, 7, 8, 9);
    EXPECT_TRUE(back == Vector3(6, 7, 8));
}

TEST(Vector3, IndexOutsideTheComponentsThrows) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[2], 3.0f);
    v[0] = 5.0f;
    EXPECT_EQ(v.x, 5.0f);
    // The limit is that of the type itself: 3 is a valid index for Vector4 but not here.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
