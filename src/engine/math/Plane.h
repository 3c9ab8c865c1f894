#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0. The normal is kept at unit length by the
// constructors and setters; the positive side is the one it points to.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal follows Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        *this = Plane(inNormal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }

    Plane flipped() const { return Plane(-normal, -distance); }
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    // The engine's translation adds Dot(normal, v) to the distance, which moves the plane by -v. Callers
    // that widen frustum planes rely on exactly this.
    static Plane Translate(const Plane& plane, const Vector3& v) {
        Plane p = plane;
        p.Translate(v);
        return p;
    }
    void Translate(const Vector3& v) { distance += Vector3::Dot(normal, v); }

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // Both strictly on the positive side or both on the other side (a point on the plane counts as the
    // other side).
    bool SameSide(const Vector3& a, const Vector3& b) const {
        const float da = GetDistanceToPoint(a);
        const float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // Where the ray meets the plane. False when the ray runs parallel (enter is 0) or the plane lies
    // behind its origin (enter is the negative distance back to it).
    bool Raycast(const Ray& ray, float& enter) const {
        const float vdot = Vector3::Dot(ray.direction(), normal);
        const float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace engine
