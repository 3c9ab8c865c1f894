/*
 * Loads catalog entries on demand and keeps each loaded asset in a reference-counted record. An
 * address is looked up in the catalog index, then either a current record is reused or a new one
 * is loaded, and the caller gets one reference to give back through its record key. Dependencies
 * taken while loading are references too, so dropping a record can cascade into the assets it
 * used. Resident records outlive a zero count until they are evicted or swept as unused. Scenes
 * hold plain lists of keys, released together.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

CatalogState& GlobalCatalog() {
    static CatalogState state;
    return state;
}

// The transform runs last and also sees the empty id of an entry that is neither remote nor has a
// file, so it can supply a path for that as well.
std::string ResolveInternalId(const CatalogEntry& entry) {
    const CatalogState& state = GlobalCatalog();
    std::string id;
    if (entry.IsRemote())
        id = AssetCatalog::RemoteContent().CachedFilePath(entry);
    else if (!entry.file.empty())
        id = (state.root / entry.file).generic_string();
    if (state.internalIdTransform) {
        ResourceLocation location{entry.address, id, entry.type, entry.labels};
        id = state.internalIdTransform(location);
    }
    return id;
}

// An asset is either shared through object or a template hierarchy under root; null means neither
// exists any more.
Object* AssetRecord::Get() const { return object ? object.get() : static_cast<Object*>(root.get()); }

// Splits "ui/icons[star]" (14 characters, '[' at 8) into "ui/icons" and the 4 characters "star".
// Both results are views into address and live only as long as its text.
bool SplitSubAsset(std::string_view address, std::string_view& base, std::string_view& part) {
    if (address.size() < 3 || address.back() != ']') return false;
    size_t open = address.rfind('[');
    if (open == std::string_view::npos || open == 0) return false;
    base = address.substr(0, open);
    part = address.substr(open + 1, address.size() - open - 2);
    return !part.empty();
}

// Without a running engine, one process-wide store takes over. A key has to go back to the store
// that issued it.
AssetStore& CurrentStore() {
    if (Engine* e = Engine::CurrentOrNull()) return e->Extension<AssetStore>();
    static std::shared_ptr<AssetStore> detached = std::make_shared<AssetStore>();
    return *detached;
}

AssetStore::~AssetStore() {
    // The engine has already destroyed its objects (templates included); what is left is ours to free.
    tearingDown_ = true;
    // This map holds raw pointers into the records, so it is emptied before they are freed.
    byObject_.clear();
    records_.clear();
}

AssetRecord* AssetStore::Find(std::string_view key) {
    auto it = records_.find(std::string(key));
    return it == records_.end() ? nullptr : it->second.get();
}

AssetRecord* AssetStore::FindCurrent(std::string_view addressKey) {
    auto it = current_.find(std::string(addressKey));
    return it == current_.end() ? nullptr : Find(it->second);
}

namespace {
// The address is left out because callers have already matched it. Labels are left out too, so
// relabelling an entry keeps its loaded asset.
bool SameEntry(const CatalogEntry& a, const CatalogEntry& b) {
    return a.type == b.type && a.file == b.file && a.name == b.name && a.record == b.record &&
           a.data == b.data && a.source == b.source && a.md5 == b.md5;
}
}  // namespace

AssetRecord* AssetStore::FindByObject(const Object* object) {
    if (object == nullptr) return nullptr;
    auto it = byObject_.find(object);
    if (it != byObject_.end()) return it->second;
    // A component of a template (LoadAsset<Transform>) answers for the template it sits on.
    const Component* component = dynamic_cast<const Component*>(object);
    const GameObject* go =
        component != nullptr ? component->gameObject() : dynamic_cast<const GameObject*>(object);
    // A GameObject passed in directly has already missed in the map; only a component climbs on to
    // the topmost parent.
    if (go == nullptr || go == object) return nullptr;
    Transform* t = go->transform();
    while (t != nullptr && t->parent() != nullptr) t = t->parent();
    if (t == nullptr) return nullptr;
    it = byObject_.find(t->gameObject());
    return it == byObject_.end() ? nullptr : it->second;
}

Acquired AssetStore::AcquireAddress(std::string_view address, bool builtin, std::string* missing) {
    std::string_view base = address, part;
    bool sub = SplitSubAsset(address, base, part);
    const CatalogState& state = GlobalCatalog();
    const CatalogIndex& index = builtin ? state.resources : state.assets;
    const CatalogEntry* entry = index.Find(base);
    if (entry == nullptr) {
        if (missing != nullptr)
            *missing =
                std::string(builtin ? "no built-in resource is at \"" : "no asset has the address \"") +
                std::string(address) + "\"";
        return {};
    }
    Acquired got = Acquire(*entry, builtin);
    if (!got) {
        if (missing != nullptr)
            *missing = "the asset at \"" + std::string(address) + "\" could not be loaded";
        return {};
    }
    if (!sub) return got;
    // A part of an asset: only atlases have parts, their sprites by name.
    auto* atlas = dynamic_cast<SpriteAtlas*>(got.object);
    std::shared_ptr<Sprite> sprite = atlas != nullptr ? atlas->GetSpriteShared(part) : nullptr;
    if (!sprite) {
        if (missing != nullptr)
            *missing = atlas != nullptr ? "the atlas \"" + std::string(base) + "\" has no sprite \"" +
                                              std::string(part) + "\""
                                        : "the asset at \"" + std::string(base) + "\" is not an atlas";
        // The whole asset was acquired to look for the part, so its reference must be returned or
        // it would stay loaded.
        Release(got.record->key);
        return {};
    }
    // The record remains the atlas's: holding a sprite means holding one reference on its atlas.
    got.object = sprite.get();
    got.shared = sprite;
    return got;
}

Acquired AssetStore::Acquire(const CatalogEntry& entry, bool builtin) {
    std::string addressKey = (builtin ? "r:" : "a:") + entry.address;
    AssetRecord* record = FindCurrent(addressKey);
    // If A needs B and B needs A, the second request for A arrives while A is still loading;
    // failing it here stops endless recursion.
    if (record != nullptr && record->loading) {
        Debug::LogError(entry.source + ": the asset refers to itself (through \"" + entry.address + "\")");
        return {};
    }
    if (record != nullptr && (record->Get() == nullptr || !SameEntry(record->entry, entry))) {
        // Its object went behind the catalog's back (a template destroyed by hand), or the catalog now says
        // something else about the address: later loads get a fresh asset, and the old one stays with those
        // who hold it until they let it go.
        current_.erase(addressKey);
        if (record->refs == 0 && !record->resident) Drop(record);
        record = nullptr;
    }
    if (record == nullptr) {
        auto owned = std::make_unique<AssetRecord>();
        // The serial separates successive records of one address: a holder of "a:hero#3" cannot
        // release the newer "a:hero#9" by mistake.
        owned->key = addressKey + "#" + std::to_string(nextRecord_++);
        owned->entry = entry;
        owned->builtin = builtin;
        owned->loading = true;
        record = owned.get();
        std::string key = record->key;
        // Registered before loading so that nested requests find the loading flag. The record sits
        // behind a unique_ptr, so the raw pointer survives map growth during nested loads.
        records_.emplace(key, std::move(owned));
        current_[addressKey] = key;

        AssetLoadContext context(*this, record->entry, builtin);
        bool ok = false;
        try {
            ok = LoadRecord(*record, context);
        } catch (const std::exception& ex) {
            context.Error(std::string("loading failed: ") + ex.what());
            ok = false;
        }
        for (const auto& error : context.errors()) Debug::LogError(context.label() + ": " + error);
        record->loading = false;
        if (!ok || record->Get() == nullptr) {
            std::vector<std::string> deps = context.TakeDependencies();
            // Erasing the record would not destroy a partly built template, since the engine owns
            // it.
            if (record->root) Object::DestroyImmediate(record->root.get());
            records_.erase(key);
            if (auto it = current_.find(addressKey); it != current_.end() && it->second == key)
                current_.erase(it);
            ReleaseAll(deps);
            return {};
        }
        record->deps = context.TakeDependencies();
        byObject_[record->Get()] = record;
        for (const Object* p : record->parts) byObject_[p] = record;
    }
    ++record->refs;
    return Acquired{record, record->Get(), record->object};
}

// Trades the reference for the resident flag, so repeated calls do not pile up counts. The caller
// must not release the result.
Acquired AssetStore::AcquireResident(const CatalogEntry& entry) {
    Acquired got = Acquire(entry, true);
    if (!got) return got;
    got.record->resident = true;
    --got.record->refs;
    return got;
}

void AssetStore::Retain(AssetRecord* record) {
    if (record != nullptr) ++record->refs;
}

// An unknown key does nothing, and the count never goes below zero.
void AssetStore::Release(std::string_view key) {
    AssetRecord* record = Find(key);
    if (record == nullptr) return;
    if (record->refs > 0) --record->refs;
    if (record->refs == 0 && !record->resident && !record->loading) Drop(record);
}

void AssetStore::ReleaseAll(const std::vector<std::string>& keys) {
    for (const auto& key : keys) Release(key);
}

// An asset still referenced only loses its resident flag here; the last Release then drops it.
bool AssetStore::Evict(AssetRecord* record) {
    if (record == nullptr) return false;
    record->resident = false;
    if (record->refs == 0 && !record->loading) Drop(record);
    return true;
}

int32_t AssetStore::UnloadUnused() {
    std::vector<std::string> unused;
    for (auto& [key, record] : records_) {
        // Templates stay: the engine owns them and nothing can tell whether a copy still needs them.
        if (record->resident && record->refs == 0 && !record->loading && record->object &&
            record->object.use_count() == 1)
            unused.push_back(key);
    }
    // Dropping erases from records_, so it cannot happen inside the loop above. Each key is looked
    // up again because an earlier drop may have cascaded to it.
    for (const auto& key : unused)
        if (AssetRecord* record = Find(key)) Drop(record);
    return static_cast<int32_t>(unused.size());
}

void AssetStore::Drop(AssetRecord* record) {
    // Key, dependencies and root are taken out first because the record dies at the erase below.
    std::string key = record->key;
    std::vector<std::string> deps = std::move(record->deps);
    Ptr<GameObject> root = record->root;
    // Searches by record rather than by object: the object may already be gone, and parts have
    // entries of their own.
    for (auto it = byObject_.begin(); it != byObject_.end();) {
        if (it->second == record)
            it = byObject_.erase(it);
        else
            ++it;
    }
    // Cuts at the last '#', as an address may contain one: "a:fx#2#15" gives "a:fx#2".
    std::string addressKey = key.substr(0, key.rfind('#'));
    if (auto it = current_.find(addressKey); it != current_.end() && it->second == key) current_.erase(it);
    records_.erase(key);  // frees a catalog-owned object unless someone shares it
    if (root && !tearingDown_) Object::DestroyImmediate(root.get());
    // Dependencies go last, once the asset using them has been let go.
    ReleaseAll(deps);
}

// Takes over references the caller already owns without adding any. Duplicate keys are kept, since
// each stands for one reference.
void AssetStore::HoldForScene(int32_t sceneHandle, std::vector<std::string> keys) {
    auto& held = sceneHolds_[sceneHandle];
    held.insert(held.end(), keys.begin(), keys.end());
}

void AssetStore::MoveSceneHolds(int32_t fromSceneHandle, int32_t toSceneHandle) {
    auto it = sceneHolds_.find(fromSceneHandle);
    if (it == sceneHolds_.end() || fromSceneHandle == toSceneHandle) return;
    std::vector<std::string> keys = std::move(it->second);
    sceneHolds_.erase(it);
    HoldForScene(toSceneHandle, std::move(keys));
}

void AssetStore::ReleaseScene(int32_t sceneHandle) {
    auto it = sceneHolds_.find(sceneHandle);
    if (it == sceneHolds_.end()) return;
    std::vector<std::string> keys = std::move(it->second);
    // The list is detached before releasing, so a repeated call finds nothing and no reference is
    // returned twice.
    sceneHolds_.erase(it);
    ReleaseAll(keys);
}

}  // namespace engine
