#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/core/BattleItemPlace.h"
#include "battle/core/BattleObjectId.h"
#include "battle/core/BattleUnitAI.h"
#include "config/ItemDef.h"
#include "config/ItemDropBundle.h"
#include "config/StageData.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "stage/IRunBathData.h"

class IBattleManager;
class BattleUnitPool;
class UnitPathManager;
class BaseConfig;
class BattleUnitConfig;
class StageConfig;
class IBattleConfig;
class IBattleStageModel;
class BattleModelProxy;
namespace Veltrane::Data {
class BattleData;
}

// What the spawners run for the stage being played: per wave of the current segment the batch triggers
// picked for it, the stage's land and parkour triggers, the committed wave's time-ordered batches with
// their spawner records, the wave's drop table and land-drop counters, and the parkour course's pick-up
// layout. The stage controller owns one for its whole life; every list is made once and refilled. Main
// thread only.
class StageRunData {
public:
    using BatchTrigger = StageData::BatchTrigger;
    using LandBatchTrigger = StageData::LandBatchTrigger;
    using ParkourBatchTrigger = StageData::ParkourBatchTrigger;
    using BatchRunConf = StageData::BatchRunConf;
    using ItemDropBundle = QVConfig::ItemDropBundle;
    using ItemDropConf = QVConfig::ItemDropConf;
    using DropConfPtr = std::shared_ptr<const ItemDropConf>;
    using ItemPlacePtr = engine::Ptr<BattleItemPlace>;
    // Keys kept in insertion order, so a wave's drop split walks the parts in spawn order and a seeded
    // run repeats it.
    using DropWeightDic =
        engine::OrderedMap<BattleObjectId, int32_t, BattleObjectIdComparer, BattleObjectIdComparer>;
    using ItemDropDic = std::unordered_map<BattleObjectId, std::vector<ItemDropBundle>,
                                           BattleObjectIdComparer, BattleObjectIdComparer>;

    // The place tag of a parkour tile's reward place.
    static constexpr int32_t kRewardPlaceTag = 99;
    static constexpr int32_t kStarPileCount = 5;

    StageRunData();
    StageRunData(const StageRunData&) = delete;
    StageRunData& operator=(const StageRunData&) = delete;

    // ---- fields, in the order of the record ----
    IBattleManager* battleManager = nullptr;
    Veltrane::Data::BattleData* battleData = nullptr;
    // One list per wave of the current segment, index = wave index within the segment.
    std::vector<std::vector<BatchTrigger>> batchTriggers;
    std::vector<LandBatchTrigger> landBatchTriggers;
    std::vector<ParkourBatchTrigger> parkourBatchTriggers;
    // The committed wave's batches by generate time; their attribute pointers point into batchTriggers,
    // so a new trigger build empties the list.
    std::vector<BatchRunConf> waveBatches;
    // One spawner record per entry of waveBatches, same order; shared with the batch factory.
    std::vector<std::shared_ptr<IRunBathData>> waveBatchDatas;
    DropWeightDic waveDropWeightDic;
    std::vector<int32_t> waveDropGroupIds;
    std::vector<DropConfPtr> waveDropConfList;
    std::vector<int32_t> waveLandDropTimes;
    std::vector<ItemDropBundle> waveLandItemDropBundles;
    ItemDropDic waveItemDropDic;
    std::vector<std::vector<ItemDropBundle>> parkourIdbs;
    std::vector<ItemDropBundle> parkourRewardIdbs;
    std::vector<ItemDropBundle> parkourRewardIdbs2;
    std::vector<ItemPlacePtr> parkourItemPlaces;
    ItemPlacePtr parkourRewardItemPlace;
    // Injected services.
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<BattleUnitConfig> unitConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<IBattleStageModel> battleModel;
    // The table facade the triggers and drops are read through; the run's instance unless a test sets
    // its own before Init.
    BattleModelProxy* configProxy = nullptr;

    // ---- pass-throughs ----
    BattleUnitPool* unitPool() const;
    UnitPathManager* pathManager() const;
    const std::vector<StageData::WaveConf>& currWaves() const;
    int32_t currWaveIndex() const;
    int32_t currStageId() const;
    // The current wave row; none outside the wave list.
    const StageData::WaveConf* currWaveTmpl() const;
    std::shared_ptr<const StageData::Conf> currStageConf() const;

    // ---- triggers and wave commit ----
    void Init(IBattleManager* aBattleManager, Veltrane::Data::BattleData* aBattleData);
    // Fills the injected services from the service locator; one nobody registered stays none.
    void ResolveInjectedMembers();
    void InitBattleBatchTriggers();
    void CommitWaveData();
    void CalcTriggerData(BatchTrigger& batchTrigger, std::vector<std::shared_ptr<VirusNode>>& virusNodeColl,
                         std::vector<int32_t>& unitCountColl, std::vector<std::string>& unitNameColl);
    // Walks the children of nodeConf below node; depth and unitNumber carry the walk's position.
    void TraverseVirusTree(const StageData::VirusNodeConf& nodeConf, VirusNode& node,
                           std::vector<std::string>& unitNameColl, int32_t& depth, int32_t& unitNumber);
    static std::shared_ptr<VirusUnitAI::Data> ToRunVirusAIData(const VirusAIConf& AIConf);
    void CommitWaveBatchData(const std::vector<BatchTrigger>& waveTriggers);
    // None (logged) when the batch row is not a standard batch.
    std::shared_ptr<StandardBatchData> ToStandardBatchData(const BatchRunConf& batchRunConf);
    // None (logged) when the batch row is not a virus batch.
    std::shared_ptr<VirusBatchData> ToVirusBatchData(const BatchRunConf& batchRunConf);

    // ---- wave drops and land drops ----
    void DistributeWaveDrop();
    void LocalCalcWaveDropConfList();
    void RemoteCalcWaveDropConfList();
    // The part's drop array; none when the part has no entry.
    const std::vector<ItemDropBundle>* GetItemDropBundles(const BattleObjectId& objId) const;
    void RemoveDrop(const BattleObjectId& objId);
    // The drops of one destroyed ground unit; none (empty) when it drops nothing.
    std::vector<ItemDropBundle> GetLandItemDropBundles();
    std::vector<ItemDropBundle> GetLandItemDropBundlesFromLocal();
    std::vector<ItemDropBundle> GetLandItemDropBundlesFromRemote();

    // ---- parkour items and sweep drops ----
    void DistributeParkourItems(std::span<const ItemPlacePtr> itemPlaces);
    void GetWaveSweepDrops(int32_t beginWave, int32_t endWave, std::vector<ItemDropBundle>& coll);
    void SetStageSweepDrops();
    void AddDropsIntoBattleData(int32_t dropId, int32_t dropCount);
    void ClearParkourData();
    void Clear();

private:
    // The facade, resolved on first use.
    BattleModelProxy& Config();
    // The drop configuration of an id; none (logged) when the table lacks it.
    DropConfPtr FindDropConf(int32_t dropId);
    // One drop configuration of a group drawn by weight; none (logged when the tables fail) otherwise.
    DropConfPtr PickDropConf(int32_t groupId);
    // The endless-mode chance of a drop group: certain groups neither test nor count.
    bool PassDropChance(int32_t groupId, float dropProb);
    // A server entry's chance: 1 or more always, 0 or less never.
    static bool RollProbability(float p);
    // An integer drawn from min to max, both included.
    static int32_t RandomCount(int32_t countMin, int32_t countMax);
    // Successes of mt tries at probability p.
    static int32_t CountSuccesses(int32_t mt, float p);
    // The drops made so far by a land-drop entry of the wave; a missing counter reads 0.
    int32_t LandDropTimes(size_t entry) const;
    void CountLandDrop(size_t entry);

    // Scratch lists of the trigger build, kept to be reused.
    std::vector<BatchTriggerWeight> tmpWeights;
    std::vector<int32_t> tmpInvalidGroups;
    std::vector<StageData::BatchGroup> tmpBatchGroups;
    std::vector<int32_t> tmpDropWeights;
};
