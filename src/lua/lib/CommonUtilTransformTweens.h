#pragma once

// The scripts' tweens of where objects are and how they are turned and sized, and the control of
// running tweens (functions of the script table "CommonUtil").
//
// Every shortcut finds its target by a start object and a path; a missing target does nothing and logs
// nothing. A duration of exactly 0 writes the end value at once and makes no tween (tweens already
// running on the target go on); otherwise one tween runs from the current value with the named ease
// (empty: OutQuad; a name that is no ease is logged and gives OutQuad), targeting the component it
// animates, with no id, loop or delay.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QVLua {
class LuaEnv;
}

namespace CommonUtil {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// -- running tweens --
// Stops the tweens of the transform found where they are.
void DOKill(Object* root, const std::string& path);
// Stops the tweens of the slider on the object found.
void DOSliderKill(Object* root, const std::string& path);
void DOPlay(Object* root, const std::string& path);
void DOPause(Object* root, const std::string& path);

// -- transforms --
void DOMove(Object* root, const std::string& path, const Vector3& position, float duration,
            const std::string& ease);
void DOMoveX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOMoveY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOMoveZ(Object* root, const std::string& path, float z, float duration, const std::string& ease);
void DOLocalMove(Object* root, const std::string& path, const Vector3& position, float duration,
                 const std::string& ease);
void DOLocalMoveX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOLocalMoveY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOLocalMoveZ(Object* root, const std::string& path, float z, float duration, const std::string& ease);
void DOScale(Object* root, const std::string& path, const Vector3& scale, float duration,
             const std::string& ease);
void DOScaleX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOScaleY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOScaleZ(Object* root, const std::string& path, float z, float duration, const std::string& ease);
void DOLocalRotate(Object* root, const std::string& path, const Vector3& angles, float duration,
                   const std::string& ease, const std::string& rotateMode);
// World rotation turning by the difference as given (beyond 360); `onUpdate` gets the local Euler angles
// after every update (never with duration 0).
void DORotate(Object* root, const std::string& path, const Vector3& angles, float duration,
              const std::string& ease, const std::function<void(Vector3)>& onUpdate);

// -- rectangles --
void DOAnchorPos(Object* root, const std::string& path, const Vector2& position, float duration,
                 const std::string& ease);
void DOAnchorPosX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOAnchorPosY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOAnchorPos3D(Object* root, const std::string& path, const Vector3& position, float duration,
                   const std::string& ease);
// The whole 3D anchored position is tweened, its other axes as they are at the call.
void DOAnchorPosX3D(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOAnchorPosY3D(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOAnchorPosZ3D(Object* root, const std::string& path, float z, float duration, const std::string& ease);
void DOSizeDelta(Object* root, const std::string& path, const Vector2& size, float duration,
                 const std::string& ease);
// The whole size delta is tweened, its other axis as it is at the call.
void DOSizeDeltaX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOSizeDeltaY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
// Stop every tween of the rectangle first.
void DOAnchoredX(Object* root, const std::string& path, float x, float duration, const std::string& ease);
void DOAnchoredY(Object* root, const std::string& path, float y, float duration, const std::string& ease);
void DOAnchorAndPivot(Object* root, const std::string& path, const Vector2& anchorMin,
                      const Vector2& anchorMax, const Vector2& pivot, float duration,
                      const std::string& ease);
void DOAnchor(Object* root, const std::string& path, const Vector2& anchorMin, const Vector2& anchorMax,
              float duration, const std::string& ease);
void DOPivot(Object* root, const std::string& path, const Vector2& pivot, float duration,
             const std::string& ease);
void DOUIWidth(Object* root, const std::string& path, float width, float duration, const std::string& ease,
               std::optional<bool> snapping);
void DOUIHeight(Object* root, const std::string& path, float height, float duration, const std::string& ease,
                std::optional<bool> snapping);
void DOOrthoSize(Object* root, const std::string& path, float size, float duration, const std::string& ease);

// -- shakes, paths and jumps (no rule for duration 0) --
// Strength on every axis, randomness 90, no snapping, fading out; the tween library's default ease.
void DOShake(Object* root, const std::string& path, float duration, float strength, int32_t vibrato);
void DOShakeAnchorPos(Object* root, const std::string& path, float duration, float strength, int32_t vibrato);
// Straight legs through the points in world space (side-scroller 2D, resolution 10).
void DOPath(Object* root, const std::string& path, float duration, const std::vector<Vector3>& points);
void DOJump(Object* object, const Vector3& endValue, float jumpPower, int32_t numJumps, float duration,
            const std::string& ease, std::optional<bool> snapping);
// Towards the target's world position, world Euler angles and local scale, read at the call.
void DOTargetTransform(Object* object, Object* target, bool position, bool rotation, bool scale,
                       float duration, const std::string& ease);

// Registers the functions above under "CommonUtil".
void RegisterTransformTweens(QVLua::LuaEnv& env);

}  // namespace CommonUtil
