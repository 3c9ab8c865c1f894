/*
 * Records where an object has been as a list of points stamped with game time. The constructor
 * registers the trail with the current engine's RenderWorld; StepFrame then drops expired points
 * from the front and appends the object's position at the back. Points added by hand go to the
 * back with the same clock, which keeps the list oldest first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace engine {

TrailRenderer::TrailRenderer() { detail::RegisterWithWorld(this, &detail::RenderWorld::trails); }

double TrailRenderer::Now() {
    Engine* e = Engine::CurrentOrNull();
    return e != nullptr ? e->time().time : 0.0;
}

Vector3 TrailRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("TrailRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                            std::to_string(positionCount()) + " points).",
                        this);
        return Vector3::zero();
    }
    return points_[static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.position);
    return out;
}

// Moves a point but keeps its birth time, so it still expires when it would have.
void TrailRenderer::SetPosition(int32_t index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("TrailRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                            std::to_string(positionCount()) + " points).",
                        this);
        return;
    }
    points_[static_cast<size_t>(index)].position = position;
}

void TrailRenderer::AddPosition(const Vector3& position) { points_.push_back({position, Now()}); }

void TrailRenderer::AddPositions(const std::vector<Vector3>& positions) {
    // One clock reading for the whole batch makes its points expire together.
    const double now = Now();
    for (const Vector3& p : positions) points_.push_back({p, now});
}

// Overrides bounds() rather than localBounds() because the points are already world positions and
// must not go through the object's transform again.
Bounds TrailRenderer::bounds() const { return BoundsOfPoints(GetPositions()); }

void TrailRenderer::StepFrame() {
    // A disabled or inactive trail does not age either: its points stay until the first step after
    // it is switched back on.
    if (!m_Enabled || gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    const double now = Now();
    // Ageing first, so a trail that stood still longer than its time is empty before the new point goes in.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].born > static_cast<double>(m_Time)) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    // A trail that stops emitting still ages, so it fades out from its oldest end.
    if (!m_Emitting) return;
    const Vector3 here = transform()->position();
    // Distance is measured from the newest point, including one added by hand. With a minimum of
    // 0, a still object adds a point every step.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= m_MinVertexDistance) {
        if (points_.size() == points_.capacity()) {
            // At most one point a frame lives for the trail's time: room for that at this frame's length
            // is taken at once, so a pooled trail stops growing its buffer after its first flight.
            Engine* e = Engine::CurrentOrNull();
            const double dt = e != nullptr ? e->time().deltaTime : 0.0;
            // A time of 5 at a 0.25 second frame gives 20 frames, so room for at least 22 points.
            // The zero check avoids a division by zero, and the cap limits what a tiny frame can
            // ask for.
            const double frames = dt > 0.0 ? std::min(static_cast<double>(m_Time) / dt, 4096.0) : 0.0;
            points_.reserve(std::max(points_.size() * 2, static_cast<size_t>(frames) + 2));
        }
        points_.push_back({here, now});
    }
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::TrailRenderer)
