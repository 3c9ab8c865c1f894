#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/AnimationCurve.h"

namespace engine {

// The easing curves, with their fixed numbers. InSine..InOutBounce are the standard easing equations of
// those names. The Flash family zigzags between start and end: the overshoot argument is the number of
// flashes (an odd count ends at the end value, an even one back at the start), and each flash is shaped
// linear (Flash), accelerating (InFlash), decelerating (OutFlash) or both (InOutFlash). Unset stands for
// the default ease; INTERNAL_Zero jumps to the end at once; INTERNAL_Custom marks a custom curve.
enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    INTERNAL_Zero = 36,
    INTERNAL_Custom = 37,
};

// A custom ease: (time, duration, overshootOrAmplitude, period) -> eased fraction.
using EaseFunction =
    std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

struct EaseSettings {
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    // The back overshoot (and the elastic amplitude) when none is given.
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.0f;
};

// The eased fraction (0 at the start, 1 at the end; overshooting eases leave 0..1) after `time` of
// `duration` seconds. A duration of 0 or less is complete. Unset uses the default ease.
float EvaluateEase(Ease ease, float time, float duration,
                   float overshootOrAmplitude = EaseSettings::kDefaultOvershoot,
                   float period = EaseSettings::kDefaultPeriod);
// A curve as an ease: its keys' time span maps onto the duration.
float EvaluateEase(const AnimationCurve& curve, float time, float duration);

// "Linear", "OutBack", ... (the enumerator names); empty for a number that is no ease.
std::string_view EaseName(Ease ease);
// Case-insensitive name, or the decimal number of an ease; nullopt when it names none.
std::optional<Ease> ParseEase(std::string_view nameOrNumber);

}  // namespace engine
