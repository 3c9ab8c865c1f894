/*
 * Maps a point key to the matching value of a level row by a chain of exact string compares,
 * returning integers and floats alike as float.
 */
#include "config/AttributeLevel.h"

float AttributeExt::GetPointValue(const AttributeLevel& level, std::string_view key) {
    using L = AttributeLevel;
    // A float holds whole numbers exactly only up to 2^24, so 16777217 points would come back as
    // 16777216.
    if (key == L::POINT_ATK) return static_cast<float>(level.pointAtk);
    if (key == L::POINT_HP_MAX) return static_cast<float>(level.pointHpMAX);
    if (key == L::POINT_HP_RECOVERY) return level.pointHpRecovery;
    if (key == L::POINT_EMIT_SPEED) return level.pointEmitSpeed;
    if (key == L::POINT_BATTLE_RWD_OFFER) return static_cast<float>(level.pointBattleRwdOffer);
    if (key == L::POINT_OFFLINE_REWARD) return level.pointOffLineReward;
    if (key == L::POINT_HP_RECOVERY_ADDITION) return static_cast<float>(level.pointHpRecoveryAddition);
    if (key == L::POINT_EQUIP_ENHANCE) return level.pointEquipEnhance;
    if (key == L::POINT_SKILL_MAIN_VAL) return level.pointSkillMainVal;
    if (key == L::POINT_SKILL_SECOND_VAL) return level.pointSkillSecondVal;
    if (key == L::POINT_SKILL_DURATION) return static_cast<float>(level.pointSkillDuration);
    if (key == L::POINT_EXTRA_COMBAT_POWER) return static_cast<float>(level.pointExtraCombatPower);
    // The caller cannot tell an unknown key from a point value that is really 0.
    return 0.0f;
}
