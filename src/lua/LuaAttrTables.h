#pragma once

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "lua/LuaValue.h"

namespace QVLua {

// The attribute sets made from script tables (BattleAttr.FromLuaTable, BattleAttrBase.SetFromLuaTable
// and EmitAttr.FromLuaTable of the scripts): the table is first read into a new set by field names, then
// the listed keys present in the table overwrite their attributes, read as the attribute's kind.
class LuaAttrTables {
public:
    static BattleAttr BattleAttrFromLuaTable(const LuaTable& tb);
    // hpMAX (64-bit), hpMAXP, atk, def (32-bit), defP, atkP, crit, critDamage.
    static void SetFromLuaTable(BattleAttrBase& attr, const LuaTable& tb);
    static EmitAttr EmitAttrFromLuaTable(const LuaTable& tb);
};

}  // namespace QVLua
