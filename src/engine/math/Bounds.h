#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: its centre and half its size. Every test counts the faces as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& v) { extents = v * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    constexpr Vector3 max() const { return center + extents; }
    void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    void SetMinMax(const Vector3& newMin, const Vector3& newMax) {
        extents = (newMax - newMin) * 0.5f;
        center = newMin + extents;
    }

    bool Contains(const Vector3& point) const;
    // Grows to include the point or the box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by amount on every axis (half of it on each side).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, otherwise the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    // 0 inside.
    float SqrDistance(const Vector3& point) const;
    // Distance along the ray to where it enters the box. A ray starting inside reports the (negative)
    // distance back to where its line entered.
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;

    // Approximate, through the vectors' comparison.
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace engine
