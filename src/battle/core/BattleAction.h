#pragma once

// What a unit does on entering its pose, a step, its destruction, and while idling or moving: authored
// actions (an animation, a one-off effect, a camera shake, a sound, a haptic impact, objects switched on or
// off), the executer that carries one out, and the animator wrapper that plays an animation on either a
// legacy animation component or an animator and tells when it has finished.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "foundation/AnimatorCtrlParam.h"
#include "foundation/CameraShakeLevel.h"
#include "foundation/TapticEngine.h"

class BattleEffect;
class BattleUnit;
class IEffectPlayer;

enum class AnimationSystem : int32_t { Mecanim = 1, Legacy = 2 };
BOOST_DESCRIBE_ENUM(AnimationSystem, Mecanim, Legacy)

struct AnimationParam {
    AnimationSystem animationSystem = AnimationSystem::Legacy;
    std::string animatorTriggerName;  // carried, not read
    Common::AnimatorCtrlParamList animatorSetParams;
    int32_t animatorLayerIndex = 0;
    std::string animatorStateName;
    std::string animationClipName;

    bool IsValid() const { return !animationClipName.empty() || animatorSetParams.IsValid(); }
};
BOOST_DESCRIBE_STRUCT(AnimationParam, (),
                      (animationSystem, animatorTriggerName, animatorSetParams, animatorLayerIndex,
                       animatorStateName, animationClipName))

struct BattleAction {
    bool useEffect = false;
    engine::Ptr<engine::Transform> effectAnchor;
    engine::Ptr<engine::GameObject> effectPrefab;
    bool playAnimation = false;
    AnimationParam animationParam;
    bool useCameraShake = false;
    float cameraShakeDuration = 0.5f;
    CameraShakeLevel cameraShakeLevel = CameraShakeLevel::Medium;
    engine::Ptr<engine::Transform> activeObject;
    std::vector<engine::Ptr<engine::Transform>> activeObjects;
    engine::Ptr<engine::Transform> deactiveObject;
    std::vector<engine::Ptr<engine::Transform>> deactiveObjects;
    std::string soundClip;
    bool useTapticEngine = false;
    Kestrum::Native::ImpactFeedback tapticImpact = Kestrum::Native::ImpactFeedback::Light;
    int32_t soundId = 0;  // carried, not read

    bool IsAnimationValid() const { return playAnimation && animationParam.IsValid(); }
    // Only the single active and deactive objects count here; execution switches the two arrays.
    bool IsValid() const;
    void RemapTargets(const engine::ObjectRemap& map);
};
BOOST_DESCRIBE_STRUCT(BattleAction, (),
                      (useEffect, effectAnchor, effectPrefab, playAnimation, animationParam, useCameraShake,
                       cameraShakeDuration, cameraShakeLevel, activeObject, activeObjects, deactiveObject,
                       deactiveObjects, soundClip, useTapticEngine, tapticImpact, soundId))

struct IdleBattleAction {
    AnimationParam animationParam;
    bool useEffect = false;
    engine::Ptr<engine::Transform> effectAnchor;
    engine::Ptr<engine::GameObject> effectPrefab;

    bool IsAnimationValid() const { return animationParam.IsValid(); }
    bool IsValid() const { return (useEffect && effectPrefab) || animationParam.IsValid(); }
    void RemapTargets(const engine::ObjectRemap& map) {
        map.Remap(effectAnchor);
        map.Remap(effectPrefab);
    }
};
BOOST_DESCRIBE_STRUCT(IdleBattleAction, (), (animationParam, useEffect, effectAnchor, effectPrefab))

enum class ArrangementType : int32_t { Line = 1, Curve = 2 };
BOOST_DESCRIBE_ENUM(ArrangementType, Line, Curve)

// How several placed objects line up (item placement computes the positions).
struct ArrangementParam {
    ArrangementType type = ArrangementType::Line;
    engine::Vector3 direction{0.0f, 0.0f, -1.0f};
    int32_t count = 1;
    float spacing = 0.1f;
    engine::Vector3 curveDirection{1.0f, 0.0f, 0.0f};
    engine::AnimationCurve curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
};
BOOST_DESCRIBE_STRUCT(ArrangementParam, (), (type, direction, count, spacing, curveDirection, curve))

// Carries out a unit's actions: objects, camera shake, the one-off effect, sound and haptics.
class BattleActionExecuter {
public:
    void Init(BattleUnit* ownerUnit, IEffectPlayer* effectPlayer, engine::Transform* defaultEffectAnchor);
    // The caller has checked the action and started its animation.
    void ExecuteAction(const BattleAction& action);
    void Update(float deltaTime);
    void Reset();
    void StopAndReset() { Reset(); }
    bool isEffectAlive() const;
    float camShakeTimeLeft() const { return camShakeTimeLeft_; }
    BattleEffect* curEffect() const { return curEffect_.get(); }

private:
    friend class BattleUnit;
    engine::Ptr<engine::Transform> _defaultEffectAnchor;
    engine::Ptr<BattleUnit> _ownerUnit;
    IEffectPlayer* _effectPlayer = nullptr;
    float camShakeTimeLeft_ = 0.0f;
    engine::Ptr<BattleEffect> curEffect_;
};

// Plays an animation parameter on a legacy animation component or an animator and watches it to its end.
class CombinedAnimator {
public:
    void Init(BattleUnit* ownerUnit, engine::Animation* defaultAnimation, engine::Animator* defaultAnimator,
              const Common::AnimatorCtrlParamList* animatorResetParams);
    void Play(const AnimationParam& animParam, int32_t state);
    // Watches an animator play; it runs on the engine's frame time, not the argument.
    void Update(float deltaTime);
    bool IsFinished() const;
    void Pause();
    void Resume();
    void StopAndClear(bool resetAnimator);
    void Clear();
    static void ResetAnimatorAllTriggers(engine::Animator* animator);

    int32_t playingState() const { return _playingState; }
    bool isPause() const { return _isPause; }
    const std::string& playingClipName() const { return playingClipName_; }

private:
    engine::Ptr<engine::Animation> _defaultAnimation;
    engine::Ptr<engine::Animator> _defaultAnimator;
    const Common::AnimatorCtrlParamList* _animatorResetParams = nullptr;
    engine::Ptr<BattleUnit> _ownerUnit;
    int32_t _playingState = -1;
    std::string playingClipName_;
    bool _isPause = false;
    engine::Ptr<engine::Animation> currAnimation;
    engine::Ptr<engine::Animator> currAnimator;
    int32_t animatorLayerIndex = 0;
    int32_t animatorStateNameHash = 0;
    engine::AnimatorStateInfo animatorStateInfo;
    bool animatorStateFinished = false;
    bool animatorStateEntered = false;
    float animatorStateElapsedTime = 0.0f;
};
