/*
 * Declares how views are animated in and out. Callers work with one interface that takes a clip
 * tag and a callback, and two components implement it: one hands its clips to EffectHelper as
 * tweens, the other plays clips of an animation component and waits for them in Update. The clips
 * are plain described data, selected by tag, and the described enumerator names are read at run
 * time to choose the movement.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Animation.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace Kestrum::UI {

// A view's enter and exit effect: the callback comes once, when the effect ends.
class IUIViewTransitionAnim {
public:
    // Virtual because effects are held and used through this interface, whichever class implements
    // it.
    virtual ~IUIViewTransitionAnim() = default;
    // An unknown tag is no error in the implementations here: they call back at once. An empty
    // callback is accepted.
    virtual void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) = 0;
};

// Base of the effect components; it has nothing to play and calls back at once.
class UIViewTransitionAnim : public engine::UIBehaviour, public IUIViewTransitionAnim {
public:
    void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) override;

    BOOST_DESCRIBE_CLASS(UIViewTransitionAnim, (engine::UIBehaviour), (), (), ())
};

// The names are behaviour, not only labels: EffectHelper::Play looks for "from", "to", "zoom",
// "fade" and the directions in them. From types end at the resting pose and To types start from
// it.
enum class EffectType {
    None = 0,
    FadeIn = 1,
    FadeOut = 2,
    ZoomOut = 3,
    ZoomIn = 4,
    // Combined types run the zoom or slide together with a fade of the same duration.
    ZoomOutFadeOut = 5,
    ZoomInFadeIn = 6,
    FromRight = 7,
    FromLeft = 8,
    FromTop = 9,
    FromBottom = 10,
    FromRightFadeIn = 11,
    FromLeftFadeIn = 12,
    FromTopFadeIn = 13,
    FromBottomFadeIn = 14,
    ToRight = 15,
    ToLeft = 16,
    ToTop = 17,
    ToBottom = 18,
    ToRightFadeOut = 19,
    ToLeftFadeOut = 20,
    ToTopFadeOut = 21,
    ToBottomFadeOut = 22,
};
// A new enumerator must be listed here as well; otherwise its name can't be found and the effect
// plays as "none".
BOOST_DESCRIBE_ENUM(EffectType, None, FadeIn, FadeOut, ZoomOut, ZoomIn, ZoomOutFadeOut, ZoomInFadeIn,
                    FromRight, FromLeft, FromTop, FromBottom, FromRightFadeIn, FromLeftFadeIn, FromTopFadeIn,
                    FromBottomFadeIn, ToRight, ToLeft, ToTop, ToBottom, ToRightFadeOut, ToLeftFadeOut,
                    ToTopFadeOut, ToBottomFadeOut)

enum class EffectEase {
    InQuad = 0,
    OutQuad = 1,
    InOutQuad = 2,
    InCubic = 3,
    OutCubic = 4,
    InOutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InOutQuart = 8,
    InQuint = 9,
    OutQuint = 10,
    InOutQuint = 11,
    InSine = 12,
    OutSine = 13,
    InOutSine = 14,
    InExpo = 15,
    OutExpo = 16,
    InOutExpo = 17,
    InCirc = 18,
    OutCirc = 19,
    InOutCirc = 20,
    InBounce = 21,
    OutBounce = 22,
    InOutBounce = 23,
    InBack = 24,
    OutBack = 25,
    InOutBack = 26,
    InElastic = 27,
    OutElastic = 28,
    InOutElastic = 29,
    Linear = 30,
    // Has no counterpart in the library's eases, so MapEase returns false and the clip's
    // customCurve is used.
    CustomCurve = 31,
};
BOOST_DESCRIBE_ENUM(EffectEase, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
                    InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo,
                    InOutExpo, InCirc, OutCirc, InOutCirc, InBounce, OutBounce, InOutBounce, InBack, OutBack,
                    InOutBack, InElastic, OutElastic, InOutElastic, Linear, CustomCurve)

struct EffectClip {
    // Key that PlayTransitionAnim compares exactly, case included; the defaults use "enter" and
    // "exit".
    std::string tag;
    // May be null; playing the clip then logs a warning and calls back without a tween.
    engine::Ptr<engine::RectTransform> target;
    EffectType type = EffectType::None;
    float duration = 0.3f;
    // Slide length; 0 stands for the full canvas width or height, and the sign is ignored.
    float moveDistance = 0.0f;
    // Scale at the small end: where ZoomOut finishes and where ZoomIn begins. The z scale at that
    // end is 0.
    engine::Vector2 zoomScale{0.1f, 0.1f};
    // Alpha at the faded end: the start of a fade-in and the goal of a fade-out. The other end is
    // 1.
    float fadeValue = 0.0f;
    EffectEase ease = EffectEase::Linear;
    // Read only when ease is CustomCurve.
    engine::AnimationCurve customCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // An authored target inside the view follows the view into its copy.
    void RemapTargets(const engine::ObjectRemap& map) { map.Remap(target); }
};
BOOST_DESCRIBE_STRUCT(EffectClip, (),
                      (tag, target, type, duration, moveDistance, zoomScale, fadeValue, ease, customCurve))

// Runs effect clips as tweens.
class EffectHelper {
public:
    // A clip of type None has nothing to tween and calls back at once, so no sequence waits forever.
    static void Play(const EffectClip& clip, std::function<void()> callback);
    // The library ease of the same name; false for the custom curve.
    static bool MapEase(EffectEase ease, engine::Ease& out);
    // Forgets the reference canvas.
    static void ResetCanvas();
};

// Data-driven move, zoom and fade effects.
class SimpleViewEffect : public UIViewTransitionAnim {
public:
    ENGINE_COMPONENT_DECLARED(SimpleViewEffect)
public:
    void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) override;
    std::vector<EffectClip>& effectClips() { return m_EffectClips; }
    void SetEffectClips(std::vector<EffectClip> clips) { m_EffectClips = std::move(clips); }

    // Both defaults overwrite the clips already present and do nothing for a null effect.
    static void SetScreenDefault(SimpleViewEffect* targetEff);
    static void SetWindowDefault(SimpleViewEffect* targetEff);

private:
    // Searched from the front, so with duplicate tags the first one is played.
    std::vector<EffectClip> m_EffectClips;

    BOOST_DESCRIBE_CLASS(SimpleViewEffect, (UIViewTransitionAnim), (), (), (m_EffectClips))
};

struct AnimEffectClip {
    std::string tag;
    // Name of the clip inside m_Animation. It is checked when played; if the clip is absent, the
    // effect warns and calls back at once.
    std::string clipName;
};
BOOST_DESCRIBE_STRUCT(AnimEffectClip, (), (tag, clipName))

// Effects as clips of the legacy animation component.
class ViewAnimationEffect : public UIViewTransitionAnim {
public:
    ENGINE_COMPONENT_DECLARED(ViewAnimationEffect)
public:
    void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) override;
    void ResetAnim();
    std::vector<AnimEffectClip>& effectClips() { return m_EffectClips; }
    // True from a successful start until Update sees the clip stopped or ResetAnim is called. It
    // follows this component's own requests, not clips started directly on m_Animation.
    bool isPlaying() const { return isPlaying_; }

    engine::Ptr<engine::Animation> m_Animation;

protected:
    void Update() override;

private:
    std::vector<AnimEffectClip> m_EffectClips;
    // Belongs to the clip now playing and is emptied before it is called, so it runs at most once.
    std::function<void()> completeCallback_;
    bool isPlaying_ = false;

    BOOST_DESCRIBE_CLASS(ViewAnimationEffect, (UIViewTransitionAnim), (m_Animation), (), (m_EffectClips))
};

}  // namespace Kestrum::UI
