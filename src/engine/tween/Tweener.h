#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// A tween of one value, read and written through a getter and a setter. The value runs from the start
// value (read when the tween starts) to the end value along the ease: start + change x eased fraction,
// where change = end - start (Incremental loops add one change per finished loop).
class Tweener : public Tween {
public:
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;
    // Adjusts start, end and change once the start value is read (rotation modes, paths); answers the
    // distance travelled for speed-based tweens, or a negative number to use the length of the change.
    using Setup = std::function<float(TweenValue& start, TweenValue& end, TweenValue& change)>;
    // The value at an eased fraction of loop `loopIndex` (Incremental loops count up; others stay 0), for
    // tweens whose value is not start + change x fraction (shakes, jumps, paths).
    using Evaluator = std::function<TweenValue(const TweenValue& start, const TweenValue& change, float eased,
                                               int32_t loopIndex)>;

    // `dims`: 1 to 4 components. Made through Tweens::To or the shortcuts, which also register it.
    Tweener(int32_t dims, Getter getter, Setter setter, const TweenValue& endValue, float duration);

    Tween& From(bool isRelative = false) override;
    Tween& SetSnapping(bool snapping) override;

    int32_t dims() const { return dims_; }
    const TweenValue& startValue() const { return start_; }
    const TweenValue& endValue() const { return end_; }
    const TweenValue& changeValue() const { return change_; }
    bool snapping() const { return snapping_; }

    void SetSetup(Setup setup) { setup_ = std::move(setup); }
    void SetEvaluator(Evaluator evaluator) { evaluator_ = std::move(evaluator); }

protected:
    void Startup() override;
    void Apply(int32_t oldLoop, float oldPos, int32_t newLoop, float newPos, bool withCallbacks) override;

private:
    int32_t dims_;
    Getter getter_;
    Setter setter_;
    Setup setup_;
    Evaluator evaluator_;
    TweenValue start_;
    TweenValue end_;
    TweenValue change_;
    bool snapping_ = false;
};

using TweenerPtr = std::shared_ptr<Tweener>;

}  // namespace engine
