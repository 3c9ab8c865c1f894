#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/ItemBundle.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// The chests the code names.
enum class OpenChestId : int32_t {
    FreeLowEquip = 1,
    DiamondLowEquip = 2,
    FreeHighEquip = 3,
    DiamondHighEquip = 4,
    DiamondHighEquip10 = 5,
    DiamondEquipModule = 6,
    DiamondFighterRes = 7,
    LuckyLottery = 8,
    DailyMissionReward1 = 11,
    DailyMissionReward2 = 12,
    DailyMissionReward3 = 13,
    DailyMissionReward4 = 14,
    DailyMissionReward5 = 15,
    FreeEquipModule = 16,
    FreeFighterRes = 17,
    DiamondFighterMat10 = 18,
    KeyLowEquip = 19,
    KeyHighEquip = 20,
    KeyEquipModule = 21,
    KeyFighterRes = 22,
    DailyMissionReward6 = 23,
    DiamondGemBox = 24,
    FreeGemBox = 25,
    KeyGemBox = 26,
    FreeFighterFamily = 27,
    DiamondFighterFamily10 = 28,
    DiamondFighterFamily = 29,
    KeyFighterFamily = 30,
    AdMixBox = 33,
    DiamondLowMixBox = 34,
    FreeHighDiamondMixBox = 35,
    DiamondHighMixBox = 36,
    KeyMixBox = 37,
    DiamondMixBox10 = 38,
    KeyMixBox10 = 39,
    DiamondUpBox10 = 41,
    DiamondUpBox = 42,
};

// A chest ("open_chest_config"): its price, free openings per day and cool-down. The price of the next
// opening after n consecutive ones is max(itemConsumed - n * contOpenItemDiscount, itemConsumedLowest).
struct OpenChestDef {
    int32_t id = 0;  // an OpenChestId
    int32_t chestType = 0;
    int32_t dailyCount = 0;   // negative: no limit
    int32_t openCD = 0;       // seconds; negative: none
    int32_t consumeType = 0;  // 1 a rewarded video, 2 items
    int32_t adPoint = 0;
    QVConfig::ItemBundle itemConsumed;
    QVConfig::ItemBundle itemOriginalconsumption;
    QVConfig::ItemBundle contOpenItemDiscount;
    QVConfig::ItemBundle itemConsumedLowest;
    std::string baodi_desc1;
    std::string baodi_desc2;

    bool IsInfiniteOpenCount() const { return dailyCount < 0; }
    bool IsInfiniteOpenCD() const { return openCD < 0; }
};
BOOST_DESCRIBE_STRUCT(OpenChestDef, (),
                      (id, chestType, dailyCount, openCD, consumeType, adPoint, itemConsumed,
                       itemOriginalconsumption, contOpenItemDiscount, itemConsumedLowest, baodi_desc1,
                       baodi_desc2))

// The chests. Main thread only.
class OpenChestConfig {
public:
    using ChestPtr = std::shared_ptr<const OpenChestDef>;

    // A repeated id throws the map's duplicate-key error.
    void FromJson(std::string_view json);

    ChestPtr GetOpenChestDef(OpenChestId id) const { return GetOpenChestDef(static_cast<int32_t>(id)); }
    ChestPtr GetOpenChestDef(int32_t id) const;

    engine::OrderedMap<int32_t, ChestPtr> openChestDic;
};

}  // namespace Veltrane::Data
