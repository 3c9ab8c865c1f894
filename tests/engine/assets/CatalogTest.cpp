/*
 * Tests the asset catalog end to end on the sample content: lookup by address, label and sprite
 * key, loading at once or over frames, reference counting, built-in resources, and remote content.
 * A load adds a reference to the asset, and the asset keeps what it depends on; giving back the
 * last reference frees both. Failures come back as null or as a failed handle along with a log
 * line, so many tests check the log too. Expected names, counts and sizes come from the files of
 * the sample folder and have to change with them.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/JsonAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/OrderedMap.h"

using namespace engine;
using namespace assets_test;

namespace {

class CatalogTest : public AssetTest {};

TEST_F(CatalogTest, LabelLoadFillsAListInCatalogOrderWithAssetsOfTheType) {
    std::vector<TextAsset*> texts;
    // The label also holds an atlas, which is not a text asset.
    EXPECT_EQ(AssetCatalog::LoadAssets<TextAsset>("Sample", texts), 2);
    // The list gets only assets of the requested type, and the return value is their number. The
    // atlas is passed over without being loaded, as the check further down shows.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->name(), "welcome");
    EXPECT_EQ(texts[0]->text(), "Welcome to the arena.\n");
    EXPECT_EQ(texts[1]->name(), "notes");
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/Welcome"), 1);
    EXPECT_FALSE(AssetCatalog::IsLoaded("Atlases/Icons"));
    // The labels are not sorted alphabetically.
    EXPECT_EQ(AssetCatalog::Labels(), (std::vector<std::string>{"Sample", "Dup", "Config"}));
}

TEST_F(CatalogTest, FolderRuleListsTablesUnderTheirLabelAndLoadsThemByName) {
    OrderedMap<std::string, TextAsset*> tables;
    // Loading into a map keys each asset by its name and returns a handle that owns the
    // references, so the whole group can be given back at once.
    AssetHandle handle = AssetCatalog::LoadAssets<TextAsset>("Config", tables);
    EXPECT_EQ(handle->status(), AsyncOperationStatus::Succeeded);
    // The rule takes .json only, so the folder's readme is not a table.
    EXPECT_EQ(tables.keys(), (std::vector<std::string>{"item_def", "stage_config"}));
    EXPECT_EQ(tables.at("stage_config")->text(), "{\"array\": [{\"id\": 101}]}\n");
    // A folder rule builds addresses from the folder's prefix and the file name without its
    // extension.
    EXPECT_TRUE(AssetCatalog::ContainsKey("Config/item_def"));
    EXPECT_FALSE(AssetCatalog::ContainsKey("Config/readme"));

    AssetCatalog::Release(handle);
    // Giving back the handle drops each table to zero, not just the first.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Config/item_def"), 0);
    EXPECT_FALSE(AssetCatalog::IsLoaded("Config/stage_config"));
}

TEST_F(CatalogTest, DuplicateNamesInALabelMapAreAnErrorTheCallerSees) {
    std::map<std::string, TextAsset*> items;
    // Both assets of the label are called item, so the second cannot enter the map. The first one
    // stays in it and the handle reports failure.
    AssetHandle handle = AssetCatalog::LoadAssets<TextAsset>("Dup", items);
    EXPECT_EQ(handle->status(), AsyncOperationStatus::Failed);
    EXPECT_NE(handle->error().find("named \"item\""), std::string::npos) << handle->error();
    EXPECT_TRUE(log().Contains(LogType::Error, "two assets under \"Dup\" are named \"item\""));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items["item"]->text(), "first item\n");

    // The handle still holds both and gives both back.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Dup/B/item"), 1);
    // A failed group load still owns its references, so its handle must be released like that of a
    // successful one.
    AssetCatalog::Release(handle);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Dup/A/item"), 0);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Dup/B/item"), 0);
}

TEST_F(CatalogTest, PrimaryKeysAreAddressesAndAtlasSpritesButNotLabelsOrBundles) {
    struct Case {
        const char* key;
        bool contained;
    };
    // A sprite key is its atlas address plus the sprite name in brackets. It counts only if the
    // atlas really has that sprite, so coin passes and ruby does not, and brackets on a text asset
    // lead nowhere.
    const Case cases[] = {
        {"Texts/Welcome", true},
        {"Atlases/Icons[coin]", true},
        {"Atlases/Icons[ruby]", false},
        {"Texts/Welcome[coin]", false},
        {"Sample", false},
        {"Remote/ui.bundle", false},
        {"Texts/Missing", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetCatalog::ContainsKey(c.key), c.contained) << c.key;
    std::vector<std::string> keys = AssetCatalog::PrimaryKeys();
    // The listing spells out the sprites of an atlas as keys of their own.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Atlases/Icons[gem]"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "Remote/ui.bundle"), keys.end());
}

TEST_F(CatalogTest, MissingOrMistypedAddressesAnswerNoneWithAnErrorLine) {
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Missing"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "no asset has the address \"Texts/Missing\""));

    // The address exists, so the refusal is about the type alone and the message names both types.
    EXPECT_EQ(AssetCatalog::LoadAsset<Material>("Texts/Welcome"), nullptr);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "the asset at \"Texts/Welcome\" is a TextAsset, not a Material"));
    // A refused load must not leave a reference behind, or the asset could never be freed.
    EXPECT_FALSE(AssetCatalog::IsLoaded("Texts/Welcome"));

    EXPECT_EQ(AssetCatalog::LoadAsset<Sprite>("Atlases/Icons[ruby]"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "the atlas \"Atlases/Icons\" has no sprite \"ruby\""));
    // The same holds for the atlas that was consulted for the unknown sprite.
    EXPECT_FALSE(AssetCatalog::IsLoaded("Atlases/Icons"));

    // A bundle is loadable by its address but is no key.
    EXPECT_NE(AssetCatalog::LoadAsset<TextAsset>("Remote/ui.bundle"), nullptr);
}

TEST_F(CatalogTest, AsyncLoadFinishesOverFramesWithRisingProgress) {
    // The fixture sets a load to two frames, so progress goes from 0.5 after the first to 1 after
    // the second. Nothing is finished or counted on the frame of the call itself.
    AssetHandle handle = AssetCatalog::LoadAssetAsync<AudioClip>("Sounds/Shot");
    EXPECT_FALSE(handle->isDone());
    EXPECT_EQ(handle->status(), AsyncOperationStatus::None);
    Step();
    EXPECT_FALSE(handle->isDone());
    EXPECT_FLOAT_EQ(handle->progress(), 0.5f);
    // Halfway through, the asset does not count as loaded yet.
    EXPECT_FALSE(AssetCatalog::IsLoaded("Sounds/Shot"));
    Step();
    ASSERT_TRUE(handle->isDone());
    EXPECT_FLOAT_EQ(handle->progress(), 1.0f);
    EXPECT_EQ(handle->status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(handle->Result<AudioClip>(), nullptr);
    EXPECT_FLOAT_EQ(handle->Result<AudioClip>()->length(), 0.75f);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Sounds/Shot"), 1);

    AssetCatalog::Release(handle);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Sounds/Shot"), 0);
    // The handle object outlives the release, but its asset is gone; a second release only earns a
    // warning.
    EXPECT_EQ(handle->asset(), nullptr);
    AssetCatalog::Release(handle);
    EXPECT_TRUE(log().Contains(LogType::Warning, "was already released"));
}

// An empty component, needed because coroutines are started on a behaviour.
class Waiter : public MonoBehaviour {
    ENGINE_COMPONENT(Waiter)
};

Routine WaitFor(AssetHandle handle, bool* resumed) {
    // Suspends until the handle is done, whether it succeeded or failed. The flag is set through a
    // pointer to a local of the caller, so the coroutine must finish while that local exists.
    co_yield handle;
    *resumed = true;
}

TEST_F(CatalogTest, AsyncLoadsThatCannotSucceedStillFinishAsFailed) {
    struct Case {
        const char* key;
        // Chooses the group load by label instead of the load of a single address.
        bool label;
        const char* error;
    };
    const Case cases[] = {
        {"Sounds/Missing", false, "no asset has the address \"Sounds/Missing\""},
        {"Texts/Welcome", false, "is a TextAsset, not a AudioClip"},
        {"NoSuchLabel", true, "no asset has the address or label \"NoSuchLabel\""},
    };
    GameObject* go = GameObject::Create("waiter");
    auto* waiter = go->AddComponent<Waiter>();
    for (const auto& c : cases) {
        AssetHandle handle = c.label ? AssetCatalog::LoadAssetsAsync<AudioClip>(c.key)
                                     : AssetCatalog::LoadAssetAsync<AudioClip>(c.key);
        bool resumed = false;
        waiter->StartCoroutine(WaitFor(handle, &resumed));
        // Two frames are the full length of a load, so even the mistyped asset has been judged by
        // then.
        Step(2);
        ASSERT_TRUE(handle->isDone()) << c.key;
        // A coroutine waiting on a load that fails must wake up too, or the game would hang on it.
        EXPECT_TRUE(resumed) << c.key;
        EXPECT_EQ(handle->status(), AsyncOperationStatus::Failed) << c.key;
        EXPECT_NE(handle->error().find(c.error), std::string::npos) << handle->error();
        EXPECT_EQ(handle->asset(), nullptr);
    }
    // The mistyped load finished as failed and gave its asset back.
    EXPECT_FALSE(AssetCatalog::IsLoaded("Texts/Welcome"));
}

TEST_F(CatalogTest, UnknownAddressFailsOnTheFirstFrame) {
    AssetHandle handle = AssetCatalog::LoadAssetAsync("Sounds/Missing");
    // There is no file to spend frames on, so one step is enough where a real load takes two.
    Step();
    EXPECT_TRUE(handle->isDone());
    EXPECT_EQ(handle->status(), AsyncOperationStatus::Failed);
}

TEST_F(CatalogTest, ReferencesAreCountedAndTheLastReleaseFreesTheAssetAndWhatItHolds) {
    auto* first = AssetCatalog::LoadAsset<Material>("Materials/Glow");
    // The second load returns the same object and only raises the count.
    auto* second = AssetCatalog::LoadAsset<Material>("Materials/Glow");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Materials/Glow"), 2);
    // The material holds its texture.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Textures/IconPage"), 1);
    // A Ptr follows the object without keeping it alive: it stays set after the first unload, when
    // the count is 1, and turns empty after the second.
    Ptr<Material> handle(first);

    EXPECT_TRUE(AssetCatalog::UnloadAsset(first));
    EXPECT_TRUE(handle);
    EXPECT_TRUE(AssetCatalog::UnloadAsset(second));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(AssetCatalog::IsLoaded("Materials/Glow"));
    // The texture was held once by the material, however often the material was loaded, and is
    // freed along with it.
    EXPECT_FALSE(AssetCatalog::IsLoaded("Textures/IconPage"));

    // This asset was made by the test and never loaded, so the catalog must turn it down and leave
    // it alone.
    TextAsset stranger("stranger", "x");
    EXPECT_FALSE(AssetCatalog::UnloadAsset(&stranger));
    EXPECT_TRUE(log().Contains(LogType::Warning, "\"stranger\" is not an asset the catalog holds"));
}

TEST_F(CatalogTest, ASpriteOfAnAtlasHoldsTheAtlas) {
    auto* coin = AssetCatalog::LoadAsset<Sprite>("Atlases/Icons[coin]");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_FLOAT_EQ(coin->rect().width, 32.0f);
    ASSERT_NE(coin->texture(), nullptr);
    EXPECT_EQ(coin->texture()->width(), 128);
    // Loading a sprite counts on its atlas, since the sprite is a part of it.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Atlases/Icons"), 1);

    auto* atlas = AssetCatalog::LoadAsset<SpriteAtlas>("Atlases/Icons");
    ASSERT_NE(atlas, nullptr);
    // The atlas hands out the very sprite loaded before, not a copy.
    EXPECT_EQ(atlas->GetSprite("coin"), coin);
    Sprite* gem = atlas->GetSprite("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_FLOAT_EQ(gem->rect().height, 24.0f);
    EXPECT_FLOAT_EQ(gem->pivot().y, 0.0f);

    // The sprite and the atlas load each took a reference, making two. Giving back the sprite
    // leaves one, and giving back the atlas frees it.
    AssetCatalog::UnloadAsset(coin);
    EXPECT_EQ(AssetCatalog::ReferenceCount("Atlases/Icons"), 1);
    AssetCatalog::UnloadAsset(atlas);
    EXPECT_FALSE(AssetCatalog::IsLoaded("Atlases/Icons"));
}

TEST_F(CatalogTest, MaterialTakesItsNamedValues) {
    // Checks one property of each kind the material file can carry: shader, queue, float, colour,
    // vector, texture with offset, keyword and tag.
    auto* m = AssetCatalog::LoadAsset<Material>("Materials/Glow");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "glow");
    EXPECT_EQ(m->shader()->name(), "Custom/Glow");
    EXPECT_EQ(m->renderQueue(), 3000);
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 2.5f);
    EXPECT_EQ(m->GetColor("_Color"), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(m->GetColor("_Rim"), Color::green());
    EXPECT_FLOAT_EQ(m->GetVector("_Wind").w, 4.0f);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->height(), 64);
    EXPECT_FLOAT_EQ(m->mainTextureOffset().x, 0.25f);
    EXPECT_TRUE(m->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(m->GetTag("RenderType"), "Transparent");
}

TEST_F(CatalogTest, DataAssetsReadTheirRecordAndReferences) {
    auto* units = AssetCatalog::LoadAsset<TestUnitSet>("Data/Units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->name(), "units");
    ASSERT_EQ(units->m_Units.size(), 2u);
    EXPECT_EQ(units->m_Units[0].name, "drone");
    EXPECT_EQ(units->m_Units[0].initialPoolNum, 4);
    EXPECT_EQ(units->m_Units[0].usedBullets, (std::vector<std::string>{"laser"}));
    // An entry without bullets ends up with an empty list, not with those of the entry before it.
    EXPECT_TRUE(units->m_Units[1].usedBullets.empty());
    ASSERT_TRUE(units->m_Icon);
    EXPECT_EQ(units->m_Icon->name(), "gem");
    // The icon is a sprite of the atlas, so the data asset holds the atlas through it.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Atlases/Icons"), 1);

    // Content can also be read as raw JSON, without a C++ type of its own for it.
    auto* loose = AssetCatalog::LoadAsset<JsonAsset>("Data/Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->value.at("answer").as_int64(), 42);
}

TEST_F(CatalogTest, BuiltInResourcesAreFoundByPathAndKeptUntilUnused) {
    auto* language = Resources::Load<TextAsset>("language_QUILLON");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->text().substr(0, 4), "key,");
    EXPECT_NE(Resources::Load<TextAsset>("lua/main.lua"), nullptr);
    // RecordAsset wraps a plain struct; this one is known through the name it was registered under
    // in RegisterTestTypes.
    auto* preload = Resources::Load<RecordAsset<TestPreloadInfo>>("PreloadInfo");
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->value.testDevices, (std::vector<std::string>{"device-1", "device-2"}));

    // Unknown paths answer none quietly, and catalog addresses are not resources.
    log().Clear();
    // Clearing the log just before lets the count of zero errors prove that these lookups stay
    // silent.
    EXPECT_EQ(Resources::Load("language_XX"), nullptr);
    EXPECT_EQ(Resources::Load("Texts/Welcome"), nullptr);
    EXPECT_EQ(log().Count(LogType::Error), 0u);

    Ptr<TextAsset> dropped(language);
    // The shared pointer counts as use and the Ptr above does not. Unloading therefore frees the
    // language file and keeps the preload record, which the next load finds as the same object.
    std::shared_ptr<RecordAsset<TestPreloadInfo>> kept =
        Resources::LoadShared<RecordAsset<TestPreloadInfo>>("PreloadInfo");
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Resources::Load<RecordAsset<TestPreloadInfo>>("PreloadInfo"), kept.get());
}

TEST_F(CatalogTest, LoadsBelongToTheEngineTheyWereMadeIn) {
    ASSERT_NE(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome"), nullptr);
    {
        // A nested engine becomes the current one for this scope. It can find the same address but
        // starts with no assets loaded.
        Engine inner;
        EXPECT_FALSE(AssetCatalog::IsLoaded("Texts/Welcome"));
        EXPECT_NE(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome"), nullptr);
    }
    // Back in the outer engine the count is still 1, so the inner load and the end of the inner
    // engine did not touch it.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/Welcome"), 1);
}

TEST_F(CatalogTest, LocalContentHasNothingToUpdateOrDownload) {
    auto check = AssetCatalog::RemoteContent().CheckForCatalogUpdates();
    auto size = AssetCatalog::RemoteContent().GetDownloadSize({"Config"});
    auto download = AssetCatalog::RemoteContent().DownloadDependencies({"Config"});
    // Even with nothing to do the operations finish on the next frame, so callers see the same
    // course as with real downloads.
    EXPECT_FALSE(check->isDone());
    Step();
    ASSERT_TRUE(check->isDone() && size->isDone() && download->isDone());
    EXPECT_EQ(check->status, AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(check->catalogs.empty());
    EXPECT_EQ(size->bytes, 0);
    // With zero bytes to fetch the fraction still reads 1, so a caller waiting for completion is
    // not left stuck.
    EXPECT_FLOAT_EQ(download->percentComplete(), 1.0f);
}

// A remote content stand-in that keeps every file in one folder under its entry's address.
class FolderCache : public IRemoteContent {
public:
    explicit FolderCache(std::string folder) : folder_(std::move(folder)) {}
    // The checks, updates and downloads are passed to local content, which has nothing to do; only
    // the place where files are looked up is this class's own.
    std::shared_ptr<CatalogCheckOperation> CheckForCatalogUpdates() override {
        return local_.CheckForCatalogUpdates();
    }
    std::shared_ptr<CatalogUpdateOperation> UpdateCatalogs(const std::vector<std::string>& c) override {
        return local_.UpdateCatalogs(c);
    }
    std::shared_ptr<DownloadSizeOperation> GetDownloadSize(const std::vector<std::string>& k) override {
        return local_.GetDownloadSize(k);
    }
    std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& k) override {
        return local_.DownloadDependencies(k);
    }
    // The file name is the entry's md5. The path is returned whether or not a file is there, and
    // the catalog reports content that is not downloaded yet.
    std::string CachedFilePath(const CatalogEntry& entry) override { return folder_ + "/" + entry.md5; }

private:
    std::string folder_;
    LocalContent local_;
};

TEST_F(CatalogTest, RemoteEntriesLoadFromTheCacheOfTheRemoteContentOnceItHasThem) {
    // The catalog below spells this hash in capitals, while the cache file is written under the
    // lower-case form. The lookup works only because the entry stores it in lower case.
    const std::string md5 = "00112233445566778899aabbccddeeff";
    ScratchContent dir("remote");
    dir.Write("catalog.json", R"({"entries": [
        {"address": "Texts/Remote", "type": "text", "file": "texts/remote.txt", "labels": ["Hot"], "size": 6,
         "md5": "00112233445566778899AABBCCDDEEFF"},
        {"address": "Atlases/Remote", "type": "atlas", "file": "atlases/remote.json", "size": 2, "md5": "ffeeddccbbaa99887766554433221100"}
    ]})");
    ASSERT_TRUE(AssetCatalog::Initialize(dir.path()));
    EXPECT_TRUE(AssetCatalog::InitErrors().empty()) << "remote files are not looked for on disk";
    const CatalogEntry* entry = AssetCatalog::FindEntry("Texts/Remote");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsRemote());
    EXPECT_EQ(entry->size, 6);
    EXPECT_EQ(entry->md5, md5) << "kept in lower case";
    EXPECT_EQ(AssetCatalog::EntriesOf("Hot").size(), 1u);
    EXPECT_EQ(AssetCatalog::EntriesOf("Atlases/Remote[coin]").size(), 1u)
        << "a sprite key stands for its atlas";

    // Without a remote content nothing can be had.
    log().Clear();
    // The load passes through three stages here: no remote content at all, then a remote content
    // with an empty cache, then the files in place. Each of the first two has an error message of
    // its own.
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Remote"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "remote content is not available here"));

    ScratchContent cache("cache");
    AssetCatalog::SetRemoteContent(std::make_shared<FolderCache>(cache.path()));
    // Sprite names are written in the atlas file, so its sprite keys are unknown until that file
    // is in the cache.
    EXPECT_FALSE(AssetCatalog::ContainsKey("Atlases/Remote[coin]"));
    log().Clear();
    EXPECT_EQ(AssetCatalog::LoadAsset<TextAsset>("Texts/Remote"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "remote content texts/remote.txt: not downloaded yet"));

    // Writing the files by hand plays the part of a finished download; the catalog needs no new
    // start to notice them.
    cache.Write(md5, "remote");
    cache.Write("ffeeddccbbaa99887766554433221100",
                R"({"sprites": [{"name": "coin", "rect": [0, 0, 2, 2]}]})");
    auto* text = AssetCatalog::LoadAsset<TextAsset>("Texts/Remote");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "remote");
    EXPECT_TRUE(AssetCatalog::ContainsKey("Atlases/Remote[coin]")) << "sprite names are read once downloaded";
}

TEST_F(CatalogTest, CatalogFilesAreListedUntilTheEntriesAreCleared) {
    ASSERT_EQ(AssetCatalog::CatalogFiles().size(), 1u);
    EXPECT_NE(AssetCatalog::CatalogFiles()[0].find("catalog.json"), std::string::npos);
    AssetCatalog::ClearResourceLocators();
    EXPECT_TRUE(AssetCatalog::CatalogFiles().empty());
    // The list holds the path as it was passed in, which is why the comparison below builds the
    // same string.
    ASSERT_TRUE(AssetCatalog::LoadContentCatalog(FixtureDir("sample") + "/catalog.json"));
    EXPECT_EQ(AssetCatalog::CatalogFiles(), std::vector<std::string>{FixtureDir("sample") + "/catalog.json"});
}

TEST_F(CatalogTest, InternalIdTransformChoosesTheFileToLoad) {
    std::string seen;
    AssetCatalog::SetInternalIdTransform([&](const ResourceLocation& location) {
        seen = location.primaryKey;
        // Returning the location's own internal id leaves a load unchanged; only the welcome text
        // is redirected to another file.
        if (location.primaryKey != "Texts/Welcome") return location.internalId;
        return FixtureDir("sample") + "/texts/notes.txt";
    });
    auto* text = AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome");
    ASSERT_NE(text, nullptr);
    // The text is that of the notes file, although the asset was asked for by the welcome address.
    EXPECT_EQ(text->text(), "Notes\nline two\n");
    EXPECT_EQ(seen, "Texts/Welcome");
}

TEST_F(CatalogTest, LocatorsCanBeClearedAndACatalogFileLoadedAgain) {
    ASSERT_NE(AssetCatalog::LoadAsset<TextAsset>("Texts/Welcome"), nullptr);
    AssetCatalog::ClearResourceLocators();
    // Clearing the locators removes the addresses but not the loaded assets, whose references
    // still have to be given back.
    EXPECT_FALSE(AssetCatalog::ContainsKey("Texts/Welcome"));
    EXPECT_TRUE(AssetCatalog::Locations().empty());
    // What was loaded stays until it is let go.
    EXPECT_EQ(AssetCatalog::ReferenceCount("Texts/Welcome"), 1);

    // The two operations run side by side, and the failure of the first must not hold up or spoil
    // the second.
    auto missing = AssetCatalog::LoadContentCatalogAsync(FixtureDir("sample") + "/nothing.json");
    auto loaded = AssetCatalog::LoadContentCatalogAsync(FixtureDir("sample") + "/catalog.json");
    Step();
    ASSERT_TRUE(missing->isDone() && loaded->isDone());
    EXPECT_EQ(missing->status, AsyncOperationStatus::Failed);
    EXPECT_EQ(loaded->status, AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(AssetCatalog::ContainsKey("Texts/Welcome"));
    std::vector<ResourceLocation> locations = AssetCatalog::Locations();
    ASSERT_FALSE(locations.empty());
    EXPECT_EQ(locations[0].primaryKey, "Texts/Welcome");
    // The provider id of a location is the type written in the catalog entry.
    EXPECT_EQ(locations[0].providerId, "text");
    EXPECT_NE(locations[0].internalId.find("texts/welcome.txt"), std::string::npos);
}

TEST_F(CatalogTest, DescribeSummarisesWhatTheCatalogHolds) {
    std::string summary = AssetCatalog::Describe();
    // These totals are counted from the sample content, so adding an entry there means changing
    // them here. The summary counts by type, such as three templates, and by label, such as the
    // two tables of the Config folder.
    EXPECT_NE(summary.find("17 assets"), std::string::npos) << summary;
    EXPECT_NE(summary.find("template 3"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Config 2"), std::string::npos) << summary;
    EXPECT_NE(summary.find("built-in resources: 3"), std::string::npos) << summary;
}

}  // namespace
