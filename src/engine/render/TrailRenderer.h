#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind a moving object. Once per frame, after all movement (Engine::Phase::LateUpdate), an
// enabled and emitting trail on an active object adds the object's world position as a point when it lies
// at least `minVertexDistance` from the newest point (the first point always goes in), and drops points
// older than `time` seconds of scaled time. Points are world positions, oldest first.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(TrailRenderer)
public:
    TrailRenderer();

    float time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float minVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float v) { m_MinVertexDistance = v; }
    bool emitting() const { return m_Emitting; }
    void SetEmitting(bool v) { m_Emitting = v; }
    // Kept for the game to read; the object is not destroyed when its trail runs out.
    bool autodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool v) { m_Autodestruct = v; }
    float widthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float v) { m_WidthMultiplier = v; }
    float startWidth() const { return m_StartWidth; }
    void SetStartWidth(float v) { m_StartWidth = v; }
    float endWidth() const { return m_EndWidth; }
    void SetEndWidth(float v) { m_EndWidth = v; }
    Color startColor() const { return m_StartColor; }
    void SetStartColor(const Color& c) { m_StartColor = c; }
    Color endColor() const { return m_EndColor; }
    void SetEndColor(const Color& c) { m_EndColor = c; }

    int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
    // An index outside the points is reported and answers the origin.
    Vector3 GetPosition(int32_t index) const;
    std::vector<Vector3> GetPositions() const;
    void SetPosition(int32_t index, const Vector3& position);
    // Adds a point now, whatever its distance from the last one.
    void AddPosition(const Vector3& position);
    void AddPositions(const std::vector<Vector3>& positions);
    // Removes every point: the trail starts again from where the object is next seen.
    void Clear() { points_.clear(); }

    Bounds bounds() const override;

    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    bool m_Emitting = true;
    bool m_Autodestruct = false;
    float m_WidthMultiplier = 1.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_EndColor{1.0f, 1.0f, 1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(TrailRenderer, (Renderer),
                         (m_Time, m_MinVertexDistance, m_Emitting, m_Autodestruct, m_WidthMultiplier,
                          m_StartWidth, m_EndWidth, m_StartColor, m_EndColor),
                         (), ())

private:
    friend struct detail::RenderWorld;
    struct Point {
        Vector3 position;
        double born;  // scaled game time
    };
    void StepFrame();
    static double Now();

    std::vector<Point> points_;
};

}  // namespace engine
