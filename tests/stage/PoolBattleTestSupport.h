#pragma once

// A battle double with the object pools and path manager a stage load fills, and the pools' asset sets
// taken from the content as at start-up.

#include "../battle/core/BattleTestSupport.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "foundation/ResourceManager.h"
#include "stage/StageResLoader.h"

namespace stage_test {

class PoolBattle : public battle_test::FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    BulletPool* bulletPool() const override { return bullets; }
    UnitPathManager* pathManager() const override { return paths; }
    BulletPool* bullets = nullptr;
    UnitPathManager* paths = nullptr;

    // The unit, bullet and effect pools take the content's asset sets.
    void InitContentAssetSets() {
        units->InitAssetSet(
            Veltrane::ResourceManager::LoadAsset<BattleUnitAssetSet>(StageResLoader::kUnitAssetSet));
        bullets->InitAssetSet(
            Veltrane::ResourceManager::LoadAsset<BulletAssetSet>(StageResLoader::kBulletAssetSet));
        effects->InitAssetSet(
            Veltrane::ResourceManager::LoadAsset<EffectAssetSet>(StageResLoader::kEffectAssetSet));
    }
};

}  // namespace stage_test
