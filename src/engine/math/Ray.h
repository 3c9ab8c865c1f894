/*
 * Gives rays in 3D and 2D as an origin plus a direction, with a point at a chosen distance along
 * them. Constructors and setters pass the direction through normalized(), which lets GetPoint
 * treat its argument as a real length.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A half-line from an origin along a unit direction; the direction is normalised on every write.
class Ray {
public:
    // The default direction already has unit length and is stored as it stands; normalized() is
    // not constexpr.
    constexpr Ray() : direction_(0.0f, 0.0f, 1.0f) {}
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    void SetOrigin(const Vector3& v) { origin_ = v; }
    const Vector3& direction() const { return direction_; }
    void SetDirection(const Vector3& v) { direction_ = v.normalized(); }

    // A negative distance gives a point behind the origin.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

class Ray2D {
public:
    constexpr Ray2D() : direction_(1.0f, 0.0f) {}
    // A direction too short to normalise is stored as zero, and GetPoint then stays at the origin.
    Ray2D(const Vector2& origin, const Vector2& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector2& origin() const { return origin_; }
    void SetOrigin(const Vector2& v) { origin_ = v; }
    const Vector2& direction() const { return direction_; }
    void SetDirection(const Vector2& v) { direction_ = v.normalized(); }

    Vector2 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector2 origin_;
    Vector2 direction_;
};

}  // namespace engine
