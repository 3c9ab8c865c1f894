#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/CombineAttr.h"
#include "config/EmitAttr.h"
#include "data/EquipModelSeams.h"
#include "data/GemData.h"
#include "data/GemPrstData.h"
#include "data/ModelRef.h"
#include "foundation/ReflectionMapper.h"

class IModelProxy;
class ModelData;
namespace QVConfig {
class GemConfig;
}

// The player's gems: the owned gems of the "gem" record, the groups and their two slots, the red dots of
// slots worth a look, merge candidates, and what the gems in slots and the groups add to the attribute
// sets and the combat power. Setting, taking out and merging are confirmed by the server through the gem
// service, which hands the result back here. Main thread only.
class GemModel : public IGemContribution {
public:
    using GemEntity = GemData::GemEntity;

    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    ModelRef<IModelProxy> modelProxy;
    static void DeclareInjection(InjectionTable<GemModel>& t);
    // In the service locator as itself and as the gem part of the combat power.
    static void Register(const std::shared_ptr<GemModel>& model);
    static void Unregister();

    void Init(std::shared_ptr<ModelData> modelData = nullptr);
    void InitGemGroupAndGemSlot();

    // Null above the top rating.
    std::optional<GemEntity> GenerateGemEntity(int32_t gemType, int32_t level) const;
    std::optional<GemEntity> GenerateGemEntity(int32_t gemType, int32_t level, const std::string& uuid) const;
    int32_t GetOwnedGemCount() const;
    const GemEntity* GetOwnedGemEntity(const std::string& id) const;
    const GemEntity* GetUsedGemEntity(const std::string& uniqueId) const;
    void GetUsedGemEntities(std::vector<GemEntity>& gemEntities) const;
    bool IsUsedGemEntity(const GemEntity& gemEntity) const;
    void GetOwnedGems(std::vector<GemEntity>& gemEntities, bool withUsed) const;
    void GetOwnedGemsByGroupType(std::vector<GemEntity>& gemEntities, int32_t groupType, bool withUsed) const;
    void GetUnusedGemsByType(std::vector<GemEntity>& gemEntities, int32_t gemType) const;
    void GetMergeAvaliableGems(std::vector<GemEntity>& gemEntities) const;
    void GetGemGroupEntities(std::vector<const GemData::GemGroupEntity*>& groups) const;
    static void SortGemEntities(std::vector<GemEntity>& gemEntities);
    // The first run of three gems of one definition, latest first; none when there is no such run.
    static std::optional<std::vector<GemEntity>> GetOneGroupOfCanMergeGems(
        std::vector<GemEntity>& gemEntities, bool needSort);
    bool IsMergeAvaliabe(const GemEntity& gemEntity) const;
    bool HaveCanMergeGems();

    void UseGemEntity(int32_t slotId, const GemEntity& entity);
    void UnUseGemEntity(int32_t slotId);
    void UnuseGemEntity(const GemEntity& gemEntity);
    void AquireGems(const std::vector<GemEntity>& gemEntities);
    void DestroyOwnedGemEntities(const std::vector<GemEntity>& gemEntities);
    void DetachSlots(const std::vector<GemEntity>& gemEntities);
    // The new gem; none (and nothing destroyed) when the first gem is already at the top rating.
    std::optional<GemEntity> MergeGemsPrstData(const std::vector<GemEntity>& gemEntities);
    void ReplaceSavedGemData(const std::vector<GemEntity>& entities);
    void SetRedDotInfo(const std::vector<GemEntity>& gemEntities);
    void SetRedDotInfo(int32_t gemId);
    void ClearGroupRedDot(int32_t groupType);
    bool CheckRedDot() const;
    bool CheckRedDot(int32_t slotId) const;

    void AddAllGemsToBattleAttr(BattleAttr& attr) const;
    void AddAllGemsToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) const;
    void AddAllGemGroupsToBattleAttr(BattleAttr& attr) const;
    void AddAllGemGroupsToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) const;
    void AddGemSystemToBattleAttr(BattleAttr& attr) override;
    void AddGemSystemToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) override;
    void GetMergedAllCombineAttrs(std::vector<CombineAttr>& combineAttrs) const;
    int32_t GetAllGroupExtraCombatPower() override;
    float GetAllUsedGemsExtraCombatPower() override;

    // Forwarded to the gem service.
    void useGemEntity(bool use, int32_t soltId, const GemEntity& gemEntity);
    void MergeGems(const std::vector<GemEntity>& gemEntities);
    void S2CUseGemEntity(const std::string& sysType, bool bUse, int32_t slotId);

    const GemData::GemSlotEntity* Slot(int32_t slotId) const;
    // The gem in that slot, or null (also for a slot no group has).
    const GemEntity* GetSlotGem(int32_t slotId) const;

private:
    // The only places that read or change which gem a slot holds.
    static const GemEntity* SlotGem(const GemData::GemSlotEntity& slot);
    void EmbedInSlot(GemData::GemSlotEntity& slot, const std::string& uniqueId);
    static void DetachSlot(GemData::GemSlotEntity& slot);

    GemData::GemSlotEntity* MutableSlot(int32_t slotId);
    std::vector<const GemEntity*> UsedGems() const;

    std::shared_ptr<PrstData::GemPrstData> prstData;
    std::vector<int32_t> groupOrder;
    std::map<int32_t, GemData::GemGroupEntity> gemGroupDic;
    std::map<int32_t, GemData::GemSlotEntity*> gemSlotDic;
    std::vector<GemEntity> oneGroupCanMergeGemEntities;
};
