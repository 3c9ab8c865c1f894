/*
 * Exercises TextureLoader, which decodes image bytes into a texture and usually a sprite and hands
 * them to a material slot or a component property, or just keeps them, and TexturePreloader, which
 * caches such results under the asset's instance id. Loads are started by hand and the frames are
 * stepped explicitly, because preloading and destruction are spread over frames. Several tests
 * hold an extra shared pointer to a texture, so that destroying the object can be told apart from
 * freeing its memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TextureLoader.h"
#include "support/EngineFixture.h"

namespace {

using Kestrum::Common::TextureLoader;
using Kestrum::Common::TexturePreloader;

// A PNG header of the given size (what the decoder reads of it) and a few bytes of body.
std::string Png(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length of 8 keeps the leading zero bytes, at which a plain literal would end:
    // four bytes for the chunk length 13, then the letters IHDR.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG numbers are big-endian, so the highest byte goes first: a width of 32 becomes 00 00 00
    // 20 in hex.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    // Bit depth 8 and colour type 6 (RGBA), then zeros for compression, filter and interlace,
    // which again need the counted length.
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class TextureLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wide = std::make_shared<engine::TextAsset>("wide", Png(32, 16));
        junk = std::make_shared<engine::TextAsset>("junk", "not an image");
    }
    // A loader that does not load on start, configured before it wakes.
    template <class Setup>
    TextureLoader* Loader(const std::string& name, Setup&& setup) {
        auto* go = engine::GameObject::Create(name);
        // On an active object AddComponent would wake the loader at once, with its fields still at
        // their defaults; activating it after setup avoids that.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* loader = go->AddComponent<TextureLoader>();
        loader->m_LoadOnStart = false;
        setup(*loader);
        go->SetActive(true);
        return loader;
    }
    // The tests hand loaders and preload items only raw pointers to these assets, so the fixture
    // owns them for the whole test.
    std::shared_ptr<engine::TextAsset> wide, junk;
};

TEST_F(TextureLoaderTest, LoadsIntoAMaterialSlotAndEmptiesItOnUnload) {
    engine::Material material;
    // The loader fills the slot only if the material has this property; the undeclared case
    // follows at the end.
    material.DeclareProperty("_MainTex");
    TextureLoader* loader = Loader("quad", [&](TextureLoader& l) {
        l.m_ReceiveType = TextureLoader::ReceiveType::Material;
        l.m_ReceiveMaterial = &material;
        l.m_BytesAsset = wide.get();
    });
    loader->Load();
    ASSERT_NE(material.mainTexture(), nullptr);
    EXPECT_EQ(material.mainTexture(), loader->loadedTex.get());
    EXPECT_EQ(loader->loadedTex->width(), 32);
    EXPECT_EQ(loader->loadedTex->height(), 16);
    EXPECT_EQ(loader->loadedTex->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_FALSE(loader->loadedTex->mipChain());
    // The texture type is left at its default, which makes a sprite as well, over the full width
    // of 32 and with its pivot in the centre.
    ASSERT_NE(loader->loadedSprite, nullptr);
    EXPECT_EQ(loader->loadedSprite->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(loader->loadedSprite->rect().width, 32.0f);
    loader->Unload();
    EXPECT_EQ(material.mainTexture(), nullptr);
    EXPECT_EQ(loader->loadedTex, nullptr);

    // A material without that texture property receives nothing.
    engine::Material plain;
    loader->m_ReceiveMaterial = &plain;
    loader->Load();
    EXPECT_FALSE(plain.HasProperty("_MainTex"));
}

TEST_F(TextureLoaderTest, ComponentReceiversGetTheNamedPropertyFromTheFixedTable) {
    auto* imageGo = engine::GameObject::Create("image");
    imageGo->AddComponent<engine::RectTransform>();
    auto* image = imageGo->AddComponent<engine::Image>();
    auto* rawGo = engine::GameObject::Create("raw");
    rawGo->AddComponent<engine::RectTransform>();
    auto* raw = rawGo->AddComponent<engine::RawImage>();

    // Receive type, texture type and property name all stay at their defaults: the loader makes a
    // sprite and assigns it to the component's "sprite" property.
    TextureLoader* toSprite = Loader("a", [&](TextureLoader& l) {
        l.m_ReceiveComponent = image;
        l.m_BytesAsset = wide.get();
    });
    toSprite->Load();
    EXPECT_EQ(image->sprite(), toSprite->loadedSprite.get());

    // A RawImage takes a texture, so both the property name and the texture type have to change.
    // With TextureType::Default no sprite is made.
    TextureLoader* toTexture = Loader("b", [&](TextureLoader& l) {
        l.m_ReceiveComponent = raw;
        l.m_ReceiveComponentFieldName = "texture";
        l.m_TextureType = TextureLoader::TextureType::Default;
        l.m_BytesAsset = wide.get();
    });
    toTexture->Load();
    EXPECT_EQ(raw->texture(), toTexture->loadedTex.get());
    EXPECT_EQ(toTexture->loadedSprite, nullptr);

    // A texture for the default property "sprite" does not fit: a warning, and the image keeps its sprite.
    log().Clear();
    TextureLoader* mismatched = Loader("c", [&](TextureLoader& l) {
        l.m_ReceiveComponent = image;
        l.m_TextureType = TextureLoader::TextureType::Default;
        l.m_BytesAsset = wide.get();
    });
    mismatched->Load();
    EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
    EXPECT_EQ(image->sprite(), toSprite->loadedSprite.get());

    // A name outside the table reaches nothing and says nothing.
    log().Clear();
    TextureLoader* unknown = Loader("d", [&](TextureLoader& l) {
        l.m_ReceiveComponent = image;
        l.m_ReceiveComponentFieldName = "m_Material";
        l.m_BytesAsset = wide.get();
    });
    unknown->Load();
    EXPECT_EQ(log().Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(image->sprite(), toSprite->loadedSprite.get());
}

TEST_F(TextureLoaderTest, BytesThatDoNotDecodeAreAWarningAndTheSlotKeepsItsTexture) {
    engine::Material material;
    auto kept = std::make_shared<engine::Texture2D>("kept", 4, 4);
    // A texture already in the slot shows that a failed load writes nothing there, not even null.
    material.SetTexture("_MainTex", kept);
    TextureLoader* loader = Loader("quad", [&](TextureLoader& l) {
        l.m_ReceiveType = TextureLoader::ReceiveType::Material;
        l.m_ReceiveMaterial = &material;
        l.m_BytesAsset = junk.get();
    });
    loader->Load();
    EXPECT_EQ(material.mainTexture(), kept.get());
    EXPECT_EQ(loader->loadedTex, nullptr);
    EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
    // No source at all: nothing to load.
    loader->m_BytesAsset = nullptr;
    // -1 means that there is no source, whichever source type is selected: first the asset is
    // null, then no resource path has been set.
    EXPECT_EQ(loader->GetSourceHashId(), -1);
    loader->m_SourceType = TextureLoader::SourceType::ResourcePath;
    EXPECT_EQ(loader->GetSourceHashId(), -1);
}

TEST_F(TextureLoaderTest, ASecondLoaderReusesTheCachedTextureAndLeavesItAlive) {
    // The cache lives in the preloader that Instance() returns, so it is created before the loads.
    // The first loader stores its result there because of m_CacheTexture; the second finds it
    // under the same asset id without setting that flag.
    engine::GameObject::Create("preloader")->AddComponent<TexturePreloader>();
    TextureLoader* first = Loader("first", [&](TextureLoader& l) {
        l.m_ReceiveType = TextureLoader::ReceiveType::Api;
        l.m_CacheTexture = true;
        l.m_BytesAsset = wide.get();
    });
    TextureLoader* second = Loader("second", [&](TextureLoader& l) {
        l.m_ReceiveType = TextureLoader::ReceiveType::Api;
        l.m_BytesAsset = wide.get();
    });
    first->Load();
    second->Load();
    ASSERT_NE(first->loadedTex, nullptr);
    // These compare pointers, so equality means one shared object and not a second decode with the
    // same content.
    EXPECT_EQ(second->loadedTex, first->loadedTex);
    EXPECT_EQ(second->loadedSprite, first->loadedSprite);
    EXPECT_TRUE(TexturePreloader::Instance()->HasCache(wide->GetInstanceID()));

    // The second loader only borrowed the texture and sprite; its end must not destroy what the
    // first still uses. Destruction takes effect with the frame, hence the Step.
    engine::Object::Destroy(second->gameObject());
    Step();
    EXPECT_FALSE(first->loadedTex->IsDestroyed());
    EXPECT_FALSE(first->loadedSprite->IsDestroyed());
}

TEST_F(TextureLoaderTest, AnUncachedLoaderDestroysItsOwnTextureWithIt) {
    TextureLoader* loader = Loader("alone", [&](TextureLoader& l) {
        l.m_ReceiveType = TextureLoader::ReceiveType::Api;
        l.m_BytesAsset = wide.get();
    });
    loader->Load();
    // A Ptr turns false once its object is destroyed, even while a shared_ptr still holds the
    // memory, so it shows the destruction itself.
    engine::Ptr<engine::Texture2D> texture(loader->loadedTex.get());
    std::shared_ptr<engine::Texture2D> keep = loader->loadedTex;  // keep the memory to look at it
    const engine::Ptr<TextureLoader> loaderHandle(loader);
    engine::Object::Destroy(loader->gameObject());
    Step();
    // Destroyed from the loader's own destruction, so at the end of the frame after.
    ASSERT_FALSE(loaderHandle);
    Step();
    EXPECT_FALSE(texture);
}

// Adds a preloader with a "hub" group of three assets, the last of which does not decode, and an
// "empty" group. Each completion is noted together with the number of frames finished before it.
class TexturePreloaderTest : public TextureLoaderTest {
protected:
    TexturePreloader* Preloader() {
        auto* go = engine::GameObject::Create("preloader");
        auto* p = go->AddComponent<TexturePreloader>();
        TextureLoader::PreloadGroup group;
        group.name = "hub";
        // The braces copy the shared pointers only for the loop; the raw pointers stored in the
        // items stay valid because the fixture's members own the assets.
        for (const auto& asset : {wide, tall, junk}) {
            TextureLoader::PreloadItem item;
            item.bytesAsset = asset.get();
            group.list.m_TextureItems.push_back(item);
        }
        p->m_TexPreloadGroups.push_back(group);
        p->m_TexPreloadGroups.push_back(TextureLoader::PreloadGroup{"empty", {}});
        p->onLoadComplete().AddListener(
            [this](const std::string& name) { completions.push_back(name + "@" + std::to_string(frames)); });
        return p;
    }
    void StepCounting(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            // Counted after the Step, so something reported during the third Step is stamped with
            // 2.
            ++frames;
        }
    }
    // Its height of 64 differs from the 16 of the wide asset, so a mix-up in the cache would show.
    std::shared_ptr<engine::TextAsset> tall = std::make_shared<engine::TextAsset>("tall", Png(8, 64));
    std::vector<std::string> completions;
    int frames = 0;
};

TEST_F(TexturePreloaderTest, AGroupLoadsOneItemAFrameAndReportsOnceAfterTheLast) {
    TexturePreloader* p = Preloader();
    p->LoadTextures("hub");
    // The first item is decoded inside the call, one more each frame.
    EXPECT_TRUE(p->HasCache(wide->GetInstanceID()));
    EXPECT_FALSE(p->HasCache(tall->GetInstanceID()));
    StepCounting(1);
    EXPECT_TRUE(p->HasCache(tall->GetInstanceID()));
    EXPECT_EQ(p->FetchTexture(tall->GetInstanceID())->height(), 64);
    EXPECT_NE(p->FetchSprite(tall->GetInstanceID()), nullptr);
    StepCounting(1);
    // The junk item has had its turn by now. Its failure does not stop the group, but the report
    // is still one frame away.
    EXPECT_TRUE(completions.empty());
    // The frame after the last item.
    StepCounting(1);
    // The call itself takes wide, step 1 takes tall and step 2 junk; step 3 reports while the
    // counter still reads 2, which gives "hub@2".
    EXPECT_EQ(completions, (std::vector<std::string>{"hub@2"}));
    StepCounting(3);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(p->HasCache(junk->GetInstanceID()));  // it did not decode

    // Loading again clears the caches and decodes anew.
    auto before = p->FetchTexture(wide->GetInstanceID());
    p->LoadTextures("hub");
    // The old texture is still held by `before`, so the new one cannot have been given the same
    // address and the inequality proves a new decode.
    EXPECT_NE(p->FetchTexture(wide->GetInstanceID()), before);
    // Only the first item is decoded inside the call; tall was dropped with the old cache and
    // waits for the next frame.
    EXPECT_FALSE(p->HasCache(tall->GetInstanceID()));

    // Empty and missing groups load nothing and report nothing.
    StepCounting(5);
    // The five frames let the reload above finish and report. Dropping that report leaves only the
    // two calls below to be judged.
    completions.clear();
    p->LoadTextures("empty");
    p->LoadTextures("nowhere");
    StepCounting(3);
    EXPECT_TRUE(completions.empty());
}

TEST_F(TexturePreloaderTest, UnloadingAGroupDestroysWhatItCached) {
    TexturePreloader* p = Preloader();
    p->LoadTextures("hub");
    // Three frames bring the group to its end, so no item is still waiting when it is unloaded.
    StepCounting(3);
    engine::Ptr<engine::Texture2D> texture(p->FetchTexture(wide->GetInstanceID()).get());
    // Holds the memory, so that the Ptr can turn false below only through destruction and not
    // because the last owner let go.
    auto keep = p->FetchTexture(wide->GetInstanceID());
    p->UnloadTextures("hub");
    // The cache entries are gone as soon as the call returns, while the texture is checked after a
    // frame, when its destruction has taken effect.
    EXPECT_FALSE(p->HasCache(wide->GetInstanceID()));
    EXPECT_EQ(p->FetchSprite(wide->GetInstanceID()), nullptr);
    StepCounting(1);
    EXPECT_FALSE(texture);
    p->UnloadTextures("nowhere");  // harmless
}

}  // namespace
