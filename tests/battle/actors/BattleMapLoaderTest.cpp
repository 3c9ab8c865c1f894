/*
 * Loads the sample map through the static BattleMapLoader and checks its scene handle, lighting,
 * roots, progress reports, refusal of a second load, failure and teardown. A test gets the map
 * record from LoadMapData, runs the LoadMapAsync coroutine to its end, then queries the loader.
 * The loader holds one current map in static state, and layer_ records scene loads and unloads and
 * can be told to fail a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/RecordingProgress.h"
#include "MapTestSupport.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "foundation/ProgressCollection.h"

namespace {

using engine::RenderSettings;

class BattleMapLoaderTest : public map_test::MapContentTest {
protected:
    // Uses EXPECT because the fatal ASSERT macros can only be used in functions returning void.
    // The result may therefore be null, and callers that read it check it first.
    BattleMapData* SampleMap() {
        BattleMapData* data = BattleMapLoader::LoadMapData("map_sample_01");
        EXPECT_NE(data, nullptr);
        return data;
    }
};

TEST_F(BattleMapLoaderTest, TheSampleMapLoadsAdditivelyWithItsLightingAndRoots) {
    BattleMapData* data = SampleMap();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->sceneName, "map_sample_01");
    // The counter is a running total, so the test compares it with its value before the load.
    const int32_t giBefore = engine::DynamicGI::updateEnvironmentCount();
    battle_test::RecordingProgress progress;
    ASSERT_TRUE(Run(BattleMapLoader::LoadMapAsync(data, &progress, 8)));

    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 120.0f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.1f);
    EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Flat);
    EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), giBefore + 1);

    ASSERT_EQ(layer_->sceneLoads.size(), 1u);
    EXPECT_EQ(layer_->sceneLoads[0].key, "StageScenes/map_sample_01");
    EXPECT_EQ(layer_->sceneLoads[0].loadMode, engine::LoadSceneMode::Additive);
    EXPECT_TRUE(layer_->sceneLoads[0].activateOnLoad);
    EXPECT_EQ(layer_->sceneLoads[0].priority, 100);
    ASSERT_FALSE(progress.reports.empty());
    // The load's fraction over 0.9, on the given segment, never past 1.
    for (const auto& report : progress.reports) {
        EXPECT_EQ(report.segment, 8);
        EXPECT_GE(report.value, 0.0f);
        // 0.45 over 0.9 gives 0.5, but a finished load's 1.0 would give 1.11 without a cap.
        EXPECT_LE(report.value, 1.0f);
    }

    engine::Scene scene = BattleMapLoader::GetCurrScene();
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.name(), "map_sample_01");
    EXPECT_FALSE(BattleMapLoader::isLoading());
    ASSERT_NE(BattleMapLoader::GetTileRoot(), nullptr);
    EXPECT_EQ(BattleMapLoader::GetTileRoot()->gameObject()->name(), "TileRoot");
    ASSERT_NE(BattleMapLoader::GetMainLight(), nullptr);
    EXPECT_EQ(BattleMapLoader::GetMainLight()->gameObject()->name(), "PlaneLight");
    const auto* lights = BattleMapLoader::GetAllLights();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->size(), 2u);
    // The list is rebuilt on each call, not added to.
    EXPECT_EQ(BattleMapLoader::GetAllLights()->size(), 2u);
}

TEST_F(BattleMapLoaderTest, ASecondLoadWhileOneRunsEndsAtOnceAndLoadsNothing) {
    BattleMapData* data = SampleMap();
    ASSERT_NE(data, nullptr);
    // The flag is shared with the wrapping coroutine, so it stays valid whichever of the two ends
    // first.
    auto firstDone = std::make_shared<bool>(false);
    host_->StartCoroutine(Wrap(BattleMapLoader::LoadMapAsync(data, nullptr, 0), firstDone));
    // The loading flag is already set before any frame has been stepped here, which is what makes
    // the next call a refused one.
    EXPECT_TRUE(BattleMapLoader::isLoading());
    EXPECT_TRUE(Run(BattleMapLoader::LoadMapAsync(data, nullptr, 0), 1));
    // The bound of 50 frames turns a load that never ends into a failure instead of a hang.
    for (int i = 0; i < 50 && !*firstDone; ++i) Step();
    EXPECT_TRUE(*firstDone);
    EXPECT_EQ(layer_->sceneLoads.size(), 1u);
}

TEST_F(BattleMapLoaderTest, DestroyingTheMapForgetsItAtOnceAndUnloadsItInTheBackground) {
    // Without a scene nothing is unloaded.
    BattleMapLoader::DestroyCurrMap(true);
    Step(3);
    EXPECT_TRUE(layer_->unloadedScenes.empty());

    ASSERT_TRUE(Run(BattleMapLoader::LoadMapAsync(SampleMap(), nullptr, 0)));
    // The handle is copied first, since the loader gives up its own at once while the scene itself
    // lives on for some frames.
    engine::Scene scene = BattleMapLoader::GetCurrScene();
    ASSERT_NE(BattleMapLoader::GetTileRoot(), nullptr);
    BattleMapLoader::DestroyCurrMap(true);
    EXPECT_FALSE(BattleMapLoader::GetCurrScene().IsValid());
    EXPECT_EQ(BattleMapLoader::GetTileRoot(), nullptr);
    EXPECT_EQ(BattleMapLoader::GetMainLight(), nullptr);
    EXPECT_EQ(BattleMapLoader::GetAllLights(), nullptr);
    EXPECT_EQ(BattleMapLoader::GetDayWater(), nullptr);
    EXPECT_TRUE(scene.IsValid());  // still there until the unload finishes
    Step(5);
    ASSERT_EQ(layer_->unloadedScenes.size(), 1u);
    EXPECT_EQ(layer_->unloadedScenes[0], scene);
    EXPECT_FALSE(scene.IsValid());
}

TEST_F(BattleMapLoaderTest, AFailedLoadIsLoggedAndEndsWithoutAScene) {
    layer_->failScenes.insert("StageScenes/map_sample_01");
    // The coroutine still runs to its end on failure and clears the loading flag; a flag left set
    // would block the later load.
    ASSERT_TRUE(Run(BattleMapLoader::LoadMapAsync(SampleMap(), nullptr, 0)));
    EXPECT_FALSE(BattleMapLoader::isLoading());
    EXPECT_FALSE(BattleMapLoader::GetCurrScene().IsValid());
    EXPECT_EQ(BattleMapLoader::GetTileRoot(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "StageScenes/map_sample_01"));

    EXPECT_EQ(BattleMapLoader::LoadMapData("no_such_map"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "StageScenes/no_such_map_MapData"));
    // A load after the failed one goes ahead.
    layer_->failScenes.clear();
    ASSERT_TRUE(Run(BattleMapLoader::LoadMapAsync(SampleMap(), nullptr, 0)));
    EXPECT_TRUE(BattleMapLoader::GetCurrScene().IsValid());
}

// Roots are matched by exact name, and a scene without a tile root is searched again on each call.
TEST_F(BattleMapLoaderTest, RootsAreFoundByExactNameAndSearchedAgainWhileMissing) {
    ASSERT_TRUE(Run(BattleMapLoader::LoadMapAsync(SampleMap(), nullptr, 0)));
    engine::Scene scene = BattleMapLoader::GetCurrScene();
    engine::Transform* root = BattleMapLoader::GetTileRoot();
    ASSERT_NE(root, nullptr);
    // Immediate destruction makes the root missing before the next line asks, so the loader must
    // notice that a root it has already found is gone.
    engine::Object::DestroyImmediate(root->gameObject());
    EXPECT_EQ(BattleMapLoader::GetTileRoot(), nullptr);
    // TileRoots begins with the wanted name, so a prefix match would accept it.
    engine::GameObject* near = engine::GameObject::Create("TileRoots");
    engine::SceneManager::MoveGameObjectToScene(near, scene);
    EXPECT_EQ(BattleMapLoader::GetTileRoot(), nullptr);
    engine::GameObject* exact = engine::GameObject::Create("TileRoot");
    engine::SceneManager::MoveGameObjectToScene(exact, scene);
    EXPECT_EQ(BattleMapLoader::GetTileRoot(), exact->transform());

    // This light hangs on a separate root, and the count stays 2, so the loader does not simply
    // gather every light in the scene.
    engine::GameObject* moreLights = engine::GameObject::Create("Lights");
    moreLights->AddComponent<engine::Light>();
    engine::SceneManager::MoveGameObjectToScene(moreLights, scene);
    EXPECT_EQ(BattleMapLoader::GetAllLights()->size(), 2u);
}

}  // namespace
