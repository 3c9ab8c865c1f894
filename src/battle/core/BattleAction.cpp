/*
 * Carries out authored battle actions and plays their animations through two independent helpers.
 * The executer switches objects and starts the shake, effect, sound and haptics, but leaves the
 * animation to its caller. The animator starts an animation in Play, follows an animator's state
 * in Update and answers IsFinished from what it saw. Both need Init first and Update while
 * running, and they hold engine objects by handle, checking them before use.
 */
#include "battle/core/BattleAction.h"

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"

bool BattleAction::IsValid() const {
    // An effect counts only with its prefab, and an animation only when it is switched on and has
    // a clip or parameters.
    return (useEffect && effectPrefab) || !soundClip.empty() || IsAnimationValid() || useCameraShake ||
           activeObject || useTapticEngine || deactiveObject;
}

// All the object references of an action go through the map; a new reference field has to be added
// here as well, or it keeps its old target.
void BattleAction::RemapTargets(const engine::ObjectRemap& map) {
    map.Remap(effectAnchor);
    map.Remap(effectPrefab);
    map.Remap(activeObject);
    map.Remap(deactiveObject);
    for (auto& t : activeObjects) map.Remap(t);
    for (auto& t : deactiveObjects) map.Remap(t);
}

void BattleActionExecuter::Init(BattleUnit* ownerUnit, IEffectPlayer* effectPlayer,
                                engine::Transform* defaultEffectAnchor) {
    _ownerUnit = ownerUnit;
    _effectPlayer = effectPlayer;
    _defaultEffectAnchor = defaultEffectAnchor;
}

void BattleActionExecuter::ExecuteAction(const BattleAction& action) {
    // Activation runs before deactivation, so an object in both lists ends up inactive. Objects
    // already in the wanted state are not touched.
    for (const auto& t : action.activeObjects)
        if (t && !t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    for (const auto& t : action.deactiveObjects)
        if (t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
    if (action.useCameraShake) {
        if (_effectPlayer != nullptr)
            _effectPlayer->CameraShake(action.cameraShakeDuration, action.cameraShakeLevel);
        // The countdown starts even without an effect player and replaces what was left: 0.2
        // remaining and a new 0.5 give 0.5, not 0.7.
        camShakeTimeLeft_ = action.cameraShakeDuration;
    }
    if (action.useEffect && action.effectPrefab && _effectPlayer != nullptr) {
        // An action without an anchor of its own, or whose anchor is gone, uses the default from
        // Init.
        engine::Transform* anchor =
            action.effectAnchor ? action.effectAnchor.get() : _defaultEffectAnchor.get();
        const BattleUnit* owner = _ownerUnit.get();
        // Only the latest effect is tracked. An earlier one is not stopped here, but isEffectAlive
        // no longer answers for it.
        curEffect_ = owner != nullptr && owner->isLandUnit()
                         ? _effectPlayer->PlayLandEffect(action.effectPrefab.get(), anchor, false)
                         : _effectPlayer->PlayEffect(action.effectPrefab.get(), anchor, false);
    }
    if (!action.soundClip.empty() && _effectPlayer != nullptr)
        _effectPlayer->PlaySingleSoundByClipName(action.soundClip, true);
    if (action.useTapticEngine && _effectPlayer != nullptr)
        _effectPlayer->TapticEngineImpact(action.tapticImpact);
}

void BattleActionExecuter::Update(float deltaTime) {
    if (camShakeTimeLeft_ > 0.0f) {
        camShakeTimeLeft_ -= deltaTime;
        // Clamped so that a long frame ends at zero: 0.1 left minus 0.25 reads as 0, not -0.15.
        if (camShakeTimeLeft_ < 0.0f) camShakeTimeLeft_ = 0.0f;
    }
}

// Only forgets the shake time and the effect; neither is stopped here.
void BattleActionExecuter::Reset() {
    camShakeTimeLeft_ = 0.0f;
    curEffect_ = nullptr;
}

bool BattleActionExecuter::isEffectAlive() const {
    const BattleEffect* e = curEffect_.get();
    return e != nullptr && e->IsAlive();
}

void CombinedAnimator::Init(BattleUnit* ownerUnit, engine::Animation* defaultAnimation,
                            engine::Animator* defaultAnimator,
                            const Common::AnimatorCtrlParamList* animatorResetParams) {
    _ownerUnit = ownerUnit;
    _defaultAnimation = defaultAnimation;
    _defaultAnimator = defaultAnimator;
    // Kept as a bare pointer, so the list must live until Clear drops it.
    _animatorResetParams = animatorResetParams;
}

// Starts the animation on the component its system names. A missing component or empty parameters
// start nothing, yet the playing state is recorded all the same.
void CombinedAnimator::Play(const AnimationParam& animParam, int32_t state) {
    _playingState = state;
    _isPause = false;
    if (animParam.animationSystem == AnimationSystem::Mecanim) {
        currAnimator = _defaultAnimator.get();
        engine::Animator* animator = currAnimator.get();
        if (animator != nullptr && animParam.animatorSetParams.IsValid()) {
            // The parameters make the animator change state by itself, so the wanted state is
            // remembered by its hash and Update waits for it to appear.
            animParam.animatorSetParams.ApplyToAnimator(animator);
            // Undoes the zero speed that an earlier Pause may have left.
            animator->SetSpeed(1.0f);
            animatorStateEntered = false;
            animatorLayerIndex = animParam.animatorLayerIndex;
            animatorStateNameHash = engine::Animator::StringToHash(animParam.animatorStateName);
            animatorStateElapsedTime = 0.0f;
            animatorStateFinished = false;
        }
    } else if (animParam.animationSystem == AnimationSystem::Legacy) {
        currAnimation = _defaultAnimation.get();
        engine::Animation* animation = currAnimation.get();
        if (animation != nullptr && !animParam.animationClipName.empty()) {
            playingClipName_ = animParam.animationClipName;
            animation->Play(playingClipName_);
            if (engine::AnimationState* s = animation->GetState(playingClipName_)) s->SetSpeed(1.0f);
        }
    }
}

void CombinedAnimator::Update(float) {
    engine::Animator* animator = currAnimator.get();
    if (animator == nullptr) return;
    animatorStateInfo = animator->GetCurrentAnimatorStateInfo(animatorLayerIndex);
    if (animatorStateFinished) return;
    // The animator may still be in its previous state after Play. Without this wait the mismatch
    // would be taken below for a state already left, and the animation would finish at once.
    if (!animatorStateEntered) {
        if (animatorStateInfo.shortNameHash != animatorStateNameHash) return;
        animatorStateEntered = true;
    }
    if (animatorStateInfo.shortNameHash == animatorStateNameHash) {
        // The frame in which the state is first seen counts too: with a length of 1.0 and frames
        // of 0.25 it finishes on the fourth. A looping state therefore finishes after one pass.
        animatorStateElapsedTime += engine::Time::deltaTime();
        if (animatorStateElapsedTime >= animatorStateInfo.length) animatorStateFinished = true;
    } else {
        // Leaving the state early, through another transition, also ends the animation.
        animatorStateFinished = true;
    }
}

// Nothing playing counts as finished. When both components are set the animator decides, and the
// legacy one is asked only without it.
bool CombinedAnimator::IsFinished() const {
    if (!currAnimation && !currAnimator) return true;
    if (currAnimator) return animatorStateFinished;
    const engine::Animation* animation = currAnimation.get();
    return animation == nullptr || !animation->isPlaying();
}

// Speed zero freezes the animation in place, so Resume goes on from the same point instead of
// restarting.
void CombinedAnimator::Pause() {
    if (engine::Animation* animation = currAnimation.get())
        if (engine::AnimationState* s = animation->GetState(playingClipName_)) s->SetSpeed(0.0f);
    if (engine::Animator* animator = currAnimator.get()) animator->SetSpeed(0.0f);
    _isPause = true;
}

// Goes back to speed 1, the speed Play sets, whatever it was before the pause.
void CombinedAnimator::Resume() {
    if (engine::Animation* animation = currAnimation.get())
        if (engine::AnimationState* s = animation->GetState(playingClipName_)) s->SetSpeed(1.0f);
    if (engine::Animator* animator = currAnimator.get()) animator->SetSpeed(1.0f);
    _isPause = false;
}

void CombinedAnimator::StopAndClear(bool resetAnimator) {
    if (engine::Animation* animation = currAnimation.get()) animation->Stop();
    if (resetAnimator) {
        if (engine::Animator* animator = currAnimator.get()) {
            // Triggers are reset first so that one set by the reset parameters survives. Both
            // steps must precede Clear, which drops the animator and the parameter list.
            ResetAnimatorAllTriggers(animator);
            if (_animatorResetParams != nullptr && _animatorResetParams->IsValid())
                _animatorResetParams->ApplyToAnimator(animator);
        }
    }
    Clear();
}

// The default components from Init stay, so Play works again; the reset parameters do not and need
// a new Init. A playing state of -1 means none.
void CombinedAnimator::Clear() {
    playingClipName_.clear();
    _animatorResetParams = nullptr;
    animatorStateElapsedTime = 0.0f;
    animatorStateFinished = false;
    animatorStateEntered = false;
    _isPause = false;
    _playingState = -1;
    currAnimation = nullptr;
    currAnimator = nullptr;
}

void CombinedAnimator::ResetAnimatorAllTriggers(engine::Animator* animator) {
    if (!engine::IsAlive(animator)) return;
    // A trigger no transition has used stays set and could fire in a later animation. Other
    // parameter types keep their values.
    for (const auto& p : animator->parameters())
        if (p.type == engine::AnimatorControllerParameterType::Trigger) animator->ResetTrigger(p.name);
}
