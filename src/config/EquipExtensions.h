#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/BattleAttr.h"
#include "config/ConfigSeams.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/SkillBase.h"
#include "config/UnitData.h"

namespace Veltrane::Data {

class EquipConfig;

// The rules on an owned equipment component and an owned fighter: their attribute rows at their grade,
// level and star, the rows of the next upgrade step, the limits, the level costs, the battle levels, the
// unlocked extra skills and the attribute sets they contribute.
//
// The owned records come in as arguments; the equipment and fighter tables are the ones registered in
// the service locator (looked up per call, which allocates nothing). A component must have its
// definition set (SetCompDef); the operations that need it throw std::invalid_argument otherwise.
class EquipExtensions {
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using CompDef = QVConfig::EquipData::CompDef;
    using EquipGrade = QVConfig::EquipData::EquipGrade;
    using BattleAttrLevel = QVConfig::EquipData::BattleAttrLevel;
    using AttributeLevelPtr = std::shared_ptr<const AttributeLevel>;
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;
    using FighterEntity = UnitData::FighterEntity;
    using FighterDef = UnitData::FighterDef;

    // Component identity and resources. A definition id the table lacks throws
    // engine::KeyNotFoundException; without a suit table the suit stays none.
    static void SetCompDef(CompEntity& compEntity, const EquipConfig& equipConfig,
                           const IEquipSuitConfig* suitConfig);
    static int32_t GetEquipId(const CompEntity& compEntity);
    static int32_t GetEquipType(const CompEntity& compEntity);
    static const std::string& GetName(const CompEntity& compEntity);
    static const std::string& GetDesc(const CompEntity& compEntity);
    static const std::string& GetIconRes(const CompEntity& compEntity);
    static const std::string& GetTypeRes(const CompEntity& compEntity);
    static std::optional<std::string> GetRequiredResName(const CompEntity& compEntity, std::string_view key);

    // Grade and level.
    static int32_t GetGrade(const CompEntity& compEntity) { return compEntity.gr; }
    static int32_t GetGrade(const CompEntity& compEntity, int32_t& grade, int32_t& rarity, int32_t& star,
                            int32_t& levelInGrade);
    static void GetGradeVars(const CompDef& compDef, int32_t grade, int32_t& rarity, int32_t& star);
    static std::shared_ptr<const EquipGrade> GetGradeDef(const CompEntity& compEntity);
    static int32_t GetMaxGrade(const CompEntity& compEntity);
    static int32_t GetMaxLv(const CompEntity& compEntity);
    static int32_t GetMaxLvInGrade(const CompEntity& compEntity);
    static void GetLvInGrade(const CompEntity& compEntity, int32_t& lvInGrade, int32_t& lvMaxInGrade);
    static bool IsFullGradeAndLv(const CompEntity& compEntity);
    static bool IsFullLvInGrade(const CompEntity& compEntity);

    // Attribute rows: the table's cached rows, the same object for the same key.
    static AttributeLevelPtr GetAttrLevel(const CompEntity& compEntity);
    // None at the top; at the top of a grade the first level of the next grade; else the next level.
    static AttributeLevelPtr GetNextAttrLevel(const CompEntity& compEntity);
    // The same level one grade up; none at the top. levelInRating takes no part.
    static AttributeLevelPtr GetNextGradeAttrLevel(const CompEntity& compEntity, int32_t levelInRating = 0);

    // The sets a component contributes: HP points (times enhance, floored) and the definition's unit
    // set to the fighter's set; attack points and the part sets to the set of the part it drives. An
    // absent component adds nothing.
    static void AddToUnitBattleAttr(const CompEntity* compEntity, float enhance, BattleAttr& attr);
    static void AddToESAttrs(const CompEntity* compEntity, float enhance, BattleAttr& battleAttr,
                             EmitAttr* emitAttr);
    // The preview of the next upgrade step: the next level within the grade, else the same level one
    // grade up. The definition's sets are added even at the top.
    static void AddToUnitBattleAttrWithNextLevel(const CompEntity* compEntity, float enhance,
                                                 BattleAttr& attr);
    static void AddToESAttrsWithNextLevel(const CompEntity* compEntity, float enhance, BattleAttr& battleAttr,
                                          EmitAttr* emitAttr);
    // The first part of the place that fits the component's type; EmittingPartType::Unused (4) when
    // the place lists none. std::invalid_argument when no place fits the type.
    static int32_t GetAffectedEmittingPart(const CompEntity& compEntity);

    // Extra skills and costs.
    static void GetUnlockedExtraSkills(const CompEntity& compEntity, std::vector<SkillPtr>& list);
    // The items of that type spent to bring the component from level 1 to its level.
    static QVConfig::ItemBundle GetLevelCostItemCount(const CompEntity& compEntity, int32_t itemType);

    // Battle levels.
    static std::shared_ptr<const BattleAttrLevel> GetBattleAttrLevel(const CompEntity& compEntity);
    static bool IsMaxBattleLevel(const CompDef& compDef, int32_t level);
    static int32_t GetMaxBattleLevel(const CompDef& compDef);
    // std::invalid_argument for a type without battle levels.
    static int32_t RawLevelToBattleLevel(const CompEntity& compEntity);
    static int32_t GetBattleShopCostItemsCount(const CompEntity& compEntity);
    // -1 below battle level 1, for a step without costs and for a type the step does not cost;
    // std::out_of_range for a battle level past the ladder.
    static int32_t GetBattleShopUpgCostItemCount(const CompEntity& compEntity, int32_t itemType);

    // Fighter rows (pointers into the fighter's definition, or none past its lists). Level 0
    // throws std::out_of_range.
    static const AttributeLevel* GetAttrLevel(const FighterEntity& fighterEntity);
    static const AttributeLevel* GetNextAttrLevel(const FighterEntity& fighterEntity);
    static const AttributeLevel* GetMaxAttrLevel(const FighterEntity& fighterEntity);
    // The star row for a star count and progress, -1 when none fits. Shares one scratch list.
    static int32_t StarAttLevelIndexOf(const FighterDef* fighterDef, int32_t star, float progress);
    static const AttributeLevel* GetStarAttrLevel(const FighterEntity& fighterEntity);
    static const AttributeLevel* GetNextStarAttrLevel(const FighterEntity& fighterEntity);
    static const AttributeLevel* GetMaxStarAttrLevel(const FighterEntity& fighterEntity);
    // The level and star points, then the definition's inherent set.
    static void AddToBattleAttrWithBase(const FighterEntity& fighterEntity, BattleAttr& attr);
    static std::string GetUnitName(const FighterEntity& fighterEntity);
    static std::string GetPreviewName(const FighterEntity& fighterEntity);
    static void GetInherentExtraSkill(const FighterEntity& fighterEntity, std::vector<SkillPtr>& list);
    static void GetUnlockedLevelExtraSkill(const FighterEntity& fighterEntity, std::vector<SkillPtr>& list);
    static void GetUnlockedStarExtraSkill(const FighterEntity& fighterEntity, std::vector<SkillPtr>& list);
    static void GetAllUnlockedExtraSkill(const FighterEntity& fighterEntity, std::vector<SkillPtr>& list);
};

}  // namespace Veltrane::Data
