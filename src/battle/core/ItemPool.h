#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleMonoPool.h"
#include "battle/core/ReusableMono.h"
#include "engine/assets/AssetTypes.h"

// A pick-up on the battlefield. The pool and the parts that touch it need only this much; the pick-up's
// own behaviour belongs to the battle's scene side, which derives from it.
class BattleItem : public ReusableMono {
    ENGINE_COMPONENT(BattleItem)
public:
    // Above 0 while the pick-up can be collected.
    int32_t uniqueId = 0;

    BOOST_DESCRIBE_CLASS(BattleItem, (ReusableMono), (), (), ())
};

// The pick-up templates a battle pools.
class ItemAssetSet : public engine::ScriptableObject, public IPoolableAssetSet {
public:
    static constexpr std::string_view StaticTypeName() { return "ItemAssetSet"; }
    std::string_view GetTypeName() const override { return "ItemAssetSet"; }

    struct ItemAsset : public PoolableAssetRecord {};

    std::vector<ItemAsset> m_ItemAssets;
    const std::vector<ItemAsset>& itemAssets() const { return m_ItemAssets; }

    int32_t assetCount() const override { return static_cast<int32_t>(m_ItemAssets.size()); }
    const IPoolableAsset* GetAsset(int32_t index) const override {
        return asset_set_detail::GetAsset(m_ItemAssets, index, "ItemAssetSet");
    }
    int32_t AssetIndexOf(std::string_view name) const { return asset_set_detail::AssetIndexOf(m_ItemAssets, name); }
    const IPoolableAsset* GetPoolableAsset(std::string_view resName) const override {
        return asset_set_detail::GetPoolableAsset(m_ItemAssets, resName, "<color=red>Item prefab {0} not register.</color>");
    }

    BOOST_DESCRIBE_CLASS(ItemAssetSet, (engine::ScriptableObject), (m_ItemAssets), (), ())
};
BOOST_DESCRIBE_STRUCT(ItemAssetSet::ItemAsset, (PoolableAssetRecord), ())

class ItemPool : public BattleMonoPool<BattleItem, ItemAssetSet, ItemPool> {
    ENGINE_COMPONENT(ItemPool)
public:
    static constexpr const char* PREFAB_PATH = "Items/";
    std::string CombinePrefabPath(const std::string& resName) const override { return PREFAB_PATH + resName; }

    BOOST_DESCRIBE_CLASS(ItemPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())
};
