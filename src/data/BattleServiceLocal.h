#pragma once

#include "data/DomainServices.h"

// The battle service of the offline set: what a battle spends and wins is applied on the device, and the
// stage record is kept as settled.
class BattleServiceLocal : public BattleService {
public:
    void ConsumeDiamondInBattle(int32_t count) override;
    void ConsumeEnergyForStage(int32_t count) override;
    void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& info) override;
    // The game server's answer to a stage entry, given on the device: a stage of the tables is entered for
    // its run cost, which must be owned; the battle has no drop plan, the plan being the server's. The
    // answer (onEnterBattleResponded) is raised within the call.
    void EnterBattle(int32_t stageId) override;
};
