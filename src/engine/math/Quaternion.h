#pragma once

#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the engine's left-handed space. Angles are in degrees; Euler angles apply z first, then
// x, then y (roll, pitch, yaw), all about the fixed axes.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // A default-constructed quaternion is the identity rather than the engine's all-zero value, which
    // is no rotation at all and poisons every product it enters.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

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
                throw std::out_of_range("Invalid Quaternion index!");
        }
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // The rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler angles of this rotation, each in [0, 360); pitch (x) comes back within [0, 90] or
    // [270, 360). At the poles (pitch of +-90) the roll is folded into the yaw and reads 0.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Angle in [0, 360] and a unit axis; the identity reports 0 about the x axis.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // The rotation that turns forward onto `forward` with its up as close to `up` as possible. A zero
    // forward gives the identity; a forward parallel to up gives the shortest turn from forward to it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
        *this = LookRotation(view, up);
    }
    // The shortest rotation taking the direction `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component-wise blend along the shorter arc, normalised; Lerp clamps t to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative step turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, 0 when they are equal by operator==.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // A quaternion too short to carry a direction normalises to the identity.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // Applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a point.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
        const float x2 = q.x * 2.0f;
        const float y2 = q.y * 2.0f;
        const float z2 = q.z * 2.0f;
        const float xx = q.x * x2;
        const float yy = q.y * y2;
        const float zz = q.z * z2;
        const float xy = q.x * y2;
        const float xz = q.x * z2;
        const float yz = q.y * z2;
        const float wx = q.w * x2;
        const float wy = q.w * y2;
        const float wz = q.w * z2;
        return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    // Equal rotations: q and -q describe the same rotation, so the sign of the dot product is ignored.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float dot = Dot(a, b);
        return (dot < 0.0f ? -dot : dot) > 1.0f - kEpsilon;
    }
};

}  // namespace engine
