#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"

namespace engine {

// Holds an authored Bezier path on a scene object and hands out its vertex path, laid out in the
// object's space (the path moves and turns with the object).
//
// The designer field `m_BezierPath` is the path as data, so templates and scenes author it like any
// other field; code may also set a built BezierPath. The vertex path is rebuilt lazily whenever the data
// changed since the last build. Data that does not make a path logs one error naming the object and the
// fault, and `path()` then answers none.
class PathCreator : public MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PathCreator)
public:
    PathCreator();

    // The path as built from the current data (none while the data is malformed).
    const BezierPath* bezierPath();
    void SetBezierPath(const BezierPath& path);
    // The vertex path in this object's space; the same shared object until the data changes.
    std::shared_ptr<const VertexPath> path();

    // Flattening settings for the vertex path (see VertexPath).
    float m_MaxAngleError = VertexPath::kDefaultMaxAngleError;
    float m_MinVertexDistance = 0.0f;
    BezierPathData m_BezierPath;

    BOOST_DESCRIBE_CLASS(PathCreator, (MonoBehaviour), (m_BezierPath, m_MaxAngleError, m_MinVertexDistance),
                         (), ())

private:
    void Refresh();

    std::optional<BezierPath> built_;
    std::shared_ptr<const VertexPath> vertexPath_;
    std::optional<BezierPathData> builtFrom_;
    float builtAngle_ = 0.0f;
    float builtMinDistance_ = 0.0f;
    std::string lastError_;
};

// Registers the path components by name for templates and scenes.
void RegisterPathTypes();

}  // namespace engine
