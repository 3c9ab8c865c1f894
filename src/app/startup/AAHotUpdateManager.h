#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

// One catalog that was complete on an earlier run: "<catalog name>.<version>" and the versioned copy of
// its hash file in the catalog cache folder (the catalog copy lies beside it, ending in ".json").
struct UpdateRecord {
    std::string hotResId;
    std::string catalogHashPathCache;
};
BOOST_DESCRIBE_STRUCT(UpdateRecord, (), (hotResId, catalogHashPathCache))

// The stored history of complete catalogs, oldest first.
struct UpdateHistory {
    std::vector<UpdateRecord> records;
};
BOOST_DESCRIBE_STRUCT(UpdateHistory, (), (records))

// Brings the downloadable content up to date at start-up: initialises the asset catalog on the remote
// root the system query named, takes a newer remote catalog and downloads what it needs; when anything
// fails it falls back to catalogs complete on earlier runs, newest first, and at last to the shipped
// catalog. After a complete first attempt it keeps a versioned copy of the catalog and records it.
//
// Downloads are checked against their catalog entries (size and MD5) and a catalog against its hash file:
// this guards against corruption on the way, not against a content server that serves forged content.
// Main thread only.
class AAHotUpdateManager {
public:
    static constexpr std::string_view updateHistoryKey = "qv_hot_update_history";
    static constexpr std::string_view hotResInfoSaveKey = "Config/_hot_res_info";
    // Where an unreadable history is set aside first; a later different one goes to ".corrupt.1", ...
    static constexpr std::string_view updateHistorySetAsideKey = "qv_hot_update_history.corrupt";
    // The remote root when the system query named none: a host that answers nothing.
    static constexpr std::string_view kEmptyRemotePath = "http://empty";

    static inline bool downloadDepSucceeded = false;
    static inline std::string validConfigCode;
    static inline std::string validHotResVersion;
    static inline UpdateHistory updateHistory;
    static inline std::function<void()> downloadDepBeginCallback;
    static inline std::function<void(int64_t, int64_t)> downloadDepProgressCallback;
    static inline std::vector<UpdateRecord> tmpRecords;

    static engine::Routine InitAsync(std::string remotePath, std::function<void()> beginCallback,
                                     std::function<void(int64_t, int64_t)> progressCallback);
    static engine::Routine CheckAndUpdateResources();

    static void SaveUpdateHistory();
    static void ReadUpdateHistory();
    static void TryAppendUpdateHistoryRecord(const std::string& hotResId,
                                             const std::string& catalogHashPathCache);
    // The catalog of attempt `tryCount` (1 the newest recorded copy, ...); past the copies, the shipped
    // catalog with isCatalogInPackage set.
    static std::string GetHistoryCatalogPath(int32_t tryCount, bool& isCatalogInPackage);
    static void ReadHotResInfo();

    // Whether a hot-resource version can be used: a non-empty run of digits.
    static bool IsValidVersion(std::string_view version);

    static void Reset();

private:
    // Writes "<name>.<version>.hash" and ".json" beside the cached catalog and records them; nothing when
    // the cached catalog was never written (the shipped catalog is in use).
    static void KeepVersionedCopy();
};
