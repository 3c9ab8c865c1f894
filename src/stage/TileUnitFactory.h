#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleModelProxy.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitEvents.h"
#include "battle/core/BattleUnitPlace.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace engine {
class Camera;
class VertexPath;
}  // namespace engine
namespace Veltrane::Data {
class BattleData;
}
class BackgroundTile;
class BattleUnit;
class IMapManager;

// What a ground unit keeps of the place it was put on: the place's attribute sets, which the unit's
// collectors hold by reference for as long as the unit lives. The factory forgets the place the moment
// the unit wakes, so the sets cannot live in the factory's record.
class LandPlaceTag : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LandPlaceTag)
public:
    std::shared_ptr<const BattleAttr> placeBattleAttr;
    std::shared_ptr<const EmitAttr> placeEmitAttr;

    BOOST_DESCRIBE_CLASS(LandPlaceTag, (engine::MonoBehaviour), (), (), ())
};

// What the land and parkour factories keep of a unit put to sleep on a place of a tile, but its batch.
struct TilePlaceRecord {
    engine::Ptr<BattleUnitPlace> place;
    std::shared_ptr<const engine::VertexPath> path;  // none for a stay batch or a place without paths
    std::string tileResName;
    std::shared_ptr<const BattleAttr> placeBattleAttr;
    std::shared_ptr<const EmitAttr> placeEmitAttr;
    engine::Ptr<BattleUnit> battleUnit;

    TilePlaceRecord(std::string tileName, BattleUnitPlace* place,
                    std::shared_ptr<const engine::VertexPath> path,
                    std::shared_ptr<const BattleAttr> battleAttr, std::shared_ptr<const EmitAttr> emitAttr,
                    BattleUnit* unit);
};

// The part the land and parkour unit factories share: per new map tile, one weighted trigger group of the
// stage's tile batches puts one sleeping unit on each configured place of the tile; a unit wakes once it
// comes on screen. The two factories differ in where the weights, triggers and batches come from, in which
// places they fill and in two steps of the waking (the hooks below).
//
// `Info` is the factory's record of a placed unit; `BatchField` names its batch member.
template <class Info, class Trigger, class Batch, std::shared_ptr<const Batch> Info::*BatchField>
class TileUnitFactory {
public:
    // Place id to the sleeping unit placed there, in placing order.
    using PlaceMap = engine::OrderedMap<int32_t, Info>;
    // Tile index to its place map, in the order the tiles were first seen.
    using TileMap = engine::OrderedMap<int32_t, PlaceMap>;

    TileUnitFactory() = default;
    virtual ~TileUnitFactory();
    TileUnitFactory(const TileUnitFactory&) = delete;
    TileUnitFactory& operator=(const TileUnitFactory&) = delete;

    void Init(IBattleConfig* modelProxy, IObjManagerProxy* objManagerProxy, IMapManager* mapManager,
              IBattleUnitCreator* unitCreator, engine::Camera* unitCamera,
              Veltrane::Data::BattleData* battleData);
    // Forgets every tile and its sleeping units and stops following the map; the running flag stays.
    void Clear();
    // Places units on the tiles already laid, then follows the map's tile changes and wakes units.
    void InitWave();
    // Stops following the map and waking units. Without clearing, the units sleeping on tiles that stay on
    // the map wake in the next wave.
    void FinishWave(bool clearCurrBatch);
    // Wakes the sleeping units that have come on screen; the time is not used.
    void Update(float deltaTime);
    void OnTileChanged();

    bool waveRunning() const { return waveRunning_; }
    void SetWaveRunning(bool value) { waveRunning_ = value; }

    // Raised when a unit of a batch marked to show its information wakes up.
    Veltrane::BattleCore::BattleUnitEvent onLaunchUnit;
    engine::Ptr<engine::Camera> unitCamera;
    Veltrane::Data::BattleData* battleData = nullptr;
    IBattleConfig* modelProxy = nullptr;
    IObjManagerProxy* objManagerProxy = nullptr;
    IMapManager* mapManager = nullptr;
    IBattleUnitCreator* unitCreator = nullptr;
    TileMap batchInfoDic;

private:
    // The map manager is a scene component, which the scene may destroy before the stage that owns this
    // factory: the listener is removed only while it lives. A map manager that is no scene object is
    // taken to outlive the factory.
    bool MapManagerGone() const { return mapIsObject_ && !mapObject_; }
    engine::Ptr<engine::Object> mapObject_;
    bool mapIsObject_ = false;

public:
protected:
    // Whether the battle is in the wave whose tile changes place units.
    virtual bool HasTileWave() const = 0;
    // The weights of the wave's trigger groups that the stage's triggers of this tile use, in their order;
    // empty without a wave.
    virtual std::vector<BatchTriggerWeight> TrimTriggerWeights(const BackgroundTile& tile) = 0;
    virtual void GetTriggers(const BackgroundTile& tile, int32_t group, std::vector<Trigger>& coll) = 0;
    // Throws the lookup's error for a missing row.
    virtual std::shared_ptr<const Batch> GetBatchConf(int32_t factoryId) = 0;
    // Whether a place is filled only while its start point lies above the top edge of the view.
    virtual bool FillsOnlyAboveView() const = 0;
    virtual void BeforeActivate(BattleUnit&) {}
    virtual void AfterPose(BattleUnit&) {}
    // The level of the units made now.
    int32_t UnitsLevel() const;

private:
    void UpdateUnitPlaces();
    void PlaceUnits(const BackgroundTile& tile, PlaceMap& places);
    // Leaves the place empty when its batch or unit cannot be had, or it is not to be filled now.
    void PlaceUnit(const BackgroundTile& tile, BattleUnitPlace& place, const Trigger& trigger,
                   PlaceMap& places);
    void ListenToMap(bool listen);

    bool waveRunning_ = false;
    bool listening_ = false;
    std::vector<Trigger> triggers_;
    std::vector<int32_t> woken_;
    // Counts the times the records were dropped: a listener of onLaunchUnit may finish the wave.
    uint32_t drops_ = 0;
};
