#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// Colour and alpha keyed separately over time 0..1. Blend interpolates between neighbouring keys; Fixed
// holds each key's value over the stretch that ends at it (so a time takes the first key at or after it).
class Gradient {
public:
    // White throughout: white at 0 and 1, alpha 1 at 0 and 1.
    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    void SetColorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    // t is clamped to [0, 1]; before the first key its value holds, after the last key likewise. No
    // colour keys read as white, no alpha keys as opaque.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
