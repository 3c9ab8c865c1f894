#pragma once

// The catalog's inner state. AssetCatalog and Resources are the interface; this header is for the
// catalog's own files (and tests that look at counts).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/CatalogIndex.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class IRemoteContent;

// What the catalog was initialised over. Global: the content does not change with the engine.
struct CatalogState {
    CatalogIndex assets;
    CatalogIndex resources;
    std::filesystem::path root;
    std::string rootLabel;  // the content folder as given, for error lines
    bool initialized = false;
    int32_t loadFrames = 2;
    std::vector<std::string> initErrors;
    std::unordered_map<std::string, std::vector<std::string>> atlasSprites;  // by address, read on demand
    std::function<std::string(const ResourceLocation&)> internalIdTransform;
    std::shared_ptr<IRemoteContent> remote;
    // The catalog files read since the entries were last cleared (the content catalog first).
    std::vector<std::string> catalogFiles;
};
CatalogState& GlobalCatalog();
// The file an entry loads from, after the internal-id transform; a remote entry's is its file in the download
// cache of the remote content.
std::string ResolveInternalId(const CatalogEntry& entry);

// One loaded asset and who holds it.
struct AssetRecord {
    std::string key;  // unique per load: "a:" + address (catalog) or "r:" + path (built-in), "#" + number
    CatalogEntry entry;
    bool builtin = false;
    std::shared_ptr<Object> object;  // assets the catalog owns
    Ptr<GameObject> root;            // templates: the engine owns them
    int32_t refs = 0;
    bool resident = false;  // a built-in resource: kept without references until unloaded
    bool loading = false;
    std::vector<std::string> deps;
    std::vector<const Object*> parts;  // objects that answer for this record besides its own (atlas sprites)

    Object* Get() const;
};

struct Acquired {
    AssetRecord* record = nullptr;
    Object* object = nullptr;  // the record's object, or the named part ("Atlas[sprite]")
    std::shared_ptr<Object> shared;
    explicit operator bool() const { return object != nullptr; }
};

// Loaded assets of one engine (templates live in it), made on first use and gone with it. Without an
// engine a process-wide store serves.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
public:
    AssetStore() = default;
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The asset at an address ("Atlases/Icons[coin]" names a sprite of an atlas), loaded when needed, with
    // one reference more. Empty when the address is unknown (`missing` says so; nothing is logged) or the
    // asset fails to load (its errors are logged, `missing` says it could not be loaded).
    Acquired AcquireAddress(std::string_view address, bool builtin, std::string* missing);
    Acquired Acquire(const CatalogEntry& entry, bool builtin);
    // A built-in resource kept without a reference (Resources::Load).
    Acquired AcquireResident(const CatalogEntry& entry);

    // By record key (what handles and dependencies hold).
    AssetRecord* Find(std::string_view key);
    // The record an address loads to now ("a:" + address, "r:" + path).
    AssetRecord* FindCurrent(std::string_view addressKey);
    AssetRecord* FindByObject(const Object* object);
    void Retain(AssetRecord* record);
    // One reference less; at none the asset and what it holds go (resident resources stay).
    void Release(std::string_view key);
    void ReleaseAll(const std::vector<std::string>& keys);
    // Drops a resident resource (it goes now unless references remain).
    bool Evict(AssetRecord* record);
    // Drops resident resources that only the store still holds. Answers how many went.
    int32_t UnloadUnused();

    // Dependencies of a scene built from the catalog, released when the scene is unloaded.
    void HoldForScene(int32_t sceneHandle, std::vector<std::string> keys);
    void ReleaseScene(int32_t sceneHandle);
    // The objects of one scene now belong to another: so do the dependencies they were built with.
    void MoveSceneHolds(int32_t fromSceneHandle, int32_t toSceneHandle);

    size_t LoadedCount() const { return records_.size(); }

private:
    bool LoadRecord(AssetRecord& record, class AssetLoadContext& context);
    void Drop(AssetRecord* record);

    std::unordered_map<std::string, std::unique_ptr<AssetRecord>> records_;
    // Address key -> key of the record it loads to. A record whose entry the catalog no longer has (the
    // catalog was read again and the entry changed) leaves this map but lives on for those who hold it.
    std::unordered_map<std::string, std::string> current_;
    uint64_t nextRecord_ = 1;
    std::unordered_map<const Object*, AssetRecord*> byObject_;
    std::unordered_map<int32_t, std::vector<std::string>> sceneHolds_;
    bool tearingDown_ = false;
};

AssetStore& CurrentStore();

// Splits "Atlases/Icons[coin]" into the atlas address and the sprite name; false for a plain address.
bool SplitSubAsset(std::string_view address, std::string_view& base, std::string_view& part);

}  // namespace engine
