/*
 * Checks quaternion rotations against the engine's axes, Euler order and angle ranges. Most tests
 * build a rotation in two ways and compare them with SameRotation, since a quaternion and its
 * negation turn vectors alike; others rotate an axis and look at where it lands. A parameter table
 * drives the Euler read-back, and the remaining tests cover look and from-to rotations, stepping,
 * interpolation and inputs that have no direction or length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Positive yaw turns forward to the right, positive pitch tips forward down, and positive roll
// turns right up to up. The other tests rely on these signs.
TEST(Quaternion, RotationsFollowTheEngineAxes) {
    EXPECT_TRUE(Quaternion::AngleAxis(90.0f, Vector3::up()) * Vector3::forward() == Vector3::right());
    EXPECT_TRUE(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward() == Vector3::right());
    EXPECT_TRUE(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::forward() == Vector3::down());
    EXPECT_TRUE(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::right() == Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The rightmost factor acts on a vector first, so this product rolls about z, then pitches
    // about x, then yaws about y. Euler takes the same angles in x, y, z order.
    const Quaternion composed = Quaternion::AngleAxis(30.0f, Vector3::up()) *
                                Quaternion::AngleAxis(20.0f, Vector3::right()) *
                                Quaternion::AngleAxis(10.0f, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20.0f, 30.0f, 10.0f), composed, 1e-3f));
}

// One row of the read-back table, in degrees: the angles given to Euler and the ones eulerAngles
// must return, which may differ though the rotation is the same.
struct EulerCase {
    Vector3 input;
    Vector3 readBack;
};

class QuaternionEulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEulerRoundTrip, ReadsBackInZeroTo360) {
    const EulerCase c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 e = q.eulerAngles();
    EXPECT_TRUE(Near(e, c.readBack, 2e-3f)) << "from " << c.input;
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        // The upper bound is strict: the {0, 360, 0} row has to read back as 0, not 360.
        EXPECT_LT(angle, 360.0f);
    }
    // The angles may have changed form, as with (120, 0, 0) and (60, 180, 180), but must still
    // rebuild the rotation they came from.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f));
}

// Runs the round trip once for each row. Negative angles wrap by adding 360, so -30 reads as 330.
// At pitch 90 the yaw takes up the roll by subtraction, 30 - 20 = 10; at pitch -90 it does so by
// addition, 30 + 20 = 50. Roll reads 0 in both cases.
INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionEulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{30, 45, 60}, {30, 45, 60}}, EulerCase{{10, 200, 350}, {10, 200, 350}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, 0, -45}, {0, 0, 315}}, EulerCase{{-80, -170, 20}, {280, 190, 20}},
                      // Pitch beyond 90 reads back as the equivalent pitch below it, turned half round.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // At the poles yaw and roll share an axis; the roll is folded into the yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}));

TEST(Quaternion, SetEulerAnglesReplacesTheRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The new angles replace the old rotation instead of combining with it; any remainder of (10,
    // 20, 30) would move forward away from right.
    q.SetEulerAngles(Vector3(0, 90, 0));
    EXPECT_TRUE(q * Vector3::forward() == Vector3::right());
}

TEST(Quaternion, LookRotationFacesTheDirection) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(1, 0, 1)), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
    // A custom up rolls the rotation about the view direction.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(rolled * Vector3::up() == Vector3::right());
    // Turning up onto right is a roll of -90, which reads back as 270.
    EXPECT_TRUE(Near(rolled.eulerAngles(), Vector3(0, 0, 270), 2e-3f));
}

TEST(Quaternion, LookRotationDegenerateInputsStayValid) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // These directions run along the up axis, so crossing them with up gives zero and no side
    // axis. The roll is then open, and the test asks only for a unit quaternion that faces the
    // direction.
    for (const Vector3& dir : {Vector3::up(), Vector3::down(), Vector3(0, 5, 0)}) {
        const Quaternion q = Quaternion::LookRotation(dir);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(q * Vector3::forward() == dir.normalized()) << dir;
    }
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // The pairs cover a right angle, inputs that are not unit length, two exact opposites, where
    // no single turning axis exists, and a general case.
    for (const Case& c : {Case{Vector3::forward(), Vector3::up()}, Case{Vector3(2, 0, 0), Vector3(0, 0, 3)},
                          Case{Vector3::right(), Vector3::left()}, Case{Vector3::up(), Vector3::down()},
                          Case{Vector3(1, 2, 3), Vector3(-3, 1, 0.5f)}}) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f)) << c.from << " -> " << c.to;
        // Matching the angle between the vectors shows that the shortest turn is used, with no
        // extra twist about the target direction.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3(0, 3, 0)), Quaternion::identity()));
}

TEST(Quaternion, RotateTowardsLimitsTheStep) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // The 200 degree step exceeds the 90 degrees left, so the result stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200.0f), to));
    // With no angle left to cover, a step fraction of 5 / 0 would be meaningless; the target must
    // still come back.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

TEST(Quaternion, InterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // The same rotation as b with its signs flipped. One of the two has a negative dot product
    // with a, so the loop below reaches the case where interpolation must flip a sign to avoid the
    // long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    for (const Quaternion& end : {b, negB}) {
        // From 10 to 350 degrees the short arc passes through 0; the long one would give 180 at
        // its middle.
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, end, 0.5f), Quaternion::identity()));
        EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, end, 0.5f), Quaternion::identity()));
    }
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));  // clamped
    // Without clamping, t = 2 carries the 10 degree turn on to 20.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), a, 2.0f),
                             Quaternion::Euler(0, 20, 0)));
}

TEST(Quaternion, InverseAngleAxisAndEquality) {
    const Quaternion q = Quaternion::Euler(15, 40, -70);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));

    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(75.0f, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::up(), 1e-5f));
    // No turn means no axis to recover, so the angle is exactly 0 and the axis falls back to
    // right.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis == Vector3::right());

    // q and -q are the same rotation.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Half a degree of yaw is enough to make two rotations unequal.
    EXPECT_FALSE(q == Quaternion::Euler(15, 40.5f, -70));
    // A zero axis and a zero quaternion cannot be normalized by division; both give the identity.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity()));
}

}  // namespace
}  // namespace engine
