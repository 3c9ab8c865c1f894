#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/TileUnitFactory.h"

// A ground unit put to sleep on a place of a map tile, waiting to come on screen.
struct LandBatchInfo : TilePlaceRecord {
    std::shared_ptr<const StageData::LandBatch> bath;

    LandBatchInfo(std::string tileName, BattleUnitPlace* place,
                  std::shared_ptr<const StageData::LandBatch> aBatch,
                  std::shared_ptr<const engine::VertexPath> path,
                  std::shared_ptr<const BattleAttr> battleAttr, std::shared_ptr<const EmitAttr> emitAttr,
                  BattleUnit* unit)
        : TilePlaceRecord(std::move(tileName), place, std::move(path), std::move(battleAttr),
                          std::move(emitAttr), unit),
          bath(std::move(aBatch)) {}
};

// The ground units of an ordinary wave: placed on each new map tile while its places are still above the
// view, woken as they scroll on screen. The stage starts it with every wave commit, steps it in the
// wave-fighting state and finishes it when the wave ends.
class LandUnitFactory : public TileUnitFactory<LandBatchInfo, StageData::LandBatchTrigger,
                                               StageData::LandBatch, &LandBatchInfo::bath> {
public:
    LandUnitFactory();
    ~LandUnitFactory() override;

    // The battle data's current wave; none outside the wave list.
    const StageData::WaveConf* currWaveTmpl() const;

protected:
    bool HasTileWave() const override;
    std::vector<BatchTriggerWeight> TrimTriggerWeights(const BackgroundTile& tile) override;
    void GetTriggers(const BackgroundTile& tile, int32_t group,
                     std::vector<StageData::LandBatchTrigger>& coll) override;
    std::shared_ptr<const StageData::LandBatch> GetBatchConf(int32_t factoryId) override;
    bool FillsOnlyAboveView() const override { return true; }
};

extern template class TileUnitFactory<LandBatchInfo, StageData::LandBatchTrigger, StageData::LandBatch,
                                      &LandBatchInfo::bath>;
