#pragma once

// The model proxy base with its server-side requests answered by nothing: a screen test overrides what its
// screen reads.
#include <cstdint>
#include <string>
#include <vector>

#include "data/AbstractModelProxy.h"

namespace testsupport {

class SilentModelProxy : public AbstractModelProxy {
public:
    bool HaveGetAchieveReward() override { return false; }
    void CollectStageReward(int32_t, bool) override {}
    void GetEnergy(EnergyAcquireWay) override {}
    void CollectReward(RewardType, bool, const std::vector<QVConfig::ItemBundle>&,
                       const std::vector<QVConfig::EquipData::CompEntity>&,
                       const std::vector<int32_t>&) override {}
    void PurchaseActivityCount(int32_t) override {}
    void GetAllActivitiesInfo() override {}
    void EnterActivity(int32_t, int32_t, bool) override {}
    void SubmitUserFeedback(const std::string&, const std::string&) override {}
    void ClaimSevenDaysLoginReward(int32_t, bool) override {}
    void GetSevenDaysLoginInfo() override {}
    bool GetDailyOpenWinTips(const std::string&) override { return false; }
};

}  // namespace testsupport
