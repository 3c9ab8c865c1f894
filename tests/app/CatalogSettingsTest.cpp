/*
 * Drives AAResources from start-up to a readable settings file, and through the ways that can
 * fail. Each test writes a small catalog into a scratch folder, which the fixture has made the
 * streaming assets path. All but the last then start InitAsync and step frames until the log
 * reports completion; the last opens the catalog directly and loads another one over it. Results
 * are read from the static members of AAResources and AssetCatalog, so the base SetUp, which
 * resets the layer, has to run before a test touches them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppTestSupport.h"
#include "app/AAResources.h"
#include "engine/core/Application.h"
#include "foundation/CoroutineStarter.h"

using engine::AssetCatalog;

namespace app_test {
namespace {

// The two hash locations carry the catalog's name and the packaged one is plain catalog.json, so
// the name catalog_arclane can only come from a hash entry. The braces are placeholders filled
// from the paths the tests set.
constexpr const char* kSettings = R"({"catalogLocations": [
    {"keys": ["RemoteCatalogHash"], "internalId": "{RemotePath}/catalog_arclane.hash"},
    {"keys": ["CachedCatalogHash"], "internalId": "{PersistentDataPath}/catalogs/catalog_arclane.hash"},
    {"keys": ["PackagedCatalog"], "internalId": "{RuntimePath}/catalog.json"}
]})";

class CatalogSettingsTest : public AppTest {
protected:
    // The base SetUp comes first because it builds the fresh engine and resets the asset layer;
    // the two paths are then set on that engine.
    void SetUp() override {
        AppTest::SetUp();
        engine::Application::SetStreamingAssetsPath(content_.path());
        engine::Application::SetPersistentDataPath("/data/player");
    }
    // Lists the settings address on request but does not write aa/settings.json itself. A test can
    // therefore have an entry with a good file, a malformed file, or one that disappears.
    void WriteCatalog(bool withSettings) {
        std::string entries = R"({"address": "Texts/A", "type": "text", "file": "a.txt"})";
        if (withSettings)
            entries += R"(, {"address": "AASettings", "type": "text", "file": "aa/settings.json"})";
        content_.Write("catalog.json", "{\"entries\": [" + entries + "]}");
        content_.Write("a.txt", "alpha");
    }
    // Waits for the log line because initialisation also reaches it when the settings could not be
    // had, so the same helper serves the failing cases.
    void RunInit() {
        engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
        StepUntil([&] { return log().Contains("[aa] Init complete."); });
    }
    // Built with the fixture, before SetUp asks for its path, and kept until after TearDown.
    ScratchContent content_{"settings"};
};

TEST_F(CatalogSettingsTest, InitialisationReadsTheSettingsFileOfTheCatalog) {
    WriteCatalog(true);
    content_.Write("aa/settings.json", kSettings);
    AAResources::RemotePath = "https://cdn.example/arclane";
    RunInit();

    EXPECT_TRUE(AssetCatalog::IsInitialized());
    ASSERT_TRUE(AAResources::runtimeData.has_value());
    EXPECT_EQ(AAResources::runtimeData->catalogLocations.size(), 3u);
    EXPECT_EQ(AAResources::catalogName, "catalog_arclane");
    EXPECT_EQ(AAResources::catalogNameHash, AAResources::MD5Hash("catalog_arclane"));
    // The location is held only while the download is pending; the next test sees it set at that
    // stage.
    EXPECT_FALSE(AAResources::settingsLocation.has_value());

    std::string hashPath;
    // The function returns the catalog's path and gives the hash path through its second argument.
    // The two differ only in the ending: catalog_arclane.hash gives catalog_arclane.json.
    EXPECT_EQ(AAResources::GetCatalogPath(AAResources::CatalogKey::CachedCatalogHash, hashPath),
              "/data/player/catalogs/catalog_arclane.json");
    EXPECT_EQ(hashPath, "/data/player/catalogs/catalog_arclane.hash");
    EXPECT_EQ(AAResources::GetCatalogPath(AAResources::CatalogKey::RemoteCatalogHash, hashPath),
              "https://cdn.example/arclane/catalog_arclane.json");
    EXPECT_EQ(AAResources::GetCatalogPath(AAResources::CatalogKey::PackagedCatalog, hashPath),
              content_.path() + "/catalog.json");
    // The packaged catalog has no hash beside it, so the path left by the call before must be
    // cleared.
    EXPECT_TRUE(hashPath.empty());
}

// RunInit is not used here, since the file has to vanish between the start of the routine and its
// first stepped frame.
TEST_F(CatalogSettingsTest, AFailedDownloadIsLoggedAndLeavesNoSettings) {
    WriteCatalog(true);
    content_.Write("aa/settings.json", kSettings);
    engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
    // The catalog has found the file; it is gone before the download starts.
    ASSERT_TRUE(AAResources::settingsLocation.has_value());
    std::filesystem::remove(content_.path() + "/aa/settings.json");
    StepUntil([&] { return log().Contains("[aa] Init complete."); });

    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "[aa] Download " + content_.path() + "/aa/settings.json error."));
    EXPECT_FALSE(AAResources::runtimeData.has_value());
    EXPECT_FALSE(AAResources::settingsLocation.has_value());
    EXPECT_TRUE(AAResources::catalogName.empty());

    // The filled string shows that the argument is cleared even when there are no settings to look
    // in.
    std::string hashPath = "stale";
    EXPECT_EQ(AAResources::GetCatalogPath(AAResources::CatalogKey::PackagedCatalog, hashPath), "");
    EXPECT_TRUE(hashPath.empty());
}

TEST_F(CatalogSettingsTest, AnUnreadableSettingsFileIsLogged) {
    WriteCatalog(true);
    // This is well-formed JSON with a number where the list belongs, so the failure is in reading
    // the settings and not in parsing the text.
    content_.Write("aa/settings.json", R"({"catalogLocations": 5})");
    RunInit();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "cannot be read"));
    EXPECT_FALSE(AAResources::runtimeData.has_value());
}

TEST_F(CatalogSettingsTest, ACatalogWithoutSettingsStillInitialises) {
    WriteCatalog(false);
    RunInit();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[aa] Download settings.json error."));
    // Only the settings are lost; the catalog's own entries still load.
    EXPECT_NE(AAResources::LoadAsset("Texts/A"), nullptr);
}

TEST_F(CatalogSettingsTest, LoadingACatalogFileReplacesTheEntries) {
    WriteCatalog(false);
    ASSERT_TRUE(AssetCatalog::Initialize(content_.path()));
    content_.Write("other.json",
                   R"({"entries": [{"address": "Texts/Other", "type": "text", "file": "a.txt"}]})");

    // Loading swaps the entries instead of merging them: Texts/Other appears and Texts/A is gone,
    // though both name a.txt.
    engine::Coroutine load = CoroutineStarter::StartCoroutine(
        AAResources::LoadContentCatalogAsync(content_.path() + "/other.json"));
    StepUntil([&] { return !load.IsRunning(); });
    EXPECT_TRUE(AAResources::catalogUpdatesSuccess);
    EXPECT_NE(AssetCatalog::FindEntry("Texts/Other"), nullptr);
    EXPECT_EQ(AssetCatalog::FindEntry("Texts/A"), nullptr);

    // Runs after the successful load, so the flag has to turn from true to false.
    engine::Coroutine missing = CoroutineStarter::StartCoroutine(
        AAResources::LoadContentCatalogAsync(content_.path() + "/none.json"));
    StepUntil([&] { return !missing.IsRunning(); });
    EXPECT_FALSE(AAResources::catalogUpdatesSuccess);
}

}  // namespace
}  // namespace app_test
