/*
 * Runs the start-up content update as a loop of attempts over AAResources, with static state
 * shared between the steps. InitAsync must come first: it sets the remote path and callbacks and
 * loads the history that CheckAndUpdateResources falls back on. A finished attempt reads the
 * hot-resource version, which then names the versioned catalog copy. That copy enters the stored
 * history and serves later runs when the remote catalog fails.
 */
#include "app/startup/AAHotUpdateManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AAResources.h"
#include "config/ConfigSeams.h"
#include "data/PrstDataBase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/CoroutineStarter.h"
#include "lua/lib/CommonUtilLocalData.h"

namespace fs = std::filesystem;

namespace {

// The update history decides what the next start-up applies: no script may write it.
[[maybe_unused]] const bool kHistoryKeysReserved = [] {
    // Runs at static initialisation, so both keys are reserved before any script can start.
    CommonUtil::ReserveKey(std::string(AAHotUpdateManager::updateHistoryKey));
    CommonUtil::ReserveKey(std::string(AAHotUpdateManager::updateHistorySetAsideKey));
    return true;
}();

// An empty file counts as read and gives empty text; false means that it could not be opened or
// read.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

// The bytes go to a side file that takes the real name only by the rename, so a write refused
// midway leaves an earlier copy untouched.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

// "<stem>.<version><extension>" in the folder of `path`.
fs::path Versioned(const fs::path& path, const std::string& version) {
    // "catalog_a.hash" with version "12" becomes "catalog_a.12.hash".
    return path.parent_path() / (path.stem().string() + "." + version + path.extension().string());
}

// Without separators or ".." a name cannot lead out of the folder it is joined to; single dots are
// allowed.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// Signs and dots are refused, so "12" passes while "-3" and "1.2" do not. The length is not
// limited, as the version is used as text and not converted to a number.
bool AAHotUpdateManager::IsValidVersion(std::string_view version) {
    return !version.empty() &&
           std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The parameters are taken by value because a coroutine can outlive the caller's arguments; its
// frame needs its own copies.
engine::Routine AAHotUpdateManager::InitAsync(std::string remotePath, std::function<void()> beginCallback,
                                              std::function<void(int64_t, int64_t)> progressCallback) {
    AAResources::RemotePath = std::move(remotePath);
    downloadDepBeginCallback = std::move(beginCallback);
    downloadDepProgressCallback = std::move(progressCallback);
    ReadUpdateHistory();
    if (AAResources::RemotePath.empty()) AAResources::RemotePath = std::string(kEmptyRemotePath);
    co_yield CoroutineStarter::StartCoroutine(AAResources::InitAsync());
}

void AAHotUpdateManager::ReadUpdateHistory() {
    // Emptied first, so that a missing key or unreadable text leaves no records from an earlier
    // read.
    updateHistory = UpdateHistory();
    if (!engine::PlayerPrefs::HasKey(updateHistoryKey)) return;
    const std::string text = engine::PlayerPrefs::GetString(updateHistoryKey);
    std::string error;
    // Parsed into a local, so a failure halfway cannot leave partial records in updateHistory.
    UpdateHistory read;
    if (!engine::json::TryFromJson(text, read, &error)) {
        // Kept aside for a look later, never over an earlier damaged one; the update goes on with no
        // recorded catalogs.
        engine::Debug::LogError("[hot] The update history is unreadable (" + error +
                                "); it is set aside and read as empty");
        // The text is set aside before its key is deleted; the other order could lose it if the
        // program stopped in between.
        PrstDataBase::KeepAside(updateHistoryKey, text, "the update history is read as empty");
        engine::PlayerPrefs::DeleteKey(updateHistoryKey);
        engine::PlayerPrefs::Save();
        return;
    }
    updateHistory = std::move(read);
}

void AAHotUpdateManager::SaveUpdateHistory() {
    engine::PlayerPrefs::SetString(updateHistoryKey, engine::json::ToJson(updateHistory));
    engine::PlayerPrefs::Save();
}

// A known id keeps its first place and path, and nothing is saved; only a new id is appended,
// which keeps the list oldest first.
void AAHotUpdateManager::TryAppendUpdateHistoryRecord(const std::string& hotResId,
                                                      const std::string& catalogHashPathCache) {
    for (const UpdateRecord& record : updateHistory.records)
        if (record.hotResId == hotResId) return;
    updateHistory.records.push_back(UpdateRecord{hotResId, catalogHashPathCache});
    SaveUpdateHistory();
}

// With records catalog_a.1, catalog_b.1 and catalog_a.2 and the name "catalog_a", attempt 1 gives
// the copy of version 2, attempt 2 that of version 1 and attempt 3 the shipped catalog. An attempt
// number below 1 gives the shipped catalog too.
std::string AAHotUpdateManager::GetHistoryCatalogPath(int32_t tryCount, bool& isCatalogInPackage) {
    isCatalogInPackage = false;
    tmpRecords.clear();
    // By prefix, not containment: "catalog_a" must never take the copies of "catalog_ab".
    const std::string prefix =
        AAResources::catalogName.empty() ? std::string() : AAResources::catalogName + ".";
    // Only copies in the catalog cache folder are catalogs this update wrote.
    std::string cachedHash;
    // Called for the hash path it fills in; the returned catalog path is not needed.
    AAResources::GetCatalogPath(AAResources::CatalogKey::CachedCatalogHash, cachedHash);
    const fs::path cacheFolder = fs::path(cachedHash).parent_path();
    if (!prefix.empty()) {
        // Backwards, because the newest record is stored last.
        for (auto it = updateHistory.records.rbegin(); it != updateHistory.records.rend(); ++it) {
            if (!it->hotResId.starts_with(prefix)) continue;
            // A skipped record uses up no attempt: the next usable one takes its number.
            if (fs::path(it->catalogHashPathCache).parent_path() != cacheFolder) {
                engine::Debug::LogWarning("[hot] The recorded copy " + it->catalogHashPathCache +
                                          " is outside the catalog cache; not used");
                continue;
            }
            tmpRecords.push_back(*it);
        }
    }
    const int32_t index = tryCount - 1;
    if (index >= 0 && index < static_cast<int32_t>(tmpRecords.size())) {
        std::string path = tmpRecords[static_cast<size_t>(index)].catalogHashPathCache;
        // The record names the hash file, but the catalog is what gets loaded: "catalog_a.12.hash"
        // becomes "catalog_a.12.json".
        if (path.ends_with(".hash")) path = path.substr(0, path.size() - 5) + ".json";
        return path;
    }
    isCatalogInPackage = true;
    std::string hashPath;
    return AAResources::GetCatalogPath(AAResources::CatalogKey::PackagedCatalog, hashPath);
}

// Every early return leaves validConfigCode and validHotResVersion as they were; the two are
// replaced together, and only when the version is usable.
void AAHotUpdateManager::ReadHotResInfo() {
    auto* asset = AAResources::LoadAsset<engine::TextAsset>(hotResInfoSaveKey);
    if (asset == nullptr) return;
    // Copied into a string because the asset is unloaded before the text is parsed.
    const std::string text(asset->text());
    AAResources::UnloadAsset(asset);
    HotResInfo info;
    std::string error;
    if (!engine::json::TryFromJson(text, info, &error)) {
        engine::Debug::LogError("<color=red>Hot resources info file format error!</color> (" + error + ")");
        return;
    }
    if (!IsValidVersion(info.hot_res_version)) {
        engine::Debug::LogError("[hot] The hot-resource version \"" + info.hot_res_version +
                                "\" is not a whole number; the record is ignored");
        return;
    }
    validConfigCode = info.config_code;
    validHotResVersion = info.hot_res_version;
}

// Needs the version set by ReadHotResInfo, since it becomes part of both file names.
void AAHotUpdateManager::KeepVersionedCopy() {
    if (!IsValidVersion(validHotResVersion) || !IsPlainName(AAResources::catalogName)) {
        engine::Debug::LogWarning("[hot] No versioned copy: the catalog name \"" + AAResources::catalogName +
                                  "\" or the version \"" + validHotResVersion + "\" cannot name a file");
        return;
    }
    std::string hashPath;
    const std::string catalogPath =
        AAResources::GetCatalogPath(AAResources::CatalogKey::CachedCatalogHash, hashPath);
    std::string hashText, catalogText;
    // Both files are read before either copy is written, so a missing half creates no copy at all.
    if (hashPath.empty() || catalogPath.empty() || !ReadFile(hashPath, hashText) ||
        !ReadFile(catalogPath, catalogText)) {
        engine::Debug::Log("[hot] No cached catalog to keep a copy of (the shipped catalog is in use)");
        return;
    }
    const fs::path hashCopy = Versioned(hashPath, validHotResVersion);
    const fs::path catalogCopy = Versioned(catalogPath, validHotResVersion);
    // The copies stay in the cache folder, beside the cached catalog.
    if (hashCopy.parent_path() != fs::path(hashPath).parent_path() ||
        catalogCopy.parent_path() != fs::path(catalogPath).parent_path()) {
        return;
    }
    // The record follows only when both copies are written, so a failure here adds no history
    // entry for an incomplete pair.
    if (!WriteFile(hashCopy, hashText) || !WriteFile(catalogCopy, catalogText)) {
        engine::Debug::LogError("[hot] The versioned copy of the catalog could not be written to " +
                                hashCopy.string());
        return;
    }
    TryAppendUpdateHistoryRecord(AAResources::catalogName + "." + validHotResVersion,
                                 hashCopy.generic_string());
}

// Attempt 0 asks the remote side, later ones load a recorded catalog and the last one the shipped
// catalog. With two usable records that makes attempts 0 to 3. Each pass either marks success or
// raises tryCount, and the outcome is judged at the top of the next pass.
engine::Routine AAHotUpdateManager::CheckAndUpdateResources() {
    int32_t tryCount = 0;
    bool isCatalogInPackage = false;
    downloadDepSucceeded = false;
    while (true) {
        // isCatalogInPackage is set when the shipped catalog is chosen, so arriving here with it
        // but without success means that nothing is left to try.
        if (downloadDepSucceeded || isCatalogInPackage) {
            if (!downloadDepSucceeded) {
                engine::Debug::LogError("[hot] Every catalog failed, the shipped one as well");
                co_return;
            }
            // Must come before KeepVersionedCopy, which takes its version from what is read here.
            ReadHotResInfo();
            // A fallback catalog was complete: it is recorded already.
            if (tryCount != 0) co_return;
            KeepVersionedCopy();
            co_return;
        }
        if (tryCount == 0) {
            co_yield CoroutineStarter::StartCoroutine(AAResources::CheckForCatalogUpdates());
        } else {
            const std::string path = GetHistoryCatalogPath(tryCount, isCatalogInPackage);
            engine::Debug::Log("[hot] Attempt " + std::to_string(tryCount + 1) + ": the catalog " + path);
            co_yield CoroutineStarter::StartCoroutine(AAResources::LoadContentCatalogAsync(path));
        }
        if (!AAResources::catalogUpdatesSuccess) {
            ++tryCount;
            continue;
        }
        co_yield CoroutineStarter::StartCoroutine(AAResources::CalcResourceLocations());
        // Nothing to download counts as success, and the begin callback is not called.
        if (AAResources::allDownloadSize < 1) {
            downloadDepSucceeded = true;
            continue;
        }
        // Called anew for each attempt that has something to download, so it can run several times
        // in one update.
        if (downloadDepBeginCallback) downloadDepBeginCallback();
        bool succeeded = false;
        // The lambda may hold a reference to succeeded because that local lives in this
        // coroutine's frame, which waits here for the download.
        co_yield CoroutineStarter::StartCoroutine(AAResources::DownloadAllDependenciesAsync(
            downloadDepProgressCallback, [&succeeded](bool ok) { succeeded = ok; }));
        if (succeeded)
            downloadDepSucceeded = true;
        else
            ++tryCount;
    }
}

namespace {
const engine::RunScope::Entry updateEntry("AAHotUpdateManager", &AAHotUpdateManager::Reset, [] {
    return AAHotUpdateManager::downloadDepSucceeded || !AAHotUpdateManager::validConfigCode.empty() ||
           !AAHotUpdateManager::validHotResVersion.empty() || AAHotUpdateManager::downloadDepBeginCallback ||
           AAHotUpdateManager::downloadDepProgressCallback || !AAHotUpdateManager::tmpRecords.empty();
});
}  // namespace

// Clears memory only: the history in PlayerPrefs stays and is read again by the next InitAsync.
void AAHotUpdateManager::Reset() {
    downloadDepSucceeded = false;
    validConfigCode.clear();
    validHotResVersion.clear();
    updateHistory = UpdateHistory();
    downloadDepBeginCallback = nullptr;
    downloadDepProgressCallback = nullptr;
    tmpRecords.clear();
}
