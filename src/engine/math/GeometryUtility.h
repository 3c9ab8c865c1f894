#pragma once

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

struct GeometryUtility {
    // The six planes bounding what a world-to-clip matrix can see, in the order left, right, bottom, top,
    // near, far, with unit normals pointing into the volume.
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, Plane planes[6]);
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::array<Plane, 6>& planes);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);

    // False only when the box lies wholly on the negative side of one of the planes, so a box near a
    // corner of the volume can pass while outside it (the usual conservative culling test).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
