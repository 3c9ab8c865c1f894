#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class BattleUtil {
public:
    // Where the camera sees a world point on the battle plane: the camera ray through the point's viewport
    // position meets the plane there. A ray that misses the plane (parallel, or the plane behind the
    // camera) leaves the point as it was.
    static engine::Vector3 CalcPosInPlane(const engine::Camera& camera, const engine::Plane& inPlane,
                                          const engine::Vector3& worldPos);
};
