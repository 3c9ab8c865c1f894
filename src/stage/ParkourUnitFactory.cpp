/*
 * Supplies the shared tile placement with the units of a parkour course, taken from the battle
 * data's event wave instead of its current wave. Its hooks then adjust a unit as it wakes: one
 * stops the collider updates, the other the shooting.
 */
#include "stage/ParkourUnitFactory.h"

#include <utility>

#include "battle/actors/BackgroundTile.h"
#include "battle/core/BattleUnit.h"
#include "stage/BattleData.h"

ParkourUnitFactory::ParkourUnitFactory() = default;
ParkourUnitFactory::~ParkourUnitFactory() = default;

const StageData::WaveConf* ParkourUnitFactory::currWaveConfWithEvent() const {
    // The pointer is borrowed from the battle data, so it must not be kept beyond the event wave.
    return battleData != nullptr ? battleData->currWaveConfWithEvent.get() : nullptr;
}

bool ParkourUnitFactory::HasTileWave() const { return currWaveConfWithEvent() != nullptr; }

std::vector<BatchTriggerWeight> ParkourUnitFactory::TrimTriggerWeights(const BackgroundTile& tile) {
    const StageData::WaveConf* wave = currWaveConfWithEvent();
    if (wave == nullptr) return {};
    // The wave index is part of the lookup, so one tile can carry different units in different
    // waves of a stage.
    return modelProxy->TrimParkourBathTriggerWeight(battleData->currStageId, battleData->currWaveIndex,
                                                    tile.resName, wave->parkourBatchTriggerWeight);
}

void ParkourUnitFactory::GetTriggers(const BackgroundTile& tile, int32_t group,
                                     std::vector<StageData::ParkourBatchTrigger>& coll) {
    modelProxy->GetParkourBatchTriggers(battleData->currStageId, battleData->currWaveIndex, tile.resName,
                                        group, coll);
}

std::shared_ptr<const StageData::ParkourBatch> ParkourUnitFactory::GetBatchConf(int32_t factoryId) {
    return modelProxy->GetParkourBatchConf(factoryId);
}

void ParkourUnitFactory::BeforeActivate(BattleUnit& unit) { unit.needUpdatePhyCollider = false; }

void ParkourUnitFactory::AfterPose(BattleUnit& unit) { unit.SetShooting(false); }
