#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"

// A gem attribute entry: a component type, a unit branch, a value type and a value, active from a level
// on. Display and merge lists hold these.
class CombineAttr {
public:
    enum class ValueType : int32_t {
        None = 0,
        Atk = 1,
        Crit = 2,
        HpMAX = 3,
        DodgeProb = 4,
        DmgReductionP = 5,
    };

    // A gem attribute definition row of the gem tables.
    struct CombineAttrDef {
        int32_t id = 0;
        int32_t compType = 0;    // an EquipData::CompType
        int32_t unitBranch = 0;  // a UnitBranch
        int32_t valueType = 0;   // a CombineAttr::ValueType
        float value = 0.0f;
        int32_t extraCombatPower = 0;

        std::string ToFormattedDescString() const;
        std::string GetValueString() const;
        // Gun components (1 to 3) feed the gun's set, component type 0 the unit's set (its branch entry
        // for a single branch); other component types, and absent sets, change nothing.
        void AddToBattleAttrs(BattleAttr* battleAttr, BattleAttr* esBattleAttr) const;
    };

    class CombineAttrUtil {
    public:
        // Stacking adds the definition's value to the first entry of the same type; otherwise a new
        // entry with the given unlock level is appended.
        static void ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs, const CombineAttrDef& def,
                                          int32_t unlockLevel, bool needStackAttr);
        // The localised part, branch and value-type texts one after the other.
        static std::string ToFormattedDescString(int32_t compType, int32_t unitBranch, int32_t valueType);
        // "+12" for attack and HP max, "+12.5%" for the shares, "" for any other value type.
        static std::string GetFormattedValueString(int32_t valueType, float value);
        // One line per entry, joined by new lines; inactive lines are grey and name their unlock level.
        static std::string GetFormattedDescStringList(const std::vector<CombineAttr>& combineAttrs,
                                                      std::string_view valueColor, bool isNotActive);
        static int32_t ConvertEmittingPartTypeToEquipCompType(EmittingPartType emittingPartType);
    };

    int32_t compType = 0;
    int32_t unitBranch = 0;
    int32_t valueType = 0;
    float value = 0.0f;
    int32_t unlockLevel = 0;

    bool IsSameTypeAttr(const CombineAttrDef& compareDef) const {
        return compType == compareDef.compType && unitBranch == compareDef.unitBranch &&
               valueType == compareDef.valueType;
    }
    std::string ToFormatedDescString() const;
    std::string GetValueString() const;
};
BOOST_DESCRIBE_STRUCT(CombineAttr, (), (compType, unitBranch, valueType, value, unlockLevel))
BOOST_DESCRIBE_STRUCT(CombineAttr::CombineAttrDef, (),
                      (id, compType, unitBranch, valueType, value, extraCombatPower))
