#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/assets/RemoteContent.h"
#include "engine/web/WebRequest.h"

namespace engine {

// Lower-case hex MD5 of the bytes.
std::string Md5Hex(std::string_view bytes);

struct HttpRemoteContentOptions {
    // The remote catalog's hash file on the content server ("http://host/root/catalog_arclane.hash"): the
    // MD5 of the remote catalog, which lies beside it (".json"). Remote entries' files are below its folder.
    // Only http and https addresses are fetched.
    std::string remoteHashUrl;
    // The copy of the hash file in the data folder; the cached catalog lies beside it (".json").
    std::string cachedHashPath;
    // Where downloaded files are kept.
    std::string fileCacheFolder;
    // Whole-request time-outs in seconds.
    int32_t catalogTimeoutSeconds = 30;
    int32_t fileTimeoutSeconds = 300;
    // A transfer on which no byte moved for this many seconds fails however long its whole time-out is
    // (0: none), so that a server that stops sending is given up on and the update falls back.
    int32_t idleTimeoutSeconds = 30;
    // A remote catalog longer than this is refused (while it arrives, and from the cache).
    int64_t catalogMaxBytes = 16 * 1024 * 1024;
};

// The catalog's remote content over HTTP.
//
// CheckForCatalogUpdates fetches the remote hash and names the catalog (the hash file's name without
// extension, "catalog_arclane") when no catalog file the asset catalog holds has that MD5. UpdateCatalogs
// takes the cached catalog when it still matches the remote hash, else downloads the remote catalog, and
// replaces the asset catalog's entries with it. GetDownloadSize and DownloadDependencies work on the remote
// entries (CatalogIndex.h) under the keys: each is kept in the cache under a name made of its MD5 and its
// extension, so a catalog cannot place a file outside the cache folder, and files of older catalogs stay
// for catalogs that fall back to them (nothing is evicted).
//
// Downloads are checked before use: a catalog is taken only when its MD5 equals the hash file and it
// passes AssetCatalog::CheckReplacement (it parses, its paths stay in their folder, it lists every entry
// of the shipped catalog) within catalogMaxBytes, a file only when its size and MD5 equal its entry; a
// failed check fails the operation, so the hot update falls back, and nothing of it is kept. A cached
// catalog is checked the same way, a cached file once a run, and fetched again when it has gone bad. The
// check guards against corrupted transfers and caches, not against a forging server (the hash comes from
// the same place as the bytes).
//
// Operations run on the frame loop of the current engine (they fail without one) and always finish.
class HttpRemoteContent : public IRemoteContent, public std::enable_shared_from_this<HttpRemoteContent> {
public:
    explicit HttpRemoteContent(HttpRemoteContentOptions options);

    std::shared_ptr<CatalogCheckOperation> CheckForCatalogUpdates() override;
    std::shared_ptr<CatalogUpdateOperation> UpdateCatalogs(const std::vector<std::string>& catalogs) override;
    std::shared_ptr<DownloadSizeOperation> GetDownloadSize(const std::vector<std::string>& keys) override;
    std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& keys) override;
    std::string CachedFilePath(const CatalogEntry& entry) override;
    std::string TransferInFlight() const override;

    const HttpRemoteContentOptions& options() const { return options_; }
    const std::string& catalogName() const { return catalogName_; }
    std::string RemoteCatalogUrl() const;
    std::string CachedCatalogPath() const;
    // The address of a remote entry's file on the content server (its path percent-encoded).
    std::string RemoteFileUrl(const CatalogEntry& entry) const;
    // The cache file name of a remote entry: its MD5 and, when it is plain, the file's extension.
    static std::string CacheFileName(const CatalogEntry& entry);
    // Whether the cache has the entry's file with its size and MD5 (the MD5 read once a run).
    bool IsCached(const CatalogEntry& entry);

private:
    struct Download;

    // Empty when the options can be used, else why not.
    std::string Unusable() const;
    // Starts a GET with the time-outs; `what` names it while it is in flight.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, int32_t timeout, std::string what,
                                      int64_t expectedBytes = -1);
    // Fetches the remote hash on the frame loop: fails `op` when it cannot be had, else keeps it and
    // hands it to `then`.
    void FetchHash(const std::shared_ptr<ContentOperation>& op, std::function<void(const std::string&)> then);
    bool LoadedCatalogMatches(const std::string& hash) const;
    // Remote entries under the keys that the cache does not have yet, each once.
    std::vector<CatalogEntry> Missing(const std::vector<std::string>& keys);
    // Takes a verified catalog text: writes the cache and replaces the asset catalog's entries with it.
    bool ApplyCatalog(const std::string& hash, const std::string* downloaded, std::string& error);

    HttpRemoteContentOptions options_;
    std::string catalogName_;
    std::string remoteFolderUrl_;
    // The hash the last check fetched.
    std::string remoteHash_;
    // Cache files whose MD5 was checked in this run.
    std::unordered_set<std::string> verified_;
    // The last request started, what it fetches and its expected length (-1: unknown).
    std::weak_ptr<WebRequest> inFlight_;
    std::string inFlightWhat_;
    int64_t inFlightBytes_ = -1;
};

}  // namespace engine
