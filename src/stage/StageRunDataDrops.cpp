// The drop half of the stage run data: a wave's drop configurations split over the parts its standard
// batches spawn, and the ground units' land drops with their per-wave limits.

#include "stage/StageRunData.h"

void StageRunData::DistributeWaveDrop() {}

void StageRunData::LocalCalcWaveDropConfList() {}

void StageRunData::RemoteCalcWaveDropConfList() {}

const std::vector<QVConfig::ItemDropBundle>* StageRunData::GetItemDropBundles(
    const BattleObjectId& objId) const {
    const auto it = waveItemDropDic.find(objId);
    return it == waveItemDropDic.end() ? nullptr : &it->second;
}

void StageRunData::RemoveDrop(const BattleObjectId& objId) { waveItemDropDic.erase(objId); }

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundles() { return {}; }

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundlesFromLocal() { return {}; }

std::vector<QVConfig::ItemDropBundle> StageRunData::GetLandItemDropBundlesFromRemote() { return {}; }

bool StageRunData::PassDropChance(int32_t, float) { return false; }

int32_t StageRunData::RandomCount(int32_t countMin, int32_t) { return countMin; }
