/*
 * Provides the four-component float vector, with arithmetic, interpolation and projection that
 * treat w like the other three components. Many functions are built from a few others: lengths and
 * equality go through sqrMagnitude(), and Project through Dot. Operators and static functions
 * return new values, while Set, Scale, Normalize and the compound assignments change the object.
 * Implicit conversions to and from Vector2 and Vector3 let it stand in for the smaller types, at
 * the cost of silently losing components.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Nothing here divides by w or gives it a special role. Default construction sets all four
// components to 0.
struct Vector4 {
    // Serves as both the shortest length that normalized() accepts and the distance tolerance of
    // operator==.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0. When the vector stands for a position in homogeneous coordinates, w = 1 has
    // to be given explicitly.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Implicit both ways, as in the engine: missing components are 0, extra ones are dropped.
    constexpr Vector4(const Vector3& v)
        : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT(google-explicit-constructor)
    // C++ applies at most one user-defined conversion implicitly, so going from Vector2 through
    // Vector3 would not work; this direct constructor is needed.
    constexpr Vector4(const Vector2& v)
        : x(v.x), y(v.y), z(0.0f), w(0.0f) {}                 // NOLINT(google-explicit-constructor)
    constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT(google-explicit-constructor)
    // Direct for the same reason: the route through Vector3 would take two conversions.
    constexpr operator Vector2() const { return {x, y}; }     // NOLINT(google-explicit-constructor)

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                Mathf::NegativeInfinity};
    }

    // Indices 0 to 3 map to x, y, z and w, and the returned reference allows writing; any other
    // index throws.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    // Delegates to the non-const version for the range check, then returns the value, leaving the
    // const object untouched.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // The length includes w, so (0, 3, 0, 4) has length 5.
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Vectors shorter than kEpsilon have no direction and normalise to zero.
    Vector4 normalized() const {
        const float mag = magnitude();
        // All four components are divided by the same length, so w changes as well; this is not a
        // perspective divide.
        return mag > kEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    void Scale(const Vector4& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }

    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // With t held in [0, 1], the result never goes beyond a or b apart from rounding.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Blends w too, and extrapolates when t is outside [0, 1].
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 delta = target - current;
        const float sqDist = delta.sqrMagnitude();
        // Snaps to target once it is within reach. The separate zero test is needed for a negative
        // maxDistanceDelta, which would otherwise reach the division below with a distance of 0.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // Evaluated left to right: the division makes a unit vector, which is then scaled to the
        // step. From zero to (0, 0, 0, 8) with a step of 2, the result is (0, 0, 0, 2).
        return current + delta / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Picks each component separately, so the result can mix components of a and b.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // Zero when onNormal is zero.
    static constexpr Vector4 Project(const Vector4& a, const Vector4& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Tested before the division, as sqrMag is the divisor.
        if (sqrMag < Mathf::Epsilon) return zero();
        // onNormal need not be of unit length: for a = (1, 2, 3, 4) and onNormal = (0, 0, 0, 2)
        // the scale is 8 / 4 = 2, giving (0, 0, 0, 4).
        return onNormal * (Dot(a, onNormal) / sqrMag);
    }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    // Scales w along with the rest, so a homogeneous position with w = 1 does not keep it.
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // The divisor must be non-zero; there is no fallback as in normalized().
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    // For two homogeneous positions with w = 1 the difference has w = 0, as a direction should,
    // whereas their sum has w = 2.
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator/(const Vector4& a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    // Approximate, as the engine compares vectors: closer than 1e-5.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // Differences add up over all four components: 0.000006 in each makes a distance of
        // 0.000012 and so unequal, while the same difference in only two gives about 0.0000085 and
        // counts as equal.
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
};

}  // namespace engine
