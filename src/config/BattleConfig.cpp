/*
 * Turns the JSON text of the battle tables into maps keyed by id or kind and answers the queries
 * of a run from them. Loading replaces whole maps. Rows are mostly held as shared pointers to
 * const, so a pointer a caller keeps outlives a reload; the cost ladders are stored by value and
 * handed out as raw pointers. Pool queries find their pool by id, select entries and append them
 * to the caller's collection without clearing it. Filters that check a card kind look it up in
 * skillDefDic, so SkillConfFromJson has to run before they let anything through, also for pools
 * loaded by SkillPool2FromJson.
 */
#include "config/BattleConfig.h"

#include <algorithm>
#include <cmath>

#include "config/TableText.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Math.h"
#include "engine/text/Number.h"

using BattleSkillData::ConfItem;
using BattleSkillData::SkillCostItem;
using BattleSkillData::StagePool;
using BattleSkillData::StagePool2;
using BattleSkillData::WaveRestraint;

namespace {

// The tables keep their rows under an "array" key, as the untyped assist read below shows, and the
// described member of these wrappers carries the same name; renaming it would break that match.
struct BattlingSkillArray {
    std::vector<BattlingSkill> array;
};
BOOST_DESCRIBE_STRUCT(BattlingSkillArray, (), (array))
struct StagePoolArray {
    std::vector<StagePool> array;
};
BOOST_DESCRIBE_STRUCT(StagePoolArray, (), (array))
struct StagePool2Array {
    std::vector<StagePool2> array;
};
BOOST_DESCRIBE_STRUCT(StagePool2Array, (), (array))
struct SkillCostItemArray {
    std::vector<SkillCostItem> array;
};
BOOST_DESCRIBE_STRUCT(SkillCostItemArray, (), (array))
struct UltimateSkillDefArray {
    std::vector<UltimateSkillDef> array;
};
BOOST_DESCRIBE_STRUCT(UltimateSkillDefArray, (), (array))
struct EquipPoolArray {
    std::vector<BattleEquipData::EquipPool> array;
};
BOOST_DESCRIBE_STRUCT(EquipPoolArray, (), (array))
struct EquipUpdPoolArray {
    std::vector<BattleEquipUpdData::EquipUpdPool> array;
};
BOOST_DESCRIBE_STRUCT(EquipUpdPoolArray, (), (array))

template <class Row, class Wrapper, class Map>
void FillById(Map& map, std::string_view text, std::string_view table) {
    // The text is parsed before the map is cleared, so an exception out of ReadTable leaves the
    // previous rows in place.
    auto rows = ReadTable<Wrapper>(text, table);
    map.clear();
    map.reserve(rows.array.size());
    for (Row& row : rows.array) {
        const int32_t id = static_cast<int32_t>(row.id);
        // The row is moved into a shared const object, so a reload that clears the map does not
        // destroy rows that callers still hold.
        AddRow(map, id, std::shared_ptr<const Row>(std::make_shared<Row>(std::move(row))));
    }
}

// A member of an untyped row as an integer, the way the runtime's general conversion with the "en-US"
// number format reads it: integers as they are, fractions rounded half to even, texts parsed, true as 1,
// an absent member as 0.
int32_t MemberAsInt32(const boost::json::value& row, std::string_view member, const std::string& where) {
    const boost::json::value* v = engine::json::Find(row, member);
    // An explicit null counts as absent and also gives 0.
    if (v == nullptr || v->is_null()) return 0;
    const std::string path = where + "." + std::string(member);
    if (v->is_bool()) return v->get_bool() ? 1 : 0;
    if (v->is_string()) {
        int32_t parsed = 0;
        const std::string text(v->get_string().data(), v->get_string().size());
        if (!engine::TryParseInt32(text, parsed))
            throw ConfigTextException(path + ": \"" + text + "\" is not a 32-bit integer");
        return parsed;
    }
    double number = 0.0;
    if (engine::json::ToDouble(*v, number) != engine::json::Conversion::Ok)
        throw ConfigTextException(path + ": expected an integer");
    // Rounding comes before the range test, so 2147483647.4 is accepted as 2147483647. Halves go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = engine::Math::Round(number);
    // Written as a negated "in range" test so that NaN, for which both comparisons are false, is
    // rejected too. It has to precede the cast, which is undefined for a double outside the int32
    // range.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw ConfigTextException(path + ": number out of range for int32");
    return static_cast<int32_t>(rounded);
}

// Builds the concrete type T but returns it through the base pointer; GetAssistSkillConfig later
// recovers T with a dynamic cast, so the type chosen here decides which T a caller may ask for.
template <class T>
std::shared_ptr<const AssistSkillConfig> ReadAssist(const boost::json::value& row, const std::string& where) {
    const boost::json::value* config = engine::json::Find(row, "config");
    // A row without a config object keeps its id with no configuration behind it.
    if (config == nullptr || config->is_null()) return nullptr;
    return std::make_shared<T>(engine::json::FromValue<T>(*config, where + ".config"));
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

BattleConfig::BattleConfig()
    : skillDefDic(32),
      skillPoolDic2(16),
      skillPoolDic(16),
      skillCostDic(16),
      ultimateSkillDic(4),
      assistConfigDic(8),
      equipPoolDic(16),
      equipUpdPoolDic(16) {
    // A starting capacity, not a limit: a kind with more than eight rows grows the buffer, and
    // clearing it in AppendByKind keeps the memory for later calls.
    skillScratch_.reserve(8);
}

void BattleConfig::SkillConfFromJson(std::string_view skillDefJson, std::string_view poolJson,
                                     std::string_view costJson, std::string_view assistJson) {
    // The four tables are replaced one after another, so an exception in a later one leaves the
    // earlier ones already holding their new rows.
    FillById<BattlingSkill, BattlingSkillArray>(skillDefDic, skillDefJson, "battle_skill_def");
    FillById<StagePool, StagePoolArray>(skillPoolDic, poolJson, "battle_skill_pool");

    auto costs = ReadTable<SkillCostItemArray>(costJson, "battle_skill_cost");
    skillCostDic.clear();
    // Rows of one kind form its ladder in table order. GetSkillCost picks a step by its position
    // and does not consult usedCount, so the order of the rows in the table is what sets the price
    // of each use.
    for (SkillCostItem& row : costs.array) {
        auto [it, added] = skillCostDic.try_emplace(row.kindId);
        if (added) it->second.reserve(4);
        it->second.push_back(std::move(row));
    }

    // Each row has its own config kind, so the rows are read untyped and converted by their type number.
    const boost::json::value table = ReadTableValue(assistJson, "assist_skill_config");
    const boost::json::array& rows = table.as_object().at("array").as_array();
    assistConfigDic.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const boost::json::value& row = rows[i];
        // Names the row in error messages: a bad type in the third row is reported under
        // assist_skill_config.array[2].type.
        const std::string where = "assist_skill_config.array[" + std::to_string(i) + "]";
        std::shared_ptr<const AssistSkillConfig> config;
        switch (static_cast<BattleAssistSkillType>(MemberAsInt32(row, "type", where))) {
            case BattleAssistSkillType::Satellite:
                config = ReadAssist<SatelliteConfig>(row, where);
                break;
            case BattleAssistSkillType::HornetPet:
                config = ReadAssist<PetConfig>(row, where);
                break;
            case BattleAssistSkillType::Banshee:
                config = ReadAssist<BansheeSkillConfig>(row, where);
                break;
            case BattleAssistSkillType::Phantom:
                config = ReadAssist<PhantomSkillConfig>(row, where);
                break;
            // A row of an unlisted type is skipped before its id is read. This differs from a
            // listed type without a config object, which is stored under its id with a null
            // pointer.
            default:
                continue;
        }
        AddRow(assistConfigDic, MemberAsInt32(row, "id", where), std::move(config));
    }
}

void BattleConfig::UltimateSkillFromJson(std::string_view skillJson) {
    FillById<UltimateSkillDef, UltimateSkillDefArray>(ultimateSkillDic, skillJson, "ultimate_skill_def");
}

void BattleConfig::EquipConfFromJson(std::string_view equipPoolJson, std::string_view equipUpdPoolJson) {
    FillById<BattleEquipData::EquipPool, EquipPoolArray>(equipPoolDic, equipPoolJson, "battle_equip_pool");
    FillById<BattleEquipUpdData::EquipUpdPool, EquipUpdPoolArray>(equipUpdPoolDic, equipUpdPoolJson,
                                                                  "battle_equipupd_pool");
}

void BattleConfig::SkillPool2FromJson(std::string_view poolJson) {
    FillById<StagePool2, StagePool2Array>(skillPoolDic2, poolJson, "battle_skill_pool_config");
}

// Scans the whole card table, testing the cmptIds of each row, and returns the id of the row
// itself, not the one passed in.
int32_t BattleConfig::ConvertSkillIdFromCmpt(int32_t skillId) const {
    for (const auto& [id, skill] : skillDefDic)
        if (Contains(skill->cmptIds, skillId)) return id;
    return -1;
}

// The card filters take this one row as the representative of its kind: its fighter and equipment
// lists decide for the kind, whatever the kind's later rows say.
BattleConfig::SkillPtr BattleConfig::GetFirstSkillDefByKind(int32_t kindId) const {
    for (const auto& [id, skill] : skillDefDic)
        if (skill->kindId == kindId) return skill;
    return nullptr;
}

// Gives -1 for an unknown skill id.
int32_t BattleConfig::SkillKindOf(int32_t skillId) const {
    const SkillPtr skill = FindRow(skillDefDic, skillId);
    return skill ? skill->kindId : -1;
}

std::shared_ptr<const UltimateSkillDef> BattleConfig::GetUltimateSkill(int32_t id) const {
    return FindRow(ultimateSkillDic, id);
}

const std::vector<QVConfig::ItemBundle>* BattleConfig::GetSkillCost(int32_t skillKindId,
                                                                    int32_t useCount) const {
    auto it = skillCostDic.find(skillKindId);
    // The empty check also protects the size() - 1 below, which would wrap around for a ladder
    // without steps.
    if (it == skillCostDic.end() || it->second.empty()) return nullptr;
    // Counts start at 1: the first card of a kind costs the first step.
    if (useCount < 1) {
        engine::Debug::LogError(engine::Format(
            "<color=red>A skill cost needs a use count of 1 or more, kindId={0} useCount={1}.</color>",
            skillKindId, useCount));
        return nullptr;
    }
    const std::vector<SkillCostItem>& ladder = it->second;
    // With three steps, a use count of 1 gives index 0, and 5 gives min(2, 4) = 2, the last step.
    // The check above matters here: a count of 0 would turn into -1, wrap to the largest size_t
    // and silently pick the last step.
    const size_t index = std::min(ladder.size() - 1, static_cast<size_t>(useCount - 1));
    // Points into skillCostDic, so the result must not be kept across another SkillConfFromJson,
    // which clears that map.
    return &ladder[index].costItems;
}

std::shared_ptr<const StagePool> BattleConfig::GetSkillPool(int32_t poolId) const {
    return skillPoolDic.at(poolId);
}

std::shared_ptr<const BattleEquipData::EquipPool> BattleConfig::GetEquipPool(int32_t poolId) const {
    return equipPoolDic.at(poolId);
}

std::shared_ptr<const BattleEquipUpdData::EquipUpdPool> BattleConfig::GetEquipUpdPool(int32_t poolId) const {
    return equipUpdPoolDic.at(poolId);
}

void BattleConfig::GetSkillDefByKind(int32_t kindId, SkillList& coll) const {
    for (const auto& [id, skill] : skillDefDic)
        if (skill->kindId == kindId) coll.push_back(skill);
}

void BattleConfig::GetSkillDefByKind(int32_t kindId, const IdList& usedSetIds, SkillList& coll) {
    AppendByKind(kindId, usedSetIds, nullptr, coll);
}

// Gathers the rows of the kind in skillScratch_, then copies the passing ones to coll. The scratch
// list is a member, which is why this path is not const, and calls on one object must not overlap.
// A null skillGroup means no group filter, leaving every integer usable as a group.
void BattleConfig::AppendByKind(int32_t kindId, const IdList& usedSetIds, const int32_t* skillGroup,
                                SkillList& coll) {
    skillScratch_.clear();
    GetSkillDefByKind(kindId, skillScratch_);
    // Decided once for the whole kind. With rows of setId 0, 5 and 7, used sets {5} keep only the
    // row of set 5, while used sets {9} match nothing and keep only the row with setId 0.
    const bool setBound = std::any_of(skillScratch_.begin(), skillScratch_.end(), [&](const SkillPtr& skill) {
        return skill->setId > 0 && Contains(usedSetIds, skill->setId);
    });
    for (const SkillPtr& skill : skillScratch_) {
        if (!(setBound ? Contains(usedSetIds, skill->setId) : skill->setId <= 0)) continue;
        // The group is tested after the set rule, so a set-bound row outside the group still
        // displaces the generic rows inside it.
        if (skillGroup == nullptr || skill->skillGroup == *skillGroup) coll.push_back(skill);
    }
}

// Two generic rows of one kind in the group, with no used set bound to that kind, give four
// entries: each row calls AppendByKind, which appends both.
void BattleConfig::GetSkillDefsByGroup(int32_t skillGroup, const IdList& usedSetIds, SkillList& coll) {
    // A kind with several rows in the group is expanded once per row, as the card selection expects.
    for (const auto& [id, skill] : skillDefDic)
        if (skill->skillGroup == skillGroup) AppendByKind(skill->kindId, usedSetIds, &skillGroup, coll);
}

void BattleConfig::GetSkillConfItems(const ConfItems& cardConf, const IdList& equipPartIds, int32_t group,
                                     int32_t fighterId, ConfItems& coll) const {
    for (const ConfItem& entry : cardConf) {
        // Compares all five fields against everything in coll, including what the caller put there
        // before. Entries of the same kind that differ in weight or quantity are therefore both
        // kept.
        if (std::find(coll.begin(), coll.end(), entry) != coll.end()) continue;
        if (group >= 0 && entry.group != group) continue;
        const SkillPtr skill = GetFirstSkillDefByKind(entry.kindId);
        if (!skill) continue;
        const IdList& fighters = skill->canUseFighterIds;
        // An empty list or a -1 in it opens the card to every fighter. A fighterId of -1 is no
        // wildcard: against a list of {3} it fails, so callers passing -1 get only the cards open
        // to all fighters.
        const bool fighterOk = fighters.empty() || Contains(fighters, -1) || Contains(fighters, fighterId);
        const IdList& equips = skill->canUseEquipIds;
        // Equipment follows the same convention, and one matching part is enough. Without any
        // parts, only unrestricted cards pass.
        const bool equipOk = equips.empty() || Contains(equips, -1) ||
                             std::any_of(equipPartIds.begin(), equipPartIds.end(),
                                         [&](int32_t id) { return Contains(equips, id); });
        if (fighterOk && equipOk) coll.push_back(entry);
    }
}

// Copies the card list as it stands: duplicates stay, and kinds without a card row are not dropped
// as they are in the filtering forms.
void BattleConfig::GetSkillConfItems(int32_t poolId, ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic, poolId);
    if (pool) coll.insert(coll.end(), pool->cardConf.begin(), pool->cardConf.end());
}

void BattleConfig::GetSkillConfItems(int32_t poolId, const IdList& equipPartIds, ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic, poolId);
    if (pool) GetSkillConfItems(pool->cardConf, equipPartIds, -1, -1, coll);
}

// Ignores fighter and equipment limits but still drops duplicates and kinds without a card row. A
// negative group turns the group test off.
void BattleConfig::GetSkillConfItems(int32_t poolId, int32_t group, ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic, poolId);
    if (!pool) return;
    for (const ConfItem& entry : pool->cardConf) {
        if (std::find(coll.begin(), coll.end(), entry) != coll.end()) continue;
        if (group >= 0 && entry.group != group) continue;
        if (!GetFirstSkillDefByKind(entry.kindId)) continue;
        coll.push_back(entry);
    }
}

// The integer after the equipment list is a group here, whereas in the four-argument form that
// takes a card list it is a fighter id.
void BattleConfig::GetSkillConfItems(int32_t poolId, const IdList& equipPartIds, int32_t group,
                                     ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic, poolId);
    if (pool) GetSkillConfItems(pool->cardConf, equipPartIds, group, -1, coll);
}

// Reads the second pool form and applies the real fighter id, with no group filter.
void BattleConfig::GetSkillConfItems2(int32_t poolId, const IdList& equipPartIds, int32_t fighterId,
                                      ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic2, poolId);
    if (pool) GetSkillConfItems(pool->cardConf, equipPartIds, -1, fighterId, coll);
}

void BattleConfig::GetSkillConfItemsAfterAd2(int32_t poolId, const IdList& equipPartIds, int32_t fighterId,
                                             ConfItems& coll) const {
    const auto pool = FindRow(skillPoolDic2, poolId);
    if (pool) GetSkillConfItems(pool->cardAfterAdsConf, equipPartIds, -1, fighterId, coll);
}

void BattleConfig::GetSkillRestraint(const std::vector<WaveRestraint>& restraints, int32_t battleLevel,
                                     const IdList& equipPartIds, IdList& coll) const {
    // Only the first entry for the level is used; a further one with the same level is ignored.
    auto restraint = std::find_if(restraints.begin(), restraints.end(),
                                  [&](const WaveRestraint& r) { return r.level == battleLevel; });
    if (restraint == restraints.end()) return;
    for (int32_t kindId : restraint->kindIds) {
        // Without equipment no kind passes, not even one open to all equipment by -1, since there
        // is no part for any_of to test.
        if (equipPartIds.empty()) continue;
        const SkillPtr skill = GetFirstSkillDefByKind(kindId);
        if (!skill) continue;
        const IdList& equips = skill->canUseEquipIds;
        // An empty canUseEquipIds matches no part here, unlike in the card filter, where it means
        // no restriction; a kind open to all equipment needs the -1.
        const bool usable = std::any_of(equipPartIds.begin(), equipPartIds.end(), [&](int32_t id) {
            return Contains(equips, -1) || Contains(equips, id);
        });
        if (usable) coll.push_back(kindId);
    }
}

void BattleConfig::GetWaveSkillRestraint(int32_t poolId, int32_t battleLevel, const IdList& equipPartIds,
                                         IdList& coll) const {
    const auto pool = FindRow(skillPoolDic, poolId);
    if (pool) GetSkillRestraint(pool->waveRestraints, battleLevel, equipPartIds, coll);
}

void BattleConfig::GetWaveSkillRestraint2(int32_t poolId, int32_t battleLevel, const IdList& equipPartIds,
                                          IdList& coll) const {
    const auto pool = FindRow(skillPoolDic2, poolId);
    if (pool) GetSkillRestraint(pool->waveCardConf, battleLevel, equipPartIds, coll);
}

// The group must match exactly; a negative group is not a wildcard as it is for cards. needOwned
// and weight are not evaluated and reach the caller with the entry.
void BattleConfig::GetEquipConfItems(int32_t poolId, int32_t group,
                                     std::vector<BattleEquipData::ConfItem>& coll) const {
    const auto pool = FindRow(equipPoolDic, poolId);
    if (!pool) return;
    for (const BattleEquipData::ConfItem& entry : pool->equipConf)
        if (entry.group == group) coll.push_back(entry);
}

void BattleConfig::GetEquipUpdConfItems(int32_t poolId, int32_t group,
                                        std::vector<BattleEquipUpdData::ConfItem>& coll) const {
    const auto pool = FindRow(equipUpdPoolDic, poolId);
    if (!pool) return;
    for (const BattleEquipUpdData::ConfItem& entry : pool->updConf)
        if (entry.group == group) coll.push_back(entry);
}
