/*
 * Provides the three-component float vector for positions and directions, along with the geometry
 * built on it: angles, projections, reflection and interpolation. Most operations are small inline
 * functions that return new values; Set, Scale, Normalize and the compound assignments modify the
 * object itself. Dot and Cross are the base for the angle and projection functions, which test for
 * near-zero lengths before they divide. Slerp, SlerpUnclamped and SmoothDamp are defined out of
 * line. Implicit conversions link the type to Vector2, so overloads that take either type need
 * care.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A point or direction in the engine's left-handed space: x right, y up, z forward.
struct Vector3 {
    // Used by normalized(), by operator== and by SlerpUnclamped to detect vectors without a
    // direction; changing it shifts all three.
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of two lengths, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Vectors convert both ways implicitly, as in the engine: z is 0 on the way in and dropped on the
    // way out.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
    // Because each type converts to the other, a mixed sum such as Vector3 + Vector2 matches both
    // operator+ overloads equally well and does not compile; convert the Vector2 explicitly with
    // Vector3(v).
    constexpr operator Vector2() const { return {x, y}; }             // NOLINT(google-explicit-constructor)

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Gives write access by index, 0 to 2 for x to z; any other index throws.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    // Shares the range check of the non-const version and returns a copy, so the cast never leads
    // to a write.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // For comparisons, square the other side as well: a length under 5 is sqrMagnitude() < 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors shorter than kEpsilon have no direction and normalise to zero.
    Vector3 normalized() const {
        const float mag = magnitude();
        // The test also avoids dividing by zero. Code that needs a unit vector must allow for a
        // zero result.
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    void Scale(const Vector3& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }

    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The result is perpendicular to both inputs, and zero when they are parallel. Order matters:
    // Cross(forward(), right()) is up(), and swapping the arguments negates it.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // Equals |from| * |to|, so neither input has to be normalised.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Keeps rounding from taking the cosine outside [-1, 1], where the arc cosine is NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when the turn from `from` to `to` is a positive rotation about `axis` (the sense of
    // Quaternion::AngleAxis): SignedAngle(forward, right, up) == 90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis supplies only the sign; the size is the full angle between the vectors, not the
        // angle seen along the axis. The length of axis therefore has no effect on the size.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping keeps the result between a and b: t = 1.5 gives the same vector as t = 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        const float dz = target.z - current.z;
        const float sqDist = dx * dx + dy * dy + dz * dz;
        // Arriving returns target itself, so repeated calls end exactly there instead of closing
        // in with rounding errors. The zero test also protects the division below when
        // maxDistanceDelta is negative.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float dist = std::sqrt(sqDist);
        // From (1, 0, 0) to (1, 0, 10) a step of 4 gives (1, 0, 4), and a step of -4 gives (1, 0,
        // -4).
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
                current.z + dz / dist * maxDistanceDelta};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Taken per component: with Max, it gives the opposite corners of the box that encloses two
    // points.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // Comparing squares means the root is taken only for vectors that must be shortened.
        // Direction is kept, and shorter vectors come back unchanged.
        if (sqrMag > maxLength * maxLength) {
            const float mag = std::sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
        }
        return v;
    }
    // Expects a unit normal, unlike Project and ProjectOnPlane, which divide by its squared
    // length. The part of inDirection along the normal is reversed and the rest kept: (1, -1, 0)
    // against up() gives (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    // Zero when onNormal is zero.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Guards the division by sqrMag below.
        if (sqrMag < Mathf::Epsilon) return zero();
        const float dot = Dot(v, onNormal);
        // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2,
        // 0, 0) has dot 6 and sqrMag 4, giving (3, 0, 0).
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }
    // v itself when planeNormal is zero.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) return v;
        const float dot = Dot(v, planeNormal);
        // Subtracts what Project would return, so the two results add up to v apart from rounding.
        // For (3, 4, 0) and normal (0, 2, 0), y becomes 4 - 2 * 8 / 4 = 0.
        return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
                v.z - planeNormal.z * dot / sqrMag};
    }
    // Turns a towards b as directions and blends their lengths linearly; t is clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // A t outside [0, 1] turns past the ends, and the length is extrapolated in the same way. If
    // either vector is nearly zero, it falls back to LerpUnclamped.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Critically damped spring towards target: currentVelocity persists between calls, the change per
    // call is limited to maxSpeed * smoothTime (pass Mathf::Infinity for no limit), and a step that would
    // pass the target lands on it and zeroes the velocity.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    // Expects a non-zero d; unlike normalized(), it has no fallback.
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Approximate, as the engine compares vectors: closer than 1e-5.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float dz = a.z - b.z;
        // The tolerance applies to the distance between the two points, not to each component.
        // Being approximate, equality is not transitive, which makes it unsuitable for matching
        // hash keys.
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }
};

}  // namespace engine
