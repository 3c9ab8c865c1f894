/*
 * Works out what a camera sliding sideways between two limits can show, then answers point tests
 * against it. CalcData fills the limit positions, the corners and the planes in one pass, and
 * IsPointInFrustum reads only the planes. The results are a snapshot, so CalcData must run again
 * when the camera or the limit changes.
 */
#include "battle/core/BattleLimitData.h"

#include "engine/core/Transform.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "foundation/CameraExtensions.h"

using engine::Vector3;

void BattleLimitData::CalcData(const engine::Camera& cam, const engine::Plane& battlePlane, float limitX) {
    // The corners take the camera as centred on x = 0: both slid positions sit at ±limitX and the left
    // corners mirror the right ones.
    const Vector3 camPos = cam.transform()->position();
    camLimitPositions[0] = Vector3(-limitX, camPos.y, camPos.z);
    camLimitPositions[1] = Vector3(limitX, camPos.y, camPos.z);

    const Vector3 topRight = Common::CameraExtensions::ViewportToPlanePoint(
        cam, Vector3(1.0f, 1.0f, 0.0f), camLimitPositions[1], battlePlane);
    const Vector3 bottomRight = Common::CameraExtensions::ViewportToPlanePoint(
        cam, Vector3(1.0f, 0.0f, 0.0f), camLimitPositions[1], battlePlane);
    cornersInBattlePlane[0] = Vector3(-topRight.x, topRight.y, topRight.z);
    cornersInBattlePlane[1] = topRight;
    cornersInBattlePlane[2] = bottomRight;
    cornersInBattlePlane[3] = Vector3(-bottomRight.x, bottomRight.y, bottomRight.z);

    const std::array<Vector3, 4> far = Common::CameraExtensions::GetFOVCorners(cam, cam.farClipPlane());
    const Vector3 widen(limitX, 0.0f, 0.0f);
    // Corners 0 and 3 move left, 1 and 2 right: with a limitX of 2, x = -10 becomes -12 and x = 10
    // becomes 12.
    cornersOfCamFarClipPlane[0] = far[0] - widen;
    cornersOfCamFarClipPlane[1] = far[1] + widen;
    cornersOfCamFarClipPlane[2] = far[2] + widen;
    cornersOfCamFarClipPlane[3] = far[3] - widen;

    // The planes instead come from the camera's actual pose, slid along its own x axis.
    const engine::Matrix4x4 projection = cam.projectionMatrix();
    const engine::Matrix4x4 view = cam.worldToCameraMatrix();
    // Moving the camera right shifts the scene left in view space, hence the negative translation
    // for the right-hand pose.
    const auto slidRight = engine::GeometryUtility::CalculateFrustumPlanes(
        projection * engine::Matrix4x4::Translate(-widen) * view);
    const auto slidLeft = engine::GeometryUtility::CalculateFrustumPlanes(
        projection * engine::Matrix4x4::Translate(widen) * view);
    frustumPlanes.assign(slidRight.begin(), slidRight.end());
    // The left-slid camera sees furthest left and the right-slid one furthest right, so taking one
    // side plane from each encloses both views.
    frustumPlanes[0] = slidLeft[0];

    // The near and far planes get no margin.
    frustumPlanes[0].Translate(Vector3::right() * kPlaneMargin);
    frustumPlanes[1].Translate(Vector3::left() * kPlaneMargin);
    frustumPlanes[2].Translate(Vector3::forward() * kPlaneMargin);
    frustumPlanes[3].Translate(Vector3::back() * kPlaneMargin);
}

bool BattleLimitData::IsPointInFrustum(const Vector3& point) const {
    // Without this test the loop would have nothing to reject and would accept any point.
    if (frustumPlanes.empty()) return false;
    for (const engine::Plane& plane : frustumPlanes)
        if (!plane.GetSide(point)) return false;
    return true;
}
