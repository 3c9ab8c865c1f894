#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

// Clips the UI below it to its own rectangle. Headless nothing is drawn, so what the clipping shows is
// that a pointer only reaches the clipped elements inside the rectangle (every enabled mask above an
// element must contain the point).
class RectMask2D : public UIBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(RectMask2D)
public:
    // Insets of the clipping rectangle from the rect's edges (left, bottom, right, top); negative values
    // widen it.
    Vector4 padding() const { return m_Padding; }
    void SetPadding(const Vector4& p) { m_Padding = p; }

    // Whether a pointer at the screen point gets through this mask (always, while it is off).
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const;

private:
    Vector4 m_Padding;

    BOOST_DESCRIBE_CLASS(RectMask2D, (UIBehaviour), (), (), (m_Padding))
};

}  // namespace engine
