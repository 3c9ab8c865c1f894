#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/TileUnitFactory.h"

// A unit put to sleep on a place of a parkour tile, waiting to come on screen.
struct ParkourBatchInfo : TilePlaceRecord {
    std::shared_ptr<const StageData::ParkourBatch> batch;

    ParkourBatchInfo(std::string tileName, BattleUnitPlace* place,
                     std::shared_ptr<const StageData::ParkourBatch> aBatch,
                     std::shared_ptr<const engine::VertexPath> path,
                     std::shared_ptr<const BattleAttr> battleAttr, std::shared_ptr<const EmitAttr> emitAttr,
                     BattleUnit* unit)
        : TilePlaceRecord(std::move(tileName), place, std::move(path), std::move(battleAttr),
                          std::move(emitAttr), unit),
          batch(std::move(aBatch)) {}
};

// The units of a running (parkour) course: every configured place of each new parkour tile gets a sleeping
// unit, woken as it comes on screen without shooting. The stage starts it when the fighter turns into the
// runner and finishes it when the course ends.
class ParkourUnitFactory : public TileUnitFactory<ParkourBatchInfo, StageData::ParkourBatchTrigger,
                                                  StageData::ParkourBatch, &ParkourBatchInfo::batch> {
public:
    ParkourUnitFactory();
    ~ParkourUnitFactory() override;

    // The battle data's event wave; none without one.
    const StageData::WaveConf* currWaveConfWithEvent() const;

protected:
    bool HasTileWave() const override;
    std::vector<BatchTriggerWeight> TrimTriggerWeights(const BackgroundTile& tile) override;
    void GetTriggers(const BackgroundTile& tile, int32_t group,
                     std::vector<StageData::ParkourBatchTrigger>& coll) override;
    std::shared_ptr<const StageData::ParkourBatch> GetBatchConf(int32_t factoryId) override;
    bool FillsOnlyAboveView() const override { return false; }
    // Awake course units keep their colliders where they were placed and hold their fire.
    void BeforeActivate(BattleUnit& unit) override;
    void AfterPose(BattleUnit& unit) override;
};

extern template class TileUnitFactory<ParkourBatchInfo, StageData::ParkourBatchTrigger,
                                      StageData::ParkourBatch, &ParkourBatchInfo::batch>;
