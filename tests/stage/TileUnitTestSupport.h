#pragma once

// The world of the ground-unit factories: a map whose live tiles the test lays and retires, the stage table
// behind the battle configuration, a camera looking straight down whose view ends at z = 10, an on-screen
// test that ends at the same z (or wherever the test moves it), and a creator of one-part units.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/IMapManager.h"
#include "battle/core/BattleTestSupport.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPlace.h"
#include "battle/core/BulletTestSupport.h"
#include "config/StageConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "stage/BattleData.h"
#include "support/EngineFixture.h"

namespace tile_unit_test {

// The stage of the triggers and of FactoryTest's battle data.
constexpr int32_t kStage = 10001;

// The live tiles, oldest first; every change raises the event, as the map does.
class FakeMap : public IMapManager {
public:
    ManagerEvents::TileChangedEvent& onMapTileChanged() override { return changed; }
    const std::vector<engine::Ptr<BackgroundTile>>& curTiles() const override { return tiles; }

    void Lay(BackgroundTile* tile) {
        tiles.emplace_back(tile);
        changed.Invoke();
    }
    void RetireOldest() {
        tiles.erase(tiles.begin());
        changed.Invoke();
    }

    ManagerEvents::TileChangedEvent changed;
    std::vector<engine::Ptr<BackgroundTile>> tiles;
};

// The stage table behind the facade's land and parkour lookups; the rest is not asked.
class TableConfig : public IBattleConfig {
public:
    StageConfig::ConfPtr NextStageConf(int32_t) override { return nullptr; }
    StageConfig::BatchPtr GetBatchConf(int32_t, Veltrane::BatchType) override { return nullptr; }
    StageConfig::LandBatchPtr GetLandBatchConf(int32_t id) override { return table->GetLandBatchConf(id); }
    StageConfig::ParkourBatchPtr GetParkourBatchConf(int32_t id) override {
        return table->GetParkourBatchConf(id);
    }
    std::vector<BatchTriggerWeight> TrimLandBathTriggerWeight(
        int32_t stage, std::string_view tile, std::span<const BatchTriggerWeight> w) override {
        return table->TrimLandBathTriggerWeight(stage, tile, w);
    }
    std::vector<BatchTriggerWeight> TrimParkourBathTriggerWeight(
        int32_t stage, int32_t wave, std::string_view tile, std::span<const BatchTriggerWeight> w) override {
        return table->TrimParkourBathTriggerWeight(stage, wave, tile, w);
    }
    void GetLandBatchTriggers(int32_t stage, std::string_view tile, int32_t group,
                              std::vector<StageData::LandBatchTrigger>& coll) override {
        table->GetLandBatchTriggers(stage, tile, group, coll);
    }
    void GetParkourBatchTriggers(int32_t stage, int32_t wave, std::string_view tile, int32_t group,
                                 std::vector<StageData::ParkourBatchTrigger>& coll) override {
        table->GetParkourBatchTriggers(stage, wave, tile, group, coll);
    }

    std::shared_ptr<StageConfig> table = std::make_shared<StageConfig>();
};

// On screen: a unit at or below the top of the view (world z <= screenTopZ).
class Screen : public battle_test::FakeObjManagerProxy {
public:
    // Made once an engine runs.
    void MakeLandRoot() { landRoot = engine::GameObject::Create("LandRoot")->transform(); }
    bool IsBattleUnitInScreen(BattleUnit* unit, bool ignoreAxisX, bool forEnter) override {
        asked.push_back({ignoreAxisX, forEnter});
        return unit->transform()->position().z <= screenTopZ;
    }
    engine::Transform* GetUnitLandRoot() const override { return landRoot; }

    float screenTopZ = 10.0f;
    engine::Transform* landRoot = nullptr;
    std::vector<std::pair<bool, bool>> asked;
};

// Ground units from one-part templates; the names in `missing` have no template.
class Creator : public IBattleUnitCreator {
public:
    BattleUnit* CreateUnit(const BattleObjectId&, const BattleObjectNodePath&, const std::string&, int32_t,
                           const BattleUnitProperty&) override {
        return nullptr;
    }
    BattleUnit* CreateUnit(const BattleObjectId&, const std::string&, int32_t,
                           const BattleUnitProperty&) override {
        return nullptr;
    }
    BattleUnit* CreateLandUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                               const BattleUnitProperty& unitProperty) override {
        if (missing.count(unitName) != 0) return nullptr;
        BattleUnit* unit = battle_test::UnitWithOnePart(unitName.c_str());
        unit->m_AutoOrientation = autoOrientation;
        unit->Init(&proxy, &battle, objects, nullptr);
        unit->InitProperties(objId, BattleObjectNodePath::Null(), level, unitProperty);
        made.push_back(unit);
        return unit;
    }

    std::set<std::string> missing;
    bool autoOrientation = false;
    std::vector<BattleUnit*> made;
    battle_test::LevelRowProxy proxy;
    battle_test::FakeBattleManager battle{3};
    IObjManagerProxy* objects = nullptr;
};

// A camera 20 above the ground looking straight down, the top of the screen toward +z: its view covers
// z from -10 to 10.
inline engine::Camera* TopDownCamera() {
    engine::GameObject* go = engine::GameObject::Create("StageCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    camera->SetAspect(1.0f);
    go->transform()->SetPositionAndRotation({0.0f, 20.0f, 0.0f},
                                            engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    return camera;
}

struct PlaceLayout {
    PlaceLayout(int32_t id_ = 1, float z_ = 20.0f) : id(id_), z(z_) {}

    int32_t id = 1;
    float z = 20.0f;  // world z of the place (above the view by default)
    bool parent = false;
    std::vector<std::shared_ptr<const engine::VertexPath>> paths;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
};

// A live tile named `name` with the given map index and places (at x = the place's id).
inline BackgroundTile* Tile(const std::string& name, int32_t index, const std::vector<PlaceLayout>& places) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* tile = go->AddComponent<BackgroundTile>();
    tile->resName = name;
    tile->index = index;
    for (const PlaceLayout& layout : places) {
        engine::GameObject* placeGo = engine::GameObject::Create("Place" + std::to_string(layout.id));
        placeGo->transform()->SetParent(go->transform(), false);
        placeGo->transform()->SetLocalScale(layout.scale);
        placeGo->transform()->SetPositionAndRotation({static_cast<float>(layout.id), 0.0f, layout.z},
                                                     engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
        auto* place = placeGo->AddComponent<BattleUnitPlace>();
        place->m_PlaceId = layout.id;
        place->m_BattleUnitParent = layout.parent;
        place->m_AIParam.moveVertexPaths = layout.paths;
        tile->unitPlaces.emplace_back(place);
    }
    return tile;
}

// A straight path along +x starting at `from`.
inline std::shared_ptr<const engine::VertexPath> Path(const engine::Vector3& from) {
    return std::make_shared<const engine::VertexPath>(
        std::vector<engine::Vector3>{from, from + engine::Vector3(5.0f, 0.0f, 0.0f)}, false);
}

inline StageData::LandBatchTrigger Trigger(const std::string& tile, int32_t place, int32_t group,
                                           int32_t batch, int32_t stage = kStage) {
    StageData::LandBatchTrigger t;
    t.ownerStage = stage;
    t.mapTile = tile;
    t.unitPlace = place;
    t.weightGroup = group;
    t.batchIDs = {batch};
    return t;
}

template <class B = StageData::LandBatch>
std::shared_ptr<B> Batch(int32_t id, const std::string& unit, bool isStay = true, bool infoShow = false) {
    auto b = std::make_shared<B>();
    b->id = id;
    b->unitName = unit;
    b->isStay = isStay;
    b->unitInfoShow = infoShow;
    b->unitType = 1;
    b->unitBranch = 2;
    return b;
}

// The sleeping unit a factory keeps for a place of a tile; none when the place is empty or unknown.
template <class Factory>
BattleUnit* SleepingOn(const Factory& factory, int32_t tileIndex, int32_t placeId) {
    auto tile = factory.batchInfoDic.find(tileIndex);
    if (tile == factory.batchInfoDic.end()) return nullptr;
    auto place = tile->second.find(placeId);
    return place == tile->second.end() ? nullptr : place->second.battleUnit.get();
}

// A factory over the world above for stage kStage, whose one current wave has units of level 4; the units
// the factory announces are kept in `launched`. The tables are the test's to fill.
template <class Factory>
class FactoryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(11);
        creator.objects = &screen;
        screen.MakeLandRoot();
        data = std::make_unique<Veltrane::Data::BattleData>(Veltrane::Data::BattleData::PartFactories{});
        data->currStageId = kStage;
        data->currWaves.resize(1);
        data->currWaves[0].unitsLevel = 4;
        data->currWaveIndex = 0;
        data->currWaveIndexOfSegment = 0;
        factory.Init(&config, &screen, &map, &creator, TopDownCamera(), data.get());
        factory.onLaunchUnit.AddListener([this](BattleUnit* unit) { launched.push_back(unit); });
    }
    StageData::WaveConf& Wave() { return data->currWaves[0]; }
    BattleUnit* Sleeping(int32_t tileIndex, int32_t placeId) {
        return SleepingOn(factory, tileIndex, placeId);
    }

    FakeMap map;
    TableConfig config;
    Screen screen;
    Creator creator;
    std::unique_ptr<Veltrane::Data::BattleData> data;
    Factory factory;
    std::vector<BattleUnit*> launched;
};

}  // namespace tile_unit_test
