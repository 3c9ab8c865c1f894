/*
 * Fills the places of map tiles with inactive ground units and activates each one when it becomes
 * visible. A wave start or a tile change leads to UpdateUnitPlaces, which compares the map's
 * current tiles with batchInfoDic and passes unseen tiles to PlaceUnits, and from there to
 * PlaceUnit for each place with a matching trigger. Update walks the same records and erases those
 * it has woken. Init has to come before InitWave, because both placing and listening need the map
 * manager.
 */
#include "stage/TileUnitFactory.h"

#include <exception>
#include <utility>

#include "battle/actors/BackgroundTile.h"
#include "battle/actors/IMapManager.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPlace.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/MathUtil.h"
#include "stage/BattleData.h"
#include "stage/LandUnitFactory.h"
#include "stage/ParkourUnitFactory.h"

namespace {

constexpr int32_t kLandPlaceSource = static_cast<int32_t>(AttrSource::LandPlace);

// Copies the set to the heap so that it no longer depends on the trigger, which sits in a buffer
// refilled for the next tile. An absent set gives null.
template <class T>
std::shared_ptr<const T> ShareSet(const std::optional<T>& set) {
    return set ? std::make_shared<const T>(*set) : nullptr;
}

// The unit's collectors keep the sets by reference: the tag on the unit owns them from now on.
void AddPlaceAttrs(BattleUnit& unit, std::shared_ptr<const BattleAttr> battleAttr,
                   std::shared_ptr<const EmitAttr> emitAttr) {
    // Looks for an existing tag first, so that a unit used again keeps a single tag and a single
    // owner of its place sets.
    LandPlaceTag* tag = unit.GetComponent<LandPlaceTag>();
    if (tag == nullptr) tag = unit.gameObject()->AddComponent<LandPlaceTag>();
    // A pooled unit placed before still counts its earlier place's sets.
    BattleExtensions::ClearBattleAttrsBySource(unit, kLandPlaceSource);
    BattleExtensions::ClearEmitAttrsBySource(unit, kLandPlaceSource);
    // Must follow the two clears above: assigning may free the earlier place's sets, which the
    // collectors refer to until they are cleared.
    tag->placeBattleAttr = std::move(battleAttr);
    tag->placeEmitAttr = std::move(emitAttr);
    if (tag->placeBattleAttr)
        BattleExtensions::AddBattleAttr(unit, tag->placeBattleAttr.get(), kLandPlaceSource);
    if (tag->placeEmitAttr) BattleExtensions::AddEmitAttr(unit, tag->placeEmitAttr.get(), kLandPlaceSource);
}

}  // namespace

TilePlaceRecord::TilePlaceRecord(std::string tileName, BattleUnitPlace* aPlace,
                                 std::shared_ptr<const engine::VertexPath> aPath,
                                 std::shared_ptr<const BattleAttr> battleAttr,
                                 std::shared_ptr<const EmitAttr> emitAttr, BattleUnit* unit)
    : place(aPlace),
      path(std::move(aPath)),
      tileResName(std::move(tileName)),
      placeBattleAttr(std::move(battleAttr)),
      placeEmitAttr(std::move(emitAttr)),
      battleUnit(unit) {}

// These two macros spell the template header and the class name that every member defined outside
// the class has to repeat. Both are undefined after the last member.
#define TILE_UNIT_FACTORY_TEMPLATE \
    template <class Info, class Trigger, class Batch, std::shared_ptr<const Batch> Info::*BatchField>
#define TILE_UNIT_FACTORY TileUnitFactory<Info, Trigger, Batch, BatchField>

TILE_UNIT_FACTORY_TEMPLATE
TILE_UNIT_FACTORY::~TileUnitFactory() { ListenToMap(false); }

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::Init(IBattleConfig* aModelProxy, IObjManagerProxy* aObjManagerProxy,
                             IMapManager* aMapManager, IBattleUnitCreator* aUnitCreator,
                             engine::Camera* aUnitCamera, Veltrane::Data::BattleData* aBattleData) {
    // A factory set up again follows the new map only.
    ListenToMap(false);
    modelProxy = aModelProxy;
    objManagerProxy = aObjManagerProxy;
    mapManager = aMapManager;
    // The cast finds out whether the map manager is an engine object. Only then does
    // MapManagerGone watch mapObject_ for its destruction; for any other kind, and for null,
    // mapIsObject_ stays false.
    mapObject_ = dynamic_cast<engine::Object*>(aMapManager);
    mapIsObject_ = mapObject_ != nullptr;
    unitCreator = aUnitCreator;
    unitCamera = aUnitCamera;
    battleData = aBattleData;
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::Clear() {
    batchInfoDic.clear();
    // Tells an Update that is still inside its loop that the records it was walking are gone.
    ++drops_;
    ListenToMap(false);
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::InitWave() {
    // Tile changes are not followed between waves, so the map is compared once by hand here. Later
    // changes arrive through the listener added below.
    UpdateUnitPlaces();
    waveRunning_ = true;
    ListenToMap(true);
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::FinishWave(bool clearCurrBatch) {
    // Records that are kept also keep their tiles marked as seen, so the next InitWave places
    // nothing new on those tiles.
    if (clearCurrBatch) {
        batchInfoDic.clear();
        ++drops_;
    }
    waveRunning_ = false;
    ListenToMap(false);
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::OnTileChanged() {
    // Only the event path asks HasTileWave; InitWave places units without it.
    if (HasTileWave()) UpdateUnitPlaces();
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::ListenToMap(bool listen) {
    // The flag keeps adding and removing paired: a repeated call with the same value does nothing,
    // so the listener is registered at most once.
    if (listen == listening_ || mapManager == nullptr) return;
    if (MapManagerGone()) {
        // Its event went with it, and this factory's listener with that.
        listening_ = false;
        return;
    }
    listening_ = listen;
    if (listen)
        mapManager->onMapTileChanged().template AddListener<&TileUnitFactory::OnTileChanged>(this);
    else
        mapManager->onMapTileChanged().template RemoveListener<&TileUnitFactory::OnTileChanged>(this);
}

TILE_UNIT_FACTORY_TEMPLATE
int32_t TILE_UNIT_FACTORY::UnitsLevel() const {
    const StageData::WaveConf* wave = battleData != nullptr ? battleData->currWaveConf() : nullptr;
    return wave != nullptr ? wave->unitsLevel : 0;
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::UpdateUnitPlaces() {
    if (mapManager == nullptr || MapManagerGone()) return;
    const auto& tiles = mapManager->curTiles();

    // Tiles that left the map take their sleeping units' records with them; the units themselves stay
    // with the unit manager, which clears the ground units at the end of the wave.
    for (auto it = batchInfoDic.begin(); it != batchInfoDic.end();) {
        // With records for tiles 4, 5 and 6 and a map of 5, 6 and 7, this loop drops tile 4, and
        // the loop further down then treats only tile 7 as new.
        bool live = false;
        for (const auto& tile : tiles)
            if (tile && tile->index == it->first) live = true;
        // Both branches yield the following element, so erasing does not break the walk.
        it = live ? std::next(it) : batchInfoDic.erase(it);
    }

    for (const auto& tilePtr : tiles) {
        if (!tilePtr) continue;
        BackgroundTile& tile = *tilePtr;
        if (batchInfoDic.contains(tile.index)) continue;
        // Seen once per appearance: a tile whose places could not be filled now stays empty.
        PlaceMap& places = batchInfoDic.try_emplace(tile.index).first->second;
        PlaceUnits(tile, places);
    }
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::PlaceUnits(const BackgroundTile& tile, PlaceMap& places) {
    // A tile without places or without a trigger group for the wave is passed over; the new tiles after
    // it are still looked at (left for the next change, their places could be inside the view by then).
    if (tile.unitPlaces.empty() || modelProxy == nullptr) return;
    const std::vector<BatchTriggerWeight> weights = TrimTriggerWeights(tile);
    if (weights.empty()) return;
    // The result is an index into weights and not a group id: with groups 7 and 9 in the list, a
    // draw of 1 selects group 9.
    const int32_t drawn = Veltrane::MathUtil::RandomWithWeight(weights);
    if (drawn < 0) {
        engine::Debug::LogError(engine::Format(
            "<color=red>No trigger group drawn for tile {0}: every weight is 0.</color>", tile.resName));
        return;
    }
    // The buffer is a member reused from tile to tile. Triggers left over from the previous tile
    // would be matched by place id alone, so it is emptied first.
    triggers_.clear();
    GetTriggers(tile, weights[static_cast<size_t>(drawn)].group, triggers_);
    if (triggers_.empty()) return;

    for (const auto& placePtr : tile.unitPlaces) {
        if (!placePtr) continue;
        BattleUnitPlace& place = *placePtr;
        for (const Trigger& trigger : triggers_) {
            // The first trigger naming the place decides, and the break below ends the search even
            // when PlaceUnit leaves the place empty. With triggers for places 3, 3 and 5, place 3
            // uses the first one only.
            if (trigger.unitPlace != place.m_PlaceId) continue;
            PlaceUnit(tile, place, trigger, places);
            break;
        }
    }
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::PlaceUnit(const BackgroundTile& tile, BattleUnitPlace& place, const Trigger& trigger,
                                  PlaceMap& places) {
    if (trigger.batchIDs.empty()) {
        engine::Debug::LogError(
            engine::Format("<color=red>The trigger of place {0} of tile {1} names no batch.</color>",
                           place.m_PlaceId, tile.resName));
        return;
    }
    std::shared_ptr<const Batch> batch;
    try {
        // Only the first batch id of the trigger is used; further ids have no effect here.
        batch = GetBatchConf(trigger.batchIDs.front());
    } catch (const std::exception& e) {
        // A table error must not stop the map's frame: the place stays empty.
        engine::Debug::LogError(engine::Format("<color=red>{0}</color>", e.what()));
        return;
    }
    if (!batch) return;

    engine::Transform* placeTrans = place.transform();
    engine::Vector3 startPos = placeTrans->position();
    std::shared_ptr<const engine::VertexPath> path;
    const auto& paths = place.m_AIParam.moveVertexPaths;
    // A batch that stays starts at the place itself. Otherwise one path is drawn at random and its
    // point at distance 0 becomes the start, which has to be known before the view test below.
    if (!batch->isStay && !paths.empty()) {
        path = paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(paths.size())))];
        if (path) startPos = path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    }
    // In viewport space the top edge is y = 1. A start at 1.2 is filled, while one at 1.0 or 0.6
    // is left empty, and so is every such place when there is no camera.
    if (FillsOnlyAboveView()) {
        // Places already inside the view would show a unit popping up: only those above its top edge.
        if (!unitCamera || unitCamera->WorldToViewportPoint(startPos).y <= 1.0f) return;
    }

    BattleUnit* unit =
        unitCreator != nullptr
            ? unitCreator->CreateLandUnit(BattleObjectId::Null(), batch->unitName, UnitsLevel(),
                                          BattleUnitProperty(batch->unitType, batch->unitBranch, false))
            : nullptr;
    if (unit == nullptr) return;

    // The path is copied into the record instead of moved, because the unit's position and
    // rotation are still read from it below.
    Info info(tile.resName, &place, batch, path, ShareSet(trigger.placeBattleAttr),
              ShareSet(trigger.placeEmitAttr), unit);
    // Runs before the record is moved into the map. The record and the unit's tag then share
    // ownership of the sets, so erasing the record on waking does not free what the unit still
    // uses.
    AddPlaceAttrs(*unit, info.placeBattleAttr, info.placeEmitAttr);
    places.insert_or_assign(place.m_PlaceId, std::move(info));

    engine::Quaternion rotation = placeTrans->rotation();
    engine::Vector3 position = placeTrans->position();
    if (path) {
        position = path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
        // A unit without automatic orientation keeps the place's rotation even when it starts on a
        // path.
        if (unit->m_AutoOrientation)
            rotation = path->GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    }
    engine::Transform* unitTrans = unit->transform();
    // Under the place, the unit takes scale one and gets the place's scale through the hierarchy.
    // Under the land root that scale would be lost, so it is copied.
    if (place.m_BattleUnitParent) {
        unitTrans->SetParent(placeTrans, false);
        unitTrans->SetLocalScale(engine::Vector3::one());
    } else {
        unitTrans->SetParent(objManagerProxy != nullptr ? objManagerProxy->GetUnitLandRoot() : nullptr,
                             false);
        unitTrans->SetLocalScale(placeTrans->localScale());
    }
    // Follows SetParent, which with false keeps the local pose and so shifts the world pose. Set
    // earlier, the start position would not survive the new parent.
    unitTrans->SetPositionAndRotation(position, rotation);
    unit->SetActive(false);
    unit->SetState(BattleUnit::State::Prepare);
}

TILE_UNIT_FACTORY_TEMPLATE
void TILE_UNIT_FACTORY::Update(float) {
    if (!waveRunning_ || batchInfoDic.empty() || objManagerProxy == nullptr) return;
    // Compared again after each onLaunchUnit call. If a listener finished the wave with clearing,
    // or called Clear, the maps under tileIt, places and info are emptied, and the loop must
    // return without touching them.
    const uint32_t drops = drops_;
    for (auto tileIt = batchInfoDic.begin(); tileIt != batchInfoDic.end(); ++tileIt) {
        PlaceMap& places = tileIt->second;
        // Erasing from places while it is being walked would disturb the loop, so the ids are
        // collected here and erased after it.
        woken_.clear();
        for (auto& [placeId, info] : places) {
            BattleUnit* unit = info.battleUnit.get();
            if (unit == nullptr) {
                // Destroyed while asleep: nothing left to wake.
                woken_.push_back(placeId);
                continue;
            }
            if (!objManagerProxy->IsBattleUnitInScreen(unit, true, true)) continue;
            BeforeActivate(*unit);
            unit->SetActive(true);
            auto data = std::make_shared<StandardUnitAIData>();
            data->walkType = engine::EndOfPathInstruction::Stop;
            data->walkCD = {0.0f, 0.0f};
            // Null for a batch that stays or a place without paths.
            data->walkVertexPath = info.path;
            auto ai = std::make_unique<StandardUnitAI>(unit, std::move(data));
            // A ground unit never leaves on its own.
            ai->SetDuring(-1.0f);
            unit->SetAI(std::move(ai));
            unit->SetState(BattleUnit::State::Pose);
            AfterPose(*unit);
            // The two record types name this member differently (bath and batch), so shared code
            // reaches it through the pointer to member.
            const std::shared_ptr<const Batch>& batch = info.*BatchField;
            woken_.push_back(placeId);
            if (batch && batch->unitInfoShow) {
                onLaunchUnit.Invoke(unit);
                if (drops != drops_) return;
            }
        }
        for (int32_t placeId : woken_) places.erase(placeId);
    }
}

#undef TILE_UNIT_FACTORY
#undef TILE_UNIT_FACTORY_TEMPLATE

// The member bodies are visible in this source only, so other sources link against these two
// instantiations. A factory with other template arguments needs its own line here.
template class TileUnitFactory<LandBatchInfo, StageData::LandBatchTrigger, StageData::LandBatch,
                               &LandBatchInfo::bath>;
template class TileUnitFactory<ParkourBatchInfo, StageData::ParkourBatchTrigger, StageData::ParkourBatch,
                               &ParkourBatchInfo::batch>;

ENGINE_COMPONENT_DEFINE(LandPlaceTag)
