/*
 * Keeps the points of a line and derives its width and boxes from them. SetPositionCount fixes the
 * number of points first; the position setters only overwrite points that already exist.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

void LineRenderer::SetPositionCount(int32_t count) {
    // The clamp comes before the cast because a negative count would become a huge size_t.
    m_Positions.resize(static_cast<size_t>(std::max(count, 0)), Vector3::zero());
}

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                            std::to_string(positionCount()) + " points).",
                        this);
        return;
    }
    m_Positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                            std::to_string(positionCount()) + " points).",
                        this);
        return Vector3::zero();
    }
    return m_Positions[static_cast<size_t>(index)];
}

int32_t LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    // Never resizes: 5 positions given to a 3-point line set 3 and return 3, while 2 given leave
    // the third point as it was.
    const size_t n = std::min(positions.size(), m_Positions.size());
    std::copy_n(positions.begin(), n, m_Positions.begin());
    return static_cast<int32_t>(n);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 and 3 with multiplier 2 give 2 * 2 = 4 at t = 0.5.
    return Mathf::Lerp(m_StartWidth, m_EndWidth, t) * m_WidthMultiplier;
}

Bounds LineRenderer::localBounds() const { return BoundsOfPoints(m_Positions); }

Bounds LineRenderer::bounds() const {
    // World-space points are already placed, so applying the object's transform would move them
    // twice.
    return m_UseWorldSpace ? BoundsOfPoints(m_Positions) : ToWorld(BoundsOfPoints(m_Positions));
}

Bounds BoundsOfPoints(const std::vector<Vector3>& points) {
    if (points.empty()) return Bounds();
    // Starting from the first point, not zero, keeps the origin out of the box.
    Vector3 lo = points.front();
    Vector3 hi = lo;
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::LineRenderer)
