#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "config/EmitAttr.h"

// A battle's loadout: the fighter, the equipment components worn, the component feeding each emitting
// part, the suit and the skill sets.
struct UserEquippedData {
    int32_t fighterId = 0;
    std::vector<int32_t> equipCompIds;
    std::map<EmittingPartType, int32_t> equipCompDic;
    int32_t suitId = 0;
    int32_t suitCompCount = 0;
    int32_t fighterForm = 0;
    std::vector<int32_t> skillSetIds;

    UserEquippedData() { EnterEveryPart(); }

    // The component feeding the part, 0 when none.
    int32_t GetEquipCompId(EmittingPartType part) const {
        const auto it = equipCompDic.find(part);
        return it == equipCompDic.end() ? 0 : it->second;
    }

    // Zeroes the numbers and empties the component list and the part map; the skill sets stay (the battle
    // refills them on its own when it refreshes the loadout).
    void Clear() {
        fighterId = suitId = suitCompCount = fighterForm = 0;
        equipCompIds.clear();
        equipCompDic.clear();
    }

private:
    void EnterEveryPart() {
        for (int32_t part = static_cast<int32_t>(EmittingPartType::Main);
             part <= static_cast<int32_t>(EmittingPartType::TransformedPlugin); ++part)
            equipCompDic[static_cast<EmittingPartType>(part)] = 0;
    }
};
