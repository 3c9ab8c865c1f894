#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through points the game sets.
//
// Widths: `startWidth` and `endWidth` are the widths at the two ends and `widthMultiplier` scales both; each
// reads back what was set (the width actually drawn at a point is `WidthAt`). Points are world positions
// with `useWorldSpace`, positions in the object's space otherwise.
class LineRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(LineRenderer)
public:
    int32_t positionCount() const { return static_cast<int32_t>(m_Positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. A negative count is taken as 0.
    void SetPositionCount(int32_t count);
    // An index outside the points is reported and ignored.
    void SetPosition(int32_t index, const Vector3& position);
    Vector3 GetPosition(int32_t index) const;
    // Sets the first points (at most positionCount of them) and answers how many were set.
    int32_t SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return m_Positions; }

    float widthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float v) { m_WidthMultiplier = v; }
    float startWidth() const { return m_StartWidth; }
    void SetStartWidth(float v) { m_StartWidth = v; }
    float endWidth() const { return m_EndWidth; }
    void SetEndWidth(float v) { m_EndWidth = v; }
    // Drawn width at fraction t (0 = first point, 1 = last) of the line.
    float WidthAt(float t) const;
    Color startColor() const { return m_StartColor; }
    void SetStartColor(const Color& c) { m_StartColor = c; }
    Color endColor() const { return m_EndColor; }
    void SetEndColor(const Color& c) { m_EndColor = c; }
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool v) { m_UseWorldSpace = v; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool v) { m_Loop = v; }
    int32_t numCornerVertices() const { return m_NumCornerVertices; }
    void SetNumCornerVertices(int32_t v) { m_NumCornerVertices = v; }
    int32_t numCapVertices() const { return m_NumCapVertices; }
    void SetNumCapVertices(int32_t v) { m_NumCapVertices = v; }

    Bounds localBounds() const override;
    Bounds bounds() const override;

    std::vector<Vector3> m_Positions;
    float m_WidthMultiplier = 1.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_EndColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    int32_t m_NumCornerVertices = 0;
    int32_t m_NumCapVertices = 0;

    BOOST_DESCRIBE_CLASS(LineRenderer, (Renderer),
                         (m_Positions, m_WidthMultiplier, m_StartWidth, m_EndWidth, m_StartColor, m_EndColor,
                          m_UseWorldSpace, m_Loop, m_NumCornerVertices, m_NumCapVertices),
                         (), ())
};

// The box around points (no size for none).
Bounds BoundsOfPoints(const std::vector<Vector3>& points);

}  // namespace engine
