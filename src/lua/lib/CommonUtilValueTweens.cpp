/*
 * Animates single values for the scripts: image fills, alphas, scroll positions, material
 * properties, slider values and bare numbers. Many of the public functions only forward to
 * file-local helpers, which find the component and hand Shortcut two lambdas: one writes the end
 * value for a duration of 0, the other makes the tween, and Shortcut then sets the ease. From-to
 * variants write the start value before that hand-over, because a tween runs from the current
 * value. The wrapping fill and the material, slider and plain number functions do not go through
 * Shortcut, so they make a tween for duration 0 too and resolve the ease themselves.
 */
#include "lua/lib/CommonUtilValueTweens.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/lib/CommonUtilTweenRules.h"
#include "lua/lib/LuaLookup.h"

namespace CommonUtil {

using detail::ResolveEase;
using detail::Shortcut;
using engine::Color;
using engine::Image;
using QVLua::LuaLookup;

namespace {

// Colour alpha of a UI graphic.
template <class G>
void GraphicFade(Object* root, const std::string& path, float alpha, float duration,
                 const std::string& ease) {
    // Shortcut calls at most one of the two lambdas, and does so before it returns, so both may
    // capture the arguments by reference. Anything a tween keeps for later updates has to be
    // captured by value instead, as RendererFade does.
    Shortcut(
        LuaLookup::GetComponent<G>(root, path), duration, ease,
        [&](G& g) {
            // The colour is read back first so that only alpha changes; red, green and blue go
            // back as they were.
            Color c = g.color();
            c.a = alpha;
            g.SetColor(c);
        },
        [&](G& g) { return engine::DOFade(&g, alpha, duration); });
}

template <class G>
void GraphicFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                       const std::string& ease) {
    // The component is looked up here, ahead of GraphicFade, because the start alpha must be on it
    // before the tween is made. The null check has to come before that write.
    G* g = LuaLookup::GetComponent<G>(root, path);
    if (g == nullptr) return;
    // With duration 0 GraphicFade puts the end alpha in place at once, so a start alpha would only
    // be overwritten.
    if (duration != 0.0f) {
        Color c = g->color();
        c.a = fromAlpha;
        g->SetColor(c);
    }
    GraphicFade<G>(g, "", toAlpha, duration, ease);
}

// Colour alpha of a renderer that keeps its own colour (sprites, world texts).
template <class R>
void RendererFade(Object* root, const std::string& path, float alpha, float duration,
                  const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<R>(root, path), duration, ease,
        [&](R& r) {
            Color c = r.color();
            c.a = alpha;
            r.SetColor(c);
        },
        [&](R& r) {
            // The tween calls its getter and setter long after this function has returned, so they
            // hold a handle by value and test it on each call. Once the renderer is gone, the
            // getter gives a default colour and the setter does nothing.
            engine::Ptr<R> handle(&r);
            engine::TweenerPtr tween =
                engine::Tweens::ToAlpha([handle] { return handle ? handle->color() : Color(); },
                                        [handle](Color c) {
                                            if (handle) handle->SetColor(c);
                                        },
                                        alpha, duration);
            // A tween built from two lambdas does not know which component it animates. Naming the
            // renderer as its target lets it be found and stopped through that component.
            tween->SetTarget(&r);
            return tween;
        });
}

// Takes an image already looked up, so the plain and from-to fills share it. The pointer may be
// null; Shortcut then does nothing.
void FillTo(Image* image, float to, float duration, const std::string& ease) {
    Shortcut(
        image, duration, ease, [&](Image& i) { i.SetFillAmount(to); },
        [&](Image& i) { return engine::DOFillAmount(&i, to, duration); });
}

void FillFromTo(Object* root, const std::string& path, float from, float to, float duration,
                const std::string& ease) {
    Image* image = LuaLookup::GetComponent<Image>(root, path);
    if (image == nullptr) return;
    // Must come before FillTo: for 1 to 0.25 the image is set full first, and the tween then runs
    // down from there.
    if (duration != 0.0f) image->SetFillAmount(from);
    FillTo(image, to, duration, ease);
}

void ScrollTo(Object* root, const std::string& path, bool horizontal, float value, float duration,
              const std::string& ease) {
    Shortcut(
        LuaLookup::GetComponent<engine::ScrollRect>(root, path), duration, ease,
        [&](engine::ScrollRect& s) {
            // Only the chosen axis is written, so the view keeps its position on the other one.
            if (horizontal)
                s.SetHorizontalNormalizedPosition(value);
            else
                s.SetVerticalNormalizedPosition(value);
        },
        [&](engine::ScrollRect& s) {
            return horizontal ? engine::DOHorizontalNormalizedPos(&s, value, duration)
                              : engine::DOVerticalNormalizedPos(&s, value, duration);
        });
}

// How far along (0..1) the content must be for item `index` of `totalCount` to show; none when the
// content is not larger than its viewport, where the division has no meaning.
std::optional<float> ScrollShare(const engine::ScrollRect& scroll, bool horizontal, int32_t index,
                                 int32_t totalCount) {
    const engine::RectTransform* content = scroll.content();
    const engine::RectTransform* view = scroll.viewport();
    // Lacking a content or viewport rectangle counts the same as content that fits: the caller
    // falls back to its resting position.
    if (content == nullptr || view == nullptr) return std::nullopt;
    const float c = horizontal ? content->rect().width : content->rect().height;
    const float v = horizontal ? view->rect().width : view->rect().height;
    // Written as a negated comparison so that a NaN size also ends here instead of reaching the
    // division.
    if (!(c - v > 0.0f)) return std::nullopt;
    // The item's offset divided by the distance the content can travel. Content 1000, viewport
    // 400, item 3 of 10: 300 / 600 = 0.5. Item 8 gives 800 / 600, clamped to 1, so late items
    // share the end position. The caller must ensure totalCount is at least 1.
    return engine::Mathf::Clamp01((c * static_cast<float>(index) / static_cast<float>(totalCount)) / (c - v));
}

void ScrollPercent(Object* root, const std::string& path, bool horizontal, int32_t index, int32_t totalCount,
                   float duration, const std::string& ease) {
    auto* scroll = LuaLookup::GetComponent<engine::ScrollRect>(root, path);
    if (scroll == nullptr) return;
    // Stays 1 on both axes when totalCount is below 1; the test that follows also keeps a zero
    // count out of ScrollShare's division.
    float end = 1.0f;
    if (totalCount >= 1) {
        const std::optional<float> share = ScrollShare(*scroll, horizontal, index, totalCount);
        // The vertical position runs from 1 at the top to 0 at the bottom, hence the reversal: a
        // share of 0.25 becomes 0.75. Without a share the view goes to its beginning, which is 0
        // horizontally and 1 vertically.
        if (horizontal)
            end = share.value_or(0.0f);
        else
            end = share ? 1.0f - *share : 1.0f;
    }
    // The end position was worked out from the sizes at this moment; if the content grows or
    // shrinks during the tween, the target does not follow.
    ScrollTo(scroll, "", horizontal, end, duration, ease);
}

}  // namespace

void DOFillAmount(Object* root, const std::string& path, float to, float duration, const std::string& ease) {
    FillTo(LuaLookup::GetComponent<Image>(root, path), to, duration, ease);
}
// A second script name for DOFillAmount; a change there alters both.
void DOImageFillAmount(Object* root, const std::string& path, float value, float duration,
                       const std::string& ease) {
    DOFillAmount(root, path, value, duration, ease);
}
void DOFillAmountFromTo(Object* root, const std::string& path, float from, float to, float duration,
                        const std::string& ease) {
    FillFromTo(root, path, from, to, duration, ease);
}
void DOImageFillAmountFromTo(Object* root, const std::string& path, float from, float to, float duration,
                             const std::string& ease) {
    FillFromTo(root, path, from, to, duration, ease);
}

// Splits the way from start to target into legs that each stay within 0..1 and chains them in one
// sequence. Every leg runs at the same average speed, so its time is its length times duration /
// b. From 0.5 to 2.3 in 1.8 s gives legs of 0.5, 1 and 0.3 s with two wraps between them; the
// pauses come on top, making 2.0 s.
void DOImageFillAmountBeyondClamp(Object* root, const std::string& path, float from, float to, float duration,
                                  const std::string& ease, const std::function<void()>& onWrap) {
    Image* image = LuaLookup::GetComponent<Image>(root, path);
    if (image == nullptr) return;
    // Resolved once for all legs, so an unknown ease name is logged once and not per leg.
    const engine::Ease e = ResolveEase(ease);
    image->SetFillAmount(from);
    const float f = image->fillAmount();  // a from outside 0..1 starts at the nearer bound
    // A target within the range needs no wrap: one ordinary tween does it and onWrap is not
    // called.
    if (to >= 0.0f && to <= 1.0f) {
        engine::DOFillAmount(image, to, duration)->SetEase(e);
        return;
    }
    // Not zero here, since f lies within 0..1 and the target outside it; the divisions by b depend
    // on that.
    const float b = std::fabs(to - f);
    // Seconds for one full sweep between 0 and 1.
    const float c = duration / b;
    // The wrap callbacks run later, so they keep copies of the handle, onWrap and the reset value.
    // If the image has gone by then, the reset is skipped but onWrap is still called.
    engine::Ptr<Image> handle(image);
    auto wrapTo = [handle, onWrap](float reset) {
        return [handle, onWrap, reset] {
            if (Image* live = handle.get()) live->SetFillAmount(reset);
            if (onWrap) onWrap();
        };
    };
    engine::SequencePtr seq = engine::Tweens::Sequence();
    // Only the first leg starts at f and is shortened accordingly; the later ones start at the
    // value the wrap has set.
    bool first = true;
    if (to > 1.0f) {
        while (to > 1.0f) {
            seq->Append(engine::DOFillAmount(image, 1.0f, first ? c * (1.0f - f) : c)->SetEase(e));
            // The reset has to sit between two legs: the next one is meant to climb from 0, not
            // from the full image the last one left.
            seq->AppendCallback(wrapTo(0.0f));
            seq->AppendInterval(0.1f);
            to -= 1.0f;
            first = false;
        }
        // What remains of the target is now above 0 and at most 1. A whole number therefore ends
        // on a full image: a target of 2 wraps once, then fills to 1 and stays there.
        seq->Append(engine::DOFillAmount(image, to, to * duration / b)->SetEase(e));
    } else {
        // The mirror image, running down. From 0.5 to -1.3 in 1.8 s: 0.5 s down to 0, wrap to 1, 1
        // s down to 0, wrap to 1, then 0.3 s down to 0.7.
        while (to < 0.0f) {
            seq->Append(engine::DOFillAmount(image, 0.0f, first ? c * f : c)->SetEase(e));
            seq->AppendCallback(wrapTo(1.0f));
            seq->AppendInterval(0.1f);
            to += 1.0f;
            first = false;
        }
        // The last leg starts at 1, so its length is 1 - to; a target of -1 ends on an empty image
        // without a second wrap.
        seq->Append(engine::DOFillAmount(image, to, (1.0f - to) * duration / b)->SetEase(e));
    }
}

void DoImageFade(Object* root, const std::string& path, float alpha, float duration,
                 const std::string& ease) {
    GraphicFade<Image>(root, path, alpha, duration, ease);
}
void DoImageFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                       const std::string& ease) {
    GraphicFadeFromTo<Image>(root, path, fromAlpha, toAlpha, duration, ease);
}
void DoRawImageFade(Object* root, const std::string& path, float alpha, float duration,
                    const std::string& ease) {
    GraphicFade<engine::RawImage>(root, path, alpha, duration, ease);
}
void DoRawImageFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha,
                          float duration, const std::string& ease) {
    GraphicFadeFromTo<engine::RawImage>(root, path, fromAlpha, toAlpha, duration, ease);
}
void DoTextFade(Object* root, const std::string& path, float alpha, float duration, const std::string& ease) {
    GraphicFade<engine::Text>(root, path, alpha, duration, ease);
}
void DoTextFadeFromTo(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                      const std::string& ease) {
    GraphicFadeFromTo<engine::Text>(root, path, fromAlpha, toAlpha, duration, ease);
}
void DOSpriteFade(Object* root, const std::string& path, float alpha, float duration,
                  const std::string& ease) {
    RendererFade<engine::SpriteRenderer>(root, path, alpha, duration, ease);
}
// Styled text in the world takes the renderer path with its handle-based tween; the UI version
// below is a graphic and uses GraphicFade.
void DOStyledTextFade(Object* root, const std::string& path, float alpha, float duration,
                      const std::string& ease) {
    RendererFade<engine::StyledText>(root, path, alpha, duration, ease);
}
void DOStyledTextUIFade(Object* root, const std::string& path, float alpha, float duration,
                        const std::string& ease) {
    GraphicFade<engine::StyledTextUI>(root, path, alpha, duration, ease);
}

void DoCanvasGroupFade(Object* root, const std::string& path, float fromAlpha, float toAlpha, float duration,
                       const std::string& ease) {
    DoCanvasGroupFadeDelayed(root, path, fromAlpha, toAlpha, duration, ease, 0);
}

void DoCanvasGroupFadeDelayed(Object* root, const std::string& path, float fromAlpha, float toAlpha,
                              float duration, const std::string& ease, int32_t delaySeconds) {
    auto* group = LuaLookup::GetComponent<engine::CanvasGroup>(root, path);
    if (group == nullptr) return;
    // Written directly, not by the tween, so the start alpha already shows while a delay is still
    // running.
    if (duration != 0.0f) group->SetAlpha(fromAlpha);
    Shortcut(
        group, duration, ease, [&](engine::CanvasGroup& g) { g.SetAlpha(toAlpha); },
        [&](engine::CanvasGroup& g) {
            engine::TweenerPtr tween = engine::DOFade(&g, toAlpha, duration);
            // The delay is set before the tween goes back to Shortcut, which then adds the ease to
            // the same tween.
            if (delaySeconds != 0) tween->SetDelay(static_cast<float>(delaySeconds));
            return tween;
        });
}

void DoScrollRectPosX(Object* root, const std::string& path, float x, float duration,
                      const std::string& ease) {
    ScrollTo(root, path, true, x, duration, ease);
}
void DoScrollRectPosY(Object* root, const std::string& path, float y, float duration,
                      const std::string& ease) {
    ScrollTo(root, path, false, y, duration, ease);
}
void DoScrollRectPercentX(Object* root, const std::string& path, int32_t index, int32_t totalCount,
                          float duration, const std::string& ease) {
    ScrollPercent(root, path, true, index, totalCount, duration, ease);
}
void DoScrollRectPercentY(Object* root, const std::string& path, int32_t index, int32_t totalCount,
                          float duration, const std::string& ease) {
    ScrollPercent(root, path, false, index, totalCount, duration, ease);
}

void DoMaterialFloat(engine::Material* material, float value, const std::string& property, float duration,
                     const std::string& ease) {
    if (material == nullptr) return;
    // Kill is given the material and no property, so starting a float tween also ends a running
    // colour tween on the same material. It must come before the new tween is made, or that one
    // would be stopped as well.
    engine::Tweens::Kill(material, false);
    engine::DOFloat(material, value, property, duration)->SetEase(ResolveEase(ease));
}

void DoMaterialColor(engine::Material* material, const Color& value, const std::string& property,
                     float duration, const std::string& ease) {
    if (material == nullptr) return;
    engine::Tweens::Kill(material, false);
    engine::DOColor(material, value, property, duration)->SetEase(ResolveEase(ease));
}

void DOSliderValue(Object* root, const std::string& path, float endValue, float duration,
                   const std::string& ease, std::optional<bool> snapping) {
    auto* slider = LuaLookup::GetComponent<engine::Slider>(root, path);
    if (slider == nullptr) return;
    // The getter and setter outlive this call, so they go through a handle: a destroyed slider
    // reads as 0 and is no longer written.
    engine::Ptr<engine::Slider> handle(slider);
    engine::TweenerPtr tween = engine::Tweens::To([handle] { return handle ? handle->value() : 0.0f; },
                                                  [handle](float v) {
                                                      if (handle) handle->SetValue(v);
                                                  },
                                                  endValue, duration);
    tween->SetTarget(slider);
    // An omitted snapping argument counts as false.
    if (snapping.value_or(false)) tween->SetSnapping(true);
    tween->SetEase(ResolveEase(ease));
}

void DOValueTo(float num, float duration, const std::string& ease,
               const std::function<void(float)>& onValue) {
    // The callback is copied into the tween, which runs on after this call returns. An empty
    // callback is allowed; the tween then runs without reporting anything.
    engine::Tweens::Value(0.0f, num, duration, [onValue](float v) {
        if (onValue) onValue(v);
    })->SetEase(ResolveEase(ease));
}

// The names given here are what scripts call, so renaming one breaks its callers even if the C++
// function stays.
void RegisterValueTweens(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    constexpr const char* kTable = "CommonUtil";
    LuaBinding::Function(L, kTable, "DOFillAmount", &DOFillAmount);
    LuaBinding::Function(L, kTable, "DOImageFillAmount", &DOImageFillAmount);
    LuaBinding::Function(L, kTable, "DOFillAmountFromTo", &DOFillAmountFromTo);
    LuaBinding::Function(L, kTable, "DOImageFillAmountFromTo", &DOImageFillAmountFromTo);
    LuaBinding::Function(L, kTable, "DOImageFillAmountBeyondClamp", &DOImageFillAmountBeyondClamp);
    LuaBinding::Function(L, kTable, "DoImageFade", &DoImageFade);
    LuaBinding::Function(L, kTable, "DoImageFadeFromTo", &DoImageFadeFromTo);
    LuaBinding::Function(L, kTable, "DoRawImageFade", &DoRawImageFade);
    LuaBinding::Function(L, kTable, "DoRawImageFadeFromTo", &DoRawImageFadeFromTo);
    LuaBinding::Function(L, kTable, "DoTextFade", &DoTextFade);
    LuaBinding::Function(L, kTable, "DoTextFadeFromTo", &DoTextFadeFromTo);
    LuaBinding::Function(L, kTable, "DOSpriteFade", &DOSpriteFade);
    LuaBinding::Function(L, kTable, "DOStyledTextFade", &DOStyledTextFade);
    LuaBinding::Function(L, kTable, "DOStyledTextUIFade", &DOStyledTextUIFade);
    LuaBinding::Function(L, kTable, "DoCanvasGroupFade", &DoCanvasGroupFade);
    LuaBinding::Function(L, kTable, "DoScrollRectPosX", &DoScrollRectPosX);
    LuaBinding::Function(L, kTable, "DoScrollRectPosY", &DoScrollRectPosY);
    LuaBinding::Function(L, kTable, "DoScrollRectPercentX", &DoScrollRectPercentX);
    LuaBinding::Function(L, kTable, "DoScrollRectPercentY", &DoScrollRectPercentY);
    LuaBinding::Function(L, kTable, "DoMaterialFloat", &DoMaterialFloat);
    LuaBinding::Function(L, kTable, "DoMaterialColor", &DoMaterialColor);
    LuaBinding::Function(L, kTable, "DOSliderValue", &DOSliderValue);
    LuaBinding::Function(L, kTable, "DOValueTo", &DOValueTo);
}

}  // namespace CommonUtil
