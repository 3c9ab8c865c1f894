#pragma once

#include "data/DomainServices.h"

// The battle service of the offline set: what a battle spends and wins is applied on the device, and the
// stage record is kept as settled.
class BattleServiceLocal : public BattleService {
public:
    void ConsumeDiamondInBattle(int32_t count) override;
    void ConsumeEnergyForStage(int32_t count) override;
    void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& info) override;
};
