/*
 * Turns six table texts into maps of shared rows, links the component definitions to their extra
 * skills and battle levels, and answers lookups over them. FromJson has to run before the lookups,
 * and running it again replaces the tables. Attribute rows for a group, grade and level are
 * computed on first request and kept in a cache that the next load empties. Plain searches answer
 * null or a marker value for an unknown id, while the lookups that need a group's levels or grades
 * throw UndefinedException.
 */
#include "config/EquipConfig.h"

#include <algorithm>
#include <unordered_set>

#include "config/TableText.h"
#include "config/Wrapping.h"
#include "engine/text/Format.h"

namespace Veltrane::Data {

using QVConfig::EquipData;

namespace {

struct CompDefArray {
    std::vector<EquipData::CompDef> array;
};
BOOST_DESCRIBE_STRUCT(CompDefArray, (), (array))
struct PlaceDefArray {
    std::vector<EquipData::PlaceDef> array;
};
BOOST_DESCRIBE_STRUCT(PlaceDefArray, (), (array))
struct BattleAttrLevelArray {
    std::vector<EquipData::BattleAttrLevel> array;
};
BOOST_DESCRIBE_STRUCT(BattleAttrLevelArray, (), (array))
struct EquipAttrLevelArray {
    std::vector<EquipData::EquipAttrLevel> array;
};
BOOST_DESCRIBE_STRUCT(EquipAttrLevelArray, (), (array))
struct EquipGradeArray {
    std::vector<EquipData::EquipGrade> array;
};
BOOST_DESCRIBE_STRUCT(EquipGradeArray, (), (array))
struct ExtraSkillArray {
    std::vector<BattleExtraSkill> array;
};
BOOST_DESCRIBE_STRUCT(ExtraSkillArray, (), (array))

// Room for the rows the screens and the battle set-up ask for in one run.
constexpr size_t kAttributeCacheRoom = 512;

}  // namespace

// The comparer is passed twice because it plays both roles: called with one id it hashes, called
// with two it compares.
EquipConfig::EquipConfig()
    : attributeLevelMixDic(kAttributeCacheRoom, AttributeLevelIdComparer{}, AttributeLevelIdComparer{}) {}

// The order of the steps matters: definitions come first but stay writable through defs, since
// their links can only be set once the skill and battle level rows are there. Each text is read
// before its map is cleared.
void EquipConfig::FromJson(std::string_view compDefJson, std::string_view placeDefJson,
                           std::string_view battleLevelsJson, std::string_view equipAttrLevelsJson,
                           std::string_view equipStageJson, std::string_view extraSkillJson) {
    // The definitions are finished below (extra skills, battle levels) before readers see them.
    std::vector<std::shared_ptr<CompDef>> defs;
    auto compRows = ReadTable<CompDefArray>(compDefJson, "equip_comp_def");
    compDefDic.clear();
    defs.reserve(compRows.array.size());
    for (CompDef& row : compRows.array) {
        auto def = std::make_shared<CompDef>(std::move(row));
        // The map and defs share one object, so what the later steps write through defs is what
        // readers of the map see. The pointer is moved into defs only after this call has used it.
        AddRow(compDefDic, def->id, CompDefPtr(def));
        defs.push_back(std::move(def));
    }

    auto levelRows = ReadTable<EquipAttrLevelArray>(equipAttrLevelsJson, "equip_attr_levels");
    attributeLevelDic.clear();
    for (EquipAttrLevel& row : levelRows.array) {
        // The key is copied out first so that it does not rest on a row already moved from.
        const int32_t group = row.group;
        // Rows keep their text order, and GenerateAttributeLevel finds a level by position. The
        // table must therefore list a group's levels upwards from 1 without gaps.
        attributeLevelDic[group].push_back(std::make_shared<const EquipAttrLevel>(std::move(row)));
    }

    auto gradeRows = ReadTable<EquipGradeArray>(equipStageJson, "equip_stage");
    equipStageDic.clear();
    for (EquipGrade& row : gradeRows.array) {
        const int32_t group = row.group;
        // Text order counts here too: GetMaxGrade takes the last row of the group as the highest
        // grade.
        equipStageDic[group].push_back(std::make_shared<const EquipGrade>(std::move(row)));
    }

    auto skillRows = ReadTable<ExtraSkillArray>(extraSkillJson, "equip_extra_skill");
    extraSkillDic.clear();
    for (BattleExtraSkill& row : skillRows.array) {
        const int32_t id = row.id;
        AddRow(extraSkillDic, id, SkillPtr(std::make_shared<const BattleExtraSkill>(std::move(row))));
    }
    // The links belong to the component table although the skill table was read last, so its name
    // is entered again. The loop must come after extraSkillDic is filled, because GetExtraSkill
    // searches that map.
    TableReadLog::Enter("equip_comp_def");
    for (const std::shared_ptr<CompDef>& def : defs)
        for (EquipData::EquipExtraAttr& extra : def->extraAttrs)
            extra.extraSkill = GetExtraSkill(extra.extraSkillId);

    auto placeRows = ReadTable<PlaceDefArray>(placeDefJson, "equip_place_def");
    placeDefDic.clear();
    for (PlaceDef& row : placeRows.array) {
        const int32_t id = row.id;
        AddRow(placeDefDic, id, PlaceDefPtr(std::make_shared<const PlaceDef>(std::move(row))));
    }

    auto battleRows = ReadTable<BattleAttrLevelArray>(battleLevelsJson, "equip_battle_levels");
    // Battle level rows are grouped by equipment type first, so each definition needs one lookup
    // instead of a pass over the whole table.
    engine::OrderedMap<int32_t, std::vector<std::shared_ptr<const EquipData::BattleAttrLevel>>> byType;
    for (EquipData::BattleAttrLevel& row : battleRows.array) {
        const int32_t type = static_cast<int32_t>(row.equipType);
        byType[type].push_back(std::make_shared<const EquipData::BattleAttrLevel>(std::move(row)));
    }
    for (const std::shared_ptr<CompDef>& def : defs) {
        // Definitions of the same compType share the row objects: two components of type 3 both
        // point to the rows of type 3. A type without rows is left unset rather than given an
        // empty list.
        auto it = byType.find(def->compType);
        if (it != byType.end())
            def->battleAttrLevels = it->second;
        else
            def->battleAttrLevels.reset();
    }

    // Rows made from an earlier load would describe tables that are gone.
    attributeLevelMixDic.clear();
}

EquipConfig::CompDefPtr EquipConfig::GetCompDef(int32_t id) const { return FindRow(compDefDic, id); }

// Appends to the list without clearing it, so the caller passes an empty one unless results are to
// be gathered.
void EquipConfig::GetCompDefs(int32_t compType, std::vector<CompDefPtr>& list) const {
    for (const auto& [id, def] : compDefDic)
        if (def->compType == compType) list.push_back(def);
}

// Appends as well; earlier contents of the list stay.
void EquipConfig::GetAllEquipCompIds(std::vector<int32_t>& list) const {
    for (const auto& [id, def] : compDefDic) list.push_back(id);
}

EquipConfig::SkillPtr EquipConfig::GetExtraSkill(int32_t id) const { return FindRow(extraSkillDic, id); }

// The reference points into the map and holds until the next FromJson. FromJson creates a group's
// list together with its first row, so the result has a last element, which GetMaxLv relies on.
const std::vector<EquipConfig::AttrLevelPtr>& EquipConfig::GetEquipAttrLevelList(int32_t group) const {
    auto it = attributeLevelDic.find(group);
    if (it == attributeLevelDic.end())
        throw UndefinedException(
            engine::Format("equip_comp_def表的group={0}在equip_attr_levels表中找不到定义", group));
    return it->second;
}

const std::vector<EquipConfig::GradePtr>& EquipConfig::GetEquipGradeList(int32_t group) const {
    auto it = equipStageDic.find(group);
    if (it == equipStageDic.end())
        throw UndefinedException(
            engine::Format("equip_comp_def表的group={0}在equip_stage表中找不到定义", group));
    return it->second;
}

// Searches by the grade value, not by position, and answers null where GetEquipGradeList would
// throw. If a grade is listed twice, the first row wins.
EquipConfig::GradePtr EquipConfig::GetGradeDef(int32_t group, int32_t grade) const {
    auto it = equipStageDic.find(group);
    if (it == equipStageDic.end()) return nullptr;
    for (const GradePtr& row : it->second)
        if (row->grade == grade) return row;
    return nullptr;
}

namespace {

// The local pointer ends with this function, but the map still owns the row, so the reference
// holds until the tables are loaded again.
const QVConfig::EquipData::EquipGrade& RequireGrade(const EquipConfig& config, int32_t group, int32_t grade) {
    const EquipConfig::GradePtr row = config.GetGradeDef(group, grade);
    if (!row)
        throw UndefinedException(engine::Format("没有EquipGrade定义，group={0} grade={1}", group, grade));
    return *row;
}

}  // namespace

// The outputs are written only once the row is found; when the lookup throws they keep their old
// values.
void EquipConfig::GetGradeVars(int32_t group, int32_t grade, int32_t& rarity, int32_t& star) const {
    const EquipGrade& row = RequireGrade(*this, group, grade);
    rarity = row.rarity;
    star = row.star;
}

// Reads the last row instead of searching for the largest: grades listed as 1, 2, 3 give 3.
int32_t EquipConfig::GetMaxGrade(int32_t group) const { return GetEquipGradeList(group).back()->grade; }

int32_t EquipConfig::GetMaxLv(int32_t group) const { return GetEquipAttrLevelList(group).back()->levelValue; }

int32_t EquipConfig::GetMaxLvInGrade(int32_t group, int32_t grade) const {
    return RequireGrade(*this, group, grade).maxLevel;
}

EquipConfig::AttributeLevelPtr EquipConfig::GetAttrLevel(int32_t group, int32_t grade, int32_t level) const {
    return GetAttrLevel(AttributeLevelId{group, grade, level});
}

// Fills the cache although it is const, so even lookups must not run at the same time on several
// threads. A request that throws leaves no entry, and rows already handed out outlive a cleared
// cache through shared ownership.
EquipConfig::AttributeLevelPtr EquipConfig::GetAttrLevel(const AttributeLevelId& id) const {
    auto it = attributeLevelMixDic.find(id);
    if (it != attributeLevelMixDic.end()) return it->second;
    AttributeLevelPtr row = GenerateAttributeLevel(id.group, id.grade, id.level);
    attributeLevelMixDic.Add(id, row);
    return row;
}

EquipConfig::AttributeLevelPtr EquipConfig::GenerateAttributeLevel(int32_t group, int32_t grade,
                                                                   int32_t level) const {
    const std::vector<AttrLevelPtr>& levels = GetEquipAttrLevelList(group);
    const EquipGrade& gradeRow = RequireGrade(*this, group, grade);
    // Levels count from 1 and are bounded by the group's number of rows: with 30 rows, 1 to 30
    // pass. The grade's maxLevel is not consulted here; GetMaxLvInGrade gives that limit.
    if (level < 1 || static_cast<size_t>(level) > levels.size())
        throw UndefinedException(engine::Format("装备等级数据错误{0}", level));
    const EquipAttrLevel& levelRow = *levels[static_cast<size_t>(level - 1)];

    auto row = std::make_shared<AttributeLevel>();
    // An empty increment list leaves the value at its default, without initialAtk; the same holds
    // for the hit points below.
    if (!gradeRow.levelAtk.empty())
        row->pointAtk = wrapping::Add(gradeRow.initialAtk,
                                      CalcSegmentValue(level - 1, gradeRow.levelStage, gradeRow.levelAtk));
    if (!gradeRow.levelHp.empty())
        row->pointHpMAX = wrapping::Add(gradeRow.initialHp,
                                        CalcSegmentValue(level - 1, gradeRow.levelStage, gradeRow.levelHp));
    row->grade = grade;
    row->requiredPlayerLevel = levelRow.requiredPlayerLevel;
    row->rarity = gradeRow.rarity;
    row->star = gradeRow.star;
    row->maxLevel = gradeRow.maxLevel;
    row->levelInGrade = level;
    row->canRollback = gradeRow.canRollback;
    row->updConsumeItems = levelRow.updConsumeItems;
    return row;
}

// Sums per-level increments over segments, with level counted from 0 and each bound being the
// first level of the next segment. With bounds 10, 20 and values 2, 3, level 11 gives 10 * 2 for
// levels 0 to 9 plus 2 * 3 for levels 10 and 11, so 26. Without bounds the result is 0.
int32_t EquipConfig::CalcSegmentValue(int32_t level, std::span<const int32_t> levelSegment,
                                      std::span<const int32_t> valueSegment) {
    int32_t sum = 0;
    int32_t previous = 0;
    int32_t value = 0;
    for (size_t i = 0; i < levelSegment.size(); ++i) {
        // A value list shorter than the bounds counts the missing increments as 0.
        value = i < valueSegment.size() ? valueSegment[i] : 0;
        // Leaves value at the increment of the segment that holds the level. Past the last bound
        // the loop runs out and the last increment read goes on applying.
        if (levelSegment[i] > level) break;
        // The product is formed in unsigned arithmetic because signed overflow would be undefined.
        sum = wrapping::Add(
            sum, static_cast<int32_t>(static_cast<uint32_t>(value) *
                                      static_cast<uint32_t>(wrapping::Sub(levelSegment[i], previous))));
        previous = levelSegment[i];
    }
    // The 1 counts the level itself, as levels start at 0: level 0 already earns one increment.
    const int32_t span = wrapping::Sub(wrapping::Add(level, 1), previous);
    return wrapping::Add(sum,
                         static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(span)));
}

// The returned list belongs to the definition held by the map, so the pointer is good until the
// next FromJson. Null means an unknown component or no entry for that fighter.
const std::vector<std::string>* EquipConfig::GetUnitNames(int32_t compId, int32_t fighterId) const {
    const CompDefPtr def = GetCompDef(compId);
    if (!def) return nullptr;
    for (const EquipData::UnitResPair& pair : def->unitRes)
        if (pair.fighterId == fighterId) return &pair.unitNames;
    return nullptr;
}

// Names keep the order of their first appearance; insert reports whether a name is new, so a, b, a
// gives a, b.
std::vector<std::string> EquipConfig::GetAllUnitNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& [id, def] : compDefDic)
        for (const EquipData::UnitResPair& pair : def->unitRes)
            for (const std::string& name : pair.unitNames)
                if (!name.empty() && seen.insert(name).second) names.push_back(name);
    return names;
}

// If several places accept the type, only the first in map order is returned; GetPlaceCanEquipped
// tests a particular one.
EquipConfig::PlaceDefPtr EquipConfig::GetCanEquippedPlace(int32_t compType) const {
    for (const auto& [id, place] : placeDefDic)
        if (place->canEquipped == compType) return place;
    return nullptr;
}

// An entity without a definition fits nowhere and gives null.
EquipConfig::PlaceDefPtr EquipConfig::GetCanEquippedPlace(const CompEntity& compEntity) const {
    if (!compEntity.ownerDef) return nullptr;
    return GetCanEquippedPlace(compEntity.ownerDef->compType);
}

bool EquipConfig::GetPlaceCanEquipped(int32_t placeId, const CompEntity& compEntity) const {
    const PlaceDefPtr place = GetPlaceDef(placeId);
    return place && compEntity.ownerDef && place->canEquipped == compEntity.ownerDef->compType;
}

EquipConfig::PlaceDefPtr EquipConfig::GetPlaceDef(int32_t placeId) const {
    return FindRow(placeDefDic, placeId);
}

// The pointer refers to the place row kept in the map; null when no place accepts the entity.
const std::vector<int32_t>* EquipConfig::GetAffectedEmittingParts(const CompEntity& compEntity) const {
    const PlaceDefPtr place = GetCanEquippedPlace(compEntity);
    return place ? &place->affectedShooters : nullptr;
}

// The first place listing the part wins, and affectedPartIndex is the part's position in that
// list: for 5, 6 and part 6 it is 1. No match gives 0 and an index of -1.
int32_t EquipConfig::GetPlaceId(int32_t emittingPartType, int32_t& affectedPartIndex) const {
    for (const auto& [id, place] : placeDefDic) {
        const auto& parts = place->affectedShooters;
        auto at = std::find(parts.begin(), parts.end(), emittingPartType);
        if (at != parts.end()) {
            affectedPartIndex = static_cast<int32_t>(at - parts.begin());
            return place->id;
        }
    }
    affectedPartIndex = -1;
    return 0;
}

}  // namespace Veltrane::Data
