#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/UnitData.h"
#include "engine/core/OrderedMap.h"

// The enemy entity levels and property weights.
class BattleUnitConfig {
public:
    using LevelPtr = std::shared_ptr<const UnitData::EntityLevel>;
    using PropertyPtr = std::shared_ptr<const UnitData::EntityProperty>;

    // The fallback level row of a missing id or level: HP max 999, attack 1, the rest 0.
    static const LevelPtr undefinedEntityLevel;

    // Levels come first (the second text), grouped by their property id in text order.
    void FromJson(std::string_view entityPropertyJson, std::string_view entityLevelJson);
    // Logging lookup with the fallback row; unitName only names the unit in the log line.
    LevelPtr GetEntityLevel(int32_t id, int32_t level, const std::string& unitName) const;
    // 1, with a red line, for an id without a property row.
    int32_t GetEntityPropertyWeight(int32_t id) const;

    engine::OrderedMap<int32_t, std::vector<LevelPtr>> entityLevelDic;
    engine::OrderedMap<int32_t, PropertyPtr> entityPropertyDic;
};
