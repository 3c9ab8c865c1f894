#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/AttrConvertKV.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/SpecialAttr.h"
#include "foundation/KeyVariantPair.h"

// A bullet pattern preset; defined by the battle core, which loads presets by name.
class EmittingSystemPreset;

// The parts of a skill that apply, listed in SkillBase::type.
enum class BattleSkillType : int32_t {
    EmittingSysAttrs = 0,  // per-part sets esBattleAttrs[i] / esEmitAttrs[i] for emittingPart[i]
    UnitBattleAttr = 1,
    UnitSpecialAttr = 2,
    Assist = 3,  // an assist configuration, assistConfigId
    Training = 4,
    Danmaku = 5,  // bullet pattern overrides emittingPreset[i] for emittingPart[i]
    Transform = 6,
    Pet = 7,      // pets described by the script variables
    HpRegen = 8,  // restores "hpP" of HP max when the skill card is used
    Buff = 9,     // buff ids battleBuffs for battleBuffTarget
};

// When an extra skill applies.
enum class SkillTrigger : int32_t {
    Custom = 0,
    BattleStart = 1,  // when the battle is set up
    Active = 2,       // an active skill the player releases
};

// A per-part unit set of a skill. The set belongs to the skill row, which outlives every item.
struct ESBattleAttrItem {
    int32_t emittingPart = 0;
    std::span<const int32_t> equipConstrains;
    int32_t formConstrains = 0;
    const BattleAttr* battleAttr = nullptr;
};

struct ESEmitAttrItem {
    int32_t emittingPart = 0;
    std::span<const int32_t> equipConstrains;
    int32_t formConstrains = 0;
    const EmitAttr* emitAttr = nullptr;
};

struct EmittingPresetItem {
    int32_t emittingPart = 0;
    std::span<const int32_t> equipConstrains;
    int32_t formConstrains = 0;
    std::string emittingPreset;
    std::shared_ptr<EmittingSystemPreset> emittingPresetObj;  // only when a loader was given
};

// What a skill does to a battle; the base of the battle skill cards and the extra skills. `type` says
// which of the parts apply. Rows are read once and shared read-only.
struct SkillBase {
    using PresetLoader = std::function<std::shared_ptr<EmittingSystemPreset>(const std::string& presetName)>;

    int32_t id = 0;
    std::vector<int32_t> type;
    std::vector<std::string> emittingPreset;  // parallel to emittingPart; an empty name is no preset
    std::vector<int32_t> emittingPart;        // EmittingPartType values
    std::vector<std::optional<BattleAttr>> esBattleAttrs;  // parallel to emittingPart
    std::vector<std::optional<EmitAttr>> esEmitAttrs;      // parallel to emittingPart
    std::optional<BattleAttr> unitBattleAttr;
    std::optional<SpecialAttr> unitSpecialAttr;
    // "uniqueId", "petType", "petCount", "petRenewCd", "petUnitRes" for pets; "hpP" for HP restores.
    std::vector<KeyVariantPair> reqVars;
    std::vector<int32_t> battleBuffs;
    int32_t battleBuffTarget = 0;          // a BattleBuffTarget
    std::vector<int32_t> equipConstrains;  // equipment component ids the per-part entries require
    int32_t formConstrains = 0;            // the fighter form required; 0 or less: any

    bool ContainsIntType(int32_t t) const;
    bool ContainsType(BattleSkillType t) const { return ContainsIntType(static_cast<int32_t>(t)); }
    bool ContainsOneOfTypes(std::span<const BattleSkillType> types) const;
    bool ContainsOneOfTypes(std::initializer_list<BattleSkillType> types) const {
        return ContainsOneOfTypes(std::span<const BattleSkillType>(types.begin(), types.size()));
    }

    // Appends the per-part sets of an EmittingSysAttrs skill; indexes past the parallel arrays and absent
    // sets are skipped. The items point into this skill.
    void ParseESAttrsItems(std::vector<ESBattleAttrItem>& battleAttrColl,
                           std::vector<ESEmitAttrItem>& emitAttrColl) const;
    // Appends the preset overrides of a Danmaku skill; the loader, when given, turns names into presets.
    void ParseEmittingPresetItems(std::vector<EmittingPresetItem>& coll,
                                  const PresetLoader& loadPresetFunc = nullptr) const;
};
BOOST_DESCRIBE_STRUCT(SkillBase, (),
                      (id, type, emittingPreset, emittingPart, esBattleAttrs, esEmitAttrs, unitBattleAttr,
                       unitSpecialAttr, reqVars, battleBuffs, battleBuffTarget, equipConstrains,
                       formConstrains))

// The extra skill of a fighter, an equipment item or a suit.
struct BattleExtraSkill : SkillBase {
    std::string name;
    std::string describe;
    std::string iconRes;
    int32_t trigger = 0;  // a SkillTrigger
    int32_t skillCD = 0;  // seconds
    int32_t duration = 0;
    std::vector<std::string> skillIcons;  // [0] active icon, [1] inactive icon
    std::vector<int32_t> battleSkillSet;
    std::vector<AttrConvertKV> sAttrMap;
    std::optional<TrainingAttr> trainingAttr;
    int32_t assistConfigId = 0;
    int32_t extraCombatPower = 0;
};
BOOST_DESCRIBE_STRUCT(BattleExtraSkill, (SkillBase),
                      (name, describe, iconRes, trigger, skillCD, duration, skillIcons, battleSkillSet,
                       sAttrMap, trainingAttr, assistConfigId, extraCombatPower))

// A skill card offered and taken during a battle ("battle_skill_def").
struct BattlingSkill : SkillBase {
    std::vector<int32_t> cmptIds;
    int32_t kindId = 0;
    int32_t setId = 0;  // battle skill set; 0 or less: none
    int32_t skillGroup = 0;
    std::vector<int32_t> canUseEquipIds;    // -1 or empty: any
    std::vector<int32_t> canUseFighterIds;  // -1 or empty: any
    std::string name;
    int32_t recommendedWeight = 0;
    std::string describe;
    std::string iconRes;
    int32_t assistConfigId = 0;
    std::vector<std::string> effectRes;  // [0] is shown when the card is used
    // Never stored: the battle code writes the card's cost here, also on a shared row.
    mutable std::vector<QVConfig::ItemBundle> battleCostItems;
};
BOOST_DESCRIBE_STRUCT(BattlingSkill, (SkillBase),
                      (cmptIds, kindId, setId, skillGroup, canUseEquipIds, canUseFighterIds, name,
                       recommendedWeight, describe, iconRes, assistConfigId, effectRes))

enum class UltimateSkillId : int32_t {
    Laser = 1,
    MegaBomb = 2,
};

// An ultimate skill ("ultimate_skill_def").
struct UltimateSkillDef {
    UltimateSkillId id = UltimateSkillId::Laser;
    std::string iconRes;
    std::string deactiveIconRes;
    std::string name;
    int32_t duration = 0;
    int32_t pointLimit = 0;  // power points needed to release it
    int32_t skillAudioId = 0;
};
BOOST_DESCRIBE_STRUCT(UltimateSkillDef, (),
                      (id, iconRes, deactiveIconRes, name, duration, pointLimit, skillAudioId))
