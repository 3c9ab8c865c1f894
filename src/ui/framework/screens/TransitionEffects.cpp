/*
 * Plays the enter and exit effects of views, either as tweens or as clips of an animation
 * component. A tag picks the clip; a tag that matches nothing still calls back at once, so a
 * waiting screen change goes on. For tweens, the lowercased name of the effect type decides which
 * movement, zoom and fade are built, and the main tween's completion raises the callback.
 * Animation clips are polled in Update instead. The canvas that gives full-width and full-height
 * distances is shared by the tweened effects.
 */
#include "ui/framework/screens/TransitionEffects.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cctype>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrum::UI {

void UIViewTransitionAnim::PlayTransitionAnim(const std::string&, std::function<void()> callback) {
    if (callback) callback();
}

namespace {

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// With a start position of 0, rfind can match only at the beginning, so the rest of the string is
// not searched.
bool StartsWith(const std::string& s, const char* part) { return s.rfind(part, 0) == 0; }

// A function-local static is built on first use, so it exists by the time canvasEntry below is
// initialised with it.
engine::Ptr<engine::Canvas>& CachedCanvas() {
    static engine::Ptr<engine::Canvas> canvas;
    return canvas;
}
// The transitions' canvas is the run's scene's.
const engine::RunScope::Entry canvasEntry =
    engine::RunScope::Value("TransitionEffects::canvas", CachedCanvas());

// Uses the library ease where one exists, then the clip's own curve. An enum value outside both
// cases falls back to Linear.
void ApplyEase(engine::Tween& tween, const EffectClip& clip) {
    engine::Ease ease{};
    if (EffectHelper::MapEase(clip.ease, ease))
        tween.SetEase(ease);
    else if (clip.ease == EffectEase::CustomCurve)
        tween.SetEase(clip.customCurve);
    else
        tween.SetEase(engine::Ease::Linear);
}

}  // namespace

// Searches the table for the ease. When nothing matches, out is left untouched, so callers must
// test the result before using it.
bool EffectHelper::MapEase(EffectEase ease, engine::Ease& out) {
    // The library's eases carry the same names; only the custom curve has none.
    static const std::pair<EffectEase, engine::Ease> table[] = {
        {EffectEase::InQuad, engine::Ease::InQuad},         {EffectEase::OutQuad, engine::Ease::OutQuad},
        {EffectEase::InOutQuad, engine::Ease::InOutQuad},   {EffectEase::InCubic, engine::Ease::InCubic},
        {EffectEase::OutCubic, engine::Ease::OutCubic},     {EffectEase::InOutCubic, engine::Ease::InOutCubic},
        {EffectEase::InQuart, engine::Ease::InQuart},       {EffectEase::OutQuart, engine::Ease::OutQuart},
        {EffectEase::InOutQuart, engine::Ease::InOutQuart}, {EffectEase::InQuint, engine::Ease::InQuint},
        {EffectEase::OutQuint, engine::Ease::OutQuint},     {EffectEase::InOutQuint, engine::Ease::InOutQuint},
        {EffectEase::InSine, engine::Ease::InSine},         {EffectEase::OutSine, engine::Ease::OutSine},
        {EffectEase::InOutSine, engine::Ease::InOutSine},   {EffectEase::InExpo, engine::Ease::InExpo},
        {EffectEase::OutExpo, engine::Ease::OutExpo},       {EffectEase::InOutExpo, engine::Ease::InOutExpo},
        {EffectEase::InCirc, engine::Ease::InCirc},         {EffectEase::OutCirc, engine::Ease::OutCirc},
        {EffectEase::InOutCirc, engine::Ease::InOutCirc},   {EffectEase::InBounce, engine::Ease::InBounce},
        {EffectEase::OutBounce, engine::Ease::OutBounce},   {EffectEase::InOutBounce, engine::Ease::InOutBounce},
        {EffectEase::InBack, engine::Ease::InBack},         {EffectEase::OutBack, engine::Ease::OutBack},
        {EffectEase::InOutBack, engine::Ease::InOutBack},   {EffectEase::InElastic, engine::Ease::InElastic},
        {EffectEase::OutElastic, engine::Ease::OutElastic}, {EffectEase::InOutElastic, engine::Ease::InOutElastic},
        {EffectEase::Linear, engine::Ease::Linear},
    };
    for (const auto& [from, to] : table)
        if (from == ease) {
            out = to;
            return true;
        }
    return false;
}

// The next Play then looks the canvas up again from its own target's parents.
void EffectHelper::ResetCanvas() { CachedCanvas() = {}; }

// Builds one main tween from the type's name and, for combined types, a second fade beside it.
// Each exit without a tween still calls back, because the caller may be holding a screen change
// until then.
void EffectHelper::Play(const EffectClip& clip, std::function<void()> callback) {
    engine::RectTransform* target = clip.target.get();
    if (target == nullptr) {
        engine::Debug::LogWarning("Effect clip " + clip.tag + " has no target.");
        if (callback) callback();
        return;
    }
    // The canvas found for one target also serves later clips, so their default distances use its
    // size. While none is found the slot stays null and the next call searches again.
    auto& cached = CachedCanvas();
    if (cached.get() == nullptr) cached = engine::Ptr<engine::Canvas>(target->gameObject()->GetComponentInParent<engine::Canvas>());
    // Without a canvas both stay 0, so a slide that has no moveDistance of its own covers no
    // distance.
    float W = 0.0f, H = 0.0f;
    if (engine::Canvas* c = cached.get())
        if (engine::RectTransform* crt = c->rectTransform()) {
            W = crt->rect().width;
            H = crt->rect().height;
        }
    // Read before the reset below, because the slides compute their far end as an offset from this
    // position.
    const engine::Vector3 start = target->localPosition();
    // The enumerator's name drives all the branches below, so renaming one changes its effect. A
    // value that is not described becomes "none" and builds no tween.
    const char* typeName = boost::describe::enum_to_string(clip.type, "none");
    const std::string n = Lower(typeName);
    engine::CanvasGroup* fade = nullptr;
    // A fade needs a CanvasGroup, so one is added to the target when it has none. Types without
    // "fade" in their name leave the object as it is.
    if (Contains(n, "fade")) {
        fade = target->gameObject()->GetComponent<engine::CanvasGroup>();
        if (fade == nullptr) fade = target->gameObject()->AddComponent<engine::CanvasGroup>();
    }
    // Puts the target in its resting pose first: no rotation, position zero, scale one and full
    // alpha. Reversed tweens end on these current values, and the others start from them. This
    // also happens for type None.
    target->SetLocalRotation(engine::Quaternion::identity());
    target->SetLocalPosition(engine::Vector3::zero());
    target->SetLocalScale(engine::Vector3::one());
    if (fade != nullptr) fade->SetAlpha(1.0f);

    engine::TweenerPtr main;
    if (StartsWith(n, "from") || StartsWith(n, "to")) {
        const bool horizontal = Contains(n, "right") || Contains(n, "left");
        // A moveDistance of 0 means the full canvas width or height. The sign is dropped, since
        // the type already gives the direction: -30 with ToLeft still moves 30 to the left.
        const float d = clip.moveDistance != 0.0f ? std::fabs(clip.moveDistance) : (horizontal ? W : H);
        // For example, FromRight with start.x 0 and a canvas 1920 wide gets 1920 as its goal;
        // From() below reverses it, so the view slides from 1920 to 0. ToLeft under the same
        // conditions runs from 0 to -1920.
        if (Contains(n, "right")) main = engine::DOLocalMoveX(target, start.x + d, clip.duration);
        else if (Contains(n, "left")) main = engine::DOLocalMoveX(target, start.x - d, clip.duration);
        else if (Contains(n, "top")) main = engine::DOLocalMoveY(target, start.y + d, clip.duration);
        else main = engine::DOLocalMoveY(target, start.y - d, clip.duration);
        if (StartsWith(n, "from")) main->From();
    } else if (StartsWith(n, "zoomout")) {
        main = engine::DOScale(target, engine::Vector3(clip.zoomScale.x, clip.zoomScale.y, 0.0f), clip.duration);
    } else if (StartsWith(n, "zoomin")) {
        // Same goal as zooming out, but reversed: with the default zoomScale the target grows from
        // 0.1 to 1 in x and y.
        main = engine::DOScale(target, engine::Vector3(clip.zoomScale.x, clip.zoomScale.y, 0.0f), clip.duration);
        main->From();
    } else if (n == "fadeout") {
        main = engine::DOFade(fade, clip.fadeValue, clip.duration);
    } else if (n == "fadein") {
        // Reversed, so alpha rises from fadeValue to the 1 set above; "fadeout" runs from 1 down
        // to fadeValue.
        main = engine::DOFade(fade, clip.fadeValue, clip.duration);
        main->From();
    }
    if (!main) {
        // Nothing to tween: the caller's sequence still goes on.
        if (callback) callback();
        return;
    }
    ApplyEase(*main, clip);
    // Combined types such as FromTopFadeIn fade alongside the movement with the same duration and
    // ease. The two plain fades are left out because their main tween is already the fade.
    if (fade != nullptr && n != "fadein" && n != "fadeout") {
        engine::TweenerPtr second = engine::DOFade(fade, clip.fadeValue, clip.duration);
        if (Contains(n, "fadein")) second->From();
        ApplyEase(*second, clip);
    }
    // Only the main tween reports completion, so a combined effect calls back once and not twice.
    main->OnComplete([callback] {
        if (callback) callback();
    });
}

void SimpleViewEffect::PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) {
    // The first clip with the tag wins; later duplicates are not played.
    for (const EffectClip& clip : m_EffectClips)
        if (clip.tag == clipTag) {
            EffectHelper::Play(clip, std::move(callback));
            return;
        }
    if (callback) callback();
}

namespace {
// Gives the component an "enter" and an "exit" clip on its own rectangle, replacing the clips it
// had. Fields not set here keep the EffectClip defaults, such as duration 0.3 and fadeValue 0.
void SetDefaults(SimpleViewEffect* eff, EffectType enter, EffectType exit, float distance) {
    if (eff == nullptr) return;
    EffectClip in, out;
    in.tag = "enter";
    out.tag = "exit";
    in.target = out.target = engine::Ptr<engine::RectTransform>(eff->rectTransform());
    in.type = enter;
    out.type = exit;
    in.moveDistance = out.moveDistance = distance;
    in.ease = out.ease = EffectEase::OutSine;
    eff->SetEffectClips({in, out});
}
}  // namespace

void SimpleViewEffect::SetScreenDefault(SimpleViewEffect* targetEff) {
    // Distance 0 makes the screen cross the whole canvas width: in from the right, out to the
    // left.
    SetDefaults(targetEff, EffectType::FromRight, EffectType::ToLeft, 0.0f);
}

void SimpleViewEffect::SetWindowDefault(SimpleViewEffect* targetEff) {
    // With its position at zero, a window drops in from 30 units above while fading in, and leaves
    // 30 units downward while fading out.
    SetDefaults(targetEff, EffectType::FromTopFadeIn, EffectType::ToBottomFadeOut, 30.0f);
}

void ViewAnimationEffect::PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) {
    // Shared exit for requests that can't be played: it warns and calls back at once. Capturing
    // callback by reference works because done is used only before this method returns.
    auto done = [&callback](const std::string& warning) {
        engine::Debug::LogWarning(warning);
        if (callback) callback();
    };
    engine::Animation* anim = m_Animation.get();
    if (anim == nullptr) return done("The animation reference is null.");
    // A clip that is still running is not interrupted, and the callback stored for it stays in
    // place.
    if (anim->isPlaying()) return done("The animation is playing clip.");
    const AnimEffectClip* found = nullptr;
    for (const AnimEffectClip& c : m_EffectClips)
        if (c.tag == clipTag) {
            found = &c;
            break;
        }
    if (found == nullptr) return done("Effect clip " + clipTag + " undefined.");
    if (anim->GetClip(found->clipName) == nullptr) return done("Animation clip " + found->clipName + " does not exist.");
    // Stored only after all checks have passed; Update raises it when the clip has stopped.
    completeCallback_ = std::move(callback);
    anim->Play(found->clipName);
    isPlaying_ = true;
}

void ViewAnimationEffect::Update() {
    engine::Animation* anim = m_Animation.get();
    // Polls for the end of the clip. An animation that reads null counts as finished too, so the
    // caller is not left waiting.
    if (!isPlaying_ || (anim != nullptr && anim->isPlaying())) return;
    isPlaying_ = false;
    // Moved out and cleared before the call, so a callback that starts the next clip can store its
    // own callback and flag without losing them here.
    auto cb = std::move(completeCallback_);
    completeCallback_ = nullptr;
    if (cb) cb();
}

// Brings the animated object to the first frame of its clips by starting each state, setting its
// time to 0, sampling it and disabling it again. Where clips drive the same property, the one
// sampled last decides the value.
void ViewAnimationEffect::ResetAnim() {
    if (engine::Animation* anim = m_Animation.get()) {
        for (engine::AnimationState* s : anim->states()) {
            const std::string name = s->name();
            anim->Play(name);
            if (engine::AnimationState* st = anim->GetState(name)) {
                st->SetTime(0.0f);
                anim->Sample();
                st->SetEnabled(false);
            }
        }
    }
    isPlaying_ = false;
    // A callback still pending is dropped without being called, so use this only when nobody waits
    // for the effect.
    completeCallback_ = nullptr;
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::SimpleViewEffect)
ENGINE_COMPONENT_DEFINE(Kestrum::UI::ViewAnimationEffect)
