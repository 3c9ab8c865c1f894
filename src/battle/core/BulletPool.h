/*
 * Gives the bullet pool its catalogue of templates and the path each prefab is found under.
 * BulletAssetSet holds the records, and BulletPool ties that set and BattleBullet to the shared
 * pooling code in BattleMonoPool.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleMonoPool.h"

// The bullet templates a battle pools.
class BulletAssetSet : public PoolableAssetSet<BulletAssetSet> {
public:
    static constexpr std::string_view StaticTypeName() { return "BulletAssetSet"; }
    static constexpr const char* kMissingFormat = "<color=red>Bullet prefab {0} not register.</color>";

    struct BulletAsset : public PoolableAssetRecord {
        std::vector<std::string> usedEffects;  // effect templates the bullet uses; preloaded with it
    };

    std::vector<BulletAsset> m_BulletAssets;
    const std::vector<BulletAsset>& bulletAssets() const { return m_BulletAssets; }
    // The same list as bulletAssets(), returned by reference under the name BattleUnitAssetSet
    // uses too.
    const std::vector<BulletAsset>& records() const { return m_BulletAssets; }

    BOOST_DESCRIBE_CLASS(BulletAssetSet, (engine::ScriptableObject), (m_BulletAssets), (), ())
};
BOOST_DESCRIBE_STRUCT(BulletAssetSet::BulletAsset, (PoolableAssetRecord), (usedEffects))

class BulletPool : public BattleMonoPool<BattleBullet, BulletAssetSet, BulletPool> {
    ENGINE_COMPONENT_DECLARED(BulletPool)
public:
    static constexpr const char* PREFAB_PATH = "BattleBullets/";
    // Plain joining: "A" becomes "BattleBullets/A", so PREFAB_PATH must keep its closing slash.
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(BulletPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
