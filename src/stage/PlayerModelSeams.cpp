/*
 * Passes the battle's questions about the player's fighter, equipment, talents and common data on
 * to the models behind them. Arguments go through as they come and results return as the model
 * gives them, so checks, ordering and the treatment of earlier list contents are the model's
 * business. The one exception is the attack value of an equipment entity, which has a null case of
 * its own here.
 */
#include "stage/PlayerModelSeams.h"

#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/TalentModel.h"

// ---- fighter ----

int32_t FighterModelSeam::UsedFighterId() const { return model_->UsedFighterId(); }

// The list belongs to the caller. It is neither cleared nor sorted here, so a caller that reuses a
// list depends on what the model does with the old contents.
void FighterModelSeam::GetOwnedFighterIds(std::vector<int32_t>& list) const {
    model_->GetOwnedFighterIds(list);
}

std::string FighterModelSeam::GetUnitName(int32_t fighterId) const { return model_->GetUnitName(fighterId); }

void FighterModelSeam::GetUsedSkillSetIds(int32_t fighterId, std::vector<int32_t>& coll) {
    model_->GetUsedSkillSetIds(fighterId, coll);
}

// The equipped set is handed in by the caller rather than looked up here, so the attributes can be
// worked out for whichever set the battle passes.
void FighterModelSeam::AddToUnitSpecialAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                                            SpecialAttr& attr) {
    model_->AddToUnitSpecialAttr(fighterId, usedEquipData, attr);
}

void FighterModelSeam::AddToUnitBattleAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                                           BattleAttr& attr) {
    model_->AddToUnitBattleAttr(fighterId, usedEquipData, attr);
}

void FighterModelSeam::AddToESAttrs(int32_t fighterId, EmittingPartType part,
                                    const UserEquippedData& usedEquipData, BattleAttr& battleAttr,
                                    EmitAttr* emitAttr) {
    // battleAttr is a reference and must exist, while emitAttr is a pointer that reaches the model
    // unchecked, null included.
    model_->AddToESAttrs(fighterId, part, usedEquipData, battleAttr, emitAttr);
}

ExtraSkillPtr FighterModelSeam::GetInherentExtraSkill(int32_t fighterId) const {
    return model_->GetInherentExtraSkill(fighterId);
}

void FighterModelSeam::OverrideEmittingPresets(int32_t fighterId, const UserEquippedData& usedEquipData,
                                               EmittingPresetMap& coll) {
    model_->OverrideEmittingPresets(fighterId, usedEquipData, coll);
}

// types is only a view: the caller's array has to stay alive for the length of the call.
void FighterModelSeam::GetUsedExtraSkills(int32_t fighterId, SkillTrigger trigger,
                                          std::span<const BattleSkillType> types,
                                          const UserEquippedData& usedEquipData,
                                          std::vector<ExtraSkillPtr>& coll) {
    model_->GetUsedExtraSkills(fighterId, trigger, types, usedEquipData, coll);
}

// The caller receives shared ownership of an entity that it can modify, although the method itself
// is const.
std::shared_ptr<UnitData::FighterEntity> FighterModelSeam::GetFighterEntity(int32_t fighterId) const {
    return model_->GetFighterEntity(fighterId);
}

// Buffs are split over three outputs: the unit, the emitting parts by type, and the pets. The
// equipment counterpart further down has no pet list.
void FighterModelSeam::AddToUnitBuff(int32_t fighterId, std::vector<int32_t>& unitBuffs,
                                     std::map<EmittingPartType, std::vector<int32_t>>& partBuffs,
                                     std::vector<int32_t>& petBuffs) {
    model_->AddToUnitBuff(fighterId, unitBuffs, partBuffs, petBuffs);
}

// ---- equipment ----

void EquipModelSeam::GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const {
    model_->GetOwnedSuitEquipEntities(coll);
}

void EquipModelSeam::GetUsedEquipCompIds(std::vector<int32_t>& coll,
                                         std::map<EmittingPartType, int32_t>* collDic) const {
    // collDic is a pointer that is not tested here, so a null one is passed to the model as it is.
    model_->GetUsedEquipCompIds(coll, collDic);
}

void EquipModelSeam::GetUsedSkillSetIds(std::vector<int32_t>& coll) const {
    model_->GetUsedSkillSetIds(coll);
}

// The unit's attributes are addressed by equipment place, whereas the emitter attributes below are
// addressed by emitting part.
void EquipModelSeam::AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData& usedEquipData,
                                         BattleAttr& attr) {
    model_->AddToUnitBattleAttr(placeId, usedEquipData, attr);
}

void EquipModelSeam::AddToESAttrs(EmittingPartType part, const UserEquippedData& usedEquipData,
                                  BattleAttr& battleAttr, EmitAttr* emitAttr) {
    model_->AddToESAttrs(part, usedEquipData, battleAttr, emitAttr);
}

void EquipModelSeam::GetUsedEmittingPresets(const UserEquippedData& usedEquipData,
                                            EmittingPresetMap& coll) const {
    model_->GetUsedEmittingPresets(usedEquipData, coll);
}

const EquipModelSeam::CompEntity* EquipModelSeam::GetUsedEquipEntity(int32_t placeId) const {
    // The pointer carries no ownership, so the caller must not delete the entity.
    return model_->GetUsedEquipEntity(placeId);
}

float EquipModelSeam::GetUsedEntityAPS(EmittingPartType part) { return model_->GetUsedEntityAPS(part); }

void EquipModelSeam::GetEntityAttackValue(const CompEntity* entity, int32_t emittingSysIndex, float& atkFreq,
                                          float& atkAddition) const {
    // Both outputs are cleared first, so a null entity reports 0 for frequency and addition
    // instead of leaving the caller's old values.
    atkFreq = atkAddition = 0.0f;
    // The static function works from the given entity alone; model_ plays no part.
    if (entity) EquipModel::GetEntityAttackValue(entity, emittingSysIndex, atkFreq, atkAddition);
}

void EquipModelSeam::AddToEquipEmitterBuffIds(EmittingPartType part, std::vector<int32_t>& unitBuffs,
                                              std::map<EmittingPartType, std::vector<int32_t>>& partBuffs) {
    // Unit-wide buffs and buffs of a single part go to separate collections, and both belong to
    // the caller.
    model_->AddToEquipEmitterBuffIds(part, unitBuffs, partBuffs);
}

// ---- talents and common ----

void TalentModelSeam::AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const {
    // Talents have no selector: one call covers them all, and emitAttr is again passed on without
    // a null check.
    model_->AddAllToAttrs(battleAttr, emitAttr);
}

float TalentModelSeam::GetEquipEnhancedValue() const { return model_->GetEquipEnhancedValue(); }

int32_t CommonModelSeam::DiamondCount() const { return model_->DiamondCount(); }
