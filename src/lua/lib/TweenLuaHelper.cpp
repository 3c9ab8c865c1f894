/*
 * Builds a script tween table with one function of its own, DoCanvasGroupFade, and a metatable
 * that passes a fixed list of other names on to CommonUtil. Register binds its own function before
 * running the Lua chunk, because the chunk indexes Common.TweenLuaHelper and needs that table to
 * exist.
 */
#include "lua/lib/TweenLuaHelper.h"

#include <optional>

#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/lib/CommonUtilValueTweens.h"

namespace Common {

// A name left out here reads as nil from the table even if CommonUtil has it. The closing nullptr
// ends the loop in Register, so new names go before it.
const char* const TweenLuaHelper::kSharedNames[] = {
    // lookup
    "GetChild", "HasChild", "GetTransform", "GetGameObject", "GetTypeByName", "GetComponentInChildren",
    "GetComponentsInChildren",
    // control of running tweens
    "DOKill", "DOSliderKill", "DOPlay", "DOPause",
    // shakes
    "DOShake", "DOShakeAnchorPos",
    // moves
    "DOMove", "DOMoveX", "DOMoveY", "DOMoveZ", "DOLocalMove", "DOLocalMoveX", "DOLocalMoveY", "DOLocalMoveZ",
    // scales and rotations
    "DOScale", "DOScaleX", "DOScaleY", "DOScaleZ", "DOLocalRotate", "DORotate",
    // rectangles
    "DOAnchorPos", "DOAnchorPosX", "DOAnchorPosY", "DOAnchorPos3D", "DOAnchorPosX3D", "DOAnchorPosY3D",
    "DOAnchorPosZ3D", "DOSizeDelta", "DOSizeDeltaX", "DOSizeDeltaY", "DOUIWidth", "DOUIHeight",
    // paths and jumps
    "DOPath", "DOJump", "DOTargetTransform",
    // fills
    "DOFillAmount", "DOFillAmountFromTo", "DOImageFillAmount", "DOImageFillAmountFromTo",
    "DOImageFillAmountBeyondClamp",
    // fades (DoCanvasGroupFade is this table's own)
    "DoImageFade", "DoImageFadeFromTo", "DoRawImageFade", "DoRawImageFadeFromTo", "DOSpriteFade",
    "DoTextFade", "DoTextFadeFromTo",
    // scroll views
    "DoScrollRectPosX", "DoScrollRectPosY", "DoScrollRectPercentX", "DoScrollRectPercentY",
    // materials and sliders
    "DoMaterialFloat", "DoMaterialColor", "DOSliderValue", nullptr};

void TweenLuaHelper::DoCanvasGroupFade(engine::Object* root, const std::string& path, float fromAlpha,
                                       float toAlpha, float duration, const std::string& ease,
                                       int32_t delay) {
    CommonUtil::DoCanvasGroupFadeDelayed(root, path, fromAlpha, toAlpha, duration, ease, delay);
}

void TweenLuaHelper::Register(QVLua::LuaEnv& env) {
    constexpr const char* kTable = "Common.TweenLuaHelper";
    // A lambda stands in for the method because C++ default arguments are not part of a function's
    // type; it restates them for scripts that leave out ease or delay.
    QVLua::LuaBinding::Function(
        env.L(), kTable, "DoCanvasGroupFade",
        [](engine::Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
           std::optional<std::string> ease, std::optional<int32_t> delay) {
            DoCanvasGroupFade(root, path, fromAlpha, toAlpha, duration, ease.value_or("Linear"),
                              delay.value_or(0));
        });
    std::string names = "{";
    // Builds a Lua set such as {["GetChild"]=true,["HasChild"]=true,}, where the trailing comma is
    // legal. Names are pasted in unescaped, so they must hold no quotes or backslashes.
    for (const char* const* n = kSharedNames; *n != nullptr; ++n)
        names += std::string("[\"") + *n + "\"]=true,";
    names += "}";
    // Lua calls __index only for keys the table lacks, so DoCanvasGroupFade never gets here.
    env.DoString("local shared = " + names +
                     "\nsetmetatable(Common.TweenLuaHelper, {__index = function(_, key)"
                     "\n  if shared[key] and CommonUtil ~= nil then return CommonUtil[key] end"
                     "\nend})",
                 "TweenLuaHelper");
}

}  // namespace Common
