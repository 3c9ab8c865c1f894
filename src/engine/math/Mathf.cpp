#include "engine/math/Mathf.h"

#include <array>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap fit of exp(-x), good enough for the step sizes a frame produces.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Passing the target would make it oscillate; land on it instead. The velocity is zeroed directly
    // rather than derived from the step, which would be 0/0 for a zero time step.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace {

// A fixed shuffle of 0..255, doubled so lookups of (i + 1) never need wrapping. Any permutation serves;
// this one comes from a xorshift generator with a constant seed so the noise is the same on every run.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t s = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const size_t j = s % static_cast<uint32_t>(i + 1);
        const uint8_t t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[j];
        p[j] = t;
    }
    for (size_t i = 0; i < 256; ++i) p[i + 256] = p[i];
    return p;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Saturating keeps huge or non-finite inputs defined; only the low 8 bits pick the lattice cell.
    const size_t xi = static_cast<size_t>(static_cast<uint64_t>(Math::SaturatingToInt64(fx)) & 255u);
    const size_t yi = static_cast<size_t>(static_cast<uint64_t>(Math::SaturatingToInt64(fy)) & 255u);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = Fade(xf);
    const float v = Fade(yf);

    const uint8_t aa = kPerm[kPerm[xi] + yi];
    const uint8_t ab = kPerm[kPerm[xi] + yi + 1];
    const uint8_t ba = kPerm[kPerm[xi + 1] + yi];
    const uint8_t bb = kPerm[kPerm[xi + 1] + yi + 1];

    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    const float n = LerpUnclamped(x1, x2, v);  // within [-1, 1] for these gradients
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace engine
