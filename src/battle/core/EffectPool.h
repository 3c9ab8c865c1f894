/*
 * Gives a battle its pool of BattleEffect objects. EffectAssetSet lists the templates as records,
 * and EffectPool passes that set to BattleMonoPool as a template argument and adds the rule that
 * turns a resource name into a prefab path. The describe macros expose the listed fields to
 * reflection, so a field added to a type must be added to its macro as well.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleMonoPool.h"
#include "engine/assets/AssetTypes.h"

// The effect templates a battle pools ("BattleAssetSet/EffectAssetSet").
class EffectAssetSet : public PoolableAssetSet<EffectAssetSet> {
public:
    static constexpr std::string_view StaticTypeName() { return "EffectAssetSet"; }
    static constexpr const char* kMissingFormat = "<color=red>Effect prefab {0} not register.</color>";

    struct EffectAsset : public PoolableAssetRecord {
        std::vector<std::string> usedEffects;  // further effects this one spawns
    };

    std::vector<EffectAsset> m_EffectAssets;
    const std::vector<EffectAsset>& effectAssets() const { return m_EffectAssets; }
    const std::vector<EffectAsset>& records() const { return m_EffectAssets; }

    BOOST_DESCRIBE_CLASS(EffectAssetSet, (engine::ScriptableObject), (m_EffectAssets), (), ())
};
BOOST_DESCRIBE_STRUCT(EffectAssetSet::EffectAsset, (PoolableAssetRecord), (usedEffects))

class EffectPool : public BattleMonoPool<BattleEffect, EffectAssetSet, EffectPool> {
    ENGINE_COMPONENT_DECLARED(EffectPool)
public:
    static constexpr const char* PREFAB_PATH = "Effect/";
    // Plain joining: "Boom" gives "Effect/Boom", and an empty name leaves the bare folder.
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(EffectPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
