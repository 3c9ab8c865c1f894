/*
 * Moves a screen in or out and then calls back once, so that the caller knows when the transition
 * is over. The fade is driven frame by frame from Update, while the legacy animation is started
 * once and timed by a coroutine. Both hold a single pending callback, and a new Animate call
 * completes the pending one before it starts.
 */
#include "ui/framework/frame/Transitions.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Ombrel::UIFramework {

void SimpleFadeTransition::Animate(engine::Transform* target, std::function<void()> callWhenFinished) {
    // A fade still running is finished first, at its end value, so its caller's tracking completes.
    if (currentAction_) {
        if (canvasGroup_) canvasGroup_->SetAlpha(endValue_);
        auto previous = std::move(currentAction_);
        currentAction_ = nullptr;
        previous();
    }
    engine::GameObject* go = target->gameObject();
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = go->AddComponent<engine::CanvasGroup>();
    canvasGroup_ = group;
    startValue_ = fadeOut ? 1.0f : 0.0f;
    endValue_ = fadeOut ? 0.0f : 1.0f;
    currentAction_ = std::move(callWhenFinished);
    currentTarget_ = target;
    timer_ = fadeDuration;
    // Applied at once, so the target does not keep its old alpha until the next Update.
    group->SetAlpha(startValue_);
    shouldAnimate_ = true;
}

void SimpleFadeTransition::Update() {
    if (!shouldAnimate_) return;
    // The timer runs down and t is the share still to go: with a duration of 0.5 and 0.25 left, t
    // is 0.5, and a fade-in stands at 1 + (0 - 1) * 0.5 = 0.5. The frame that crosses zero draws
    // the end value; the callback waits for the next Update.
    if (timer_ > 0.0f) {
        timer_ -= ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        float t = fadeDuration > 0.0f ? timer_ / fadeDuration : 0.0f;
        if (t < 0.0f) t = 0.0f;
        if (canvasGroup_) canvasGroup_->SetAlpha(endValue_ + (startValue_ - endValue_) * t);
        return;
    }
    // A finished fade-out is deactivated by its callback, so it is ready at full alpha for the next show.
    if (canvasGroup_) canvasGroup_->SetAlpha(1.0f);
    // All state is cleared before the callback runs, because the callback may start a new fade on
    // this component, and clearing afterwards would wipe it.
    shouldAnimate_ = false;
    auto action = std::move(currentAction_);
    currentAction_ = nullptr;
    if (action) action();
}

// The pending callback has to run here, since stopping the coroutines also stops the one that
// would have called it. Without the stop, the old wait would end early and report the new
// animation as done.
void LegacyAnimationScreenTransition::FinishPrevious() {
    auto previous = std::move(previousCallbackWhenFinished_);
    previousCallbackWhenFinished_ = nullptr;
    if (previous) previous();
    StopAllCoroutines();
}

void LegacyAnimationScreenTransition::Animate(engine::Transform* target,
                                              std::function<void()> callWhenFinished) {
    FinishPrevious();
    auto* animation = target->gameObject()->GetComponent<engine::Animation>();
    if (animation == nullptr) {
        engine::Debug::LogError("[LegacyAnimationScreenTransition] No Animation component in " +
                                target->gameObject()->name());
        // Reports even though nothing plays, so the caller is not left waiting.
        if (callWhenFinished) callWhenFinished();
        return;
    }
    animation->SetClip(clip);
    previousCallbackWhenFinished_ = std::move(callWhenFinished);
    float length = clip ? clip->length() : 0.0f;
    if (clip) animation->AddClip(clip, clip->name());
    // Reverse play starts at the end and runs backwards: a clip of 0.8 seconds goes from time 0.8
    // at speed -1 down to 0.
    for (engine::AnimationState* state : animation->states()) {
        state->SetTime(playReverse ? length : 0.0f);
        state->SetSpeed(playReverse ? -1.0f : 1.0f);
    }
    animation->Play(engine::PlayMode::StopAll);
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine, while captures would die with the temporary lambda at the end of this statement.
    StartCoroutine([](LegacyAnimationScreenTransition* self, float seconds) -> engine::Routine {
        co_yield engine::WaitForSeconds{seconds};
        auto previous = std::move(self->previousCallbackWhenFinished_);
        self->previousCallbackWhenFinished_ = nullptr;
        if (previous) previous();
    }(this, length));
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::SimpleFadeTransition)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::LegacyAnimationScreenTransition)
