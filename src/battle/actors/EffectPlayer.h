#pragma once

#include <string>

#include "battle/core/BattleSeams.h"
#include "battle/core/MulticoreMono.h"
#include "foundation/CameraShake.h"

class EffectPool;
class ObjManagerProxy;

// The per-battle player of effects, sounds, camera shakes and haptic impacts that units call. The stage
// makes one per battle framework and registers it under the battle id beside the object-manager proxy.
class EffectPlayer : public MulticoreObject<EffectPlayer>, public IEffectPlayer {
public:
    static constexpr const char* kSoundFolder = "Sound/";

    // Takes the proxy registered under this player's own id: call it once both are registered.
    void Init(IBattleManager* battleManager, ::CameraShake* cameraShake);

    IBattleManager* battleManager() const { return battleManager_; }
    ObjManagerProxy* objManagerProxy() const { return objManagerProxy_; }
    ::CameraShake* cameraShake() const { return cameraShake_.get(); }

    void CameraShake(float duration, CameraShakeLevel level) override;
    void PlaySingleSoundByClipName(const std::string& clipName, bool isPriority) override;
    void PlaySingleSound(const std::string& clipPath, bool isPriority) override;
    engine::AudioSource* PlayMultipleSoundClipName(const std::string& clipName,
                                                   engine::AudioSource* audioSource) override;
    engine::AudioSource* PlayMultipleSound(const std::string& clipPath,
                                           engine::AudioSource* audioSource) override;
    void DespawnMultipleAudioSource(engine::AudioSource* audioSource) override;
    void TapticEngineImpact(Kestrum::Native::ImpactFeedback impactFeedback) override;
    // None without a template, for a name the effect pool's asset set does not hold, or before Init found
    // the proxy.
    BattleEffect* PlayEffect(engine::GameObject* prefab, engine::Transform* anchor,
                             bool asAnchorChild) override;
    BattleEffect* PlayEffect(const std::string& name, engine::Transform* anchor, bool asAnchorChild) override;
    // The same for ground effects, which scroll with the map under the effect manager's land root.
    BattleEffect* PlayLandEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                 bool asAnchorChild) override;
    BattleEffect* PlayLandEffect(const std::string& name, engine::Transform* anchor,
                                 bool asAnchorChild) override;

private:
    EffectPool* Pool() const;
    BattleEffect* FromPool(engine::GameObject* prefab) const;
    BattleEffect* FromPool(const std::string& name) const;
    BattleEffect* Place(BattleEffect* effect, engine::Transform* anchor, bool asAnchorChild, bool isLand);

    engine::Ptr<::CameraShake> cameraShake_;
    IBattleManager* battleManager_ = nullptr;
    ObjManagerProxy* objManagerProxy_ = nullptr;
};
