/*
 * Turns requests from units into calls on the audio manager, the camera shake, the haptic engine
 * and the effect pool. Effects take a longer path: FromPool fetches one, then Place lists it with
 * the object-manager proxy, positions it and picks its parent. Init supplies the battle manager
 * and the proxy that this path needs; until both are known, effect requests give null, while
 * sounds and haptics work without them.
 */
#include "battle/actors/EffectPlayer.h"

#include "battle/actors/ObjManagerProxy.h"
#include "battle/core/EffectPool.h"
#include "engine/core/Transform.h"
#include "foundation/AudioManager.h"
#include "foundation/TapticEngine.h"

// The proxy is looked up once, here. One registered later is not noticed until Init runs again,
// and Pool() gives null meanwhile.
void EffectPlayer::Init(IBattleManager* battleManager, ::CameraShake* cameraShake) {
    battleManager_ = battleManager;
    cameraShake_ = cameraShake;
    objManagerProxy_ = MulticoreObject<ObjManagerProxy>::Has(coreId())
                           ? MulticoreObject<ObjManagerProxy>::Instance(coreId())
                           : nullptr;
}

// Inside this class the plain name CameraShake means the method, so the type needs the leading
// "::".
void EffectPlayer::CameraShake(float duration, CameraShakeLevel level) {
    if (::CameraShake* shake = cameraShake_.get()) shake->Play(duration, level);
}

// The name is appended as it stands: "hit" becomes "Sound/hit".
void EffectPlayer::PlaySingleSoundByClipName(const std::string& clipName, bool isPriority) {
    PlaySingleSound(kSoundFolder + clipName, isPriority);
}

void EffectPlayer::PlaySingleSound(const std::string& clipPath, bool isPriority) {
    if (auto* audio = Veltrane::AudioManager::Instance()) audio->PlaySingleSound(clipPath, isPriority);
}

engine::AudioSource* EffectPlayer::PlayMultipleSoundClipName(const std::string& clipName,
                                                             engine::AudioSource* audioSource) {
    return PlayMultipleSound(kSoundFolder + clipName, audioSource);
}

// Null when there is no audio manager, so callers must be ready for no source.
engine::AudioSource* EffectPlayer::PlayMultipleSound(const std::string& clipPath,
                                                     engine::AudioSource* audioSource) {
    auto* audio = Veltrane::AudioManager::Instance();
    return audio != nullptr ? audio->PlayMultipleSound(clipPath, audioSource) : nullptr;
}

void EffectPlayer::DespawnMultipleAudioSource(engine::AudioSource* audioSource) {
    if (auto* audio = Veltrane::AudioManager::Instance()) audio->DespawnMultipleAudioSource(audioSource);
}

void EffectPlayer::TapticEngineImpact(Kestrum::Native::ImpactFeedback impactFeedback) {
    Kestrum::Native::TapticEngine::Impact(impactFeedback);
}

EffectPool* EffectPlayer::Pool() const {
    // Without the proxy nothing would step or return the effect: none is taken out of the pool.
    if (battleManager_ == nullptr || objManagerProxy_ == nullptr) return nullptr;
    // The battle manager's own pool comes first; the one registered under the battle id is only a
    // fallback.
    if (EffectPool* pool = battleManager_->effectPool()) return pool;
    const int32_t id = battleManager_->id();
    return MulticoreMono<EffectPool>::Has(id) ? MulticoreMono<EffectPool>::Instance(id) : nullptr;
}

BattleEffect* EffectPlayer::FromPool(engine::GameObject* prefab) const {
    EffectPool* pool = Pool();
    return pool != nullptr && prefab != nullptr ? pool->Get(prefab, engine::Vector3::zero(), false) : nullptr;
}

BattleEffect* EffectPlayer::FromPool(const std::string& name) const {
    EffectPool* pool = Pool();
    return pool != nullptr ? pool->GetByName(name) : nullptr;
}

// A null effect passes straight through, so the PlayEffect variants need no check of their own. A
// non-null one from FromPool also proves that the proxy exists, because Pool() gives nothing
// without it; that is why the proxy is used unchecked here.
BattleEffect* EffectPlayer::Place(BattleEffect* effect, engine::Transform* anchor, bool asAnchorChild,
                                  bool isLand) {
    if (effect == nullptr) return nullptr;
    objManagerProxy_->AddEffect(effect);
    engine::Transform* t = effect->transform();
    t->SetPosition(anchor != nullptr ? anchor->position() : engine::Vector3::zero());
    // Hanging on the anchor wins over the land root: a land effect with asAnchorChild and an
    // anchor follows the anchor. With asAnchorChild but a null anchor, it goes to the world origin
    // and under the land root.
    if (asAnchorChild && anchor != nullptr) {
        t->SetParent(anchor, true);
    } else if (isLand) {
        if (engine::Transform* landRoot = objManagerProxy_->GetEffectLandRoot()) t->SetParent(landRoot, true);
    }
    return effect;
}

BattleEffect* EffectPlayer::PlayEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                       bool asAnchorChild) {
    return Place(FromPool(prefab), anchor, asAnchorChild, false);
}

BattleEffect* EffectPlayer::PlayEffect(const std::string& name, engine::Transform* anchor,
                                       bool asAnchorChild) {
    return Place(FromPool(name), anchor, asAnchorChild, false);
}

BattleEffect* EffectPlayer::PlayLandEffect(engine::GameObject* prefab, engine::Transform* anchor,
                                           bool asAnchorChild) {
    return Place(FromPool(prefab), anchor, asAnchorChild, true);
}

BattleEffect* EffectPlayer::PlayLandEffect(const std::string& name, engine::Transform* anchor,
                                           bool asAnchorChild) {
    return Place(FromPool(name), anchor, asAnchorChild, true);
}
