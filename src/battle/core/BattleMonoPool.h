/*
 * Puts a name-based front on a pool of game objects: an asset set tells which templates exist and
 * how many objects to make ahead, and the pool maps registered names to templates. Callers set the
 * asset set, register templates, then run the create routines and take objects out by name.
 * Teardown goes the other way, removing the pools while their names are still registered. The
 * making and removing of the objects is left to the GameMonoPool base.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/core/GameMonoPool.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/ResourceManager.h"

// One named template of an asset set, with how many objects to make ahead of time.
class IPoolableAsset {
public:
    // Virtual so that a record can be deleted through this interface.
    virtual ~IPoolableAsset() = default;
    virtual const std::string& Name() const = 0;
    virtual int32_t InitialPoolNum() const = 0;
    virtual int32_t MaxPoolMaxNum() const = 0;
};

class IPoolableAssetSet {
public:
    virtual ~IPoolableAssetSet() = default;
    virtual int32_t assetCount() const = 0;
    // None, with a log line, for an index outside the set.
    virtual const IPoolableAsset* GetAsset(int32_t index) const = 0;
    // None, with the set's red log line, for a name the set does not hold.
    virtual const IPoolableAsset* GetPoolableAsset(std::string_view resName) const = 0;
};

// The members every asset record of a set carries.
struct PoolableAssetRecord : public IPoolableAsset {
    std::string name;
    int32_t initialPoolNum = 0;
    int32_t maxPoolMaxNum = 0;

    const std::string& Name() const override { return name; }
    int32_t InitialPoolNum() const override { return initialPoolNum; }
    int32_t MaxPoolMaxNum() const override { return maxPoolMaxNum; }
};
BOOST_DESCRIBE_STRUCT(PoolableAssetRecord, (), (name, initialPoolNum, maxPoolMaxNum))

namespace asset_set_detail {

template <class A>
int32_t AssetIndexOf(const std::vector<A>& assets, std::string_view name) {
    // A linear scan, so the first record wins when two share a name, and the cost of a lookup
    // grows with the set.
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

template <class A>
const A* GetAsset(const std::vector<A>& assets, int32_t index, std::string_view setName) {
    // The sign is tested before the cast to an unsigned type. With 3 records, indices 0 to 2 pass
    // and 3 is already out.
    if (index < 0 || static_cast<size_t>(index) >= assets.size()) {
        engine::Debug::LogError(
            engine::Format("<color=red>{0}: asset index {1} is out of range (count {2}).</color>", setName,
                           index, static_cast<int32_t>(assets.size())));
        return nullptr;
    }
    // Points into the vector itself, so the result is valid only until the records are reallocated
    // or destroyed.
    return &assets[static_cast<size_t>(index)];
}

template <class A>
const A* GetPoolableAsset(const std::vector<A>& assets, std::string_view resName,
                          std::string_view missingFormat) {
    const int32_t index = AssetIndexOf(assets, resName);
    if (index < 0) {
        // The format comes from the set and receives the missing name as its argument {0}.
        engine::Debug::LogError(engine::Format(missingFormat, resName));
        return nullptr;
    }
    return &assets[static_cast<size_t>(index)];
}

}  // namespace asset_set_detail

// The lookups of an asset set over its records: Derived gives `records()`, its type name and its
// red line for a name it does not hold.
template <class Derived>
class PoolableAssetSet : public engine::ScriptableObject, public IPoolableAssetSet {
public:
    std::string_view GetTypeName() const override { return Derived::StaticTypeName(); }
    int32_t assetCount() const override { return static_cast<int32_t>(Self().records().size()); }
    const IPoolableAsset* GetAsset(int32_t index) const override {
        return asset_set_detail::GetAsset(Self().records(), index, Derived::StaticTypeName());
    }
    int32_t AssetIndexOf(std::string_view name) const {
        return asset_set_detail::AssetIndexOf(Self().records(), name);
    }
    const IPoolableAsset* GetPoolableAsset(std::string_view resName) const override {
        return asset_set_detail::GetPoolableAsset(Self().records(), resName, Derived::kMissingFormat);
    }

private:
    // The cast holds only when Derived is the very class that inherits from
    // PoolableAssetSet<Derived>; it is resolved at compile time, with no check at run time.
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// A pool of named templates over an asset set: templates are registered by name (loaded from the pool's
// resource folder) and handed out by name.
template <class T, class TAssetSet, class TInstance>
class BattleMonoPool : public GameMonoPool<T, TInstance> {
public:
    // Room for 256 names up front spares the map from rehashing while templates are registered.
    BattleMonoPool() { prefabDic.reserve(256); }

    void InitAssetSet(TAssetSet* set) { assetSet = set; }
    TAssetSet* GetAssetSet() const { return assetSet.get(); }

    const IPoolableAsset* GetPoolableAsset(std::string_view resName) const {
        // A pool without an asset set logs its own line here; with one, a missing name is logged
        // by the set.
        if (!assetSet) {
            engine::Debug::LogError(engine::Format("<color=red>No asset set, resName={0}</color>", resName));
            return nullptr;
        }
        return assetSet->GetPoolableAsset(resName);
    }

    engine::GameObject* GetPrefab(const std::string& resName) const {
        auto it = prefabDic.find(resName);
        if (it == prefabDic.end()) {
            engine::Debug::LogError(
                engine::Format("<color=red>Prefab not register, resName={0}</color>", resName));
            return nullptr;
        }
        return it->second.get();
    }

    void RegisterPrefab(const std::string& resName) {
        // A name already present returns before the load, so registering it again costs one lookup
        // and keeps the first template.
        if (prefabDic.count(resName) != 0) return;
        // The path may be changed by an override of CombinePrefabPath, while the map key stays the
        // bare name that callers use.
        engine::GameObject* prefab =
            Veltrane::ResourceManager::LoadAsset<engine::GameObject>(CombinePrefabPath(resName));
        prefabDic.emplace(resName, engine::Ptr<engine::GameObject>(prefab));
    }
    void RegisterPrefab(engine::GameObject* prefab) {
        // The key is the object's own name, and no resource path is involved. A name registered
        // earlier keeps its template.
        if (prefab == nullptr || prefabDic.count(prefab->name()) != 0) return;
        prefabDic.emplace(prefab->name(), engine::Ptr<engine::GameObject>(prefab));
    }
    void RegisterPrefabs(const std::vector<std::string>& resNames) {
        for (const std::string& name : resNames) RegisterPrefab(name);
    }
    void RegisterAllPrefabs() {
        if (!assetSet) return;
        for (int32_t i = 0; i < assetSet->assetCount(); ++i)
            if (const IPoolableAsset* asset = assetSet->GetAsset(i)) RegisterPrefab(asset->Name());
    }
    void UnregisterPrefab(const std::string& resName) {
        auto it = prefabDic.find(resName);
        if (it == prefabDic.end()) return;
        // The entry does not record how it was registered, so a template handed in by pointer is
        // unloaded too. When the pointer yields null, only the entry is dropped.
        if (engine::GameObject* prefab = it->second.get()) Veltrane::ResourceManager::UnloadAsset(prefab);
        prefabDic.erase(it);
    }
    void UnregisterPrefabs(const std::vector<std::string>& resNames) {
        for (const std::string& name : resNames) UnregisterPrefab(name);
    }
    bool HasRegisteredPrefab(const std::string& resName) const { return prefabDic.count(resName) != 0; }

    T* GetByName(const std::string& resName) {
        // An unregistered name is logged by GetPrefab and reaches Get as null.
        return this->Get(GetPrefab(resName), engine::Vector3::zero(), false);
    }

    using GameMonoPool<T, TInstance>::GetActiveObjectCount;
    // This overload would hide the base's versions of the same name, which is why the using
    // declaration above brings them back. An unregistered name is logged and counts as 0.
    int32_t GetActiveObjectCount(const std::string& resName) const {
        engine::GameObject* prefab = GetPrefab(resName);
        return prefab == nullptr ? 0 : GameMonoPool<T, TInstance>::GetActiveObjectCount(prefab);
    }

    // One template a frame. A name the set does not know, or whose template is not registered, has been
    // logged in red by the lookup and is left out.
    engine::Routine CreateObjectsPool(std::vector<std::string> resNames,
                                      Common::IProgressCollection* progressColl, int32_t progressSegment) {
        // The names are taken by value because a coroutine keeps its parameters across
        // suspensions, where a reference could outlive its target. progressColl is a plain
        // pointer, so it must stay alive until the routine ends.
        std::vector<PoolableItem> items;
        items.reserve(resNames.size());
        for (const std::string& name : resNames) {
            const IPoolableAsset* asset = GetPoolableAsset(name);
            if (asset == nullptr) continue;
            // With an initial number of 5, a template with 3 or 5 active objects is still listed
            // and one with 6 is skipped. The item carries the full 5, not the difference.
            if (asset->InitialPoolNum() - GetActiveObjectCount(name) >= 0) {
                PoolableItem item;
                item.m_prefab = GetPrefab(name);
                item.m_initialPoolNum = asset->InitialPoolNum();
                items.push_back(std::move(item));
            }
        }
        co_yield this->CreatePoolsAsync(std::move(items), 1, progressColl, progressSegment);
    }

    engine::Routine RemoveObjectsPool(std::vector<std::string> resNames,
                                      Common::IProgressCollection* progressColl, int32_t progressSegment) {
        std::vector<engine::Ptr<engine::GameObject>> prefabs;
        prefabs.reserve(resNames.size());
        // Templates are looked up by name here, so this has to run before UnregisterPrefab drops
        // them. An unregistered name still adds a null entry to the list.
        for (const std::string& name : resNames) prefabs.emplace_back(GetPrefab(name));
        co_yield this->RemovePoolsAsync(std::move(prefabs), 1, progressColl, progressSegment);
    }

    engine::Routine CreateAllObjectsPool(Common::IProgressCollection* progressColl, int32_t progressSegment) {
        std::vector<std::string> names;
        // Without an asset set the list stays empty, yet the nested routine is still run with the
        // same progress segment.
        if (assetSet)
            for (int32_t i = 0; i < assetSet->assetCount(); ++i)
                if (const IPoolableAsset* asset = assetSet->GetAsset(i)) names.push_back(asset->Name());
        co_yield CreateObjectsPool(std::move(names), progressColl, progressSegment);
    }

    // The resource path a template is loaded from.
    virtual std::string CombinePrefabPath(const std::string& resName) const { return resName; }

protected:
    engine::Ptr<TAssetSet> assetSet;
    std::unordered_map<std::string, engine::Ptr<engine::GameObject>> prefabDic;
};
