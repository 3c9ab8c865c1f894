#pragma once

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// A collider's shape placed in the world for one query or one physics step. Boxes keep their own axes (an
// oriented box); spheres and capsules only need a centre line and a radius, since they are round.
struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box: unit axes
    Vector3 half;                                                             // box: half extents on its axes
    float radius = 0.0f;                                                      // sphere and capsule
    Vector3 a, b;  // capsule: ends of the centre line

    static WorldShape Box(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    static WorldShape Sphere(const Matrix4x4& localToWorld, const Vector3& center, float radius);
    // Only the centre and radius of Sphere(), for a caller that keeps no shape.
    static void PlaceSphere(const Matrix4x4& localToWorld, const Vector3& center, float radius,
                            Vector3& worldCenter, float& worldRadius);
    // direction 0, 1 or 2: the local axis the capsule runs along.
    static WorldShape Capsule(const Matrix4x4& localToWorld, const Vector3& center, float radius,
                              float height, int32_t direction);

    Bounds bounds() const;
    // The minimum and maximum corners of bounds(), without the centre and extents round trip.
    void MinMax(Vector3& min, Vector3& max) const;
    bool Contains(const Vector3& p) const;
    // The point itself when inside, else the nearest point of the surface.
    Vector3 ClosestPoint(const Vector3& p) const;
    // A ray starting inside the shape does not hit it. `direction` must be of unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    bool IsFinite() const;
};

// Whether the two shapes touch or overlap (touching counts).
bool Overlap(const WorldShape& s, const WorldShape& t);

// Squared distance between the segments p0-p1 and q0-q1.
float SegmentSegmentSqrDistance(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);
// The point of the segment a-b nearest to p.
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

}  // namespace engine::detail
