/*
 * Serves built-in resources by path: the catalog's resources section gives the entry, and the
 * current store loads and keeps the object.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
Acquired LoadResident(std::string_view path) {
    const CatalogEntry* entry = GlobalCatalog().resources.Find(path);
    if (entry == nullptr) return {};
    // One acquired record feeds both forms: Load takes its raw pointer, LoadSharedObject its
    // shared one.
    return CurrentStore().AcquireResident(*entry);
}
}  // namespace

Object* Resources::Load(std::string_view path) { return LoadResident(path).object; }

std::shared_ptr<Object> Resources::LoadSharedObject(std::string_view path) {
    return LoadResident(path).shared;
}

bool Resources::Exists(std::string_view path) { return GlobalCatalog().resources.Find(path) != nullptr; }

bool Resources::UnloadAsset(const Object* asset) {
    AssetStore& store = CurrentStore();
    AssetRecord* record = store.FindByObject(asset);
    // An asset the store holds but did not load as built-in is refused too, so this cannot evict a
    // catalog asset.
    if (record == nullptr || !record->builtin) {
        Debug::LogWarning("Resources: " + (asset != nullptr ? asset->name() : std::string("null")) +
                          " is not a loaded built-in resource");
        return false;
    }
    return store.Evict(record);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    CurrentStore().UnloadUnused();
    auto op = std::make_shared<AsyncOperation>();
    // The unloading above is already done, so the operation is handed out complete.
    op->Complete();
    return op;
}

}  // namespace engine
