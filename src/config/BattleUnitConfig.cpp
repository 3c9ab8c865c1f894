/*
 * Loads unit properties and their level rows from two tables and answers lookups by property id.
 * Levels are grouped in one list per id, properties are single rows. A failed lookup logs an error
 * and returns a usable fallback, so callers of GetEntityLevel need no null check.
 */
#include "config/BattleUnitConfig.h"

#include "config/TableText.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"

using UnitData::EntityLevel;
using UnitData::EntityProperty;

namespace {

struct EntityLevelArray {
    std::vector<EntityLevel> array;
};
BOOST_DESCRIBE_STRUCT(EntityLevelArray, (), (array))
struct EntityPropertyArray {
    std::vector<EntityProperty> array;
};
BOOST_DESCRIBE_STRUCT(EntityPropertyArray, (), (array))

BattleUnitConfig::LevelPtr MakeUndefinedLevel() {
    auto level = std::make_shared<EntityLevel>();
    level->hpMAX = 999;
    level->atk = 1;
    return level;
}

}  // namespace

// One shared object serves all failed level lookups.
const BattleUnitConfig::LevelPtr BattleUnitConfig::undefinedEntityLevel = MakeUndefinedLevel();

void BattleUnitConfig::FromJson(std::string_view entityPropertyJson, std::string_view entityLevelJson) {
    // Levels are replaced before the properties are parsed, so an exception in the second table
    // leaves new levels beside the old properties.
    auto levels = ReadTable<EntityLevelArray>(entityLevelJson, "entity_property_levels");
    entityLevelDic.clear();
    for (EntityLevel& row : levels.array) {
        // Repeated ids are expected here: each further row finds the existing list and is appended
        // as another level.
        auto [it, added] = entityLevelDic.try_emplace(row.id);
        it->second.push_back(std::make_shared<const EntityLevel>(std::move(row)));
    }
    auto properties = ReadTable<EntityPropertyArray>(entityPropertyJson, "entity_property");
    entityPropertyDic.clear();
    for (EntityProperty& row : properties.array) {
        const int32_t id = row.id;
        AddRow(entityPropertyDic, id, PropertyPtr(std::make_shared<EntityProperty>(std::move(row))));
    }
}

BattleUnitConfig::LevelPtr BattleUnitConfig::GetEntityLevel(int32_t id, int32_t level,
                                                            const std::string& unitName) const {
    auto it = entityLevelDic.find(id);
    if (it == entityLevelDic.end()) {
        engine::Debug::LogError(engine::Format(
            "<color=red>Not found entity property id, unit={0} propertyId={1}.</color>", unitName, id));
        return undefinedEntityLevel;
    }
    // Matches levelValue, not the position in the list: with rows for levels 1, 2 and 5, asking
    // for 3 logs and returns the fallback, not a neighbouring level.
    for (const LevelPtr& row : it->second)
        if (row->levelValue == level) return row;
    engine::Debug::LogError(engine::Format(
        "<color=red>Not found entity property level, unit={0} propertyId={1} level={2}.</color>", unitName,
        id, level));
    return undefinedEntityLevel;
}

int32_t BattleUnitConfig::GetEntityPropertyWeight(int32_t id) const {
    const PropertyPtr property = FindRow(entityPropertyDic, id);
    if (property) return property->dropWeight;
    engine::Debug::LogError(
        engine::Format("<color=red>Not found entity property drop weight, propertyId={0}.</color>", id));
    // An unknown property still weighs 1, not 0.
    return 1;
}
