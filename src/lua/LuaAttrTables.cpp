/*
 * Builds attribute sets from script tables in two passes. Convert reads the whole table through
 * LuaTraits, then Take goes over the listed keys one at a time and overwrites those present. A
 * value of the wrong type ends the work with a LuaCastError.
 */
#include "lua/LuaAttrTables.h"

#include <string_view>

#include "lua/LuaTraits.h"

namespace QVLua {

namespace {

// Reads the table into a new record by field names (the binding layer's conversion).
template <class T>
T Convert(const LuaTable& tb) {
    lua_State* L = tb.State();
    if (L == nullptr) return T{};
    tb.Push(L);
    // Check can throw, and the pushed table must leave the stack on both paths, or every failed
    // conversion would leave one more entry behind.
    try {
        T out = LuaTraits<T>::Check(L, -1);
        lua_pop(L, 1);
        return out;
    } catch (...) {
        lua_pop(L, 1);
        throw;
    }
}

// A missing key leaves the field as it was; a present key that is not a number throws an error
// naming the key.
template <class F>
void Take(const LuaTable& tb, std::string_view key, F& field) {
    LuaValue v = tb.Get(key);
    if (v.IsNil()) return;
    if constexpr (std::is_integral_v<F>) {
        if (v.type() != LuaValue::Type::Integer && v.type() != LuaValue::Type::Number)
            throw LuaCastError(std::string(key) + ": integer expected, got " + std::string(v.TypeName()));
        // A fractional number is cut toward zero for an integer field, so 12.9 becomes 12.
        field =
            v.type() == LuaValue::Type::Integer ? static_cast<F>(v.integer()) : static_cast<F>(v.number());
    } else {
        if (v.type() != LuaValue::Type::Integer && v.type() != LuaValue::Type::Number)
            throw LuaCastError(std::string(key) + ": number expected, got " + std::string(v.TypeName()));
        field = static_cast<F>(v.number());
    }
}

}  // namespace

// Writes straight into the caller's set, so absent keys keep their earlier values, and when a key
// throws, the keys before it have already been stored.
void LuaAttrTables::SetFromLuaTable(BattleAttrBase& attr, const LuaTable& tb) {
    Take(tb, "hpMAX", attr.hpMAX);
    Take(tb, "hpMAXP", attr.hpMAXP);
    Take(tb, "atk", attr.atk);
    Take(tb, "def", attr.def);
    Take(tb, "defP", attr.defP);
    Take(tb, "atkP", attr.atkP);
    Take(tb, "crit", attr.crit);
    Take(tb, "critDamage", attr.critDamage);
}

BattleAttr LuaAttrTables::BattleAttrFromLuaTable(const LuaTable& tb) {
    BattleAttr attr = Convert<BattleAttr>(tb);
    // Covers the inherited fields; the lines below add those read only for BattleAttr.
    SetFromLuaTable(attr, tb);
    Take(tb, "dmgRatio", attr.dmgRatio);
    Take(tb, "dmgReductionP", attr.dmgReductionP);
    Take(tb, "rndDmgRatio", attr.rndDmgRatio);
    Take(tb, "rndDmgRatioProb", attr.rndDmgRatioProb);
    Take(tb, "dodgeProb", attr.dodgeProb);
    return attr;
}

EmitAttr LuaAttrTables::EmitAttrFromLuaTable(const LuaTable& tb) {
    EmitAttr attr = Convert<EmitAttr>(tb);
    Take(tb, "bulletSpeed", attr.bulletSpeed);
    Take(tb, "bulletSpeedP", attr.bulletSpeedP);
    Take(tb, "firingInt", attr.firingInt);
    Take(tb, "firingIntRate", attr.firingIntRate);
    Take(tb, "emitterInt", attr.emitterInt);
    Take(tb, "emitterIntRate", attr.emitterIntRate);
    Take(tb, "bulletNumP", attr.bulletNumP);
    Take(tb, "bulletWayNumP", attr.bulletWayNumP);
    Take(tb, "bulletNum", attr.bulletNum);
    Take(tb, "bulletWayNum", attr.bulletWayNum);
    return attr;
}

}  // namespace QVLua
