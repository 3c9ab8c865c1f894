/*
 * Builds the Bezier path and its vertex path from the authored record on demand. The accessors and
 * the setter all go through Refresh, which does nothing while the record and both settings equal
 * those of the last build.
 */
#include "engine/path/PathCreator.h"

#include <stdexcept>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"

namespace engine {

PathCreator::PathCreator() { m_BezierPath = BezierPath().ToData(); }

void PathCreator::Refresh() {
    if (builtFrom_ && *builtFrom_ == m_BezierPath && builtAngle_ == m_MaxAngleError &&
        builtMinDistance_ == m_MinVertexDistance) {
        return;
    }
    // Noted before the attempt, so malformed data is not built again on each call until something
    // changes.
    builtFrom_ = m_BezierPath;
    builtAngle_ = m_MaxAngleError;
    builtMinDistance_ = m_MinVertexDistance;
    built_.reset();
    vertexPath_.reset();
    try {
        built_ = BezierPath::FromData(m_BezierPath);
        vertexPath_ =
            std::make_shared<const VertexPath>(*built_, transform(), m_MaxAngleError, m_MinVertexDistance);
        lastError_.clear();
    } catch (const std::exception& e) {
        // The vertex path can fail after the Bezier path succeeded; clearing it keeps both absent
        // together.
        built_.reset();
        // Once per distinct fault: the path is asked for every frame by whatever follows it.
        if (lastError_ != e.what()) {
            lastError_ = e.what();
            Debug::LogError("PathCreator '" + name() + "': " + lastError_, this);
        }
    }
}

const BezierPath* PathCreator::bezierPath() {
    Refresh();
    // Points into the member, so a later rebuild invalidates it.
    return built_ ? &*built_ : nullptr;
}

void PathCreator::SetBezierPath(const BezierPath& path) {
    m_BezierPath = path.ToData();
    Refresh();
}

std::shared_ptr<const VertexPath> PathCreator::path() {
    Refresh();
    return vertexPath_;
}

void RegisterPathTypes() { ComponentTypes::Register<PathCreator>(); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::PathCreator)
