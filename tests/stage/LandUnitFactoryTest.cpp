#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/actors/FighterAddOns.h"
#include "battle/actors/LandRoot.h"
#include "battle/core/BattleCoreTypes.h"
#include "battle/core/BattleUnitAI.h"
#include "config/ConfigTestSupport.h"
#include "config/IBattleAttr.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "foundation/FoundationTypes.h"
#include "stage/LandUnitFactory.h"
#include "stage/TileUnitTestSupport.h"

namespace {

using Veltrane::Data::BattleData;
using namespace tile_unit_test;

constexpr int32_t kLandPlace = static_cast<int32_t>(AttrSource::LandPlace);

std::vector<const BattleAttr*> PlaceAttrs(BattleUnit* unit) {
    std::vector<const BattleAttr*> coll;
    unit->battleAttrColl().GetAttrs(kLandPlace, coll);
    return coll;
}

class LandUnitFactoryTest : public FactoryTest<LandUnitFactory> {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        Wave().landBatchTriggerWeight = {{1, 100}};
        config.table->landBatchDic.insert_or_assign(1, Batch(1, "Turret"));
        config.table->landBatchDic.insert_or_assign(2, Batch(2, "Bunker", false, true));
    }
    void Triggers(std::vector<StageData::LandBatchTrigger> triggers) {
        config.table->landBatchTriggers = std::move(triggers);
    }
};

TEST_F(LandUnitFactoryTest, ANewTileGetsOneSleepingUnitOnEachPlaceItsTriggersName) {
    StageData::LandBatchTrigger strong = Trigger("tA", 1, 1, 1);
    strong.placeBattleAttr = BattleAttr();
    strong.placeBattleAttr->SetDHpMAXP(0.5f);
    Triggers({strong, Trigger("tA", 2, 1, 1), Trigger("tB", 3, 1, 1), Trigger("tA", 3, 1, 1, kStage + 1)});
    factory.InitWave();
    EXPECT_TRUE(factory.waveRunning());
    EXPECT_TRUE(creator.made.empty());

    PlaceLayout scaled{1};
    scaled.scale = {2.0f, 2.0f, 2.0f};
    PlaceLayout parented{2};
    parented.parent = true;
    parented.scale = {3.0f, 3.0f, 3.0f};
    BackgroundTile* tile = Tile("tA", 0, {scaled, parented, PlaceLayout{3}});
    map.Lay(tile);

    // Place 3 has a trigger only on another tile and another stage.
    ASSERT_EQ(creator.made.size(), 2u);
    ASSERT_EQ(factory.batchInfoDic.size(), 1u);
    EXPECT_EQ(factory.batchInfoDic.find(0)->second.size(), 2u);
    EXPECT_EQ(Sleeping(0, 3), nullptr);
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        BattleUnit* unit = Sleeping(0, id);
        ASSERT_NE(unit, nullptr);
        engine::Transform* place = tile->unitPlaces[static_cast<size_t>(id - 1)]->transform();
        EXPECT_EQ(unit->gameObject()->name(), "Turret");
        EXPECT_EQ(unit->level(), 4);
        EXPECT_EQ(unit->objId(), BattleObjectId::Null());
        EXPECT_EQ(unit->unitProperty().type, 1);
        EXPECT_EQ(unit->unitProperty().branch, 2);
        EXPECT_FALSE(unit->unitProperty().notCounted);
        EXPECT_FALSE(unit->isActive());
        EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Prepare);
        EXPECT_LT(engine::Vector3::Distance(unit->transform()->position(), place->position()), 1e-4f);
        EXPECT_GT(engine::Quaternion::Dot(unit->transform()->rotation(), place->rotation()), 0.9999f);
        const LandBatchInfo& info = factory.batchInfoDic.find(0)->second.find(id)->second;
        EXPECT_EQ(info.tileResName, "tA");
        EXPECT_EQ(info.place.get(), tile->unitPlaces[static_cast<size_t>(id - 1)].get());
        EXPECT_EQ(info.bath->id, 1);
        EXPECT_EQ(info.path, nullptr);
    }
    // Under the ground root with the place's scale, or under a place that wants its unit as a child.
    BattleUnit* loose = Sleeping(0, 1);
    BattleUnit* child = Sleeping(0, 2);
    EXPECT_EQ(loose->transform()->parent(), screen.landRoot);
    EXPECT_EQ(loose->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(child->transform()->parent(), tile->unitPlaces[1]->transform());
    EXPECT_EQ(child->transform()->localScale(), engine::Vector3::one());
    // The trigger's place set, under the ground-place source.
    ASSERT_EQ(PlaceAttrs(loose).size(), 1u);
    EXPECT_FLOAT_EQ(PlaceAttrs(loose)[0]->dHpMAXP(), 0.5f);
    EXPECT_TRUE(PlaceAttrs(child).empty());
}

TEST_F(LandUnitFactoryTest, TheGroupIsDrawnByWeightAmongTheGroupsTheTileHasTriggersFor) {
    // Group 9 has no trigger on this tile: trimmed away, it would otherwise win nearly every draw.
    Wave().landBatchTriggerWeight = {{9, 1000}, {1, 1}, {2, 3}};
    Triggers({Trigger("tA", 1, 1, 1), Trigger("tA", 1, 2, 2), Trigger("tZ", 1, 9, 1)});
    factory.InitWave();
    std::map<std::string, int> byName;
    for (int32_t i = 0; i < 200; ++i) map.Lay(Tile("tA", i, {PlaceLayout{1}}));
    for (BattleUnit* unit : creator.made) ++byName[unit->gameObject()->name()];
    EXPECT_EQ(byName["Turret"] + byName["Bunker"], 200);
    EXPECT_NEAR(byName["Bunker"], 150, 30);
}

TEST_F(LandUnitFactoryTest, OnlyPlacesWhoseStartLiesAboveTheTopOfTheViewAreFilled) {
    Triggers({Trigger("tA", 1, 1, 1), Trigger("tA", 2, 1, 2)});
    factory.InitWave();
    struct Case {
        float placeZ;
        bool withPath;  // a walking batch on a place whose one path starts at z = 20
        bool filled;
    };
    const std::vector<Case> cases = {
        {20.0f, false, true}, {10.5f, false, true}, {10.0f, false, false},  // y = 1 is the edge itself
        {0.0f, false, false}, {0.0f, true, true},   {30.0f, true, true},
    };
    int32_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        PlaceLayout layout{c.withPath ? 2 : 1, c.placeZ};
        if (c.withPath) layout.paths = {Path({2.0f, 0.0f, 20.0f})};
        map.Lay(Tile("tA", index, {layout}));
        EXPECT_EQ(Sleeping(index, layout.id) != nullptr, c.filled);
        ++index;
    }

    // A tile seen with its places in view stays empty, even once they are above it again.
    BackgroundTile* late = map.tiles[3];
    late->unitPlaces[0]->transform()->SetPosition({1.0f, 0.0f, 50.0f});
    map.Lay(Tile("tA", index, {}));
    EXPECT_EQ(Sleeping(3, 1), nullptr);
    EXPECT_EQ(factory.batchInfoDic.count(3), 1u);
}

TEST_F(LandUnitFactoryTest, AWalkingBatchTakesOneOfThePlacesPathsAndAStayBatchNone) {
    Triggers({Trigger("tA", 1, 1, 2), Trigger("tA", 2, 1, 1)});
    creator.autoOrientation = true;
    factory.InitWave();
    PlaceLayout walker{1};
    walker.paths = {Path({5.0f, 0.0f, 30.0f}), Path({-5.0f, 0.0f, 40.0f})};
    PlaceLayout stayer{2};
    stayer.paths = walker.paths;
    BackgroundTile* tile = Tile("tA", 0, {walker, stayer});
    map.Lay(tile);

    const LandBatchInfo& walking = factory.batchInfoDic.find(0)->second.find(1)->second;
    ASSERT_NE(walking.path, nullptr);
    EXPECT_TRUE(walking.path == walker.paths[0] || walking.path == walker.paths[1]);
    BattleUnit* walkerUnit = walking.battleUnit.get();
    const engine::Vector3 start = walking.path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    EXPECT_LT(engine::Vector3::Distance(walkerUnit->transform()->position(), start), 1e-4f);
    // An orienting unit faces along its path; the path runs along +x.
    EXPECT_GT(engine::Quaternion::Dot(
                  walkerUnit->transform()->rotation(),
                  walking.path->GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop)),
              0.9999f);

    const LandBatchInfo& staying = factory.batchInfoDic.find(0)->second.find(2)->second;
    EXPECT_EQ(staying.path, nullptr);
    EXPECT_LT(engine::Vector3::Distance(staying.battleUnit->transform()->position(),
                                        tile->unitPlaces[1]->transform()->position()),
              1e-4f);

    // Awake, each walks its own path (or none) once and never leaves on its own.
    screen.screenTopZ = 100.0f;
    BattleUnit* stayerUnit = staying.battleUnit.get();
    std::shared_ptr<const engine::VertexPath> chosen = walking.path;
    factory.Update(0.0f);
    for (BattleUnit* unit : {walkerUnit, stayerUnit}) {
        auto* ai = dynamic_cast<StandardUnitAI*>(unit->AI());
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->data->walkType, engine::EndOfPathInstruction::Stop);
        EXPECT_EQ(ai->data->walkCD, (std::vector<float>{0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(ai->during(), -1.0f);
    }
    EXPECT_EQ(dynamic_cast<StandardUnitAI*>(walkerUnit->AI())->data->walkVertexPath, chosen);
    EXPECT_EQ(dynamic_cast<StandardUnitAI*>(stayerUnit->AI())->data->walkVertexPath, nullptr);
}

TEST_F(LandUnitFactoryTest, UnitsWakeInPoseAsTheyComeOnScreenAndAreThenForgotten) {
    Triggers({Trigger("tA", 1, 1, 1), Trigger("tA", 2, 1, 2)});
    factory.InitWave();
    map.Lay(Tile("tA", 0, {PlaceLayout{1, 20.0f}, PlaceLayout{2, 40.0f}}));
    BattleUnit* near = Sleeping(0, 1);
    BattleUnit* far = Sleeping(0, 2);
    ASSERT_TRUE(near && far);

    factory.Update(0.1f);
    EXPECT_FALSE(near->isActive());
    ASSERT_FALSE(screen.asked.empty());
    EXPECT_EQ(screen.asked[0], std::make_pair(true, true));

    screen.screenTopZ = 25.0f;
    factory.Update(0.1f);
    EXPECT_TRUE(near->isActive());
    EXPECT_EQ(near->GetCurState(), BattleUnit::State::Pose);
    EXPECT_EQ(Sleeping(0, 1), nullptr);
    EXPECT_EQ(Sleeping(0, 2), far);
    // Only the batch that shows its unit's information announces it.
    EXPECT_TRUE(launched.empty());

    // Not while the wave is finished, nor on a map without known tiles.
    screen.screenTopZ = 100.0f;
    factory.FinishWave(false);
    factory.Update(0.1f);
    EXPECT_FALSE(far->isActive());
    factory.SetWaveRunning(true);
    factory.Update(0.1f);
    EXPECT_TRUE(far->isActive());
    EXPECT_EQ(launched, std::vector<BattleUnit*>{far});
    EXPECT_TRUE(factory.batchInfoDic.find(0)->second.empty());
    screen.asked.clear();
    factory.Clear();
    factory.Update(0.1f);
    EXPECT_TRUE(screen.asked.empty());
}

TEST_F(LandUnitFactoryTest, BadPlacesStayEmptyAndTheOtherPlacesAndTilesAreStillFilled) {
    config.table->landBatchDic.insert_or_assign(3, Batch(3, "Ghost"));
    creator.missing = {"Ghost"};
    StageData::LandBatchTrigger noBatch = Trigger("tA", 5, 1, 1);
    noBatch.batchIDs.clear();
    // Two triggers for place 1: the first in table order wins.
    Triggers({Trigger("tA", 1, 1, 2), Trigger("tA", 1, 1, 1), Trigger("tA", 2, 1, 77), Trigger("tA", 3, 1, 3),
              Trigger("tA", 4, 1, 1), noBatch, Trigger("tEmpty", 1, 7, 1)});
    factory.InitWave();

    // Laid in one change: a tile without places and one without a group of the wave do not hold up the
    // tile after them.
    map.tiles = {
        Tile("tBare", 0, {}), Tile("tEmpty", 1, {PlaceLayout{1}}),
        Tile("tA", 2, {PlaceLayout{1}, PlaceLayout{2}, PlaceLayout{3}, PlaceLayout{4}, PlaceLayout{5}})};
    map.changed.Invoke();

    ASSERT_EQ(factory.batchInfoDic.size(), 3u);
    EXPECT_TRUE(factory.batchInfoDic.find(0)->second.empty());
    EXPECT_TRUE(factory.batchInfoDic.find(1)->second.empty());
    ASSERT_NE(Sleeping(2, 1), nullptr);
    EXPECT_EQ(Sleeping(2, 1)->gameObject()->name(), "Bunker");
    EXPECT_EQ(Sleeping(2, 2), nullptr);
    EXPECT_EQ(Sleeping(2, 3), nullptr);
    EXPECT_NE(Sleeping(2, 4), nullptr);
    EXPECT_EQ(Sleeping(2, 5), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not found LandBatchConf definition, factoryId=77."));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "names no batch"));

    // Weights that are all 0 draw no group: logged, the tile stays empty.
    Wave().landBatchTriggerWeight = {{1, 0}};
    map.Lay(Tile("tA", 3, {PlaceLayout{1}}));
    EXPECT_TRUE(factory.batchInfoDic.find(3)->second.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "every weight is 0"));
}

// The map as the scene holds it: a component, which the scene may destroy first.
class SceneMap : public engine::MonoBehaviour, public FakeMap {};

// A factory that outlives its scene's map neither touches the map nor follows it again.
TEST_F(LandUnitFactoryTest, AFactoryOutlivingItsScenesMapLeavesItAlone) {
    Triggers({Trigger("tA", 1, 1, 1)});
    engine::GameObject* holder = engine::GameObject::Create("Map");
    SceneMap* sceneMap = holder->AddComponent<SceneMap>();
    auto late = std::make_unique<LandUnitFactory>();
    late->Init(&config, &screen, sceneMap, &creator, TopDownCamera(), data.get());
    late->InitWave();
    sceneMap->Lay(Tile("tA", 0, {PlaceLayout{1}}));
    EXPECT_EQ(late->batchInfoDic.count(0), 1u) << "it follows the map while the map lives";
    engine::Object::DestroyImmediate(holder);
    late->FinishWave(false);
    late->InitWave();
    late.reset();
}

TEST_F(LandUnitFactoryTest, TilesThatLeaveTheMapAndFinishedWavesDropTheirSleepingUnits) {
    Triggers({Trigger("tA", 1, 1, 1)});
    factory.InitWave();
    for (int32_t i = 0; i < 3; ++i) map.Lay(Tile("tA", i, {PlaceLayout{1}}));
    BattleUnit* stays = Sleeping(2, 1);
    map.RetireOldest();
    EXPECT_EQ(factory.batchInfoDic.count(0), 0u);
    // Dropping a record never releases the unit: it sleeps on until the unit manager clears it.
    EXPECT_EQ(creator.made[0]->GetCurState(), BattleUnit::State::Prepare);

    // Finished without clearing: the map is not followed; the next wave drops the tiles that left, keeps
    // the sleeping units of those that stayed and fills only the new tiles.
    factory.FinishWave(false);
    EXPECT_FALSE(factory.waveRunning());
    map.RetireOldest();
    map.Lay(Tile("tA", 3, {PlaceLayout{1}}));
    EXPECT_EQ(factory.batchInfoDic.count(1), 1u);
    EXPECT_EQ(factory.batchInfoDic.count(3), 0u);
    factory.InitWave();
    EXPECT_EQ(factory.batchInfoDic.count(1), 0u);
    EXPECT_EQ(Sleeping(2, 1), stays);
    EXPECT_NE(Sleeping(3, 1), nullptr);
    EXPECT_EQ(creator.made.size(), 4u);
    screen.screenTopZ = 100.0f;
    factory.Update(0.0f);
    EXPECT_TRUE(stays->isActive());

    // Without a current wave a tile change places nothing.
    data->currWaveIndexOfSegment = -1;
    map.Lay(Tile("tA", 4, {PlaceLayout{1}}));
    EXPECT_EQ(factory.batchInfoDic.count(4), 0u);
    data->currWaveIndexOfSegment = 0;

    // Finished with clearing, or cleared: nothing is kept and the map is no longer followed.
    factory.FinishWave(true);
    EXPECT_TRUE(factory.batchInfoDic.empty());
    factory.InitWave();
    EXPECT_FALSE(factory.batchInfoDic.empty());
    factory.Clear();
    EXPECT_TRUE(factory.batchInfoDic.empty());
    EXPECT_TRUE(factory.waveRunning());
    map.Lay(Tile("tA", 5, {PlaceLayout{1}}));
    EXPECT_TRUE(factory.batchInfoDic.empty());
}

// The sample stages over their real tables and the sample map's scene: each normal wave draws one of the two
// trigger groups of the tiles "_a" and "_b", which put ground units of the unit set on their unit places 1
// and 2; the other tiles carry no triggers. The units sleep until the scrolling ground brings their place on
// screen.
class LandUnitFactoryContentTest : public config_test::ConfigLoadTest {
protected:
    void SetUp() override {
        ConfigLoadTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
    }
    // The scene's tiles by object name, with their places gathered as the map gathers them.
    std::map<std::string, BackgroundTile*> LoadSampleTiles() {
        auto op = engine::AssetCatalog::LoadSceneAsync("StageScenes/map_sample_01",
                                                       engine::LoadSceneMode::Additive);
        Step(3);
        std::map<std::string, BackgroundTile*> tiles;
        if (!op->isDone() || op->failed) return tiles;
        for (engine::GameObject* root : op->scene.GetRootGameObjects()) {
            if (root->name() != "TileRoot") continue;
            tileRoot = root->transform();
            for (BackgroundTile* tile : root->GetComponentsInChildren<BackgroundTile>(true)) {
                tile->GetUnitPlaces();
                tile->resName = tile->gameObject()->name();
                tiles[tile->resName] = tile;
            }
        }
        return tiles;
    }
    // Lays the tiles end to end along the tile root, as the map does, each under a new index.
    void LayInOrder(FakeMap& map, const std::vector<BackgroundTile*>& tiles) {
        float mileage = 0.0f;
        for (BackgroundTile* tile : tiles) {
            tile->index = nextIndex++;
            tile->transform()->SetLocalPosition({0.0f, 0.0f, mileage});
            mileage += tile->tileSize;
            map.Lay(tile);
        }
    }

    engine::Transform* tileRoot = nullptr;
    int32_t nextIndex = 0;
};

TEST_F(LandUnitFactoryContentTest, TheSampleWavesPutGroundUnitsOnTheSampleTilesAndTheyWakeOnScreen) {
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    std::map<std::string, BackgroundTile*> tiles = LoadSampleTiles();
    ASSERT_NE(tileRoot, nullptr);
    for (const char* name : {"map_sample_01_init", "map_sample_01_a", "map_sample_01_b",
                             "map_sample_01_boss_enter", "map_sample_01_boss_loop"})
        ASSERT_EQ(tiles.count(name), 1u) << name;
    const std::vector<BackgroundTile*> order = {tiles["map_sample_01_init"], tiles["map_sample_01_a"],
                                                tiles["map_sample_01_b"], tiles["map_sample_01_boss_enter"],
                                                tiles["map_sample_01_boss_loop"]};
    BattleModelProxy proxy;
    engine::Random::InitState(5);
    FakeMap map;
    Screen screen;
    screen.MakeLandRoot();
    Creator creator;
    creator.objects = &screen;
    BattleData data{BattleData::PartFactories{}};
    LandUnitFactory factory;
    factory.Init(&proxy, &screen, &map, &creator, TopDownCamera(), &data);

    int32_t waves = 0;
    for (int32_t stageId : {10001, 10002, 10003}) {
        const auto stage = proxy.stageConfig->GetStageTemplate(stageId);
        ASSERT_TRUE(stage->waveId);
        EXPECT_EQ(stage->mapSceneName, "map_sample_01");
        data.currStageId = stageId;
        data.currWaves.clear();
        for (int32_t waveId : *stage->waveId) data.currWaves.push_back(*proxy.GetWaveConf(waveId));
        for (size_t w = 0; w < data.currWaves.size(); ++w) {
            if (data.currWaves[w].waveType != 0) continue;
            ++waves;
            SCOPED_TRACE(data.currWaves[w].id);
            data.currWaveIndex = data.currWaveIndexOfSegment = static_cast<int32_t>(w);
            factory.InitWave();
            LayInOrder(map, order);
            int32_t filled = 0;
            for (const BackgroundTile* tile : order) {
                const bool carries = tile->resName == "map_sample_01_a" || tile->resName == "map_sample_01_b";
                for (int32_t place : {1, 2}) {
                    EXPECT_EQ(SleepingOn(factory, tile->index, place) != nullptr, carries) << tile->resName;
                    filled += SleepingOn(factory, tile->index, place) != nullptr;
                }
            }
            EXPECT_EQ(filled, 4);
            factory.FinishWave(true);
            map.tiles.clear();
        }
    }
    EXPECT_EQ(waves, 8);
    std::set<std::string> names;
    for (BattleUnit* unit : creator.made) names.insert(unit->gameObject()->name());
    EXPECT_EQ(names, (std::set<std::string>{"SampleLandTurret", "SampleLandLoop"}));

    // One wave on the scrolling ground: the tile root and the ground root move back together.
    data.currWaveIndex = data.currWaveIndexOfSegment = 0;
    factory.InitWave();
    LayInOrder(map, order);
    BackgroundTile* a = tiles["map_sample_01_a"];
    BattleUnit* first = SleepingOn(factory, a->index, 1);
    BattleUnit* second = SleepingOn(factory, a->index, 2);
    ASSERT_TRUE(first && second);
    const float firstZ = a->unitPlaces[0]->transform()->position().z;
    const float secondZ = a->unitPlaces[1]->transform()->position().z;
    ASSERT_LT(firstZ, secondZ);
    auto scrollTo = [&](float mileage) {
        tileRoot->SetLocalPosition({0.0f, 0.0f, -mileage});
        FollowLandMileage(screen.landRoot, mileage);
        factory.Update(kFrame);
    };
    scrollTo(firstZ - screen.screenTopZ - 1.0f);
    EXPECT_FALSE(first->isActive());
    scrollTo(firstZ - screen.screenTopZ + 0.5f);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->GetCurState(), BattleUnit::State::Pose);
    EXPECT_FALSE(second->isActive());
    EXPECT_EQ(SleepingOn(factory, a->index, 1), nullptr);
    scrollTo(secondZ - screen.screenTopZ + 0.5f);
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(factory.batchInfoDic.find(a->index)->second.empty());
}

}  // namespace
