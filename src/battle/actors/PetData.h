#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"

// One pet group as whoever sets the pets up describes it. The controller serving the group keeps a
// pointer to it and never changes it, so the maker keeps it alive while the group lives.
class PetData {
public:
    int32_t uniqueId = 0;
    PetType type = PetType::Standard;
    int32_t count = 0;
    std::string unitRes;
    int32_t duration = 0;  // seconds shown (standard pets)
    int32_t renewCd = 0;   // seconds hidden before showing again (standard pets)
    BattleAttr battleAttr;
    std::optional<EmitAttr> emitAttr;
    std::optional<std::vector<int32_t>> battleBuffIds;
    int32_t battleBuffTarget = 0;
};
