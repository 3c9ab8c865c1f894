#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The pair of keys around t and the blend weight between them (0 selects the first, 1 the second).
template <typename Key>
struct Span {
    const Key* from;
    const Key* to;
    float weight;
};

template <typename Key>
Span<Key> Locate(const std::vector<Key>& keys, float t, GradientMode mode) {
    const Key* first = &keys.front();
    const Key* last = &keys.back();
    if (!(t > first->time)) return {first, first, 0.0f};
    if (t >= last->time) return {last, last, 0.0f};
    // The first key strictly after t; the one before it is at or before t.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key* to = &*next;
    const Key* from = &*(next - 1);
    if (mode == GradientMode::Fixed) {
        // A key's value covers the stretch that ends at it, its own time included.
        return from->time == t ? Span<Key>{from, from, 0.0f} : Span<Key>{to, to, 0.0f};
    }
    const float length = to->time - from->time;
    return {from, to, length > 0.0f ? (t - from->time) / length : 1.0f};
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    SortByTime(keys);
    colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    SortByTime(keys);
    alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color result = Color::white();
    if (!colorKeys_.empty()) {
        const Span<GradientColorKey> s = Locate(colorKeys_, t, mode_);
        result = Color::LerpUnclamped(s.from->color, s.to->color, s.weight);
    }
    float alpha = 1.0f;
    if (!alphaKeys_.empty()) {
        const Span<GradientAlphaKey> s = Locate(alphaKeys_, t, mode_);
        alpha = Mathf::LerpUnclamped(s.from->alpha, s.to->alpha, s.weight);
    }
    result.a = alpha;
    return result;
}

}  // namespace engine
