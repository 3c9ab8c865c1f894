/*
 * Applies gem attribute definitions to battle sets and turns them into display text. A definition
 * takes one of two paths: AddToBattleAttrs adds its value to the unit's or the gun's set, while
 * ExtractAttrDefToAttrs folds it into a list of entries that GetFormattedDescStringList later
 * renders. Entries and definitions format through the same CombineAttrUtil functions, so equal
 * types and values read alike in both.
 */
#include "config/CombineAttr.h"

#include "config/TextLocalizationResolvers.h"
#include "config/Wrapping.h"
#include "engine/math/Math.h"
#include "engine/text/Format.h"

namespace {

using ValueType = CombineAttr::ValueType;

std::string Localized(const std::string& key) { return TextLocalizationResolvers::GetLocalization(key); }

// Gives an empty key for a value outside low to high, both ends included: with 1 to 3, a 3 appends
// "3" to the prefix and a 0 gives the empty key.
std::string NumberedKey(std::string_view prefix, int32_t value, int32_t low, int32_t high) {
    if (value < low || value > high) return std::string();
    return std::string(prefix) + std::to_string(value);
}

}  // namespace

std::string CombineAttr::ToFormatedDescString() const {
    return CombineAttrUtil::ToFormattedDescString(compType, unitBranch, valueType);
}

std::string CombineAttr::GetValueString() const {
    return CombineAttrUtil::GetFormattedValueString(valueType, value);
}

std::string CombineAttr::CombineAttrDef::ToFormattedDescString() const {
    return CombineAttrUtil::ToFormattedDescString(compType, unitBranch, valueType);
}

std::string CombineAttr::CombineAttrDef::GetValueString() const {
    return CombineAttrUtil::GetFormattedValueString(valueType, value);
}

void CombineAttr::CombineAttrDef::AddToBattleAttrs(BattleAttr* battleAttr, BattleAttr* esBattleAttr) const {
    // Attack and HP max are integer fields and take this converted value; the share fields below
    // add the float unchanged.
    const int32_t whole = engine::Math::SaturatingToInt32(value);
    const auto type = static_cast<ValueType>(valueType);
    // Gun components use only attack and crit. The return also drops their other value types, so
    // these never reach the unit's set.
    if (esBattleAttr != nullptr && compType >= 1 && compType <= 3) {
        if (type == ValueType::Atk) esBattleAttr->atk = wrapping::Add(esBattleAttr->atk, whole);
        if (type == ValueType::Crit) esBattleAttr->crit += value;
        return;
    }
    // A gun component without a gun set ends here too, because its type is not 0; it does not fall
    // back to the unit's set.
    if (battleAttr == nullptr || compType != 0) return;
    if (static_cast<UnitBranch>(unitBranch) == UnitBranch::All) {
        switch (type) {
            case ValueType::Atk:
                battleAttr->atk = wrapping::Add(battleAttr->atk, whole);
                break;
            case ValueType::Crit:
                battleAttr->crit += value;
                break;
            case ValueType::HpMAX:
                battleAttr->hpMAX = wrapping::Add(battleAttr->hpMAX, static_cast<int64_t>(whole));
                break;
            case ValueType::DodgeProb:
                battleAttr->dodgeProb += value;
                break;
            case ValueType::DmgReductionP:
                battleAttr->dmgReductionP += value;
                break;
            case ValueType::None:
                break;
        }
        return;
    }
    // Single branches take only these two types. Leaving before the lookup keeps the other types
    // from creating an empty branch entry.
    if (type != ValueType::Atk && type != ValueType::DmgReductionP) return;
    const auto branch = static_cast<UnitBranch>(unitBranch);
    auto it = battleAttr->branchAttrDic.find(branch);
    // The first value for a branch creates its entry, later ones add to it: attack 30 and then 20
    // for branch 2 leave one entry with attack 50.
    if (it == battleAttr->branchAttrDic.end()) {
        auto entry = std::make_shared<BranchAttr>();
        entry->branch = unitBranch;
        it = battleAttr->branchAttrDic.try_emplace(branch, std::move(entry)).first;
    }
    if (type == ValueType::Atk) it->second->atk = wrapping::Add(it->second->atk, whole);
    if (type == ValueType::DmgReductionP) it->second->dmgReductionP += value;
}

void CombineAttr::CombineAttrUtil::ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs,
                                                         const CombineAttrDef& def, int32_t unlockLevel,
                                                         bool needStackAttr) {
    // When stacking, the first match takes the value and keeps its own unlock level; the passed
    // level is used only for a new entry. An entry of 5 stacked with a definition of 3 becomes 8.
    if (needStackAttr) {
        for (CombineAttr& attr : combineAttrs) {
            if (!attr.IsSameTypeAttr(def)) continue;
            attr.value += def.value;
            return;
        }
    }
    CombineAttr attr;
    attr.compType = def.compType;
    attr.valueType = def.valueType;
    attr.unitBranch = def.unitBranch;
    attr.unlockLevel = unlockLevel;
    attr.value = def.value;
    combineAttrs.push_back(attr);
}

// Each number has its own accepted range, and one outside it passes an empty key to the lookup
// while the other two parts are still built.
std::string CombineAttr::CombineAttrUtil::ToFormattedDescString(int32_t compType, int32_t unitBranch,
                                                                int32_t valueType) {
    return Localized(NumberedKey("gem_attr_part_", compType, 0, 6)) +
           Localized(NumberedKey("gem_attr_type_", unitBranch, 1, 3)) +
           Localized(NumberedKey("gem_attr_value_", valueType, 1, 5));
}

std::string CombineAttr::CombineAttrUtil::GetFormattedValueString(int32_t valueType, float value) {
    switch (static_cast<ValueType>(valueType)) {
        case ValueType::Atk:
        case ValueType::HpMAX:
            return engine::Format("+{0}", value);
        // Shares are stored as fractions and shown as percentages with at most one decimal: 0.0333
        // becomes "+3.3%".
        case ValueType::Crit:
        case ValueType::DodgeProb:
        case ValueType::DmgReductionP:
            // The percentage is rounded in double precision, as the shown text always was.
            return engine::Format("+{0}%", engine::Math::Round(static_cast<double>(value * 100.0f), 1));
        case ValueType::None:
            break;
    }
    return std::string();
}

std::string CombineAttr::CombineAttrUtil::GetFormattedDescStringList(
    const std::vector<CombineAttr>& combineAttrs, std::string_view valueColor, bool isNotActive) {
    std::string text;
    for (size_t i = 0; i < combineAttrs.size(); ++i) {
        const CombineAttr& attr = combineAttrs[i];
        // The break goes before every entry but the first, so the text has no trailing line and an
        // empty list gives an empty text.
        if (i > 0) text += "\n";
        // The flag covers the whole list, not single entries, and an inactive list ignores
        // valueColor.
        if (isNotActive) {
            text += "<color=grey>" + attr.ToFormatedDescString() + "  " + attr.GetValueString() + "</color>";
            text += "<color=grey> (" +
                    TextLocalizationResolvers::FormatLocalization("gem_attr_unlock", {attr.unlockLevel}) +
                    ")</color>";
        } else {
            text += attr.ToFormatedDescString() + "  <color=" + std::string(valueColor) + ">" +
                    attr.GetValueString() + "</color>";
        }
    }
    return text;
}

int32_t CombineAttr::CombineAttrUtil::ConvertEmittingPartTypeToEquipCompType(
    EmittingPartType emittingPartType) {
    // Several parts share a component type, so the mapping cannot be reversed. Results 1 to 3 are
    // the types AddToBattleAttrs treats as guns; an unlisted part gives 0, the number it treats as
    // the unit's own.
    switch (emittingPartType) {
        case EmittingPartType::Main:
        case EmittingPartType::Sub:
            return 1;
        case EmittingPartType::Assist:
            return 2;
        case EmittingPartType::Missile:
            return 3;
        case EmittingPartType::UAV_L:
        case EmittingPartType::UAV_R:
            return 4;
        case EmittingPartType::Armor:
            return 5;
        case EmittingPartType::UltimateLaser:
        case EmittingPartType::UltimateBomb:
            return 6;
        default:
            return 0;
    }
}
