/*
 * Ties pick-up items to the battle's shared pooling: an asset set holds the template records, and
 * a pool of BattleItem adds the folder for its prefab paths.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleItem.h"
#include "battle/core/BattleMonoPool.h"
#include "battle/core/ReusableMono.h"
#include "engine/assets/AssetTypes.h"

// The pick-up templates a battle pools.
class ItemAssetSet : public PoolableAssetSet<ItemAssetSet> {
public:
    static constexpr std::string_view StaticTypeName() { return "ItemAssetSet"; }
    static constexpr const char* kMissingFormat = "<color=red>Item prefab {0} not register.</color>";

    struct ItemAsset : public PoolableAssetRecord {};

    std::vector<ItemAsset> m_ItemAssets;
    const std::vector<ItemAsset>& itemAssets() const { return m_ItemAssets; }
    const std::vector<ItemAsset>& records() const { return m_ItemAssets; }

    BOOST_DESCRIBE_CLASS(ItemAssetSet, (engine::ScriptableObject), (m_ItemAssets), (), ())
};
// ItemAsset has no fields of its own, so only its base is described; a field added there must also
// be listed here to be seen by reflection.
BOOST_DESCRIBE_STRUCT(ItemAssetSet::ItemAsset, (PoolableAssetRecord), ())

class ItemPool : public BattleMonoPool<BattleItem, ItemAssetSet, ItemPool> {
    ENGINE_COMPONENT_DECLARED(ItemPool)
public:
    static constexpr const char* PREFAB_PATH = "Items/";
    // Plain joining, so the prefix must keep its slash: "coin" becomes "Items/coin".
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(ItemPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
