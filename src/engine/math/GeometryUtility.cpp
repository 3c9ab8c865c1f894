#include "engine/math/GeometryUtility.h"

#include <cmath>

namespace engine {

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, Plane planes[6]) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane of the rows.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(raw[i].x, raw[i].y, raw[i].z);
        const float len = n.magnitude();
        // A degenerate matrix leaves the plane as it comes rather than dividing by zero.
        const float inv = len > 0.0f ? 1.0f / len : 1.0f;
        planes[i].normal = n * inv;
        planes[i].distance = raw[i].w * inv;
    }
}

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, std::array<Plane, 6>& planes) {
    CalculateFrustumPlanes(m, planes.data());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    std::array<Plane, 6> planes;
    CalculateFrustumPlanes(m, planes.data());
    return planes;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's reach along the normal: the corner farthest on the positive side decides.
        const float reach = std::fabs(plane.normal.x) * bounds.extents.x +
                            std::fabs(plane.normal.y) * bounds.extents.y +
                            std::fabs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
