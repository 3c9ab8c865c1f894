/*
 * These tests drive the HTTP content client against a local server, with a shipped catalog on one
 * side and a newer published one on the other. A test normally goes through check, update and
 * download in that order, because the names a check finds feed the update and the updated catalog
 * decides what can be downloaded. Operations advance as frames are stepped, so waiting means
 * stepping until they are done. AssetCatalog is shared static state, while the data folder holds
 * the cache. Keeping that folder while initialising the catalog again and installing a new client
 * stands for a second run of the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/AssetTypes.h"
#include "engine/web/HttpRemoteContent.h"
#include "support/ContentServer.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

using namespace engine;
using testsupport::ContentServer;

namespace {

// The length matters: these are 22 bytes, a number the size fault case below expects to read in
// the logged error.
const std::string kWelcome = "Welcome aboard, pilot.";
const std::string kTable = std::string(40'000, 't');  // big enough to arrive in pieces

// A shipped content folder, a content server with a newer catalog, and a data folder for the cache.
class HttpRemoteContentTest : public testsupport::EngineTest {
protected:
    // The shipped catalog is loaded before a client is installed, so a test starts from local
    // content alone. The served folder is published before the server starts, and the client's URL
    // is taken from the server after that.
    void SetUp() override {
        EngineTest::SetUp();
        shipped_.Write("catalog.json",
                       R"({"entries": [{"address": "Texts/Local", "type": "text", "file": "local.txt"}]})");
        shipped_.Write("local.txt", "shipped");
        ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));

        testsupport::RemoteContentFolder folder(served_.path());
        // The remote catalog lists a shipped file beside its own.
        folder.AddEntry(R"({"address": "Texts/Local", "type": "text", "file": "local.txt"})");
        folder.AddFile("Texts/Welcome", "text", "texts/welcome.txt", kWelcome, {"Hot"});
        // The space in the file name is deliberate: it makes these requests depend on URL
        // escaping. Both files carry "Hot" and this one also "Config", so a request for both
        // labels reaches it twice.
        folder.AddFile("Config/Table", "text", "config/table one.json", kTable, {"Hot", "Config"});
        folder.Publish();
        hash_ = folder.hash();
        server_.Start();
        Install();
    }
    void TearDown() override {
        // The catalog is reset while the server still runs, and the base fixture goes last, the
        // reverse of SetUp.
        AssetCatalog::Reset();
        server_.Stop();
        EngineTest::TearDown();
    }
    // A new client, as a new run of the program makes.
    void Install(int32_t timeout = 5, int32_t idleTimeout = 30) {
        // The first argument limits a whole transfer, for catalogs and files alike; the second
        // limits the time without data. Neither the data folder nor the loaded catalog is touched
        // here, so a test that wants a true new run calls AssetCatalog::Initialize first.
        HttpRemoteContentOptions options;
        options.remoteHashUrl = server_.url("/catalog_arclane.hash");
        options.cachedHashPath = data_.path() + "/catalogs/catalog_arclane.hash";
        options.fileCacheFolder = data_.path() + "/content-cache";
        options.catalogTimeoutSeconds = timeout;
        options.fileTimeoutSeconds = timeout;
        options.idleTimeoutSeconds = idleTimeout;
        remote_ = std::make_shared<HttpRemoteContent>(options);
        AssetCatalog::SetRemoteContent(remote_);
    }
    // Steps frames until the operation is done, for at most 3000 frames with 2 ms of sleep between
    // them, so it gives up after roughly six seconds or more. The callback runs after each step,
    // including the one that finishes the operation, but not at all if it was done on entry. A
    // failed ASSERT leaves this function only; the caller goes on.
    template <class Op>
    void Await(const std::shared_ptr<Op>& op, const std::function<void()>& everyFrame = {}) {
        for (int i = 0; i < 3000 && !op->isDone(); ++i) {
            Step();
            if (everyFrame) everyFrame();
            if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(op->isDone()) << "did not finish";
    }
    // Check and update as the hot update does; answers the step that failed, "" when all went well.
    std::string Update() {
        // An empty list from a successful check means that nothing newer exists, which counts as
        // success without an update being started.
        auto check = remote_->CheckForCatalogUpdates();
        Await(check);
        if (check->status != AsyncOperationStatus::Succeeded) return "check";
        if (check->catalogs.empty()) return "";
        auto update = remote_->UpdateCatalogs(check->catalogs);
        Await(update);
        return update->status == AsyncOperationStatus::Succeeded ? "" : "update";
    }
    std::string UpdateAndDownload() {
        // Stops at the first step that failed and passes its name on. "Hot" covers both remote
        // files, so a fault on either one reaches the download step.
        if (std::string failed = Update(); !failed.empty()) return failed;
        auto download = remote_->DownloadDependencies({"Hot"});
        Await(download);
        return download->status == AsyncOperationStatus::Succeeded ? "" : "download";
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(data_.root() / relative);
    }
    std::string CachedTextOf(const std::string& address) {
        // The answer is the path of the cache file, not its contents. It is looked up in the
        // catalog held now, so a remote address gives an empty string until an update has brought
        // its entry in.
        const CatalogEntry* entry = AssetCatalog::FindEntry(address);
        return entry != nullptr ? remote_->CachedFilePath(*entry) : std::string();
    }

    testsupport::ScratchFolder shipped_{"web-shipped"};
    testsupport::ScratchFolder served_{"web-served"};
    testsupport::ScratchFolder data_{"web-data"};
    // Must stay below served_, since members are initialised in declaration order and this one
    // reads that folder's path.
    ContentServer server_{served_.path()};
    std::shared_ptr<HttpRemoteContent> remote_;
    std::string hash_;
};

TEST_F(HttpRemoteContentTest, ANewerCatalogIsFoundTakenAndCachedAndThenThereIsNoneNewer) {
    // The name comes from the .hash file in the URL, without its extension; checks report it and
    // updates expect it.
    EXPECT_EQ(remote_->catalogName(), "catalog_arclane");
    auto check = remote_->CheckForCatalogUpdates();
    Await(check);
    ASSERT_EQ(check->status, AsyncOperationStatus::Succeeded) << check->error;
    EXPECT_EQ(check->catalogs, std::vector<std::string>{"catalog_arclane"});

    auto update = remote_->UpdateCatalogs(check->catalogs);
    Await(update);
    ASSERT_EQ(update->status, AsyncOperationStatus::Succeeded) << update->error;
    EXPECT_EQ(update->updated, std::vector<std::string>{"catalog_arclane"});
    ASSERT_NE(AssetCatalog::FindEntry("Texts/Welcome"), nullptr);
    EXPECT_TRUE(AssetCatalog::FindEntry("Texts/Welcome")->IsRemote());
    // The entry now comes from the remote catalog, yet it loads with no download: an entry without
    // remote data still resolves to the shipped file.
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Local")->text(), "shipped");
    EXPECT_TRUE(Exists("catalogs/catalog_arclane.hash"));
    EXPECT_TRUE(Exists("catalogs/catalog_arclane.json"));
    // The cached file is the sole catalog listed, so the update replaced the shipped catalog
    // instead of adding to it.
    EXPECT_EQ(AssetCatalog::CatalogFiles(),
              std::vector<std::string>{data_.path() + "/catalogs/catalog_arclane.json"});

    // The catalog now held is the remote one.
    auto again = remote_->CheckForCatalogUpdates();
    Await(again);
    EXPECT_EQ(again->status, AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(again->catalogs.empty());

    // A new run starts from the shipped catalog: the update takes the cached catalog, fetching only the hash.
    ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
    Install();
    EXPECT_EQ(Update(), "");
    EXPECT_EQ(server_.Requests("/catalog_arclane.json"), 1u);
    // Three checks make three hash requests: the first, the repeated one and the new run's. The
    // updates add none of their own.
    EXPECT_EQ(server_.Requests("/catalog_arclane.hash"), 3u);
    EXPECT_NE(AssetCatalog::FindEntry("Texts/Welcome"), nullptr);
}

TEST_F(HttpRemoteContentTest, DownloadsCountTheirBytesAndTheCacheServesLaterRuns) {
    ASSERT_EQ(Update(), "");
    auto size = remote_->GetDownloadSize({"Hot", "Texts/Local"});
    Await(size);
    // "Hot" gives 22 + 40000 = 40022 bytes; the shipped text adds nothing, as it needs no
    // download.
    EXPECT_EQ(size->bytes, static_cast<int64_t>(kWelcome.size() + kTable.size()));
    log().Clear();
    // Loading a remote asset does not fetch it: before the download the result is null and an
    // error is logged.
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "not downloaded yet"));

    // The table comes in pieces: its progress is seen between the frames.
    server_.SetFault("/config/table one.json", ContentServer::Fault::Trickle(8'000, 0.03));
    // The table matches both labels and its own address, yet must count once, so the total equals
    // the size asked for above.
    auto download = remote_->DownloadDependencies({"Hot", "Config", "Config/Table"});
    EXPECT_EQ(download->totalBytes, size->bytes);
    std::vector<int64_t> seen;
    Await(download, [&] { seen.push_back(download->downloadedBytes); });
    ASSERT_EQ(download->status, AsyncOperationStatus::Succeeded) << download->error;
    EXPECT_EQ(download->downloadedBytes, download->totalBytes);
    EXPECT_FLOAT_EQ(download->percentComplete(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the byte count only grows";
    // The count must lie strictly between 22 and 40022. A value of 22 could be the welcome text
    // alone and would not prove that the table's partial bytes are reported.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int64_t n) {
        return n > static_cast<int64_t>(kWelcome.size()) && n < download->totalBytes;
    })) << "some frame saw the table half way";

    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome")->text(), kWelcome);
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Config/Table")->text(), kTable);
    // Each file once; nothing is left to download, in this run or the next.
    EXPECT_EQ(server_.Requests("/texts/welcome.txt"), 1u);
    EXPECT_EQ(server_.Requests("/config/table one.json"), 1u);
    ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
    Install();
    ASSERT_EQ(UpdateAndDownload(), "");
    auto after = remote_->GetDownloadSize({"Hot"});
    Await(after);
    EXPECT_EQ(after->bytes, 0);
    EXPECT_EQ(server_.Requests("/texts/welcome.txt"), 1u);
    // Cache names are made of the content's MD5, inside the cache folder.
    const std::string cached = CachedTextOf("Config/Table");
    // The folder and base name of the entry's file are dropped; its extension is kept after the
    // digest.
    EXPECT_EQ(cached, data_.path() + "/content-cache/" + Md5Hex(kTable) + ".json");
}

// Each case breaks one served path and expects the chain to stop at the named step with the given
// text in the error log. What must remain afterwards depends on that step: the shipped catalog for
// a check or update, the new catalog without the bad file for a download.
TEST_F(HttpRemoteContentTest, EveryFaultFailsItsStepAndNothingUnverifiedIsKept) {
    struct Case {
        const char* name;
        const char* path;
        ContentServer::Fault fault;
        const char* failedStep;
        const char* error;
    };
    // Well formed as an MD5, so the check accepts it and reports a newer catalog; the mismatch
    // shows only once the catalog itself is fetched in the update.
    const std::string otherHash(32, 'a');
    // The two altered welcome texts take different paths: "p1lot" keeps the 22 bytes, so the
    // digest has to catch it, while "Welcome" has 7 and is refused by its size.
    const Case cases[] = {
        {"hash missing", "/catalog_arclane.hash", ContentServer::Fault::Status(404), "check",
         "404 Not Found"},
        {"hash server error", "/catalog_arclane.hash", ContentServer::Fault::Status(500), "check", "500"},
        {"hash not an MD5", "/catalog_arclane.hash", ContentServer::Fault::Serve("<html>hello</html>"),
         "check", "is not an MD5"},
        {"hash slow", "/catalog_arclane.hash", ContentServer::Fault::Delay(3.0), "check", "Request timeout"},
        {"wrong hash", "/catalog_arclane.hash", ContentServer::Fault::Serve(otherHash), "update",
         "does not match its hash file"},
        {"catalog missing", "/catalog_arclane.json", ContentServer::Fault::Status(404), "update", "404"},
        {"catalog cut", "/catalog_arclane.json", ContentServer::Fault::Cut(), "update",
         "could not be fetched"},
        {"file missing", "/texts/welcome.txt", ContentServer::Fault::Status(404), "download", "404"},
        {"file dropped", "/texts/welcome.txt", ContentServer::Fault::Drop(), "download", "failed"},
        {"file cut", "/config/table one.json", ContentServer::Fault::Cut(), "download", "failed"},
        {"file altered", "/texts/welcome.txt", ContentServer::Fault::Serve("Welcome aboard, p1lot."),
         "download", "does not match the MD5 of its entry"},
        {"file of another size", "/texts/welcome.txt", ContentServer::Fault::Serve("Welcome"), "download",
         "has 7 bytes, its entry 22"},
    };
    for (const Case& c : cases) {
        // Cached files from an earlier case would let a later one succeed without touching its
        // fault. The catalog is loaded again for the same reason: a download case leaves the
        // remote one in place.
        std::filesystem::remove_all(data_.root());
        ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
        // One second for a whole transfer, so the hash delayed by three seconds times out.
        Install(1);
        server_.ClearFaults();
        server_.SetFault(c.path, c.fault);
        log().Clear();
        EXPECT_EQ(UpdateAndDownload(), c.failedStep) << c.name;
        EXPECT_TRUE(log().Contains(LogType::Error, c.error)) << c.name;
        if (std::string(c.failedStep) != "download") {
            // The shipped catalog stays, and no catalog is cached.
            EXPECT_NE(AssetCatalog::FindEntry("Texts/Local"), nullptr) << c.name;
            EXPECT_EQ(AssetCatalog::FindEntry("Texts/Welcome"), nullptr) << c.name;
            EXPECT_FALSE(Exists("catalogs/catalog_arclane.hash")) << c.name;
        } else {
            // A download fault comes after a successful update, so the remote entry is present
            // here and only its file may be missing.
            const CatalogEntry* entry = AssetCatalog::FindEntry("Texts/Welcome");
            ASSERT_NE(entry, nullptr) << c.name;
            // When the table is the broken file, the welcome text may rightly have been cached, so
            // its absence is not demanded.
            if (std::string(c.path) == "/texts/welcome.txt") {
                EXPECT_FALSE(std::filesystem::exists(remote_->CachedFilePath(*entry))) << c.name;
            }
        }
    }
    // With the faults gone the same data folder gets everything.
    server_.ClearFaults();
    Install(5);
    EXPECT_EQ(UpdateAndDownload(), "");
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome")->text(), kWelcome);
}

// The first two cases send nothing for 30 seconds, one before any answer and one after the
// headers, and must end through the one-second idle limit. The last part shows the opposite:
// steady but slow data must not trigger it.
TEST_F(HttpRemoteContentTest, AStalledTransferEndsAtTheIdleTimeOutNamingWhatItFetched) {
    struct Case {
        const char* name;
        const char* path;
        ContentServer::Fault fault;
        const char* failedStep;
        std::string error;
    };
    const Case cases[] = {
        {"catalog never answered", "/catalog_arclane.json", ContentServer::Fault::Delay(30), "update",
         "the catalog " + server_.url("/catalog_arclane.json") +
             " could not be fetched: Request stalled: no data for 1 s"},
        {"file stalled after its headers", "/texts/welcome.txt", ContentServer::Fault::Stall(30), "download",
         "the download of \"Texts/Welcome\" from " + server_.url("/texts/welcome.txt") +
             " failed: Request stalled: no data for 1 s"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data_.root());
        ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
        // The whole-transfer time-out is far away: only the idle one can end the stall this soon.
        Install(60, 1);
        server_.ClearFaults();
        server_.SetFault(c.path, c.fault);
        log().Clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(UpdateAndDownload(), c.failedStep) << c.name;
        // Five seconds is well below both the 30-second fault and the 60-second transfer limit, so
        // neither of those can have ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_TRUE(log().Contains(LogType::Error, c.error)) << c.name;
        // A failed transfer must also be cleared from the in-flight text, or later reports would
        // name something no longer running.
        EXPECT_EQ(remote_->TransferInFlight(), "") << c.name;
    }
    // A slow transfer that keeps moving is not idle: over a second and a half in all, never a second
    // without a byte. While it runs, what it waits on is named with its bytes.
    std::filesystem::remove_all(data_.root());
    ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
    Install(60, 1);
    server_.ClearFaults();
    // 40000 bytes in pieces of 10000 make four pieces, and 4 x 0.4 s = 1.6 s: longer than the idle
    // limit in total, but with gaps well inside it.
    server_.SetFault("/config/table one.json", ContentServer::Fault::Trickle(10'000, 0.4));
    ASSERT_EQ(Update(), "");
    auto download = remote_->DownloadDependencies({"Config/Table"});
    std::string waiting;
    Await(download, [&] {
        // The first non-empty text is kept, because it becomes empty again when the transfer ends.
        if (waiting.empty()) waiting = remote_->TransferInFlight();
    });
    EXPECT_EQ(download->status, AsyncOperationStatus::Succeeded) << download->error;
    // The message shows the escaped URL, so the space is written as %20 here, while the fault
    // above is set under the plain path.
    EXPECT_NE(
        waiting.find("the download of \"Config/Table\" from " + server_.url("/config/table%20one.json")),
        std::string::npos)
        << waiting;
    EXPECT_NE(waiting.find(" of 40000 bytes"), std::string::npos) << waiting;
}

TEST_F(HttpRemoteContentTest, ACorruptedCacheIsNotTaken) {
    ASSERT_EQ(UpdateAndDownload(), "");
    // A cached file of the right size with other bytes is fetched again by the next run.
    {
        std::ofstream out(CachedTextOf("Texts/Welcome"), std::ios::binary | std::ios::trunc);
        // With the length unchanged a size comparison cannot notice the damage; the digest has to.
        out << std::string(kWelcome.size(), 'x');
    }
    // Same hash, other catalog bytes: the cached catalog is fetched again.
    {
        std::ofstream out(data_.root() / "catalogs/catalog_arclane.json", std::ios::binary | std::ios::trunc);
        // Still valid JSON, and the cached hash file beside it is left alone, so the damage shows
        // only when the catalog's bytes are compared with that hash.
        out << R"({"entries": []})";
    }
    ASSERT_TRUE(AssetCatalog::Initialize(shipped_.path()));
    Install();
    log().Clear();
    EXPECT_EQ(UpdateAndDownload(), "");
    // Request counts run on across both runs: the damaged catalog and welcome text are fetched
    // twice, the intact table once.
    EXPECT_EQ(server_.Requests("/catalog_arclane.json"), 2u);
    EXPECT_TRUE(
        log().Contains(LogType::Warning, "the cached file of \"Texts/Welcome\" does not match its entry"));
    EXPECT_EQ(server_.Requests("/texts/welcome.txt"), 2u);
    EXPECT_EQ(server_.Requests("/config/table one.json"), 1u);
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome")->text(), kWelcome);
}

TEST_F(HttpRemoteContentTest, OnlyHttpAddressesAreFetchedAndCacheNamesStayInTheCache) {
    struct Bad {
        const char* hashUrl;
        const char* error;
    };
    const Bad bad[] = {
        {"file:///etc/catalog_arclane.hash", "is not an http or https address"},
        {"/catalog_arclane.hash", "is not an http or https address"},
        {"http://127.0.0.1:1/catalog_arclane.json", "does not name a .hash file"},
    };
    // These clients are never given to AssetCatalog. Both operations are started before either is
    // awaited, and the update must fail on the bad address even with an empty list of names.
    for (const Bad& b : bad) {
        HttpRemoteContentOptions options;
        options.remoteHashUrl = b.hashUrl;
        options.cachedHashPath = data_.path() + "/catalogs/catalog_arclane.hash";
        options.fileCacheFolder = data_.path() + "/content-cache";
        auto remote = std::make_shared<HttpRemoteContent>(options);
        log().Clear();
        auto check = remote->CheckForCatalogUpdates();
        auto update = remote->UpdateCatalogs({});
        Await(check);
        Await(update);
        EXPECT_EQ(check->status, AsyncOperationStatus::Failed) << b.hashUrl;
        EXPECT_EQ(update->status, AsyncOperationStatus::Failed) << b.hashUrl;
        EXPECT_TRUE(log().Contains(LogType::Error, b.error)) << b.hashUrl;
    }
    // The client installed by SetUp has sent nothing either, so creating and installing one makes
    // no request.
    EXPECT_TRUE(server_.RequestedPaths().empty());

    // A valid client still refuses a catalog name other than its own.
    auto unknown = remote_->UpdateCatalogs({"catalog_other"});
    Await(unknown);
    EXPECT_EQ(unknown->status, AsyncOperationStatus::Failed);

    struct Name {
        const char* file;
        const char* cacheName;
    };
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    // The digest is followed by the last extension if it is short and plain: "b.tar.gz" keeps
    // ".gz". A leading dot alone is no extension, and one with "$" or of excessive length is
    // dropped whole, not trimmed.
    const Name names[] = {
        {"a/b.json", ".json"}, {"a/b.tar.gz", ".gz"}, {"a/noext", ""},
        {"a/.hidden", ""},     {"a/b.j$on", ""},      {"a/b.waytoolongextension", ""},
    };
    for (const Name& n : names) {
        CatalogEntry entry;
        entry.file = n.file;
        entry.md5 = md5;
        entry.size = 1;
        EXPECT_EQ(HttpRemoteContent::CacheFileName(entry), md5 + n.cacheName) << n.file;
    }
    CatalogEntry local;
    local.file = "x.txt";
    EXPECT_EQ(remote_->CachedFilePath(local), "") << "a local entry has no cache file";
    CatalogEntry spaced;
    // The slash stays a separator while the space and "#" are escaped; a bare "#" would begin a
    // URL fragment and cut the path short after "a b".
    spaced.file = "dir/a b#1.txt";
    EXPECT_EQ(remote_->RemoteFileUrl(spaced), server_.url("/dir/a%20b%231.txt"));
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
