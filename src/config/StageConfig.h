#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/StageData.h"
#include "engine/core/OrderedMap.h"

// The stage table: main, daily, tower and infinite stages, waves, batches and their triggers, battle
// events, AI rows, battle levels and rewards. Filled once by the table load, then only read (except the
// level field that GetStageLevelTemplate sets). Main thread only.
class StageConfig {
public:
    using ConfPtr = std::shared_ptr<const StageData::Conf>;
    using InfiniteConfPtr = std::shared_ptr<const StageData::InfiniteConf>;
    using WaveConfPtr = std::shared_ptr<const StageData::WaveConf>;
    using BatchPtr = std::shared_ptr<const StageData::BatchBase>;
    using StandardBatchPtr = std::shared_ptr<const StageData::StandardBatch>;
    using VirusBatchPtr = std::shared_ptr<const StageData::VirusBatch>;
    using VirusNodeConfPtr = std::shared_ptr<const StageData::VirusNodeConf>;
    using LandBatchPtr = std::shared_ptr<const StageData::LandBatch>;
    using ParkourBatchPtr = std::shared_ptr<const StageData::ParkourBatch>;
    using StageRewardPtr = std::shared_ptr<const StageData::StageRewardsTemplate>;
    using InfiniteRewardPtr = std::shared_ptr<const StageData::InfiniteRewardsTemplate>;
    using StandardAIPtr = std::shared_ptr<const StandardAIConf>;
    using VirusAIPtr = std::shared_ptr<const VirusAIConf>;
    using LevelPtr = std::shared_ptr<StageData::BattlingLevelConf>;
    using TextList = std::vector<std::optional<std::string>>;

    StageConfig();

    // The parse operations of the table load, in its order. The stage, wave, batch, virus and reward
    // parses throw DuplicatedIdException on a repeated id; the others the map's duplicate-key error.
    void BattleEventFromJson(std::string_view eventJson);
    void StageFromJson(std::string_view stageJson, std::string_view infStageJson,
                       std::string_view towerStageJson);
    // The three wave texts; an absent or empty one is skipped. Ids are unique across all three.
    void StageWaveFromJson(const TextList& waveJson);
    void BatchFromJson(std::string_view batchGroupJson, std::string_view batchJson,
                       std::string_view landBatchTriggerJson, std::string_view landBatchJson,
                       std::string_view parkourBatchTriggerJson, std::string_view parkourBatchJson);
    void VirusBatchFromJson(std::string_view batchJson, std::string_view virusRelationJson);
    void BattleAIFromJson(std::string_view standardAIJson, std::string_view virusAIJson);
    void LvAndRewardFromJson(std::string_view stageLvJson, std::string_view stageRewardJson,
                             std::string_view infiniteRewardJson);

    // Throwing lookups (UndefinedException naming the table and the key).
    ConfPtr GetStageTemplate(int32_t stageId) const;
    ConfPtr GetDailyStageTemplate(int32_t stageId) const;
    ConfPtr GetTowerStageTemplate(int32_t stageId) const;
    InfiniteConfPtr GetInfiniteStageTemplate(int32_t stageId) const;
    WaveConfPtr GetWaveTemplate(int32_t waveId) const;
    // The wave's position in the main stage's list, -1 when it is not there; throws for a missing stage
    // or one without a list.
    int32_t GetWaveIndexById(int32_t stageId, int32_t waveId) const;
    BatchPtr GetBatchConf(int32_t factoryId, Veltrane::BatchType batchType) const;
    LandBatchPtr GetLandBatchConf(int32_t factoryId) const;
    ParkourBatchPtr GetParkourBatchConf(int32_t factoryId) const;
    VirusNodeConfPtr GetVirusNodeConf(int32_t nodeId) const;

    // Quiet lookups.
    StageRewardPtr GetStageRewardTemplate(int32_t stageId) const;
    InfiniteRewardPtr GetInfiniteRewardsTemplate(int32_t id) const;
    StandardAIPtr GetStandardAIConf(int32_t aid) const;
    VirusAIPtr GetVirusAIConf(int32_t aid) const;
    // An all-zero event for an unknown id.
    StageData::BattleEventConf GetBattleEventConf(int32_t id) const;
    // The row of id level + 1000, its level field set to level; none when absent.
    LevelPtr GetStageLevelTemplate(int32_t level) const;
    void GetBatchGroups(int32_t groupId, std::vector<StageData::BatchGroup>& coll) const;

    // Positions among the main stages in row order; the guide stage takes no position.
    int32_t GetFirstStageId() const;
    static int32_t GetGuideStageId() { return StageUtil::kGuideStageId; }
    int32_t GetFirstEliteStageId() const;
    ConfPtr NextStageTemplate(int32_t stageId) const;
    // The 0-based position; an id that is not there answers the last position.
    int32_t StageTemplateIndexOf(int32_t stageId) const;
    // The id at the 1-based index; -1 outside the list.
    int32_t GetStageIdByIndex(int32_t index) const;
    static bool IsMainStage(int32_t stageId);
    static bool IsTowerStage(int32_t stageId) { return StageUtil::GetStageMode(stageId) == StageMode::Tower; }
    static bool IsDailyStage(int32_t stageId) { return StageUtil::GetStageMode(stageId) == StageMode::Daily; }
    static bool IsInfiniteStage(int32_t stageId) {
        return StageUtil::GetStageMode(stageId) == StageMode::Infinite;
    }

    // Trigger selection, in row order; tile names compare exactly. The parkour wave id takes no part.
    void GetLandBatchTriggers(int32_t ownerStageId, std::string_view mapTileName, int32_t weightGroup,
                              std::vector<StageData::LandBatchTrigger>& coll) const;
    void GetLandBatchTriggers(int32_t ownerStageId, std::vector<StageData::LandBatchTrigger>& coll) const;
    void GetParkourBatchTriggers(int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
                                 int32_t weightGroup,
                                 std::vector<StageData::ParkourBatchTrigger>& coll) const;
    void GetParkourBatchTriggers(int32_t ownerStageId,
                                 std::vector<StageData::ParkourBatchTrigger>& coll) const;
    std::vector<BatchTriggerWeight> TrimLandBathTriggerWeight(
        int32_t ownerStageId, std::string_view mapTileName,
        std::span<const BatchTriggerWeight> weights) const;
    std::vector<BatchTriggerWeight> TrimParkourBathTriggerWeight(
        int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
        std::span<const BatchTriggerWeight> weights) const;

    // The map of a segment or stage with the environments of its waves (a missing wave throws).
    MapSettings ToMapSettings(const StageData::Segment& segment) const;
    MapSettings ToMapSettings(const StageData::Conf& stageTmpl) const;

    engine::OrderedMap<int32_t, ConfPtr> stageDic;
    engine::OrderedMap<int32_t, ConfPtr> dailyStageDic;
    engine::OrderedMap<int32_t, ConfPtr> towerStageDic;
    engine::OrderedMap<int32_t, InfiniteConfPtr> infiniteStageDic;
    engine::OrderedMap<int32_t, WaveConfPtr> waveDic;
    std::vector<StageData::BatchGroup> batchGroups;
    engine::OrderedMap<int32_t, StandardBatchPtr> batchDic;
    engine::OrderedMap<int32_t, LandBatchPtr> landBatchDic;
    engine::OrderedMap<int32_t, StageRewardPtr> stageRewardDic;
    std::vector<StageData::LandBatchTrigger> landBatchTriggers;
    std::vector<StageData::ParkourBatchTrigger> parkourBatchTriggers;
    engine::OrderedMap<int32_t, ParkourBatchPtr> parkourBatchDic;
    std::vector<LevelPtr> stageLevels;
    engine::OrderedMap<int32_t, StandardAIPtr> standardAIDic;
    engine::OrderedMap<int32_t, VirusAIPtr> virusAIDic;
    engine::OrderedMap<int32_t, InfiniteRewardPtr> infiniteRewardDic;
    engine::OrderedMap<int32_t, VirusBatchPtr> virusBatchDic;
    engine::OrderedMap<int32_t, VirusNodeConfPtr> virusNodeDic;
    engine::OrderedMap<int32_t, StageData::BattleEventConf> battleEventConfDic;

private:
    MapSettings ToMapSettings(const std::string& mapSceneName, bool useBossSpecialTile,
                              bool isNeedResetCameraCulling, const std::string& weather,
                              std::span<const int32_t> waveIds) const;
};
