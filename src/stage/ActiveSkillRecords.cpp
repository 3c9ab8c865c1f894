/*
 * Fills active-skill records from skill configuration and keeps no state of its own. AddSkillParts
 * raises a flag and parses the matching data for each of three skill types the skill contains, and
 * SetBansheeRecords writes a pair of form records from one config.
 */
#include "stage/ActiveSkillRecords.h"

#include <memory>

#include "battle/core/BattleSeams.h"
#include "battle/core/InternalSkillData.h"
#include "config/AssistSkillConfig.h"
#include "config/SkillBase.h"

namespace {

int32_t Flag(InternalSkillId id) { return static_cast<int32_t>(id); }

}  // namespace

// The three checks are independent, so a skill of two types ends with both flags set and both
// kinds of data filled.
void ActiveSkillRecords::AddSkillParts(InternalSkillData& record, const BattleExtraSkill& skill,
                                       const PresetLoader& load) {
    if (skill.ContainsType(BattleSkillType::Danmaku)) {
        record.skillIdFlags |= Flag(InternalSkillId::Danmaku);
        skill.ParseEmittingPresetItems(record.emittingPresetItems, [&load](const std::string& name) {
            // Presets are assets the catalog owns; the item only points at one.
            return std::shared_ptr<EmittingSystemPreset>(load(name), [](EmittingSystemPreset*) {});
        });
    }
    if (skill.ContainsType(BattleSkillType::UnitBattleAttr)) {
        record.skillIdFlags |= Flag(InternalSkillId::UnitBattleAttr);
        // The flag is raised even when the skill carries no attribute set; then nothing is added.
        if (skill.unitBattleAttr) record.battleAttr.Add(&*skill.unitBattleAttr);
    }
    if (skill.ContainsType(BattleSkillType::EmittingSysAttrs)) {
        record.skillIdFlags |= Flag(InternalSkillId::EmittingSysAttrs);
        skill.ParseESAttrsItems(record.esBattleAttrItems, record.esEmitAttrItems);
    }
}

void ActiveSkillRecords::SetBansheeRecords(InternalSkillData& berserker, InternalSkillData& blood,
                                           const BansheeSkillConfig& config, float cd) {
    // OR-ing keeps flags already in this record, while the blood record's flags below are replaced
    // outright.
    berserker.skillIdFlags |= Flag(InternalSkillId::Berserker);
    berserker.cd = cd;
    berserker.activeIcon = config.berserkerFormActiveIcon;
    berserker.deactiveIcon = config.berserkerFormDeactiveIcon;
    blood.skillIdFlags = Flag(InternalSkillId::BloodSucker);
    blood.enabled = false;
    blood.cd = cd;
    blood.activeIcon = config.bloodFormActiveIcon;
    blood.deactiveIcon = config.bloodFormDeactiveIcon;
}
