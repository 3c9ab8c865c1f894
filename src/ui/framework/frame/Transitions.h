#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Ombrel::UIFramework {

// Animates a screen in or out and reports when it is done.
class ATransitionComponent : public engine::MonoBehaviour {
public:
    virtual void Animate(engine::Transform* target, std::function<void()> callWhenFinished) = 0;
    BOOST_DESCRIBE_CLASS(ATransitionComponent, (engine::MonoBehaviour), (), (), ())
};

// Fades the target's alpha group linearly in or out.
class SimpleFadeTransition : public ATransitionComponent {
    ENGINE_COMPONENT_DECLARED(SimpleFadeTransition)
public:
    float fadeDuration = 0.5f;
    bool fadeOut = false;
    // Fades on real time, for screens shown while the game's time stands still (the pause menu).
    bool ignoreTimeScale = false;

    void Animate(engine::Transform* target, std::function<void()> callWhenFinished) override;
    bool animating() const { return shouldAnimate_; }

protected:
    void Update() override;

private:
    engine::Ptr<engine::CanvasGroup> canvasGroup_;
    float timer_ = 0.0f;
    std::function<void()> currentAction_;
    engine::Ptr<engine::Transform> currentTarget_;
    float startValue_ = 0.0f;
    float endValue_ = 0.0f;
    bool shouldAnimate_ = false;

    BOOST_DESCRIBE_CLASS(SimpleFadeTransition, (ATransitionComponent), (fadeDuration, fadeOut, ignoreTimeScale), (),
                         ())
};

// Plays a clip of the target's legacy animation, forwards or in reverse, and reports after its length.
class LegacyAnimationScreenTransition : public ATransitionComponent {
    ENGINE_COMPONENT_DECLARED(LegacyAnimationScreenTransition)
public:
    std::shared_ptr<engine::AnimationClip> clip;
    bool playReverse = false;

    void Animate(engine::Transform* target, std::function<void()> callWhenFinished) override;

private:
    void FinishPrevious();
    std::function<void()> previousCallbackWhenFinished_;

    BOOST_DESCRIBE_CLASS(LegacyAnimationScreenTransition, (ATransitionComponent), (clip, playReverse), (), ())
};

}  // namespace Ombrel::UIFramework
