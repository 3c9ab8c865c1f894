// The battle contributions of the equipped set: attribute sets, presets, skills, buffs and attack per
// second.

#include <string>

#include "config/CommonDefsExt.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/TalentModel.h"

using Veltrane::Data::EquipExtensions;

namespace {
// Relies on TransformedPlugin having the highest value in the enum. A part numbered above it would
// get no entry in GetUsedEmittingPresets and its presets would be skipped.
constexpr int32_t kEmittingPartCount = static_cast<int32_t>(EmittingPartType::TransformedPlugin) + 1;
}

const EquipModel::CompEntity* EquipModel::EntityOfPart(EmittingPartType part) const {
    // GetPlaceId also reports a position through this argument. It is dropped here;
    // GetUsedEntityAPS needs it to pick the preset.
    int32_t index = -1;
    const int32_t place = equipConfig->GetPlaceId(static_cast<int32_t>(part), index);
    // Place 0 is the answer for a part that belongs to no place, so it is never looked up.
    return place == 0 ? nullptr : GetUsedEquipEntity(place);
}

void EquipModel::AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData& usedEquipData,
                                     BattleAttr& attr) {
    const CompEntity* entity = GetUsedEquipEntity(static_cast<int32_t>(placeId));
    if (!entity) return;
    // The enhancement factor goes in with the entity's own attributes only; the skill effects
    // added below are not given it.
    EquipExtensions::AddToUnitBattleAttr(entity, EquipEnhancedValue(), attr);
    // GetUnlockedExtraSkills adds to the list it gets, so skills left from an earlier call would
    // be counted again without this clear.
    tmpExtraSkills.clear();
    EquipExtensions::GetUnlockedExtraSkills(*entity, tmpExtraSkills);
    for (const auto& skill : tmpExtraSkills)
        CommonDefsExt::AddToBattleAttr(*skill, SkillTrigger::BattleStart, usedEquipData, attr);
}

void EquipModel::AddToESAttrs(EmittingPartType shooterType, const UserEquippedData& usedEquipData,
                              BattleAttr& battleAttr, EmitAttr* emitAttr) {
    const CompEntity* entity = EntityOfPart(shooterType);
    if (!entity) return;
    // emitAttr is passed on as it came, null included, here and for each skill below.
    EquipExtensions::AddToESAttrs(entity, EquipEnhancedValue(), battleAttr, emitAttr);
    tmpExtraSkills.clear();
    EquipExtensions::GetUnlockedExtraSkills(*entity, tmpExtraSkills);
    for (const auto& skill : tmpExtraSkills)
        CommonDefsExt::AddToESAttrs(*skill, SkillTrigger::BattleStart, shooterType, usedEquipData, battleAttr,
                                    emitAttr);
}

// Only skills contribute here; the entity's own attributes have no step of their own as they do in
// AddToESAttrs.
void EquipModel::AddToUnitSpecialAttr(EmittingPartType shooterType, const UserEquippedData& usedEquipData,
                                      SpecialAttr& attr) {
    const CompEntity* entity = EntityOfPart(shooterType);
    if (!entity) return;
    tmpExtraSkills.clear();
    EquipExtensions::GetUnlockedExtraSkills(*entity, tmpExtraSkills);
    for (const auto& skill : tmpExtraSkills)
        CommonDefsExt::AddToSpecialAttr(*skill, SkillTrigger::BattleStart, usedEquipData, attr);
}

void EquipModel::AddToEquipEmitterBuffIds(
    EmittingPartType shooterType, std::vector<int32_t>& unitBuff,
    std::map<EmittingPartType, std::vector<int32_t>>& entityPartBuffDic) {
    const CompEntity* entity = EntityOfPart(shooterType);
    if (!entity) return;
    tmpExtraSkills.clear();
    EquipExtensions::GetUnlockedExtraSkills(*entity, tmpExtraSkills);
    // The buffs go to the unit list and the per-part lists. The third target is switched off with
    // a null that carries its pointer type, which a bare nullptr would not.
    for (const auto& skill : tmpExtraSkills)
        CommonDefsExt::AddToBattleBuffIds(*skill, &unitBuff, &entityPartBuffDic,
                                          static_cast<std::vector<int32_t>*>(nullptr));
}

void EquipModel::GetUnlockedExtraSkill(std::vector<SkillPtr>& coll) const {
    // Walks the numeric range of places, both ends included, so the skills come out in place
    // order. A place numbered above UltimateSkill would be missed.
    for (int32_t place = static_cast<int32_t>(PlaceId::Unknown);
         place <= static_cast<int32_t>(PlaceId::UltimateSkill); ++place)
        if (const CompEntity* entity = GetUsedEquipEntity(place))
            EquipExtensions::GetUnlockedExtraSkills(*entity, coll);
}

void EquipModel::GetUsedSkillSetIds(std::vector<int32_t>& coll) const {
    std::vector<SkillPtr> skills;
    for (const auto& used : equipPrstData->usedComps) {
        const CompEntity* entity = GetOwnedEquipEntity(used.compEntityID);
        if (!entity) continue;
        // Without this, the second entity would also report the first one's skill sets again.
        skills.clear();
        EquipExtensions::GetUnlockedExtraSkills(*entity, skills);
        for (const auto& skill : skills) CommonDefsExt::GetSkillSetIds(*skill, coll);
    }
}

void EquipModel::GetUsedEquipCompIds(std::vector<int32_t>& coll,
                                     std::map<EmittingPartType, int32_t>* collDic) const {
    for (const auto& used : equipPrstData->usedComps) {
        const CompEntity* entity = GetOwnedEquipEntity(used.compEntityID);
        if (!entity) continue;
        // Duplicates stay: two equipped entities of the same component add its id twice.
        coll.push_back(entity->compId);
        if (!collDic) continue;
        // One place can serve several parts, and each of them maps to the same component. Without
        // a place definition the id is in coll but not in the map; if two places share a part, the
        // later entry wins.
        if (const auto place = equipConfig->GetPlaceDef(used.placeID))
            for (int32_t part : place->affectedShooters)
                (*collDic)[static_cast<EmittingPartType>(part)] = entity->compId;
    }
}

void EquipModel::GetUsedEmittingPresets(const UserEquippedData& usedEquipData, PresetMap& coll) const {
    // Resets every part first, so a preset left in coll from an earlier call cannot pass for a
    // current one.
    for (int32_t part = 0; part < kEmittingPartCount; ++part)
        coll[static_cast<EmittingPartType>(part)] = std::nullopt;
    std::vector<SkillPtr> skills;
    // Within one entry the defaults go in before the skills, so a skill can override them. Entries
    // run in stored order, so a later one can replace what an earlier one set for the same part.
    for (const auto& used : equipPrstData->usedComps) {
        const CompEntity* entity = GetOwnedEquipEntity(used.compEntityID);
        const auto place = equipConfig->GetPlaceDef(used.placeID);
        if (!entity || !entity->ownerDef || !place) continue;
        const auto& presets = entity->ownerDef->defaultEmittingPresets;
        for (size_t j = 0; j < place->affectedShooters.size(); ++j) {
            const int32_t part = place->affectedShooters[j];
            // Shooters and presets are paired by position. With shooters {1, 2} and a single
            // preset, part 1 gets it and part 2 keeps its former value.
            if (part < 0 || part >= kEmittingPartCount || j >= presets.size()) continue;
            coll[static_cast<EmittingPartType>(part)] = presets[j];
        }
        skills.clear();
        EquipExtensions::GetUnlockedExtraSkills(*entity, skills);
        for (const auto& skill : skills)
            CommonDefsExt::OverrideEmittingPresets(*skill, SkillTrigger::BattleStart, usedEquipData, coll);
    }
}

void EquipModel::GetEmittingPresetAttackValue(const CompDef* compDef, int32_t emittingSysIndex,
                                              float& atkFreq, float& atkAddition) {
    // Zeroed before any check, so each early return leaves an attack value of 0 rather than the
    // caller's old numbers.
    atkFreq = 0.0f;
    atkAddition = 0.0f;
    if (!compDef || emittingSysIndex < 0) return;
    const auto& presets = compDef->defaultEmittingPresets;
    // The sign was tested above because a negative index cast to size_t would become a huge
    // number. An empty name counts as no preset.
    if (static_cast<size_t>(emittingSysIndex) >= presets.size() || presets[emittingSysIndex].empty()) return;
    const auto source = FindSeam<IEmittingPresetSource>();
    if (!source) return;
    const auto figures = source->FindPreset(std::string(GameConst::EmittingPresetPath) +
                                            presets[static_cast<size_t>(emittingSysIndex)]);
    if (!figures) return;
    // An ultimate skill is counted as one shot per second, whatever rate its preset gives.
    atkFreq = compDef->compType == static_cast<int32_t>(QVConfig::EquipData::CompType::UltimateSkill)
                  ? 1.0f
                  : figures->bulletNumPerSec;
    atkAddition = figures->atkAddition;
}

void EquipModel::GetEntityAttackValue(const CompEntity* entity, int32_t emittingSysIndex, float& atkFreq,
                                      float& atkAddition) {
    atkFreq = 0.0f;
    atkAddition = 0.0f;
    if (!entity) return;
    GetEmittingPresetAttackValue(entity->ownerDef.get(), emittingSysIndex, atkFreq, atkAddition);
}

float EquipModel::GetEntityAPS(const CompEntity* compEntity, int32_t emittingSysIndex,
                               const AttributeLevel* level) const {
    if (!compEntity) return 0.0f;
    // Keeps the looked-up level alive, since level is only a raw pointer into it until the points
    // are read.
    EquipExtensions::AttributeLevelPtr own;
    if (!level) {
        // If the lookup throws, own stays empty and the figure is built from the definition's base
        // attack alone.
        try {
            own = EquipExtensions::GetAttrLevel(*compEntity);
        } catch (const std::exception&) {
        }
        level = own.get();
    }
    int32_t points = level ? level->pointAtk : 0;
    if (compEntity->ownerDef && compEntity->ownerDef->defaultBattleAttr)
        points += compEntity->ownerDef->defaultBattleAttr->atk;
    float atkFreq = 0.0f;
    float atkAddition = 0.0f;
    GetEntityAttackValue(compEntity, emittingSysIndex, atkFreq, atkAddition);
    // Example: 100 level points plus 20 base attack, addition 0.5, 4 shots per second and a factor
    // of 1.1 give 1.1 * (120 * 0.5 * 4) = 264.
    return EquipEnhancedValue() * (static_cast<float>(points) * atkAddition * atkFreq);
}

float EquipModel::GetUsedEntityAPS(EmittingPartType partType) {
    int32_t index = -1;
    const int32_t place = equipConfig->GetPlaceId(static_cast<int32_t>(partType), index);
    const CompEntity* entity = place == 0 ? nullptr : GetUsedEquipEntity(place);
    // The scratch loadout lists just this part's component, with 0 for an empty place, so the
    // contributors are not told about the other equipped components.
    tmpEquipData.Clear();
    tmpEquipData.equipCompIds.push_back(entity ? entity->compId : 0);
    tmpEquipData.equipCompDic[partType] = entity ? entity->compId : 0;
    tmpBattleAttr.Clear();
    if (talentModel) talentModel->AddAllToAttrs(tmpBattleAttr, nullptr);
    const int32_t fighterId = fighterModel ? fighterModel->GetUsedFighterId() : 0;
    // Must be stored before the calls below, which receive the loadout together with the id.
    tmpEquipData.fighterId = fighterId;
    if (fighterModel) fighterModel->AddToUnitBattleAttr(fighterId, tmpEquipData, tmpBattleAttr);
    tmpESBattleAttr.Clear();
    tmpESEmitAttr.Clear();
    if (fighterModel)
        fighterModel->AddToESAttrs(fighterId, partType, tmpEquipData, tmpESBattleAttr, &tmpESEmitAttr);
    // The null keeps the equipment's emitter attributes out, so the rate below comes from the
    // fighter alone. The enhancement factor is applied inside this call, which is why the last
    // line does not multiply by it.
    AddToESAttrs(partType, tmpEquipData, tmpESBattleAttr, nullptr);
    float atkFreq = 0.0f;
    float atkAddition = 0.0f;
    GetEntityAttackValue(entity, index, atkFreq, atkAddition);
    const float attack = static_cast<float>(tmpBattleAttr.atk + tmpESBattleAttr.atk);
    // The percentages of both shares are added, not multiplied: 0.1 and 0.2 give 1.3.
    const float percent = tmpBattleAttr.atkP + 1.0f + tmpESBattleAttr.atkP;
    // Only the larger of the two interval rates counts: 0.2 and 0.5 give 1.5, not 1.7.
    const float rate = std::max(tmpESEmitAttr.firingIntRate, tmpESEmitAttr.emitterIntRate) + 1.0f;
    // Example: attack 150, percent 1.3, addition 0.5, 4 shots per second and rate 1.5 give 4 *
    // (0.5 * 195) * 1.5 = 585. An empty place gives 0, because its shot rate is 0.
    return atkFreq * (atkAddition * (percent * attack)) * rate;
}
