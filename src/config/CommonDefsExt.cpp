/*
 * Holds the shared scratch lists and the non-template checks behind the skill templates.
 */
#include "config/CommonDefsExt.h"

std::vector<EmittingPresetItem> CommonDefsExt::emittingPresetItems;
std::vector<ESBattleAttrItem> CommonDefsExt::esBattleAttrItems;
std::vector<ESEmitAttrItem> CommonDefsExt::esEmitAttrItems;

bool CommonDefsExt::ValidateIntArrayConstraints(std::span<const int32_t> constraints, int32_t value) {
    if (constraints.empty()) return true;
    // A negative value lifts the constraint only when it stands alone: {-1} accepts everything,
    // {-1, 5} accepts just -1 and 5.
    if (constraints.size() == 1 && constraints.front() < 0) return true;
    return std::find(constraints.begin(), constraints.end(), value) != constraints.end();
}

void CommonDefsExt::GetSkillSetIds(const BattleExtraSkill& extraSkill, std::vector<int32_t>& coll) {
    for (int32_t id : extraSkill.battleSkillSet)
        if (std::find(coll.begin(), coll.end(), id) == coll.end()) coll.push_back(id);
}
