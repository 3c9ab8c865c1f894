/*
 * Supplies the shared tile placement with the ground units of the current wave. Trigger weights,
 * triggers and batch rows all come from the model proxy, looked up by stage id and tile resource
 * name.
 */
#include "stage/LandUnitFactory.h"

#include <utility>

#include "battle/actors/BackgroundTile.h"
#include "stage/BattleData.h"

LandUnitFactory::LandUnitFactory() = default;
LandUnitFactory::~LandUnitFactory() = default;

const StageData::WaveConf* LandUnitFactory::currWaveTmpl() const {
    return battleData != nullptr ? battleData->currWaveConf() : nullptr;
}

bool LandUnitFactory::HasTileWave() const { return currWaveTmpl() != nullptr; }

std::vector<BatchTriggerWeight> LandUnitFactory::TrimTriggerWeights(const BackgroundTile& tile) {
    const StageData::WaveConf* wave = currWaveTmpl();
    // No current wave gives an empty list, the same condition under which HasTileWave answers
    // false.
    if (wave == nullptr) return {};
    return modelProxy->TrimLandBathTriggerWeight(battleData->currStageId, tile.resName,
                                                 wave->landBatchTriggerWeight);
}

void LandUnitFactory::GetTriggers(const BackgroundTile& tile, int32_t group,
                                  std::vector<StageData::LandBatchTrigger>& coll) {
    // battleData is read without a check here, so a battle must already be set.
    modelProxy->GetLandBatchTriggers(battleData->currStageId, tile.resName, group, coll);
}

std::shared_ptr<const StageData::LandBatch> LandUnitFactory::GetBatchConf(int32_t factoryId) {
    return modelProxy->GetLandBatchConf(factoryId);
}
