/*
 * Holds the top-level tweens and steps them from the engine's frame phases, and offers the static
 * functions that make tweens and control them in groups. A new tween goes through Make or Sequence
 * into the manager's list; Update later picks those of its update type, scales the frame time and
 * calls Advance. Group calls take a snapshot with Select and act on that, since callbacks may make
 * or kill tweens meanwhile. With no manager, the making functions return a dead tween and the
 * group calls do nothing.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

namespace engine {

// Hooks three of the four update types to engine phases; Manual tweens move only through
// Tweens::ManualUpdate. The hooks capture this.
TweenManager::TweenManager() {
    Engine& e = Engine::Current();
    hooks_.push_back(e.AddPhaseHook(Engine::Phase::FixedStep, [this] {
        Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedUnscaledDeltaTime(), true);
    }));
    hooks_.push_back(e.AddPhaseHook(Engine::Phase::Update, [this] {
        Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime(), true);
    }));
    hooks_.push_back(e.AddPhaseHook(Engine::Phase::LateUpdate, [this] {
        Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime(), true);
    }));
}

TweenManager::~TweenManager() = default;

// Returns null without an engine and while it is tearing down, so callers must test the result.
TweenManager* TweenManager::Get() {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || e->tearingDown()) return nullptr;
    return &e->Extension<TweenManager>();
}

void TweenManager::Add(const TweenPtr& tween) {
    // There is no check for duplicates: a tween listed twice would be advanced twice in an update.
    if (tween) tweens_.push_back(tween);
}

void TweenManager::Update(UpdateType type, float deltaTime, float unscaledDeltaTime, bool skipMadeThisFrame) {
    // Counts updates in progress. A callback may call ManualUpdate from inside this loop, and
    // removing entries then would shift the indices the outer loop still uses; only the outermost
    // update compacts.
    ++depth_;
    const int32_t frame = Time::frameCount();
    // Tweens made by callbacks meanwhile wait for the next update.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may add a tween and make the vector reallocate, and
        // the copy keeps this tween alive through its own step.
        const TweenPtr t = tweens_[i];
        if (!t->active_ || t->nested_ || t->updateType_ != type) continue;
        if (skipMadeThisFrame && t->createdFrame_ == frame) continue;
        // Tested before playing_, so that a paused tween also goes when its target is destroyed.
        if (t->targetDestroyed()) {
            // Its object is gone: no callback may touch it.
            t->KillNow(false);
            continue;
        }
        if (!t->playing_) continue;
        // Being independent only swaps the time source; both tween scales still apply. A 0.1 s
        // frame with a tween scale of 3 and a manager scale of 0.5 gives 0.15 s.
        const float dt = (t->independentUpdate_ ? unscaledDeltaTime : deltaTime) * t->timeScale_ * timeScale;
        t->Advance(dt);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void TweenManager::Compact() {
    // Drops dead tweens, and nested ones, which are driven by their sequence. remove_if keeps the
    // order of the rest, so tweens go on updating in the order they were added.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return !t->active_ || t->nested_; }),
                  tweens_.end());
}

// The result shares ownership, so callers can run callbacks over it while the list changes. Dead
// tweens still waiting for Compact are left out.
std::vector<TweenPtr> TweenManager::Select(const std::function<bool(const Tween&)>& test) const {
    std::vector<TweenPtr> out;
    for (const auto& t : tweens_)
        if (t->active_ && !t->nested_ && test(*t)) out.push_back(t);
    return out;
}

int32_t TweenManager::TotalActiveTweens() const {
    // Counts paused tweens too, and completed ones kept by SetAutoKill(false). A sequence counts
    // as one, whatever it holds.
    return static_cast<int32_t>(Select([](const Tween&) { return true; }).size());
}

int32_t TweenManager::TotalPlayingTweens() const {
    return static_cast<int32_t>(Select([](const Tween& t) { return t.IsPlaying(); }).size());
}

void TweenManager::Clear() {
    // Kills without OnKill.
    for (auto& t : tweens_) t->KillNow(false);
    tweens_.clear();
}

// ---------------------------------------------------------------------------------------------------

TweenerPtr Tweens::Make(int32_t dims, Tweener::Getter getter, Tweener::Setter setter,
                        const TweenValue& endValue, float duration) {
    // The result is never null. Without a manager it is killed at once, so a chain of settings
    // still works on it but it never moves.
    auto t = std::make_shared<Tweener>(dims, std::move(getter), std::move(setter), endValue, duration);
    if (TweenManager* m = TweenManager::Get()) {
        m->Add(t);
    } else {
        Debug::LogError("Tweens need a running engine; the tween does nothing");
        t->KillNow(false);
    }
    return t;
}

TweenerPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    // An empty getter reads as a default TweenValue and an empty setter does nothing, so neither
    // throws when called. The overloads below work the same way with their own number of
    // components.
    return Make(
        1, [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); },
        [s = std::move(setter)](const TweenValue& v) {
            if (s) s(v.AsFloat());
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                      const Vector2& endValue, float duration) {
    return Make(
        2, [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); },
        [s = std::move(setter)](const TweenValue& v) {
            if (s) s(v.AsVector2());
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      const Vector3& endValue, float duration) {
    return Make(
        3, [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); },
        [s = std::move(setter)](const TweenValue& v) {
            if (s) s(v.AsVector3());
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                      const Vector4& endValue, float duration) {
    return Make(
        4, [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); },
        [s = std::move(setter)](const TweenValue& v) {
            if (s) s(v.AsVector4());
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                      float duration) {
    return Make(
        4, [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); },
        [s = std::move(setter)](const TweenValue& v) {
            if (s) s(v.AsColor());
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endValue,
                           float duration) {
    // Shared because both lambdas need the getter and it can be moved only once. The setter reads
    // the colour afresh at each step, so changes made elsewhere to red, green and blue during the
    // fade are kept.
    auto g = std::make_shared<std::function<Color()>>(std::move(getter));
    return Make(
        1, [g] { return *g ? TweenValue::Of((*g)().a) : TweenValue(); },
        [g, s = std::move(setter)](const TweenValue& v) {
            if (!*g || !s) return;
            Color c = (*g)();
            c.a = v.AsFloat();
            s(c);
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // Stands in for a target: the getter reads `from` out of it when the tween starts, and the
    // setter stores each new value before passing it on. The two lambdas keep it alive.
    auto value = std::make_shared<float>(from);
    return Make(
        1, [value] { return TweenValue::Of(*value); },
        [value, cb = std::move(onValue)](const TweenValue& v) {
            *value = v.AsFloat();
            if (cb) cb(*value);
        },
        TweenValue::Of(to), duration);
}

TweenerPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A tween of no length, which GotoFull completes in the first step after the delay. The call
    // is its OnComplete, so killing the tween before then cancels it.
    auto t = Make(
        1, [] { return TweenValue(); }, [](const TweenValue&) {}, TweenValue(), 0.0f);
    t->SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return t;
}

TweenerPtr Tweens::Inactive(std::string_view reason) {
    if (!reason.empty()) Debug::LogError(reason);
    // Never added to the manager and killed at once, so callers get something they can chain
    // settings on instead of null.
    auto t = std::make_shared<Tweener>(1, nullptr, nullptr, TweenValue(), 0.0f);
    t->KillNow(false);
    return t;
}

SequencePtr Tweens::Sequence() {
    // The full name is needed because Sequence alone means this function here.
    auto s = std::make_shared<::engine::Sequence>();
    if (TweenManager* m = TweenManager::Get()) {
        m->Add(s);
    } else {
        Debug::LogError("Tweens need a running engine; the sequence does nothing");
        s->KillNow(false);
    }
    return s;
}

namespace {

// Piecewise-linear offsets from the start: the value leaves the start, runs through the points and ends
// on the last one, in equal time slices.
Tweener::Evaluator OffsetPath(std::vector<Vector3> points) {
    // The points are offsets from the start value, so the tween's end value is not used. With 4
    // points, an eased value of 0.6 scales to 2.4: leg 2, 0.4 of the way from points[1] to
    // points[2]. Leg 0 begins at no offset.
    return [points = std::move(points)](const TweenValue& start, const TweenValue&, float eased, int32_t) {
        const size_t legs = points.size();
        if (legs == 0) return start;
        const float scaled = Mathf::Clamp01(eased) * static_cast<float>(legs);
        size_t leg = static_cast<size_t>(Mathf::Max(0, Mathf::FloorToInt(scaled)));
        // An eased value of 1 scales to the number of legs, one past the last index. Stepping back
        // makes u 1, which lands on the last point.
        if (leg >= legs) leg = legs - 1;
        const float u = scaled - static_cast<float>(leg);
        const Vector3 from = leg == 0 ? Vector3::zero() : points[leg - 1];
        const Vector3 offset = Vector3::LerpUnclamped(from, points[leg], u);
        return start + TweenValue::Of(offset);
    };
}

int32_t Segments(int32_t vibrato, float duration) {
    // Vibrato is a number of legs per second: 10 over 0.5 s gives 5. Two is the least, so that
    // there is one kick before the leg that returns to the start.
    return Mathf::Max(2, Math::SaturatingToInt32(static_cast<float>(vibrato) * duration));
}

Tweener::Getter Get3(std::function<Vector3()> getter) {
    return [g = std::move(getter)] { return g ? TweenValue::Of(g()) : TweenValue(); };
}

Tweener::Setter Set3(std::function<void(Vector3)> setter) {
    return [s = std::move(setter)](const TweenValue& v) {
        if (s) s(v.AsVector3());
    };
}

}  // namespace

// Builds n - 1 random kicks and a last point of no offset, so the value ends where it started. The
// points are drawn now and kept in the evaluator, so loops and restarts repeat the same shake.
TweenerPtr Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         const Vector3& strength, int32_t vibrato, float randomness, bool fadeOut) {
    const int32_t n = Segments(vibrato, duration);
    // No strength in z keeps the kicks in the xy plane, picked by an angle; otherwise directions
    // are drawn in space.
    const bool flat = strength.z == 0.0f;
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(n));
    float angle = Random::Range(0.0f, 360.0f);
    RandomPoint3 first = Random::onUnitSphere();
    Vector3 dir(first.x, first.y, first.z);
    for (int32_t i = 0; i < n; ++i) {
        if (i == n - 1) {
            points.push_back(Vector3::zero());
            break;
        }
        // With 5 legs the kicks have strength 1, 0.8, 0.6 and 0.4.
        const float decay = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        if (flat) {
            // Each kick turns roughly back on the last one, off by up to `randomness` degrees.
            if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
            const float rad = angle * Mathf::Deg2Rad;
            dir = Vector3(Mathf::Cos(rad), Mathf::Sin(rad), 0.0f);
        } else if (i > 0) {
            RandomPoint3 a = Random::onUnitSphere();
            // An axis at right angles to the last kick, so that turning the reversed kick about it
            // tilts it by the full random angle.
            Vector3 axis = Vector3::Cross(dir, Vector3(a.x, a.y, a.z));
            // A random vector nearly parallel to dir gives a cross product too short to serve as
            // an axis.
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::up();
            dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * -dir;
        }
        points.push_back(Vector3::Scale(dir, strength) * decay);
    }
    auto t = Make(3, Get3(std::move(getter)), Set3(std::move(setter)), TweenValue(), duration);
    t->SetEvaluator(OffsetPath(std::move(points)));
    // Linear gives each leg the same time, whatever the default ease is. A caller's later SetEase
    // replaces it and is applied across the whole path.
    t->SetEase(Ease::Linear);
    return t;
}

// Builds a swing that dies away along one line and ends at the start. With 5 legs and an
// elasticity of 0.5 the offsets are 1, -0.4, 0.6, -0.2 and 0 times the direction.
TweenerPtr Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         const Vector3& direction, float duration, int32_t vibrato, float elasticity) {
    const int32_t n = Segments(vibrato, duration);
    // At 0 the swing only comes back to the start; at 1 it goes as far behind as the decay allows.
    const float back = Mathf::Clamp01(elasticity);
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (i == n - 1) {
            points.push_back(Vector3::zero());
            break;
        }
        const float decay = static_cast<float>(n - i) / static_cast<float>(n);
        // Out along the punch, then back past the start by the elasticity, weaker every time.
        points.push_back(i % 2 == 0 ? direction * decay : direction * (-decay * back));
    }
    auto t = Make(3, Get3(std::move(getter)), Set3(std::move(setter)), TweenValue(), duration);
    t->SetEvaluator(OffsetPath(std::move(points)));
    t->SetEase(Ease::Linear);
    return t;
}

namespace {
// Returns how many tweens matched, not how many changed: pausing one already paused still counts.
// A tween killed by an earlier one's callback is still visited, but the control methods return at
// once when it is not active.
template <class F>
int32_t ForEach(const std::function<bool(const Tween&)>& test, F&& action) {
    TweenManager* m = TweenManager::Get();
    if (m == nullptr) return 0;
    const auto tweens = m->Select(test);
    for (const auto& t : tweens) action(*t);
    return static_cast<int32_t>(tweens.size());
}

std::function<bool(const Tween&)> ByTarget(const Object* target) {
    // A null target matches nothing; otherwise it would select the tweens that have no target.
    return [target](const Tween& t) { return target != nullptr && t.target() == target; };
}

std::function<bool(const Tween&)> ById(const TweenId& id) {
    // The id is captured by value, so the test does not depend on the caller's object. An empty id
    // matches nothing, and the number 5 does not match the text "5".
    return [id](const Tween& t) { return !id.empty() && t.id() == id; };
}
}  // namespace

int32_t Tweens::Kill(const Object* target, bool complete) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Kill(complete); });
}
int32_t Tweens::Pause(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Pause(); });
}
int32_t Tweens::Play(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Play(); });
}
int32_t Tweens::Restart(const Object* target, bool includeDelay) {
    // Reaches finished tweens only if SetAutoKill(false) kept them; the others have left the list.
    return ForEach(ByTarget(target), [&](Tween& t) { t.Restart(includeDelay); });
}
int32_t Tweens::Complete(const Object* target, bool withCallbacks) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Complete(withCallbacks); });
}
int32_t Tweens::Kill(const TweenId& id, bool complete) {
    return ForEach(ById(id), [&](Tween& t) { t.Kill(complete); });
}
int32_t Tweens::Pause(const TweenId& id) {
    return ForEach(ById(id), [](Tween& t) { t.Pause(); });
}
int32_t Tweens::Play(const TweenId& id) {
    return ForEach(ById(id), [](Tween& t) { t.Play(); });
}
int32_t Tweens::Restart(const TweenId& id, bool includeDelay) {
    return ForEach(ById(id), [&](Tween& t) { t.Restart(includeDelay); });
}
int32_t Tweens::Complete(const TweenId& id, bool withCallbacks) {
    return ForEach(ById(id), [&](Tween& t) { t.Complete(withCallbacks); });
}
int32_t Tweens::KillAll(bool complete) {
    // Tweens made by callbacks during the call are not in the snapshot and live on.
    return ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}
int32_t Tweens::PauseAll() {
    // Acts on the tweens that exist now; one made afterwards plays as usual.
    return ForEach([](const Tween&) { return true; }, [](Tween& t) { t.Pause(); });
}
int32_t Tweens::PlayAll() {
    // Also resumes tweens that were paused one by one. Completed ones stay as they are, since Play
    // ignores them.
    return ForEach([](const Tween&) { return true; }, [](Tween& t) { t.Play(); });
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfIsPlaying) {
    // Without the playing check, paused tweens and completed ones that were kept count as well.
    return !TweensByTarget(target, alsoCheckIfIsPlaying).empty();
}

bool Tweens::IsTweening(const TweenId& id, bool alsoCheckIfIsPlaying) {
    return !TweensById(id, alsoCheckIfIsPlaying).empty();
}

std::vector<TweenPtr> Tweens::TweensByTarget(const Object* target, bool playingOnly) {
    TweenManager* m = TweenManager::Get();
    if (m == nullptr) return {};
    auto test = ByTarget(target);
    // Capturing by reference is enough, as Select has finished with the test before this returns.
    return m->Select([&](const Tween& t) { return test(t) && (!playingOnly || t.IsPlaying()); });
}

std::vector<TweenPtr> Tweens::TweensById(const TweenId& id, bool playingOnly) {
    TweenManager* m = TweenManager::Get();
    if (m == nullptr) return {};
    auto test = ById(id);
    return m->Select([&](const Tween& t) { return test(t) && (!playingOnly || t.IsPlaying()); });
}

int32_t Tweens::TotalActiveTweens() {
    TweenManager* m = TweenManager::Get();
    return m != nullptr ? m->TotalActiveTweens() : 0;
}

int32_t Tweens::TotalPlayingTweens() {
    TweenManager* m = TweenManager::Get();
    return m != nullptr ? m->TotalPlayingTweens() : 0;
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    // Passes false for skipMadeThisFrame, so a Manual tween can move in the frame that made it.
    if (TweenManager* m = TweenManager::Get())
        m->Update(UpdateType::Manual, deltaTime, unscaledDeltaTime, false);
}

float Tweens::timeScale() {
    TweenManager* m = TweenManager::Get();
    return m != nullptr ? m->timeScale : 1.0f;
}

void Tweens::SetTimeScale(float scale) {
    // Reaches unscaled tweens as well, since Update multiplies both time sources by it. Without a
    // manager the value is dropped, and the getter reports 1.
    if (TweenManager* m = TweenManager::Get()) m->timeScale = scale;
}

}  // namespace engine
