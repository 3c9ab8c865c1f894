/*
 * Loads the mission table and the reward table into two separate dictionaries and looks rows up by
 * id.
 */
#include "config/DailyMissionConfig.h"

#include "config/TableText.h"

namespace Veltrane::Data {

// The texts arrive in the key order of the load step: definitions, then rewards. The tables are
// replaced one after the other, so if reading the rewards throws, the missions are already the new
// ones while the rewards are still the old.
void DailyMissionConfig::FromJson(std::string_view defJson, std::string_view rewardJson) {
    auto missions = ReadTable<DailyMissionDefArray>(defJson, "daily_mission_def");
    dailyMissionDic.clear();
    for (DailyMissionDef& row : missions.array) {
        const int32_t id = row.id;
        AddRow(dailyMissionDic, id, MissionPtr(std::make_shared<DailyMissionDef>(std::move(row))));
    }
    auto rewards = ReadTable<DailyMissionRewardArray>(rewardJson, "daily_mission_reward");
    // Cleared only after the reward text has been read, which keeps the old rewards when that read
    // throws.
    dailyRewardDic.clear();
    for (DailyMissionReward& row : rewards.array) {
        const int32_t id = row.id;
        AddRow(dailyRewardDic, id, RewardPtr(std::make_shared<DailyMissionReward>(std::move(row))));
    }
}

DailyMissionConfig::MissionPtr DailyMissionConfig::GetDailyMissionDef(int32_t id) const {
    return FindRow(dailyMissionDic, id);
}

DailyMissionConfig::RewardPtr DailyMissionConfig::GetDailyMissionReward(int32_t id) const {
    return FindRow(dailyRewardDic, id);
}

}  // namespace Veltrane::Data
