/*
 * Implements the longer Vector3 operations: interpolation along an arc and one step of a damped
 * spring. Slerp clamps t and hands over to SlerpUnclamped. SmoothDamp keeps no state of its own;
 * it reads and updates the caller's currentVelocity, so each moving value needs its own velocity
 * variable.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lenA = a.magnitude();
    const float lenB = b.magnitude();
    // A zero vector has no direction to turn from or to.
    if (lenA < kEpsilon || lenB < kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    const float length = lenA + (lenB - lenA) * t;
    const float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // For nearly parallel directions the perpendicular part computed below is almost zero and
    // would normalise badly; a straight blend is accurate enough at such small angles.
    if (dot > 1.0f - 1e-6f) return LerpUnclamped(dirA, dirB, t).normalized() * length;

    Vector3 toward;
    if (dot < -1.0f + 1e-6f) {
        // Opposite directions: every great circle joins them, take one through a fixed perpendicular.
        toward = Cross(dirA, up());
        // The cross product with up vanishes when dirA is vertical, and right is then
        // perpendicular. Going from up to down, toward becomes (0, 0, -1), and t = 0.5 passes
        // through it.
        if (toward.sqrMagnitude() < 1e-6f) toward = Cross(dirA, right());
        toward.Normalize();
    } else {
        // Removing the part of dirB along dirA leaves the perpendicular that, with dirA, spans the
        // plane of the turn.
        toward = (dirB - dirA * dot).normalized();
    }
    const float angle = Mathf::Acos(dot) * t;
    // For a = (1, 0, 0), b = (0, 2, 0) and t = 0.5, the angle is 45 degrees and the length 1.5,
    // giving about (1.06, 1.06, 0).
    return (dirA * Mathf::Cos(angle) + toward * Mathf::Sin(angle)) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    float changeZ = current.z - target.z;
    // Saved before target is overwritten below; the overshoot test needs the real target.
    const Vector3 originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    const float maxChangeSq = maxChange * maxChange;
    const float sqrMag = changeX * changeX + changeY * changeY + changeZ * changeZ;
    // All three components shrink by the same ratio, so the limit keeps the direction of the
    // change.
    if (sqrMag > maxChangeSq) {
        const float mag = std::sqrt(sqrMag);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
        changeZ = changeZ / mag * maxChange;
    }
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    target.z = current.z - changeZ;

    // Computed before currentVelocity is updated, since both the new velocity and the output
    // depend on the velocity at the start of the step.
    const float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    const float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    const float tempZ = (currentVelocity.z + omega * changeZ) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
    currentVelocity.z = (currentVelocity.z - omega * tempZ) * exp;

    Vector3 output(target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp,
                   target.z + (changeZ + tempZ) * exp);

    // Past the target when the step's end lies beyond it as seen from the start: land on it and stop.
    const Vector3 toTarget = originalTo - current;
    const Vector3 beyond = output - originalTo;
    if (toTarget.x * beyond.x + toTarget.y * beyond.y + toTarget.z * beyond.z > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
