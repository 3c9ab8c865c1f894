/*
 * Describes the rows of two daily mission tables, missions and medal rewards, and the holder that
 * keeps each in its own dictionary. The array structs wrap the rows so that a whole table can be
 * read as one described record.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// A daily mission ("daily_mission_def").
struct DailyMissionDef {
    int32_t id = 0;
    int32_t missionType = 0;
    int32_t missionParameter1 = 0;
    int32_t missionaPrameter2 = 0;
    std::string missionName;
    int32_t medalNumber = 0;
};
// Reflection sees the members under exactly these spellings, so a field can be renamed only
// together with whatever reads or writes it by name.
BOOST_DESCRIBE_STRUCT(DailyMissionDef, (),
                      (id, missionType, missionParameter1, missionaPrameter2, missionName, medalNumber))

// A medal reward of the daily missions ("daily_mission_reward").
struct DailyMissionReward {
    int32_t id = 0;
    int32_t medalNumber = 0;
    int32_t chestID = 0;
    std::string descKey;
    std::vector<QVConfig::ItemDropBundle> itemShow;
};
BOOST_DESCRIBE_STRUCT(DailyMissionReward, (), (id, medalNumber, chestID, descKey, itemShow))

struct DailyMissionDefArray {
    std::vector<DailyMissionDef> array;
};
BOOST_DESCRIBE_STRUCT(DailyMissionDefArray, (), (array))

struct DailyMissionRewardArray {
    std::vector<DailyMissionReward> array;
};
BOOST_DESCRIBE_STRUCT(DailyMissionRewardArray, (), (array))

class DailyMissionConfig {
public:
    using MissionPtr = std::shared_ptr<const DailyMissionDef>;
    using RewardPtr = std::shared_ptr<const DailyMissionReward>;

    void FromJson(std::string_view defJson, std::string_view rewardJson);
    MissionPtr GetDailyMissionDef(int32_t id) const;
    RewardPtr GetDailyMissionReward(int32_t id) const;

    // The two dictionaries have separate id spaces: mission 1 and reward 1 are unrelated entries.
    // Both hand out shared const rows, which outlive a reload for as long as a caller keeps them.
    engine::OrderedMap<int32_t, MissionPtr> dailyMissionDic;
    engine::OrderedMap<int32_t, RewardPtr> dailyRewardDic;
};

}  // namespace Veltrane::Data
