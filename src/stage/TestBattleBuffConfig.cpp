/*
 * Builds a fixed table of three buffs in the constructor and answers GetDef from it, so a lookup
 * needs no loading step first.
 */
#include "stage/TestBattleBuffConfig.h"

#include <string>

namespace {

BattleBuffDef MakeDef(int32_t id, std::string_view type, float duration) {
    BattleBuffDef def;
    def.id = id;
    def.type = std::string(type);
    def.maxStack = 1;
    def.duration = duration;
    return def;
}

}  // namespace

TestBattleBuffConfig::TestBattleBuffConfig() {
    BattleBuffDef carry = MakeDef(1, BattleBuffType::BulletCarry, 0.0f);
    // These ids have to match the emp and immune definitions made below; nothing in this class
    // checks the link.
    carry.childBuffIds = {2, 3};
    BattleBuffDef emp = MakeDef(2, BattleBuffType::EMP, 10.0f);
    emp.spEffect = std::string(BattleBuffDef::SpEffectType::EMP);
    emp.effectPrefab = "Effect/atk_up";
    BattleBuffDef immune = MakeDef(3, BattleBuffType::ImmuneEMP, 0.0f);
    immune.immuneEffect = std::string(BattleBuffDef::SpEffectType::EMP);
    defs_.emplace(carry.id, std::move(carry));
    defs_.emplace(emp.id, std::move(emp));
    defs_.emplace(immune.id, std::move(immune));
}

const BattleBuffDef* TestBattleBuffConfig::GetDef(int32_t id) const {
    auto it = defs_.find(id);
    return it == defs_.end() ? nullptr : &it->second;
}
