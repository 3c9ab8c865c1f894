/*
 * Checks the camera helpers that take the camera position as an argument, and those that measure
 * the frustum at a distance. Rays are cast against planes given by a normal and a distance. A miss
 * has two forms: ViewportToPlanePoint returns the ray's origin, while ScreenToPlanePoint returns
 * false and leaves the output alone. The frustum results are checked against each other and
 * against the camera's own projection.
 */
#include <gtest/gtest.h>

#include "foundation/CameraExtensions.h"
#include "foundation/CameraTestSupport.h"

using Common::CameraExtensions;
using engine::Camera;
using engine::Plane;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(CameraHelpersTest, PlanePointsComeFromTheGivenCameraPosition) {
    Camera* cam = MakeCamera(Vector3(0, 10, 0), Vector3(90, 0, 0));  // looking straight down
    const Plane ground(Vector3::up(), 0.0f);
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(0, 10, 0), ground),
        Vector3(0, 0, 0));
    // The camera still stands at x = 0; the ray starts from the passed position, so the hit moves
    // to x = 3.
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(3, 10, 0), ground),
        Vector3(3, 0, 0));
    // Looking up, away from the plane: the ray's origin.
    ExpectNear(
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.5f, 0), Vector3(3, -10, 0), ground),
        Vector3(3, -10, 0));
}

TEST_F(CameraHelpersTest, AParallelRayMissesAndLeavesThePoint) {
    Camera* cam = MakeCamera(Vector3(0, 1, 0), Vector3::zero());  // looking along +z
    Vector3 point(7, 7, 7);
    const Vector3 centre(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0.0f);
    // At height 1 and running along z, the ray keeps its distance from the plane y = 0 and does
    // not meet it.
    EXPECT_FALSE(CameraExtensions::ScreenToPlanePoint(*cam, point, centre, Vector3(0, 1, 0),
                                                      Plane(Vector3::up(), 0.0f)));
    EXPECT_EQ(point, Vector3(7, 7, 7));
    // Normal (0, 0, -1) with distance 5 is the plane z = 5, which the ray from (0, 1, 0) meets at
    // (0, 1, 5).
    EXPECT_TRUE(CameraExtensions::ScreenToPlanePoint(*cam, point, centre, Vector3(0, 1, 0),
                                                     Plane(Vector3::back(), 5.0f)));
    ExpectNear(point, Vector3(0, 1, 5));
}

TEST_F(CameraHelpersTest, ViewportProjectionAndFrustumCorners) {
    Camera* cam = MakeCamera(Vector3::zero(), Vector3::zero());
    ExpectNear(CameraExtensions::WorldToViewportPoint(*cam, Vector3(0, 0, 5), Vector3::zero()),
               Vector3(0.5f, 0.5f, 5));
    // Seen from one unit to the right, a point one unit right lies straight ahead.
    ExpectNear(CameraExtensions::WorldToViewportPoint(*cam, Vector3(1, 0, 5), Vector3(1, 0, 0)),
               Vector3(0.5f, 0.5f, 5));

    const engine::Vector2 size = CameraExtensions::GetFrustumSize(*cam, 10.0f);
    const auto corners = CameraExtensions::GetFOVCorners(*cam, 10.0f);
    // The corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left.
    ExpectNear(corners[1] - corners[0], Vector3(size.x, 0, 0));
    ExpectNear(corners[1] - corners[2], Vector3(0, size.y, 0));
    ExpectNear(corners[3], Vector3(-size.x / 2, -size.y / 2, 10));
    // The top-right corner is where the viewport's top-right corner lies at that distance.
    ExpectNear(corners[1], cam->ViewportToWorldPoint(Vector3(1, 1, 10)), 1e-2f);
}

}  // namespace
