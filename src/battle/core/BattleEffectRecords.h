#pragma once

// The designer records of what a part shows when it fires or is hit, and what an animation event shakes
// or plays.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleAction.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/CameraShakeLevel.h"
#include "foundation/TapticEngine.h"

// What an emitting pattern shows and plays when it fires, and the fire animation its unit plays.
struct FireEffect {
    bool useEffect = false;
    // Empty: the emitter's emit transform; "/": the emitting system's transform; else a child path under it.
    std::string effectAnchor;
    engine::Ptr<engine::GameObject> effectPrefab;
    int32_t effectMaxCount = 0;  // live effects per system; 0 no limit
    bool isPersistent = false;
    float duration = 0.0f;
    std::string soundClip;
    bool playAnimation = false;
    FireAnimationTrigger animationTrigger = FireAnimationTrigger::EveryBullet;
    float animationTimePoint = 0.0f;
    AnimationParam animationParam;

    bool IsValid() const { return (useEffect && effectPrefab) || !soundClip.empty(); }
};
BOOST_DESCRIBE_STRUCT(FireEffect, (),
                      (useEffect, effectAnchor, effectPrefab, effectMaxCount, isPersistent, duration,
                       soundClip, playAnimation, animationTrigger, animationTimePoint, animationParam))

// A part's hit flash.
struct BeAttackedEffect {
    bool playAnimation = false;
    bool useFlash = true;
    std::vector<engine::Ptr<engine::Renderer>> flashRenderers;
    float flashDuration = 0.1f;
    engine::Color flashHighlightColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::AnimationCurve flashAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The renderers' shared materials before the flash, kept by the unit's flash code.
    std::vector<std::shared_ptr<engine::Material>> oriMat;

    bool IsValid() const { return !flashRenderers.empty() && flashRenderers.front(); }
    void RemapTargets(const engine::ObjectRemap& map) {
        for (auto& r : flashRenderers) map.Remap(r);
    }
};
BOOST_DESCRIBE_STRUCT(BeAttackedEffect, (),
                      (playAnimation, useFlash, flashRenderers, flashDuration, flashHighlightColor))

// An event text that stands for no event at all: blank, or the JSON null.
inline bool IsEmptyEventText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

// The parameter of a feedback animation event (its JSON keys are the field names, enumerations as
// numbers). The host plays the shake, then the haptic, then the sound.
struct FeedbackEffect {
    bool useCameraShake = false;
    float cameraShakeDuration = 0.5f;
    int32_t cameraShakeLevel = static_cast<int32_t>(CameraShakeLevel::Medium);
    std::string soundClip;
    bool useTapticEngine = false;
    int32_t tapticImpact = static_cast<int32_t>(Kestrum::Native::ImpactFeedback::Light);
};
BOOST_DESCRIBE_STRUCT(FeedbackEffect, (),
                      (useCameraShake, cameraShakeDuration, cameraShakeLevel, soundClip, useTapticEngine,
                       tapticImpact))
