#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "engine/math/Math.h"

namespace engine {

// Single-precision maths with the engine's conventions (angles in degrees where it says so). The
// transcendental functions go through double and back, as the engine's own wrappers do, so results match
// to the last bit rather than depending on the C library's float variants.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive float, a denormal. Comparisons against it rely on denormals being kept.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Abs(float f) { return std::fabs(f); }
    // The magnitude of the most negative int does not fit; it wraps to itself instead of overflowing.
    static int32_t Abs(int32_t value) {
        return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values) { return Fold(values, true); }
    static constexpr int32_t Min(std::initializer_list<int32_t> values) { return Fold(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Fold(values, false); }
    static constexpr int32_t Max(std::initializer_list<int32_t> values) { return Fold(values, false); }

    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float newBase) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(newBase)));
    }
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    // Half to even: Round(0.5) == 0, Round(1.5) == 2, Round(2.5) == 2.
    static float Round(float f) { return static_cast<float>(Math::Round(static_cast<double>(f))); }
    // The conversions saturate: NaN gives 0, values beyond the int range give the nearest limit.
    static int32_t CeilToInt(float f) { return Math::SaturatingToInt32(std::ceil(static_cast<double>(f))); }
    static int32_t FloorToInt(float f) { return Math::SaturatingToInt32(std::floor(static_cast<double>(f))); }
    static int32_t RoundToInt(float f) { return Math::ConvertToInt32(static_cast<double>(f)); }

    // 1 for zero (and for positive values), -1 otherwise.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) {
        return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float deltaAngle = DeltaAngle(current, target);
        if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
        return MoveTowards(current, current + deltaAngle, maxDelta);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target. currentVelocity persists between calls; maxSpeed limits
    // the speed (pass Infinity for none). When a step would pass the target it lands on it and stops.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // Equal within a millionth of the larger magnitude, or within 8 denormal steps near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Only positive powers of two qualify (the engine's bit test would also accept 0).
    static constexpr bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value; 0 for value <= 0 and for values past 2^30, whose next power of
    // two does not fit an int.
    static constexpr int32_t NextPowerOfTwo(int32_t value) {
        if (value <= 0 || value > (1 << 30)) return 0;
        uint32_t v = static_cast<uint32_t>(value) - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int32_t>(v + 1u);
    }
    // The nearer of the powers of two around value; ties go up. 0 for value <= 0.
    static constexpr int32_t ClosestPowerOfTwo(int32_t value) {
        if (value <= 0) return 0;
        if (value > (1 << 30)) return 1 << 30;
        const int32_t next = NextPowerOfTwo(value);
        const int32_t prev = next >> 1;
        return (value - prev < next - value) ? prev : next;
    }

    // Deterministic 2-D gradient noise in [0, 1]; integer lattice points give 0.5.
    static float PerlinNoise(float x, float y);

private:
    template <typename T>
    static constexpr T Fold(std::initializer_list<T> values, bool least) {
        if (values.size() == 0) return T{0};
        T result = *values.begin();
        for (T v : values) {
            if (least ? v < result : v > result) result = v;
        }
        return result;
    }
};

}  // namespace engine
