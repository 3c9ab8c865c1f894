#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleMonoPool.h"
#include "engine/assets/AssetTypes.h"

// The effect templates a battle pools ("BattleAssetSet/EffectAssetSet").
class EffectAssetSet : public engine::ScriptableObject, public IPoolableAssetSet {
public:
    static constexpr std::string_view StaticTypeName() { return "EffectAssetSet"; }
    std::string_view GetTypeName() const override { return "EffectAssetSet"; }

    struct EffectAsset : public PoolableAssetRecord {
        std::vector<std::string> usedEffects;  // further effects this one spawns
    };

    std::vector<EffectAsset> m_EffectAssets;
    const std::vector<EffectAsset>& effectAssets() const { return m_EffectAssets; }

    int32_t assetCount() const override { return static_cast<int32_t>(m_EffectAssets.size()); }
    const IPoolableAsset* GetAsset(int32_t index) const override {
        return asset_set_detail::GetAsset(m_EffectAssets, index, "EffectAssetSet");
    }
    int32_t AssetIndexOf(std::string_view name) const { return asset_set_detail::AssetIndexOf(m_EffectAssets, name); }
    const IPoolableAsset* GetPoolableAsset(std::string_view resName) const override {
        return asset_set_detail::GetPoolableAsset(m_EffectAssets, resName, "<color=red>Effect prefab {0} not register.</color>");
    }

    BOOST_DESCRIBE_CLASS(EffectAssetSet, (engine::ScriptableObject), (m_EffectAssets), (), ())
};
BOOST_DESCRIBE_STRUCT(EffectAssetSet::EffectAsset, (PoolableAssetRecord), (usedEffects))

class EffectPool : public BattleMonoPool<BattleEffect, EffectAssetSet, EffectPool> {
    ENGINE_COMPONENT(EffectPool)
public:
    static constexpr const char* PREFAB_PATH = "Effect/";
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(EffectPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
