#pragma once

#include <array>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// The battle area the camera can show while it slides sideways within ±limitX as it follows the fighter:
// its corners on the battle plane, the widened far corners, and the planes that bound every point any of
// those camera positions can see (with a small margin).
class BattleLimitData {
public:
    // The camera slid to the left limit, then to the right one.
    std::array<engine::Vector3, 2> camLimitPositions{};
    // Top-left, top-right, bottom-right, bottom-left on the battle plane.
    std::array<engine::Vector3, 4> cornersInBattlePlane{};
    // The far clip plane's corners in the same order, widened by limitX on each side.
    std::array<engine::Vector3, 4> cornersOfCamFarClipPlane{};
    // Left, right, bottom, top, near, far; empty until CalcData.
    std::vector<engine::Plane> frustumPlanes;

    // How far the four side planes are pushed outwards.
    static constexpr float kPlaneMargin = 0.05f;

    void CalcData(const engine::Camera& cam, const engine::Plane& battlePlane, float limitX);
    // Inside every plane; nothing is inside before the first CalcData.
    bool IsPointInFrustum(const engine::Vector3& point) const;
};
