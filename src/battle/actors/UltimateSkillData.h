#pragma once

#include <string>

#include "config/SkillBase.h"

// The ultimate skill the fighter releases: its row, how long it runs and the sound it plays. The
// player's loadout fills it from the skill row.
struct UltimateSkillData {
    UltimateSkillDef def;
    float duration = 0.0f;
    std::string soundClipPath;
    // Power points held toward def.pointLimit; the battle data keeps it in step with the drop table.
    float powerPoint = 0.0f;
};
