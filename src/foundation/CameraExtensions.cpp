/*
 * Converts between viewport or screen points and world points, and measures the camera's frustum.
 * The two plane queries share CastFrom, which moves the camera's ray to the given position before
 * casting. The frustum sizes come from the vertical field of view and the aspect ratio.
 */
#include "foundation/CameraExtensions.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace Common {

using engine::Mathf;
using engine::Vector3;

namespace {
bool CastFrom(engine::Ray ray, const Vector3& cameraPosition, const engine::Plane& plane, Vector3& hit) {
    ray.SetOrigin(cameraPosition);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) {
        // On a miss the origin is still written, as ViewportToPlanePoint returns it without
        // looking at the result.
        hit = ray.origin();
        return false;
    }
    hit = ray.GetPoint(enter);
    return true;
}
}  // namespace

Vector3 CameraExtensions::ViewportToPlanePoint(const engine::Camera& cam, const Vector3& viewportPoint,
                                               const Vector3& cameraPosition, const engine::Plane& plane) {
    Vector3 hit;
    CastFrom(cam.ViewportPointToRay(viewportPoint), cameraPosition, plane, hit);
    return hit;
}

bool CameraExtensions::ScreenToPlanePoint(const engine::Camera& cam, Vector3& point,
                                          const Vector3& screenPoint, const Vector3& cameraPosition,
                                          const engine::Plane& plane) {
    Vector3 hit;
    if (!CastFrom(cam.ScreenPointToRay(screenPoint), cameraPosition, plane, hit)) return false;
    point = hit;
    return true;
}

Vector3 CameraExtensions::WorldToViewportPoint(const engine::Camera& cam, const Vector3& point,
                                               const Vector3& cameraPosition) {
    // Moving the point the opposite way equals moving the camera. With the camera at x 2, asked
    // about x 5, a point at x 6 becomes 3, still 1 to the side.
    const Vector3 moved = point + (cam.transform()->position() - cameraPosition);
    const Vector3 v = cam.worldToCameraMatrix().MultiplyPoint3x4(moved);
    const engine::Vector4 c = cam.projectionMatrix() * engine::Vector4(v.x, v.y, v.z, 1.0f);
    // Dividing by w gives -1 to 1 inside the view, which is mapped to 0 to 1. View space looks
    // down negative z, hence the sign.
    return Vector3(c.x / c.w * 0.5f + 0.5f, c.y / c.w * 0.5f + 0.5f, -v.z);
}

// For example, a 90 degree field of view at distance 10 is 20 high, and 30 wide at aspect 1.5.
engine::Vector2 CameraExtensions::GetFrustumSize(const engine::Camera& cam, float distance) {
    const float height = 2.0f * distance * Mathf::Tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    return engine::Vector2(height * cam.aspect(), height);
}

std::array<Vector3, 4> CameraExtensions::GetFOVCorners(const engine::Camera& cam, float distance) {
    const engine::Transform* t = cam.transform();
    const float h = Mathf::Tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad) * distance;
    const float w = h * cam.aspect();
    const Vector3 p = t->position();
    const Vector3 r = t->right(), u = t->up(), f = t->forward();
    return {p - r * w + u * h + f * distance, p + r * w + u * h + f * distance,
            p + r * w - u * h + f * distance, p - r * w - u * h + f * distance};
}

}  // namespace Common
