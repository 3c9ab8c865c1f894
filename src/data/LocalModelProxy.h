#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/AbstractModelProxy.h"

// The model proxy of the offline service set: its nine server operations apply the game rules to the
// local records and raise the same events as the server-backed proxy does when the server answers. Every
// change is saved (the store writes it atomically) before its event.
class LocalModelProxy : public AbstractModelProxy {
public:
    void CollectStageReward(int32_t stageRewardId, bool collectByRv) override;
    void GetEnergy(EnergyAcquireWay acquireWay) override;
    void CollectReward(RewardType rewardType, bool byRv, const std::vector<QVConfig::ItemBundle>& items,
                       const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                       const std::vector<int32_t>& playerUpgData) override;
    void PurchaseActivityCount(int32_t activityId) override;
    void GetAllActivitiesInfo() override {}
    void EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) override;
    void SubmitUserFeedback(const std::string& emailAddr, const std::string& content) override;
    void ClaimSevenDaysLoginReward(int32_t day, bool byRv) override;
    void GetSevenDaysLoginInfo() override {}

    void AddItemCount(int32_t type, int32_t count);
    void AcquireEquipEntity(const QVConfig::EquipData::CompEntity& compEntity);

    // The tip shown for what needs the network.
    static constexpr const char* kNoInternetTip = "No internet connect";
};
