#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "foundation/MathUtil.h"

namespace UnitData {
struct EquipSuitDef;
}

namespace QVConfig {

// The equipment records: component definitions, places, level and grade rows, battle levels, and the
// owned component the equipment model builds from the server's data. Table rows are owned by the
// equipment table and shared read-only with every reader.
class EquipData {
public:
    enum class CompType : int32_t {
        Unknown = 0,
        MainGun = 1,
        AssistantGun = 2,
        Missile = 3,
        UAV = 4,
        Armor = 5,
        UltimateSkill = 6,
    };

    enum class PlaceId : int32_t {
        Unknown = 0,
        Main = 1,
        Assistant = 2,
        Missile = 3,
        Armor = 4,
        UAV_L = 5,
        UAV_R = 6,
        UltimateSkill = 7,
    };

    // The page of the equipment screen.
    enum class PageType : int32_t {
        Compose = 0,
        Change = 1,
    };

    // The unit resources a component shows on one fighter.
    struct UnitResPair {
        int32_t fighterId = 0;
        std::vector<std::string> unitNames;
    };

    struct ResPair {
        std::string key;
        std::string resName;
    };

    // An extra skill a component unlocks at a grade.
    struct EquipExtraAttr {
        int32_t unlockGrade = 0;
        int32_t extraSkillId = 0;
        // Resolved from extraSkillId by the table; none when that skill is missing. Never stored.
        std::shared_ptr<const BattleExtraSkill> extraSkill;
    };

    // One step of a component type's in-battle upgrade ladder ("equip_battle_levels").
    struct BattleAttrLevel {
        CompType equipType = CompType::Unknown;
        int32_t levelValue = 0;     // the battle level
        int32_t rawLevelValue = 0;  // the level and grade the battle level stands for
        int32_t rawGradeValue = 0;
        std::vector<ItemBundle> costItems;  // the price of reaching it in the battle shop
    };

    // A component definition ("equip_comp_def").
    struct CompDef {
        static constexpr std::string_view POINT_NAME_ATTACK = "Equip_attack";
        static constexpr std::string_view POINT_NAME_HP = "Equip_HP";

        int32_t id = 0;
        int32_t compType = 0;  // a CompType
        std::string name;
        std::string desc;
        std::vector<std::string> defaultEmittingPresets;
        std::optional<BattleAttr> defaultBattleAttr;    // added to the fighter's own set
        std::optional<BattleAttr> defaultESBattleAttr;  // added to the sets of the parts it drives
        std::optional<EmitAttr> defaultESEmitAttr;
        std::vector<UnitResPair> unitRes;
        std::vector<ResPair> requiredRes;
        std::vector<std::string> pointKeys;  // the first is the point the screens show
        std::vector<std::string> pointNames;
        std::string iconRes;
        std::string typeRes;
        std::string dropRes;
        std::string effectRes;
        UltimateSkillId ultimateSkillId = static_cast<UltimateSkillId>(0);
        int32_t group = 0;  // the row group of the level and grade tables
        std::vector<EquipExtraAttr> extraAttrs;
        float showCoefficient = 0.0f;
        // The battle levels of the component's type, attached by the table; none when the type has none.
        // The rows are shared with every definition of the type. Never stored.
        std::optional<std::vector<std::shared_ptr<const BattleAttrLevel>>> battleAttrLevels;

        std::string GetDropResName(ItemDropScene) const { return dropRes; }
        std::string GetCollectEffect(ItemDropScene) const { return effectRes; }
        float GetDropScale(ItemDropScene scene) const {
            return scene == ItemDropScene::Parkour ? 0.4f : 1.0f;
        }
        // The resource of the first pair with that key (compared exactly); none when there is no such pair.
        std::optional<std::string> GetRequiredResName(std::string_view key) const;
    };

    // One level of a group's level list ("equip_attr_levels"): row i describes level i + 1.
    struct EquipAttrLevel {
        int32_t group = 0;
        int32_t levelValue = 0;
        int32_t stage = 0;
        int32_t requiredPlayerLevel = 0;
        std::vector<ItemBundle> updConsumeItems;  // spent to upgrade from this level
        int32_t paramAtk = 0;
        int32_t paramHp = 0;
        int32_t extraCombatPower = 0;
    };

    // Equipment consumed to reach a grade: equipType 0 is the same component, otherwise any component of
    // that CompType.
    struct EquipCost {
        int32_t equipType = 0;
        int32_t grade = 0;
        int32_t equipCount = 0;
    };

    struct EquipRollback {
        int32_t equipGr = 0;
        int32_t equipLv = 0;
        int32_t equipCount = 0;
    };

    struct MaterialCost {
        int32_t equipMatId = 0;
        int32_t equipMatCount = 0;
    };

    // One grade of a group's grade list ("equip_stage").
    struct EquipGrade {
        int32_t group = 0;
        int32_t grade = 0;
        int32_t rarity = 0;
        int32_t star = 0;
        std::vector<EquipCost> cost;
        std::vector<MaterialCost> materialId;
        std::vector<EquipRollback> rollbackSelf;
        std::vector<MaterialCost> rollbackMaterial;
        bool canRollback = false;
        int32_t rollbackTo = 0;
        int32_t maxLevel = 0;  // the highest level within this grade
        int32_t initialHp = 0;
        int32_t initialAtk = 0;
        // Per-segment increments and the segment bounds (see EquipConfig::CalcSegmentValue).
        std::vector<int32_t> levelHp;
        std::vector<int32_t> levelAtk;
        std::vector<int32_t> levelStage;
    };

    // An equipment place ("equip_place_def").
    struct PlaceDef {
        int32_t id = 0;                         // a PlaceId
        int32_t canEquipped = 0;                // the CompType that fits the place
        std::vector<int32_t> affectedShooters;  // EmittingPartType values the place's component acts on
    };

    // One component the player owns. The definition and the suit are resolved by
    // EquipExtensions::SetCompDef and never stored.
    struct CompEntity : public IWeightable {
        static constexpr int32_t kFlagSameEquip = 2;
        static constexpr int32_t kFlagBought = 4;

        int32_t id = 0;      // the instance id
        int32_t compId = 0;  // the CompDef id
        int32_t lv = 0;
        int32_t gr = 0;
        std::shared_ptr<const CompDef> ownerDef;
        std::shared_ptr<const UnitData::EquipSuitDef> suitDef;
        bool upgradeable = false;
        bool locked = false;
        bool selected = false;
        bool composed = false;
        bool equippable = false;
        int32_t battleLevel = 0;
        std::vector<ItemBundle> battleCostItems;
        int32_t weight = 0;
        int32_t flag = 0;

        CompEntity() = default;
        CompEntity(const CompEntity&) = default;
        CompEntity& operator=(const CompEntity&) = default;

        int32_t dLv() const { return lv; }
        void SetDLv(int32_t v) { lv = v; }
        int32_t dGr() const { return gr; }
        void SetDGr(int32_t v) { gr = v; }

        bool isArmorComp() const;
        bool isWeaponComp() const { return !isArmorComp(); }
        // The player owns another copy of the same component.
        bool HasSameEquip() const { return (flag & kFlagSameEquip) != 0; }
        bool IsBought() const { return (flag & kFlagBought) != 0; }
        int32_t GetWeight() const override { return weight; }
    };

    // The equipment model's event payloads. The server records they carry belong to the player-data
    // layer, which sets them.
    struct ComposeData {
        std::vector<int32_t> compEntityIds;
        std::vector<CompEntity> oldCompEntities;
        std::shared_ptr<const void> newComp;
        std::vector<ItemBundle> returnItems;
    };
    struct DecomposeData {
        std::vector<int32_t> compEntityIds;
        std::vector<int32_t> newLevels;
        std::vector<ItemBundle> returnItems;
    };
    struct UpgradeGradeData {
        std::vector<int32_t> equipIds;
        std::shared_ptr<const void> newComp;
        std::shared_ptr<const void> returnItems;
        std::shared_ptr<const void> equipMats;
        CompEntity oldEntity;
    };
    struct RollbackGradeData {
        std::vector<int32_t> equipIds;
        std::shared_ptr<const void> comps;
        std::shared_ptr<const void> rollbackItems;
    };
    struct QuickUpgradeGradeData {
        std::shared_ptr<const void> serverResult;
        std::vector<ItemDropBundle> itemDropBundleArray;
        std::vector<ItemViewInfo> itemViewInfoArray;
    };
    struct ChangeEquipData {
        CompEntity oldEntity;
        std::shared_ptr<const void> newComp;
    };

    // "gem_attr_part_1" to "gem_attr_part_6" for the component types, "menu_all" for anything else.
    static std::string GetCompTypeString(int32_t compType);
};

BOOST_DESCRIBE_STRUCT(EquipData::UnitResPair, (), (fighterId, unitNames))
BOOST_DESCRIBE_STRUCT(EquipData::ResPair, (), (key, resName))
BOOST_DESCRIBE_STRUCT(EquipData::EquipExtraAttr, (), (unlockGrade, extraSkillId))
BOOST_DESCRIBE_STRUCT(EquipData::BattleAttrLevel, (),
                      (equipType, levelValue, rawLevelValue, rawGradeValue, costItems))
BOOST_DESCRIBE_STRUCT(EquipData::CompDef, (),
                      (id, compType, name, desc, defaultEmittingPresets, defaultBattleAttr,
                       defaultESBattleAttr, defaultESEmitAttr, unitRes, requiredRes, pointKeys, pointNames,
                       iconRes, typeRes, dropRes, effectRes, ultimateSkillId, group, extraAttrs,
                       showCoefficient))
BOOST_DESCRIBE_STRUCT(EquipData::EquipAttrLevel, (),
                      (group, levelValue, stage, requiredPlayerLevel, updConsumeItems, paramAtk, paramHp,
                       extraCombatPower))
BOOST_DESCRIBE_STRUCT(EquipData::EquipCost, (), (equipType, grade, equipCount))
BOOST_DESCRIBE_STRUCT(EquipData::EquipRollback, (), (equipGr, equipLv, equipCount))
BOOST_DESCRIBE_STRUCT(EquipData::MaterialCost, (), (equipMatId, equipMatCount))
BOOST_DESCRIBE_STRUCT(EquipData::EquipGrade, (),
                      (group, grade, rarity, star, cost, materialId, rollbackSelf, rollbackMaterial,
                       canRollback, rollbackTo, maxLevel, initialHp, initialAtk, levelHp, levelAtk,
                       levelStage))
BOOST_DESCRIBE_STRUCT(EquipData::PlaceDef, (), (id, canEquipped, affectedShooters))
BOOST_DESCRIBE_STRUCT(EquipData::CompEntity, (),
                      (id, compId, lv, gr, upgradeable, locked, selected, composed, equippable, battleLevel,
                       battleCostItems, weight, flag))

}  // namespace QVConfig
