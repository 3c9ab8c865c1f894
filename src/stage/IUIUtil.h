#pragma once

// The UI utility the stage side uses to put a screen element over a world position.

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class IUIUtil {
public:
    virtual ~IUIUtil() = default;
    // worldPos projected to the screen by worldCamera, then into rect's local coordinates through
    // uiCamera; (x, y, 0).
    virtual engine::Vector3 WorldToUILocalPoint(const engine::Camera* worldCamera,
                                                const engine::Camera* uiCamera,
                                                const engine::RectTransform* rect,
                                                const engine::Vector3& worldPos) const = 0;
};
