#pragma once

#include <cstdint>
#include <map>

#include "config/BattleBuffDef.h"

// The buffs a preview battle knows without the buff table: a bullet that carries an EMP (which silences a
// part for ten seconds) and the immunity to it. Every field the table does not name keeps the
// definition's default.
class TestBattleBuffConfig {
public:
    TestBattleBuffConfig();

    // None for an id outside the table.
    const BattleBuffDef* GetDef(int32_t id) const;
    const std::map<int32_t, BattleBuffDef>& defs() const { return defs_; }

private:
    std::map<int32_t, BattleBuffDef> defs_;
};
