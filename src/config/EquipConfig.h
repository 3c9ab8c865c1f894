#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/EquipAttributeLevelId.h"
#include "config/EquipData.h"
#include "config/SkillBase.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// The equipment table: component definitions, places, the per-group level and grade lists, the extra
// skills and the battle levels, with the attribute rows every equipment number derives from. Loaded once
// and then only read; the attribute rows are generated on first request and kept. Main thread only.
class EquipConfig {
public:
    using CompDef = QVConfig::EquipData::CompDef;
    using CompEntity = QVConfig::EquipData::CompEntity;
    using PlaceDef = QVConfig::EquipData::PlaceDef;
    using EquipAttrLevel = QVConfig::EquipData::EquipAttrLevel;
    using EquipGrade = QVConfig::EquipData::EquipGrade;
    using CompDefPtr = std::shared_ptr<const CompDef>;
    using PlaceDefPtr = std::shared_ptr<const PlaceDef>;
    using AttrLevelPtr = std::shared_ptr<const EquipAttrLevel>;
    using GradePtr = std::shared_ptr<const EquipGrade>;
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;
    using AttributeLevelPtr = std::shared_ptr<const AttributeLevel>;
    using AttributeLevelId = Veltrane::BattleCore::EquipAttributeLevelId;
    using AttributeLevelIdComparer = Veltrane::BattleCore::EquipAttributeLevelIdComparer;

    EquipConfig();

    // A repeated id among definitions, extra skills or places throws the map's duplicate-key error.
    void FromJson(std::string_view compDefJson, std::string_view placeDefJson,
                  std::string_view battleLevelsJson, std::string_view equipAttrLevelsJson,
                  std::string_view equipStageJson, std::string_view extraSkillJson);

    // Quiet lookups.
    CompDefPtr GetCompDef(int32_t id) const;
    void GetCompDefs(int32_t compType, std::vector<CompDefPtr>& list) const;
    void GetAllEquipCompIds(std::vector<int32_t>& list) const;
    SkillPtr GetExtraSkill(int32_t id) const;

    // The group's list; UndefinedException naming the group when it has no rows.
    const std::vector<AttrLevelPtr>& GetEquipAttrLevelList(int32_t group) const;
    const std::vector<GradePtr>& GetEquipGradeList(int32_t group) const;
    // The first grade row of the group with that grade; none when the group or the grade is missing.
    GradePtr GetGradeDef(int32_t group, int32_t grade) const;
    // UndefinedException when the group lacks the grade.
    void GetGradeVars(int32_t group, int32_t grade, int32_t& rarity, int32_t& star) const;
    int32_t GetMaxGrade(int32_t group) const;
    int32_t GetMaxLv(int32_t group) const;
    int32_t GetMaxLvInGrade(int32_t group, int32_t grade) const;

    // The cached row of the key: the same object for every caller. A missing grade row or a level
    // outside the group's level list throws UndefinedException and caches nothing.
    AttributeLevelPtr GetAttrLevel(int32_t group, int32_t grade, int32_t level) const;
    AttributeLevelPtr GetAttrLevel(const AttributeLevelId& id) const;

    // The points of a level from the per-segment increments: each bound stages[i] closes a segment whose
    // levels add values[i]; the levels past the last bound add the last value. 32-bit wrapping sums.
    static int32_t CalcSegmentValue(int32_t level, std::span<const int32_t> levelSegment,
                                    std::span<const int32_t> valueSegment);

    // The unit names of the component on that fighter; none when the definition, its pairs or the
    // fighter's pair is missing.
    const std::vector<std::string>* GetUnitNames(int32_t compId, int32_t fighterId) const;
    // Every distinct non-empty unit name of all definitions, in first-seen order.
    std::vector<std::string> GetAllUnitNames() const;

    PlaceDefPtr GetCanEquippedPlace(int32_t compType) const;
    PlaceDefPtr GetCanEquippedPlace(const CompEntity& compEntity) const;
    bool GetPlaceCanEquipped(int32_t placeId, const CompEntity& compEntity) const;
    PlaceDefPtr GetPlaceDef(int32_t placeId) const;
    // The emitting parts of the place that can equip the component; none when no place fits it.
    const std::vector<int32_t>* GetAffectedEmittingParts(const CompEntity& compEntity) const;
    // The first place listing the part type, with the type's position in its list; 0 and -1 when none.
    int32_t GetPlaceId(int32_t emittingPartType, int32_t& affectedPartIndex) const;

    engine::OrderedMap<int32_t, CompDefPtr> compDefDic;
    engine::OrderedMap<int32_t, PlaceDefPtr> placeDefDic;
    engine::OrderedMap<int32_t, std::vector<AttrLevelPtr>> attributeLevelDic;
    engine::OrderedMap<int32_t, std::vector<GradePtr>> equipStageDic;
    engine::OrderedMap<int32_t, SkillPtr> extraSkillDic;

private:
    AttributeLevelPtr GenerateAttributeLevel(int32_t group, int32_t grade, int32_t level) const;

    // Filled on request by the const lookups; rows once made are never changed.
    mutable engine::OrderedMap<AttributeLevelId, AttributeLevelPtr, AttributeLevelIdComparer,
                               AttributeLevelIdComparer>
        attributeLevelMixDic;
};

}  // namespace Veltrane::Data
