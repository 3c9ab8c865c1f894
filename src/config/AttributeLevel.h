#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/ItemBundle.h"

// One level row of point values (equipment, fighter, talent and star levels).
struct AttributeLevel {
    // The point keys that name the point values (talent templates list them too).
    static constexpr std::string_view POINT_EXTRA_COMBAT_POWER = "extraCombatPower";
    static constexpr std::string_view POINT_ATK = "atk";
    static constexpr std::string_view POINT_HP_MAX = "hpMAX";
    static constexpr std::string_view POINT_HP_RECOVERY = "hpRecovery";
    static constexpr std::string_view POINT_EMIT_SPEED = "emitSpeed";
    static constexpr std::string_view POINT_BATTLE_RWD_OFFER = "battleRwdOffer";
    static constexpr std::string_view POINT_OFFLINE_REWARD = "offLineReward";
    static constexpr std::string_view POINT_HP_RECOVERY_ADDITION = "pointHpRecoveryAddition";
    static constexpr std::string_view POINT_EQUIP_ENHANCE = "pointEquipEnhance";
    static constexpr std::string_view POINT_SKILL_MAIN_VAL = "pointSkillMainVal";
    static constexpr std::string_view POINT_SKILL_SECOND_VAL = "pointSkillSecondVal";
    static constexpr std::string_view POINT_SKILL_DURATION = "pointSkillDuration";

    int32_t ownerId = 0;
    int32_t levelValue = 0;
    int32_t requiredPlayerLevel = 0;
    float progress = 0.0f;
    int32_t requiredLv = 0;
    int32_t requiredStar = 0;
    std::vector<QVConfig::ItemBundle> updConsumeItems;  // the cost of reaching this level
    int32_t pointExtraCombatPower = 0;
    int32_t pointHpMAX = 0;
    int32_t pointAtk = 0;
    float pointHpRecovery = 0.0f;
    float pointEmitSpeed = 0.0f;
    int32_t pointBattleRwdOffer = 0;
    float pointOffLineReward = 0.0f;
    int32_t pointHpRecoveryAddition = 0;
    float pointEquipEnhance = 0.0f;
    float pointSkillMainVal = 0.0f;
    float pointSkillSecondVal = 0.0f;
    int32_t pointSkillDuration = 0;

    // Worked out after loading by the tables that own the rows; never stored.
    int32_t grade = 0;
    int32_t rarity = 0;
    int32_t star = 0;
    int32_t levelInGrade = 0;
    bool canRollback = false;
    int32_t maxLevel = 0;
};
BOOST_DESCRIBE_STRUCT(AttributeLevel, (),
                      (ownerId, levelValue, requiredPlayerLevel, progress, requiredLv, requiredStar,
                       updConsumeItems, pointExtraCombatPower, pointHpMAX, pointAtk, pointHpRecovery,
                       pointEmitSpeed, pointBattleRwdOffer, pointOffLineReward, pointHpRecoveryAddition,
                       pointEquipEnhance, pointSkillMainVal, pointSkillSecondVal, pointSkillDuration))

class AttributeExt {
public:
    // The point value a key names, as a float; keys compare exactly (case included) and any other key,
    // the fields' own names among them, gives 0.
    static float GetPointValue(const AttributeLevel& attrLevel, std::string_view pointKey);
};
