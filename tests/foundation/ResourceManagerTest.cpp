/*
 * Tests the resource manager as a front for an exchangeable asset layer. A recording layer notes
 * each key, atlas, scene or object it is asked about, so the tests can see how requests are
 * translated on the way through. The layer is shared static state: the fixture installs a fresh
 * one for each test, and some tests swap it or remove it to check the fallback answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/DataCarrier.h"
#include "foundation/GameUtil.h"
#include "foundation/ResourceManager.h"
#include "support/EngineFixture.h"

using Veltrane::ResourceManager;

namespace {

// A layer that knows one template and records what it was asked.
class RecordingLayer : public Veltrane::IAssetLayer {
public:
    explicit RecordingLayer(engine::GameObject* prefab) : prefab_(prefab) {}
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        // Recorded before the lookup, so failed requests show up in the list too.
        loads.emplace_back(key);
        if (key != "Prefabs/Box" || !prefab_) return nullptr;
        // The acceptor turns the template into the object the caller wants, or into null. Without
        // one the template itself is returned.
        return accept ? accept(prefab_.get()) : prefab_.get();
    }
    void UnloadAsset(const engine::Object* asset) override { unloads.push_back(asset); }
    engine::Sprite* LoadSpriteFromAtlas(std::string_view atlas, std::string_view sprite) override {
        sprites.push_back(std::string(atlas) + "|" + std::string(sprite));
        return nullptr;
    }
    bool ContainsKey(std::string_view key) override {
        keys.emplace_back(key);
        // Exactly one bracketed key exists, which lets the tests see both a hit and a miss.
        return key == "UI/Atlas/Icons[coin]";
    }
    std::vector<std::string> loads, sprites, keys;
    std::vector<const engine::Object*> unloads;

private:
    // An engine handle, so the check in LoadAsset can notice when the template has been destroyed.
    engine::Ptr<engine::GameObject> prefab_;
};

class ResourceManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the template below is an engine object.
        EngineTest::SetUp();
        prefab_ = engine::GameObject::CreateTemplate("Box");
        prefab_->AddComponent<DataCarrier>();
        // The fixture keeps its own reference, so the records stay readable after the manager is
        // given another layer.
        layer_ = std::make_shared<RecordingLayer>(prefab_);
        ResourceManager::SetAssetLayer(layer_);
    }
    engine::GameObject* prefab_ = nullptr;
    std::shared_ptr<RecordingLayer> layer_;
};

// A full sprite path and the two pieces expected from it.
struct SplitCase {
    const char* full;
    const char* atlas;
    const char* sprite;
};

TEST_F(ResourceManagerTest, SpritePathsSplitAtTheLastSlash) {
    // Only the last slash divides, so earlier ones stay in the atlas path. A trailing slash gives
    // an empty sprite name, and a path without a slash gives an empty atlas.
    const SplitCase cases[] = {
        {"UI/Atlas/Icons/coin", "UI/Atlas/Icons", "coin"},
        {"Icons/coin", "Icons", "coin"},
        {"Icons/", "Icons", ""},
        {"coin", "", "coin"},
    };
    for (const SplitCase& c : cases) {
        std::string atlas, sprite;
        ResourceManager::SplitAtlasedSpritePath(c.full, atlas, sprite);
        EXPECT_EQ(atlas, c.atlas) << c.full;
        EXPECT_EQ(sprite, c.sprite) << c.full;
    }
}

TEST_F(ResourceManagerTest, AtlasedSpritesAreAskedForByAtlasAndBracketedName) {
    // The one-argument form splits the path and then asks for the same atlas[sprite] key as the
    // two-argument form.
    EXPECT_TRUE(ResourceManager::ContainsAtlasedSprite("UI/Atlas/Icons/coin"));
    EXPECT_FALSE(ResourceManager::ContainsAtlasedSprite("UI/Atlas/Icons", "gem"));
    EXPECT_EQ(layer_->keys, (std::vector<std::string>{"UI/Atlas/Icons[coin]", "UI/Atlas/Icons[gem]"}));

    ResourceManager::LoadAtlasedSprite("UI/Atlas/Icons/coin");
    // Loading passes atlas and sprite as two separate arguments. The bar comes from the recording
    // layer.
    EXPECT_EQ(layer_->sprites, std::vector<std::string>{"UI/Atlas/Icons|coin"});
}

TEST_F(ResourceManagerTest, TypedLoadsAnswerTheTemplatesComponentAndUnloadTheTemplate) {
    auto* carrier = ResourceManager::LoadAsset<DataCarrier>("Prefabs/Box");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->gameObject(), prefab_);
    // The key is found, but the template has no camera, so the typed load answers null.
    EXPECT_EQ(ResourceManager::LoadAsset<engine::Camera>("Prefabs/Box"), nullptr);
    // The component is handed back, yet the layer must receive the game object that owns it, as
    // that is what it loaded.
    ResourceManager::UnloadAsset(carrier);
    EXPECT_EQ(layer_->unloads, std::vector<const engine::Object*>{prefab_});
}

TEST_F(ResourceManagerTest, InstancesOfTemplatesLandInTheSceneAndMissingOnesAreNone) {
    engine::Transform* instance = ResourceManager::GetUIPrefabInstance("Prefabs/Box");
    ASSERT_NE(instance, nullptr);
    // The copy must be an ordinary scene object, distinct from the template it was made from.
    EXPECT_FALSE(instance->gameObject()->isTemplate());
    EXPECT_NE(instance->gameObject(), prefab_);

    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* child = Veltrane::GameUtil::CreatePrefab("Prefabs/Box", parent->transform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    // A missing template gives null even with a valid parent, so callers have to check the result.
    EXPECT_EQ(Veltrane::GameUtil::CreatePrefab("Prefabs/Missing", parent->transform()), nullptr);
}

// Scene loads go to the layer with their mode, activation and priority; a layer that has no scenes, like
// no layer at all, answers a load that is already done and failed, so nobody waits on it for ever.
TEST_F(ResourceManagerTest, SceneLoadsGoToTheLayerOrFinishAsFailed) {
    // Adds scene support to the recording layer. Its operations are returned unfinished, which
    // sets them apart from the manager's own finished answers.
    struct SceneLayer : RecordingLayer {
        using RecordingLayer::RecordingLayer;
        std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(std::string_view key,
                                                                   engine::LoadSceneMode mode, bool activate,
                                                                   int32_t priority) override {
            loads.push_back(std::string(key) + "|" + std::to_string(static_cast<int>(mode)) + "|" +
                            std::to_string(activate) + "|" + std::to_string(priority));
            return std::make_shared<engine::SceneLoadOperation>();
        }
        std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(engine::Scene scene) override {
            unloadedHandles.push_back(scene.handle());
            return std::make_shared<engine::AsyncOperation>();
        }
        std::vector<int32_t> unloadedHandles;
    };
    auto scenes = std::make_shared<SceneLayer>(prefab_);
    ResourceManager::SetAssetLayer(scenes);
    auto pending = ResourceManager::LoadSceneAsync("StageScenes/Map");
    EXPECT_FALSE(pending->isDone());
    // The call names only the scene, so mode 1, activation on and priority 100 are the defaults
    // that reach the layer.
    EXPECT_EQ(scenes->loads, std::vector<std::string>{"StageScenes/Map|1|1|100"});
    EXPECT_FALSE(ResourceManager::UnloadSceneAsync(engine::Scene(7))->isDone());
    // The handle number shows that the same scene was passed through.
    EXPECT_EQ(scenes->unloadedHandles, std::vector<int32_t>{7});

    // The recording layer has no scenes of its own.
    ResourceManager::SetAssetLayer(layer_);
    auto refused = ResourceManager::LoadSceneAsync("StageScenes/Map");
    EXPECT_TRUE(refused->isDone());
    // Done and failed are separate flags: a waiting caller stops on the first and must read the
    // second to learn that no scene was loaded.
    EXPECT_TRUE(refused->failed);
    EXPECT_FALSE(refused->scene.IsValid());
    EXPECT_TRUE(ResourceManager::UnloadSceneAsync(engine::Scene(7))->isDone());
    // The error names the requested scene, so the log shows which load was refused.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "StageScenes/Map"));

    // With no layer at all the answers are the same: finished at once, and failed for the load.
    ResourceManager::SetAssetLayer(nullptr);
    auto none = ResourceManager::LoadSceneAsync("StageScenes/Map");
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->failed);
    EXPECT_TRUE(ResourceManager::UnloadSceneAsync(engine::Scene(7))->isDone());
}

TEST(ResourceManagerWithoutLayerTest, SaysWhyAndAnswersNone) {
    engine::LogCapture log;
    // Cleared explicitly, because the layer is static and one from an earlier test could still be
    // installed.
    ResourceManager::SetAssetLayer(nullptr);
    EXPECT_EQ(ResourceManager::LoadAsset("anything"), nullptr);
    // A null result alone would look like a missing asset, so the log has to give the real reason.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no asset layer"));
}

}  // namespace
