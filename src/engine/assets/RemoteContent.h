#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetOperation.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

struct CatalogEntry;

// The part of the catalog that talks to a content server: whether newer catalogs exist, fetching them,
// how much is left to download and downloading it. The start-up's hot update drives it through
// AssetCatalog::RemoteContent(); the default, LocalContent, has everything on disk already, and
// HttpRemoteContent (engine/web) is the content server's client.
// Each operation finishes over frames and always finishes, Succeeded or Failed.
class ContentOperation : public AsyncOperation {
public:
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::string error;
    // Ends the operation (for implementations).
    void Finish(bool succeeded, std::string why = {}) {
        status = succeeded ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        error = std::move(why);
        Complete();
    }
};

// The catalogs that have a newer version on the server (empty: nothing to update, still a success).
class CatalogCheckOperation : public ContentOperation {
public:
    std::vector<std::string> catalogs;
};

class CatalogUpdateOperation : public ContentOperation {
public:
    std::vector<std::string> updated;
};

class DownloadSizeOperation : public ContentOperation {
public:
    int64_t bytes = 0;
};

// Downloaded and total bytes move while it runs.
class DownloadOperation : public ContentOperation {
public:
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
    float percentComplete() const {
        return totalBytes > 0 ? static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes)
                              : (isDone() ? 1.0f : 0.0f);
    }
};

class IRemoteContent {
public:
    virtual ~IRemoteContent() = default;
    virtual std::shared_ptr<CatalogCheckOperation> CheckForCatalogUpdates() = 0;
    virtual std::shared_ptr<CatalogUpdateOperation> UpdateCatalogs(
        const std::vector<std::string>& catalogs) = 0;
    // Bytes still to download for the assets of these keys (addresses or labels).
    virtual std::shared_ptr<DownloadSizeOperation> GetDownloadSize(const std::vector<std::string>& keys) = 0;
    virtual std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& keys) = 0;
    // Where a remote entry's file is kept once downloaded (whether or not it is there yet); empty where
    // there is no remote content.
    virtual std::string CachedFilePath(const CatalogEntry& entry) {
        (void)entry;
        return {};
    }
    // The transfer an operation is waiting on, for a report when a caller runs out of time ("the
    // download of \"Texts/A\" from http://host/texts/a.txt, 512 of 2048 bytes"); empty when none is.
    virtual std::string TransferInFlight() const { return {}; }
};

// Everything is local: no catalog updates, nothing to download. Each answer arrives on the next frame.
class LocalContent : public IRemoteContent {
public:
    std::shared_ptr<CatalogCheckOperation> CheckForCatalogUpdates() override;
    std::shared_ptr<CatalogUpdateOperation> UpdateCatalogs(const std::vector<std::string>& catalogs) override;
    std::shared_ptr<DownloadSizeOperation> GetDownloadSize(const std::vector<std::string>& keys) override;
    std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& keys) override;
};

// Finishes `op` on the next frame of the current engine (at once without one).
void FinishNextFrame(std::shared_ptr<ContentOperation> op, bool succeeded, std::string why = {});

}  // namespace engine
