#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

// An equipment material ("equip_material_def"), held by the base table by id.
struct EquipMaterialDef {
    int32_t id = 0;
    std::string name;
    std::string icon;
    int32_t grade = 0;
    int32_t rarity = 0;
    int32_t compType = 0;  // an EquipData::CompType
    std::string source;
    std::string desc;
};
BOOST_DESCRIBE_STRUCT(EquipMaterialDef, (), (id, name, icon, grade, rarity, compType, source, desc))
