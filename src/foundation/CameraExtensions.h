#pragma once

#include <array>

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Common {

// Camera maths for the battle camera, which may be asked about a position it is not at (a virtual camera
// position slid sideways): rays keep the camera's direction but start from that position.
class CameraExtensions {
public:
    // Where the ray through the viewport point, started at `cameraPosition`, meets the plane; the ray's
    // origin when it misses (parallel or pointing away).
    static engine::Vector3 ViewportToPlanePoint(const engine::Camera& cam,
                                                const engine::Vector3& viewportPoint,
                                                const engine::Vector3& cameraPosition,
                                                const engine::Plane& plane);
    // The same for a screen point; writes `point` only on a hit and answers whether there was one.
    static bool ScreenToPlanePoint(const engine::Camera& cam, engine::Vector3& point,
                                   const engine::Vector3& screenPoint, const engine::Vector3& cameraPosition,
                                   const engine::Plane& plane);
    // Viewport coordinates of the point as the camera would see it from `cameraPosition`; z is the
    // distance in front of the camera.
    static engine::Vector3 WorldToViewportPoint(const engine::Camera& cam, const engine::Vector3& point,
                                                const engine::Vector3& cameraPosition);
    // Width and height of the perspective frustum at that distance.
    static engine::Vector2 GetFrustumSize(const engine::Camera& cam, float distance);
    // Top-left, top-right, bottom-right and bottom-left of the frustum section at that distance.
    static std::array<engine::Vector3, 4> GetFOVCorners(const engine::Camera& cam, float distance);
};

}  // namespace Common
