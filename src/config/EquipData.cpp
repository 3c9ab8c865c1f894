/*
 * Answers small questions about equipment records from their own fields alone, with no lookup in
 * the equipment table.
 */
#include "config/EquipData.h"

namespace QVConfig {

std::optional<std::string> EquipData::CompDef::GetRequiredResName(std::string_view key) const {
    for (const ResPair& pair : requiredRes)
        if (pair.key == key) return pair.resName;
    return std::nullopt;
}

bool EquipData::CompEntity::isArmorComp() const {
    // Without an attached definition this is false, so isWeaponComp then reports true.
    return ownerDef != nullptr && ownerDef->compType == static_cast<int32_t>(CompType::Armor);
}

std::string EquipData::GetCompTypeString(int32_t compType) {
    if (compType >= 1 && compType <= 6) return "gem_attr_part_" + std::to_string(compType);
    return "menu_all";
}

}  // namespace QVConfig
