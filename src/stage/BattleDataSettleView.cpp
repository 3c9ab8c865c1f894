/*
 * Passes each read and write of the settlement straight to the live BattleData and keeps no values
 * of its own, so a count read after AddItem comes from the same record that call went to. The view
 * holds only a reference, so the battle data must outlive it.
 */
#include "stage/BattleDataSettleView.h"

#include "battle/actors/PlayerAircraft.h"
#include "stage/BattleData.h"

StageData::StageType BattleDataSettleView::currStageType() const { return data_.currStageType; }

bool BattleDataSettleView::HasCurrPlayer() const { return data_.currPlayer != nullptr; }

void BattleDataSettleView::AddCurrPlayerSpecialAttr(SpecialAttr& attrs) const {
    // With no player, attrs stays exactly as it was passed in; HasCurrPlayer tells that case from
    // a player whose total is zero.
    if (PlayerAircraft* player = data_.currPlayer.get()) attrs.Add(&player->specialAttrColl().totalAttr());
}

const UserEquippedData& BattleDataSettleView::usedEquipData() const { return data_.usedEquipData; }

// The reference is writable: a change made through it lands in the battle data itself.
IBattleData::DropDic& BattleDataSettleView::battleIDBDic() { return data_.battleIDBDic; }

int32_t BattleDataSettleView::currStageId() const { return data_.currStageId; }

int32_t BattleDataSettleView::currWaveIndex() const { return data_.currWaveIndex; }

std::shared_ptr<const StageData::Conf> BattleDataSettleView::currStageConf() const {
    return data_.currStageConf;
}

std::shared_ptr<const StageData::InfiniteConf> BattleDataSettleView::currInfStageConf() const {
    return data_.currInfStageConf;
}

const std::vector<int32_t>& BattleDataSettleView::destroyBattleUnitIdList() const {
    return data_.destroyBattleUnitIdList;
}

int32_t BattleDataSettleView::ItemCount(Veltrane::Data::ItemType type) const { return data_.ItemCount(type); }

void BattleDataSettleView::AddItem(Veltrane::Data::ItemType type, int32_t count) {
    data_.AddItem(type, count);
}

void BattleDataSettleView::CalcInfiniteReward() { data_.CalcInfiniteReward(); }
