#pragma once

#include "data/ModelSeams.h"

namespace Veltrane::Data {
class BattleData;
}

// The battle record as the battle model's settlement reads it: what was collected, the stage, the wave
// reached and the kills, and the fighter's special attributes for the star bonus.
class BattleDataSettleView : public IBattleData {
public:
    explicit BattleDataSettleView(Veltrane::Data::BattleData& data) : data_(data) {}

    StageData::StageType currStageType() const override;
    bool HasCurrPlayer() const override;
    void AddCurrPlayerSpecialAttr(SpecialAttr& attrs) const override;
    const UserEquippedData& usedEquipData() const override;
    DropDic& battleIDBDic() override;
    int32_t currStageId() const override;
    int32_t currWaveIndex() const override;
    std::shared_ptr<const StageData::Conf> currStageConf() const override;
    std::shared_ptr<const StageData::InfiniteConf> currInfStageConf() const override;
    const std::vector<int32_t>& destroyBattleUnitIdList() const override;
    int32_t ItemCount(Veltrane::Data::ItemType type) const override;
    void AddItem(Veltrane::Data::ItemType type, int32_t count) override;
    void CalcInfiniteReward() override;

private:
    Veltrane::Data::BattleData& data_;
};
