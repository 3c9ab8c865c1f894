/*
 * Provides the two-component float vector that the rays, rectangles and larger vectors build on.
 * Instances are plain values: operators and static functions return new vectors, while Set, Scale,
 * Normalize and the compound assignments change the object in place. Operations that need a
 * direction divide by a length, so they first test for a length near zero. Only SmoothDamp is
 * defined out of line, and it also writes to the velocity passed in by the caller.
 */
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// Default construction gives (0, 0). With up() as +y and right() as +x, counter-clockwise turns
// are positive.
struct Vector2 {
    // Shared by normalized() as the shortest usable length and by operator== as the distance
    // tolerance, so a change here affects both.
    static constexpr float kEpsilon = 0.00001f;
    // Lower limit for the product of two lengths in Angle, far smaller than kEpsilon so that short
    // vectors still have an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    // Every finite component is smaller, so a running Min can start from this value;
    // negativeInfinity() serves Max in the same way.
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Returns a reference, so v[1] = 2 writes y. Any index other than 0 or 1 throws, negative ones
    // included.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    // Reuses the switch above through const_cast. The object is only read, and the float is
    // returned by value, so a const vector cannot be changed through it.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Needs no square root, which makes it the cheaper choice for comparing lengths, provided the
    // other side is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors shorter than kEpsilon have no direction and normalise to zero.
    Vector2 normalized() const {
        const float mag = magnitude();
        // The comparison is strict, so a length of exactly kEpsilon also gives zero.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    void Scale(const Vector2& s) {
        x *= s.x;
        y *= s.y;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // The square root of the product of both squared lengths equals |from| * |to|, with one
        // root instead of two.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1 or -1, where the arc cosine is NaN, hence the
        // clamp. For (1, 0) and (1, 1) it is 1 / 1.414 = 0.707, which gives 45 degrees.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when turning from `from` to `to` is counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the z component of the 3D cross product: (1, 0) to (0, 1) gives 1
        // and so 90, the reverse gives -1 and so -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside [0, 1] extrapolate: from (0, 0) to (10, 0) with t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        const float sqDist = dx * dx + dy * dy;
        // The zero test comes first because a negative maxDistanceDelta skips the second test, and
        // the division by dist below needs a non-zero distance.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float dist = std::sqrt(sqDist);
        // From (0, 0) to (3, 4) with a step of 1, dist is 5 and the result is (0.6, 0.8). A
        // negative step moves away from target.
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // A zero vector never passes this test, so mag is non-zero below. For (3, 4) and maxLength
        // 2, 25 > 4 and the result is (1.2, 1.6).
        if (sqrMag > maxLength * maxLength) {
            const float mag = std::sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    // inNormal must have unit length, as the factor is not divided by its square. (1, -1) against
    // (0, 1) has dot -1 and factor 2, giving (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    // Rotated a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Same spring as Mathf::SmoothDamp, with the speed limit and overshoot guard on the whole vector.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Approximate, as the engine compares vectors: closer than 1e-5.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        // Squared distance is compared with the squared tolerance. The relation is not transitive:
        // x values 0, 0.000008 and 0.000016 match their neighbours, but the first and last differ.
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
};

}  // namespace engine
