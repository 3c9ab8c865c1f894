/*
 * Forwards attribute calls to one of three collectors that a manager exposes, for battle, emit and
 * special attributes. Each kind has the same four calls: add, remove, clear by source and read the
 * total. The struct keeps no state of its own, so every change lands in the manager that is passed
 * in.
 */
#pragma once

#include <cstdint>

#include "battle/core/BattleSeams.h"

// The short calls through which the game feeds attributes into anything with collectors.
struct BattleExtensions {
    // The pointer goes to the collector without a null test here, so how a null attribute is
    // treated is decided by Add.
    static void AddBattleAttr(IBattleAttrManager& m, const BattleAttr* attr, int32_t source) {
        m.battleAttrColl().Add(attr, source);
    }
    static void RemoveBattleAttr(IBattleAttrManager& m, const BattleAttr* attr, int32_t source) {
        m.battleAttrColl().Remove(attr, source);
    }
    static void ClearBattleAttrsBySource(IBattleAttrManager& m, int32_t source) {
        m.battleAttrColl().ClearAttrsBySource(source);
    }
    // The total comes back by const reference, so a caller that wants a fixed snapshot must copy
    // it.
    static const BattleAttr& GetBattleAttr(IBattleAttrManager& m) { return m.battleAttrColl().totalAttr(); }
    static void AddEmitAttr(IBattleAttrManager& m, const EmitAttr* attr, int32_t source) {
        m.emitAttrColl().Add(attr, source);
    }
    static void RemoveEmitAttr(IBattleAttrManager& m, const EmitAttr* attr, int32_t source) {
        m.emitAttrColl().Remove(attr, source);
    }
    static void ClearEmitAttrsBySource(IBattleAttrManager& m, int32_t source) {
        m.emitAttrColl().ClearAttrsBySource(source);
    }
    static const EmitAttr& GetEmitAttr(IBattleAttrManager& m) { return m.emitAttrColl().totalAttr(); }
    static void AddSpecialAttr(IBattleAttrManager& m, const SpecialAttr* attr, int32_t source) {
        m.specialAttrColl().Add(attr, source);
    }
    static void RemoveSpecialAttr(IBattleAttrManager& m, const SpecialAttr* attr, int32_t source) {
        m.specialAttrColl().Remove(attr, source);
    }
    static void ClearSpecialAttrsBySource(IBattleAttrManager& m, int32_t source) {
        m.specialAttrColl().ClearAttrsBySource(source);
    }
    static const SpecialAttr& GetSpecialAttr(IBattleAttrManager& m) {
        return m.specialAttrColl().totalAttr();
    }
};
