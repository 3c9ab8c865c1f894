#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/DamageInfo.h"
#include "battle/core/InternalSkillData.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/StageConfig.h"
#include "config/StageData.h"
#include "data/UserEquippedData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "foundation/NotificationEvents.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleFailedReason.h"
#include "stage/BattlingRecord.h"
#include "stage/IBattleEquipSelector.h"
#include "stage/IBattleSkillSelector.h"
#include "stage/IUserAttrsData.h"

class ActorObject;
class BattleItem;
class BattleUnit;
class BaseConfig;
class BattleConfig;
class PlayerAircraft;
struct UltimateSkillData;
namespace engine {
class Transform;
}
namespace Veltrane::Data {
class EquipConfig;
}

namespace Veltrane::Data {

// The record of the running battle: the stage and its waves (or the endless run's segments), the kills
// and damage, what was collected, the battle level and ultimate power, the player's loadout and the
// resumable battling record. The stage controller owns one for its whole life and reuses it for every
// battle; Clear empties it between battles. Main thread only.
class BattleData {
public:
    using DropDic = engine::OrderedMap<int32_t, QVConfig::ItemDropBundle>;
    using SkillPtr = IBattleSkillSelector::SkillPtr;
    using SkillDic = IBattleSkillSelector::SkillDic;
    using CompEntity = QVConfig::EquipData::CompEntity;
    using WaveConf = StageData::WaveConf;

    using FailedReason = BattleFailedReason;
    enum class ItemDropScene : int32_t { Normal = 0, Parkour = 1 };

    static constexpr int32_t kGuideStageId = 10000;
    static constexpr int32_t kPlainItemKeyBase = 1000000000;

    // How the battle data makes the parts other classes implement: the attribute layers (made with the
    // record), the skill-card selector (every player set-up) and the endless equipment selector (endless
    // player set-up; pools are none for a new battle). A factory left empty makes nothing, and every step
    // that needs the part is skipped.
    struct PartFactories {
        std::function<std::unique_ptr<IUserAttrsData>(BattleData&)> attrsData;
        std::function<std::shared_ptr<IBattleSkillSelector>(BattleData&)> skillSelector;
        std::function<std::shared_ptr<IBattleEquipSelector>(BattleData&,
                                                            const IBattleEquipSelector::InitPools*)>
            equipSelector;
    };
    // The factories new records take; the stage side sets them once at start-up.
    static PartFactories& DefaultFactories();

    BattleData();
    explicit BattleData(PartFactories factories);
    ~BattleData();
    BattleData(const BattleData&) = delete;
    BattleData& operator=(const BattleData&) = delete;

    // ---- fields, in the order of the record ----
    Veltrane::BattleCore::PlayerAircraftExpEvent onBattleExpChanged;
    Veltrane::BattleCore::UltimatePowerEvent onUltimatePowerChanged;
    engine::Event<> onUltimateDataSet;
    engine::Ptr<PlayerAircraft> currPlayer;
    engine::Ptr<ActorObject> currActor;
    BattlingRecord battlingData;
    int32_t showRefreshBtnCount = 0;
    int32_t showDoubleBtnCount = 0;
    int32_t enemyTotalsOfWave = 0;
    int32_t enemyKilledOfWave = 0;
    FailedReason failedReason = FailedReason::PlayerDied;
    int32_t enemyTotals = 0;
    int32_t enemyKilled = 0;
    bool isVictory = false;
    bool isFinished = false;
    int32_t currWaveIndex = -1;
    int32_t currWaveIndexOfSegment = -1;
    bool stageHasEvent = false;
    bool hasParkourEvent = false;
    std::vector<WaveConf> eventWaveConfs;
    std::shared_ptr<IBattleSkillSelector> skillSelector;
    std::shared_ptr<IBattleEquipSelector> battleEquipSelector;
    UserEquippedData usedEquipData;
    std::unique_ptr<IUserAttrsData> usedAttrsData;
    DropDic battleIDBDic;
    DropDic eventRewardIDBDic;
    float waveElapsedTime = 0.0f;
    float waveFinishDelayTimer = 0.0f;
    int32_t waveLevelUpCount = 0;
    StageData::StageType currStageType = StageData::StageType::Normal;
    StageConfig::ConfPtr currStageConf;
    StageConfig::InfiniteConfPtr currInfStageConf;
    std::shared_ptr<const WaveConf> currWaveConfWithEvent;
    std::vector<WaveConf> currWaves;
    engine::OrderedMap<int32_t, StageData::Segment> currInfSegments;
    std::vector<int32_t> currInfSegmentIds;
    std::vector<int32_t> currInfLoopSegmentIds;
    int32_t currInfSegmentId = 0;
    StageConfig::LevelPtr currBattlingLevelConf;
    MapSettings currMapSettings;
    int32_t currBackgroundMusicId = 0;
    int32_t currStageId = 0;
    int32_t currSkillPoolId = 0;
    int32_t waveTotals = 0;
    int32_t nonLoopWaveTotals = 0;
    float combatPowerRatio = 1.0f;
    std::vector<DropsumeConf> dropsumeArray;
    std::vector<std::string> delayShowEffectList;
    std::vector<int32_t> destroyBattleUnitIdList;
    std::vector<int32_t> tmpIntList;
    // Seeds the engine's generator for the draw of the loop segment that starts at a wave, as the stage
    // seeds it before each segment change. Set, a wave index in the loop part is placed by drawing the loop
    // segments again from the first loop wave on, so a battle resumed there goes on in the segment the
    // uninterrupted one was in; empty, one loop segment is drawn from the generator as it stands.
    std::function<void(int32_t firstWaveIndex)> seedLoopSegmentDraw;
    // Injected services.
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<IBattleStageModel> battleModel;
    std::shared_ptr<IBattleEquipModel> equipModel;
    std::shared_ptr<IBattleFighterModel> fighterModel;
    std::shared_ptr<IBattleTalentModel> talentModel;
    std::shared_ptr<IBattleGemModel> gemModel;
    std::shared_ptr<IBattleActorModel> actorModel;
    std::shared_ptr<IBattleSuitModel> suitModel;
    std::shared_ptr<IEquipSuitConfig> suitConfig;
    std::shared_ptr<IBattleCommonModel> commonModel;
    std::shared_ptr<IBattleModelProxySide> modelProxy;
    std::shared_ptr<IBattleAnalytics> analytics;
    // Developer overrides.
    int32_t debugBattleStar = 0;
    int32_t debugWaveId = 0;
    int32_t debugSkillCd = 0;
    int64_t stageTotalDamage = 0;
    int64_t impactDamage = 0;
    int64_t petDamage = 0;
    engine::OrderedMap<int32_t, int64_t> stageDamageDic;
    engine::OrderedMap<int32_t, int32_t> stageAtkCountDic;

    // ---- creation and wiring ----
    // Fills the injected services of the record, then of its attribute layers, from the service locator;
    // a service nobody registered stays none.
    void ResolveInjectedMembers();

    // ---- stage type ----
    bool IsNormalStage() const { return currStageType == StageData::StageType::Normal; }
    bool IsInfiniteStage() const { return currStageType == StageData::StageType::Infinite; }
    bool IsTowerStage() const { return currStageType == StageData::StageType::Tower; }
    bool IsWorldBossStage() const { return currStageType == StageData::StageType::WorldBoss; }
    bool IsGuideStage() const { return currStageId == kGuideStageId; }

    // ---- wave queries ----
    // None outside the list.
    const WaveConf* currWaveConf() const;
    const WaveConf* nextWaveConf() const;
    StageData::WaveFinishWay currWaveFinishWay() const;
    float currWaveDuration() const;
    float currWaveTimeLimit() const;
    bool hasWaveParkourEvent() const;
    bool hasNextWaveParkourEvent() const;
    // All empty without an event wave.
    StageData::BattleEventConf currEventConf() const;
    bool IsLastWaveOfSegment() const;
    bool IsLastWave() const;
    // None when the current id names no segment of the run.
    const StageData::Segment* currInfSegment() const;
    // -1 for a loop segment.
    int32_t currInfSegmentIndex() const;

    // ---- waves and segments ----
    void PrepareStageData();
    void PrepareDataForSegment();
    // False (logged) when an endless index past the non-loop waves finds no loop segment.
    bool SetCurrWaveIndex(int32_t idx);
    // The loop segment, and the position in it, of an index in the loop part (seedLoopSegmentDraw set).
    void PlaceInLoopSegments(int32_t idx);
    void NextWave();
    void SkipWaveIndex(int32_t skipCount);
    // False (logged) when the run has no segment to go on with.
    bool NextSegment();

    // ---- wave buffs, counters, damage ----
    void OnCommitWave();
    void OnWaveCleared();
    void AirBattleUnitKilled(BattleUnit* unit);
    void RecordStageTotalDamage(const DamageInfo& damageInfo);
    int64_t GetStageTotalDamage() const { return stageTotalDamage; }
    void FinishBattle(bool victory);
    engine::Transform* GetPlayerTransform() const;
    void InitActor(ActorObject* actor);
    UltimateSkillData* ultimateSkillData() const;
    void Update(float deltaTime);
    void LogStageDamage();
    void Clear();

    // ---- drop table ----
    void AddItem(ItemType itemType, int32_t count);
    void AddEquip(int32_t id, int32_t count, int32_t lv, int32_t gr);
    void AddGem(int32_t id, int32_t count);
    int32_t ItemCount(ItemType itemType) const;
    bool CheckItems(const std::vector<QVConfig::ItemBundle>& bundles) const;
    bool TryConsumeBattleStar(int32_t cost);
    DropDic& BattleIDBDic() { return battleIDBDic; }
    DropDic& GetEventRewardIDBDic() { return eventRewardIDBDic; }
    void ClearEventRewardIDBDic() { eventRewardIDBDic.clear(); }

    // ---- pick-ups and rewards ----
    void AcquireItem(BattleItem* battleItem, ItemDropScene dropScene);
    void AcquireItem(ItemType itemType, int32_t count, BattleItem* battleItem);
    void RecordEventReward(ItemType itemType, int32_t count, BattleItem* battleItem);
    void CalcInfiniteReward();
    // Raised by a Reward pick-up: the stage controller opens a skill-card reward.
    engine::Event<> onRewardAcquired;

    // ---- levels ----
    int32_t currLevel() const { return currLevel_; }
    // Assigning the level moves to its row and rebuilds the battle-level attribute layer.
    void SetCurrLevel(int32_t value);
    void SetLevel(int32_t lv) { SetCurrLevel(lv); }
    int32_t SettleLevel();

    // ---- ultimate power ----
    void SetUltimateSkillPowerPoint();
    void ConsumeUltimateSkillPowerPoint(float value);

    // ---- drop caps ----
    void InitDropsumeArry();
    void AddDropItemCount(int32_t dropId, int32_t count);
    bool IsCanDropItem(int32_t dropId) const;

    // ---- stage start and player set-up ----
    void InitStage(const BattlingRecord* prevBattlingData);
    void InitPlayer(PlayerAircraft* player);

    // ---- choices ----
    void UseBattleSkill(int32_t cardId, SkillPtr skill, bool ignoreHPRecover, bool saveBattlingData);
    void UseEquipEntity(const CompEntity& equipEntity, bool saveBattlingData);
    void UpgradeEquipEntity(const CompEntity& equipEntity, bool saveBattlingData);
    // Forwarded to the skill selector; nothing (or none) without one.
    void SelectBattleSkills(int32_t count, int32_t reselectCount, const std::vector<int32_t>& excludes,
                            SkillDic& coll);
    void SelectBattleSkills(int32_t count, int32_t reselectCount, SkillDic& coll);
    void SelectBattleSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef);
    std::optional<std::vector<QVConfig::ItemBundle>> GetSkillReselectCost(int32_t reselectCount);
    int32_t GetSkillReselectMaxCount();
    void ReplaceToEquivalentSkills(SkillDic& skills);
    std::vector<SkillPtr> GetUsedSkills();
    int32_t GetSkillCardState(int32_t skillCardId);
    // Forwarded to the equipment selector; nothing (or none) without one.
    std::optional<std::vector<QVConfig::ItemBundle>> GetEquipReselectCost(int32_t reselectCount);
    int32_t GetEquipReselectMaxCount();
    void SelectEntryEquipEntities(std::vector<CompEntity>& coll);
    void SelectEquipEntities(int32_t reselectCount, std::vector<CompEntity>& coll);
    void GetUsedEquipEntities(std::vector<CompEntity>& coll);
    void GetUpgradeableEquipEntities(std::vector<CompEntity>& coll);

    // ---- battling record ----
    BattlingRecord& RecordToBattlingData(bool recordWave);
    void SaveBattlingData(bool recordWave);

    // ---- fighter services ----
    void CheckPlayerHP(bool toFull, bool recoverDiff);
    void DelayShowEffect();
    void OnActiveSkillReleased(InternalSkillData* skillData);
    void OnActiveSkillFinished(InternalSkillData* skillData);

    // The most draws of the developer's endless start before it goes on with what it drew.
    static constexpr int32_t kDebugEquipDrawLimit = 64;

private:
    // The loadout from the equipment selector (endless) or the equipment model, the suit and skill sets.
    void RefreshUsedEquipData();
    void ApplyInherentTowerSkills();
    void ReapplyUsedSkills(std::vector<int32_t> usedSkills);
    void RestoreCollectedItems(const BattlingRecord& record);
    void MergeInto(DropDic& dic, const QVConfig::ItemDropBundle& bundle);
    void DrawDebugEquipEntity();
    int32_t PickLoopSegmentId(int32_t excludeId);
    int32_t WaveCountOf(int32_t segmentId) const;

    PartFactories factories_;
    // The caps of the drop counters, parallel to dropsumeArray.
    std::vector<DropsumeConf> dropsumeCaps_;
    int32_t currLevel_ = 1;
};

}  // namespace Veltrane::Data

using BattleData = Veltrane::Data::BattleData;
