/*
 * Checks Bezier paths and the vertex paths flattened from them. A BezierPath is built from a full
 * chain of points or from anchors alone, then either evaluated directly or passed to a VertexPath,
 * which answers questions by distance along the curve. Straight lines and circles are used because
 * their lengths, headings and normals are known. The last tests cover flat spaces and chains of
 * the wrong size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Mathf;
using engine::PathSpace;
using engine::Quaternion;
using engine::Vector3;
using engine::VertexPath;

// Compares by component, so a failure names the axis that is off. A tolerance of 0 asks for equal
// values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The usual four-segment Bezier circle of radius r on the ground (within 0.03 % of a true circle).
BezierPath GroundCircle(float r) {
    // Handle length for a quarter circle, 4/3 * (sqrt(2) - 1) times the radius.
    const float k = 0.5522848f * r;
    // Twelve points make four segments of three, each an anchor and two handles. The first anchor
    // is not repeated at the end, because the closed flag joins the last segment back to it.
    return BezierPath({{r, 0, 0},
                       {r, 0, k},
                       {k, 0, r},
                       {0, 0, r},
                       {-k, 0, r},
                       {-r, 0, k},
                       {-r, 0, 0},
                       {-r, 0, -k},
                       {-k, 0, -r},
                       {0, 0, -r},
                       {k, 0, -r},
                       {r, 0, -k}},
                      true, PathSpace::xz);
}

TEST(BezierPathTest, PointChainShapeAndCounts) {
    const BezierPath open = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false);
    // Three anchors make two open segments: three points for each segment plus the final anchor, 3
    // * 2 + 1 = 7.
    EXPECT_EQ(open.NumPoints(), 7);
    EXPECT_EQ(open.NumSegments(), 2);
    EXPECT_EQ(open.NumAnchorPoints(), 3);
    // The index counts anchors, not chain points; anchor 1 is point 3 of the chain.
    ExpectNear(open.GetAnchorPoint(1), Vector3(10, 0, 0), 0.0f);
    ExpectNear(open.Evaluate(1, 1.0f), Vector3(10, 0, 10), 1e-5f);

    const BezierPath closed = GroundCircle(5.0f);
    EXPECT_EQ(closed.NumSegments(), 4);
    // A closed chain has as many anchors as segments, where an open one has one more.
    EXPECT_EQ(closed.NumAnchorPoints(), 4);
    // The closing segment ends on the first anchor.
    ExpectNear(closed.Evaluate(3, 1.0f), Vector3(5, 0, 0), 1e-5f);
}

TEST(BezierPathTest, AutomaticControlsMakeASmoothCurveThroughTheAnchors) {
    const BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false);
    // At the middle anchor the curve leaves along the bisector of its neighbours' directions.
    const Vector3 d = path.Derivative(1, 0.0f).normalized();
    ExpectNear(d, Vector3(1, 0, 1).normalized(), 1e-5f);
    // Segment 0 must end in the direction segment 1 starts, or the path would have a corner. Both
    // are normalized, since only direction matters for that.
    ExpectNear(path.Derivative(0, 1.0f).normalized(), d, 1e-5f);

    const VertexPath vertices(path);
    ExpectNear(vertices.GetPointAtDistance(0.0f, EndOfPathInstruction::Stop), Vector3(0, 0, 0), 1e-5f);
    // A distance far beyond the end is held at the last point by Stop.
    ExpectNear(vertices.GetPointAtDistance(1e6f, EndOfPathInstruction::Stop), Vector3(10, 0, 10), 1e-5f);
    ExpectNear(vertices.GetClosestPointOnPath({10, 0, 0}), Vector3(10, 0, 0), 1e-4f);
}

TEST(BezierPathTest, StraightPathHasEvenDistances) {
    const VertexPath path(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 30}}, false));
    EXPECT_NEAR(path.length(), 30.0f, 1e-3f);
    // Distance, not the curve parameter, must set the position: 12 units along the line is z = 12.
    ExpectNear(path.GetPointAtDistance(12.0f, EndOfPathInstruction::Stop), Vector3(0, 0, 12), 1e-3f);
    // The path runs along +z, the engine's forward, so its rotation is the identity.
    EXPECT_LT(Quaternion::Angle(path.GetRotationAtDistance(12.0f, EndOfPathInstruction::Stop),
                                Quaternion::identity()),
              0.01f);
}

TEST(BezierPathTest, FlattenedCircleKeepsLengthRadiusAndHeading) {
    const float r = 10.0f;
    const VertexPath path(GroundCircle(r));
    // The circumference is about 62.83. Straight pieces between points on a curve cut its corners,
    // so the length is only near that.
    EXPECT_NEAR(path.length(), 2.0f * Mathf::PI * r, 0.03f);
    // Goes on to twice the length so that Loop has to wrap distances from the second lap.
    for (float d = 0.0f; d < path.length() * 2.0f; d += 3.7f) {
        SCOPED_TRACE(d);
        const Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Loop);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), r, 0.01f);
        EXPECT_EQ(p.y, 0.0f);
        // Heading is square to the radius and always turns the same way round (from x towards z).
        const Vector3 dir = path.GetDirectionAtDistance(d, EndOfPathInstruction::Loop);
        EXPECT_NEAR(Vector3::Dot(dir, p) / r, 0.0f, 0.01f);
        // At p = (r, 0, 0) heading +z, the y part of the cross product is -r. A reversed heading
        // would make it positive.
        EXPECT_LT(Vector3::Cross(p, dir).y, 0.0f);
        ExpectNear(path.GetNormalAtDistance(d, EndOfPathInstruction::Loop), Vector3(0, 1, 0), 1e-5f);
    }
    // A quarter of the way round is the second anchor.
    ExpectNear(path.GetPointAtTime(0.25f, EndOfPathInstruction::Loop), Vector3(0, 0, r), 0.02f);
}

TEST(BezierPathTest, ClosedFreeLoopFrameMeetsItself) {
    // A loop that climbs and falls: its frame must come back round without a jump at the start.
    const BezierPath loop = BezierPath::FromAnchors({{0, 0, 0}, {10, 5, 0}, {10, 0, 10}, {0, -5, 10}}, true);
    const VertexPath path(loop);
    const Vector3 atStart = path.GetNormalAtDistance(0.0f, EndOfPathInstruction::Loop);
    // Just short of the full length, so Loop does not wrap to the start and the two normals come
    // from opposite ends of the path. A frame carried round a loop that leaves the plane can come
    // back twisted, and that would show here as a jump.
    const Vector3 beforeEnd = path.GetNormalAtDistance(path.length() - 0.01f, EndOfPathInstruction::Loop);
    EXPECT_LT(Vector3::Angle(atStart, beforeEnd), 1.0f);
}

TEST(BezierPathTest, FlatSpaceDropsTheOffPlaneAxis) {
    const BezierPath side = BezierPath::FromAnchors({{0, 0, 3}, {5, 5, 3}, {10, 0, 3}}, false, PathSpace::xy);
    // The list holds handles as well as anchors, so a handle left at z = 3 would fail too.
    for (const Vector3& p : side.points()) EXPECT_EQ(p.z, 0.0f);
    const BezierPath ground = BezierPath::FromAnchors({{0, 2, 0}, {5, 2, 5}}, false, PathSpace::xz);
    for (const Vector3& p : ground.points()) EXPECT_EQ(p.y, 0.0f);
}

TEST(BezierPathTest, MalformedChainsAreRejected) {
    // Five points fit no open chain: the sizes 3n + 1 run 4, 7, 10.
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false),
                 std::invalid_argument);
    // Four points would do for an open chain, but a closed one needs a multiple of three.
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true), std::invalid_argument);
    EXPECT_THROW(BezierPath::FromAnchors({{0, 0, 0}}, false), std::invalid_argument);
    // Two open anchors make a single segment, so 0 is the only valid index.
    EXPECT_THROW(BezierPath::FromAnchors({{0, 0, 0}, {1, 0, 0}}, false).GetPointsInSegment(1),
                 std::out_of_range);
}

}  // namespace
