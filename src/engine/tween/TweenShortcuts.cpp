/*
 * Builds ready-made tweens that animate properties of transforms, UI components and materials. A
 * public function picks a getter, a setter and an end value and hands them to a private helper,
 * which wraps the accessors around a live handle, makes the tween through Tweens and marks the
 * object as its target, so that DOKill can find it later. Rotations, jumps and paths also install
 * a setup step or an evaluator, and these share state with the setter where the plain start-to-end
 * blend is not enough. A null object yields an inactive tween instead of a null pointer, so
 * settings can still be chained on the result.
 */
#include "engine/tween/TweenShortcuts.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// A tween of `target` through accessors that take the live object; once the object is gone they read
// zero and write nothing (the manager kills the tween before that in practice).
template <class T, class Get, class Set>
TweenerPtr Make(T* target, const char* what, int32_t dims, Get get, Set set, const TweenValue& endValue,
                float duration) {
    // The answer is a tween object even here, which lets Snap, Jump and Path go on calling methods
    // on what Make returns without a null check of their own.
    if (target == nullptr) return Tweens::Inactive(std::string(what) + ": the object to tween is missing");
    // Both closures below hold this handle and not the raw pointer, because they live as long as
    // the tween and may be called after the object is gone.
    Ptr<T> handle(target);
    auto t = Tweens::Make(
        dims,
        [handle, get]() -> TweenValue {
            T* o = handle.get();
            return o != nullptr ? get(*o) : TweenValue();
        },
        [handle, set](const TweenValue& v) {
            if (T* o = handle.get()) set(*o, v);
        },
        endValue, duration);
    // Without the target, the by-target calls such as DOKill would not find this tween.
    t->SetTarget(target);
    return t;
}

// Leaves the tween untouched when snapping is false. It dereferences the tween otherwise, so it
// relies on the helpers never returning null.
TweenerPtr Snap(TweenerPtr t, bool snapping) {
    if (snapping) t->SetSnapping(true);
    return t;
}

// Works on its own copy of the vector: (1, 2, 3) with axis 1 and value 9 gives (1, 9, 3). The axis
// must be 0, 1 or 2.
Vector3 WithAxis(Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

// Tweens a single component. Each write reads the current position again and replaces one axis, so
// a DOMoveX and a DOMoveY can run on the same transform together, and changes made to the other
// axes by other code survive.
TweenerPtr MoveAxis(Transform* t, const char* what, int axis, bool local, float endValue, float duration,
                    bool snapping) {
    return Snap(Make(
                    t, what, 1,
                    [axis, local](Transform& o) {
                        return TweenValue::Of((local ? o.localPosition() : o.position())[axis]);
                    },
                    [axis, local](Transform& o, const TweenValue& v) {
                        if (local)
                            o.SetLocalPosition(WithAxis(o.localPosition(), axis, v.AsFloat()));
                        else
                            o.SetPosition(WithAxis(o.position(), axis, v.AsFloat()));
                    },
                    TweenValue::Of(endValue), duration),
                snapping);
}

// Follows the same pattern as MoveAxis: the two other scale components are read fresh at each
// write and put back unchanged.
TweenerPtr ScaleAxis(Transform* t, const char* what, int axis, float endValue, float duration) {
    return Make(
        t, what, 1, [axis](Transform& o) { return TweenValue::Of(o.localScale()[axis]); },
        [axis](Transform& o, const TweenValue& v) {
            o.SetLocalScale(WithAxis(o.localScale(), axis, v.AsFloat()));
        },
        TweenValue::Of(endValue), duration);
}

// Works in one of two ways. The axis-add modes blend an added turn from zero and compose it with a
// remembered start rotation; the remaining modes blend Euler angles directly. For the add modes
// endValue is therefore an amount to turn by, not an orientation to reach.
TweenerPtr Rotate(Transform* t, const char* what, const Vector3& endValue, float duration, RotateMode mode,
                  bool local) {
    // Tested here as well as in Make, because the code below builds its own handle from t and goes
    // on to configure the tween.
    if (t == nullptr) return Tweens::Inactive(std::string(what) + ": the object to tween is missing");
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
        // The value is the rotation added so far, from nothing to the end value, onto the start rotation.
        auto startRotation = std::make_shared<Quaternion>();
        // This picks the axes to turn about, while local picks which rotation is read and written.
        // The two are independent, which gives the three cases in the setter.
        const bool worldAxes = mode == RotateMode::WorldAxisAdd;
        // The getter reports zero whatever the object's rotation is, so the tweened value is
        // purely the added turn. The setter reads startRotation, which the setup fills in, so the
        // setup has to run before the first write; the shared pointer lets both closures see the
        // same quaternion.
        auto tw = Make(
            t, what, 3, [](Transform&) { return TweenValue(); },
            [startRotation, worldAxes, local](Transform& o, const TweenValue& v) {
                // Built from the whole turn so far and applied to the start rotation, not to the
                // current one. Rounding errors do not pile up from frame to frame, and the same
                // value gives the same pose when played backwards.
                const Quaternion add = Quaternion::Euler(v.AsVector3());
                if (!local) {
                    // The order of the factors matters: the added turn on the left rotates about
                    // the world's axes, on the right about the object's own axes.
                    o.SetRotation(worldAxes ? add * *startRotation : *startRotation * add);
                } else if (!worldAxes) {
                    // A turn about the object's own axes needs no parent: composing on the right
                    // gives the same result in local space as in world space.
                    o.SetLocalRotation(*startRotation * add);
                } else {
                    // Read at each write, so a parent that rotates during the tween is taken into
                    // account. With no parent the identity reduces the product below to add *
                    // start.
                    const Quaternion parent =
                        o.parent() != nullptr ? o.parent()->rotation() : Quaternion::identity();
                    // World rotation is parent * local. Multiplying this product by parent cancels
                    // the inverse and leaves add * parent * start, which is the turn about world
                    // axes applied to the object's starting orientation under its parent.
                    o.SetLocalRotation(Quaternion::Inverse(parent) * add * parent * *startRotation);
                }
            },
            TweenValue::Of(endValue), duration);
        Ptr<Transform> handle(t);
        // Records the rotation when the setup runs, not when the tween was made, so a rotation
        // changed in between is the one that gets added to. If the object is gone, the stored
        // value stays as it was.
        tw->SetSetup([handle, startRotation, local](TweenValue&, TweenValue&, TweenValue& change) {
            if (Transform* o = handle.get()) *startRotation = local ? o->localRotation() : o->rotation();
            // The sum of the absolute angles stands for the distance covered: a turn of (0, 90,
            // -30) counts as 120.
            return Mathf::Abs(change[0]) + Mathf::Abs(change[1]) + Mathf::Abs(change[2]);
        });
        return tw;
    }
    // Here the value is the Euler angles themselves, and each write replaces all three.
    auto tw = Make(
        t, what, 3,
        [local](Transform& o) { return TweenValue::Of(local ? o.localEulerAngles() : o.eulerAngles()); },
        [local](Transform& o, const TweenValue& v) {
            if (local)
                o.SetLocalRotation(Quaternion::Euler(v.AsVector3()));
            else
                o.SetRotation(Quaternion::Euler(v.AsVector3()));
        },
        TweenValue::Of(endValue), duration);
    Tweener* self = tw.get();  // the setup belongs to the tween, so it never outlives it
    tw->SetSetup([self, mode](TweenValue& start, TweenValue& end, TweenValue& change) {
        // Relative tweens are left out because the short way would fold the requested turn: 270
        // degrees would become -90. Modes other than Fast keep the numbers as given too, so 350 to
        // 10 runs back through 340 degrees.
        if (mode == RotateMode::Fast && !self->isRelative()) {
            // The short way round on every axis.
            for (size_t i = 0; i < 3; ++i) {
                // From 350 to 10 the difference is 20 and the end becomes 370; from 10 to 350 it
                // is -20 and the end becomes -10. Rewriting the end keeps it equal to start plus
                // change.
                change[i] = Mathf::DeltaAngle(start[i], end[i]);
                end[i] = start[i] + change[i];
            }
        }
        // Degrees turned, for speed-based rotations.
        return Mathf::Abs(change[0]) + Mathf::Abs(change[1]) + Mathf::Abs(change[2]);
    });
    return tw;
}

// Moves in a straight line from start to end and adds the hops to the y component on top. In local
// space the hops therefore follow the parent's y axis.
TweenerPtr Jump(Transform* t, const char* what, const Vector3& endValue, float jumpPower, int32_t numJumps,
                float duration, bool snapping, bool local) {
    auto tw = Make(
        t, what, 3,
        [local](Transform& o) { return TweenValue::Of(local ? o.localPosition() : o.position()); },
        [local](Transform& o, const TweenValue& v) {
            if (local)
                o.SetLocalPosition(v.AsVector3());
            else
                o.SetPosition(v.AsVector3());
        },
        TweenValue::Of(endValue), duration);
    // Zero or a negative count is taken as one jump. With zero, the fraction below would stay 0
    // and the object would slide flat.
    const int32_t jumps = Mathf::Max(1, numJumps);
    // Replaces the plain blend. The hops are derived from the eased progress and not from time, so
    // an ease that speeds up also makes the later hops quicker.
    tw->SetEvaluator(
        [jumpPower, jumps](const TweenValue& start, const TweenValue& change, float eased, int32_t) {
            TweenValue v = start + change * eased;
            const float along = eased * static_cast<float>(jumps);
            // The position within the current hop, from 0 up to 1. With 2 jumps, eased 0.25 gives
            // 0.5, the top, where 4 * 0.5 * 0.5 adds exactly jumpPower. Eased 0.5 and 1 give 0, so
            // the object touches the line between hops and lands on the end value. Floor keeps the
            // fraction non-negative even when an ease dips below 0.
            const float f = along - Mathf::Floor(along);
            // One parabola per jump, its top jumpPower above the straight line.
            v[1] += jumpPower * 4.0f * f * (1.0f - f);
            return v;
        });
    return Snap(tw, snapping);
}

// Filled by the path's setup and read by its evaluator. Both vectors have the same size, and
// points[i] is reached after travelling lengths[i].
struct PathState {
    std::vector<Vector3> points;  // the start first
    std::vector<float> lengths;   // cumulative, lengths[0] == 0
};

// Travels the waypoints at a rate set by distance, not by waypoint count: equal steps of eased
// progress cover equal lengths, however unevenly the points are spaced.
TweenerPtr Path(Transform* t, const char* what, std::vector<Vector3> path, float duration, PathType pathType,
                bool local) {
    if (pathType != PathType::Linear) {
        // One flag serves world and local paths alike, so the warning is logged once per run; the
        // tween is built either way.
        static bool warned = false;
        if (!warned) Debug::LogWarning("Only linear tween paths are drawn; curved paths run linear");
        warned = true;
    }
    // The end value is a mere filler. The evaluator below takes the position from the stored
    // points and ignores the change.
    auto tw = Make(
        t, what, 3,
        [local](Transform& o) { return TweenValue::Of(local ? o.localPosition() : o.position()); },
        [local](Transform& o, const TweenValue& v) {
            if (local)
                o.SetLocalPosition(v.AsVector3());
            else
                o.SetPosition(v.AsVector3());
        },
        TweenValue(), duration);
    auto state = std::make_shared<PathState>();
    Tweener* self = tw.get();
    // The waypoints are moved into the closure and only read there, so the setup can run again and
    // measure the path from a new start.
    tw->SetSetup([self, state, path = std::move(path)](TweenValue& start, TweenValue&, TweenValue&) {
        const Vector3 origin = start.AsVector3();
        // Assigning, not appending, drops the points of an earlier run.
        state->points.assign(1, origin);
        state->lengths.assign(1, 0.0f);
        for (const Vector3& p : path) {
            // Relative waypoints are offsets from the start, not from one another: from (1, 0, 0),
            // the offsets (2, 0, 0) and (4, 0, 0) give x = 3 and x = 5.
            const Vector3 point = self->isRelative() ? origin + p : p;
            state->lengths.push_back(state->lengths.back() + Vector3::Distance(state->points.back(), point));
            state->points.push_back(point);
        }
        // The distance covered is the length of the whole path, not the straight line from first
        // point to last.
        return state->lengths.back();
    });
    tw->SetEvaluator([state](const TweenValue& start, const TweenValue&, float eased, int32_t) {
        // An empty path holds just the start, and a path whose points all coincide has no length.
        // In both cases the object stays where it is. The negated comparison also catches a NaN
        // length.
        if (state->points.size() < 2 || !(state->lengths.back() > 0.0f)) return start;
        // Clamped, so an ease that overshoots is held at the ends of the path: 1.1 stays on the
        // last point.
        const float distance = Mathf::Clamp01(eased) * state->lengths.back();
        // Finds the first leg whose end is not before the distance. With lengths 0, 4, 10 and
        // eased 0.7 the distance is 7; leg 1 ends at 4, so leg 2 is taken, and u is (7 - 4) / 6 =
        // 0.5. The bound in the loop stops at the last leg, so the index stays valid.
        size_t leg = 1;
        while (leg + 1 < state->lengths.size() && state->lengths[leg] < distance) ++leg;
        const float legStart = state->lengths[leg - 1];
        const float legLength = state->lengths[leg] - legStart;
        // When the first waypoint equals the start, distance 0 falls on a leg without length; 1
        // picks its end and avoids dividing by zero.
        const float u = legLength > 0.0f ? (distance - legStart) / legLength : 1.0f;
        return TweenValue::Of(Vector3::LerpUnclamped(state->points[leg - 1], state->points[leg], u));
    });
    return tw;
}

// A shake or punch of one transform value, from the raw library tween.
template <class Get, class Set>
TweenerPtr Wobble(Transform* t, const char* what, Get get, Set set, bool shake, float duration,
                  const Vector3& amount, int32_t vibrato, float randomnessOrElasticity, bool fadeOut) {
    // Shake and Punch take bare accessors and know no object, so this helper does for them what
    // Make does for the rest: the null check, the live handle and the target.
    if (t == nullptr) return Tweens::Inactive(std::string(what) + ": the object to tween is missing");
    Ptr<Transform> handle(t);
    // Both returns must have the same type for the lambda to compile, so get has to return a
    // Vector3.
    auto getter = [handle, get]() {
        Transform* o = handle.get();
        return o != nullptr ? get(*o) : Vector3::zero();
    };
    auto setter = [handle, set](Vector3 v) {
        if (Transform* o = handle.get()) set(*o, v);
    };
    // The float is read as randomness for a shake and as elasticity for a punch. Punches ignore
    // fadeOut, and the two calls take duration and amount in opposite order.
    auto tw = shake
                  ? Tweens::Shake(getter, setter, duration, amount, vibrato, randomnessOrElasticity, fadeOut)
                  : Tweens::Punch(getter, setter, amount, duration, vibrato, randomnessOrElasticity);
    tw->SetTarget(t);
    return tw;
}

// These accessor pairs are shared by the shakes and punches below. Position is in world space,
// while scale and rotation are local.
auto GetPosition = [](Transform& o) { return o.position(); };
auto SetPosition = [](Transform& o, const Vector3& v) { o.SetPosition(v); };
auto GetScale = [](Transform& o) { return o.localScale(); };
auto SetScale = [](Transform& o, const Vector3& v) { o.SetLocalScale(v); };
auto GetEuler = [](Transform& o) { return o.localEulerAngles(); };
// Rebuilds the whole local rotation from the three angles, so shake and punch amounts for rotation
// are in degrees.
auto SetEuler = [](Transform& o, const Vector3& v) { o.SetLocalRotation(Quaternion::Euler(v)); };

}  // namespace

// -- transforms --

TweenerPtr DOMove(Transform* t, const Vector3& endValue, float duration, bool snapping) {
    // Writes all three components at each update, so it overrides a single-axis move running on
    // the same transform, unlike two single-axis moves on different axes.
    return Snap(Make(
                    t, "DOMove", 3, [](Transform& o) { return TweenValue::Of(o.position()); },
                    [](Transform& o, const TweenValue& v) { o.SetPosition(v.AsVector3()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}
// The numbers 0, 1 and 2 passed by the axis functions stand for x, y and z; the flag after them is
// false for world space and true for local space.
TweenerPtr DOMoveX(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOMoveX", 0, false, endValue, duration, snapping);
}
TweenerPtr DOMoveY(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOMoveY", 1, false, endValue, duration, snapping);
}
TweenerPtr DOMoveZ(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOMoveZ", 2, false, endValue, duration, snapping);
}
TweenerPtr DOLocalMove(Transform* t, const Vector3& endValue, float duration, bool snapping) {
    return Snap(Make(
                    t, "DOLocalMove", 3, [](Transform& o) { return TweenValue::Of(o.localPosition()); },
                    [](Transform& o, const TweenValue& v) { o.SetLocalPosition(v.AsVector3()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}
TweenerPtr DOLocalMoveX(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOLocalMoveX", 0, true, endValue, duration, snapping);
}
TweenerPtr DOLocalMoveY(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOLocalMoveY", 1, true, endValue, duration, snapping);
}
TweenerPtr DOLocalMoveZ(Transform* t, float endValue, float duration, bool snapping) {
    return MoveAxis(t, "DOLocalMoveZ", 2, true, endValue, duration, snapping);
}
TweenerPtr DORotate(Transform* t, const Vector3& endValue, float duration, RotateMode mode) {
    return Rotate(t, "DORotate", endValue, duration, mode, false);
}
TweenerPtr DOLocalRotate(Transform* t, const Vector3& endValue, float duration, RotateMode mode) {
    return Rotate(t, "DOLocalRotate", endValue, duration, mode, true);
}
TweenerPtr DOScale(Transform* t, const Vector3& endValue, float duration) {
    return Make(
        t, "DOScale", 3, [](Transform& o) { return TweenValue::Of(o.localScale()); },
        [](Transform& o, const TweenValue& v) { o.SetLocalScale(v.AsVector3()); }, TweenValue::Of(endValue),
        duration);
}
// Uniform scaling: 2 becomes (2, 2, 2), whatever the proportions were at the start.
TweenerPtr DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector3(endValue, endValue, endValue), duration);
}
TweenerPtr DOScaleX(Transform* t, float endValue, float duration) {
    return ScaleAxis(t, "DOScaleX", 0, endValue, duration);
}
TweenerPtr DOScaleY(Transform* t, float endValue, float duration) {
    return ScaleAxis(t, "DOScaleY", 1, endValue, duration);
}
TweenerPtr DOScaleZ(Transform* t, float endValue, float duration) {
    return ScaleAxis(t, "DOScaleZ", 2, endValue, duration);
}

TweenerPtr DOPunchPosition(Transform* t, const Vector3& punch, float duration, int32_t vibrato,
                           float elasticity, bool snapping) {
    // The first flag chooses a punch over a shake. The last one fills the fadeOut parameter, which
    // has no effect on punches.
    return Snap(Wobble(t, "DOPunchPosition", GetPosition, SetPosition, false, duration, punch, vibrato,
                       elasticity, true),
                snapping);
}
TweenerPtr DOPunchScale(Transform* t, const Vector3& punch, float duration, int32_t vibrato,
                        float elasticity) {
    return Wobble(t, "DOPunchScale", GetScale, SetScale, false, duration, punch, vibrato, elasticity, true);
}
TweenerPtr DOPunchRotation(Transform* t, const Vector3& punch, float duration, int32_t vibrato,
                           float elasticity) {
    return Wobble(t, "DOPunchRotation", GetEuler, SetEuler, false, duration, punch, vibrato, elasticity,
                  true);
}
TweenerPtr DOShakePosition(Transform* t, float duration, float strength, int32_t vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // The single strength applies to z as well as to x and y; use the vector overload to keep an
    // axis still.
    return DOShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                           fadeOut);
}
TweenerPtr DOShakePosition(Transform* t, float duration, const Vector3& strength, int32_t vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    return Snap(Wobble(t, "DOShakePosition", GetPosition, SetPosition, true, duration, strength, vibrato,
                       randomness, fadeOut),
                snapping);
}
TweenerPtr DOShakeRotation(Transform* t, float duration, const Vector3& strength, int32_t vibrato,
                           float randomness, bool fadeOut) {
    return Wobble(t, "DOShakeRotation", GetEuler, SetEuler, true, duration, strength, vibrato, randomness,
                  fadeOut);
}
TweenerPtr DOShakeScale(Transform* t, float duration, const Vector3& strength, int32_t vibrato,
                        float randomness, bool fadeOut) {
    return Wobble(t, "DOShakeScale", GetScale, SetScale, true, duration, strength, vibrato, randomness,
                  fadeOut);
}
TweenerPtr DOJump(Transform* t, const Vector3& endValue, float jumpPower, int32_t numJumps, float duration,
                  bool snapping) {
    return Jump(t, "DOJump", endValue, jumpPower, numJumps, duration, snapping, false);
}
TweenerPtr DOLocalJump(Transform* t, const Vector3& endValue, float jumpPower, int32_t numJumps,
                       float duration, bool snapping) {
    return Jump(t, "DOLocalJump", endValue, jumpPower, numJumps, duration, snapping, true);
}
// The path mode and the last number are accepted but left unnamed, so they do not affect the
// motion.
TweenerPtr DOPath(Transform* t, std::vector<Vector3> path, float duration, PathType pathType, PathMode,
                  int32_t) {
    return Path(t, "DOPath", std::move(path), duration, pathType, false);
}
TweenerPtr DOLocalPath(Transform* t, std::vector<Vector3> path, float duration, PathType pathType, PathMode,
                       int32_t) {
    return Path(t, "DOLocalPath", std::move(path), duration, pathType, true);
}

// -- UI rects --

TweenerPtr DOAnchorPos(RectTransform* rt, const Vector2& endValue, float duration, bool snapping) {
    return Snap(
        Make(
            rt, "DOAnchorPos", 2, [](RectTransform& o) { return TweenValue::Of(o.anchoredPosition()); },
            [](RectTransform& o, const TweenValue& v) { o.SetAnchoredPosition(v.AsVector2()); },
            TweenValue::Of(endValue), duration),
        snapping);
}

namespace {
// The anchored position has two components, so the axis must be 0 or 1.
TweenerPtr AnchorAxis(RectTransform* rt, const char* what, int axis, float endValue, float duration,
                      bool snapping) {
    return Snap(
        Make(
            rt, what, 1, [axis](RectTransform& o) { return TweenValue::Of(o.anchoredPosition()[axis]); },
            [axis](RectTransform& o, const TweenValue& v) {
                // Read again at each write, which lets tweens of x and y run side by side.
                Vector2 a = o.anchoredPosition();
                a[axis] = v.AsFloat();
                o.SetAnchoredPosition(a);
            },
            TweenValue::Of(endValue), duration),
        snapping);
}
}  // namespace

TweenerPtr DOAnchorPosX(RectTransform* rt, float endValue, float duration, bool snapping) {
    return AnchorAxis(rt, "DOAnchorPosX", 0, endValue, duration, snapping);
}
TweenerPtr DOAnchorPosY(RectTransform* rt, float endValue, float duration, bool snapping) {
    return AnchorAxis(rt, "DOAnchorPosY", 1, endValue, duration, snapping);
}
TweenerPtr DOAnchorPos3D(RectTransform* rt, const Vector3& endValue, float duration, bool snapping) {
    return Snap(
        Make(
            rt, "DOAnchorPos3D", 3, [](RectTransform& o) { return TweenValue::Of(o.anchoredPosition3D()); },
            [](RectTransform& o, const TweenValue& v) { o.SetAnchoredPosition3D(v.AsVector3()); },
            TweenValue::Of(endValue), duration),
        snapping);
}
TweenerPtr DOAnchorMin(RectTransform* rt, const Vector2& endValue, float duration, bool snapping) {
    return Snap(Make(
                    rt, "DOAnchorMin", 2, [](RectTransform& o) { return TweenValue::Of(o.anchorMin()); },
                    [](RectTransform& o, const TweenValue& v) { o.SetAnchorMin(v.AsVector2()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}
TweenerPtr DOAnchorMax(RectTransform* rt, const Vector2& endValue, float duration, bool snapping) {
    return Snap(Make(
                    rt, "DOAnchorMax", 2, [](RectTransform& o) { return TweenValue::Of(o.anchorMax()); },
                    [](RectTransform& o, const TweenValue& v) { o.SetAnchorMax(v.AsVector2()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}
TweenerPtr DOPivot(RectTransform* rt, const Vector2& endValue, float duration) {
    return Make(
        rt, "DOPivot", 2, [](RectTransform& o) { return TweenValue::Of(o.pivot()); },
        [](RectTransform& o, const TweenValue& v) { o.SetPivot(v.AsVector2()); }, TweenValue::Of(endValue),
        duration);
}
TweenerPtr DOSizeDelta(RectTransform* rt, const Vector2& endValue, float duration, bool snapping) {
    return Snap(Make(
                    rt, "DOSizeDelta", 2, [](RectTransform& o) { return TweenValue::Of(o.sizeDelta()); },
                    [](RectTransform& o, const TweenValue& v) { o.SetSizeDelta(v.AsVector2()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}

namespace {
// Carries a two-component anchored position through the shake and punch tweens, which work on
// Vector3. The factory gets the accessors and makes the tween. It is called before this function
// returns, so the callers' lambdas may capture their arguments by reference.
template <class Factory>
TweenerPtr AnchorWobble(RectTransform* rt, const char* what, Factory&& make) {
    if (rt == nullptr) return Tweens::Inactive(std::string(what) + ": the object to tween is missing");
    Ptr<RectTransform> handle(rt);
    auto getter = [handle]() {
        RectTransform* o = handle.get();
        if (o == nullptr) return Vector3::zero();
        const Vector2 a = o->anchoredPosition();
        return Vector3(a.x, a.y, 0.0f);
    };
    // The z component is dropped on the way back, matching the zero the getter puts in.
    auto setter = [handle](Vector3 v) {
        if (RectTransform* o = handle.get()) o->SetAnchoredPosition(Vector2(v.x, v.y));
    };
    auto tw = make(getter, setter);
    tw->SetTarget(rt);
    return tw;
}
}  // namespace

TweenerPtr DOShakeAnchorPos(RectTransform* rt, float duration, float strength, int32_t vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return Snap(AnchorWobble(rt, "DOShakeAnchorPos",
                             [&](auto g, auto s) {
                                 // No strength on z, because the setter would discard it and it
                                 // could not be seen.
                                 return Tweens::Shake(g, s, duration, Vector3(strength, strength, 0.0f),
                                                      vibrato, randomness, fadeOut);
                             }),
                snapping);
}

TweenerPtr DOPunchAnchorPos(RectTransform* rt, const Vector2& punch, float duration, int32_t vibrato,
                            float elasticity, bool snapping) {
    return Snap(AnchorWobble(rt, "DOPunchAnchorPos",
                             [&](auto g, auto s) {
                                 return Tweens::Punch(g, s, Vector3(punch.x, punch.y, 0.0f), duration,
                                                      vibrato, elasticity);
                             }),
                snapping);
}

// -- UI graphics, groups and scroll views --

TweenerPtr DOColor(Graphic* g, const Color& endValue, float duration) {
    // Alpha is one of the four tweened components, so a DOFade running on the same graphic
    // competes with this tween for it.
    return Make(
        g, "DOColor", 4, [](Graphic& o) { return TweenValue::Of(o.color()); },
        [](Graphic& o, const TweenValue& v) { o.SetColor(v.AsColor()); }, TweenValue::Of(endValue), duration);
}

// Tweens alpha alone. The colour is read again at each write, so red, green and blue keep whatever
// other code has set meanwhile.
TweenerPtr DOFade(Graphic* g, float endValue, float duration) {
    return Make(
        g, "DOFade", 1, [](Graphic& o) { return TweenValue::Of(o.color().a); },
        [](Graphic& o, const TweenValue& v) {
            Color c = o.color();
            c.a = v.AsFloat();
            o.SetColor(c);
        },
        TweenValue::Of(endValue), duration);
}

// The end value is limited to 0..1 before the tween is made. Left at 1.5, a linear fill from 0
// would already be full after two thirds of the duration.
TweenerPtr DOFillAmount(Image* image, float endValue, float duration) {
    return Make(
        image, "DOFillAmount", 1, [](Image& o) { return TweenValue::Of(o.fillAmount()); },
        [](Image& o, const TweenValue& v) { o.SetFillAmount(v.AsFloat()); },
        TweenValue::Of(Mathf::Clamp01(endValue)), duration);
}

// A group holds its alpha as a plain float, so no colour has to be read back and preserved here.
TweenerPtr DOFade(CanvasGroup* group, float endValue, float duration) {
    return Make(
        group, "DOFade", 1, [](CanvasGroup& o) { return TweenValue::Of(o.alpha()); },
        [](CanvasGroup& o, const TweenValue& v) { o.SetAlpha(v.AsFloat()); }, TweenValue::Of(endValue),
        duration);
}

// The end value is passed on as given, with no clamping here, unlike DOFillAmount.
TweenerPtr DONormalizedPos(ScrollRect* scroll, const Vector2& endValue, float duration, bool snapping) {
    return Snap(Make(
                    scroll, "DONormalizedPos", 2,
                    [](ScrollRect& o) { return TweenValue::Of(o.normalizedPosition()); },
                    [](ScrollRect& o, const TweenValue& v) { o.SetNormalizedPosition(v.AsVector2()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}

TweenerPtr DOHorizontalNormalizedPos(ScrollRect* scroll, float endValue, float duration, bool snapping) {
    return Snap(
        Make(
            scroll, "DOHorizontalNormalizedPos", 1,
            [](ScrollRect& o) { return TweenValue::Of(o.horizontalNormalizedPosition()); },
            [](ScrollRect& o, const TweenValue& v) { o.SetHorizontalNormalizedPosition(v.AsFloat()); },
            TweenValue::Of(endValue), duration),
        snapping);
}

TweenerPtr DOVerticalNormalizedPos(ScrollRect* scroll, float endValue, float duration, bool snapping) {
    return Snap(Make(
                    scroll, "DOVerticalNormalizedPos", 1,
                    [](ScrollRect& o) { return TweenValue::Of(o.verticalNormalizedPosition()); },
                    [](ScrollRect& o, const TweenValue& v) { o.SetVerticalNormalizedPosition(v.AsFloat()); },
                    TweenValue::Of(endValue), duration),
                snapping);
}

// -- materials --

TweenerPtr DOColor(Material* m, const Color& endValue, float duration) {
    return DOColor(m, endValue, "_Color", duration);
}

// The closures capture the property name by value, since the tween goes on using it after the
// caller's string may be gone.
TweenerPtr DOColor(Material* m, const Color& endValue, const std::string& property, float duration) {
    return Make(
        m, "DOColor", 4, [property](Material& o) { return TweenValue::Of(o.GetColor(property)); },
        [property](Material& o, const TweenValue& v) { o.SetColor(property, v.AsColor()); },
        TweenValue::Of(endValue), duration);
}

TweenerPtr DOFade(Material* m, float endValue, float duration) {
    return DOFade(m, endValue, "_Color", duration);
}

// Reads the property's colour at each write and changes its alpha alone, like the fade of a
// graphic.
TweenerPtr DOFade(Material* m, float endValue, const std::string& property, float duration) {
    return Make(
        m, "DOFade", 1, [property](Material& o) { return TweenValue::Of(o.GetColor(property).a); },
        [property](Material& o, const TweenValue& v) {
            Color c = o.GetColor(property);
            c.a = v.AsFloat();
            o.SetColor(property, c);
        },
        TweenValue::Of(endValue), duration);
}

TweenerPtr DOFloat(Material* m, float endValue, const std::string& property, float duration) {
    return Make(
        m, "DOFloat", 1, [property](Material& o) { return TweenValue::Of(o.GetFloat(property)); },
        [property](Material& o, const TweenValue& v) { o.SetFloat(property, v.AsFloat()); },
        TweenValue::Of(endValue), duration);
}

// Blends all four components together, so two tweens on different components of one property would
// overwrite each other.
TweenerPtr DOVector(Material* m, const Vector4& endValue, const std::string& property, float duration) {
    return Make(
        m, "DOVector", 4, [property](Material& o) { return TweenValue::Of(o.GetVector(property)); },
        [property](Material& o, const TweenValue& v) { o.SetVector(property, v.AsVector4()); },
        TweenValue::Of(endValue), duration);
}

TweenerPtr DOOffset(Material* m, const Vector2& endValue, float duration) {
    return Make(
        m, "DOOffset", 2, [](Material& o) { return TweenValue::Of(o.mainTextureOffset()); },
        [](Material& o, const TweenValue& v) { o.SetMainTextureOffset(v.AsVector2()); },
        TweenValue::Of(endValue), duration);
}

// Reaches the tweens made above by the very object passed to them: for a fade of a graphic that is
// the Graphic, not the transform beside it.
int32_t DOKill(const Object* target, bool complete) { return Tweens::Kill(target, complete); }

}  // namespace engine
