/*
 * Starts, stops, pauses and resumes tweens on scene objects for scripts, which name the target by
 * a start object and usually a path. Most functions look up a Transform, RectTransform or Camera
 * and pass it to Shortcut with two callbacks, one that writes the end value at once and one that
 * builds the engine tween with the same end value. Single-axis variants go through helpers that
 * take an axis index, 0 for x, 1 for y and 2 for z. Shakes, paths, jumps and DOTargetTransform
 * call the engine directly and have no such write-at-once callback. RegisterTransformTweens makes
 * the functions callable from scripts.
 */
#include "lua/lib/CommonUtilTransformTweens.h"

#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/lib/CommonUtilTweenRules.h"
#include "lua/lib/LuaLookup.h"

namespace CommonUtil {

using detail::ResolveEase;
using detail::Shortcut;
using engine::RectTransform;
using engine::Transform;
using QVLua::LuaLookup;

namespace {

// Works on a copy, since position and scale are read and set as whole vectors: (1, 2, 3) with axis
// 1 and value 9 gives (1, 9, 3). axis must be 0 to 2, as it is used as an index without a check.
Vector3 WithAxis(Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}
// The same for two components, so axis must be 0 or 1.
Vector2 WithAxis(Vector2 v, int axis, float value) {
    v[axis] = value;
    return v;
}

// Common body of the six DOMove and DOLocalMove axis functions; `local` selects both the property
// written at once and the table of engine tweens, and the two choices must agree so that either
// way ends at the same place.
void MoveAxis(Object* root, const std::string& path, int axis, bool local, float value, float duration,
              const std::string& ease) {
    // The lookup result goes in untested, here and in the other callers, so a target that was not
    // found is left to Shortcut. Both callbacks capture by reference and are valid only while this
    // call runs; anything a tween keeps for later must be captured by value.
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease,
        [&](Transform& t) {
            if (local)
                t.SetLocalPosition(WithAxis(t.localPosition(), axis, value));
            else
                t.SetPosition(WithAxis(t.position(), axis, value));
        },
        [&](Transform& t) {
            // The order of the entries is the axis numbering; swapping two would move the object
            // along the wrong axis while the write-at-once callback still used the right one.
            static constexpr engine::TweenerPtr (*kWorld[])(Transform*, float, float, bool) = {
                &engine::DOMoveX, &engine::DOMoveY, &engine::DOMoveZ};
            static constexpr engine::TweenerPtr (*kLocal[])(Transform*, float, float, bool) = {
                &engine::DOLocalMoveX, &engine::DOLocalMoveY, &engine::DOLocalMoveZ};
            // A call through a function pointer has to give every argument, hence the explicit
            // false at the end.
            return (local ? kLocal : kWorld)[axis](&t, value, duration, false);
        });
}

// Changes local scale only, through the engine's per-axis tweens; axis must be 0 to 2 because it
// indexes kScale.
void ScaleAxis(Object* root, const std::string& path, int axis, float value, float duration,
               const std::string& ease) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease,
        [&](Transform& t) { t.SetLocalScale(WithAxis(t.localScale(), axis, value)); },
        [&](Transform& t) {
            static constexpr engine::TweenerPtr (*kScale[])(Transform*, float, float) = {
                &engine::DOScaleX, &engine::DOScaleY, &engine::DOScaleZ};
            return kScale[axis](&t, value, duration);
        });
}

// Needs a RectTransform, not just a Transform. It serves both DOAnchorPosX and DOAnchorPosY, and
// AnchoredAxis after that has ended the older tweens.
void AnchorPosAxis(Object* root, const std::string& path, int axis, float value, float duration,
                   const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetAnchoredPosition(WithAxis(rt.anchoredPosition(), axis, value)); },
        [&](RectTransform& rt) {
            // Any axis other than 0 is taken as y here, whereas WithAxis above indexes with it, so
            // only 0 and 1 make the two callbacks agree.
            return axis == 0 ? engine::DOAnchorPosX(&rt, value, duration)
                             : engine::DOAnchorPosY(&rt, value, duration);
        });
}

// One axis given, the whole vector tweened: the other axes are read now and written back by the tween.
void AnchorPos3DAxis(Object* root, const std::string& path, int axis, float value, float duration,
                     const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetAnchoredPosition3D(WithAxis(rt.anchoredPosition3D(), axis, value)); },
        [&](RectTransform& rt) {
            // With the rect at (10, 20, 5), axis 2 and value 0, the tween's end is (10, 20, 0).
            // The 10 and 20 are fixed when the tween is built, so a change made to x or y while it
            // runs does not alter that end.
            return engine::DOAnchorPos3D(&rt, WithAxis(rt.anchoredPosition3D(), axis, value), duration);
        });
}

// Like AnchorPos3DAxis, it fixes the other component when the tween is built: width 200 on a size
// of (100, 50) ends at (200, 50). snapping affects only the tween; the direct write stores the
// value as given.
void SizeDeltaAxis(Object* root, const std::string& path, int axis, float value, float duration,
                   const std::string& ease, bool snapping) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetSizeDelta(WithAxis(rt.sizeDelta(), axis, value)); },
        [&](RectTransform& rt) {
            return engine::DOSizeDelta(&rt, WithAxis(rt.sizeDelta(), axis, value), duration, snapping);
        });
}

// Replaces running tweens instead of adding to them, which is how DOAnchoredX differs from
// DOAnchorPosX.
void AnchoredAxis(Object* root, const std::string& path, int axis, float value, float duration,
                  const std::string& ease) {
    RectTransform* rt = LuaLookup::GetComponent<RectTransform>(root, path);
    // Checked here because Kill comes before Shortcut and would otherwise get the null.
    if (rt == nullptr) return;
    // Must come before the new tween is started, or it would end that one too. Kill is given the
    // rect and no axis, so it cannot spare a tween of the other axis.
    engine::Tweens::Kill(rt, false);
    AnchorPosAxis(rt, "", axis, value, duration, ease);
}

}  // namespace

// Selects tweens by their target, the Transform found. A tween with another component as its
// target needs that component instead, which is why sliders have DOSliderKill.
void DOKill(Object* root, const std::string& path) {
    if (Transform* t = LuaLookup::GetChild(root, path)) engine::Tweens::Kill(t, false);
}

// Passes the Slider itself as the target, so the object at the path must have one; otherwise
// nothing happens.
void DOSliderKill(Object* root, const std::string& path) {
    if (auto* slider = LuaLookup::GetComponent<engine::Slider>(root, path))
        engine::Tweens::Kill(slider, false);
}

// Resumes by the same target as DOPause, so the two must be given the same object to work as a
// pair.
void DOPlay(Object* root, const std::string& path) {
    if (Transform* t = LuaLookup::GetChild(root, path)) engine::Tweens::Play(t);
}

void DOPause(Object* root, const std::string& path) {
    if (Transform* t = LuaLookup::GetChild(root, path)) engine::Tweens::Pause(t);
}

// World position; DOLocalMove is the counterpart relative to the parent. The two differ as soon as
// a parent is moved, turned or scaled.
void DOMove(Object* root, const std::string& path, const Vector3& position, float duration,
            const std::string& ease) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease, [&](Transform& t) { t.SetPosition(position); },
        [&](Transform& t) { return engine::DOMove(&t, position, duration); });
}
void DOMoveX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    MoveAxis(root, path, 0, false, x, duration, ease);
}
void DOMoveY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    MoveAxis(root, path, 1, false, y, duration, ease);
}
void DOMoveZ(Object* root, const std::string& path, float z, float duration, const std::string& ease) {
    MoveAxis(root, path, 2, false, z, duration, ease);
}

void DOLocalMove(Object* root, const std::string& path, const Vector3& position, float duration,
                 const std::string& ease) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease, [&](Transform& t) { t.SetLocalPosition(position); },
        [&](Transform& t) { return engine::DOLocalMove(&t, position, duration); });
}
// The `true` passed by the three local variants is their only difference from DOMoveX, DOMoveY and
// DOMoveZ.
void DOLocalMoveX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    MoveAxis(root, path, 0, true, x, duration, ease);
}
void DOLocalMoveY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    MoveAxis(root, path, 1, true, y, duration, ease);
}
void DOLocalMoveZ(Object* root, const std::string& path, float z, float duration, const std::string& ease) {
    MoveAxis(root, path, 2, true, z, duration, ease);
}

// Sets all three local scale axes; the X, Y and Z variants below leave the others out of the
// tween.
void DOScale(Object* root, const std::string& path, const Vector3& scale, float duration,
             const std::string& ease) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease, [&](Transform& t) { t.SetLocalScale(scale); },
        [&](Transform& t) { return engine::DOScale(&t, scale, duration); });
}
void DOScaleX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    ScaleAxis(root, path, 0, x, duration, ease);
}
void DOScaleY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    ScaleAxis(root, path, 1, y, duration, ease);
}
void DOScaleZ(Object* root, const std::string& path, float z, float duration, const std::string& ease) {
    ScaleAxis(root, path, 2, z, duration, ease);
}

// Turns relative to the parent. rotateMode matters only to the tween; the direct write sets the
// angles without it.
void DOLocalRotate(Object* root, const std::string& path, const Vector3& angles, float duration,
                   const std::string& ease, const std::string& rotateMode) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease, [&](Transform& t) { t.SetLocalEulerAngles(angles); },
        [&](Transform& t) {
            // The mode text is resolved inside this callback, so it is read only when a tween is
            // really built.
            return engine::DOLocalRotate(&t, angles, duration, detail::ResolveRotateMode(rotateMode));
        });
}

// World rotation with a fixed mode: FastBeyond360 does not shorten the turn, so going from 0 to
// 720 degrees makes two full rounds. onUpdate is tied to the tween, and the direct write does not
// call it.
void DORotate(Object* root, const std::string& path, const Vector3& angles, float duration,
              const std::string& ease, const std::function<void(Vector3)>& onUpdate) {
    Shortcut(
        LuaLookup::GetChild(root, path), duration, ease, [&](Transform& t) { t.SetEulerAngles(angles); },
        [&](Transform& t) {
            engine::TweenerPtr tween =
                engine::DORotate(&t, angles, duration, engine::RotateMode::FastBeyond360);
            if (onUpdate) {
                // The update callback can run long after this function has returned, so it holds
                // an engine handle and a copy of onUpdate; references to t or to the parameter
                // would dangle by then.
                engine::Ptr<Transform> handle(&t);
                tween->OnUpdate([handle, onUpdate] {
                    // The handle is asked again at every update, and a Transform that is gone
                    // gives null and skips the script call. The script receives local angles,
                    // which differ from the tweened world angles when a parent is turned.
                    if (Transform* live = handle.get()) onUpdate(live->localEulerAngles());
                });
            }
            return tween;
        });
}

// Tweens both components in one go, while DOAnchorPosX and DOAnchorPosY can run side by side with
// different durations or eases.
void DOAnchorPos(Object* root, const std::string& path, const Vector2& position, float duration,
                 const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetAnchoredPosition(position); },
        [&](RectTransform& rt) { return engine::DOAnchorPos(&rt, position, duration); });
}
void DOAnchorPosX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    AnchorPosAxis(root, path, 0, x, duration, ease);
}
void DOAnchorPosY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    AnchorPosAxis(root, path, 1, y, duration, ease);
}

void DOAnchorPos3D(Object* root, const std::string& path, const Vector3& position, float duration,
                   const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetAnchoredPosition3D(position); },
        [&](RectTransform& rt) { return engine::DOAnchorPos3D(&rt, position, duration); });
}
// The three 3D axis variants each tween the whole vector, so two of them running on one rect both
// write all components; for several axes at once, DOAnchorPos3D with the full end position is the
// fitting call.
void DOAnchorPosX3D(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    AnchorPos3DAxis(root, path, 0, x, duration, ease);
}
void DOAnchorPosY3D(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    AnchorPos3DAxis(root, path, 1, y, duration, ease);
}
void DOAnchorPosZ3D(Object* root, const std::string& path, float z, float duration, const std::string& ease) {
    AnchorPos3DAxis(root, path, 2, z, duration, ease);
}

void DOSizeDelta(Object* root, const std::string& path, const Vector2& size, float duration,
                 const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetSizeDelta(size); },
        [&](RectTransform& rt) { return engine::DOSizeDelta(&rt, size, duration); });
}
// Same helper as DOUIWidth, with snapping fixed to off; DOSizeDeltaY and DOUIHeight are related in
// the same way.
void DOSizeDeltaX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    SizeDeltaAxis(root, path, 0, x, duration, ease, false);
}
void DOSizeDeltaY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    SizeDeltaAxis(root, path, 1, y, duration, ease, false);
}

// Use this pair when a new move should take over from whatever is running on the rect, and
// DOAnchorPosX or DOAnchorPosY when other tweens should go on.
void DOAnchoredX(Object* root, const std::string& path, float x, float duration, const std::string& ease) {
    AnchoredAxis(root, path, 0, x, duration, ease);
}
void DOAnchoredY(Object* root, const std::string& path, float y, float duration, const std::string& ease) {
    AnchoredAxis(root, path, 1, y, duration, ease);
}

void DOAnchorAndPivot(Object* root, const std::string& path, const Vector2& anchorMin,
                      const Vector2& anchorMax, const Vector2& pivot, float duration,
                      const std::string& ease) {
    // Looked up once so that the anchor and pivot parts act on the same rect, which then serves as
    // the start object for both calls.
    RectTransform* rt = LuaLookup::GetComponent<RectTransform>(root, path);
    if (rt == nullptr) return;
    // Two independent calls with the same duration and ease; together they hand three changes to
    // Shortcut: minimum anchor, maximum anchor and pivot.
    DOAnchor(rt, "", anchorMin, anchorMax, duration, ease);
    DOPivot(rt, "", pivot, duration, ease);
}

void DOAnchor(Object* root, const std::string& path, const Vector2& anchorMin, const Vector2& anchorMax,
              float duration, const std::string& ease) {
    // One lookup feeds both Shortcut calls. rt may be null here and is passed on untested, as
    // elsewhere.
    RectTransform* rt = LuaLookup::GetComponent<RectTransform>(root, path);
    Shortcut(
        rt, duration, ease, [&](RectTransform& r) { r.SetAnchorMin(anchorMin); },
        [&](RectTransform& r) { return engine::DOAnchorMin(&r, anchorMin, duration); });
    // The maximum anchor has its own tween beside that of the minimum; equal duration and ease
    // keep the two in step.
    Shortcut(
        rt, duration, ease, [&](RectTransform& r) { r.SetAnchorMax(anchorMax); },
        [&](RectTransform& r) { return engine::DOAnchorMax(&r, anchorMax, duration); });
}

void DOPivot(Object* root, const std::string& path, const Vector2& pivot, float duration,
             const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<RectTransform>(root, path), duration, ease,
        [&](RectTransform& rt) { rt.SetPivot(pivot); },
        [&](RectTransform& rt) { return engine::DOPivot(&rt, pivot, duration); });
}

// Changes component 0 of sizeDelta and keeps the height read at the start. A script may leave
// snapping out, which counts as false.
void DOUIWidth(Object* root, const std::string& path, float width, float duration, const std::string& ease,
               std::optional<bool> snapping) {
    SizeDeltaAxis(root, path, 0, width, duration, ease, snapping.value_or(false));
}
void DOUIHeight(Object* root, const std::string& path, float height, float duration, const std::string& ease,
                std::optional<bool> snapping) {
    SizeDeltaAxis(root, path, 1, height, duration, ease, snapping.value_or(false));
}

// Builds its tween from a getter and a setter, unlike its neighbours, which call a ready-made
// engine function for their property.
void DOOrthoSize(Object* root, const std::string& path, float size, float duration, const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<engine::Camera>(root, path), duration, ease,
        [&](engine::Camera& camera) { camera.SetOrthographicSize(size); },
        [&](engine::Camera& camera) {
            // Both lambdas are kept by the tween, so they copy this handle and test it on each
            // use: once the camera is gone the getter answers 0 and the setter does nothing.
            engine::Ptr<engine::Camera> handle(&camera);
            engine::TweenerPtr tween =
                engine::Tweens::To([handle] { return handle ? handle->orthographicSize() : 0.0f; },
                                   [handle](float v) {
                                       if (handle) handle->SetOrthographicSize(v);
                                   },
                                   size, duration);
            // To only receives two lambdas and cannot know the object they serve, so the target is
            // set by hand. It is the Camera, not its Transform, which is what a call that selects
            // tweens by target has to pass.
            tween->SetTarget(&camera);
            return tween;
        });
}

// Uses the one strength for all three axes, so 5 becomes (5, 5, 5). There is no ease parameter,
// and the remaining shake settings are fixed here for all scripts.
void DOShake(Object* root, const std::string& path, float duration, float strength, int32_t vibrato) {
    if (Transform* t = LuaLookup::GetChild(root, path))
        engine::DOShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, 90.0f, false,
                                true);
}

// The counterpart for a RectTransform's anchored position; the engine call takes the strength as a
// single number, so no vector is built.
void DOShakeAnchorPos(Object* root, const std::string& path, float duration, float strength,
                      int32_t vibrato) {
    if (auto* rt = LuaLookup::GetComponent<RectTransform>(root, path))
        engine::DOShakeAnchorPos(rt, duration, strength, vibrato, 90.0f, false, true);
}

// Joins the points by straight segments, as PathType::Linear says. The path type and mode are not
// open to scripts, and no ease is set here.
void DOPath(Object* root, const std::string& path, float duration, const std::vector<Vector3>& points) {
    if (Transform* t = LuaLookup::GetChild(root, path))
        engine::DOPath(t, points, duration, engine::PathType::Linear, engine::PathMode::Sidescroller2D, 10);
}

// Takes the object itself, without a path. The ease is set on the tween returned, after the null
// test, so a missing object ends the call before ResolveEase is reached.
void DOJump(Object* object, const Vector3& endValue, float jumpPower, int32_t numJumps, float duration,
            const std::string& ease, std::optional<bool> snapping) {
    Transform* t = LuaLookup::TransformOf(object);
    if (t == nullptr) return;
    engine::DOJump(t, endValue, jumpPower, numJumps, duration, snapping.value_or(false))
        ->SetEase(ResolveEase(ease));
}

// Copies the target's values once at the start: a target that moves later is not followed. Each
// flag set starts its own tween, so one call makes up to three.
void DOTargetTransform(Object* object, Object* target, bool position, bool rotation, bool scale,
                       float duration, const std::string& ease) {
    Transform* t = LuaLookup::TransformOf(object);
    Transform* to = LuaLookup::TransformOf(target);
    // With all three flags false the call ends before the ease text is resolved.
    if (t == nullptr || to == nullptr || !(position || rotation || scale)) return;
    const engine::Ease e = ResolveEase(ease);
    if (position) engine::DOMove(t, to->position(), duration)->SetEase(e);
    if (rotation)
        engine::DORotate(t, to->eulerAngles(), duration, engine::RotateMode::FastBeyond360)->SetEase(e);
    // Position and rotation are matched in world space but scale in local space, so under parents
    // of different scale the two objects can end up with different visible sizes.
    if (scale) engine::DOScale(t, to->localScale(), duration)->SetEase(e);
}

// Binds the functions by address, so each name must stay without overloads, or the address would
// be ambiguous. The axis helpers are not bound. The names are what scripts call, so renaming one
// here breaks those scripts even though the C++ still builds.
void RegisterTransformTweens(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    constexpr const char* kTable = "CommonUtil";
    LuaBinding::Function(L, kTable, "DOKill", &DOKill);
    LuaBinding::Function(L, kTable, "DOSliderKill", &DOSliderKill);
    LuaBinding::Function(L, kTable, "DOPlay", &DOPlay);
    LuaBinding::Function(L, kTable, "DOPause", &DOPause);
    LuaBinding::Function(L, kTable, "DOMove", &DOMove);
    LuaBinding::Function(L, kTable, "DOMoveX", &DOMoveX);
    LuaBinding::Function(L, kTable, "DOMoveY", &DOMoveY);
    LuaBinding::Function(L, kTable, "DOMoveZ", &DOMoveZ);
    LuaBinding::Function(L, kTable, "DOLocalMove", &DOLocalMove);
    LuaBinding::Function(L, kTable, "DOLocalMoveX", &DOLocalMoveX);
    LuaBinding::Function(L, kTable, "DOLocalMoveY", &DOLocalMoveY);
    LuaBinding::Function(L, kTable, "DOLocalMoveZ", &DOLocalMoveZ);
    LuaBinding::Function(L, kTable, "DOScale", &DOScale);
    LuaBinding::Function(L, kTable, "DOScaleX", &DOScaleX);
    LuaBinding::Function(L, kTable, "DOScaleY", &DOScaleY);
    LuaBinding::Function(L, kTable, "DOScaleZ", &DOScaleZ);
    LuaBinding::Function(L, kTable, "DOLocalRotate", &DOLocalRotate);
    LuaBinding::Function(L, kTable, "DORotate", &DORotate);
    LuaBinding::Function(L, kTable, "DOAnchorPos", &DOAnchorPos);
    LuaBinding::Function(L, kTable, "DOAnchorPosX", &DOAnchorPosX);
    LuaBinding::Function(L, kTable, "DOAnchorPosY", &DOAnchorPosY);
    LuaBinding::Function(L, kTable, "DOAnchorPos3D", &DOAnchorPos3D);
    LuaBinding::Function(L, kTable, "DOAnchorPosX3D", &DOAnchorPosX3D);
    LuaBinding::Function(L, kTable, "DOAnchorPosY3D", &DOAnchorPosY3D);
    LuaBinding::Function(L, kTable, "DOAnchorPosZ3D", &DOAnchorPosZ3D);
    LuaBinding::Function(L, kTable, "DOSizeDelta", &DOSizeDelta);
    LuaBinding::Function(L, kTable, "DOSizeDeltaX", &DOSizeDeltaX);
    LuaBinding::Function(L, kTable, "DOSizeDeltaY", &DOSizeDeltaY);
    LuaBinding::Function(L, kTable, "DOAnchoredX", &DOAnchoredX);
    LuaBinding::Function(L, kTable, "DOAnchoredY", &DOAnchoredY);
    LuaBinding::Function(L, kTable, "DOAnchorAndPivot", &DOAnchorAndPivot);
    LuaBinding::Function(L, kTable, "DOAnchor", &DOAnchor);
    LuaBinding::Function(L, kTable, "DOPivot", &DOPivot);
    LuaBinding::Function(L, kTable, "DOUIWidth", &DOUIWidth);
    LuaBinding::Function(L, kTable, "DOUIHeight", &DOUIHeight);
    LuaBinding::Function(L, kTable, "DOOrthoSize", &DOOrthoSize);
    LuaBinding::Function(L, kTable, "DOShake", &DOShake);
    LuaBinding::Function(L, kTable, "DOShakeAnchorPos", &DOShakeAnchorPos);
    LuaBinding::Function(L, kTable, "DOPath", &DOPath);
    LuaBinding::Function(L, kTable, "DOJump", &DOJump);
    LuaBinding::Function(L, kTable, "DOTargetTransform", &DOTargetTransform);
}

}  // namespace CommonUtil
