/*
 * Answers which parts a skill has and expands its parallel arrays into one item per emitting part.
 * Both Parse methods append to the caller's lists and do nothing unless the skill lists the
 * matching type.
 */
#include "config/SkillBase.h"

#include <algorithm>

bool SkillBase::ContainsIntType(int32_t t) const {
    return std::find(type.begin(), type.end(), t) != type.end();
}

bool SkillBase::ContainsOneOfTypes(std::span<const BattleSkillType> types) const {
    // An empty list of types gives false.
    return std::any_of(types.begin(), types.end(), [this](BattleSkillType t) { return ContainsType(t); });
}

void SkillBase::ParseESAttrsItems(std::vector<ESBattleAttrItem>& battleAttrColl,
                                  std::vector<ESEmitAttrItem>& emitAttrColl) const {
    if (!ContainsType(BattleSkillType::EmittingSysAttrs)) return;
    for (size_t i = 0; i < emittingPart.size(); ++i) {
        // The index test must precede the element access, as the arrays may be shorter than
        // emittingPart: with three parts and two sets, the third part adds no battle item. One
        // part can add to both lists.
        if (i < esBattleAttrs.size() && esBattleAttrs[i])
            battleAttrColl.push_back({emittingPart[i], equipConstrains, formConstrains, &*esBattleAttrs[i]});
        if (i < esEmitAttrs.size() && esEmitAttrs[i])
            emitAttrColl.push_back({emittingPart[i], equipConstrains, formConstrains, &*esEmitAttrs[i]});
    }
}

void SkillBase::ParseEmittingPresetItems(std::vector<EmittingPresetItem>& coll,
                                         const PresetLoader& loadPresetFunc) const {
    if (!ContainsType(BattleSkillType::Danmaku)) return;
    for (size_t i = 0; i < emittingPart.size(); ++i) {
        if (i >= emittingPreset.size() || emittingPreset[i].empty()) continue;
        EmittingPresetItem item{emittingPart[i], equipConstrains, formConstrains, emittingPreset[i], nullptr};
        // Without a loader the item is still appended, carrying the preset name and a null object.
        if (loadPresetFunc) item.emittingPresetObj = loadPresetFunc(emittingPreset[i]);
        coll.push_back(std::move(item));
    }
}
