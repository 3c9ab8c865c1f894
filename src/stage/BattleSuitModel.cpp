/*
 * Finds the equipment suit a loadout belongs to, counts its pieces, and turns the count into suit
 * skills that feed attributes, emitting presets and skill lists. GetUsedSuitId returns the suit
 * and the count, while the other methods read suitId and suitCompCount from the loadout, so these
 * have to be stored there first. ActiveSkills is the step those methods share.
 */
#include "stage/BattleSuitModel.h"

#include "config/CommonDefsExt.h"
#include "config/FighterConfig.h"
#include "config/UnitData.h"
#include "foundation/GameContext.h"

// The fighter's suit takes precedence. A fighter of suit 4 with components of suits 4, 4 and 9
// gives suit 4 with 3 pieces. Without a suit both the result and compCount are 0.
int32_t BattleSuitModel::GetUsedSuitId(const UserEquippedData& usedEquipData, int32_t& compCount) {
    compCount = 0;
    const auto suits = GameContext::TryRetrieve<IEquipSuitConfig>();
    if (!suits) return 0;
    IEquipSuitConfig::SuitPtr suit = suits->GetBelongedSuitByFighter(usedEquipData.fighterId);
    const bool fighterIsPiece = suit != nullptr;
    // Without a suit from the fighter, the first component in list order that has one decides,
    // even if another suit has more pieces.
    for (size_t i = 0; suit == nullptr && i < usedEquipData.equipCompIds.size(); ++i)
        suit = suits->GetBelongedSuitByEquipComp(usedEquipData.equipCompIds[i]);
    if (suit == nullptr || suit->id <= 0) return 0;
    int32_t pieces = fighterIsPiece ? 1 : 0;
    for (const int32_t compId : usedEquipData.equipCompIds) {
        if (compId <= 0) continue;
        const IEquipSuitConfig::SuitPtr of = suits->GetBelongedSuitByEquipComp(compId);
        if (of != nullptr && of->id == suit->id) ++pieces;
    }
    compCount = pieces;
    return suit->id;
}

void BattleSuitModel::ActiveSkills(const UserEquippedData& usedEquipData,
                                   std::vector<ExtraSkillPtr>& skills) const {
    // Too few pieces activate nothing, so the configs are not looked up.
    if (usedEquipData.suitId <= 0 || usedEquipData.suitCompCount < kThreePieces) return;
    const auto suits = GameContext::TryRetrieve<IEquipSuitConfig>();
    const auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
    if (!suits || !fighters) return;
    const IEquipSuitConfig::SuitPtr suit = suits->GetSuit(usedEquipData.suitId);
    if (suit == nullptr) return;
    // The tiers add up: from kFivePieces on, both skills are given, the suit3 one first. An id of
    // 0 or less means the tier has no skill.
    if (suit->suit3 > 0)
        if (ExtraSkillPtr skill = fighters->GetExtraSkill(suit->suit3)) skills.push_back(std::move(skill));
    if (usedEquipData.suitCompCount >= kFivePieces && suit->suit5 > 0)
        if (ExtraSkillPtr skill = fighters->GetExtraSkill(suit->suit5)) skills.push_back(std::move(skill));
}

void BattleSuitModel::AddToUnitBattleAttr(const UserEquippedData& usedEquipData, BattleAttr& attr) {
    std::vector<ExtraSkillPtr> skills;
    ActiveSkills(usedEquipData, skills);
    // ActiveSkills adds only skills it found, so the dereference needs no null test.
    for (const ExtraSkillPtr& skill : skills)
        CommonDefsExt::AddToBattleAttr(*skill, SkillTrigger::BattleStart, usedEquipData, attr);
}

void BattleSuitModel::OverrideUsedEmittingPresets(const UserEquippedData& usedEquipData,
                                                  EmittingPresetMap& coll) {
    std::vector<ExtraSkillPtr> skills;
    ActiveSkills(usedEquipData, skills);
    for (const ExtraSkillPtr& skill : skills)
        CommonDefsExt::OverrideEmittingPresets(*skill, SkillTrigger::BattleStart, usedEquipData, coll);
}

void BattleSuitModel::GetUsedExtraSkills(SkillTrigger trigger, std::span<const BattleSkillType> types,
                                         const UserEquippedData& usedEquipData,
                                         std::vector<ExtraSkillPtr>& coll) {
    // Collected in a local list so that the conditions filter only suit skills and leave the
    // caller's entries alone.
    std::vector<ExtraSkillPtr> skills;
    ActiveSkills(usedEquipData, skills);
    for (const ExtraSkillPtr& skill : skills)
        if (CommonDefsExt::ValidateConditions(*skill, trigger, types, usedEquipData)) coll.push_back(skill);
}
