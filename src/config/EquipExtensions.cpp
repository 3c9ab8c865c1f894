/*
 * Turns an owned component or a fighter into the table rows, limits, costs and skills that its
 * grade, level or star stands for, and adds those rows to battle attribute sets. Component queries
 * start from the attached definition, whose group selects the rows in the shared equipment table,
 * so SetCompDef has to run on a component first. Fighter queries read the rows held by the
 * fighter's own definition instead. Results are added to sets and lists the caller passes in,
 * which are not cleared here.
 */
#include "config/EquipExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/ConfigExceptions.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/Wrapping.h"
#include "engine/core/OrderedMap.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

namespace Veltrane::Data {

namespace {

using QVConfig::EquipData;

// The result is dereferenced at once, so the equipment table must be available from the game
// context before a component query runs.
const EquipConfig& Equips() { return *GameContext::Retrieve<EquipConfig>(); }

// The common gate of the component queries: a component that never went through SetCompDef ends in
// an exception naming its ids instead of a null dereference.
const EquipData::CompDef& Owner(const EquipData::CompEntity& compEntity) {
    if (!compEntity.ownerDef)
        throw std::invalid_argument(
            engine::Format("The equipment component {0} (definition {1}) has no definition set.",
                           compEntity.id, compEntity.compId));
    return *compEntity.ownerDef;
}

int32_t Group(const EquipData::CompEntity& compEntity) { return Owner(compEntity).group; }

// Rounds down after scaling, so 7 points at an enhance of 1.5 give 10, not 10.5 or 11.
int32_t FloorTimes(int32_t points, float enhance) {
    return engine::Mathf::FloorToInt(static_cast<float>(points) * enhance);
}

// Only the row's points are scaled by enhance; the definition's default set is added as it stands.
// A null row leaves just that default set.
void AddUnitSets(const EquipData::CompEntity& compEntity, const AttributeLevel* row, float enhance,
                 BattleAttr& attr) {
    if (row != nullptr)
        attr.hpMAX = wrapping::Add(attr.hpMAX, static_cast<int64_t>(FloorTimes(row->pointHpMAX, enhance)));
    const EquipData::CompDef& def = Owner(compEntity);
    attr.Add(def.defaultBattleAttr ? &*def.defaultBattleAttr : nullptr);
}

// The counterpart of AddUnitSets for the emitting parts: attack instead of hit points, with the
// same rule that enhance touches only the row. A null emitAttr skips the emit set.
void AddPartSets(const EquipData::CompEntity& compEntity, const AttributeLevel* row, float enhance,
                 BattleAttr& battleAttr, EmitAttr* emitAttr) {
    if (row != nullptr) battleAttr.atk = wrapping::Add(battleAttr.atk, FloorTimes(row->pointAtk, enhance));
    const EquipData::CompDef& def = Owner(compEntity);
    battleAttr.Add(def.defaultESBattleAttr ? &*def.defaultESBattleAttr : nullptr);
    if (emitAttr != nullptr) emitAttr->Add(def.defaultESEmitAttr ? &*def.defaultESEmitAttr : nullptr);
}

// The row the next upgrade step shows: the next level within the grade, else the same level one grade up.
EquipExtensions::AttributeLevelPtr PreviewRow(const EquipData::CompEntity& compEntity) {
    // With a grade cap of 10, level 9 previews level 10 of the same grade, while level 10 previews
    // level 10 of the next grade. A component at full grade and level gets null.
    if (compEntity.lv < EquipExtensions::GetMaxLvInGrade(compEntity))
        return EquipExtensions::GetNextAttrLevel(compEntity);
    return EquipExtensions::GetNextGradeAttrLevel(compEntity, compEntity.lv);
}

// The pointer leads into the definition, so it is valid only as long as the definition is. Null
// means the type has no ladder; an empty list is also possible, and callers that read the first or
// last row check for both.
const std::vector<std::shared_ptr<const EquipData::BattleAttrLevel>>* BattleLevels(
    const EquipData::CompDef& def) {
    return def.battleAttrLevels ? &*def.battleAttrLevels : nullptr;
}

}  // namespace

// Needs compId to be set already and replaces both links. Passing no suit table clears suitDef
// rather than keeping an earlier suit. Call it again after changing compId, or the queries keep
// answering for the old definition.
void EquipExtensions::SetCompDef(CompEntity& compEntity, const EquipConfig& equipConfig,
                                 const IEquipSuitConfig* suitConfig) {
    compEntity.ownerDef = equipConfig.compDefDic.at(compEntity.compId);
    compEntity.suitDef =
        suitConfig != nullptr ? suitConfig->GetBelongedSuitByEquipComp(compEntity.compId) : nullptr;
}

int32_t EquipExtensions::GetEquipId(const CompEntity& compEntity) { return Owner(compEntity).id; }
int32_t EquipExtensions::GetEquipType(const CompEntity& compEntity) { return Owner(compEntity).compType; }
// The text getters that return references point into the shared definition, so the reference must
// not outlive it.
const std::string& EquipExtensions::GetName(const CompEntity& compEntity) { return Owner(compEntity).name; }
const std::string& EquipExtensions::GetDesc(const CompEntity& compEntity) { return Owner(compEntity).desc; }
const std::string& EquipExtensions::GetIconRes(const CompEntity& compEntity) {
    return Owner(compEntity).iconRes;
}
const std::string& EquipExtensions::GetTypeRes(const CompEntity& compEntity) {
    return Owner(compEntity).typeRes;
}

std::optional<std::string> EquipExtensions::GetRequiredResName(const CompEntity& compEntity,
                                                               std::string_view key) {
    return Owner(compEntity).GetRequiredResName(key);
}

// The grade comes back both as the result and through the parameter. When the group lacks the
// grade, GetGradeVars throws after grade is written but before levelInGrade is.
int32_t EquipExtensions::GetGrade(const CompEntity& compEntity, int32_t& grade, int32_t& rarity,
                                  int32_t& star, int32_t& levelInGrade) {
    grade = compEntity.gr;
    Equips().GetGradeVars(Group(compEntity), compEntity.gr, rarity, star);
    levelInGrade = compEntity.lv;
    return compEntity.gr;
}

// Takes a bare definition and any grade, so it also serves grades that no owned component has
// reached.
void EquipExtensions::GetGradeVars(const CompDef& compDef, int32_t grade, int32_t& rarity, int32_t& star) {
    Equips().GetGradeVars(compDef.group, grade, rarity, star);
}

// Null when the group has no such grade, whereas GetGradeVars throws for the same input.
std::shared_ptr<const EquipExtensions::EquipGrade> EquipExtensions::GetGradeDef(
    const CompEntity& compEntity) {
    return Equips().GetGradeDef(Group(compEntity), compEntity.gr);
}

int32_t EquipExtensions::GetMaxGrade(const CompEntity& compEntity) {
    return Equips().GetMaxGrade(Group(compEntity));
}
int32_t EquipExtensions::GetMaxLv(const CompEntity& compEntity) {
    return Equips().GetMaxLv(Group(compEntity));
}

int32_t EquipExtensions::GetMaxLvInGrade(const CompEntity& compEntity) {
    return Equips().GetMaxLvInGrade(Group(compEntity), compEntity.gr);
}

void EquipExtensions::GetLvInGrade(const CompEntity& compEntity, int32_t& lvInGrade, int32_t& lvMaxInGrade) {
    lvInGrade = compEntity.lv;
    lvMaxInGrade = GetMaxLvInGrade(compEntity);
}

// Both limits must be met, and the level is measured against the group's whole level list, not the
// cap of the current grade. Being past a limit counts as full.
bool EquipExtensions::IsFullGradeAndLv(const CompEntity& compEntity) {
    return compEntity.gr >= GetMaxGrade(compEntity) && compEntity.lv >= GetMaxLv(compEntity);
}

bool EquipExtensions::IsFullLvInGrade(const CompEntity& compEntity) {
    return compEntity.lv >= GetMaxLvInGrade(compEntity);
}

// The row is the table's cached object, shared by every caller. A grade or level the tables lack
// throws UndefinedException.
EquipExtensions::AttributeLevelPtr EquipExtensions::GetAttrLevel(const CompEntity& compEntity) {
    return Equips().GetAttrLevel(Group(compEntity), compEntity.gr, compEntity.lv);
}

// Crossing into a new grade restarts at level 1: grade 3, level 20 with a cap of 20 leads to grade
// 4, level 1.
EquipExtensions::AttributeLevelPtr EquipExtensions::GetNextAttrLevel(const CompEntity& compEntity) {
    // Tested before the grade cap, since a component at the last grade would otherwise ask for a
    // grade that does not exist and throw.
    if (IsFullGradeAndLv(compEntity)) return nullptr;
    if (IsFullLvInGrade(compEntity)) return Equips().GetAttrLevel(Group(compEntity), compEntity.gr + 1, 1);
    return Equips().GetAttrLevel(Group(compEntity), compEntity.gr, compEntity.lv + 1);
}

// Keeps the component's level while raising the grade: grade 3, level 20 leads to grade 4, level
// 20, where GetNextAttrLevel would give level 1.
EquipExtensions::AttributeLevelPtr EquipExtensions::GetNextGradeAttrLevel(const CompEntity& compEntity,
                                                                          int32_t) {
    if (IsFullGradeAndLv(compEntity)) return nullptr;
    return Equips().GetAttrLevel(Group(compEntity), compEntity.gr + 1, compEntity.lv);
}

// A null component adds nothing, so callers can pass an empty place directly. The local row
// pointer keeps the row alive while it is added.
void EquipExtensions::AddToUnitBattleAttr(const CompEntity* compEntity, float enhance, BattleAttr& attr) {
    if (compEntity == nullptr) return;
    const AttributeLevelPtr row = GetAttrLevel(*compEntity);
    AddUnitSets(*compEntity, row.get(), enhance, attr);
}

void EquipExtensions::AddToESAttrs(const CompEntity* compEntity, float enhance, BattleAttr& battleAttr,
                                   EmitAttr* emitAttr) {
    if (compEntity == nullptr) return;
    const AttributeLevelPtr row = GetAttrLevel(*compEntity);
    AddPartSets(*compEntity, row.get(), enhance, battleAttr, emitAttr);
}

// At full grade and level there is no preview row, and only the definition's default set is added.
void EquipExtensions::AddToUnitBattleAttrWithNextLevel(const CompEntity* compEntity, float enhance,
                                                       BattleAttr& attr) {
    if (compEntity == nullptr) return;
    const AttributeLevelPtr row = PreviewRow(*compEntity);
    AddUnitSets(*compEntity, row.get(), enhance, attr);
}

void EquipExtensions::AddToESAttrsWithNextLevel(const CompEntity* compEntity, float enhance,
                                                BattleAttr& battleAttr, EmitAttr* emitAttr) {
    if (compEntity == nullptr) return;
    const AttributeLevelPtr row = PreviewRow(*compEntity);
    AddPartSets(*compEntity, row.get(), enhance, battleAttr, emitAttr);
}

// Reports just the first part of the matching place; EquipConfig::GetAffectedEmittingParts gives
// the whole list. A place without parts yields Unused, but a component type that fits no place
// throws.
int32_t EquipExtensions::GetAffectedEmittingPart(const CompEntity& compEntity) {
    const EquipConfig::PlaceDefPtr place = Equips().GetCanEquippedPlace(Owner(compEntity).compType);
    if (!place)
        throw std::invalid_argument(
            engine::Format("No equipment place fits the component type {0} (component {1}).",
                           Owner(compEntity).compType, compEntity.compId));
    if (place->affectedShooters.empty()) return static_cast<int32_t>(EmittingPartType::Unused);
    return place->affectedShooters.front();
}

void EquipExtensions::GetUnlockedExtraSkills(const CompEntity& compEntity, std::vector<SkillPtr>& list) {
    const CompDef& def = Owner(compEntity);
    // Leaving here means a component without extra skills never needs a grade row, so a missing
    // one is an error only for those that have some.
    if (def.extraAttrs.empty()) return;
    const auto gradeRow = GetGradeDef(compEntity);
    if (!gradeRow)
        throw UndefinedException(
            engine::Format("没有EquipGrade定义，group={0} grade={1}", def.group, compEntity.gr));
    // The unlock grade is inclusive: with unlocks at 2, 4 and 6, a grade 4 component gets the
    // first two. A skill id the table could not resolve is appended as a null entry.
    for (const EquipData::EquipExtraAttr& extra : def.extraAttrs)
        if (extra.unlockGrade <= gradeRow->grade) list.push_back(extra.extraSkill);
}

// Sums what was spent to reach the current level. Row i holds the cost of leaving level i + 1, so
// level 4 adds rows 0, 1 and 2, and level 1 costs nothing.
QVConfig::ItemBundle EquipExtensions::GetLevelCostItemCount(const CompEntity& compEntity, int32_t itemType) {
    int32_t count = 0;
    // Also keeps level 0 or below away from the unsigned cast, where a negative number would turn
    // huge and count the whole list.
    if (compEntity.lv > 1) {
        const auto& levels = Equips().GetEquipAttrLevelList(Group(compEntity));
        // Levels the list does not describe cost nothing.
        const size_t last = std::min(static_cast<size_t>(compEntity.lv - 1), levels.size());
        for (size_t i = 0; i < last; ++i)
            for (const QVConfig::ItemBundle& item : levels[i]->updConsumeItems)
                if (item.itemType == itemType) count = wrapping::Add(count, item.itemCount);
    }
    return QVConfig::ItemBundle(itemType, count);
}

// Finds the row by its levelValue, not by position, and returns null when the ladder is absent or
// has no such level.
std::shared_ptr<const EquipExtensions::BattleAttrLevel> EquipExtensions::GetBattleAttrLevel(
    const CompEntity& compEntity) {
    const auto* rows = BattleLevels(Owner(compEntity));
    if (rows == nullptr) return nullptr;
    for (const auto& row : *rows)
        if (row->levelValue == compEntity.battleLevel) return row;
    return nullptr;
}

bool EquipExtensions::IsMaxBattleLevel(const CompDef& compDef, int32_t level) {
    const auto* rows = BattleLevels(compDef);
    // A component with no ladder has nothing left to climb, so it counts as being at the maximum.
    if (rows == nullptr || rows->empty()) return true;
    return level == rows->back()->levelValue;
}

// This is the number of rows, which equals the last row's levelValue only when the ladder counts
// up from 1 without gaps.
int32_t EquipExtensions::GetMaxBattleLevel(const CompDef& compDef) {
    const auto* rows = BattleLevels(compDef);
    return rows == nullptr ? 0 : static_cast<int32_t>(rows->size());
}

// Maps the component's grade and level onto the ladder through the raw values in its rows. An
// absent or empty ladder throws, because there is no row to fall back on.
int32_t EquipExtensions::RawLevelToBattleLevel(const CompEntity& compEntity) {
    const CompDef& def = Owner(compEntity);
    const auto* rows = BattleLevels(def);
    if (rows == nullptr || rows->empty())
        throw std::invalid_argument(engine::Format(
            "The component type {0} has no battle levels (component {1}).", def.compType, def.id));
    const int32_t grade = compEntity.gr;
    const int32_t level = compEntity.lv;
    // Grade and level are held against the first row separately, so a high grade with a level
    // below that row's still gives battle level 1.
    if (grade < rows->front()->rawGradeValue) return 1;
    if (level < rows->front()->rawLevelValue) return 1;
    // The last row is never compared: whatever matches no earlier row gets it.
    for (size_t i = 0; i + 1 < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (grade == row->rawGradeValue && level == row->rawLevelValue) return row->levelValue;
    }
    return rows->back()->levelValue;
}

int32_t EquipExtensions::GetBattleShopCostItemsCount(const CompEntity& compEntity) {
    return compEntity.battleCostItems.empty() ? 0 : compEntity.battleCostItems.front().itemCount;
}

// The cost is looked up by position: battle level 3 reads row index 2. The result is -1 both for a
// component with no battle level yet and for a row that does not ask for this item, so 0 remains a
// real price.
int32_t EquipExtensions::GetBattleShopUpgCostItemCount(const CompEntity& compEntity, int32_t itemType) {
    if (compEntity.battleLevel <= 0) return -1;
    const auto* rows = BattleLevels(Owner(compEntity));
    const size_t index = static_cast<size_t>(compEntity.battleLevel - 1);
    if (rows == nullptr || index >= rows->size())
        throw std::out_of_range(engine::Format("The battle level {0} is past the ladder of component {1}.",
                                               compEntity.battleLevel, compEntity.compId));
    const auto& costs = (*rows)[index]->costItems;
    for (const QVConfig::ItemBundle& item : costs)
        if (item.itemType == itemType) return item.itemCount;
    return -1;
}

// Level 1 is row 0. A level past the list gives null, but one below 1 throws. The pointer is
// borrowed from the fighter's definition and must not outlive it.
const AttributeLevel* EquipExtensions::GetAttrLevel(const FighterEntity& fighterEntity) {
    if (!fighterEntity.def) throw std::invalid_argument("The fighter has no definition.");
    const auto& rows = fighterEntity.def->attrLevels;
    const int32_t level = fighterEntity.level;
    if (level > static_cast<int32_t>(rows.size())) return nullptr;
    if (level < 1)
        throw std::out_of_range(
            engine::Format("Fighter {0} is at level {1}; levels start at 1.", fighterEntity.def->id, level));
    return &rows[static_cast<size_t>(level - 1)];
}

// Row index equals the current level, because rows start at level 1: with five rows, level 4
// yields index 4 and level 5 yields null. Level 0 yields the first row.
const AttributeLevel* EquipExtensions::GetNextAttrLevel(const FighterEntity& fighterEntity) {
    if (!fighterEntity.def) throw std::invalid_argument("The fighter has no definition.");
    const auto& rows = fighterEntity.def->attrLevels;
    const int32_t level = fighterEntity.level;
    // The size is made signed before subtracting, so an empty list gives -1 and returns null
    // instead of wrapping around.
    if (level > static_cast<int32_t>(rows.size()) - 1 || level < 0) return nullptr;
    return &rows[static_cast<size_t>(level)];
}

const AttributeLevel* EquipExtensions::GetMaxAttrLevel(const FighterEntity& fighterEntity) {
    if (!fighterEntity.def || fighterEntity.def->attrLevels.empty()) return nullptr;
    return &fighterEntity.def->attrLevels.back();
}

// Finds the row for a star and the progress within it. Several rows may share a star and differ in
// progress; -1 means no definition, no rows or no fitting row.
int32_t EquipExtensions::StarAttLevelIndexOf(const FighterDef* fighterDef, int32_t star, float progress) {
    if (fighterDef == nullptr) return -1;
    const auto& rows = fighterDef->starLevels;
    if (rows.empty()) return -1;
    const int32_t last = static_cast<int32_t>(rows.size()) - 1;
    // A star above the last row's is held at the last row, which relies on the rows being ordered
    // by star.
    if (rows.back().levelValue < star) return last;
    // One list for every call: the rules run on the main thread only.
    static std::vector<int32_t> indices = [] {
        std::vector<int32_t> v;
        v.reserve(16);
        return v;
    }();
    // Must be emptied first, as the static list still holds the previous call's matches.
    indices.clear();
    for (int32_t i = 0; i <= last; ++i)
        if (rows[static_cast<size_t>(i)].levelValue == star) indices.push_back(i);
    // An exact match, within a small tolerance for float error, wins over the interval search
    // below.
    for (int32_t i : indices)
        if (std::fabs(progress - rows[static_cast<size_t>(i)].progress) < 0.0001f) return i;
    // With a single row for the star, progress does not matter.
    if (indices.size() == 1) return indices.front();
    // Progress between two rows takes the upper one: if the star's rows 3, 4 and 5 hold 0, 0.5 and
    // 1, a progress of 0.3 gives row 4. Neighbours are compared in list order, so progress must
    // rise within a star; a value outside the range gives -1.
    for (size_t k = 0; k + 1 < indices.size(); ++k) {
        const float low = rows[static_cast<size_t>(indices[k])].progress;
        const float high = rows[static_cast<size_t>(indices[k + 1])].progress;
        if (low < progress && progress < high) return indices[k + 1];
    }
    return -1;
}

const AttributeLevel* EquipExtensions::GetStarAttrLevel(const FighterEntity& fighterEntity) {
    const int32_t i =
        StarAttLevelIndexOf(fighterEntity.def.get(), fighterEntity.star, fighterEntity.starProgress);
    // A missing definition also gives -1, so the dereference below is reached only when there is
    // one.
    if (i < 0) return nullptr;
    return &fighterEntity.def->starLevels[static_cast<size_t>(i)];
}

// Next means the following row of the list, which may belong to the same star or to a higher one.
// Null at the last row or when the current one is not found.
const AttributeLevel* EquipExtensions::GetNextStarAttrLevel(const FighterEntity& fighterEntity) {
    const int32_t i =
        StarAttLevelIndexOf(fighterEntity.def.get(), fighterEntity.star, fighterEntity.starProgress);
    if (i < 0) return nullptr;
    const auto& rows = fighterEntity.def->starLevels;
    if (static_cast<size_t>(i) + 1 >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(i) + 1];
}

const AttributeLevel* EquipExtensions::GetMaxStarAttrLevel(const FighterEntity& fighterEntity) {
    if (!fighterEntity.def || fighterEntity.def->starLevels.empty()) return nullptr;
    return &fighterEntity.def->starLevels.back();
}

void EquipExtensions::AddToBattleAttrWithBase(const FighterEntity& fighterEntity, BattleAttr& attr) {
    if (!fighterEntity.def) throw std::invalid_argument("The fighter has no definition.");
    // The level row and the star row add up, and either may be absent. A fighter level below 1
    // throws from GetAttrLevel before anything is added.
    for (const AttributeLevel* row : {GetAttrLevel(fighterEntity), GetStarAttrLevel(fighterEntity)}) {
        if (row == nullptr) continue;
        attr.atk = wrapping::Add(attr.atk, row->pointAtk);
        attr.hpMAX = wrapping::Add(attr.hpMAX, static_cast<int64_t>(row->pointHpMAX));
        attr.fighterExtAttr.mainVal += row->pointSkillMainVal;
        attr.fighterExtAttr.secondVal += row->pointSkillSecondVal;
        attr.fighterExtAttr.duration = wrapping::Add(attr.fighterExtAttr.duration, row->pointSkillDuration);
    }
    // The definition's own set goes on top of the rows and does not depend on level or star.
    const auto& inherent = fighterEntity.def->inherentBattleAttr;
    attr.Add(inherent ? &*inherent : nullptr);
}

// Returned by value, since without a definition there is no stored string to refer to.
std::string EquipExtensions::GetUnitName(const FighterEntity& fighterEntity) {
    return fighterEntity.def ? fighterEntity.def->unitName : std::string();
}

std::string EquipExtensions::GetPreviewName(const FighterEntity& fighterEntity) {
    return fighterEntity.def ? fighterEntity.def->previewName : std::string();
}

void EquipExtensions::GetInherentExtraSkill(const FighterEntity& fighterEntity, std::vector<SkillPtr>& list) {
    if (!fighterEntity.def) throw std::invalid_argument("The fighter has no definition.");
    SkillPtr skill = GameContext::Retrieve<FighterConfig>()->GetExtraSkill(fighterEntity.def->extraSkillId);
    // An unresolved skill is skipped here, unlike in the two functions below, which append a null
    // entry.
    if (skill) list.push_back(std::move(skill));
}

// Each unlocked item adds one entry, null when it has no attr or no resolved skill, so readers of
// the list must check before use.
void EquipExtensions::GetUnlockedLevelExtraSkill(const FighterEntity& fighterEntity,
                                                 std::vector<SkillPtr>& list) {
    for (const UnitData::FighterExtraItem& item : fighterEntity.extraItems)
        if (item.unlocked) list.push_back(item.attr ? item.attr->extraSkill : nullptr);
}

void EquipExtensions::GetUnlockedStarExtraSkill(const FighterEntity& fighterEntity,
                                                std::vector<SkillPtr>& list) {
    for (const UnitData::FighterExtraItem& item : fighterEntity.starExtraItems)
        if (item.unlocked) list.push_back(item.attr ? item.attr->extraSkill : nullptr);
}

// The order is fixed as inherent, level, then star, and duplicates are kept. A fighter without a
// definition throws in the first call, before the list is touched.
void EquipExtensions::GetAllUnlockedExtraSkill(const FighterEntity& fighterEntity,
                                               std::vector<SkillPtr>& list) {
    GetInherentExtraSkill(fighterEntity, list);
    GetUnlockedLevelExtraSkill(fighterEntity, list);
    GetUnlockedStarExtraSkill(fighterEntity, list);
}

}  // namespace Veltrane::Data
