/*
 * Computes a tween's value from its position in time and hands it to the setter. Startup fixes
 * start, change and, for speed-based tweens, the duration; Apply relies on these.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

Tweener::Tweener(int32_t dims, Getter getter, Setter setter, const TweenValue& endValue, float duration)
    : dims_(Mathf::Clamp(dims, 1, 4)),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(endValue) {
    duration_ = duration > 0.0f ? duration : 0.0f;
}

Tween& Tweener::From(bool isRelative) {
    if (IsInitialized()) {
        Debug::LogWarning("From is set before a tween starts");
        return *this;
    }
    if (!getter_ || !setter_) return *this;
    // The current value becomes the end; the target shows the from value until the tween runs.
    const TweenValue current = getter_();
    // With a current value of 3 and an end of 5, a relative From shows 8 and the tween runs back
    // to 3. Startup reads its start through the getter, so it picks up the value written here.
    const TweenValue from = isRelative ? current + end_ : end_;
    end_ = current;
    isFrom_ = true;
    isRelative_ = false;
    setter_(from);
    return *this;
}

Tween& Tweener::SetSnapping(bool snapping) {
    snapping_ = snapping;
    return *this;
}

void Tweener::Startup() {
    start_ = getter_ ? getter_() : TweenValue();
    // The end must be absolute before change is taken from it; setup then may adjust all three.
    if (isRelative_ && !isFrom_) end_ = start_ + end_;
    change_ = end_ - start_;
    float distance = -1.0f;
    if (setup_) distance = setup_(start_, end_, change_);
    // A distance of 10 at speed 5 gives a duration of 2.
    if (isSpeedBased_) {
        if (distance < 0.0f) distance = change_.Length(dims_);
        // The duration argument was a speed.
        duration_ = duration_ > 0.0f ? distance / duration_ : 0.0f;
    }
}

void Tweener::Apply(int32_t, float, int32_t newLoop, float newPos, bool) {
    float t = newPos;
    // Odd loops run backwards: with duration 2, position 0.5 is eased as 1.5.
    if (loopType_ == LoopType::Yoyo && newLoop % 2 == 1) t = duration_ - newPos;
    const float eased = EaseAt(t);
    // With start 0 and change 10, loop 2 at eased 0.5 gives 25.
    const int32_t increments = loopType_ == LoopType::Incremental ? newLoop : 0;
    TweenValue value = evaluator_ ? evaluator_(start_, change_, eased, increments)
                                  : start_ + change_ * (static_cast<float>(increments) + eased);
    if (snapping_)
        for (auto& c : value.v) c = Mathf::Round(c);
    if (setter_) setter_(value);
}

}  // namespace engine
