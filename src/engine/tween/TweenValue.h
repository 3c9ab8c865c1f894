/*
 * Holds tweened numbers, vectors and colours in one fixed array of four floats, so that tween
 * arithmetic needs a single code path. Of packs a typed value into the array, the operators work
 * on all four slots, and the As conversions or FromTweenValue read back as many slots as the type
 * has. Slots a type doesn't fill are zero, and sums, differences and finite scalings of such
 * values leave them at zero.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A tweened value of one to four floats: a number, a 2-, 3- or 4-vector or a colour. Tweens compute on
// this one form and convert at the getter and setter.
struct TweenValue {
    std::array<float, 4> v{0.0f, 0.0f, 0.0f, 0.0f};

    constexpr TweenValue() = default;
    // Not explicit, so a plain float converts to a value with the other three components at zero.
    constexpr TweenValue(float x, float y = 0.0f, float z = 0.0f, float w = 0.0f) : v{x, y, z, w} {}
    constexpr float operator[](size_t i) const { return v[i]; }
    // The index isn't checked: it must be 0 to 3.
    constexpr float& operator[](size_t i) { return v[i]; }

    friend constexpr TweenValue operator+(const TweenValue& a, const TweenValue& b) {
        return {a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]};
    }
    friend constexpr TweenValue operator-(const TweenValue& a, const TweenValue& b) {
        return {a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]};
    }
    friend constexpr TweenValue operator*(const TweenValue& a, float s) {
        return {a.v[0] * s, a.v[1] * s, a.v[2] * s, a.v[3] * s};
    }
    // Euclidean length over the first `dims` components.
    float Length(int32_t dims) const {
        float sum = 0.0f;
        // A dims above 4 stops at the fourth component, and 0 or less gives length 0. For (3, 4,
        // 0, 0) with dims 2 the sum is 9 + 16 = 25, so the length is 5.
        for (int32_t i = 0; i < dims && i < 4; ++i)
            sum += v[static_cast<size_t>(i)] * v[static_cast<size_t>(i)];
        return Mathf::Sqrt(sum);
    }

    static constexpr TweenValue Of(float f) { return {f}; }
    static constexpr TweenValue Of(const Vector2& a) { return {a.x, a.y}; }
    static constexpr TweenValue Of(const Vector3& a) { return {a.x, a.y, a.z}; }
    static constexpr TweenValue Of(const Vector4& a) { return {a.x, a.y, a.z, a.w}; }
    static constexpr TweenValue Of(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    constexpr float AsFloat() const { return v[0]; }
    constexpr Vector2 AsVector2() const { return {v[0], v[1]}; }
    constexpr Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    constexpr Vector4 AsVector4() const { return {v[0], v[1], v[2], v[3]}; }
    constexpr Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// How many components a value type has.
template <class T>
struct TweenDims;
// The primary template has no definition, so asking for the size of a type without a
// specialization fails to compile.
template <>
struct TweenDims<float> {
    static constexpr int32_t value = 1;
};
template <>
struct TweenDims<Vector2> {
    static constexpr int32_t value = 2;
};
template <>
struct TweenDims<Vector3> {
    static constexpr int32_t value = 3;
};
template <>
struct TweenDims<Vector4> {
    static constexpr int32_t value = 4;
};
template <>
struct TweenDims<Color> {
    static constexpr int32_t value = 4;
};

template <class T>
T FromTweenValue(const TweenValue& value) {
    // The type is chosen at compile time. Color is the fallback branch, so a new value type needs
    // its own branch before it.
    if constexpr (std::is_same_v<T, float>)
        return value.AsFloat();
    else if constexpr (std::is_same_v<T, Vector2>)
        return value.AsVector2();
    else if constexpr (std::is_same_v<T, Vector3>)
        return value.AsVector3();
    else if constexpr (std::is_same_v<T, Vector4>)
        return value.AsVector4();
    else
        return value.AsColor();
}

}  // namespace engine
