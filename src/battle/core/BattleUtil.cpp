/*
 * Slides a world point along the camera's line of sight onto a plane, by way of viewport space, so
 * that it keeps its place on screen.
 */
#include "battle/core/BattleUtil.h"

#include "engine/math/Ray.h"
#include "engine/render/Camera.h"

engine::Vector3 BattleUtil::CalcPosInPlane(const engine::Camera& camera, const engine::Plane& inPlane,
                                           const engine::Vector3& worldPos) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(worldPos);
    const engine::Ray ray = camera.ViewportPointToRay(viewport);
    float enter = 0.0f;
    if (inPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return worldPos;
}
