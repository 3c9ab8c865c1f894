/*
 * Loads the talent skills and the upgrade steps from two texts and answers lookups by id. Each
 * text fills a local map that replaces the member once all its rows are in, so a bad row leaves
 * that member as it was. Level lookups go through the skill's own rows.
 */
#include "config/TalentConfig.h"

#include <algorithm>

#include "config/TableText.h"

int32_t TalentSkillTemplate::levelMax() const {
    int32_t max = 0;
    // The first row seeds the maximum, so levels -3 and -1 give -1 and not the starting 0.
    for (size_t i = 0; i < levels.size(); ++i)
        max = i == 0 ? levels[i].levelValue : std::max(max, levels[i].levelValue);
    return max;
}

void TalentConfig::FromJson(std::string_view talentSkillJson, std::string_view talentDefJson) {
    auto skills = ReadTable<TalentSkillTemplateArray>(talentSkillJson, "talent_skill_config");
    engine::OrderedMap<int32_t, SkillPtr> skillDic(skills.array.size());
    for (TalentSkillTemplate& row : skills.array) {
        const int32_t id = row.id;
        AddRow(skillDic, id, SkillPtr(std::make_shared<TalentSkillTemplate>(std::move(row))));
    }
    talentSkillDic = std::move(skillDic);

    auto defs = ReadTable<TalentDefTemplateArray>(talentDefJson, "talent_def_config");
    engine::OrderedMap<int32_t, DefPtr> defDic(defs.array.size());
    for (TalentDefTemplate& row : defs.array) {
        const int32_t id = row.id;
        AddRow(defDic, id, DefPtr(std::make_shared<TalentDefTemplate>(std::move(row))));
    }
    talentDefDic = std::move(defDic);
}

TalentConfig::SkillPtr TalentConfig::GetTalentSkillTemplate(int32_t tid) const {
    return FindRow(talentSkillDic, tid);
}

TalentConfig::DefPtr TalentConfig::GetTalentDefTemplate(int32_t tid) const {
    return FindRow(talentDefDic, tid);
}

std::shared_ptr<const AttributeLevel> TalentConfig::GetTalentSkillAttrLevel(int32_t skillId,
                                                                            int32_t level) const {
    const SkillPtr skill = GetTalentSkillTemplate(skillId);
    if (!skill) return nullptr;
    // Only an exact match counts: with rows 1, 5 and 10, level 7 gives null.
    for (const AttributeLevel& row : skill->levels)
        if (row.levelValue == level) return std::shared_ptr<const AttributeLevel>(skill, &row);
    return nullptr;
}
