#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/ConfigSeams.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "config/UnitData.h"
#include "data/CorePrstData.h"
#include "data/EquipModelSeams.h"
#include "data/ModelRef.h"
#include "data/UserEquippedData.h"
#include "foundation/ReflectionMapper.h"

class IModelProxy;
class CommonModel;
class ModelData;
class IEquipSuitModel;
namespace Veltrane::Data {
class FighterConfig;
}

// The player's fighters: a live entity for every fighter of the table mirroring the player's record of it
// (owned or not, level, star and progress, unlocked extra effects, affordable upgrades), the fighter's part
// of the attribute sets, and the local rules on a fighter record (level-up, star-up, reset, unlock,
// dispatch energy, duplicates into pieces). Server-backed changes go to the fighter service. Registered as
// the tables' IFighterModel. Main thread only.
class FighterModel : public IFighterModel, public IFighterContribution {
public:
    using FighterEntity = UnitData::FighterEntity;
    using FighterDef = UnitData::FighterDef;
    using EntityPtr = std::shared_ptr<FighterEntity>;

    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<Veltrane::Data::FighterConfig> config;
    std::shared_ptr<IEquipSuitConfig> suitConfig;
    ModelRef<CommonModel> commonModel;
    std::shared_ptr<IEquipSuitModel> suitModel;
    static void DeclareInjection(InjectionTable<FighterModel>& t);
    // In the service locator as itself, as the tables' IFighterModel and as the fighter part of the
    // equipment figures and the combat power.
    static void Register(const std::shared_ptr<FighterModel>& model);
    static void Unregister();

    FighterModel() = default;
    // The proxy may outlive the model, which does not own it: the model takes its item listener with it.
    ~FighterModel() override;

    void Init(std::shared_ptr<ModelData> modelData);

    // Queries.
    int32_t UsedFighterId() const override;
    void SetUsedFighterId(int32_t id);
    int32_t GetUsedFighterId() const override { return UsedFighterId(); }
    EntityPtr GetFighterEntity(int32_t fid) const;
    EntityPtr GetDefaultEntity(int32_t fid) const;
    const PrstData::FighterRecord* GetFighterRecord(int32_t id) const;
    std::vector<PrstData::FighterRecord> GetAllFighterRecords() const;
    void GetOwnedFighterIds(std::vector<int32_t>& coll) const override;
    std::vector<int32_t> GetOwnedFighterIds() const;
    int32_t GetOwnedFighterCount() const;
    bool IsOwnedFighter(int32_t fid) const;
    bool IsOwnedEnoughItemFighter(int32_t fid) const;
    void GetFighterEntities(std::vector<EntityPtr>& coll, bool excludeUnopened) const;
    void GetExtraItems(int32_t fid, std::vector<UnitData::FighterExtraItem>& coll) const;
    void GetStarExtraItems(int32_t fid, std::vector<UnitData::FighterExtraItem>& coll) const;
    std::string GetUnitName(int32_t fid) const;
    std::string GetPreviewName(int32_t fid) const;
    std::shared_ptr<const BattleExtraSkill> GetInherentExtraSkill(int32_t fid) const;
    int32_t StarAttLevelIndexOf(int32_t fid, int32_t star, float progress) const;
    const AttributeLevel* InternalGetNextStarAttrLevel(int32_t fid, int32_t star, float progress) const;
    bool HaveUpgradableEntity() const;
    UnitData::ResetFighterData CalcFighterReset(const EntityPtr& fighterEntity) const;
    std::vector<QVConfig::ItemBundle> GetResetFighterReturnItemBundle(
        const FighterEntity& fighterEntity) const;
    bool HasSameFighter(const QVConfig::ItemDropBundle& itemDropBundle) const;
    std::optional<std::vector<int32_t>> SortFighterIdByPower(const std::vector<int32_t>& fighterIds) const;

    // Attribute assembly.
    void AddToUnitBattleAttr(int32_t fid, const UserEquippedData& usedEquipData, BattleAttr& attr) override;
    void AddToESAttrs(int32_t fid, EmittingPartType shooterType, const UserEquippedData& usedEquipData,
                      BattleAttr& battleAttr, EmitAttr* emitAttr) override;
    void AddToUnitSpecialAttr(int32_t fid, const UserEquippedData& usedEquipData, SpecialAttr& attr);
    void AddToUnitBuff(int32_t fid, std::vector<int32_t>& unitBuff,
                       std::map<EmittingPartType, std::vector<int32_t>>& emitterPartBuffDic,
                       std::vector<int32_t>& petBuffs);
    void OverrideEmittingPresets(int32_t fid, const UserEquippedData& usedEquipData,
                                 std::map<EmittingPartType, std::optional<std::string>>& coll);
    // The unlocked skills whose trigger, types and conditions hold for the loadout, in collection order.
    void GetUsedExtraSkills(int32_t fid, SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData& usedEquipData, std::vector<SkillPtr>& coll);
    void GetUsedSkillSetIds(int32_t fid, std::vector<int32_t>& coll);
    void GetFighterBuffIds(int32_t fid, std::vector<int32_t>& ids) const;
    void GetUnlockedExtraSkill(int32_t fid, std::vector<SkillPtr>& coll) override;
    void GetSharedUnlockedExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const;
    void GetSharedUnlockedLevelExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const;
    void GetSharedUnlockedStarExtraSkill(int32_t excludeFid, std::vector<SkillPtr>& coll) const;

    // Local rules.
    void SetFighterRecord(const PrstData::FighterRecord& record);
    void ReinitFighter(int32_t fighterId);
    void SetFighterEntity(int32_t fid);
    void UpgradeFighter(int32_t fid);
    void UpgradeFighterStar(int32_t fid);
    void ResetFighterData(int32_t fid);
    void UnlockNewFighter(int32_t fighterId);
    void ClearAllFighterRecords();
    void CheckUsedFighter();
    void UpdateFighterEnergy(int32_t fighterId);
    void UpdateFighterEnergy(PrstData::FighterRecord& rec, const FighterDef& def) const;
    void TransferFighterToPieces(QVConfig::ItemDropBundle& itemDropBundle) const;
    bool CheckAndTransferFighterToPieces(std::vector<QVConfig::ItemDropBundle>& itemDropBundles,
                                         QVConfig::ItemDropBundle& fighterBundle,
                                         QVConfig::ItemDropBundle& pieceBundle) const;
    bool CheckAndTransferFighterToPieces(std::vector<QVConfig::ItemDropBundle>& itemDropBundles) const;
    void OnItemChanged(int32_t flag);

    // Forwarded to the fighter service.
    void UpgradeFighterLevel(int32_t fighterId, bool isUpMaxLv,
                             const std::vector<QVConfig::ItemBundle>& items);
    void UpgradeFighterStar(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& items);
    void ResetFighter(const FighterEntity& fighterEntity);
    void UseFighter(int32_t fighterId);
    void S2CUseFighter(const std::string& useType, int32_t fightId);

private:
    std::shared_ptr<const FighterDef> Def(int32_t fid) const;
    void CollectUnlocked(int32_t fid);
    // The unlocked skills of one kind of extra item that every fighter gets, from the other fighters.
    void GetSharedUnlocked(int32_t excludeFid, std::vector<UnitData::FighterExtraItem> FighterEntity::*items,
                           std::vector<SkillPtr>& coll) const;
    void FillStarCaps(const FighterDef& def) const;
    PrstData::FighterRecord StartingRecord(const FighterDef& def) const;

    std::shared_ptr<PrstData::CorePrstData> corePrstData;
    // The proxy whose item changes this model hears.
    ModelRef<IModelProxy> listenedProxy_;
    std::vector<int32_t> tableOrder;
    std::map<int32_t, EntityPtr> fighterEntityDic;
    std::map<int32_t, EntityPtr> defaultEntityDic;
    std::vector<SkillPtr> usedExtraSkill;
};
