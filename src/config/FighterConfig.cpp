/*
 * Turns four JSON tables into linked fighter definitions and serves them by id, product id or
 * piece type. FromJson fills the rarity, fighter and skill maps first and only then joins them, so
 * a definition ends up holding its rarity, its extra attributes and their skills. The maps share
 * their objects with the loading code, which still edits them, while readers get pointers to
 * const. The lookups search the filled maps, so FromJson has to run before them.
 */
#include "config/FighterConfig.h"

#include <algorithm>

#include "config/TableText.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace Veltrane::Data {

using UnitData::ExtraSkillUnlockWay;
using UnitData::FighterDef;
using UnitData::FighterExtraAttr;
using UnitData::FighterRarityDef;

namespace {

// Root object of a table text, with the rows in its described member. These wrappers live only
// while FromJson runs; rows are moved or copied out of them.
struct FighterDefArray {
    std::vector<FighterDef> array;
};
BOOST_DESCRIBE_STRUCT(FighterDefArray, (), (array))
struct FighterExtraAttrArray {
    std::vector<FighterExtraAttr> array;
};
BOOST_DESCRIBE_STRUCT(FighterExtraAttrArray, (), (array))
struct BattleExtraSkillArray {
    std::vector<BattleExtraSkill> array;
};
BOOST_DESCRIBE_STRUCT(BattleExtraSkillArray, (), (array))
struct FighterRarityDefArray {
    std::vector<FighterRarityDef> array;
};
BOOST_DESCRIBE_STRUCT(FighterRarityDefArray, (), (array))

void AttachSkills(std::vector<FighterExtraAttr>& attrs,
                  const engine::OrderedMap<int32_t, FighterConfig::SkillPtr>& skills) {
    for (FighterExtraAttr& attr : attrs) {
        auto it = skills.find(attr.extraSkillId);
        // An id without a skill leaves extraSkill as it was and logs nothing here.
        if (it != skills.end()) attr.extraSkill = it->second;
    }
}

}  // namespace

void FighterConfig::FromJson(std::string_view fighterDefJson, std::string_view extraAttrJson,
                             std::string_view extraSkillJson, std::string_view fighterRarityJson) {
    auto fighters = ReadTable<FighterDefArray>(fighterDefJson, "fighter_def");
    auto extraAttrs = ReadTable<FighterExtraAttrArray>(extraAttrJson, "fighter_extra_attr");
    auto extraSkills = ReadTable<BattleExtraSkillArray>(extraSkillJson, "fighter_extra_skill");
    auto rarities = ReadTable<FighterRarityDefArray>(fighterRarityJson, "fighter_rarity_def");

    TableReadLog::Enter("fighter_rarity_def");
    rarityDef.clear();
    for (FighterRarityDef& row : rarities.array) {
        const int32_t id = row.id;
        if (rarityDef.contains(id)) throw DuplicatedIdException(engine::Format("Duplicated id, id={0}", id));
        auto rarity = std::make_shared<FighterRarityDef>(std::move(row));
        // Colours are parsed while the row is still mutable; the map then holds it as a pointer to
        // const.
        rarity->ParseColors();
        rarityDef.Add(id, std::move(rarity));
    }

    TableReadLog::Enter("fighter_def");
    defDic.clear();
    defPurchaseDic.clear();
    // Sorting before the inserts fixes the order that PieceToFighterId walks; rows with equal
    // sort_id keep their table order.
    std::stable_sort(fighters.array.begin(), fighters.array.end(),
                     [](const FighterDef& a, const FighterDef& b) { return a.sort_id < b.sort_id; });
    // The definitions are finished below, after the maps hold them.
    std::vector<std::shared_ptr<FighterDef>> ordered;
    ordered.reserve(fighters.array.size());
    for (FighterDef& row : fighters.array) {
        auto def = std::make_shared<FighterDef>(std::move(row));
        AddUniqueRow(defDic, def->id, FighterPtr(def), "Duplicated id, id={0}");
        // Zero and negative product ids are not indexed, so several fighters may have 0 without
        // counting as duplicates.
        if (def->productId > 0)
            AddUniqueRow(defPurchaseDic, def->productId, FighterPtr(def), "Duplicated id, product id={0}");
        ordered.push_back(std::move(def));
    }

    TableReadLog::Enter("fighter_extra_skill");
    extraSkillDic.clear();
    for (BattleExtraSkill& row : extraSkills.array) {
        const int32_t id = row.id;
        AddUniqueRow(extraSkillDic, id, SkillPtr(std::make_shared<BattleExtraSkill>(std::move(row))),
                     "Duplicated id, id={0}");
    }

    TableReadLog::Enter("fighter_extra_attr");
    // Comes last because it needs both rarityDef and extraSkillDic filled.
    for (const std::shared_ptr<FighterDef>& def : ordered) {
        auto rarity = rarityDef.find(def->rarity);
        if (rarity != rarityDef.end()) def->rarityDef = rarity->second;
        def->levelExtraAttrs.clear();
        def->starExtraAttrs.clear();
        for (const FighterExtraAttr& attr : extraAttrs.array) {
            if (attr.ownerId != def->id) continue;
            // A row with ownerId 7 and unlockWay Star is copied into fighter 7's starExtraAttrs; a
            // row with neither way is dropped.
            if (attr.unlockWay == ExtraSkillUnlockWay::Star) def->starExtraAttrs.push_back(attr);
            if (attr.unlockWay == ExtraSkillUnlockWay::Level) def->levelExtraAttrs.push_back(attr);
        }
        // Skills are attached to the fighter's own copies, so the rows in extraAttrs stay
        // unlinked.
        AttachSkills(def->levelExtraAttrs, extraSkillDic);
        AttachSkills(def->starExtraAttrs, extraSkillDic);
    }
}

FighterConfig::FighterPtr FighterConfig::GetFighterDef(int32_t id) const {
    const FighterPtr def = FindRow(defDic, id);
    if (!def) engine::Debug::LogError(engine::Format("Not found Fighter definition, fighterId={0}.", id));
    return def;
}

FighterConfig::FighterPtr FighterConfig::GetFighterDefByProductId(int32_t productId) const {
    const FighterPtr def = FindRow(defPurchaseDic, productId);
    if (!def)
        engine::Debug::LogError(engine::Format("Not found Fighter definition, productId={0}.", productId));
    return def;
}

FighterConfig::SkillPtr FighterConfig::GetExtraSkill(int32_t id) const {
    const SkillPtr skill = FindRow(extraSkillDic, id);
    if (!skill) engine::Debug::LogError(engine::Format("Not found Fighter extra skill, skillId={0}.", id));
    return skill;
}

int32_t FighterConfig::PieceToFighterId(int32_t pieceType) const {
    // A linear scan without an index: if fighters with sort_id 10 and 20 share the piece type, the
    // first one's id is returned.
    for (const auto& [id, def] : defDic)
        if (def->piece.itemType == pieceType) return id;
    return 0;
}

}  // namespace Veltrane::Data
