#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A rect scaled to nothing on either axis covers no point of the screen, though the inverse of its
// degenerate matrix would put every point at its pivot.
bool HasNoArea(const RectTransform* rect) {
    const Vector3 scale = rect->lossyScale();
    return Mathf::Approximately(scale.x, 0.0f) || Mathf::Approximately(scale.y, 0.0f);
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // Overlay: the screen lies in the z = 0 plane; looking along +z from well in front of it.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera != nullptr) {
        const Vector3 p = camera->WorldToScreenPoint(worldPoint);
        return Vector2(p.x, p.y);
    }
    return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    if (rect == nullptr) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect->rotation() * Vector3::back(), rect->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) {
        // Overlay screen points are a line through the screen, not a view: a rect behind the ray's
        // start is still under the point. Only a plane seen edge-on is missed.
        if (camera != nullptr || Mathf::Approximately(Vector3::Dot(ray.direction(), plane.normal), 0.0f))
            return false;
    }
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    if (rect == nullptr || HasNoArea(rect)) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera, const Vector4& padding) {
    if (rect == nullptr || HasNoArea(rect)) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    r.x += padding.x;
    r.y += padding.y;
    r.width -= padding.x + padding.z;
    r.height -= padding.y + padding.w;
    return r.Contains(local);
}

}  // namespace engine
