#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/BattleCondition.h"
#include "config/EmitAttr.h"
#include "config/SpecialAttr.h"
#include "engine/core/OrderedMap.h"

// The buff class names of the buff table's `type` column; the type alone decides the class.
struct BattleBuffType {
    static constexpr std::string_view CommonAttr = "CommonAttr";
    static constexpr std::string_view UnitSendToEntity = "UnitSendToEntity";
    static constexpr std::string_view EMP = "EMP";
    static constexpr std::string_view ImmuneEMP = "ImmuneEMP";
    static constexpr std::string_view PlayerTransformAttr = "PlayerTransformAttr";
    static constexpr std::string_view BulletCarry = "BulletCarry";
    static constexpr std::string_view OverhealToSheild = "OverhealToSheild";
    static constexpr std::string_view TransformSkillCDElapsed = "TransformSkillCDElapsed";
    static constexpr std::string_view HPRestoreDot = "HPRestoreDot";
    static constexpr std::string_view RestoreHpAfterUseUltimateSkill = "RestoreHpAfterUseUltimateSkill";
};

// Which object an extra skill's buff ids go to.
enum class BattleBuffTarget : int32_t {
    BattleUnit = 0,
    BattleEntity = 1,
    EmittingSys = 2,
    Pet = 3,
};

// One row of the battle buff table ("battle_buff"): the class by `type` and its numbers.
class BattleBuffDef {
public:
    struct SpEffectType {
        static constexpr std::string_view EMP = "EMP";
        static constexpr std::string_view BULLET = "BULLET";
        static constexpr std::string_view IMMUNE = "IMMUNE";
    };

    virtual ~BattleBuffDef() = default;
    BattleBuffDef() = default;
    BattleBuffDef(const BattleBuffDef&) = default;
    BattleBuffDef& operator=(const BattleBuffDef&) = default;
    BattleBuffDef(BattleBuffDef&&) = default;
    BattleBuffDef& operator=(BattleBuffDef&&) = default;

    virtual void OnBeforeSerialize() {}
    // The tables leave maxStack and prob at 0 to mean "once" and "always".
    virtual void OnAfterDeserialize();

    int32_t id = 0;
    std::string type;  // a BattleBuffType
    int32_t maxStack = 0;
    float value = 0.0f;
    float duration = 0.0f;  // seconds after the last stacking; 0: no time limit
    float prob = 1.0f;
    std::string fxPath;
    std::vector<int32_t> branch;
    std::vector<BattleCondition> conditions;  // not handed to the buffs
    bool isStatic = false;
    std::string spEffect;
    std::string immuneEffect;
    std::string effectPrefab;  // empty: no visual effect
    float interval = 0.0f;     // seconds between periodic effects; 0: none
    int32_t validCount = 0;    // uses of carried ids; 0: unlimited
    std::optional<BattleAttr> battleAttr;
    std::optional<::EmitAttr> EmitAttr;  // the key has a capital E in the tables
    std::optional<SpecialAttr> specialAttr;
    std::vector<int32_t> childBuffIds;
};
BOOST_DESCRIBE_STRUCT(BattleBuffDef, (),
                      (id, type, maxStack, value, duration, prob, fxPath, branch, conditions, isStatic,
                       spEffect, immuneEffect, effectPrefab, interval, validCount, battleAttr, EmitAttr,
                       specialAttr, childBuffIds))

// The buff definitions by id.
class BattleBuffConfig {
public:
    using DefPtr = std::shared_ptr<const BattleBuffDef>;

    struct BattleBuffArray {
        std::vector<BattleBuffDef> array;
    };

    // A repeated id throws the map's duplicate-key error.
    void FromJson(std::string_view buffJson);
    // None for an id that is not in the table.
    DefPtr GetDefById(int32_t id) const;

    engine::OrderedMap<int32_t, DefPtr> buffDefDic;
};
BOOST_DESCRIBE_STRUCT(BattleBuffConfig::BattleBuffArray, (), (array))
