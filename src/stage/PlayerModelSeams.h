/*
 * Adapts the four player models to the interfaces the battle state depends on, so that battle code
 * needs no knowledge of the model classes. Each adapter is built around one model, holds it
 * through a ModelRef and has no other state, so its answers follow the model's current data. None
 * of the adapters caches a result.
 */
#pragma once

// The player's fighter, equipment, talent and common models behind the battle state's seams: each
// forwards to the model unchanged.

#include <memory>

#include "data/ModelRef.h"
#include "stage/BattleDataSeams.h"

// Forward declarations are enough here because the calls into the models are made in the source
// file; code that includes this header does not pull the model headers in.
class FighterModel;
class EquipModel;
class TalentModel;
class CommonModel;

// Fighter side of the battle state. Most calls take the fighter id explicitly, so a fighter other
// than the used one can be asked about as well.
class FighterModelSeam : public IBattleFighterModel {
public:
    // The model must not be null: the methods go through the reference without testing it.
    explicit FighterModelSeam(std::shared_ptr<FighterModel> model) : model_(std::move(model)) {}

    int32_t UsedFighterId() const override;
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override;
    std::string GetUnitName(int32_t fighterId) const override;
    void GetUsedSkillSetIds(int32_t fighterId, std::vector<int32_t>& coll) override;
    void AddToUnitSpecialAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                              SpecialAttr& attr) override;
    void AddToUnitBattleAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                             BattleAttr& attr) override;
    // Works on one emitting part per call, so a caller that needs several parts calls it once for
    // each.
    void AddToESAttrs(int32_t fighterId, EmittingPartType part, const UserEquippedData& usedEquipData,
                      BattleAttr& battleAttr, EmitAttr* emitAttr) override;
    ExtraSkillPtr GetInherentExtraSkill(int32_t fighterId) const override;
    void OverrideEmittingPresets(int32_t fighterId, const UserEquippedData& usedEquipData,
                                 EmittingPresetMap& coll) override;
    void GetUsedExtraSkills(int32_t fighterId, SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData& usedEquipData, std::vector<ExtraSkillPtr>& coll) override;
    std::shared_ptr<UnitData::FighterEntity> GetFighterEntity(int32_t fighterId) const override;
    void AddToUnitBuff(int32_t fighterId, std::vector<int32_t>& unitBuffs,
                       std::map<EmittingPartType, std::vector<int32_t>>& partBuffs,
                       std::vector<int32_t>& petBuffs) override;

private:
    ModelRef<FighterModel> model_;
};

// Equipment side of the battle state. There is no fighter id in these calls; items are picked by
// place, by emitting part or by entity.
class EquipModelSeam : public IBattleEquipModel {
public:
    explicit EquipModelSeam(std::shared_ptr<EquipModel> model) : model_(std::move(model)) {}

    void GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const override;
    // Fills a flat id list and, through the pointer, a map from emitting part to id.
    void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                             std::map<EmittingPartType, int32_t>* collDic) const override;
    void GetUsedSkillSetIds(std::vector<int32_t>& coll) const override;
    void AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData& usedEquipData,
                             BattleAttr& attr) override;
    void AddToESAttrs(EmittingPartType part, const UserEquippedData& usedEquipData, BattleAttr& battleAttr,
                      EmitAttr* emitAttr) override;
    void GetUsedEmittingPresets(const UserEquippedData& usedEquipData,
                                EmittingPresetMap& coll) const override;
    const CompEntity* GetUsedEquipEntity(int32_t placeId) const override;
    float GetUsedEntityAPS(EmittingPartType part) override;
    // Both results come back through the reference parameters, which are overwritten even for a
    // null entity.
    void GetEntityAttackValue(const CompEntity* entity, int32_t emittingSysIndex, float& atkFreq,
                              float& atkAddition) const override;
    void AddToEquipEmitterBuffIds(EmittingPartType part, std::vector<int32_t>& unitBuffs,
                                  std::map<EmittingPartType, std::vector<int32_t>>& partBuffs) override;

private:
    ModelRef<EquipModel> model_;
};

// Talent side of the battle state: the attribute additions and the enhancement value for
// equipment.
class TalentModelSeam : public IBattleTalentModel {
public:
    explicit TalentModelSeam(std::shared_ptr<TalentModel> model) : model_(std::move(model)) {}
    void AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const override;
    float GetEquipEnhancedValue() const override;

private:
    ModelRef<TalentModel> model_;
};

// Gives the battle read access to the diamond count and offers no way to change it.
class CommonModelSeam : public IBattleCommonModel {
public:
    explicit CommonModelSeam(std::shared_ptr<CommonModel> model) : model_(std::move(model)) {}
    int32_t DiamondCount() const override;

private:
    ModelRef<CommonModel> model_;
};
