#pragma once

#include <algorithm>
#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/OrderedMap.h"

// The reward of one login day ("seven_days_login_config"), keyed by `day`.
struct SevenDaysDef {
    int32_t id = 0;
    int32_t day = 0;  // 1 to 7
    std::string nameKey;
    QVConfig::ItemDropBundle rewards;
    QVConfig::ItemDropBundle extraRewards;
    std::string icon;
    std::string extraicon;

    int32_t dayIndex() const { return std::min(day - 1, 6); }
    // A new pair on every read: the day's reward and its extra reward.
    std::array<QVConfig::ItemDropBundle, 2> totleRewardBundles() const { return {rewards, extraRewards}; }
};
BOOST_DESCRIBE_STRUCT(SevenDaysDef, (), (id, day, nameKey, rewards, extraRewards, icon, extraicon))

struct SevenDaysDefArray {
    std::vector<SevenDaysDef> array;
};
BOOST_DESCRIBE_STRUCT(SevenDaysDefArray, (), (array))

class SevenDaysLoginConfig {
public:
    using DayPtr = std::shared_ptr<const SevenDaysDef>;

    void FromJson(std::string_view defJson);
    // Days past the seventh answer the seventh.
    DayPtr GetSevenDaysDef(int32_t day) const;
    DayPtr GetSevenDaysDefByIndex(int32_t index) const;

    engine::OrderedMap<int32_t, DayPtr> sevenDaysDefDic;
};
