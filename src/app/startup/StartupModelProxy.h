#pragma once

#include <string>

#include "data/AbstractModelProxy.h"

// The model proxy of the start-up until the server-backed one is built: everything the hub keeps, and
// the nine server-backed operations answered by a warning line, so nothing is changed without a server.
class StartupModelProxy : public AbstractModelProxy {
public:
    void CollectStageReward(int32_t stageRewardId, bool collectByRv) override;
    void GetEnergy(EnergyAcquireWay acquireWay) override;
    void CollectReward(RewardType rewardType, bool byRv, const std::vector<QVConfig::ItemBundle>& items,
                       const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                       const std::vector<int32_t>& playerUpgData) override;
    void PurchaseActivityCount(int32_t activityId) override;
    void GetAllActivitiesInfo() override;
    void EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) override;
    void SubmitUserFeedback(const std::string& emailAddr, const std::string& content) override;
    void ClaimSevenDaysLoginReward(int32_t day, bool byRv) override;
    void GetSevenDaysLoginInfo() override;

private:
    static void NotAvailable(const std::string& operation);
};
