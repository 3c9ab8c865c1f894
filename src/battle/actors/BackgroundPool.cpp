/*
 * Resolves tile templates by name through a cache and hands them to the base pool. Single requests
 * and bulk creation both go through GetPrefab, so they share one cached template per name.
 */
#include "battle/actors/BackgroundPool.h"

#include "engine/assets/AssetCatalog.h"
#include "foundation/ResourceManager.h"

engine::GameObject* BackgroundPool::GetPrefab(const std::string& resName) {
    auto it = resDic.find(resName);
    // An entry whose object has gone counts as missing too; it is loaded again and overwritten.
    if (it == resDic.end() || !it->second) {
        engine::GameObject* prefab =
            Veltrane::ResourceManager::LoadAsset<engine::GameObject>(resPathRoot + resName);
        // A missing template is asked for again next time (content may arrive with a download).
        if (prefab == nullptr) return nullptr;
        it = resDic.insert_or_assign(resName, engine::Ptr<engine::GameObject>(prefab)).first;
    }
    return it->second.get();
}

BackgroundTile* BackgroundPool::GetTile(const std::string& resName) {
    return Get(GetPrefab(resName), engine::Vector3::zero(), false);
}

// The names are taken by value because the routine's body can run after the caller's own list has
// been destroyed.
engine::Routine BackgroundPool::CreatObjectsPool(std::vector<std::string> resNames, int32_t createNum) {
    std::vector<PoolableItem> items;
    items.reserve(resNames.size());
    for (const std::string& name : resNames) {
        PoolableItem item;
        item.m_prefab = GetPrefab(name);
        item.m_initialPoolNum = createNum;
        items.push_back(std::move(item));
    }
    co_yield CreatePoolsAsync(std::move(items), 1, nullptr, 0);
}

void BackgroundPool::ClearAllPrefabs() {
    resDic.clear();
    engine::AssetCatalog::UnloadUnusedAssets();
}

ENGINE_COMPONENT_DEFINE(BackgroundPool)
