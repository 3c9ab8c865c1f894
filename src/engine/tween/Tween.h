#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
// Which frame phase advances a tween: Update (normal), LateUpdate, each fixed step, or only
// Tweens::ManualUpdate.
enum class UpdateType { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };
enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

// An identifier for finding tweens again: a number or a text (or none).
class TweenId {
public:
    TweenId() = default;
    TweenId(int32_t n) : value_(static_cast<int64_t>(n)) {}  // NOLINT(google-explicit-constructor)
    TweenId(int64_t n) : value_(n) {}                        // NOLINT(google-explicit-constructor)
    TweenId(const char* s) : value_(std::string(s)) {}       // NOLINT(google-explicit-constructor)
    TweenId(std::string s) : value_(std::move(s)) {}         // NOLINT(google-explicit-constructor)
    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

class Sequence;
class TweenManager;

// A timed change, driven by the frame loop.
//
// Time line: an optional delay (before the first loop only), then `loops` loops of `duration` seconds
// (-1: for ever). Restart loops start over, Yoyo loops run back and forth (the ease mirrored in time),
// Incremental loops carry on from where the previous loop ended. Start values are read when the delay
// has passed (so chained tweens start from where the previous one left off); From tweens jump to their
// from value at the From call.
//
// Callbacks: OnStart once when first started, OnPlay when started or resumed, OnUpdate after every
// change, OnStepComplete at the end of every loop, OnComplete at the end, OnKill when killed, OnPause,
// OnRewind. An exception thrown by a callback is logged and the tween goes on.
//
// A tween is updated first in the frame after the one it was made in (never in the frame that made it),
// so a tween made between frames and stepped N times has run N frame times. A completed tween is killed
// unless SetAutoKill(false); a tween whose target was destroyed is killed without callbacks.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // -- settings (before the tween starts, unless said otherwise) --
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(EaseFunction function);
    // loops: -1 for ever, 0 counts as 1. Inside a sequence a tween cannot loop for ever.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The end value counts from the start value.
    Tween& SetRelative(bool relative = true);
    // The duration argument is a speed (units, or degrees, per second).
    Tween& SetSpeedBased(bool speedBased = true);
    // Unscaled time when independent of the time scale.
    Tween& SetUpdate(bool isIndependentUpdate);
    Tween& SetUpdate(UpdateType type, bool isIndependentUpdate = false);
    Tween& SetAutoKill(bool autoKill = true);
    // A target for finding the tween (kill, pause and play by target); a destroyed target kills it.
    Tween& SetTarget(Object* target);
    Tween& SetId(TweenId id);
    // Multiplies this tween's time (any time).
    Tween& SetTimeScale(float scale);
    // Runs from the end value to the current value: the target jumps to the end value now.
    virtual Tween& From(bool isRelative = false);
    // Values rounded to whole numbers.
    virtual Tween& SetSnapping(bool snapping);

    Tween& OnStart(Callback cb);
    Tween& OnPlay(Callback cb);
    Tween& OnPause(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);
    Tween& OnRewind(Callback cb);

    // -- control (top-level tweens; a tween inside a sequence follows its sequence) --
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start and playing (the delay again unless includeDelay is false).
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind(bool includeDelay = true);
    // To the end at once (OnComplete runs); an endless tween ends with its current loop. Callbacks
    // inserted into a sequence only run when withCallbacks.
    void Complete(bool withCallbacks = false);
    // Stops the tween for good, where it is (or at its end when complete).
    void Kill(bool complete = false);
    // To a position (seconds, loops included) at once.
    void Goto(float to, bool andPlay = false);

    // -- state --
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsInitialized() const { return started_; }
    bool IsNested() const { return nested_; }
    bool IsBackwards() const { return false; }
    // Seconds played, without the delay; with loops, all loops so far.
    float Elapsed(bool includeLoops = true) const;
    // -1 for an endless tween when loops are included.
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float ElapsedDelay() const { return elapsedDelay_; }
    float Delay() const { return delay_; }
    int32_t CompletedLoops() const { return completedLoops_; }
    int32_t Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    Object* target() const { return target_.get(); }
    bool hasTarget() const { return hasTarget_; }
    // The target was set and has been destroyed since.
    bool targetDestroyed() const { return hasTarget_ && target_.get() == nullptr; }
    const TweenId& id() const { return id_; }
    UpdateType updateType() const { return updateType_; }
    bool isIndependentUpdate() const { return independentUpdate_; }
    bool isRelative() const { return isRelative_; }
    bool isSpeedBased() const { return isSpeedBased_; }
    bool isFrom() const { return isFrom_; }
    bool autoKill() const { return autoKill_; }
    float timeScale() const { return timeScale_; }

protected:
    Tween();

    // Reads the start values; runs once, when the tween first starts.
    virtual void Startup() = 0;
    // Shows the tween at `newPos` of loop `newLoop` (it was at `oldPos` of `oldLoop`). Loop indices count
    // from 0 and stay below the loop count.
    virtual void Apply(int32_t oldLoop, float oldPos, int32_t newLoop, float newPos, bool withCallbacks) = 0;
    // What a kill does beyond this tween (a sequence kills its tweens).
    virtual void OnKilled() {}

    // The eased fraction at `position` of the loop.
    float EaseAt(float position) const;
    // Runs a user callback, logging what it throws.
    void Fire(const Callback& cb);
    float fullPosition() const;

    float duration_ = 0.0f;
    LoopType loopType_ = LoopType::Restart;
    bool isRelative_ = false;
    bool isSpeedBased_ = false;
    bool isFrom_ = false;

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    // One frame of `dt` seconds (already scaled for this tween).
    void Advance(float dt);
    void EnsureStarted();
    void GotoFull(float to, bool withCallbacks);
    void KillNow(bool withCallbacks);
    int32_t LoopCount() const { return loops_ < 0 ? -1 : (loops_ == 0 ? 1 : loops_); }

    Ease ease_ = EaseSettings::kDefaultEase;
    float overshoot_ = EaseSettings::kDefaultOvershoot;
    float period_ = EaseSettings::kDefaultPeriod;
    std::shared_ptr<AnimationCurve> curve_;
    EaseFunction customEase_;
    int32_t loops_ = 1;
    float delay_ = 0.0f;
    float elapsedDelay_ = 0.0f;
    float timeScale_ = 1.0f;
    UpdateType updateType_ = UpdateType::Normal;
    bool independentUpdate_ = false;
    bool autoKill_ = true;
    Ptr<Object> target_;
    bool hasTarget_ = false;
    TweenId id_;

    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool nested_ = false;
    int32_t completedLoops_ = 0;
    float position_ = 0.0f;
    int32_t createdFrame_ = 0;

    Callback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
