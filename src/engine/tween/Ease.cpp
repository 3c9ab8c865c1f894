/*
 * Turns elapsed time into an eased fraction and converts eases to and from text. EvaluateEase
 * divides time by duration, clamps the quotient to 0..1 and hands it to EaseUnit, which picks the
 * formula; the bounce, elastic and flash formulas lean on small helpers. The overload for curves
 * bypasses EaseUnit and samples the keys itself. Naming and parsing share one table indexed by
 * enumerator value. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <charconv>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas of the same steepness n, each shifted to its own centre and lifted so that
// neighbours meet at 1. Since n is d squared, the first reaches 1 at x = 1/d. The second reaches
// 0.5/d to each side of 1.5/d, so it rises 0.25 above its floor of 0.75; the later ones rise
// 0.0625 and 0.015625. Changing one constant alone opens a jump between arcs.
float OutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x < 1.0f / d) return n * x * x;
    if (x < 2.0f / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// Elastic shape parameters: the period as a fraction of the duration, the phase shift for the amplitude.
void ElasticParams(float amplitude, float period, float defaultPeriod, float& a, float& p, float& s) {
    // A period of 0 means none was given; replacing it also keeps the callers from dividing by
    // zero.
    p = period == 0.0f ? defaultPeriod : period;
    a = amplitude;
    if (a < 1.0f) {
        a = 1.0f;
        // Asin needs 1/a to be at most 1, so smaller amplitudes count as 1. A quarter period is
        // what the other branch would give at a = 1.
        s = p / 4.0f;
    } else {
        // This shift makes a * sin(s * 2pi / p) equal 1, so OutElastic starts at 1 - 1 = 0
        // whatever the amplitude. With a = 1.70158 and p = 0.3, s is about 0.03.
        s = p / kTwoPi * Mathf::Asin(1.0f / a);
    }
}

// A zigzag of `flashes` legs; each leg runs through `shape` (0..1 -> 0..1).
template <class Shape>
float Flash(float x, float overshoot, Shape shape) {
    // The default overshoot of 1.70158 rounds to 2 legs, out and back.
    const int32_t flashes = Mathf::Max(1, Mathf::RoundToInt(overshoot));
    const float scaled = x * static_cast<float>(flashes);
    int32_t leg = Mathf::FloorToInt(scaled);
    // At x = 1 the floor is one past the last leg; stepping back gives u = 1, the end of that leg.
    if (leg >= flashes) leg = flashes - 1;
    const float u = scaled - static_cast<float>(leg);
    const float v = shape(Mathf::Clamp01(u));
    // Odd legs run downwards. With 4 flashes and x = 0.3, scaled is 1.2, so leg 1 is at u = 0.2
    // and a linear shape gives 0.8.
    return leg % 2 == 0 ? v : 1.0f - v;
}

// Expects x within 0..1; outside it the circular eases could take the root of a negative number.
// The overshoot serves as amplitude for the elastic eases, and only those read the period.
float EaseUnit(Ease ease, float x, float overshoot, float period) {
    switch (ease) {
        case Ease::Unset:
            // Recurses once, because the default is a real ease; making Unset the default would
            // never return.
            return EaseUnit(EaseSettings::kDefaultEase, x, overshoot, period);
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1.0f - Mathf::Cos(x * kHalfPi);
        case Ease::OutSine:
            return Mathf::Sin(x * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (Mathf::Cos(kPi * x) - 1.0f);
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return -x * (x - 2.0f);
        case Ease::InOutQuad:
            if (x < 0.5f) return 2.0f * x * x;
            return -0.5f * ((2.0f * x - 1.0f) * (2.0f * x - 3.0f) - 1.0f);
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic: {
            const float y = x - 1.0f;
            return y * y * y + 1.0f;
        }
        case Ease::InOutCubic: {
            float y = x * 2.0f;
            if (y < 1.0f) return 0.5f * y * y * y;
            // The InOut powers share this pattern: y runs 0..2, and the second half moves it to
            // -1..0 so that the same power mirrors the first. At x = 0.75, y is -0.5 and the
            // result 0.9375.
            y -= 2.0f;
            return 0.5f * (y * y * y + 2.0f);
        }
        case Ease::InQuart:
            return x * x * x * x;
        case Ease::OutQuart: {
            const float y = x - 1.0f;
            return -(y * y * y * y - 1.0f);
        }
        case Ease::InOutQuart: {
            float y = x * 2.0f;
            if (y < 1.0f) return 0.5f * y * y * y * y;
            y -= 2.0f;
            return -0.5f * (y * y * y * y - 2.0f);
        }
        case Ease::InQuint:
            return x * x * x * x * x;
        case Ease::OutQuint: {
            const float y = x - 1.0f;
            return y * y * y * y * y + 1.0f;
        }
        case Ease::InOutQuint: {
            float y = x * 2.0f;
            if (y < 1.0f) return 0.5f * y * y * y * y * y;
            y -= 2.0f;
            return 0.5f * (y * y * y * y * y + 2.0f);
        }
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at x = 0, so the exact start is set by
            // hand. OutExpo does the same at its end.
            return x == 0.0f ? 0.0f : Mathf::Pow(2.0f, 10.0f * (x - 1.0f));
        case Ease::OutExpo:
            return x == 1.0f ? 1.0f : 1.0f - Mathf::Pow(2.0f, -10.0f * x);
        case Ease::InOutExpo: {
            if (x == 0.0f) return 0.0f;
            if (x == 1.0f) return 1.0f;
            const float y = x * 2.0f;
            if (y < 1.0f) return 0.5f * Mathf::Pow(2.0f, 10.0f * (y - 1.0f));
            return 0.5f * (2.0f - Mathf::Pow(2.0f, -10.0f * (y - 1.0f)));
        }
        case Ease::InCirc:
            return -(Mathf::Sqrt(1.0f - x * x) - 1.0f);
        case Ease::OutCirc: {
            const float y = x - 1.0f;
            return Mathf::Sqrt(1.0f - y * y);
        }
        case Ease::InOutCirc: {
            float y = x * 2.0f;
            if (y < 1.0f) return -0.5f * (Mathf::Sqrt(1.0f - y * y) - 1.0f);
            y -= 2.0f;
            return 0.5f * (Mathf::Sqrt(1.0f - y * y) + 1.0f);
        }
        case Ease::InElastic: {
            if (x == 0.0f || x == 1.0f) return x;
            float a = 0.0f, p = 0.0f, s = 0.0f;
            ElasticParams(overshoot, period, 0.3f, a, p, s);
            const float y = x - 1.0f;
            return -(a * Mathf::Pow(2.0f, 10.0f * y) * Mathf::Sin((y - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (x == 0.0f || x == 1.0f) return x;
            float a = 0.0f, p = 0.0f, s = 0.0f;
            ElasticParams(overshoot, period, 0.3f, a, p, s);
            return a * Mathf::Pow(2.0f, -10.0f * x) * Mathf::Sin((x - s) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (x == 0.0f || x == 1.0f) return x;
            float a = 0.0f, p = 0.0f, s = 0.0f;
            ElasticParams(overshoot, period, 0.45f, a, p, s);
            const float y = x * 2.0f - 1.0f;
            // Both halves give 0.5 at y = 0, where the shifted sine times a is -1.
            if (y < 0.0f) return -0.5f * (a * Mathf::Pow(2.0f, 10.0f * y) * Mathf::Sin((y - s) * kTwoPi / p));
            return a * Mathf::Pow(2.0f, -10.0f * y) * Mathf::Sin((y - s) * kTwoPi / p) * 0.5f + 1.0f;
        }
        case Ease::InBack:
            // Negative while x is below overshoot / (overshoot + 1), about 0.63 at the default,
            // with the lowest point near -0.1.
            return x * x * ((overshoot + 1.0f) * x - overshoot);
        case Ease::OutBack: {
            const float y = x - 1.0f;
            return y * y * ((overshoot + 1.0f) * y + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the dip; at the default, the
            // scaled value of about 2.595 keeps it near 0.1.
            const float s = overshoot * 1.525f;
            float y = x * 2.0f;
            if (y < 1.0f) return 0.5f * (y * y * ((s + 1.0f) * y - s));
            y -= 2.0f;
            return 0.5f * (y * y * ((s + 1.0f) * y + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            if (x < 0.5f) return (1.0f - OutBounce(1.0f - x * 2.0f)) * 0.5f;
            return OutBounce(x * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            return Flash(x, overshoot, [](float u) { return u; });
        case Ease::InFlash:
            return Flash(x, overshoot, [](float u) { return u * u; });
        case Ease::OutFlash:
            return Flash(x, overshoot, [](float u) { return -u * (u - 2.0f); });
        case Ease::InOutFlash:
            return Flash(x, overshoot,
                         [](float u) { return u < 0.5f ? 2.0f * u * u : -2.0f * u * u + 4.0f * u - 1.0f; });
        case Ease::INTERNAL_Zero:
            return 1.0f;
        case Ease::INTERNAL_Custom:
            // No curve is at hand here, so a custom ease passed by number runs linear.
            return x;
    }
    return x;
}

// The index is the enumerator's value, so the order must follow the enum, and a new ease needs its
// entry at the same place.
constexpr std::array<std::string_view, 38> kNames = {
    "Unset",      "Linear",        "InSine",         "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad",  "InCubic",       "OutCubic",       "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",    "OutQuint",      "InOutQuint",     "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",    "InOutCirc",     "InElastic",      "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack",  "InBounce",      "OutBounce",      "InOutBounce", "Flash",        "InFlash",   "OutFlash",
    "InOutFlash", "INTERNAL_Zero", "INTERNAL_Custom"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    // Written as a negation so that a NaN duration also ends here.
    if (!(duration > 0.0f)) return 1.0f;
    const float x = Mathf::Clamp01(time / duration);
    return EaseUnit(ease, x, overshootOrAmplitude, period);
}

float EvaluateEase(const AnimationCurve& curve, float time, float duration) {
    // Ends on the value of the last key, which need not be 1.
    if (!(duration > 0.0f)) return curve.length() > 0 ? curve.Evaluate(curve[curve.length() - 1].time) : 1.0f;
    if (curve.length() == 0) return Mathf::Clamp01(time / duration);
    const float first = curve[0].time;
    const float last = curve[curve.length() - 1].time;
    // With keys from time 2 to 4, halfway through the duration samples the curve at 3.
    return curve.Evaluate(first + (last - first) * Mathf::Clamp01(time / duration));
}

std::string_view EaseName(Ease ease) {
    // A negative value wraps to a huge index, so one comparison covers both ends.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<Ease> ParseEase(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Counts as a number only when every character is consumed: "7" gives InOutQuad, "38" and "-1"
    // give nullopt, while "7x" goes on to the names and matches none. A number too large for
    // int32_t takes that path too.
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (number >= 0 && number < static_cast<int32_t>(kNames.size())) return static_cast<Ease>(number);
        return std::nullopt;
    }
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(text, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
