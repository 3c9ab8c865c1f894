/*
 * Keeps the taken skills as a list of records and works out their effects from it on demand. No
 * totals are stored: each Add or Override method walks the whole list again, so a record that a
 * derived class swaps in place counts from the next call on. The methods that apply effects skip
 * records with a null skill or without the matching skill type, and they add to what the caller
 * passes in.
 */
#include "stage/BattleSkillSelectorBase.h"

#include "config/BattleConfig.h"
#include "config/ConfigExceptions.h"
#include "stage/BattleData.h"

BattleSkillSelectorBase::BattleSkillSelectorBase(BattleData& owner)
    : owner(owner), battleConfig(owner.battleConfig) {
    // Thrown before a derived constructor's body runs, so derived classes can use battleConfig
    // without testing it.
    if (!battleConfig) throw UndefinedException("Not found battle config for the battle skill selector.");
    usedSkills.reserve(32);
    tmpSkillList.reserve(32);
    emittingPresetItems.reserve(4);
    esBattleAttrItems.reserve(4);
    esEmitAttrItems.reserve(4);
}

// Returns a reference to the owner's own loadout, so an equipment change shows at the next call
// without any notice.
const UserEquippedData& BattleSkillSelectorBase::usedEquipData() const { return owner.usedEquipData; }

// Appends without looking for duplicates; list order is order of use, which decides who wins in
// OverrideUsedEmittingPresets.
void BattleSkillSelectorBase::UseSkill(int32_t skillCardId, SkillPtr skill) {
    usedSkills.push_back({skillCardId, std::move(skill)});
}

std::vector<IBattleSkillSelector::SkillPtr> BattleSkillSelectorBase::GetUsedSkills() {
    std::vector<SkillPtr> skills;
    skills.reserve(usedSkills.size());
    // Null skills are copied too, so index i here matches record i.
    for (const SkillRecord& record : usedSkills) skills.push_back(record.skill);
    return skills;
}

void BattleSkillSelectorBase::OverrideUsedEmittingPresets(EmittingPresetMap& coll) {
    for (const SkillRecord& record : usedSkills) {
        if (!record.skill || !record.skill->ContainsType(BattleSkillType::Danmaku)) continue;
        emittingPresetItems.clear();
        record.skill->ParseEmittingPresetItems(emittingPresetItems);
        // A later card overrides an earlier one on the same part.
        for (const EmittingPresetItem& item : emittingPresetItems)
            coll[static_cast<EmittingPartType>(item.emittingPart)] = item.emittingPreset;
    }
}

void BattleSkillSelectorBase::AddToUnitBattleAttr(BattleAttr& attr) {
    for (const SkillRecord& record : usedSkills) {
        if (!record.skill || !record.skill->ContainsType(BattleSkillType::UnitBattleAttr)) continue;
        // The attributes can be unset even when the type matches, so they are tested before being
        // dereferenced.
        if (record.skill->unitBattleAttr) attr.Add(&*record.skill->unitBattleAttr);
    }
}

void BattleSkillSelectorBase::AddToUnitSpecialAttr(SpecialAttr& specialAttr) {
    for (const SkillRecord& record : usedSkills) {
        if (!record.skill || !record.skill->ContainsType(BattleSkillType::UnitSpecialAttr)) continue;
        if (record.skill->unitSpecialAttr) specialAttr.Add(&*record.skill->unitSpecialAttr);
    }
}

// Adds only to parts the caller has already put in the maps; an empty map stays empty.
void BattleSkillSelectorBase::AddToESAttrs(BattleAttrDic& battleAttrDic, EmitAttrDic& emitAttrDic) {
    for (const SkillRecord& record : usedSkills) {
        if (!record.skill || !record.skill->ContainsType(BattleSkillType::EmittingSysAttrs)) continue;
        esBattleAttrItems.clear();
        esEmitAttrItems.clear();
        record.skill->ParseESAttrsItems(esBattleAttrItems, esEmitAttrItems);
        // The maps hold every emitting part; a part number outside them is a row fault and adds nothing.
        for (const ESBattleAttrItem& item : esBattleAttrItems) {
            // Uses find because operator[] would insert an entry for an unknown part.
            auto it = battleAttrDic.find(static_cast<EmittingPartType>(item.emittingPart));
            if (it != battleAttrDic.end()) it->second.Add(item.battleAttr);
        }
        for (const ESEmitAttrItem& item : esEmitAttrItems) {
            auto it = emitAttrDic.find(static_cast<EmittingPartType>(item.emittingPart));
            if (it != emitAttrDic.end()) it->second.Add(item.emitAttr);
        }
    }
}

// Ids are appended without clearing the list, and one shared by two records appears twice.
void BattleSkillSelectorBase::GetAssistConfIds(std::vector<int32_t>& coll) {
    for (const SkillRecord& record : usedSkills)
        if (record.skill && record.skill->ContainsType(BattleSkillType::Assist))
            coll.push_back(record.skill->assistConfigId);
}
