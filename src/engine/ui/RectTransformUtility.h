#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class RectTransform;

// Screen and rect conversions. `camera` is the canvas's camera; null stands for an overlay canvas,
// where screen pixels are world units.
class RectTransformUtility {
public:
    // Whether the screen point falls in the rect (half-open: left and bottom edges inside). `padding`
    // moves the edges inwards (left, bottom, right, top); negative values move them outwards.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera, const Vector4& padding);
    // The point of the rect's plane under the screen point, in the rect's space. False when the ray
    // misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
