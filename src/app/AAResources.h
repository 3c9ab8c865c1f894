#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "foundation/Settings.h"

// One catalog the settings file names: its keys (the first is the entry's CatalogKey name) and where the
// catalog lives.
struct AACatalogLocation {
    std::vector<std::string> keys;
    // A path or address; "{RuntimePath}", "{RemotePath}" and "{PersistentDataPath}" stand for the content
    // folder, the remote content root and the data folder.
    std::string internalId;
};
BOOST_DESCRIBE_STRUCT(AACatalogLocation, (), (keys, internalId))

// The catalog settings file ("aa/settings.json" of the content, as the catalog lists it).
struct AARuntimeData {
    std::vector<AACatalogLocation> catalogLocations;
};
BOOST_DESCRIBE_STRUCT(AARuntimeData, (), (catalogLocations))

// The game's layer over the asset catalog: blocking loads of single assets and of keys or labels, sprites
// from cached atlases, script assets, scenes by address, and the catalog steps the hot update is built of.
// Main thread only.
class AAResources {
public:
    // The three catalogs of the settings file; each name is that entry's key there.
    enum class CatalogKey { RemoteCatalogHash = 0, CachedCatalogHash = 1, PackagedCatalog = 2 };
    static std::string_view CatalogKeyName(CatalogKey key);

    // The content server's client: seconds without a byte after which a transfer is given up (0: never),
    // and the longest remote catalog taken, in bytes.
    static constexpr SettingDef ContentIdleTimeoutSetting{"content_idle_timeout_seconds", "30"};
    static constexpr SettingDef RemoteCatalogMaxBytesSetting{"remote_catalog_max_bytes", "16777216"};

    // Root of the remote content, set by the hot update before InitAsync.
    static inline std::string RemotePath;
    static inline bool catalogUpdatesSuccess = false;
    // The remote main catalog's file name without extension, and the MD5 of it.
    static inline std::string catalogName;
    static inline std::string catalogNameHash;
    static inline std::optional<AARuntimeData> runtimeData;
    static inline std::optional<engine::ResourceLocation> settingsLocation;
    static inline int64_t allDownloadSize = 0;
    static inline std::vector<std::string> allPrimaryKeys;
    static inline std::vector<engine::ResourceLocation> allResourceLocations;
    // Atlases by address, loaded once per run (a handle reads null once its engine is gone).
    static inline std::unordered_map<std::string, engine::Ptr<engine::SpriteAtlas>> atlasBuffer;

    // -- loads --
    // Blocking; the asset stays loaded until UnloadAsset. None (after the catalog's error line) for an
    // unknown key.
    static engine::Object* LoadAsset(std::string_view key) { return engine::AssetCatalog::LoadAsset(key); }
    template <class T>
    static T* LoadAsset(std::string_view key) {
        return engine::AssetCatalog::LoadAsset<T>(key);
    }
    // Appends every asset of the key or label that is a T.
    template <class T>
    static void LoadAssets(std::string_view key, std::vector<T*>& list) {
        engine::AssetCatalog::LoadAssets<T>(key, list);
    }
    // Puts every asset of the key or label into the map under its name (a second asset of one name is an
    // error); the handle releases them all.
    template <class T, class Map>
    static engine::AssetHandle LoadAssets(std::string_view key, Map& map) {
        return engine::AssetCatalog::LoadAssets<T>(key, map);
    }
    static void Release(const engine::AssetHandle& handle) { engine::AssetCatalog::Release(handle); }
    template <class T>
    static void UnloadAsset(T* asset) {
        const engine::Object* object = asset;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (asset != nullptr) object = asset->gameObject();
        }
        if (object != nullptr) engine::AssetCatalog::UnloadAsset(object);
    }
    // The sprite of an atlas loaded once and kept; none for an empty atlas address, and none with the error
    // "Can't find Atlas:" + address when the atlas cannot be had (asked again next time).
    static engine::Sprite* LoadSpriteFromAtlas(std::string_view atlas, std::string_view key);
    // Whether the key is among the primary keys CalcResourceLocations collected (none before it ran).
    static bool ContainsKey(std::string_view key);
    // The playable bytes of the script asset at the key; none when there is no such asset (or it does not
    // decipher). The asset is let go at once.
    static std::optional<std::vector<uint8_t>> LoadLuaScript(std::string_view key);

    static std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(
        std::string_view key, engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
        bool activateOnLoad = true, int32_t priority = 100);
    static std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene);

    // -- catalog --
    // Initialises the catalog over the content folder (the streaming-assets path, "content" when unset),
    // then reads its settings file and, when it names the remote and the cached catalog hash, gives the
    // catalog its remote content: the content server under RemotePath, with the catalog cached beside the
    // cached hash and downloaded files in the data folder's "content-cache". Logs "[aa] Init complete.".
    static engine::Routine InitAsync();
    static engine::Routine LoadSettings();
    // The resolved path of a catalog of the settings; for the two hash entries `hashPath` is the ".hash" file
    // and the answer the ".json" catalog beside it. Empty without settings or without such an entry.
    static std::string GetCatalogPath(CatalogKey key, std::string& hashPath);
    // Replaces the catalog's entries by those of a catalog file; catalogUpdatesSuccess tells how it went.
    static engine::Routine LoadContentCatalogAsync(std::string catalogPath);
    // Asks the remote content for a newer catalog and, when there is one, takes it. catalogUpdatesSuccess
    // tells whether the check (and the update, when one was made) succeeded; finding nothing newer counts.
    static engine::Routine CheckForCatalogUpdates();
    // Collects the primary keys and locations of the catalog and asks for the download size of all keys.
    static engine::Routine CalcResourceLocations();
    // Downloads what the collected locations still need: `progress` gets the downloaded and the total
    // bytes every frame while it runs, `done` whether it succeeded.
    static engine::Routine DownloadAllDependenciesAsync(std::function<void(int64_t, int64_t)> progress,
                                                        std::function<void(bool)> done);
    static int64_t GetAllDownloadSize() { return allDownloadSize; }
    static bool IsReleaseMode() { return true; }
    static bool IsBuildScriptPackedPlayMode() { return false; }
    static std::string MD5Hash(std::string_view text);

    // Forgets everything above (tests).
    static void Reset();

    // Registers the script asset type and installs this layer as the foundation's ResourceManager backend.
    static void Install();

private:
    static std::string ResolveInternalId(std::string_view internalId);
    static void InstallRemoteContent();
    static const AACatalogLocation* FindCatalogLocation(std::string_view firstKey);
    static inline std::unordered_set<std::string> primaryKeyIndex_;
};
