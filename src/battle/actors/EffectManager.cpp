#include "battle/actors/EffectManager.h"

#include "battle/actors/LandRoot.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/EffectPool.h"
#include "battle/core/MulticoreMono.h"
#include "engine/core/GameObject.h"

EffectPool* EffectManager::PoolOf(const BattleEffect* effect) const {
    if (battleManager_ != nullptr)
        if (EffectPool* pool = battleManager_->effectPool()) return pool;
    // Without a battle, the pool of the battle the effect came from.
    const int32_t core = effect->poolCoreId();
    return MulticoreMono<EffectPool>::Has(core) ? MulticoreMono<EffectPool>::Instance(core) : nullptr;
}

void EffectManager::UpdateState(float deltaTime, float landMileage) {
    if (isPause_) return;
    FollowLandMileage(landRoot.get(), landMileage);
    curEffectList_.WalkBackward([&](BattleEffect* effect) {
        effect->UpdateState(deltaTime);
        if (!effect->IsAlive()) RemoveEffect(effect);
    });
}

void EffectManager::AddEffect(BattleEffect* effect) {
    if (effect == nullptr) return;
    curEffectList_.Add(effect);
    effect->Play(0.0f);
}

void EffectManager::RemoveEffect(BattleEffect* effect) {
    if (!curEffectList_.Contains(effect)) return;
    EffectPool* pool = PoolOf(effect);
    if (effect->isFinished() && effect->m_CloseEffectPrefab && pool != nullptr) {
        engine::Transform* t = effect->transform();
        if (BattleEffect* close = pool->Get(effect->m_CloseEffectPrefab.get(), t->position(), false)) {
            AddEffect(close);
            close->transform()->SetParent(t->parent(), true);
            // Played again: re-parenting may have restarted what the first play set going.
            close->Play(0.0f);
        }
    }
    effect->Clear();
    curEffectList_.Remove(effect);
    if (pool != nullptr) pool->Release(effect, false);
}

void EffectManager::Clear() {
    if (engine::Transform* root = landRoot.get()) root->SetPosition(engine::Vector3::zero());
    auto removeAll = [&] {
        curEffectList_.WalkBackward([&](BattleEffect* effect) { RemoveEffect(effect); });
    };
    removeAll();
    // The close effects the first pass spawned have only just started: they go back to the pool too instead
    // of playing on unlisted and never being returned.
    removeAll();
    curEffectList_.Clear();
}

ENGINE_COMPONENT_DEFINE(EffectManager)
