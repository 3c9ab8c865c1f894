/*
 * Joins two stored facts, the owned entities and the pairs of place and entity id that form the
 * used set, and answers questions by entity id, place or emitting part. A battle query for a part
 * asks equipConfig for the place, looks up the entity in it, and adds that entity's attributes or
 * unlocked skills to totals the caller passes in. Some of these queries share the tmp members as
 * scratch space, so they must not nest. The battle code dereferences equipConfig and equipPrstData
 * directly, so both must be set before the first such query.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "data/EquipModelSeams.h"
#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "data/RmtResults.h"
#include "data/RmtUserData.h"
#include "data/UserEquippedData.h"
#include "foundation/ReflectionMapper.h"

// Forward declarations are enough for the pointer members below. A source file that calls through
// one of them must include the full type, as the battle code does for TalentModel.
class IModelProxy;
class CommonModel;
class TalentModel;
class IEquipSuitConfig;
class IEquipSuitModel;
namespace Veltrane::Data {
class EquipConfig;
}

// The player's equipment: the owned entities of the "equip" record, which entity sits in which place,
// and what the hangar derives from them (merge groups, equippable hints, refunds, previews, sorts). Every
// change the server must approve goes to the equipment service; the service hands the approved result
// back to the Apply operations. The battle contributions of the equipped set (attribute sets, presets,
// skills, attack per second) are here too. Main thread only.
class EquipModel {
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using CompDef = QVConfig::EquipData::CompDef;
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;
    using PlaceId = QVConfig::EquipData::PlaceId;
    using PresetMap = std::map<EmittingPartType, std::optional<std::string>>;

    // A scoped enum does not convert to int32_t by itself, so a value needs a cast before it can
    // go to SortEquipComp.
    enum class EquipSortType : int32_t { Place = 0, Quality = 1 };

    ModelRef<IModelProxy> modelProxy;
    ModelRef<CommonModel> commonModel;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<IEquipSuitConfig> suitConfig;
    // May be unset for GetUsedEntityAPS, which then uses fighter id 0 and leaves out the fighter's
    // attributes.
    ModelRef<IFighterContribution> fighterModel;
    // May also be unset for GetUsedEntityAPS; the talent share of the attack is then left out.
    ModelRef<TalentModel> talentModel;
    std::shared_ptr<IEquipSuitModel> suitModel;
    static void DeclareInjection(InjectionTable<EquipModel>& t);

    void Init();

    // Queries. Pointers point into the owned list and hold until it next changes.
    CompEntity* GetOwnedEquipEntity(int32_t id);
    // The const battle queries resolve the ids of the used set through this overload and skip an
    // entry when it gives null.
    const CompEntity* GetOwnedEquipEntity(int32_t id) const;
    // The vector holds entities by value, so editing an element does not change the owned list.
    void GetOwnedEquipEntities(std::vector<CompEntity>& coll) const;
    void GetOwnedEquipEntities(std::vector<CompEntity>& coll, int32_t compType) const;
    void GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const;
    int32_t GetOwnedEquipEntityCount(int32_t compId) const;
    int32_t GetOwnedCount() const;
    void GetUnusedEquipEntities(std::vector<CompEntity>& coll) const;
    void GetUnderTopRatingEquipEntities(std::vector<CompEntity>& coll, int32_t compType = 0) const;
    bool IsUsedEquipEntity(const CompEntity& entity) const;
    int32_t GetPlaceIdByEntityId(const CompEntity& entity) const;
    // Null is an ordinary answer here: the battle code takes it as a place that contributes
    // nothing.
    const CompEntity* GetUsedEquipEntity(int32_t placeId) const;
    int32_t GetUsedEquipEntityId(int32_t placeId) const;
    void GetUsedEquipEntities(std::vector<CompEntity>& coll) const;
    const std::vector<PrstData::EquipUsedRecord>& GetUsedEquipRecord() const;
    // None for a component without a preview (no definition, or a group without rows).
    const CompEntity* GetDefaultEntity(int32_t compId) const;
    bool NeedChosePlaceForChangeEquip(const CompEntity& entity) const;
    bool HaveCanMergeEquipComp() const;
    bool HaveUpgradeableEquipComp() const;

    // Refunds and previews.
    std::vector<QVConfig::ItemBundle> GetDecomposeItemBundle(bool isComposeReturn,
                                                             const std::vector<int32_t>& compEntityIds) const;
    std::vector<QVConfig::ItemViewInfo> GetDecomposePreview(bool isComposeReturn,
                                                            const std::vector<int32_t>& compEntityIds) const;
    std::vector<QVConfig::ItemViewInfo> GetRollbackPreview(const CompEntity& entity) const;

    // Proposals for the service.
    QVConfig::EquipData::ComposeData CalcEquipCompCompose(const std::vector<int32_t>& compEntityIds);
    QVConfig::EquipData::DecomposeData CalcEquipCompDecompose(
        const std::vector<int32_t>& compEntityIds) const;

    // Generation; the record does not change.
    CompEntity GenerateEquipEntity(int32_t equipCompId, int32_t lv, int32_t gr);
    // This and the const overloads below cannot call NextEntityId, which is non-const, so they
    // leave the id counter alone. Only the overload above is able to draw a new id.
    CompEntity GenerateEquipEntitySpecifiedId(int32_t id, int32_t equipCompId, int32_t lv, int32_t gr) const;
    CompEntity GenerateEquipEntity(const RmtUserData::EquipComp& comp) const;
    CompEntity GenerateEquipEntityWithoutId(int32_t equipCompId, int32_t lv, int32_t gr) const;
    CompEntity GenerateNextGradeEquipEntity(const CompEntity& entity) const;

    // Changes of the owned set.
    void AddEquipEntity(const CompEntity& entity, bool isSave);
    // Takes the entity by value, so whatever is changed on it here stays invisible to the caller's
    // object.
    void AcquireEquipEntity(CompEntity entity);
    void ReplaceAllOwnedEquipEntities(const std::vector<CompEntity>& entities);
    // Keyed by place, so one call can name at most one entity for a place.
    void ReplaceAllUsedEquipEntities(const std::map<int32_t, int32_t>& placeToEntity);
    void CheckUsedEquipEntities();
    void UpgradeEquipEntityLevel(int32_t compEntityId);
    void UpgradeEquipEntityLevel(int32_t compEntityId, int32_t lv);

    // Approved results. An id the player does not own is skipped with a warning.
    bool ApplyComposeEquipComp(const QVConfig::EquipData::ComposeData& data);
    void ApplyDecomposeEquipComp(const QVConfig::EquipData::DecomposeData& data);
    bool ApplyEquipGradeUpgradeComp(const std::vector<int32_t>& equipIds,
                                    const RmtUserData::EquipComp& newComp);
    bool ApplyEquipGradeRollbackComp(const std::vector<int32_t>& equipIds,
                                     const std::vector<RmtUserData::EquipComp>& comps);
    bool ApplyEquipGradeQuickUpgradeComp(const RmtUserData::QuickEquipGradeUpgradeResult& result,
                                         std::vector<QVConfig::ItemViewInfo>& ivList,
                                         std::vector<QVConfig::ItemDropBundle>& itemDropBundleList);
    std::optional<CompEntity> ApplyEquipChangeComp(const CompEntity& oldEntity,
                                                   const RmtUserData::EquipComp& newComp);
    void S2CUseEquip(bool use, int32_t placeId, int32_t compEntityId);

    // Equip requests; the record changes when the server confirms.
    void UseEquipEntity(int32_t placeId, int32_t compEntityId);
    void UseEquipEntity(const CompEntity& entity);
    void UseEquipEntity(int32_t placeId, const CompEntity& entity);
    void UnuseEquipEntity(const CompEntity& entity);

    // Hints.
    void UpdateEquipEntityEquippable(int32_t placeId);
    void UpdateEquipEntityEquippableByType(int32_t compType);
    void UpdateAllEquipEntityEquippable();

    // Forwarded to the equipment service.
    void UpgradeEquipComp(int32_t entityId, bool isInGuide, bool isUpMaxLv);
    void ComposeEquipComp(const std::vector<int32_t>& compEntityIds);
    void DecomposeEquipComp(const std::vector<int32_t>& compEntityIds);
    void UpgradeGradeEquipComp(const std::vector<int32_t>& compEntityIds,
                               const std::vector<PrstData::PieceRecord>& equipMats);
    void RollbackGradeEquipComp(const std::vector<int32_t>& compEntityIds);
    void QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& upgrades);
    void GetChangeEquipNum();
    void ChangeEquip(int32_t mainEquipId, int32_t assistantEquipId, bool isFree);

    // Transfer counter.
    void setChangeEquipNum(int32_t num) { changeEquipNum = num; }
    bool isChangeEquipFree() const;
    int32_t getChangeEquipFreeNum() const;
    int32_t getLastChangeEquipDiamondsCost() const;

    static void SortEquipComp(int32_t sortType, std::vector<CompEntity>& list);
    void RefreshCanMergeComp();
    // Hands out the member itself without rebuilding it. The reference sees later changes to the
    // groups, so copy it before doing anything that may refresh them.
    const std::map<int32_t, std::map<int32_t, std::vector<int32_t>>>& MergeGroups() const {
        return mergeListDic;
    }

    // Battle contributions of the equipped set.
    void AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData& usedEquipData, BattleAttr& attr);
    // Adds to both targets and does not reset them, so the caller clears them first. emitAttr may
    // be null at this level; GetUsedEntityAPS calls it that way. Non-const because it fills
    // tmpExtraSkills.
    void AddToESAttrs(EmittingPartType shooterType, const UserEquippedData& usedEquipData,
                      BattleAttr& battleAttr, EmitAttr* emitAttr);
    void AddToUnitSpecialAttr(EmittingPartType shooterType, const UserEquippedData& usedEquipData,
                              SpecialAttr& attr);
    void AddToEquipEmitterBuffIds(EmittingPartType shooterType, std::vector<int32_t>& unitBuff,
                                  std::map<EmittingPartType, std::vector<int32_t>>& entityPartBuffDic);
    // Adds to coll and does not clear it, so skills already in the list stay in front.
    void GetUnlockedExtraSkill(std::vector<SkillPtr>& coll) const;
    void GetUsedSkillSetIds(std::vector<int32_t>& coll) const;
    // collDic may be null when only the flat list of ids is wanted.
    void GetUsedEquipCompIds(std::vector<int32_t>& coll, std::map<EmittingPartType, int32_t>* collDic) const;
    // Every emitting part gets an entry in coll; nullopt means that no preset was found for it.
    void GetUsedEmittingPresets(const UserEquippedData& usedEquipData, PresetMap& coll) const;
    // Both outputs are written on every path, and stay 0 when the definition, the index or the
    // preset cannot be resolved.
    static void GetEmittingPresetAttackValue(const CompDef* compDef, int32_t emittingSysIndex, float& atkFreq,
                                             float& atkAddition);
    static void GetEntityAttackValue(const CompEntity* entity, int32_t emittingSysIndex, float& atkFreq,
                                     float& atkAddition);
    // With a null level the entity's own attribute level is looked up; pass one to see the figure
    // at another level. Talents and fighter are left out, unlike in GetUsedEntityAPS.
    float GetEntityAPS(const CompEntity* compEntity, int32_t emittingSysIndex,
                       const AttributeLevel* level) const;
    // Non-const because it builds its sums in the tmp members, which the next call overwrites.
    float GetUsedEntityAPS(EmittingPartType partType);

    // Factor on equipment strength: it is passed along with an entity's own attributes and
    // multiplies the result of GetEntityAPS.
    float EquipEnhancedValue() const;
    int32_t LastGeneratedId() const { return lastGenEquipEntityId; }

private:
    const CompEntity* EntityOfPart(EmittingPartType part) const;
    // Takes the entity out of the owned list; when it was equipped, requests its unequipping and answers
    // its place. False in `known` when the player does not own it.
    int32_t ConsumeEntity(int32_t id, bool& wasEquipped, bool& known);
    // Works on the entity passed in, not on the record. The battle code reads presets and base
    // attack through ownerDef, and an entity without one yields neither.
    void ResolveDefs(CompEntity& entity) const;
    int32_t NextEntityId();
    bool PlaceTakes(int32_t placeId, const CompEntity& entity) const;
    void Save();

    // Its usedComps pair a placeID with a compEntityID. An entry may name an entity that is not
    // owned, so readers look up the id and skip a miss.
    std::shared_ptr<PrstData::EquipPrstData> equipPrstData;
    std::shared_ptr<PrstData::CorePrstData> corePrstData;
    std::map<int32_t, std::map<int32_t, std::vector<int32_t>>> mergeListDic;
    // A std::map keeps its entries at fixed addresses while others are added, so a pointer to an
    // entry holds until that entry is erased.
    std::map<int32_t, CompEntity> defaultEntityDic;
    int32_t lastGenEquipEntityId = 0;
    int32_t changeEquipNum = 0;

    // Unit-wide share of talents and fighter in GetUsedEntityAPS. It is kept apart from
    // tmpESBattleAttr, the share of one part, until the final formula adds the two.
    BattleAttr tmpBattleAttr;
    BattleAttr tmpESBattleAttr;
    EmitAttr tmpESEmitAttr;
    // A loadout with just one component, built anew by each GetUsedEntityAPS call and passed by
    // reference to the contributors, so it must not change until they are done.
    UserEquippedData tmpEquipData;
    // Shared by the four AddTo methods, which clear it, fill it and then loop over it. Calling one
    // of them from inside such a loop would clear the vector being walked. Const methods use a
    // local vector instead.
    std::vector<SkillPtr> tmpExtraSkills;
};
