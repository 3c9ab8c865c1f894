#pragma once

#include <cstdint>

namespace QVConfig {

// The equipment records. Only the component types are here so far: the battle pools and the gem
// attributes name them; the equipment tables bring the rest.
class EquipData {
public:
    enum class CompType : int32_t {
        Unknown = 0,
        MainGun = 1,
        AssistantGun = 2,
        Missile = 3,
        UAV = 4,
        Armor = 5,
        UltimateSkill = 6,
    };
};

}  // namespace QVConfig
