/*
 * Checks planes, frustum extraction, rectangles and bounding boxes against shapes simple enough to
 * solve by hand. The frustum tests share a fixture that derives six planes from one projection
 * matrix and then sorts points and boxes by signed distance, where a negative value means outside.
 * Ray hits and rectangle edges run from tables, and the remaining tests build their shapes
 * locally. Much of the checking concerns boundaries: which edges count as inside, what touching
 * means and what is reported on a miss.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

// The values are indices into the six extracted planes, so this order has to match the order in
// which CalculateFrustumPlanes fills its result.
enum PlaneIndex { kLeft, kRight, kBottom, kTop, kNear, kFar };

class FrustumPlanes : public ::testing::Test {
protected:
    // View space: the camera at the origin looking down -z, near 1, far 100, 90 degrees, square.
    Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    // Built from projection, so it must stay declared after it: members are initialised in
    // declaration order.
    std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(projection);

    // Returns the index of the first plane that has the point on its outer side, or -1 when the
    // point is inside all six. A point may fail several planes and only the lowest index is
    // reported, so tests that care about a later plane call Fails directly.
    static int FirstFailing(const std::array<Plane, 6>& ps, const Vector3& p) {
        for (int i = 0; i < 6; ++i) {
            if (Fails(ps, p, i)) return i;
        }
        return -1;
    }
    static bool Fails(const std::array<Plane, 6>& ps, const Vector3& p, int index) {
        // The normals point inwards, so a negative distance is outside; a point exactly on a plane
        // gives 0 and counts as inside.
        return ps[static_cast<size_t>(index)].GetDistanceToPoint(p) < 0.0f;
    }
};

TEST_F(FrustumPlanes, ComeInOrderWithUnitInwardNormals) {
    EXPECT_GT(planes[kLeft].normal.x, 0.0f);
    EXPECT_LT(planes[kRight].normal.x, 0.0f);
    EXPECT_GT(planes[kBottom].normal.y, 0.0f);
    EXPECT_LT(planes[kTop].normal.y, 0.0f);
    EXPECT_TRUE(planes[kNear].normal == Vector3::back());
    // A point lies on a plane when Dot(normal, p) + distance is 0. With normal (0, 0, -1) and z =
    // -1 that is 1 - 1 = 0; for the far plane, normal (0, 0, 1) and z = -100 give -100 + 100 = 0.
    EXPECT_NEAR(planes[kNear].distance, -1.0f, 1e-5f);
    EXPECT_TRUE(planes[kFar].normal == Vector3::forward());
    EXPECT_NEAR(planes[kFar].distance, 100.0f, 1e-3f);
    for (const Plane& p : planes) EXPECT_NEAR(p.normal.magnitude(), 1.0f, 1e-6f);
    // 90 degrees: the side planes lean at 45 degrees.
    EXPECT_TRUE(Near(planes[kLeft].normal, Vector3(0.7071068f, 0, -0.7071068f), 1e-5f));
}

TEST_F(FrustumPlanes, ClassifyPointsAroundTheCamera) {
    EXPECT_EQ(FirstFailing(planes, Vector3(0, 0, -10)), -1);
    // Behind the eye the side planes fail as well; the near plane always does.
    EXPECT_TRUE(Fails(planes, Vector3(0, 0, 10), kNear));
    // The far plane only bounds the other end: at z = 10 its distance is 10 + 100 = 110, well
    // inside.
    EXPECT_FALSE(Fails(planes, Vector3(0, 0, 10), kFar));
    EXPECT_EQ(FirstFailing(planes, Vector3(0, 0, -0.5f)), kNear);
    EXPECT_EQ(FirstFailing(planes, Vector3(0, 0, -200)), kFar);
    // At 90 degrees the half-width equals the depth, so at z = -10 the sides are at 10 and a
    // coordinate of 11 is just outside a single plane.
    EXPECT_EQ(FirstFailing(planes, Vector3(-11, 0, -10)), kLeft);
    EXPECT_EQ(FirstFailing(planes, Vector3(11, 0, -10)), kRight);
    EXPECT_EQ(FirstFailing(planes, Vector3(0, -11, -10)), kBottom);
    EXPECT_EQ(FirstFailing(planes, Vector3(0, 11, -10)), kTop);
}

TEST_F(FrustumPlanes, WorldCameraLooksAlongItsForward) {
    // A camera at z = -10 facing +z; its view matrix flips z so that it looks down -z in view space.
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS(Vector3(0, 0, -10), Quaternion::identity(), Vector3::one());
    // The factor order matters: the inverse first moves the point into camera space, then z is
    // flipped. The world origin becomes (0, 0, 10) and then (0, 0, -10), which is inside the
    // frustum.
    const Matrix4x4 worldToCamera = Matrix4x4::Scale(Vector3(1, 1, -1)) * cameraToWorld.inverse();
    Plane raw[6];
    // This overload writes to a plain array of six planes; they are copied into a std::array below
    // because FirstFailing and Fails take that type.
    GeometryUtility::CalculateFrustumPlanes(projection * worldToCamera, raw);
    std::array<Plane, 6> world;
    for (int i = 0; i < 6; ++i) world[static_cast<size_t>(i)] = raw[i];
    EXPECT_EQ(FirstFailing(world, Vector3(0, 0, 0)), -1);
    EXPECT_TRUE(Fails(world, Vector3(0, 0, -20), kNear));
    EXPECT_EQ(FirstFailing(world, Vector3(-20, 0, 0)), kLeft);
}

TEST_F(FrustumPlanes, TestPlanesAabbKeepsBoxesTouchingTheVolume) {
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0, 0, -10), Vector3::one())));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0, 0, 10), Vector3::one())));
    // Straddling the near plane or a side plane still counts as visible.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0, 0, -1), Vector3::one())));
    // This box spans x from 9.5 to 11.5, across the side plane at x = 10 for its centre depth.
    EXPECT_TRUE(
        GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(10.5f, 0, -10), Vector3::one() * 2.0f)));
    // This one starts at x = 11.5, while the frustum is only 11 wide to that side at the deepest
    // face, z = -11. The whole box is therefore outside the right plane.
    EXPECT_FALSE(
        GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(12.5f, 0, -10), Vector3::one() * 2.0f)));
}

// One ray against the ground plane: whether it counts as a hit and the distance that must be
// written. The distance is checked for misses too.
struct RaycastCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float enter;
};

class PlaneRaycast : public ::testing::TestWithParam<RaycastCase> {};

TEST_P(PlaneRaycast, HitsOnlyInFront) {
    const RaycastCase c = GetParam();
    const Plane ground(Vector3::up(), Vector3::zero());
    // The odd start value shows that Raycast writes the distance even when it returns false; an
    // untouched variable would fail the check.
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit) << c.name;
    EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
}

// The slanted direction has length 5 and is normalised by the ray, so it drops 0.6 per unit and
// covers the height 3 after 5 units. A ray pointing away reports the negative distance -5, a
// parallel one reports 0, and a start on the plane is no hit.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycast,
                         ::testing::Values(RaycastCase{"straight down", {0, 5, 0}, {0, -1, 0}, true, 5.0f},
                                           RaycastCase{"slanted", {1, 3, 0}, {0, -3, 4}, true, 5.0f},
                                           RaycastCase{"from below", {0, -2, 0}, {0, 1, 0}, true, 2.0f},
                                           RaycastCase{"parallel", {0, 5, 0}, {1, 0, 0}, false, 0.0f},
                                           RaycastCase{"pointing away", {0, 5, 0}, {0, 1, 0}, false, -5.0f},
                                           RaycastCase{"on the plane", {0, 0, 0}, {0, -1, 0}, false, 0.0f}));

TEST(Plane, ConstructionSidesAndClosestPoint) {
    // The point order sets the facing: the normal follows the cross product of the two edges, and
    // forward x right is up. Swapping the last two points would turn it down.
    const Plane p(Vector3::zero(), Vector3::forward(), Vector3::right());
    EXPECT_TRUE(p.normal == Vector3::up());
    const Plane lifted(Vector3(0, 2, 0), Vector3(5, 3, 7));  // y = 3, normal normalised
    EXPECT_TRUE(lifted.normal == Vector3::up());
    // The stored distance is -Dot(normal, point), here -3, so a point at y = 5 is 5 - 3 = 2 above
    // the plane.
    EXPECT_FLOAT_EQ(lifted.distance, -3.0f);
    EXPECT_FLOAT_EQ(lifted.GetDistanceToPoint(Vector3(1, 5, 1)), 2.0f);
    EXPECT_TRUE(lifted.GetSide(Vector3(0, 4, 0)));
    // A point on the plane is not on the positive side, so SameSide groups it with the points
    // below.
    EXPECT_FALSE(lifted.GetSide(Vector3(0, 3, 0)));
    EXPECT_TRUE(lifted.SameSide(Vector3(0, 0, 0), Vector3(0, 3, 0)));
    EXPECT_FALSE(lifted.SameSide(Vector3(0, 0, 0), Vector3(0, 4, 0)));
    EXPECT_TRUE(lifted.ClosestPointOnPlane(Vector3(1, 9, 2)) == Vector3(1, 3, 2));
    // Flipping negates the normal and the distance together, which keeps the same set of points on
    // the plane.
    const Plane f = lifted.flipped();
    EXPECT_TRUE(f.normal == Vector3::down());
    EXPECT_FLOAT_EQ(f.distance, 3.0f);
}

TEST(Plane, TranslateAddsTheNormalComponentToTheDistance) {
    // The engine's rule: the distance grows by Dot(normal, v), so the plane itself moves by -v. Frustum
    // widening relies on it: a left plane translated by world right moves further left.
    const Plane ground(Vector3::up(), 0.0f);
    // Only the part of the vector along the normal counts: the 5 along x has no effect and the 1
    // along y raises the distance from 0 to 1, so the plane is now at y = -1.
    const Plane moved = Plane::Translate(ground, Vector3(5, 1, 0));
    EXPECT_FLOAT_EQ(moved.distance, 1.0f);
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(Vector3(0, -1, 0)), 0.0f);
}

struct ContainsCase {
    Vector2 point;
    bool inside;
};

class RectContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, LeftAndBottomInclusiveRightAndTopExclusive) {
    const Rect r(0, 0, 10, 5);
    EXPECT_EQ(r.Contains(GetParam().point), GetParam().inside) << GetParam().point;
    // The Vector3 overload ignores z, so the large depth must not change the answer.
    EXPECT_EQ(r.Contains(Vector3(GetParam().point.x, GetParam().point.y, 99.0f)), GetParam().inside);
}

// Half-open edges let adjacent rectangles share a border without both claiming a point on it.
INSTANTIATE_TEST_SUITE_P(Edges, RectContains,
                         ::testing::Values(ContainsCase{{0, 0}, true},       // bottom-left corner
                                           ContainsCase{{0, 2.5f}, true},    // left edge
                                           ContainsCase{{5, 0}, true},       // bottom edge
                                           ContainsCase{{10, 2.5f}, false},  // right edge
                                           ContainsCase{{5, 5}, false},      // top edge
                                           ContainsCase{{10, 5}, false},     // top-right corner
                                           ContainsCase{{9.999f, 4.999f}, true},
                                           ContainsCase{{-0.001f, 2.5f}, false},
                                           ContainsCase{{5, -0.001f}, false}));

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r(0, 0, 10, 5);
    r.SetXMin(2);
    // Moving the left edge to 2 keeps the right edge at 10, so the width shrinks to 8.
    EXPECT_EQ(r, Rect(2, 0, 8, 5));
    r.SetYMax(7);
    EXPECT_EQ(r, Rect(2, 0, 8, 7));
    r.SetMin(Vector2(4, 1));
    EXPECT_EQ(r.max(), Vector2(10, 7));
    // Setting the centre keeps the size: the rectangle is 6 by 6 at this point, so its corner goes
    // to (-3, -3).
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-3, -3, 6, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Rect, OverlapsAndInverseRects) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edges only
    // Negative sizes make this cover 0 to 10 with the edges swapped. The plain test would need x
    // >= 10 and x < 0 at once, so it fails until the extra argument allows inverse rectangles.
    const Rect inverted(10, 10, -10, -10);
    EXPECT_FALSE(inverted.Contains(Vector3(5, 5, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 5, 0), true));
    EXPECT_FALSE(a.Overlaps(inverted));
    EXPECT_TRUE(a.Overlaps(inverted, true));
}

TEST(Rect, NormalizedCoordinates) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 1.0f)), Vector2(60, 70));
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(2.0f, -1.0f)), Vector2(110, 20));  // clamped
    // Inverse of the mapping above: (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5.
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(35, 45)), Vector2(0.25f, 0.5f));
}

TEST(Bounds, ContainmentGrowthAndDistance) {
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));  // faces count as inside
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    // Growing to include a point moves only the faces that need it. Min x stays at -1 and max x
    // becomes 3, so the centre shifts to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min() == Vector3(-1, -1, -1));
    EXPECT_TRUE(b.max() == Vector3(3, 1, 1));
    EXPECT_TRUE(b.center == Vector3(1, 0, 0));
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(b.max() == Vector3(3, 6, 1));
    // The amount is added to the full size, half on each side: (4, 7, 2) becomes (6, 9, 4), and
    // max x goes from 3 to 4.
    b.Expand(2.0f);
    EXPECT_TRUE(b.size() == Vector3(6, 9, 4));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));  // touching at x = 4
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(6, 0, 0), Vector3(1, 1, 1))));

    const Bounds unit(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(unit.ClosestPoint(Vector3(5, 0.5f, -3)) == Vector3(1, 0.5f, -1));
    EXPECT_TRUE(unit.ClosestPoint(Vector3(0.2f, 0.3f, 0.4f)) == Vector3(0.2f, 0.3f, 0.4f));
    // The nearest point of the box is (1, 1, 0), so the squared distance is 3 * 3 + 4 * 4 = 25.
    // From inside it is 0.
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3(4, 5, 0)), 25.0f);
    EXPECT_EQ(unit.SqrDistance(Vector3::zero()), 0.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    float distance = 0.0f;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::right()), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    // The box lies behind this ray; the infinite line would cross it, but that is not a hit.
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left()), distance));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 3, 0), Vector3::right()), distance));
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero(), Vector3::up()), distance));
    EXPECT_FLOAT_EQ(distance, -1.0f);  // from inside: back to where the line entered
}

}  // namespace
}  // namespace engine
