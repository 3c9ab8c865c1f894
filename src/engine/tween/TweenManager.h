#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {

// The running tweens of one engine, advanced by its frame loop: normal tweens after the scripts'
// Update, late ones after LateUpdate, fixed ones after every fixed step, each in creation order.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager; null without an engine or while it is torn down.
    static TweenManager* Get();

    void Add(const TweenPtr& tween);
    // Advances the tweens of one update type by a frame (scaled and unscaled seconds).
    void Update(UpdateType type, float deltaTime, float unscaledDeltaTime, bool skipMadeThisFrame);

    // Multiplies every tween's time.
    float timeScale = 1.0f;

    // Top-level, active tweens matching a test, in creation order.
    std::vector<TweenPtr> Select(const std::function<bool(const Tween&)>& test) const;
    int32_t TotalActiveTweens() const;
    int32_t TotalPlayingTweens() const;
    void Clear();

private:
    void Compact();

    std::vector<TweenPtr> tweens_;
    int32_t depth_ = 0;
    std::vector<int> hooks_;
};

// The tween library's entry point: making tweens and controlling them by target or id.
class Tweens {
public:
    // A tween of any value through a getter and a setter, with or without a target.
    static TweenerPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                         float duration);
    static TweenerPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         const Vector2& endValue, float duration);
    static TweenerPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         const Vector3& endValue, float duration);
    static TweenerPtr To(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                         const Vector4& endValue, float duration);
    static TweenerPtr To(std::function<Color()> getter, std::function<void(Color)> setter,
                         const Color& endValue, float duration);
    // Only the alpha of a colour.
    static TweenerPtr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                              float endValue, float duration);
    // A float from `from` to `to`, reported to `onValue` after every update (no target).
    static TweenerPtr Value(float from, float to, float duration, std::function<void(float)> onValue);
    // A raw tween of 1..4 components (the shortcuts are built on it).
    static TweenerPtr Make(int32_t dims, Tweener::Getter getter, Tweener::Setter setter,
                           const TweenValue& endValue, float duration);
    // Waits, then calls back (a tween of nothing).
    static TweenerPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    static SequencePtr Sequence();
    // A tween that does nothing (already killed), after logging `reason`: what a shortcut answers for a
    // missing target, so that chained settings stay safe.
    static TweenerPtr Inactive(std::string_view reason);

    // Shakes and punches around the value's start: see TweenShortcuts.h for the meaning of the arguments.
    static TweenerPtr Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            float duration, const Vector3& strength, int32_t vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static TweenerPtr Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            const Vector3& direction, float duration, int32_t vibrato = 10,
                            float elasticity = 1.0f);

    // By target (the object set with SetTarget; the shortcuts set the object they animate).
    static int32_t Kill(const Object* target, bool complete = false);
    static int32_t Pause(const Object* target);
    static int32_t Play(const Object* target);
    static int32_t Restart(const Object* target, bool includeDelay = true);
    static int32_t Complete(const Object* target, bool withCallbacks = false);
    // By id.
    static int32_t Kill(const TweenId& id, bool complete = false);
    static int32_t Pause(const TweenId& id);
    static int32_t Play(const TweenId& id);
    static int32_t Restart(const TweenId& id, bool includeDelay = true);
    static int32_t Complete(const TweenId& id, bool withCallbacks = false);
    static int32_t KillAll(bool complete = false);
    static int32_t PauseAll();
    static int32_t PlayAll();

    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static bool IsTweening(const TweenId& id, bool alsoCheckIfIsPlaying = false);
    static std::vector<TweenPtr> TweensByTarget(const Object* target, bool playingOnly = false);
    static std::vector<TweenPtr> TweensById(const TweenId& id, bool playingOnly = false);
    static int32_t TotalActiveTweens();
    static int32_t TotalPlayingTweens();

    // Advances the tweens set to UpdateType::Manual.
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
