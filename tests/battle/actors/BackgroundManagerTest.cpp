#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "battle/actors/KQDayWater.h"
#include "battle/core/BattleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "foundation/ResourceManager.h"

namespace {

using Names = std::vector<std::string>;

// A stage whose event waves name parkour scenes.
class EventBattle : public battle_test::FakeBattleManager {
public:
    EventBattle() : FakeBattleManager(1) {}
    bool StageHasEvent() const override { return !events.empty(); }
    bool IsGuideStage() const override { return guide; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override {
        return events.empty() ? nullptr : &events;
    }
    std::vector<StageData::WaveConf> events;
    bool guide = false;
};

class BackgroundManagerTest : public map_test::MapContentTest {
protected:
    void SetUp() override {
        MapContentTest::SetUp();
        engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
        camGo->transform()->SetPosition({0.0f, 20.0f, 15.0f});
        camGo->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera_ = camGo->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::GameObject::Create("Background");
        go->AddComponent<BackgroundPool>();
        map_ = go->AddComponent<BackgroundManager>();
        map_->onMapTileChanged().AddListener([this] { ++tileEvents_; });
        settings_.mapSceneName = "map_sample_01";
        engine::Random::InitState(7);
    }

    void SetUpMap() {
        ASSERT_TRUE(Run(map_->InitAsync(&battle_, settings_, nullptr, 0)));
        ASSERT_FALSE(map_->mapLoadFailed);
        map_->SetBattlePlane(camera_, engine::Plane(engine::Vector3::up(), 0.0f));
    }

    Names Live() const {
        Names names;
        for (const auto& tile : map_->curTiles()) names.push_back(tile ? tile->resName : "<gone>");
        return names;
    }
    static Names NamesOf(const std::vector<engine::Ptr<BackgroundTile>>& tiles) {
        Names names;
        for (const auto& tile : tiles) names.push_back(tile->resName);
        return names;
    }
    // One frame of the stage: the map's update, then the engine's frame.
    void Frame(float dt = kFrame) {
        map_->UpdateState(dt, engine::Vector3::zero());
        Step(1, dt);
    }
    // Holds the map still at a mileage and runs one frame.
    void FrameAt(float mileage) {
        map_->overriedSpeed = 0.0f;
        map_->SetMileage(mileage);
        Frame();
    }
    // Frames at a mileage until a tile is laid: a draw that falls on a live tile lays nothing that frame.
    void LayAt(float mileage) {
        const int32_t index = map_->tileIndex;
        for (int i = 0; i < 30 && map_->tileIndex == index; ++i) FrameAt(mileage);
    }

    engine::Camera* camera_ = nullptr;
    BackgroundManager* map_ = nullptr;
    EventBattle battle_;
    MapSettings settings_;
    int tileEvents_ = 0;
};

TEST_F(BackgroundManagerTest, SetUpLoadsTheMapAndFilesItsTilesHidden) {
    SetUpMap();
    EXPECT_EQ(map_->mapScene.name(), "map_sample_01");
    ASSERT_TRUE(map_->tileRoot);
    EXPECT_EQ(map_->tileRoot->gameObject()->name(), "TileRoot");
    ASSERT_TRUE(map_->mainLight);
    EXPECT_EQ(map_->allLights.size(), 2u);
    EXPECT_EQ(map_->initTileName, "map_sample_01_init");
    EXPECT_EQ(NamesOf(map_->originTiles),
              (Names{"map_sample_01_init", "map_sample_01_a", "map_sample_01_b"}));
    EXPECT_EQ(NamesOf(map_->originBossLoopTiles), Names{"map_sample_01_boss_loop"});
    ASSERT_TRUE(map_->bossEnterTile);
    EXPECT_EQ(map_->bossEnterTile->resName, "map_sample_01_boss_enter");
    EXPECT_TRUE(map_->originParkourTiles.empty());
    for (const auto& tile : map_->originTiles) EXPECT_TRUE(tile->isReleased()) << tile->resName;
    EXPECT_EQ(map_->originTiles[1]->unitPlaces.size(), 2u);
    EXPECT_EQ(map_->originTiles[1]->itemPlaces.size(), 3u);
    ASSERT_TRUE(map_->oceanTileMaterial);
    EXPECT_EQ(map_->oceanTileMaterial, map_->originTiles[2]->tileSharedMaterial);
    EXPECT_EQ(map_->tileIndex, -1);
    EXPECT_FLOAT_EQ(map_->overriedSpeed, -1.0f);
    // The map's render settings are in; the map's water renders its refraction with its own fog and leaves
    // the global fog off from its first render on.
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.1f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor().g, 0.65f);
    ASSERT_TRUE(map_->dayWater);
    EXPECT_TRUE(map_->dayWater->userWaterFog);
    EXPECT_FALSE(engine::RenderSettings::fog());
    // The surprise anchor rides under the tile root; a stage without events gets no portal or parkour anchor.
    ASSERT_TRUE(map_->surpriseEvnPosNode);
    EXPECT_EQ(map_->surpriseEvnPosNode->parent(), map_->tileRoot.get());
    EXPECT_FALSE(map_->portalEvnPosNode);
    EXPECT_FALSE(map_->parkourTileNode);
    EXPECT_TRUE(map_->curTiles().empty());
}

TEST_F(BackgroundManagerTest, TilesAreLaidAtTheViewsFarEdgeAndRetiredPastItsBottom) {
    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_EQ(Live(), Names{"map_sample_01_init"});
    EXPECT_EQ(tileEvents_, 1);
    EXPECT_EQ(map_->curTiles().front()->index, 0);
    EXPECT_FLOAT_EQ(map_->curTileMileage, 40.0f);
    EXPECT_GT(map_->onMapTopBound.z, map_->mapBottomBound.z);

    // Stopped, nothing changes even when the view is not covered.
    map_->isRun = false;
    map_->SetMileage(20.0f);
    Frame();
    EXPECT_EQ(Live().size(), 1u);

    map_->isRun = true;
    // The next tile comes when the last one's far end is no more than the view + 6 ahead: 40 - m <= 36.
    FrameAt(3.9f);
    EXPECT_EQ(Live().size(), 1u);
    LayAt(4.0f);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_EQ(map_->curTiles()[1]->index, 1);
    EXPECT_FLOAT_EQ(map_->curTiles()[1]->transform()->localPosition().z, 40.0f);
    EXPECT_FALSE(map_->curTiles()[1]->isReleased());

    // A tile whose far end is exactly at the bottom bound stays; strictly below, it goes.
    map_->mapBottomBound.z = 5.0f;
    const int before = tileEvents_;
    FrameAt(35.0f);
    EXPECT_EQ(Live().front(), "map_sample_01_init");
    FrameAt(35.5f);
    EXPECT_NE(Live().front(), "map_sample_01_init");
    EXPECT_TRUE(map_->originTiles[0]->isReleased());
    EXPECT_EQ(tileEvents_ - before, 1);
    EXPECT_TRUE(log().Contains("RemoveTile: map_sample_01_init"));
}

TEST_F(BackgroundManagerTest, EachFrameRetiresAtMostOneTileAndLaysAtMostOne) {
    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    map_->overriedSpeed = 40.0f;
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        const Names before = Live();
        const int events = tileEvents_;
        Frame();
        const Names after = Live();
        EXPECT_LE(tileEvents_ - events, 2);
        // Tiles lie end to end and no tile object is live twice.
        std::set<std::string> unique(after.begin(), after.end());
        EXPECT_EQ(unique.size(), after.size());
        for (size_t k = 1; k < map_->curTiles().size(); ++k)
            EXPECT_FLOAT_EQ(map_->curTiles()[k]->transform()->localPosition().z,
                            map_->curTiles()[k - 1]->transform()->localPosition().z + 40.0f);
        most = std::max(most, after.size());
    }
    // Three ordinary tiles: never more than three live, and the map kept going.
    EXPECT_LE(most, 3u);
    EXPECT_GE(map_->tileIndex, 8);  // 400 units of 40-unit tiles, less the draws that fell on live tiles
    EXPECT_NEAR(map_->currMileage, 600 * kFrame * 40.0f, 0.05f);
}

TEST_F(BackgroundManagerTest, TheBossEnterTileComesOnceThenOnlyBossLoopTiles) {
    SetUpMap();
    EXPECT_FALSE(map_->UseBossSpecialTile());
    map_->useBossSpecialTile = true;
    EXPECT_TRUE(map_->UseBossSpecialTile());

    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    EXPECT_FLOAT_EQ(map_->GetFirstBossTilePosZ(), 40.0f);  // where the next tile goes
    map_->isInBossTile = true;
    FrameAt(4.0f);
    EXPECT_EQ(Live().back(), "map_sample_01_boss_enter");
    EXPECT_FLOAT_EQ(map_->GetFirstBossTilePosZ(), 40.0f - 4.0f);
    // The one boss-loop tile: once it is live a draw that falls on it lays nothing.
    FrameAt(44.0f);
    EXPECT_EQ(Live().back(), "map_sample_01_boss_loop");
    FrameAt(84.0f);
    EXPECT_EQ(Live().back(), "map_sample_01_boss_loop");
    const Names live = Live();
    EXPECT_LE(std::count(live.begin(), live.end(), std::string("map_sample_01_boss_enter")), 1);

    // A stage that wants boss tiles on a map without any is told so and keeps the ordinary ones.
    map_->bossEnterTile = nullptr;
    map_->originBossLoopTiles.clear();
    EXPECT_FALSE(map_->UseBossSpecialTile());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Boss"));
}

TEST_F(BackgroundManagerTest, TheOceanMaterialFollowsTheSpeedAndTheStoppedMapStandsStill) {
    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    engine::Material* ocean = map_->oceanTileMaterial.get();
    // The first tile step of InitTiles already fed one frame at the rule speed.
    const float first = ocean->GetFloat("_overallOffsetY");
    EXPECT_NEAR(first, kFrame * 0.8f, 1e-5f);
    map_->overriedSpeed = 2.0f;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(ocean->GetFloat("_tileMoveSpeed"), 2.0f);
    EXPECT_NEAR(ocean->GetFloat("_overallOffsetY"), first + 30 * kFrame * 2.0f, 1e-4f);
    EXPECT_NEAR(map_->currMileage, 30 * kFrame * 2.0f, 1e-4f);
    EXPECT_NEAR(map_->tileRoot->localPosition().z, -30 * kFrame * 2.0f, 1e-4f);

    map_->isRun = false;
    const float mileage = map_->currMileage;
    const float offset = ocean->GetFloat("_overallOffsetY");
    map_->Scroll(10.0f, 1.0f, 1.0f, 1.0f, 50.0f, nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(map_->currMileage, mileage);
    EXPECT_FLOAT_EQ(ocean->GetFloat("_overallOffsetY"), offset);
    EXPECT_FLOAT_EQ(map_->scrollParam.timer, 0.0f);
}

TEST_F(BackgroundManagerTest, TheCameraCullingResetWidensTheViewAndCountsTheMileageLower) {
    settings_.isNeedResetCameraCulling = true;
    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_FLOAT_EQ(map_->inViewSize, 32.0f);
    map_->isRun = true;
    LayAt(5.0f);
    EXPECT_FLOAT_EQ(map_->currMileage, 4.0f);
    // 40 - 4 <= 32 + 6: laid.
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(BackgroundManagerTest, ClearingForgetsTheMapAndASecondSetUpStartsAfresh) {
    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    LayAt(4.0f);
    ASSERT_EQ(Live().size(), 2u);
    engine::Scene scene = map_->mapScene;
    const int events = tileEvents_;
    map_->overriedSpeed = 3.0f;
    map_->Clear();
    EXPECT_EQ(tileEvents_ - events, 2);
    EXPECT_TRUE(map_->curTiles().empty());
    EXPECT_FALSE(map_->tileRoot);
    EXPECT_FALSE(map_->mainLight);
    EXPECT_TRUE(map_->allLights.empty());
    EXPECT_TRUE(map_->originTiles.empty());
    EXPECT_TRUE(map_->tileWeight.empty());
    EXPECT_EQ(map_->initTileName, "");
    EXPECT_FLOAT_EQ(map_->curTileMileage, 0.0f);
    EXPECT_FLOAT_EQ(map_->currMileage, 0.0f);
    EXPECT_FLOAT_EQ(map_->overriedSpeed, -1.0f);
    EXPECT_FALSE(BattleMapLoader::GetCurrScene().IsValid());
    Step(5);
    EXPECT_FALSE(scene.IsValid());
    ASSERT_EQ(layer_->unloadedScenes.size(), 1u);

    SetUpMap();
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_EQ(Live(), Names{"map_sample_01_init"});
    EXPECT_EQ(map_->tileWeight.size(), 3u);
    EXPECT_EQ(map_->curTiles().front()->index, 0);  // a set-up numbers the tiles afresh
}

TEST_F(BackgroundManagerTest, WeightsOfZeroOrLessCountAsOne) {
    SetUpMap();
    map_->originTiles[1]->randomWeight = 0;
    map_->originTiles[2]->randomWeight = -3;
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_EQ(map_->tileWeight, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(map_->bossLoopTileWeight, (std::vector<int32_t>{1}));
}

TEST_F(BackgroundManagerTest, AMapThatCannotBeFlownReportsItAndTheSetUpStillEnds) {
    settings_.mapSceneName = "no_such_map";
    ASSERT_TRUE(Run(map_->InitAsync(&battle_, settings_, nullptr, 0)));
    EXPECT_TRUE(map_->mapLoadFailed);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "no_such_map"));

    settings_.mapSceneName = "map_sample_01";
    layer_->failScenes.insert("StageScenes/map_sample_01");
    ASSERT_TRUE(Run(map_->InitAsync(&battle_, settings_, nullptr, 0)));
    EXPECT_TRUE(map_->mapLoadFailed);
    map_->InitTiles(0.0f, 30.0f);  // nothing to lay, nothing breaks
    EXPECT_TRUE(map_->curTiles().empty());
}

// Scenery whose template is missing is logged and left out; the set-up carries on.
TEST_F(BackgroundManagerTest, MissingSceneryTemplatesAreLoggedAndLeftOut) {
    map_->entranceEvnName = "no_entrance";
    map_->portalEvnName = "no_portal";
    settings_.envResList = {"no_env"};
    SetUpMap();
    EXPECT_FALSE(map_->entranceEvn);
    EXPECT_FALSE(map_->portalEvn);
    EXPECT_TRUE(map_->waveEnvDatas.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "EnvEffect/no_entrance"));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "EnvEffect/no_env"));
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_EQ(Live(), Names{"map_sample_01_init"});
}

// A map scene without an initial tile never lays its first tile.
TEST_F(BackgroundManagerTest, WithoutAnInitialTileNothingIsLaid) {
    SetUpMap();
    map_->initTileName.clear();
    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(map_->curTiles().empty());
    EXPECT_FLOAT_EQ(map_->curTileMileage, 0.0f);
}

// A parkour scene loaded beside the map: a "ParkourTile" root with a tile, its background and a light.
class BackgroundManagerParkourTest : public BackgroundManagerTest {
protected:
    void SetUp() override {
        BackgroundManagerTest::SetUp();
        parkourScene_ = engine::SceneManager::CreateScene("parkour_test");
        engine::GameObject* root = engine::GameObject::Create("ParkourTile");
        auto* prefab =
            Veltrane::ResourceManager::LoadAsset<engine::GameObject>("Prefabs/Background/SampleParkourTile");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* tile = engine::Instantiate(prefab, root->transform());
        tile->SetName("parkour_tile_1");
        engine::GameObject* bg = engine::GameObject::Create("BackGround");
        bg->transform()->SetParent(root->transform(), false);
        bg->AddComponent<BattleEffect>();
        engine::GameObject* lights = engine::GameObject::Create("Light");
        lights->transform()->SetParent(root->transform(), false);
        parkourLight_ = lights->AddComponent<engine::Light>();
        engine::SceneManager::MoveGameObjectToScene(root, parkourScene_);
        StageData::WaveConf wave;
        wave.id = 9;
        wave.event_id = 1;
        wave.battleEventConf.tile_scene_name = "parkour_test";
        battle_.events.push_back(wave);
    }
    engine::Scene parkourScene_;
    engine::Light* parkourLight_ = nullptr;
};

TEST_F(BackgroundManagerParkourTest, AParkourWaveLaysItsScenesTileThatRidesWithTheMap) {
    SetUpMap();
    ASSERT_EQ(map_->parkourTileRootDic.count("parkour_test"), 1u);
    const BackgroundManager::ParkourScene& parkour = map_->parkourTileRootDic.at("parkour_test");
    ASSERT_EQ(parkour.parkourTiles.size(), 1u);
    EXPECT_EQ(parkour.parkourTiles[0]->resName, "parkour_tile_1");
    EXPECT_TRUE(parkour.parkourTiles[0]->isReleased());
    ASSERT_TRUE(parkour.background);
    EXPECT_FALSE(parkour.background->gameObject()->activeSelf());
    EXPECT_FALSE(parkourLight_->enabled());
    ASSERT_TRUE(map_->parkourTileNode);
    ASSERT_TRUE(map_->portalEvnPosNode);

    map_->InitTiles(0.0f, 30.0f);
    map_->isRun = true;
    LayAt(4.0f);
    ASSERT_EQ(Live().size(), 2u);

    map_->SetInParkourTile(true, &battle_.events[0]);
    EXPECT_TRUE(map_->isInParkourTile);
    EXPECT_TRUE(parkourLight_->enabled());
    for (const auto& light : map_->allLights) EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(parkour.background->gameObject()->activeSelf());
    map_->InitTiles(0.0f, 0.0f);
    EXPECT_EQ(Live(), Names{"parkour_tile_1"});
    EXPECT_EQ(map_->curParkourTile.get(), parkour.parkourTiles[0].get());
    EXPECT_TRUE(map_->isParkourTileShown);
    // The runner starts at the first jump end point.
    ASSERT_FALSE(map_->curParkourTile->jumpEndPointList.empty());

    // In the parkour tile nothing else is laid, and the tile follows its anchor under the moving root.
    map_->overriedSpeed = 5.0f;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_NEAR(map_->curParkourTile->transform()->position().z, map_->parkourTileNode->position().z, 1e-4f);
    EXPECT_FLOAT_EQ(map_->currSpeed(), 5.0f);

    map_->SetInParkourTile(false, &battle_.events[0]);
    map_->InitTiles(0.0f, 30.0f);
    EXPECT_EQ(Live(), Names{"map_sample_01_init"});
    EXPECT_FALSE(parkourLight_->enabled());
    for (const auto& light : map_->allLights) EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(parkour.background->gameObject()->activeSelf());

    // The registry survives clearing: the parkour scenes stay loaded for the run.
    map_->Clear();
    EXPECT_EQ(map_->parkourTileRootDic.count("parkour_test"), 1u);
}

TEST_F(BackgroundManagerParkourTest, TheGuideStageUsesTheMapsOwnParkourTilesAndHasNoneHere) {
    battle_.guide = true;
    SetUpMap();
    EXPECT_FALSE(map_->parkourTileNode);
    map_->SetInParkourTile(true, &battle_.events[0]);
    map_->InitTiles(0.0f, 0.0f);
    EXPECT_TRUE(map_->curTiles().empty());
    EXPECT_FALSE(map_->isParkourTileShown);
}

}  // namespace
