/*
 * Empties the stored records and stamps the equipment version, and instantiates the record
 * template for the types listed at the end.
 */
#include "data/PrstRecords.h"

#include "data/PrstRecordText.h"

namespace PrstData {

void EquipPrstData::Save() {
    ver = kStoredVersion;
    PrstRecord::Save();
}

void BattlingPrstData::Clear() {
    // With stageId at 0 IsValid() turns false, which marks the battle as gone.
    stageId = 0;
    waveIndex = -1;
    stageLevel = 1;
    revivalCount = 0;
    playerHP = 0;
    playerHPMax = 0;
    items.clear();
    usedSkills.clear();
    destroyBattleUnitIds.clear();
    prebattleInfo = RmtUserData::PrebattleInfo{};
}

void InfBattlingPrstData::Clear() {
    // The base part has to go too, or the endless battle would still count as valid.
    BattlingPrstData::Clear();
    equipPool.clear();
    entryEquipPool.clear();
    usedEquips.clear();
}

void OfflinePrstData::Clear() {
    battleStages.clear();
    unclearedConsumeItems.clear();
    unclearedPlayerUpdReward.clear();
    unclearedPlayerUpdData.clear();
}

}  // namespace PrstData

// The text methods' bodies come from PrstRecordText.h, included here, so these lines supply them
// to files that see only PrstRecords.h.
template class PrstRecord<PrstData::EquipPrstData>;
template class PrstRecord<PrstData::TalentPrstData>;
template class PrstRecord<PrstData::StagePrstData>;
template class PrstRecord<PrstData::UserPropertyPrstData>;
template class PrstRecord<PrstData::BattlingPrstData>;
template class PrstRecord<PrstData::InfBattlingPrstData, PrstData::BattlingPrstData>;
template class PrstRecord<PrstData::UserSettingPrstData>;
template class PrstRecord<PrstData::OfflinePrstData>;
template class PrstRecord<PrstData::TrackUserPrstData>;
