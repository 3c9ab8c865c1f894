#pragma once

#include <functional>
#include <string>

class BansheeSkillConfig;
class EmittingSystemPreset;
struct BattleExtraSkill;
struct InternalSkillData;

// How an active extra skill becomes active-skill records of the fighter: the parts the stage's player
// set-up and the hangar's preview set-up share.
struct ActiveSkillRecords {
    // A preset by name; none for an empty name. The catalog owns what it answers.
    using PresetLoader = std::function<EmittingSystemPreset*(const std::string&)>;

    // The flags and sets of the skill's pattern overrides (their presets loaded), unit attributes and
    // per-part sets.
    static void AddSkillParts(InternalSkillData& record, const BattleExtraSkill& skill,
                              const PresetLoader& load);
    // The banshee's berserker record and its blood record, which starts disabled; both take the cool-down.
    static void SetBansheeRecords(InternalSkillData& berserker, InternalSkillData& blood,
                                  const BansheeSkillConfig& config, float cd);
};
