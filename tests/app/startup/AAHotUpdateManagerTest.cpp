/*
 * Runs the hot update of the content catalog against a local content server and checks which
 * catalog ends up in use. The fixture holds three scratch folders, for the shipped content, the
 * served content and the persistent data, and points the engine and the server at them. Publish
 * writes a newer catalog, Update plays one start-up (InitAsync, then CheckAndUpdateResources), and
 * Text reads an asset through the result. The manager's state is static and its history lives in
 * the player preferences, so both are cleared between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AAResources.h"
#include "app/AppTestSupport.h"
#include "app/startup/AAHotUpdateManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/HttpRemoteContent.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/Settings.h"
#include "support/ContentServer.h"

namespace startup_test {
namespace {

namespace fs = std::filesystem;
using testsupport::ContentServer;

// The names in braces are filled in by the code under test. With the persistent path set to the
// data folder, the cached entry lies in the folder that Catalogs() names, and the stem
// catalog_arclane is what the tests expect as the catalog's name.
constexpr const char* kSettings = R"({"catalogLocations": [
    {"keys": ["RemoteCatalogHash"], "internalId": "{RemotePath}/catalog_arclane.hash"},
    {"keys": ["CachedCatalogHash"], "internalId": "{PersistentDataPath}/catalogs/catalog_arclane.hash"},
    {"keys": ["PackagedCatalog"], "internalId": "{RuntimePath}/catalog.json"}]})";

// HotResInfo("12") gives the config code "code-12" and the version "12". The version is written as
// a quoted string, so a test can also pass one that is no number, such as "1.2".
std::string HotResInfo(const std::string& version) {
    return R"({"config_code": "code-)" + version + R"(", "hot_res_version": ")" + version + R"("})";
}

// A shipped content folder with the hot-resource record of version 1, and a content server whose newer
// catalogs the tests publish.
class AAHotUpdateManagerTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        // Without this the static version, history and success flag of an earlier test would still
        // be there, and could satisfy the checks of this one.
        AAHotUpdateManager::Reset();
        shipped_.Write("catalog.json", R"({"entries": [
            {"address": "Texts/Local", "type": "text", "file": "local.txt"},
            {"address": "Config/_hot_res_info", "type": "text", "file": "hot_res_info.json"},
            {"address": "AASettings", "type": "text", "file": "aa/settings.json"}]})");
        shipped_.Write("local.txt", "shipped");
        shipped_.Write("hot_res_info.json", HotResInfo("1"));
        shipped_.Write("aa/settings.json", kSettings);
        // Both paths have to be in place before the first InitAsync, since the locations in the
        // settings are built on them.
        engine::Application::SetStreamingAssetsPath(shipped_.path());
        engine::Application::SetPersistentDataPath(data_.path());
        server_.Start();
    }
    void TearDown() override {
        server_.Stop();
        engine::PlayerPrefs::DeleteAll();
        AppTest::TearDown();
    }
    // A newer catalog on the server: the hot-resource record of `version` and a table text.
    void Publish(const std::string& version, const std::string& table) {
        // The two plain entries repeat what the shipped catalog lists. A remote catalog lacking a
        // shipped entry is turned down as incomplete, so leaving one out here would make the
        // updates fall back.
        testsupport::RemoteContentFolder folder(served_.path());
        folder.AddEntry(R"({"address": "Texts/Local", "type": "text", "file": "local.txt"})");
        folder.AddEntry(R"({"address": "AASettings", "type": "text", "file": "aa/settings.json"})");
        // The version is part of the file path, so "12" and "13" get separate table files. That
        // lets a test count the requests for one version or spoil that version alone.
        folder.AddFile("Config/_hot_res_info", "text", "v" + version + "/hot_res_info.json",
                       HotResInfo(version));
        folder.AddFile("Texts/Table", "text", "v" + version + "/table.txt", table, {"Config"});
        folder.Publish();
    }
    void Run(engine::Routine routine) {
        engine::Coroutine run = CoroutineStarter::StartCoroutine(std::move(routine));
        // The test drives the frames itself: the coroutine advances only while StepUntil keeps
        // stepping.
        StepUntil([&] { return !run.IsRunning(); });
    }
    // One start-up's update: the catalog initialised on the server, then the update.
    void Update() {
        ++runs_;
        // The counters are cleared first, so after Update they describe the latest run only; a
        // second run with nothing to fetch leaves begun_ at 0.
        begun_ = 0;
        progress_.clear();
        Run(AAHotUpdateManager::InitAsync(
            server_.url(), [this] { ++begun_; },
            [this](int64_t got, int64_t total) { progress_.emplace_back(got, total); }));
        Run(AAHotUpdateManager::CheckAndUpdateResources());
    }
    std::string Text(const std::string& address) {
        auto* asset = AAResources::LoadAsset<engine::TextAsset>(address);
        // The text is copied into a string before the asset is unloaded. An address that does not
        // load gives "(none)", which no test uses as real content.
        std::string text = asset ? std::string(asset->text()) : "(none)";
        if (asset) AAResources::UnloadAsset(asset);
        return text;
    }
    std::string Catalogs() const { return (fs::path(data_.path()) / "catalogs").string(); }

    app_test::ScratchContent shipped_{"hot-shipped"};
    app_test::ScratchContent served_{"hot-served"};
    app_test::ScratchContent data_{"hot-data"};
    // Must stay below served_: members are built in the order of their declaration, and the server
    // takes its path from that folder.
    ContentServer server_{served_.path()};
    int runs_ = 0;
    int begun_ = 0;
    std::vector<std::pair<int64_t, int64_t>> progress_;
};

TEST_F(AAHotUpdateManagerTest, ANewerCatalogIsDownloadedCopiedAndRecordedOnce) {
    Publish("12", "table v12");
    Update();
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "12");
    EXPECT_EQ(AAHotUpdateManager::validConfigCode, "code-12");
    // The begin callback comes once for the update, while the progress callback may come
    // repeatedly.
    EXPECT_EQ(begun_, 1);
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(Text("Texts/Table"), "table v12");
    // The applied catalog is copied under a name that carries its version, catalog_arclane.12,
    // both as hash and as JSON. Later fallbacks rely on these copies.
    EXPECT_TRUE(fs::exists(Catalogs() + "/catalog_arclane.12.hash"));
    EXPECT_TRUE(fs::exists(Catalogs() + "/catalog_arclane.12.json"));
    ASSERT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records[0].hotResId, "catalog_arclane.12");
    // The recorded path is in the generic form with forward slashes, so the expected one is
    // converted the same way.
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records[0].catalogHashPathCache,
              fs::path(Catalogs() + "/catalog_arclane.12.hash").generic_string());
    EXPECT_NE(engine::PlayerPrefs::GetString("qv_hot_update_history").find("catalog_arclane.12"),
              std::string::npos);

    // The next start: nothing newer, everything cached; still complete, still one record.
    Update();
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(begun_, 0) << "nothing to download";
    // Still the single request of the first run: the table came from the cache this time.
    EXPECT_EQ(server_.Requests("/v12/table.txt"), 1u);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    EXPECT_EQ(Text("Texts/Table"), "table v12");
}

TEST_F(AAHotUpdateManagerTest, AFailedUpdateFallsBackToTheRecordedCopyThenTheShippedCatalog) {
    Publish("12", "table v12");
    Update();
    ASSERT_EQ(AAHotUpdateManager::validHotResVersion, "12");

    // Version 13's table arrives altered: the download fails, the copy of 12 is loaded from the cache.
    Publish("13", "table v13");
    // The altered text is as long as the published one, nine characters each, so a comparison of
    // lengths would not notice the change.
    server_.SetFault("/v13/table.txt", ContentServer::Fault::Serve("table vXX"));
    log().Clear();
    Update();
    // The flag tells that some catalog was loaded completely, not that the newest one was. The
    // version checked next shows which one it was.
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "12");
    EXPECT_EQ(Text("Texts/Table"), "table v12");
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u) << "a fallback adds no record";
    // The failed version leaves no copy behind, so a later start cannot choose it as a fallback.
    EXPECT_FALSE(fs::exists(Catalogs() + "/catalog_arclane.13.hash"));

    // The server is gone and the recorded copy spoilt: the shipped catalog.
    server_.SetFault("/catalog_arclane.hash", ContentServer::Fault::Status(500));
    // With the remote hash answering 500 and the only recorded copy no longer valid JSON, both
    // earlier choices are used up. The shipped catalog has version 1 and no entry for Texts/Table,
    // which is what the last checks show.
    std::ofstream(Catalogs() + "/catalog_arclane.12.json") << "{broken";
    Update();
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "1");
    EXPECT_EQ(Text("Texts/Local"), "shipped");
    EXPECT_EQ(Text("Texts/Table"), "(none)");
}

TEST_F(AAHotUpdateManagerTest, AttemptsGoThroughTheCopiesOfThisCatalogNewestFirst) {
    // Of the five records only 11 and 12 qualify. Two have ids that merely contain the catalog's
    // name, with something added behind or before it, and 16 has the right name but a path outside
    // the catalog folder. The list puts 11 before 12, so the order of attempts has to come from
    // the version.
    AAHotUpdateManager::updateHistory.records = {
        {"catalog_arclane.11", Catalogs() + "/catalog_arclane.11.hash"},
        {"catalog_arclane_extra.14", Catalogs() + "/catalog_arclane_extra.14.hash"},
        {"old_catalog_arclane.15", Catalogs() + "/old_catalog_arclane.15.hash"},
        {"catalog_arclane.12", Catalogs() + "/catalog_arclane.12.hash"},
        {"catalog_arclane.16", shipped_.path() + "/catalog_arclane.16.hash"}};
    // The history is read back from the preferences during an update, so changing the list in
    // memory is not enough.
    AAHotUpdateManager::SaveUpdateHistory();
    // The remote catalog is the first attempt and is made to fail. No files exist for the records,
    // so 12 and 11 fail in turn and the walk reaches the shipped catalog.
    server_.SetFault("/catalog_arclane.hash", ContentServer::Fault::Status(404));
    Update();
    std::vector<std::string> attempts;
    for (const auto& line : log().Messages(engine::LogType::Log))
        if (line.find("[hot] Attempt") != std::string::npos) attempts.push_back(line);
    ASSERT_EQ(attempts.size(), 3u);
    // The logged numbers begin at 2 because the remote try is the first. A record stores the path
    // of the hash file, and the attempt names the JSON file beside it: catalog_arclane.12.hash
    // leads to catalog_arclane.12.json.
    EXPECT_NE(attempts[0].find("Attempt 2: the catalog " + Catalogs() + "/catalog_arclane.12.json"),
              std::string::npos);
    EXPECT_NE(attempts[1].find("Attempt 3: the catalog " + Catalogs() + "/catalog_arclane.11.json"),
              std::string::npos);
    EXPECT_NE(attempts[2].find("Attempt 4: the catalog " + shipped_.path()), std::string::npos);
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "is outside the catalog cache"));

    // Appending a record already there keeps one.
    AAHotUpdateManager::TryAppendUpdateHistoryRecord("catalog_arclane.12", "elsewhere");
    // The id decides, since the path given here differs from the stored one. The count of five
    // also shows that records passed over as attempts are not removed from the history.
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 5u);
}

TEST_F(AAHotUpdateManagerTest, BadVersionsAndAnUnreadableHistoryAreLoggedAndIgnored) {
    engine::PlayerPrefs::SetString("qv_hot_update_history", "{records: oops");
    Publish("1.2", "table");
    Update();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "update history is unreadable"));
    // The unreadable text is kept under a second key, so starting over with an empty history does
    // not lose it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("qv_hot_update_history.corrupt"), "{records: oops");
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    // A bad version does not fail the download. It only keeps the version from being taken over,
    // so no copy is made, no record is added and validHotResVersion stays empty.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"1.2\" is not a whole number"));
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "");
    EXPECT_TRUE(AAHotUpdateManager::updateHistory.records.empty());
    EXPECT_FALSE(fs::exists(Catalogs() + "/catalog_arclane.1.2.hash"));

    // A record that is no JSON at all.
    AAHotUpdateManager::Reset();
    shipped_.Write("hot_res_info.json", "not json");
    // The remote catalog fails and the cached ones are deleted, which leaves the shipped catalog
    // and with it the record just spoilt above.
    server_.SetFault("/catalog_arclane.hash", ContentServer::Fault::Status(404));
    fs::remove_all(Catalogs());
    Update();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Hot resources info file format error!"));
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "");

    // Only digits pass, and leading zeros are allowed. The version becomes part of a file name in
    // the catalog folder, so a sign, a space or a path such as "../1" must not get through.
    EXPECT_TRUE(AAHotUpdateManager::IsValidVersion("0012"));
    for (const char* bad : {"", "1a", "-1", "../1", " 1"})
        EXPECT_FALSE(AAHotUpdateManager::IsValidVersion(bad)) << bad;
}

TEST_F(AAHotUpdateManagerTest, ARemoteCatalogFailingACheckIsNotAppliedAndTheShippedOneServes) {
    const std::string local = R"({"address": "Texts/Local", "type": "text", "file": "local.txt"})";
    const std::string settings = R"({"address": "AASettings", "type": "text", "file": "aa/settings.json"})";
    // The catalog of version 12 with the given entries of the shipped catalog and more of its own.
    auto catalog = [this](const std::vector<std::string>& entries) {
        testsupport::RemoteContentFolder folder(served_.path());
        // These two files are listed first, so they are entries 0 and 1. The local text and the
        // settings follow as 2 and 3, and an added secret entry is number 4, the index the
        // expected errors name.
        folder.AddFile("Config/_hot_res_info", "text", "v12/hot_res_info.json", HotResInfo("12"));
        folder.AddFile("Texts/Table", "text", "v12/table.txt", "table v12", {"Config"});
        for (const std::string& entry : entries) folder.AddEntry(entry);
        return folder.Publish();
    };
    // A file beside the content folder, which a path with ".." or an absolute one would reach.
    data_.Write("secret.txt", "not content");
    // The path climbs one level and goes down into the data folder by name, so it depends on the
    // scratch folders having the same parent.
    const std::string outside = "../" + data_.root().filename().string();
    const std::string secret = outside + "/secret.txt";
    auto entry = [](const std::string& file) {
        return R"({"address": "Texts/Secret", "type": "text", "file": ")" + file + R"("})";
    };
    // Each call of catalog publishes into the same served folder, so only the returned text is
    // kept and the loop writes it out again for its case.
    const std::string good = catalog({local, settings});
    std::string withFolder = good;
    // Replaces the opening brace with a brace and a folder rule, leaving the rest of the valid
    // catalog as it was.
    withFolder.replace(0, 1, R"({"folders": [{"folder": ")" + outside + R"(/", "type": "text"}], )");
    Settings::Set(AAResources::RemoteCatalogMaxBytesSetting.name, "4096");
    struct Case {
        const char* name;
        std::string catalog;
        std::string error;  // empty: the catalog is applied
    };
    // Each row breaks one rule and names a part of the error it must cause. In the incomplete row
    // only the settings are passed on; the hot-resource record is added by the lambda, so one of
    // the three shipped entries is missing. The row that is too long is valid JSON followed by
    // 5000 spaces, so nothing but its size can rule it out.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "is not applied: it does not parse"},
        {"incomplete", catalog({settings}),
         "is not applied: it is incomplete: 1 of the 3 entries of the shipped catalog are missing or of "
         "another type (\"Texts/Local\")"},
        {"of another type",
         catalog({settings, R"({"address": "Texts/Local", "type": "bytes", "file": "local.txt"})"}),
         "(\"Texts/Local\" (text, listed as bytes))"},
        {"too long", good + std::string(5000, ' '),
         "is not applied: it has more than the limit of 4096 bytes"},
        {"up and out", catalog({local, settings, entry(secret)}),
         "is not applied: a path leaves the content folder: entries[4] (Texts/Secret): \"" + secret + "\""},
        {"absolute", catalog({local, settings, entry((data_.root() / "secret.txt").generic_string())}),
         "a path leaves the content folder: entries[4] (Texts/Secret): \"/"},
        {"backslashes",
         catalog({local, settings, entry(R"(..\\)" + data_.root().filename().string() + R"(\\secret.txt)")}),
         "a path leaves the content folder: entries[4] (Texts/Secret)"},
        {"folder rule", withFolder, "a path leaves the content folder: folders[0]: \"" + outside + "/\""},
        {"good", good, ""},
    };
    for (const Case& c : cases) {
        // Static state, stored history and cached catalogs are all cleared, so each row starts
        // like a first start-up. A copy left by one row could otherwise serve the next and hide
        // its fallback.
        AAHotUpdateManager::Reset();
        engine::PlayerPrefs::DeleteAll();
        fs::remove_all(Catalogs());
        served_.Write("catalog_arclane.json", c.catalog);
        // The hash is made from the row's own text, so a rejection cannot come from a hash that
        // does not match its catalog.
        served_.Write("catalog_arclane.hash", engine::Md5Hex(c.catalog));
        log().Clear();
        Update();
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded) << c.name;
        // Checked for each row, the good one included, which has no such entry: the file beside
        // the content folder is never readable.
        EXPECT_EQ(Text("Texts/Secret"), "(none)") << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "12") << c.name;
            EXPECT_EQ(Text("Texts/Table"), "table v12") << c.name;
            EXPECT_FALSE(log().Contains(engine::LogType::Error, "is not applied")) << c.name;
            // The remaining checks describe a rejected catalog and do not hold for the row that is
            // applied.
            continue;
        }
        EXPECT_TRUE(log().Contains(
            engine::LogType::Error,
            "[aa] Update remote catalogs failed: the catalog " + server_.url("/catalog_arclane.json")))
            << c.name;
        EXPECT_TRUE(log().Contains(engine::LogType::Error, c.error)) << c.name;
        // Attempt 2 is already the shipped catalog, because the cleared history offers no copies
        // in between.
        EXPECT_TRUE(log().Contains(engine::LogType::Log, "[hot] Attempt 2: the catalog " + shipped_.path()))
            << c.name;
        EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "1") << c.name;
        EXPECT_EQ(Text("Texts/Local"), "shipped") << c.name;
        EXPECT_EQ(Text("Texts/Table"), "(none)") << c.name;
        EXPECT_FALSE(fs::exists(Catalogs() + "/catalog_arclane.json")) << c.name << ": nothing of it is kept";
        EXPECT_TRUE(AAHotUpdateManager::updateHistory.records.empty()) << c.name;
    }
}

TEST_F(AAHotUpdateManagerTest, AnEmptyRemotePathBecomesAPlaceholderAndTheShippedCatalogServes) {
    // Only the initialisation runs, with no callbacks given. It still has to finish and to take
    // the catalog's name from the shipped settings.
    Run(AAHotUpdateManager::InitAsync("", nullptr, nullptr));
    EXPECT_EQ(AAResources::RemotePath, "http://empty");
    EXPECT_EQ(AAResources::catalogName, "catalog_arclane");
}

}  // namespace
}  // namespace startup_test
