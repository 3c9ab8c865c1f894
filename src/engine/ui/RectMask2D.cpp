#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera,
                                                              m_Padding);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::RectMask2D)
