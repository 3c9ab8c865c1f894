/*
 * Tests the asset layer against small catalogs written to scratch folders, with the real catalog,
 * log and coroutine stepping behind it. The first fixture starts the catalog directly and covers
 * loads by address and label, reference counts, atlases, scripts and scenes. The second lets
 * InitAsync start from shipped content, then checks a content server for a newer catalog. There
 * the order matters: the catalog check comes first, then the locations are collected, then the
 * files are downloaded. Failures are read from null results, status flags and log lines, so
 * several tests clear the log between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AAResources.h"
#include "app/LuaAsset.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Texture.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/ResourceManager.h"
#include "support/ContentServer.h"

using engine::AssetCatalog;
using engine::TextAsset;

namespace app_test {
namespace {

// The entries are chosen for their clashes: two labels overlap on Texts/B, and the Dup files share
// the file name same.txt under different addresses. Remote/pack.bundle points at the same file as
// Texts/A, so only its address sets it apart.
constexpr const char* kCatalog = R"({
    "entries": [
        {"address": "Texts/A", "type": "text", "file": "texts/a.txt", "labels": ["Pack"]},
        {"address": "Texts/B", "type": "text", "file": "texts/b.txt", "labels": ["Pack", "Extra"]},
        {"address": "Dup/One", "type": "text", "file": "dup/one/same.txt", "labels": ["Dups"]},
        {"address": "Dup/Two", "type": "text", "file": "dup/two/same.txt", "labels": ["Dups"]},
        {"address": "IconPage", "type": "texture", "data": {"width": 256, "height": 128}},
        {"address": "UI/Icons", "type": "atlas", "file": "atlases/icons.json"},
        {"address": "Remote/pack.bundle", "type": "text", "file": "texts/a.txt"},
        {"address": "LuaScripts/main", "type": "lua", "file": "lua/main.lua.bytes"},
        {"address": "LuaScripts/plain", "type": "lua", "file": "lua/plain.lua", "encode": false},
        {"address": "LuaScripts/foreign", "type": "lua", "file": "lua/foreign.lua.bytes"},
        {"address": "Scenes/Arena", "type": "scene", "file": "scenes/arena.json"}
    ]
})";

class AAResourcesTest : public AppTest {
protected:
    // The base set-up runs first, then the files are written, and only then is the catalog
    // initialized, since it is read from that folder. A fatal assertion here keeps the test body
    // from running.
    void SetUp() override {
        AppTest::SetUp();
        content_.Write("catalog.json", kCatalog);
        content_.Write("texts/a.txt", "alpha");
        content_.Write("texts/b.txt", "beta");
        content_.Write("dup/one/same.txt", "one");
        content_.Write("dup/two/same.txt", "two");
        // The atlas names its texture by address, IconPage, which is a catalog entry with a size
        // and no file. The two 64-pixel sprites lie side by side in its 256 by 128 area.
        content_.Write("atlases/icons.json", R"({"texture": "IconPage", "sprites": [
            {"name": "coin", "rect": [0, 0, 64, 64]}, {"name": "gem", "rect": [64, 0, 64, 64]}]})");
        content_.WriteScript("lua/main.lua.bytes", "return 'main'", LuaAsset::ScriptKey());
        // Written as plain text to match the catalog, which marks this script with encode false;
        // the scripts on either side go through WriteScript with a key.
        content_.Write("lua/plain.lua", "return 'plain'");
        content_.WriteScript("lua/foreign.lua.bytes", "return 'foreign'", "99999999");
        content_.Write("scenes/arena.json", R"({"name": "Arena", "objects": [{"name": "Ground"}]})");
        ASSERT_TRUE(AssetCatalog::Initialize(content_.path()));
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // called on an empty list.
        ASSERT_TRUE(AssetCatalog::InitErrors().empty()) << AssetCatalog::InitErrors().front();
    }
    ScratchContent content_{"aa"};
};

// Map keys are the file names without folder or extension: texts/a.txt becomes "a", not "Texts/A".
// The one handle holds the references of the whole label, so releasing it brings the count back to
// 0.
TEST_F(AAResourcesTest, LabelLoadsFillAMapByNameAndReleaseTogether) {
    engine::OrderedMap<std::string, TextAsset*> byName;
    engine::AssetHandle handle = AAResources::LoadAssets<TextAsset>("Pack", byName);
    EXPECT_EQ(handle->status(), engine::AsyncOperationStatus::Succeeded);
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("a")->text(), "alpha");
    EXPECT_EQ(byName.at("b")->text(), "beta");
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 1);

    AAResources::Release(handle);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 0);

    // List loads append and keep duplicates: Extra adds Texts/B, then Pack adds Texts/A and
    // Texts/B again, which makes 1 + 2 = 3.
    std::vector<TextAsset*> list;
    AAResources::LoadAssets<TextAsset>("Extra", list);
    AAResources::LoadAssets<TextAsset>("Pack", list);
    EXPECT_EQ(list.size(), 3u);
}

// Both files reduce to the key "same". The second one fails the load, but the first stays in the
// map, so a caller must look at the status and not at whether the map is filled. The failed handle
// is still released.
TEST_F(AAResourcesTest, TwoAssetsOfOneNameFailTheMapLoad) {
    std::map<std::string, TextAsset*> byName;
    engine::AssetHandle handle = AAResources::LoadAssets<TextAsset>("Dups", byName);
    EXPECT_EQ(handle->status(), engine::AsyncOperationStatus::Failed);
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName.at("same")->text(), "one");
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "named \"same\""));
    AAResources::Release(handle);
}

TEST_F(AAResourcesTest, MissingKeysAndWrongTypesGiveNone) {
    EXPECT_EQ(AAResources::LoadAsset("Texts/None"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Texts/None"));
    // The address exists but holds a text. The count checked next shows that a load refused for
    // its type leaves no reference behind.
    EXPECT_EQ(AAResources::LoadAsset<engine::SpriteAtlas>("Texts/A"), nullptr);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 0);
    std::vector<TextAsset*> list;
    // A label nobody carries leaves the list empty.
    AAResources::LoadAssets<TextAsset>("NoSuchLabel", list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(AAResources::LoadLuaScript("LuaScripts/none").has_value());
}

TEST_F(AAResourcesTest, AtlasesAreLoadedOnceAndMissingOnesAreLogged) {
    engine::Sprite* coin = AAResources::LoadSpriteFromAtlas("UI/Icons", "coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_NE(AAResources::LoadSpriteFromAtlas("UI/Icons", "gem"), nullptr);
    EXPECT_EQ(AAResources::LoadSpriteFromAtlas("UI/Icons", "star"), nullptr);
    // Three sprite requests, one of them for a sprite that does not exist, leave a single
    // reference on the atlas: it is kept after the first load and reused.
    EXPECT_EQ(AssetCatalog::ReferenceCount("UI/Icons"), 1);

    log().Clear();
    // An empty atlas name gives null without an error, unlike an unknown one. The log is cleared
    // first so that earlier messages cannot affect the count.
    EXPECT_EQ(AAResources::LoadSpriteFromAtlas("", "coin"), nullptr);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
    EXPECT_EQ(AAResources::LoadSpriteFromAtlas("UI/None", "coin"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Can't find Atlas:UI/None"));
    // Asked again, it is looked for again.
    log().Clear();
    EXPECT_EQ(AAResources::LoadSpriteFromAtlas("UI/None", "coin"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Can't find Atlas:UI/None"));
}

// Containment is answered from the collected locations, not from the catalog, so even a valid
// address is unknown until CalcResourceLocations has run.
TEST_F(AAResourcesTest, KeysAreKnownOnlyAfterTheLocationsAreCollected) {
    EXPECT_FALSE(AAResources::ContainsKey("Texts/A"));
    EXPECT_FALSE(Veltrane::ResourceManager::ContainsAtlasedSprite("UI/Icons/coin"));

    engine::Coroutine run = CoroutineStarter::StartCoroutine(AAResources::CalcResourceLocations());
    Step(3);
    // The 12 agrees with the ten addresses other than Remote/pack.bundle plus the atlas's two
    // sprites, coin and gem. Labels do not raise it, although they do add rows to
    // allResourceLocations.
    EXPECT_TRUE(log().Contains(engine::LogType::Debug, "[aa] Resources count=12, download totalSize=0"));
    EXPECT_TRUE(AAResources::ContainsKey("Texts/A"));
    // A sprite's key is its atlas address with the sprite name in brackets. ResourceManager takes
    // the same sprite as a path, UI/Icons/coin.
    EXPECT_TRUE(AAResources::ContainsKey("UI/Icons[gem]"));
    EXPECT_FALSE(AAResources::ContainsKey("UI/Icons[star]"));
    // The bundle entry is in the catalog but is left out of the known keys, and so is a label such
    // as Pack.
    EXPECT_FALSE(AAResources::ContainsKey("Remote/pack.bundle"));
    EXPECT_FALSE(AAResources::ContainsKey("Pack"));
    EXPECT_TRUE(Veltrane::ResourceManager::ContainsAtlasedSprite("UI/Icons/coin"));
    EXPECT_FALSE(Veltrane::ResourceManager::ContainsAtlasedSprite("UI/Icons/star"));
    // Each location once per key it is listed under: Texts/B has its address and two labels.
    size_t textsB = 0;
    for (const auto& location : AAResources::allResourceLocations)
        if (location.primaryKey == "Texts/B") ++textsB;
    EXPECT_EQ(textsB, 3u);
    EXPECT_EQ(AAResources::GetAllDownloadSize(), 0);
}

TEST_F(AAResourcesTest, ScriptsAreDecipheredAndLetGo) {
    const auto main = AAResources::LoadLuaScript("LuaScripts/main");
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(Text(*main), "return 'main'");
    // The result outlives the asset: the script's bytes are still usable although its reference
    // has already been given back.
    EXPECT_EQ(AssetCatalog::ReferenceCount("LuaScripts/main"), 0);

    const auto plain = AAResources::LoadLuaScript("LuaScripts/plain");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Text(*plain), "return 'plain'");

    // Written with another key: it does not decipher.
    EXPECT_FALSE(AAResources::LoadLuaScript("LuaScripts/foreign").has_value());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "LuaScripts/foreign"));

    // The key is a setting: with the foreign key that script reads and the others do not.
    Settings::Set(LuaAsset::ScriptKeySetting.name, "99999999");
    // The same address failed a moment ago, so the key is looked up on each load and the earlier
    // failure is not remembered.
    const auto foreign = AAResources::LoadLuaScript("LuaScripts/foreign");
    ASSERT_TRUE(foreign.has_value());
    EXPECT_EQ(Text(*foreign), "return 'foreign'");
    // The key must not reach the log, on the failed load or on the good one.
    EXPECT_FALSE(log().Contains("99999999"));
}

TEST_F(AAResourcesTest, ScenesLoadAndUnloadByAddress) {
    auto load = AAResources::LoadSceneAsync("Scenes/Arena", engine::LoadSceneMode::Additive);
    // The load finishes over several steps, so load->scene and the failure flag are read only
    // after isDone.
    StepUntil([&] { return load->isDone(); });
    ASSERT_FALSE(load->failed) << load->error;
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);

    auto unload = AAResources::UnloadSceneAsync(load->scene);
    StepUntil([&] { return unload->isDone(); });
    EXPECT_EQ(engine::GameObject::Find("Ground"), nullptr);
}

// Runs the foundation's ResourceManager against the same catalog, so the reference counts show
// that its calls reach this layer.
TEST_F(AAResourcesTest, ResourceManagerGoesThroughTheLayer) {
    EXPECT_NE(Veltrane::ResourceManager::LoadAtlasedSprite("UI/Icons/coin"), nullptr);
    TextAsset* text = Veltrane::ResourceManager::LoadAsset<TextAsset>("Texts/A");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 1);
    // Unloading takes the asset pointer itself, not an address or a handle, and must find the
    // reference to give back from it.
    Veltrane::ResourceManager::UnloadAsset(text);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 0);
    EXPECT_EQ(Veltrane::ResourceManager::LoadAsset<engine::SpriteAtlas>("Texts/A"), nullptr);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/A"), 0);

    // Scene loads too: the foundation's default is additive, activated, priority 100.
    auto load = Veltrane::ResourceManager::LoadSceneAsync("Scenes/Arena");
    EXPECT_EQ(load->priority(), 100);
    StepUntil([&] { return load->isDone(); });
    ASSERT_FALSE(load->failed) << load->error;
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);
    auto unload = Veltrane::ResourceManager::UnloadSceneAsync(load->scene);
    StepUntil([&] { return unload->isDone(); });
    EXPECT_EQ(engine::GameObject::Find("Ground"), nullptr);
}

TEST_F(AAResourcesTest, MD5HashIsLowerCaseHex) {
    // The digest is compared as text, so upper-case digits would fail as surely as a wrong hash.
    EXPECT_EQ(AAResources::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(AAResources::IsReleaseMode());
    EXPECT_FALSE(AAResources::IsBuildScriptPackedPlayMode());
}

// The shipped content names a content server in its catalog settings; the server has a newer catalog.
class AAResourcesRemoteTest : public AppTest {
protected:
    // Builds both sides: the shipped content, then the served folder, which is published before
    // the server starts. RemotePath must be set before InitAsync, because the shipped settings
    // refer to it.
    void SetUp() override {
        AppTest::SetUp();
        content_.Write("catalog.json", R"({"entries": [
            {"address": "Texts/Local", "type": "text", "file": "local.txt"},
            {"address": "AASettings", "type": "text", "file": "aa/settings.json"}]})");
        content_.Write("local.txt", "shipped");
        // The names in braces are placeholders for paths known at run time. With RemotePath set to
        // the server's address, the hash is requested as /catalog_arclane.hash, the path on which
        // the tests place their faults.
        content_.Write("aa/settings.json", R"({"catalogLocations": [
            {"keys": ["RemoteCatalogHash"], "internalId": "{RemotePath}/catalog_arclane.hash"},
            {"keys": ["CachedCatalogHash"], "internalId": "{PersistentDataPath}/catalogs/catalog_arclane.hash"},
            {"keys": ["PackagedCatalog"], "internalId": "{RuntimePath}/catalog.json"}]})");
        engine::Application::SetStreamingAssetsPath(content_.path());
        engine::Application::SetPersistentDataPath(data_.path());

        // A newer catalog lists every shipped entry again (else it is not taken) and two of its own.
        testsupport::RemoteContentFolder folder(served_.path());
        folder.AddEntry(R"({"address": "Texts/Local", "type": "text", "file": "local.txt"})");
        folder.AddEntry(R"({"address": "AASettings", "type": "text", "file": "aa/settings.json"})");
        folder.AddFile("Texts/Hot", "text", "texts/hot.txt", kHot, {"Config"});
        folder.AddFile("Texts/Big", "text", "texts/big.txt", kBig);
        folder.Publish();
        server_.Start();
        AAResources::RemotePath = server_.url();

        engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
        // Waits for the log line that marks the end of initialization, so each test starts with
        // the shipped catalog in place.
        StepUntil([&] { return log().Contains("[aa] Init complete."); });
    }
    void TearDown() override {
        // The server is stopped before the base class tears down the rest.
        server_.Stop();
        AppTest::TearDown();
    }
    // Steps the application until the routine has ended, so tests can use its results on the next
    // line.
    void Run(engine::Routine routine) {
        engine::Coroutine run = CoroutineStarter::StartCoroutine(std::move(routine));
        StepUntil([&] { return !run.IsRunning(); });
    }
    // The download with what its callbacks saw.
    struct Downloaded {
        std::vector<std::pair<int64_t, int64_t>> progress;
        std::vector<bool> done;
    };
    // The callbacks write to the local result by reference, so the routine must have ended before
    // this returns; Run waits for that. A list of done values, rather than one flag, also shows a
    // callback that fires twice or not at all.
    Downloaded Download() {
        Downloaded seen;
        Run(AAResources::DownloadAllDependenciesAsync(
            [&](int64_t got, int64_t total) { seen.progress.emplace_back(got, total); },
            [&](bool ok) { seen.done.push_back(ok); }));
        return seen;
    }

    const std::string kHot = "hot table text";
    const std::string kBig = std::string(30'000, 'b');
    ScratchContent content_{"remote-shipped"};
    // Must stay above server_: members are built in declaration order, and the server takes this
    // folder's path. Destruction runs in reverse, so the server goes before the folder.
    ScratchContent served_{"remote-served"};
    ScratchContent data_{"remote-data"};
    testsupport::ContentServer server_{served_.path()};
};

TEST_F(AAResourcesRemoteTest, ANewerCatalogIsTakenAndItsFilesDownloadedWithProgress) {
    Run(AAResources::CheckForCatalogUpdates());
    EXPECT_TRUE(AAResources::catalogUpdatesSuccess);
    EXPECT_TRUE(log().Contains(engine::LogType::Debug, "[aa] Update remote catalogs complete."));
    std::string hashPath;
    // Returns the catalog's path and fills hashPath with that of its hash file; both must exist
    // once the update is taken.
    const std::string cachedCatalog =
        AAResources::GetCatalogPath(AAResources::CatalogKey::CachedCatalogHash, hashPath);
    EXPECT_TRUE(std::filesystem::exists(cachedCatalog))
        << "the hot update copies the cached catalog from here";
    EXPECT_TRUE(std::filesystem::exists(hashPath));

    Run(AAResources::CalcResourceLocations());
    // 14 + 30,000 = 30,014 bytes: only the two files that the newer catalog adds count, not the
    // entries it repeats from the shipped one.
    const int64_t total = static_cast<int64_t>(kHot.size() + kBig.size());
    EXPECT_EQ(AAResources::GetAllDownloadSize(), total);
    EXPECT_TRUE(log().Contains(engine::LogType::Debug,
                               "[aa] Resources count=4, download totalSize=" + std::to_string(total)));
    EXPECT_TRUE(AAResources::ContainsKey("Texts/Hot"));

    // Slows the large file so that progress can be reported while it is still arriving.
    server_.SetFault("/texts/big.txt", testsupport::ContentServer::Fault::Trickle(6'000, 0.03));
    Downloaded seen = Download();
    EXPECT_EQ(seen.done, std::vector<bool>{true});
    ASSERT_FALSE(seen.progress.empty());
    for (const auto& [got, all] : seen.progress) {
        EXPECT_EQ(all, total);
        EXPECT_LE(got, total);
    }
    // Pairs compare by their first value and then their second. As the total is constant, this
    // means the byte count never goes back; equal reports in a row are allowed.
    EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
    EXPECT_GT(seen.progress.back().first, 0) << "bytes were counted while the download ran";
    auto* hot = AAResources::LoadAsset<TextAsset>("Texts/Hot");
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->text(), kHot);

    // Checked again: nothing newer, still a success; nothing left to download.
    log().Clear();
    Run(AAResources::CheckForCatalogUpdates());
    EXPECT_TRUE(AAResources::catalogUpdatesSuccess);
    // The success flag is true whether or not a catalog was taken, so the missing log line is what
    // tells the two apart. It works only because the log was cleared above.
    EXPECT_FALSE(log().Contains("[aa] Update remote catalogs complete."));
    Run(AAResources::CalcResourceLocations());
    EXPECT_EQ(AAResources::GetAllDownloadSize(), 0);
    seen = Download();
    // With nothing to fetch, the done callback still runs once and reports success.
    EXPECT_EQ(seen.done, std::vector<bool>{true});
    // One request over the whole test: the second download did not ask for the file again.
    EXPECT_EQ(server_.Requests("/texts/big.txt"), 1u);
}

TEST_F(AAResourcesRemoteTest, FailedChecksAndDownloadsAreReported) {
    server_.SetFault("/catalog_arclane.hash", testsupport::ContentServer::Fault::Status(404));
    // The hash itself cannot be fetched, so the check fails before any catalog is compared.
    Run(AAResources::CheckForCatalogUpdates());
    EXPECT_FALSE(AAResources::catalogUpdatesSuccess);

    // A catalog that does not match its hash fails the attempt, though the check found it.
    server_.SetFault("/catalog_arclane.hash", testsupport::ContentServer::Fault::Serve(std::string(32, 'c')));
    Run(AAResources::CheckForCatalogUpdates());
    EXPECT_FALSE(AAResources::catalogUpdatesSuccess);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[aa] Update remote catalogs failed"));
    // The rejected catalog must leave no trace: its new address is still unknown and the shipped
    // entries stay in force.
    EXPECT_EQ(AssetCatalog::FindEntry("Texts/Hot"), nullptr);

    server_.ClearFaults();
    // The altered text has the same 14 bytes as the real one, so a size check would pass it; only
    // a check of the content can refuse it.
    server_.SetFault("/texts/hot.txt", testsupport::ContentServer::Fault::Serve("hot table t3xt"));
    Run(AAResources::CheckForCatalogUpdates());
    EXPECT_TRUE(AAResources::catalogUpdatesSuccess);
    Run(AAResources::CalcResourceLocations());
    Downloaded seen = Download();
    // One bad file is enough to report the whole download as failed, though the catalog update
    // succeeded and the large file had no fault. The refused text must not be loadable afterwards
    // either.
    EXPECT_EQ(seen.done, std::vector<bool>{false});
    EXPECT_EQ(AAResources::LoadAsset<TextAsset>("Texts/Hot"), nullptr);
}

}  // namespace
}  // namespace app_test
