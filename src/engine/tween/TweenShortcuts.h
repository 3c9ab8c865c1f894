#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class ScrollRect;
class Material;

enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

// One-call tweens of engine objects. Each starts at once from the object's current value (read when the
// tween starts, after any delay) and has the object as its target, so Tweens::Kill(object) (or DOKill)
// stops it. A missing object is logged and answers an inactive tween. Single-axis tweens change only
// their axis, leaving the others free for other changes meanwhile.
//
// Rotations take Euler angles in degrees. RotateMode::Fast turns the short way to the end angles (a
// target of 360 from 0 is no turn); FastBeyond360 turns by the difference as given (0 to 720 is two full
// turns); WorldAxisAdd and LocalAxisAdd add the given rotation about the world or the local axes.
//
// Shakes: `vibrato` kicks per second, each turning roughly back on the last, off by up to `randomness`
// degrees, shrinking towards the end when fadeOut, ending back at the start. Punches: out along the
// punch, back past the start by `elasticity` (0..1), `vibrato` swings per second, shrinking, ending at
// the start. Jumps: along the way to the end, `numJumps` arcs `jumpPower` high over it. Paths: straight
// legs from the current position through the points, at a constant speed.

// -- transforms --
TweenerPtr DOMove(Transform* t, const Vector3& endValue, float duration, bool snapping = false);
TweenerPtr DOMoveX(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DOMoveY(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DOMoveZ(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DOLocalMove(Transform* t, const Vector3& endValue, float duration, bool snapping = false);
TweenerPtr DOLocalMoveX(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DOLocalMoveY(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DOLocalMoveZ(Transform* t, float endValue, float duration, bool snapping = false);
TweenerPtr DORotate(Transform* t, const Vector3& endValue, float duration,
                    RotateMode mode = RotateMode::Fast);
TweenerPtr DOLocalRotate(Transform* t, const Vector3& endValue, float duration,
                         RotateMode mode = RotateMode::Fast);
TweenerPtr DOScale(Transform* t, const Vector3& endValue, float duration);
TweenerPtr DOScale(Transform* t, float endValue, float duration);
TweenerPtr DOScaleX(Transform* t, float endValue, float duration);
TweenerPtr DOScaleY(Transform* t, float endValue, float duration);
TweenerPtr DOScaleZ(Transform* t, float endValue, float duration);
TweenerPtr DOPunchPosition(Transform* t, const Vector3& punch, float duration, int32_t vibrato = 10,
                           float elasticity = 1.0f, bool snapping = false);
TweenerPtr DOPunchScale(Transform* t, const Vector3& punch, float duration, int32_t vibrato = 10,
                        float elasticity = 1.0f);
TweenerPtr DOPunchRotation(Transform* t, const Vector3& punch, float duration, int32_t vibrato = 10,
                           float elasticity = 1.0f);
TweenerPtr DOShakePosition(Transform* t, float duration, float strength = 1.0f, int32_t vibrato = 10,
                           float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenerPtr DOShakePosition(Transform* t, float duration, const Vector3& strength, int32_t vibrato = 10,
                           float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenerPtr DOShakeRotation(Transform* t, float duration, const Vector3& strength, int32_t vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);
TweenerPtr DOShakeScale(Transform* t, float duration, const Vector3& strength, int32_t vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
TweenerPtr DOJump(Transform* t, const Vector3& endValue, float jumpPower, int32_t numJumps, float duration,
                  bool snapping = false);
TweenerPtr DOLocalJump(Transform* t, const Vector3& endValue, float jumpPower, int32_t numJumps,
                       float duration, bool snapping = false);
// Only straight legs are drawn: CatmullRom and CubicBezier run linear (logged once). The mode and
// resolution only matter for curved paths and look-ahead, which there are none of here.
TweenerPtr DOPath(Transform* t, std::vector<Vector3> path, float duration,
                  PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                  int32_t resolution = 10);
TweenerPtr DOLocalPath(Transform* t, std::vector<Vector3> path, float duration,
                       PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                       int32_t resolution = 10);

// -- UI rects --
TweenerPtr DOAnchorPos(RectTransform* rt, const Vector2& endValue, float duration, bool snapping = false);
TweenerPtr DOAnchorPosX(RectTransform* rt, float endValue, float duration, bool snapping = false);
TweenerPtr DOAnchorPosY(RectTransform* rt, float endValue, float duration, bool snapping = false);
TweenerPtr DOAnchorPos3D(RectTransform* rt, const Vector3& endValue, float duration, bool snapping = false);
TweenerPtr DOAnchorMin(RectTransform* rt, const Vector2& endValue, float duration, bool snapping = false);
TweenerPtr DOAnchorMax(RectTransform* rt, const Vector2& endValue, float duration, bool snapping = false);
TweenerPtr DOPivot(RectTransform* rt, const Vector2& endValue, float duration);
TweenerPtr DOSizeDelta(RectTransform* rt, const Vector2& endValue, float duration, bool snapping = false);
TweenerPtr DOShakeAnchorPos(RectTransform* rt, float duration, float strength = 100.0f, int32_t vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenerPtr DOPunchAnchorPos(RectTransform* rt, const Vector2& punch, float duration, int32_t vibrato = 10,
                            float elasticity = 1.0f, bool snapping = false);

// -- UI graphics, groups and scroll views --
TweenerPtr DOColor(Graphic* g, const Color& endValue, float duration);
TweenerPtr DOFade(Graphic* g, float endValue, float duration);
TweenerPtr DOFillAmount(Image* image, float endValue, float duration);
TweenerPtr DOFade(CanvasGroup* group, float endValue, float duration);
TweenerPtr DONormalizedPos(ScrollRect* scroll, const Vector2& endValue, float duration,
                           bool snapping = false);
TweenerPtr DOHorizontalNormalizedPos(ScrollRect* scroll, float endValue, float duration,
                                     bool snapping = false);
TweenerPtr DOVerticalNormalizedPos(ScrollRect* scroll, float endValue, float duration, bool snapping = false);

// -- materials (the property defaults to "_Color") --
TweenerPtr DOColor(Material* m, const Color& endValue, float duration);
TweenerPtr DOColor(Material* m, const Color& endValue, const std::string& property, float duration);
TweenerPtr DOFade(Material* m, float endValue, float duration);
TweenerPtr DOFade(Material* m, float endValue, const std::string& property, float duration);
TweenerPtr DOFloat(Material* m, float endValue, const std::string& property, float duration);
TweenerPtr DOVector(Material* m, const Vector4& endValue, const std::string& property, float duration);
TweenerPtr DOOffset(Material* m, const Vector2& endValue, float duration);

// Stops every tween whose target is `target` (completing them when asked); answers how many.
int32_t DOKill(const Object* target, bool complete = false);

}  // namespace engine
