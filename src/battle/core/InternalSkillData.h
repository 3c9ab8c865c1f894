#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "config/BattleAttr.h"
#include "config/SkillBase.h"

// One active skill of the player's fighter: made by the player's attribute data and run by the fighter,
// which counts its cool-down and its release.
struct InternalSkillData {
    int32_t uniqueId = 0;
    int32_t skillIdFlags = 0;  // InternalSkillId bits
    SkillTrigger trigger = SkillTrigger::Custom;
    bool enabled = false;
    std::string activeIcon;
    std::string deactiveIcon;
    float cd = 0.0f;
    float cdElapsed = 0.0f;
    float runDuration = 0.0f;
    float duration = 0.0f;
    float timer = 0.0f;
    bool isReleasing = false;
    std::string unitRes;
    BattleAttr battleAttr;
    std::vector<EmittingPresetItem> emittingPresetItems;
    std::vector<ESBattleAttrItem> esBattleAttrItems;
    std::vector<ESEmitAttrItem> esEmitAttrItems;

    // Every bit of the id is among the skill's flags (so None always matches).
    bool IsSkill(InternalSkillId skillId) const {
        const auto bits = static_cast<int32_t>(skillId);
        return (skillIdFlags & bits) == bits;
    }
};
