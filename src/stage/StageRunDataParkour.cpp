// The parkour course's pick-up layout over a tile's item places, the rewards of the waves it skips, and
// the drops of a swept stage.

#include "stage/StageRunData.h"

void StageRunData::DistributeParkourItems(std::span<const ItemPlacePtr>) {}

void StageRunData::GetWaveSweepDrops(int32_t, int32_t, std::vector<ItemDropBundle>&) {}

void StageRunData::SetStageSweepDrops() {}

void StageRunData::AddDropsIntoBattleData(int32_t, int32_t) {}

void StageRunData::ClearParkourData() {
    for (auto& list : parkourIdbs) list.clear();
    parkourIdbs.clear();
    parkourRewardIdbs.clear();
    parkourRewardIdbs2.clear();
    parkourItemPlaces.clear();
    parkourRewardItemPlace = nullptr;
}

void StageRunData::Clear() {
    waveDropGroupIds.clear();
    waveDropConfList.clear();
    ClearParkourData();
}

int32_t StageRunData::CountSuccesses(int32_t, float) { return 0; }
