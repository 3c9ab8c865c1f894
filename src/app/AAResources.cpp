#include "app/AAResources.h"

#include <filesystem>

#include "app/LuaAsset.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/RemoteContent.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/Format.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "engine/web/HttpRemoteContent.h"
#include "engine/web/WebRequest.h"
#include "foundation/CodingUtil.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/ResourceManager.h"

namespace fs = std::filesystem;
using engine::AssetCatalog;

namespace {

bool IsBundleKey(std::string_view key) { return key.find(".bundle") != std::string_view::npos; }

// The settings file is read like any other download, so a path inside the package becomes a file address.
std::string ToUrl(const std::string& internalId) {
    if (internalId.find("://") != std::string::npos) return internalId;
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(internalId), ec);
    return "file://" + (ec ? internalId : absolute.generic_string());
}

// A whole-number setting of at least `least`; anything else is logged and the built-in value used.
int32_t WholeSetting(const SettingDef& def, int32_t least) {
    Settings::Declare(def);
    int32_t fallback = 0;
    engine::TryParseInt32(def.defaultValue, fallback);
    const int32_t value = Settings::GetInt(def.name, fallback);
    if (value >= least) return value;
    engine::Debug::LogError("[aa] The setting " + std::string(def.name) +
                            " must be a whole number of at least " + std::to_string(least) +
                            "; the built-in " + std::string(def.defaultValue) + " is used");
    return fallback;
}

// The foundation's ResourceManager reaches assets through this.
class AssetLayer : public Veltrane::IAssetLayer {
public:
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept,
                              std::string_view typeName) override {
        engine::Object* asset = AAResources::LoadAsset(key);
        if (asset == nullptr || !accept) return asset;
        if (engine::Object* typed = accept(asset)) return typed;
        engine::Debug::LogError("Asset catalog: the asset at \"" + std::string(key) + "\" is a " +
                                std::string(asset->GetTypeName()) + ", not a " + std::string(typeName));
        AssetCatalog::UnloadAsset(asset);
        return nullptr;
    }
    void UnloadAsset(const engine::Object* asset) override { AssetCatalog::UnloadAsset(asset); }
    engine::Sprite* LoadSpriteFromAtlas(std::string_view atlas, std::string_view spriteName) override {
        return AAResources::LoadSpriteFromAtlas(atlas, spriteName);
    }
    bool ContainsKey(std::string_view key) override { return AAResources::ContainsKey(key); }
    std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(std::string_view key,
                                                               engine::LoadSceneMode loadMode,
                                                               bool activateOnLoad,
                                                               int32_t priority) override {
        return AAResources::LoadSceneAsync(key, loadMode, activateOnLoad, priority);
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene) override {
        return AAResources::UnloadSceneAsync(scene);
    }
};

}  // namespace

std::string_view AAResources::CatalogKeyName(CatalogKey key) {
    switch (key) {
        case CatalogKey::RemoteCatalogHash:
            return "RemoteCatalogHash";
        case CatalogKey::CachedCatalogHash:
            return "CachedCatalogHash";
        case CatalogKey::PackagedCatalog:
            return "PackagedCatalog";
    }
    return {};
}

engine::Sprite* AAResources::LoadSpriteFromAtlas(std::string_view atlas, std::string_view key) {
    if (atlas.empty()) return nullptr;
    const std::string address(atlas);
    auto it = atlasBuffer.find(address);
    if (it == atlasBuffer.end() || !it->second) {
        if (engine::SpriteAtlas* loaded = LoadAsset<engine::SpriteAtlas>(address))
            it = atlasBuffer.insert_or_assign(address, engine::Ptr<engine::SpriteAtlas>(loaded)).first;
    }
    if (it != atlasBuffer.end() && it->second) return it->second->GetSprite(key);
    engine::Debug::LogError("Can't find Atlas:" + address);
    return nullptr;
}

bool AAResources::ContainsKey(std::string_view key) { return primaryKeyIndex_.contains(std::string(key)); }

std::optional<std::vector<uint8_t>> AAResources::LoadLuaScript(std::string_view key) {
    LuaAsset* asset = LoadAsset<LuaAsset>(key);
    if (asset == nullptr) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = asset->GetDecodeBytes();
    if (!bytes)
        engine::Debug::LogError("[aa] The script \"" + std::string(key) +
                                "\" does not decipher under the script key");
    UnloadAsset(asset);
    return bytes;
}

std::shared_ptr<engine::SceneLoadOperation> AAResources::LoadSceneAsync(std::string_view key,
                                                                        engine::LoadSceneMode loadMode,
                                                                        bool activateOnLoad,
                                                                        int32_t priority) {
    return AssetCatalog::LoadSceneAsync(key, loadMode, activateOnLoad, priority);
}

std::shared_ptr<engine::AsyncOperation> AAResources::UnloadSceneAsync(engine::Scene scene) {
    return AssetCatalog::UnloadSceneAsync(scene);
}

engine::Routine AAResources::InitAsync() {
    AssetCatalog::SetInternalIdTransform([](const engine::ResourceLocation& location) {
        if (location.internalId.find("settings.json") != std::string::npos) settingsLocation = location;
        return location.internalId;
    });
    std::string folder = engine::Application::streamingAssetsPath();
    if (folder.empty()) folder = "content";
    AssetCatalog::Initialize(folder);
    // Resolving the catalog's locations is where the settings file shows itself.
    (void)AssetCatalog::Locations();
    co_yield nullptr;
    co_yield CoroutineStarter::StartCoroutine(LoadSettings());
    InstallRemoteContent();
    engine::Debug::LogDebug("[aa] Init complete.");
}

engine::Routine AAResources::LoadSettings() {
    const std::string address =
        settingsLocation ? settingsLocation->internalId : std::string("settings.json");
    if (!settingsLocation) {
        engine::Debug::LogError("[aa] Download " + address + " error.");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(ToUrl(address));
    co_yield request->SendWebRequest();
    if (request->result() != engine::WebRequestResult::Success) {
        engine::Debug::LogError("[aa] Download " + address + " error.");
    } else {
        // The settings are written by hand like the rest of the content: comments are allowed.
        AARuntimeData data;
        std::string error;
        boost::json::value document;
        bool ok = engine::content::ParseJson(request->downloadText(), document, error);
        if (ok) {
            try {
                engine::json::FromValueOverwrite(document, data);
            } catch (const engine::json::JsonError& e) {
                error = e.what();
                ok = false;
            }
        }
        if (!ok) {
            engine::Debug::LogError("[aa] The catalog settings " + address + " cannot be read: " + error);
        } else {
            runtimeData = std::move(data);
            if (const AACatalogLocation* remote =
                    FindCatalogLocation(CatalogKeyName(CatalogKey::RemoteCatalogHash))) {
                catalogName = fs::path(remote->internalId).stem().string();
                catalogNameHash = MD5Hash(catalogName);
            }
        }
    }
    settingsLocation.reset();
}

const AACatalogLocation* AAResources::FindCatalogLocation(std::string_view firstKey) {
    if (!runtimeData) return nullptr;
    for (const AACatalogLocation& location : runtimeData->catalogLocations)
        if (!location.keys.empty() && location.keys.front() == firstKey) return &location;
    return nullptr;
}

std::string AAResources::ResolveInternalId(std::string_view internalId) {
    std::string id = engine::Replace(internalId, "{RuntimePath}", AssetCatalog::RuntimePath());
    id = engine::Replace(id, "{RemotePath}", RemotePath);
    return engine::Replace(id, "{PersistentDataPath}", engine::Application::persistentDataPath());
}

std::string AAResources::GetCatalogPath(CatalogKey key, std::string& hashPath) {
    hashPath.clear();
    const AACatalogLocation* location = FindCatalogLocation(CatalogKeyName(key));
    if (location == nullptr) return {};
    const std::string resolved = ResolveInternalId(location->internalId);
    if (key == CatalogKey::PackagedCatalog) return resolved;
    hashPath = resolved;
    return engine::EndsWith(resolved, ".hash") ? resolved.substr(0, resolved.size() - 5) + ".json" : resolved;
}

void AAResources::InstallRemoteContent() {
    std::string remoteHash, cachedHash;
    GetCatalogPath(CatalogKey::RemoteCatalogHash, remoteHash);
    GetCatalogPath(CatalogKey::CachedCatalogHash, cachedHash);
    if (remoteHash.empty() || cachedHash.empty()) return;
    engine::HttpRemoteContentOptions options;
    options.remoteHashUrl = remoteHash;
    options.cachedHashPath = cachedHash;
    options.fileCacheFolder =
        (fs::path(engine::Application::persistentDataPath()) / "content-cache").generic_string();
    options.idleTimeoutSeconds = WholeSetting(ContentIdleTimeoutSetting, 0);
    options.catalogMaxBytes = WholeSetting(RemoteCatalogMaxBytesSetting, 1);
    AssetCatalog::SetRemoteContent(std::make_shared<engine::HttpRemoteContent>(std::move(options)));
}

engine::Routine AAResources::CheckForCatalogUpdates() {
    catalogUpdatesSuccess = false;
    std::shared_ptr<engine::CatalogCheckOperation> check =
        AssetCatalog::RemoteContent().CheckForCatalogUpdates();
    co_yield check;
    if (check->status != engine::AsyncOperationStatus::Succeeded) co_return;
    catalogUpdatesSuccess = true;
    if (check->catalogs.empty()) co_return;
    std::shared_ptr<engine::CatalogUpdateOperation> update =
        AssetCatalog::RemoteContent().UpdateCatalogs(check->catalogs);
    co_yield update;
    // A catalog that could not be had (or did not match its hash) fails the attempt, so that the hot
    // update falls back instead of downloading for a catalog it does not hold.
    catalogUpdatesSuccess = update->status == engine::AsyncOperationStatus::Succeeded;
    if (catalogUpdatesSuccess)
        engine::Debug::LogDebug("[aa] Update remote catalogs complete.");
    else
        engine::Debug::LogError("[aa] Update remote catalogs failed: " + update->error);
}

engine::Routine AAResources::DownloadAllDependenciesAsync(std::function<void(int64_t, int64_t)> progress,
                                                          std::function<void(bool)> done) {
    co_yield nullptr;
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const engine::ResourceLocation& location : allResourceLocations)
        if (seen.insert(location.primaryKey).second) keys.push_back(location.primaryKey);
    std::shared_ptr<engine::DownloadOperation> download =
        AssetCatalog::RemoteContent().DownloadDependencies(keys);
    while (!download->isDone()) {
        if (progress) progress(download->downloadedBytes, download->totalBytes);
        co_yield nullptr;
    }
    const bool succeeded = download->status == engine::AsyncOperationStatus::Succeeded;
    if (done) done(succeeded);
    co_yield nullptr;
}

engine::Routine AAResources::LoadContentCatalogAsync(std::string catalogPath) {
    catalogUpdatesSuccess = false;
    AssetCatalog::ClearResourceLocators();
    std::shared_ptr<engine::ContentOperation> op = AssetCatalog::LoadContentCatalogAsync(catalogPath);
    co_yield op;
    catalogUpdatesSuccess = op->status == engine::AsyncOperationStatus::Succeeded;
}

engine::Routine AAResources::CalcResourceLocations() {
    allPrimaryKeys.clear();
    allPrimaryKeys.reserve(2048);
    allResourceLocations.clear();
    allResourceLocations.reserve(2048);
    primaryKeyIndex_.clear();
    for (std::string& key : AssetCatalog::PrimaryKeys()) {
        if (IsBundleKey(key) || primaryKeyIndex_.contains(key)) continue;
        primaryKeyIndex_.insert(key);
        allPrimaryKeys.push_back(std::move(key));
    }
    // A location counts once for each key it is listed under: its address and each of its labels.
    for (const engine::ResourceLocation& location : AssetCatalog::Locations()) {
        if (IsBundleKey(location.primaryKey)) continue;
        for (size_t keys = 1 + location.labels.size(); keys > 0; --keys)
            allResourceLocations.push_back(location);
    }
    std::shared_ptr<engine::DownloadSizeOperation> size =
        AssetCatalog::RemoteContent().GetDownloadSize(allPrimaryKeys);
    co_yield size;
    allDownloadSize = size->status == engine::AsyncOperationStatus::Succeeded ? size->bytes : 0;
    engine::Debug::LogDebug(engine::Format("[aa] Resources count={0}, download totalSize={1}",
                                           static_cast<int32_t>(allPrimaryKeys.size()), allDownloadSize));
}

std::string AAResources::MD5Hash(std::string_view text) { return CodingUtil::Md5Sum(text); }

namespace {
const engine::RunScope::Entry resourcesEntry("AAResources", &AAResources::Reset, [] {
    return !AAResources::RemotePath.empty() || AAResources::catalogUpdatesSuccess ||
           !AAResources::catalogName.empty() || !AAResources::catalogNameHash.empty() ||
           AAResources::runtimeData || AAResources::settingsLocation || AAResources::allDownloadSize != 0 ||
           !AAResources::allPrimaryKeys.empty() || !AAResources::allResourceLocations.empty() ||
           !AAResources::atlasBuffer.empty();
});
}  // namespace

void AAResources::Reset() {
    RemotePath.clear();
    catalogUpdatesSuccess = false;
    catalogName.clear();
    catalogNameHash.clear();
    runtimeData.reset();
    settingsLocation.reset();
    allDownloadSize = 0;
    allPrimaryKeys.clear();
    allResourceLocations.clear();
    atlasBuffer.clear();
    primaryKeyIndex_.clear();
}

void AAResources::Install() {
    LuaAsset::RegisterAssetType();
    Veltrane::ResourceManager::SetAssetLayer(std::make_shared<AssetLayer>());
}
