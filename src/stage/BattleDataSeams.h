#pragma once

// What the battle state reads and writes of the player data and of the platform's analytics. The player
// data and the platform services register their implementations in the service locator under these
// interfaces; where a table seam already names the same operation the interface extends it.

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
#include "config/EquipData.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "config/StageUtil.h"
#include "data/EquipModelSeams.h"
#include "data/IActorModel.h"
#include "data/IEquipSuitModel.h"
#include "data/RmtUserData.h"
#include "data/UserEquippedData.h"

class IBattleData;
struct BattlingRecord;

namespace UnitData {
struct FighterEntity;
}

// The bullet-pattern preset of every emitting part; none clears the part.
using EmittingPresetMap = std::map<EmittingPartType, std::optional<std::string>>;
using ExtraSkillPtr = std::shared_ptr<const BattleExtraSkill>;

// The player's stage records and the server's plan of the running battle.
class IBattleStageModel : public IBattleModel {
public:
    virtual int32_t GetTopFinishedStageId(StageMode stageMode) const = 0;
    virtual int32_t SelectedStageID() const = 0;
    virtual void SetSelectedStageID(int32_t value) = 0;
    virtual int32_t SelectedEliteStageID() const = 0;
    virtual void SetSelectedEliteStageID(int32_t value) = 0;
    // Spends diamonds during a battle; answers at once whether the local spend was made (enough
    // diamonds). The server's reply is never awaited.
    virtual bool ConsumeDiamondInBattle(int32_t count) = 0;
    // Copies the record into the persisted battling record (the endless one for an endless record) and
    // saves it before returning.
    virtual void SetBattlingData(const BattlingRecord& record) = 0;
    virtual void ClearBattlingStage(bool isAutoSave) = 0;
    virtual void SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) = 0;
    // The server's drop ids and land drops of a wave; none when absent or out of range.
    virtual const std::vector<int32_t>* GetWaveDropIds(int32_t waveIndex) const = 0;
    virtual const std::vector<RmtUserData::LandDropItemData>* GetWaveLandDropItemsData(
        int32_t waveIndex) const = 0;
    virtual const std::string& stageBattleId() const = 0;
    virtual const std::vector<RmtUserData::DropIdValue>& stageDropIds() const = 0;
    virtual const std::vector<RmtUserData::LandDropWaveData>& stageLandDropData() const = 0;
};

// The player's fighters as the battle's loadout reads them.
class IBattleFighterModel : public IFighterModel {
public:
    virtual std::string GetUnitName(int32_t fighterId) const = 0;
    virtual void GetUsedSkillSetIds(int32_t fighterId, std::vector<int32_t>& coll) = 0;
    virtual void AddToUnitSpecialAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                                      SpecialAttr& attr) = 0;
    virtual void AddToUnitBattleAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                                     BattleAttr& attr) = 0;
    virtual void AddToESAttrs(int32_t fighterId, EmittingPartType part, const UserEquippedData& usedEquipData,
                              BattleAttr& battleAttr, EmitAttr* emitAttr) = 0;
    // None for a fighter id without an entity.
    virtual ExtraSkillPtr GetInherentExtraSkill(int32_t fighterId) const = 0;
    virtual void OverrideEmittingPresets(int32_t fighterId, const UserEquippedData& usedEquipData,
                                         EmittingPresetMap& coll) = 0;
    virtual void GetUsedExtraSkills(int32_t fighterId, SkillTrigger trigger,
                                    std::span<const BattleSkillType> types,
                                    const UserEquippedData& usedEquipData,
                                    std::vector<ExtraSkillPtr>& coll) = 0;
    virtual std::shared_ptr<UnitData::FighterEntity> GetFighterEntity(int32_t fighterId) const = 0;
    virtual void AddToUnitBuff(int32_t fighterId, std::vector<int32_t>& unitBuffs,
                               std::map<EmittingPartType, std::vector<int32_t>>& partBuffs,
                               std::vector<int32_t>& petBuffs) = 0;
};

// The player's equipment as the battle's loadout reads it.
class IBattleEquipModel {
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using PlaceId = QVConfig::EquipData::PlaceId;
    virtual ~IBattleEquipModel() = default;
    // Appends every owned entity that belongs to a suit.
    virtual void GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const = 0;
    // Appends the used components and maps every emitting part a place affects to its component.
    virtual void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                                     std::map<EmittingPartType, int32_t>* collDic) const = 0;
    virtual void GetUsedSkillSetIds(std::vector<int32_t>& coll) const = 0;
    virtual void AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData& usedEquipData,
                                     BattleAttr& attr) = 0;
    virtual void AddToESAttrs(EmittingPartType part, const UserEquippedData& usedEquipData,
                              BattleAttr& battleAttr, EmitAttr* emitAttr) = 0;
    virtual void GetUsedEmittingPresets(const UserEquippedData& usedEquipData,
                                        EmittingPresetMap& coll) const = 0;
    // None when the place is empty.
    virtual const CompEntity* GetUsedEquipEntity(int32_t placeId) const = 0;
    virtual float GetUsedEntityAPS(EmittingPartType part) = 0;
    // Both 0 without an entity.
    virtual void GetEntityAttackValue(const CompEntity* entity, int32_t emittingSysIndex, float& atkFreq,
                                      float& atkAddition) const = 0;
    virtual void AddToEquipEmitterBuffIds(EmittingPartType part, std::vector<int32_t>& unitBuffs,
                                          std::map<EmittingPartType, std::vector<int32_t>>& partBuffs) = 0;
};

// The gem system: the contribution interface the combat power already reads.
using IBattleGemModel = IGemContribution;

class IBattleTalentModel {
public:
    virtual ~IBattleTalentModel() = default;
    virtual void AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const = 0;
    // 1 plus the equipment enhancement of the learned talent, 1 without it.
    virtual float GetEquipEnhancedValue() const = 0;
};

class IBattleCommonModel {
public:
    virtual ~IBattleCommonModel() = default;
    virtual int32_t DiamondCount() const = 0;
};

// The pilots (the script table "ActorModel") with the runner's unit template.
class IBattleActorModel : public IActorModel {
public:
    // May be empty.
    virtual std::string GetUnitName(int32_t actorId) = 0;
};

// The equipment suits' player side (a script model).
class IBattleSuitModel : public IEquipSuitModel {
public:
    virtual int32_t GetUsedSuitId(const UserEquippedData& usedEquipData, int32_t& compCount) = 0;
    virtual void AddToUnitBattleAttr(const UserEquippedData& usedEquipData, BattleAttr& attr) = 0;
    virtual void OverrideUsedEmittingPresets(const UserEquippedData& usedEquipData,
                                             EmittingPresetMap& coll) = 0;
    virtual void GetUsedExtraSkills(SkillTrigger trigger, std::span<const BattleSkillType> types,
                                    const UserEquippedData& usedEquipData,
                                    std::vector<ExtraSkillPtr>& coll) = 0;
};

// The hub's stage mode and the count of normal stages entered.
class IBattleModelProxySide {
public:
    virtual ~IBattleModelProxySide() = default;
    virtual StageMode levelMode() const = 0;
    virtual int32_t EnterNormalStageCount() const = 0;
    virtual void SetEnterNormalStageCount(int32_t value) = 0;
};

// The battle's analytics events.
class IBattleAnalytics {
public:
    virtual ~IBattleAnalytics() = default;
    // Waves passed in an endless stage.
    virtual void TrackBattlePassWave(int32_t wave) = 0;
    virtual void TrackStageBegin(int32_t stageId) = 0;
    virtual void TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) = 0;
    virtual void TrackStageHeightestWave() = 0;
    virtual void TrackWaveComplete(int32_t stageId, int32_t waveNum) = 0;
    virtual void TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) = 0;
    virtual void TrackRevive(int32_t stageId) = 0;
    virtual void TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) = 0;
    virtual void TrackGuideStagePassed(int32_t stageId) = 0;
    virtual void TrackSweepActivity(int32_t activityId, int32_t levelId) = 0;
    // "Stage_loading_" + step with the stage id and the time in milliseconds.
    virtual void TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) = 0;
    virtual void TrackWithTime(const std::string& key, int64_t time) = 0;
};
