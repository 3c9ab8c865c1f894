#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/PathTypes.h"

namespace engine {

// Points in path records are written as [x, y, z] so authored path files stay short.
using PathPoint = std::array<float, 3>;

inline Vector3 ToVector3(const PathPoint& p) { return {p[0], p[1], p[2]}; }
inline PathPoint ToPathPoint(const Vector3& v) { return {v.x, v.y, v.z}; }

// A Bezier path as a data asset record. Either `points` holds the whole chain (anchor, control, control,
// anchor, ...; a closed path ends on the two controls that lead back to the first anchor), or `points`
// is empty and `anchors` holds only the anchors, the controls then being placed automatically for a
// smooth curve through them.
struct BezierPathData {
    std::vector<PathPoint> points;
    std::vector<PathPoint> anchors;
    bool isClosed = false;
    PathSpace space = PathSpace::xyz;

    friend bool operator==(const BezierPathData&, const BezierPathData&) = default;
};
BOOST_DESCRIBE_STRUCT(BezierPathData, (), (points, anchors, isClosed, space))

// A vertex path (a polyline) as a data asset record. `normals` (the up direction at each point) and
// `tangents` (the direction of travel at each point) are optional: when given they need one entry per
// point; without normals they are worked out from the space, and without tangents the direction along
// the path is that of the straight segment the distance falls on.
struct VertexPathData {
    std::vector<PathPoint> points;
    std::vector<PathPoint> normals;
    std::vector<PathPoint> tangents;
    bool isClosed = false;
    PathSpace space = PathSpace::xyz;

    friend bool operator==(const VertexPathData&, const VertexPathData&) = default;
};
BOOST_DESCRIBE_STRUCT(VertexPathData, (), (points, normals, tangents, isClosed, space))

}  // namespace engine
