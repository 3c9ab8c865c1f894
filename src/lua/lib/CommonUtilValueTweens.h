#pragma once

// The scripts' tweens of fills, fades, scroll positions, materials, sliders and plain numbers
// (functions of the script table "CommonUtil"). They follow the rules of the transform tweens
// (CommonUtilTransformTweens.h) unless said here. The from-to functions write the from value and then
// tween to the to value; with duration 0 they write the to value only. A fade with duration 0 writes the
// alpha and keeps red, green and blue.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace QVLua {
class LuaEnv;
}
namespace engine {
class Material;
}

namespace CommonUtil {

using engine::Object;

// -- fills of UI images (kept within 0..1 by the image) --
void DOFillAmount(Object* root, const std::string& path, float to, float duration, const std::string& ease);
void DOImageFillAmount(Object* root, const std::string& path, float value, float duration,
                       const std::string& ease);
void DOFillAmountFromTo(Object* root, const std::string& path, float from, float to, float duration,
                        const std::string& ease);
void DOImageFillAmountFromTo(Object* root, const std::string& path, float from, float to, float duration,
                             const std::string& ease);
// A fill that counts past full (or empty): each time it reaches 1 (0) it wraps to 0 (1), calls
// `onWrap` and pauses 0.1 s; the fill segments together last `duration`.
void DOImageFillAmountBeyondClamp(Object* root, const std::string& path, float from, float to, float duration,
                                  const std::string& ease, const std::function<void()>& onWrap);

// -- fades --
void DoImageFade(Object* root, const std::string& path, float alpha, float duration, const std::string& ease);
void DoImageFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                       const std::string& ease);
void DoRawImageFade(Object* root, const std::string& path, float alpha, float duration,
                    const std::string& ease);
void DoRawImageFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha,
                          float duration, const std::string& ease);
void DoTextFade(Object* root, const std::string& path, float alpha, float duration, const std::string& ease);
void DoTextFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                      const std::string& ease);
void DOSpriteFade(Object* root, const std::string& path, float alpha, float duration,
                  const std::string& ease);
void DOStyledTextFade(Object* root, const std::string& path, float alpha, float duration,
                      const std::string& ease);
void DOStyledTextUIFade(Object* root, const std::string& path, float alpha, float duration,
                        const std::string& ease);
void DoCanvasGroupFade(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                       const std::string& ease);
// The same with a start delay of whole seconds, during which the group shows fromAlpha (the scripts'
// tween library offers it; duration 0 ignores the delay).
void DoCanvasGroupFadeDelayed(Object* root, const std::string& path, float fromAlpha, float toAlpha,
                              float duration, const std::string& ease, int32_t delaySeconds);

// -- scroll views (normalized positions; duration 0 writes the one axis) --
void DoScrollRectPosX(Object* root, const std::string& path, float x, float duration,
                      const std::string& ease);
void DoScrollRectPosY(Object* root, const std::string& path, float y, float duration,
                      const std::string& ease);
// Brings item `index` of `totalCount` into view: (W x index / totalCount) / (W - V), clamped to 0..1; 1
// for a totalCount below 1, and 0 when the content is not wider than its viewport.
void DoScrollRectPercentX(Object* root, const std::string& path, int32_t index, int32_t totalCount,
                          float duration, const std::string& ease);
// Counted from the top: 1 - (H x index / totalCount) / (H - V), clamped; 1 for a totalCount below 1 and
// when the content is not taller than its viewport.
void DoScrollRectPercentY(Object* root, const std::string& path, int32_t index, int32_t totalCount,
                          float duration, const std::string& ease);

// -- materials, sliders and plain values (no rule for duration 0; a missing target does nothing) --
// Stops every tween of the material first.
void DoMaterialFloat(engine::Material* material, float value, const std::string& property, float duration,
                     const std::string& ease);
void DoMaterialColor(engine::Material* material, const engine::Color& value, const std::string& property,
                     float duration, const std::string& ease);
// The tween's target is the slider (DOSliderKill stops it).
void DOSliderValue(Object* root, const std::string& path, float endValue, float duration,
                   const std::string& ease, std::optional<bool> snapping);
// A number from 0 to `num` reported after every update; no target, so no kill function reaches it.
void DOValueTo(float num, float duration, const std::string& ease, const std::function<void(float)>& onValue);

// Registers the functions above under "CommonUtil".
void RegisterValueTweens(QVLua::LuaEnv& env);

}  // namespace CommonUtil
