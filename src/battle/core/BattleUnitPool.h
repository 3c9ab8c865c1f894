/*
 * Gives the battle unit pool its catalogue of templates and the path each prefab is found under.
 * BattleUnitAssetSet holds the records, and BattleUnitPool ties that set and the unit type to the
 * shared pooling code in BattleMonoPool.
 */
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
class BattleUnitAssetSet : public PoolableAssetSet<BattleUnitAssetSet> {
public:
    static constexpr std::string_view StaticTypeName() { return "BattleUnitAssetSet"; }
    static constexpr const char* kMissingFormat = "<color=red>Battle unit prefab {0} not register.</color>";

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
    // The same list as unitAssets(), under the name BulletAssetSet uses too, so code templated on
    // the set can read either.
    const std::vector<UnitAsset>& records() const { return m_UnitAssets; }

    BOOST_DESCRIBE_CLASS(BattleUnitAssetSet, (engine::ScriptableObject), (m_UnitAssets), (), ())
};
// Boost.Describe needs these at namespace scope, after the nested types are complete.
BOOST_DESCRIBE_STRUCT(BattleUnitAssetSet::StepIdGroup, (), (entityPropertyIds))
BOOST_DESCRIBE_STRUCT(BattleUnitAssetSet::UnitAsset, (PoolableAssetRecord),
                      (propertyIds, usedBullets, usedEffects))

class BattleUnitPool : public BattleMonoPool<BattleUnit, BattleUnitAssetSet, BattleUnitPool> {
    ENGINE_COMPONENT_DECLARED(BattleUnitPool)
public:
    static constexpr const char* PREFAB_PATH = "BattleUnits/";
    // Plain joining: "A" becomes "BattleUnits/A", so PREFAB_PATH must keep its closing slash.
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(BattleUnitPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
