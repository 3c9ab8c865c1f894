#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleMonoPool.h"
#include "battle/core/BattleUnit.h"
#include "engine/assets/AssetTypes.h"

// The unit templates a battle pools, with the entity property ids of each step's parts.
class BattleUnitAssetSet : public engine::ScriptableObject, public IPoolableAssetSet {
public:
    static constexpr std::string_view StaticTypeName() { return "BattleUnitAssetSet"; }
    std::string_view GetTypeName() const override { return "BattleUnitAssetSet"; }

    struct StepIdGroup {
        std::vector<int32_t> entityPropertyIds;
    };
    struct UnitAsset : public PoolableAssetRecord {
        std::vector<StepIdGroup> propertyIds;  // one group per unit step
        std::vector<std::string> usedBullets;
        std::vector<std::string> usedEffects;
    };

    std::vector<UnitAsset> m_UnitAssets;
    const std::vector<UnitAsset>& unitAssets() const { return m_UnitAssets; }

    int32_t assetCount() const override { return static_cast<int32_t>(m_UnitAssets.size()); }
    const IPoolableAsset* GetAsset(int32_t index) const override {
        return asset_set_detail::GetAsset(m_UnitAssets, index, "BattleUnitAssetSet");
    }
    int32_t AssetIndexOf(std::string_view name) const { return asset_set_detail::AssetIndexOf(m_UnitAssets, name); }
    const IPoolableAsset* GetPoolableAsset(std::string_view resName) const override {
        return asset_set_detail::GetPoolableAsset(m_UnitAssets, resName,
                                                  "<color=red>Battle unit prefab {0} not register.</color>");
    }

    BOOST_DESCRIBE_CLASS(BattleUnitAssetSet, (engine::ScriptableObject), (m_UnitAssets), (), ())
};
BOOST_DESCRIBE_STRUCT(BattleUnitAssetSet::StepIdGroup, (), (entityPropertyIds))
BOOST_DESCRIBE_STRUCT(BattleUnitAssetSet::UnitAsset, (PoolableAssetRecord), (propertyIds, usedBullets, usedEffects))

class BattleUnitPool : public BattleMonoPool<BattleUnit, BattleUnitAssetSet, BattleUnitPool> {
    ENGINE_COMPONENT(BattleUnitPool)
public:
    static constexpr const char* PREFAB_PATH = "BattleUnits/";
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(BattleUnitPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
