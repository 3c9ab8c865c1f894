/*
 * Checks path queries against positions, directions and rotations worked out by hand on small
 * polylines. Several tests share two builders, an open L of length 20 and a closed square of
 * length 40, and the rest build a path for the case at hand. Queries go in as a distance or a
 * share of the length, an end rule folds them back onto the path, and the answers are compared
 * component by component. Later tests turn to degenerate input, flat spaces, the frame of a free
 * path and input that must throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/path/VertexPath.h"

namespace {

using engine::EndOfPathInstruction;
using engine::PathSpace;
using engine::Quaternion;
using engine::Vector3;
using engine::VertexPath;

constexpr EndOfPathInstruction kLoop = EndOfPathInstruction::Loop;
constexpr EndOfPathInstruction kReverse = EndOfPathInstruction::Reverse;
constexpr EndOfPathInstruction kStop = EndOfPathInstruction::Stop;

// The tolerance is absolute and applies to each component by itself. A NaN component fails the
// check, since no comparison with NaN holds, so the degenerate cases need no separate test for
// finiteness.
void ExpectNearOnVertexPath(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// 10 along +x, then 10 along +z: a corner at (10, 0, 0), 20 long.
VertexPath LPath() { return VertexPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, PathSpace::xyz); }

// A 10 x 10 square on the ground, closed: 40 long.
VertexPath Square() {
    return VertexPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, PathSpace::xz);
}

struct DistanceCase {
    float distance;
    EndOfPathInstruction end;
    Vector3 point;
    float yaw;  // heading of the rotation about up, degrees
};

TEST(VertexPathTest, LShapedPathPointsAndRotationsUnderEachEndRule) {
    const VertexPath path = LPath();
    // Stops the test at once on a wrong length, because the wrapped distances below are worked out
    // from 20.
    ASSERT_FLOAT_EQ(path.length(), 20.0f);
    // Stop clamps to 0..20. Loop takes the remainder by 20, so 25 gives 5 and -5 gives 15. Reverse
    // runs there and back with a period of 40, so 25 gives 15, 35 gives 5, 45 gives 5 again and -5
    // mirrors to 5. At exactly 20 the rules part: Loop is back at the start, while Reverse stands
    // at the far end.
    const std::vector<DistanceCase> cases = {
        {0.0f, kStop, {0, 0, 0}, 90.0f},     {5.0f, kStop, {5, 0, 0}, 90.0f},
        {15.0f, kStop, {10, 0, 5}, 0.0f},    {25.0f, kStop, {10, 0, 10}, 0.0f},
        {-3.0f, kStop, {0, 0, 0}, 90.0f},    {25.0f, kLoop, {5, 0, 0}, 90.0f},
        {-5.0f, kLoop, {10, 0, 5}, 0.0f},    {40.0f, kLoop, {0, 0, 0}, 90.0f},
        {20.0f, kLoop, {0, 0, 0}, 90.0f},    {25.0f, kReverse, {10, 0, 5}, 0.0f},
        {35.0f, kReverse, {5, 0, 0}, 90.0f}, {45.0f, kReverse, {5, 0, 0}, 90.0f},
        {-5.0f, kReverse, {5, 0, 0}, 90.0f}, {20.0f, kReverse, {10, 0, 10}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " rule " << static_cast<int>(c.end));
        ExpectNearOnVertexPath(path.GetPointAtDistance(c.distance, c.end), c.point);
        // Yaw 90 faces +x, the first leg, and yaw 0 faces +z, the second. Travelling back under
        // Reverse keeps the heading of the leg: 35 still expects 90, not 270.
        const Quaternion expected = Quaternion::Euler(0.0f, c.yaw, 0.0f);
        EXPECT_LT(Quaternion::Angle(path.GetRotationAtDistance(c.distance, c.end), expected), 0.01f);
    }
}

TEST(VertexPathTest, PlainPointsRunStraightAlongEachSegment) {
    const VertexPath path = LPath();
    // The samples lie 0.1 either side of the corner at 10, so a direction blended across the
    // corner would fail.
    ExpectNearOnVertexPath(path.GetDirectionAtDistance(9.9f, kStop), Vector3(1, 0, 0));
    ExpectNearOnVertexPath(path.GetDirectionAtDistance(10.1f, kStop), Vector3(0, 0, 1));
    ExpectNearOnVertexPath(path.GetNormalAtDistance(3.0f, kStop), Vector3(0, 1, 0));
}

TEST(VertexPathTest, TimeIsTheShareOfTheLength) {
    const VertexPath path = LPath();
    // 0.75 of 20 is distance 15. A time of 1.25 becomes 0.25 under Loop, distance 5, and 0.75
    // under Reverse, distance 15.
    ExpectNearOnVertexPath(path.GetPointAtTime(0.75f, kStop), Vector3(10, 0, 5));
    ExpectNearOnVertexPath(path.GetPointAtTime(1.25f, kLoop), Vector3(5, 0, 0));
    ExpectNearOnVertexPath(path.GetPointAtTime(1.25f, kReverse), Vector3(10, 0, 5));
    ExpectNearOnVertexPath(path.GetPointAtTime(2.0f, kStop), Vector3(10, 0, 10));
}

TEST(VertexPathTest, ClosedLoopWrapsThroughItsClosingSegment) {
    const VertexPath path = Square();
    ASSERT_TRUE(path.isClosedLoop());
    ASSERT_FLOAT_EQ(path.length(), 40.0f);
    // The closing segment runs from (0, 0, 10) back to the first point and covers distances 30 to
    // 40, so 35 is halfway down it.
    ExpectNearOnVertexPath(path.GetPointAtDistance(35.0f, kLoop), Vector3(0, 0, 5));
    ExpectNearOnVertexPath(path.GetDirectionAtDistance(35.0f, kLoop), Vector3(0, 0, -1));
    ExpectNearOnVertexPath(path.GetPointAtDistance(45.0f, kLoop), Vector3(5, 0, 0));
    // Stop clamps to 40, which on a closed path is the first point again. Reverse below turns 45
    // into 80 - 45 = 35.
    ExpectNearOnVertexPath(path.GetPointAtDistance(50.0f, kStop), Vector3(0, 0, 0));
    ExpectNearOnVertexPath(path.GetPointAtDistance(45.0f, kReverse), Vector3(0, 0, 5));
    EXPECT_LT(Quaternion::Angle(path.GetRotationAtDistance(35.0f, kLoop), Quaternion::Euler(0, 180, 0)),
              0.01f);
}

struct ClosestCase {
    Vector3 query;
    Vector3 point;
    // Measured along the path from its start to the closest point, not from the query to the path.
    float distance;
};

TEST(VertexPathTest, ClosestPointAndDistanceAlongThePath) {
    const VertexPath open = LPath();
    // The first query projects onto the second leg at z = 4, giving 10 + 4 = 14. The second and
    // last lie beyond the ends and clamp to 0 and 20.
    const std::vector<ClosestCase> openCases = {
        {{12, 3, 4}, {10, 0, 4}, 14.0f},
        {{-5, 0, -5}, {0, 0, 0}, 0.0f},
        {{4, -2, -1}, {4, 0, 0}, 4.0f},
        {{20, 0, 30}, {10, 0, 10}, 20.0f},
    };
    for (const auto& c : openCases) {
        ExpectNearOnVertexPath(open.GetClosestPointOnPath(c.query), c.point);
        EXPECT_NEAR(open.GetClosestDistanceAlongPath(c.query), c.distance, 1e-4f);
    }
    EXPECT_NEAR(open.GetClosestTimeOnPath({12, 3, 4}), 0.7f, 1e-5f);

    const VertexPath loop = Square();
    ExpectNearOnVertexPath(loop.GetClosestPointOnPath({-1, 0, 5}), Vector3(0, 0, 5));
    EXPECT_NEAR(loop.GetClosestDistanceAlongPath({-1, 0, 5}), 35.0f, 1e-4f);
}

TEST(VertexPathTest, RepeatedPointsAndDegenerateInputStayFinite) {
    // A point given twice makes a segment of no length; it borrows the direction of the next segment.
    const VertexPath repeated({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false);
    ASSERT_FLOAT_EQ(repeated.length(), 20.0f);
    // Distance 10 falls exactly on the segment of no length, where dividing by that length would
    // give NaN.
    ExpectNearOnVertexPath(repeated.GetPointAtDistance(10.0f, kStop), Vector3(10, 0, 0));
    ExpectNearOnVertexPath(repeated.GetPointAtDistance(12.0f, kStop), Vector3(10, 0, 2));

    const VertexPath still({{3, 0, 3}, {3, 0, 3}}, false);
    EXPECT_FLOAT_EQ(still.length(), 0.0f);
    // With a length of 0 there is no remainder to take, so the answer must be the one place the
    // path occupies.
    ExpectNearOnVertexPath(still.GetPointAtDistance(7.0f, kLoop), Vector3(3, 0, 3));
    const Quaternion fallback = Quaternion::Euler(0, 45, 0);
    // No segment has a direction here, so the caller's fallback rotation comes back.
    EXPECT_LT(Quaternion::Angle(still.GetRotationAtDistance(7.0f, kLoop, fallback), fallback), 0.01f);

    const VertexPath path = LPath();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN goes to the start under Stop. Infinity still clamps to the end there, but it has no
    // remainder to wrap by, so Loop and Reverse answer the start.
    ExpectNearOnVertexPath(path.GetPointAtDistance(nan, kStop), Vector3(0, 0, 0));
    ExpectNearOnVertexPath(path.GetPointAtDistance(inf, kStop), Vector3(10, 0, 10));
    ExpectNearOnVertexPath(path.GetPointAtDistance(inf, kLoop), Vector3(0, 0, 0));
    ExpectNearOnVertexPath(path.GetPointAtDistance(-inf, kReverse), Vector3(0, 0, 0));

    const VertexPath empty;
    ExpectNearOnVertexPath(empty.GetPointAtDistance(5.0f), Vector3(0, 0, 0));
    EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);
}

TEST(VertexPathTest, FlatSpacesKeepTheirPlaneAndOrientInIt) {
    // The xy space drops z, so 5, 7 and 9 all become 0. The normal is the direction turned a
    // quarter left: +x gives +y, and +y gives -x.
    const VertexPath side({{0, 0, 5}, {10, 0, 7}, {10, 10, 9}}, false, PathSpace::xy);
    ExpectNearOnVertexPath(side.GetPoint(2), Vector3(10, 10, 0));
    ExpectNearOnVertexPath(side.GetNormalAtDistance(5.0f, kStop), Vector3(0, 1, 0));
    ExpectNearOnVertexPath(side.GetNormalAtDistance(15.0f, kStop), Vector3(-1, 0, 0));
    const Quaternion climbing = side.GetRotationAtDistance(15.0f, kStop);
    ExpectNearOnVertexPath(climbing * Vector3::forward(), Vector3(0, 1, 0));
    ExpectNearOnVertexPath(climbing * Vector3::up(), Vector3(-1, 0, 0));

    const VertexPath ground({{0, 4, 0}, {0, 8, 10}}, false, PathSpace::xz);
    ExpectNearOnVertexPath(ground.GetPoint(1), Vector3(0, 0, 10));
    // Length is measured after y is dropped: 10, not the 10.77 of the sloping line.
    EXPECT_FLOAT_EQ(ground.length(), 10.0f);
}

TEST(VertexPathTest, FreePathFrameStaysSquareAndUpright) {
    // Climbing straight up has no world-up frame to follow; the normal is still square to the way on.
    const VertexPath up({{0, 0, 0}, {0, 10, 0}}, false);
    const Vector3 dir = up.GetDirectionAtDistance(5.0f, kStop);
    const Vector3 normal = up.GetNormalAtDistance(5.0f, kStop);
    ExpectNearOnVertexPath(dir, Vector3(0, 1, 0));
    EXPECT_NEAR(Vector3::Dot(dir, normal), 0.0f, 1e-5f);
    EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-5f);

    // A winding path on a slope: the frame never twists about the way on, so up stays as near world up
    // as the slope allows at every point.
    const VertexPath slope({{0, 0, 0}, {10, 1, 0}, {10, 2, 10}, {0, 3, 10}, {0, 4, 20}}, false);
    for (float d = 0.0f; d <= slope.length(); d += 1.0f) {
        const Vector3 t = slope.GetDirectionAtDistance(d, kStop);
        const Vector3 n = slope.GetNormalAtDistance(d, kStop);
        // Each leg rises 1 in 10, so the most upright normal has y of about 0.995; 0.95 allows a
        // tilt of some 18 degrees.
        EXPECT_GT(n.y, 0.95f) << "at " << d;
        EXPECT_NEAR(Vector3::Dot(t, n), 0.0f, 0.08f) << "at " << d;
    }
}

TEST(VertexPathTest, RejectsPathsThatCannotBeFollowed) {
    EXPECT_THROW(VertexPath({{0, 0, 0}}, false), std::invalid_argument);
    EXPECT_THROW(VertexPath({{0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}}, false),
                 std::invalid_argument);
    // Three points make 2 the last valid index; a larger one throws instead of clamping or
    // wrapping.
    EXPECT_THROW(LPath().GetPoint(3), std::out_of_range);
}

}  // namespace
