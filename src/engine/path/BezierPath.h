#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/PathData.h"
#include "engine/path/PathTypes.h"

namespace engine {

// A chain of cubic Bezier segments. The points run anchor, control, control, anchor, ...: an open path
// of n segments has 3n + 1 points; a closed path has 3n, its last two controls bending the closing
// segment back into the first anchor. Points of a flat path are kept in its plane.
//
// Malformed input (a wrong point count, a non-finite coordinate) throws std::invalid_argument naming
// what is wrong; a path that exists is always well formed.
class BezierPath {
public:
    // How far along the distance to a neighbouring anchor an automatic control sits.
    static constexpr float kAutoControlLength = 0.3f;

    // A straight open segment from (0, 0, 0) to (0, 0, 10).
    BezierPath();
    BezierPath(std::vector<Vector3> points, bool isClosed, PathSpace space = PathSpace::xyz);
    // A smooth path through the anchors, with the controls placed automatically.
    static BezierPath FromAnchors(const std::vector<Vector3>& anchors, bool isClosed,
                                  PathSpace space = PathSpace::xyz);
    // From a data record (full point chain, or anchors only when `points` is empty).
    static BezierPath FromData(const BezierPathData& data);
    BezierPathData ToData() const;

    bool isClosed() const { return closed_; }
    PathSpace space() const { return space_; }
    const std::vector<Vector3>& points() const { return points_; }
    int32_t NumPoints() const { return static_cast<int32_t>(points_.size()); }
    int32_t NumSegments() const;
    int32_t NumAnchorPoints() const;
    Vector3 GetPoint(int32_t index) const;
    Vector3 GetAnchorPoint(int32_t anchorIndex) const;
    // Moves one point (anchor or control), flattened into the path's plane.
    void SetPoint(int32_t index, const Vector3& point);
    // The four points of a segment: start anchor, its control, the end's control, end anchor.
    std::array<Vector3, 4> GetPointsInSegment(int32_t segment) const;

    // Position and first derivative on a segment at t in [0, 1].
    Vector3 Evaluate(int32_t segment, float t) const;
    Vector3 Derivative(int32_t segment, float t) const;

private:
    void Validate() const;
    Vector3 Flatten(const Vector3& v) const;
    int32_t WrapIndex(int32_t index) const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::xyz;
};

}  // namespace engine
