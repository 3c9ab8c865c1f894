#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner (x, y) and its size. The edge setters move one edge
// and keep the opposite one, as the engine's do.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    void SetXMin(float v) {
        const float oldXMax = xMax();
        x = v;
        width = oldXMax - x;
    }
    void SetYMin(float v) {
        const float oldYMax = yMax();
        y = v;
        height = oldYMax - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    void SetPosition(const Vector2& v) {
        x = v.x;
        y = v.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    void SetSize(const Vector2& v) {
        width = v.x;
        height = v.y;
    }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rectangle, keeping its size.
    void SetCenter(const Vector2& c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    void SetMin(const Vector2& v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    void SetMax(const Vector2& v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }

    // Half-open: the left and bottom edges are inside, the right and top edges are not. A rectangle
    // with a negative size contains nothing unless allowInverse.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    constexpr bool Contains(const Vector3& point, bool allowInverse) const {
        return allowInverse ? Normalized().Contains(point) : Contains(point);
    }
    // Open on every side: rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        return allowInverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
    }

    // (0, 0) is the minimum corner and (1, 1) the maximum; the coordinates are clamped to [0, 1].
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalizedCoords) {
        return {Mathf::Lerp(rect.x, rect.xMax(), normalizedCoords.x),
                Mathf::Lerp(rect.y, rect.yMax(), normalizedCoords.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x),
                Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    // Exact, unlike the vectors.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

private:
    // The same area with a non-negative size.
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

}  // namespace engine
