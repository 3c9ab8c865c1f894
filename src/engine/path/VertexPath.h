#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathData.h"
#include "engine/path/PathTypes.h"

namespace engine {

// A path as a polyline: the form that moving things follow. Queries take a distance along the path (or
// a time, the distance as a share of the length) and an end rule for distances beyond either end.
//
// The points are kept in the space of an optional transform: while that transform lives, every point,
// direction and rotation comes back moved and turned with it (its scale stretches the points, but the
// distances and the length are measured along the stored points). Without a transform, or once it has
// been destroyed, the stored points are world points.
//
// Directions: a path built from a Bezier path turns smoothly, blending the curve's own direction between
// neighbouring points; a path built from plain points runs straight along each segment unless its data
// gives tangents. Rotations look along the direction with the path's normal as up. Under the Reverse rule
// the direction is still the path's own (it does not turn round on the way back).
class VertexPath {
public:
    // Largest turn, in degrees, that a straight segment may stand in for when a Bezier path is flattened.
    static constexpr float kDefaultMaxAngleError = 0.3f;

    // An empty path: no points, length 0; every query answers the origin and the identity.
    VertexPath() = default;
    // Flattens the curve; segments are not made shorter than minVertexDistance.
    explicit VertexPath(const BezierPath& bezierPath, Transform* transform = nullptr,
                        float maxAngleError = kDefaultMaxAngleError, float minVertexDistance = 0.0f);
    // From plain points; throws std::invalid_argument for fewer than two points or bad counts.
    VertexPath(std::vector<Vector3> points, bool isClosed, PathSpace space = PathSpace::xyz,
               Transform* transform = nullptr);
    static VertexPath FromData(const VertexPathData& data, Transform* transform = nullptr);
    VertexPathData ToData() const;

    float length() const { return length_; }
    bool isClosedLoop() const { return closed_; }
    PathSpace space() const { return space_; }
    int32_t NumPoints() const { return static_cast<int32_t>(localPoints_.size()); }
    const std::vector<Vector3>& localPoints() const { return localPoints_; }
    const std::vector<Vector3>& localNormals() const { return localNormals_; }
    // Distance from the start to each point (a closed path has one more entry: the way back to the start).
    const std::vector<float>& cumulativeLengthAtEachVertex() const { return cumulative_; }
    Vector3 GetPoint(int32_t index) const;

    Transform* transform() const { return transform_.get(); }
    void SetTransform(Transform* transform) { transform_ = transform; }

    // The distance the end rule makes of `distance`, within [0, length]. Not a number counts as 0; an
    // infinite distance clamps under Stop and counts as 0 under the other rules.
    float ResolveDistance(float distance, EndOfPathInstruction end) const;

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // As above, but `fallback` when the path has no direction to look along (fewer than two distinct
    // points).
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end,
                                     const Quaternion& fallback) const;

    // t is the share of the length: 0 the start, 1 the end.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The point of the path nearest to a world point, and how far along the path it lies.
    Vector3 GetClosestPointOnPath(const Vector3& worldPoint) const;
    float GetClosestDistanceAlongPath(const Vector3& worldPoint) const;
    float GetClosestTimeOnPath(const Vector3& worldPoint) const;

private:
    struct Place {
        int32_t segment = 0;  // from point `segment` to the next (wrapping on a closed path)
        float t = 0.0f;       // share of that segment
    };
    void Build();
    void BuildNormals();
    int32_t NumSegments() const;
    int32_t NextIndex(int32_t i) const { return (i + 1) % NumPoints(); }
    Place Locate(float resolvedDistance) const;
    Vector3 LocalPointAt(const Place& at) const;
    Vector3 LocalDirectionAt(const Place& at) const;
    Vector3 LocalNormalAt(const Place& at) const;
    Vector3 ToWorldPoint(const Vector3& local) const;
    Vector3 ToWorldDirection(const Vector3& local) const;
    bool HasDirection() const { return hasDirection_; }
    void ClosestPlace(const Vector3& worldPoint, Place& best, Vector3& bestPoint) const;

    std::vector<Vector3> localPoints_;
    std::vector<Vector3> localTangents_;  // empty: straight segments
    std::vector<Vector3> localNormals_;
    std::vector<Vector3> segmentDirections_;
    std::vector<float> cumulative_;
    float length_ = 0.0f;
    bool closed_ = false;
    bool hasDirection_ = false;
    PathSpace space_ = PathSpace::xyz;
    Ptr<Transform> transform_;
};

}  // namespace engine
