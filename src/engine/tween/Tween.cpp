/*
 * Runs one tween's clock: its settings, its place on the time line, its callbacks and its end.
 * Advance takes a frame's time, uses up the delay and hands the rest to GotoFull, which turns an
 * absolute time into a loop and a position, has the subclass show it through Apply and then runs
 * the callbacks. Restart, Rewind, Goto and Complete move through GotoFull as well. A callback may
 * kill the tween, so active_ is tested again after a callback before the work goes on.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// A frame long enough to cross more loop ends than this reports only this many step completions.
constexpr int32_t kMaxStepCallbacks = 100;
}  // namespace

Tween::Tween() {
    if (Engine::CurrentOrNull() != nullptr) createdFrame_ = Time::frameCount();
}

Tween::~Tween() = default;

// Clears the curve, the custom function and both parameters, so the overloads call this first and
// store their own values after it.
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_.reset();
    customEase_ = nullptr;
    overshoot_ = EaseSettings::kDefaultOvershoot;
    period_ = EaseSettings::kDefaultPeriod;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    SetEase(ease);
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease);
    // Amplitude shares the overshoot_ field and reaches EvaluateEase through the overshoot
    // argument.
    overshoot_ = amplitude;
    period_ = period;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    SetEase(Ease::INTERNAL_Custom);
    curve_ = std::make_shared<AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetEase(EaseFunction function) {
    SetEase(Ease::INTERNAL_Custom);
    customEase_ = std::move(function);
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Anything below -1 means endless. 0 is stored as it is and read as 1 by LoopCount.
    if (loops < -1) loops = -1;
    if (nested_ && loops < 0) {
        Debug::LogWarning("A tween inside a sequence cannot loop for ever: it runs once");
        loops = 1;
    }
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The comparison is false for NaN too, so NaN and negative delays both become 0.
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!started_) isRelative_ = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (!started_) isSpeedBased_ = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
    independentUpdate_ = isIndependentUpdate;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool isIndependentUpdate) {
    updateType_ = type;
    independentUpdate_ = isIndependentUpdate;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = Ptr<Object>(target);
    // Kept apart from target_ so that targetDestroyed can tell a tween that never had a target
    // from one whose target is gone.
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale;
    return *this;
}

Tween& Tween::From(bool) {
    Debug::LogWarning("From only applies to tweens of a value; the sequence runs forwards");
    return *this;
}

Tween& Tween::SetSnapping(bool) { return *this; }

Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnPlay(Callback cb) {
    onPlay_ = std::move(cb);
    return *this;
}
Tween& Tween::OnPause(Callback cb) {
    onPause_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}
Tween& Tween::OnRewind(Callback cb) {
    onRewind_ = std::move(cb);
    return *this;
}

void Tween::Fire(const Callback& cb) {
    if (!cb) return;
    // The callback may drop the last outside reference to this tween.
    auto keep = weak_from_this().lock();
    // Nothing thrown by a callback gets out of here, so GotoFull and the control methods carry on
    // with their remaining steps.
    try {
        cb();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    } catch (...) {
        Debug::LogError("A tween callback failed");
    }
}

float Tween::EaseAt(float position) const {
    if (ease_ == Ease::INTERNAL_Custom) {
        if (curve_) return EvaluateEase(*curve_, position, duration_);
        if (customEase_) {
            try {
                return customEase_(position, duration_, overshoot_, period_);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
                // A failing function falls back to linear for this call: 0.5 s into a 2 s loop
                // gives 0.25.
                return duration_ > 0.0f ? position / duration_ : 1.0f;
            }
        }
    }
    return EvaluateEase(ease_, position, duration_, overshoot_, period_);
}

float Tween::fullPosition() const {
    // A complete tween has position_ at the loop's end and completedLoops_ at the loop count, so
    // the sum below would count one loop twice: 3 loops of 2 s would give 8 instead of 6.
    if (complete_) {
        const int32_t loops = LoopCount();
        return duration_ * static_cast<float>(loops < 0 ? 1 : loops);
    }
    return duration_ * static_cast<float>(completedLoops_) + position_;
}

float Tween::Elapsed(bool includeLoops) const { return includeLoops ? fullPosition() : position_; }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    const int32_t loops = LoopCount();
    return loops < 0 ? -1.0f : duration_ * static_cast<float>(loops);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const float d = Duration(includeLoops);
    // An endless tween has no total, so the fraction is that of the current loop.
    if (d < 0.0f) return duration_ > 0.0f ? position_ / duration_ : 1.0f;
    if (d == 0.0f) return complete_ ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / d;
}

void Tween::EnsureStarted() {
    if (started_ || !active_) return;
    // Set before Startup and OnStart run, so that a call coming back here from either does not
    // start the tween twice.
    started_ = true;
    try {
        Startup();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
        KillNow(false);
        return;
    }
    Fire(onStart_);
    // OnStart may have killed or paused the tween, so both flags are read after it.
    if (active_ && playing_ && !nested_) Fire(onPlay_);
}

// Moves to time `to`, counted from the end of the delay with loops included. With 3 loops of 2 s,
// 5 gives loop 2 at 1 s; 6 completes, with completedLoops_ 3, position 2 and loop index 2. Earlier
// times are allowed and clear complete_. withCallbacks only goes to Apply; OnUpdate,
// OnStepComplete and OnComplete run either way.
void Tween::GotoFull(float to, bool withCallbacks) {
    if (!active_) return;
    EnsureStarted();
    if (!active_) return;
    const int32_t loopCount = LoopCount();
    const bool endless = loopCount < 0;
    const int32_t oldK = completedLoops_;
    const float oldP = position_;
    const bool wasComplete = complete_;
    const int32_t loopsForIndex = endless ? 1 : loopCount;
    // When complete, completedLoops_ equals the loop count, one past the last index Apply accepts.
    const int32_t oldLoop = wasComplete ? loopsForIndex - 1 : oldK;

    int32_t newK = 0;
    float newP = 0.0f;
    bool complete = false;
    if (!(duration_ > 0.0f)) {
        // Nothing to play: done at once, also when looping for ever.
        complete = true;
        newK = loopsForIndex;
        newP = 0.0f;
        if (endless) loops_ = 1;
    } else {
        if (to < 0.0f || std::isnan(to)) to = 0.0f;
        const float total = endless ? Mathf::Infinity : duration_ * static_cast<float>(loopCount);
        if (!endless && to >= total) {
            complete = true;
            newK = loopCount;
            newP = duration_;
        } else {
            newK =
                Math::SaturatingToInt32(std::floor(static_cast<double>(to) / static_cast<double>(duration_)));
            // Float rounding can put the remainder just outside the loop, so it is held between 0
            // and duration_.
            newP = to - duration_ * static_cast<float>(newK);
            if (newP < 0.0f) newP = 0.0f;
            if (newP >= duration_) newP = duration_;
        }
    }
    // Stored before Apply, so that callbacks run from there on see the new place.
    completedLoops_ = newK;
    position_ = newP;
    complete_ = complete;
    const int32_t newLoop = complete ? (endless ? 0 : loopCount - 1) : newK;

    auto keep = weak_from_this().lock();
    try {
        Apply(oldLoop, oldP, newLoop, newP, withCallbacks);
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
        KillNow(false);
        return;
    }
    if (!active_) return;
    Fire(onUpdate_);
    if (!active_) return;
    // Loop ends passed by this move. A move backwards gives a negative count and reports none.
    int32_t steps = wasComplete ? 0 : newK - oldK;
    if (steps > kMaxStepCallbacks) steps = kMaxStepCallbacks;
    for (int32_t i = 0; i < steps; ++i) {
        Fire(onStepComplete_);
        if (!active_) return;
    }
    if (complete && !wasComplete) {
        playing_ = false;
        Fire(onComplete_);
        // autoKill_ is read after OnComplete, so that callback can still keep the tween with
        // SetAutoKill(false). A nested tween stays alive for its sequence.
        if (active_ && autoKill_ && !nested_) KillNow(true);
    }
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_ || complete_) return;
    // Negative or NaN time counts as 0, so a negative time scale holds the tween still and does
    // not play it backwards.
    if (!(dt >= 0.0f)) dt = 0.0f;
    if (elapsedDelay_ < delay_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < delay_) return;
        // Time beyond the delay is not lost: with a delay of 1 s, 0.9 s waited and a 0.3 s frame,
        // the tween starts 0.2 s in.
        dt = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
    }
    GotoFull(fullPosition() + dt, true);
}

void Tween::Play() {
    if (!active_ || nested_ || complete_ || playing_) return;
    playing_ = true;
    // Before the start OnPlay is left to EnsureStarted, otherwise it would run twice.
    if (started_) Fire(onPlay_);
}

void Tween::Pause() {
    if (!active_ || nested_ || !playing_) return;
    playing_ = false;
    Fire(onPause_);
}

void Tween::TogglePause() {
    if (playing_)
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || nested_) return;
    // An unstarted tween has nothing to take back, and GotoFull would start it, reading its start
    // values before the delay is over.
    if (started_) GotoFull(0.0f, false);
    if (!active_) return;
    elapsedDelay_ = includeDelay ? 0.0f : delay_;
    Fire(onRewind_);
    if (!active_) return;
    const bool was = playing_;
    playing_ = true;
    if (!was && started_) Fire(onPlay_);
}

void Tween::Rewind(bool includeDelay) {
    if (!active_ || nested_) return;
    if (started_) GotoFull(0.0f, false);
    if (!active_) return;
    elapsedDelay_ = includeDelay ? 0.0f : delay_;
    playing_ = false;
    Fire(onRewind_);
}

void Tween::Complete(bool withCallbacks) {
    if (!active_ || nested_ || complete_) return;
    // An endless tween ends with the loop it is in.
    if (loops_ < 0) loops_ = completedLoops_ + 1;
    elapsedDelay_ = delay_;
    // Started before the target time is worked out, so that changes Startup or OnStart make to the
    // length or loop count are included.
    EnsureStarted();
    if (!active_) return;
    GotoFull(duration_ * static_cast<float>(LoopCount()), withCallbacks);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (nested_) {
        Debug::LogWarning("A tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        Complete();
        // Auto-kill has already run OnKill in this case.
        if (!active_) return;
    }
    KillNow(true);
}

void Tween::KillNow(bool withCallbacks) {
    if (!active_) return;
    // Cleared first, so that a kill from within OnKilled or OnKill returns at once and OnKill runs
    // no more than once.
    active_ = false;
    playing_ = false;
    auto keep = weak_from_this().lock();
    OnKilled();
    if (withCallbacks) Fire(onKill_);
}

void Tween::Goto(float to, bool andPlay) {
    if (!active_ || nested_) return;
    elapsedDelay_ = delay_;
    GotoFull(to, false);
    if (!active_) return;
    // Sets the state without OnPlay or OnPause. A tween sent to its end stays stopped even with
    // andPlay.
    playing_ = andPlay && !complete_;
}

}  // namespace engine
