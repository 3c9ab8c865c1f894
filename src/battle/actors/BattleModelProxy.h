#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "config/StageConfig.h"

// What the batch spawning reads of stages, batches and their triggers.
class IBattleConfig {
public:
    virtual ~IBattleConfig() = default;
    virtual StageConfig::ConfPtr NextStageConf(int32_t stageId) = 0;
    virtual StageConfig::BatchPtr GetBatchConf(int32_t factoryId, Veltrane::BatchType batchType) = 0;
    virtual StageConfig::LandBatchPtr GetLandBatchConf(int32_t factoryId) = 0;
    virtual StageConfig::ParkourBatchPtr GetParkourBatchConf(int32_t factoryId) = 0;
    virtual std::vector<BatchTriggerWeight> TrimLandBathTriggerWeight(
        int32_t ownerStageId, std::string_view mapTileName, std::span<const BatchTriggerWeight> weights) = 0;
    virtual std::vector<BatchTriggerWeight> TrimParkourBathTriggerWeight(
        int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
        std::span<const BatchTriggerWeight> weights) = 0;
    virtual void GetLandBatchTriggers(int32_t ownerStageId, std::string_view mapTileName, int32_t weightGroup,
                                      std::vector<StageData::LandBatchTrigger>& coll) = 0;
    virtual void GetParkourBatchTriggers(int32_t ownerStageId, int32_t ownerWaveId,
                                         std::string_view mapTileName, int32_t weightGroup,
                                         std::vector<StageData::ParkourBatchTrigger>& coll) = 0;
};

// The one read-only facade through which a running battle reads the game's tables. It owns no data and
// forwards every lookup unchanged, failures included: the callers that must not stop a frame catch.
class BattleModelProxy : public IBattleModelProxy, public IBattleConfig {
public:
    // Takes the table holders registered in the service locator (a missing one fails as the locator does).
    BattleModelProxy();
    // The instance of the run, made and filled on first use.
    static BattleModelProxy& Inst();

    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<BattleUnitConfig> unitConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<BattleBuffConfig> buffConfig;

    // IBattleModelProxy
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override;
    const BattleBuffDef* GetBattleBuffDef(int32_t id) override;

    // IBattleConfig
    StageConfig::ConfPtr NextStageConf(int32_t stageId) override;
    StageConfig::BatchPtr GetBatchConf(int32_t factoryId, Veltrane::BatchType batchType) override;
    StageConfig::LandBatchPtr GetLandBatchConf(int32_t factoryId) override;
    StageConfig::ParkourBatchPtr GetParkourBatchConf(int32_t factoryId) override;
    std::vector<BatchTriggerWeight> TrimLandBathTriggerWeight(
        int32_t ownerStageId, std::string_view mapTileName,
        std::span<const BatchTriggerWeight> weights) override;
    std::vector<BatchTriggerWeight> TrimParkourBathTriggerWeight(
        int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
        std::span<const BatchTriggerWeight> weights) override;
    void GetLandBatchTriggers(int32_t ownerStageId, std::string_view mapTileName, int32_t weightGroup,
                              std::vector<StageData::LandBatchTrigger>& coll) override;
    void GetParkourBatchTriggers(int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
                                 int32_t weightGroup,
                                 std::vector<StageData::ParkourBatchTrigger>& coll) override;

    static bool IsMainStage(int32_t stageId) { return StageConfig::IsMainStage(stageId); }
    StageConfig::WaveConfPtr GetWaveConf(int32_t waveId);
    StageConfig::VirusNodeConfPtr GetVirusNodeConf(int32_t nodeId);
    void GetLandBatchTriggers(int32_t ownerStageId, std::vector<StageData::LandBatchTrigger>& coll);
    void GetParkourBatchTriggers(int32_t ownerStageId, std::vector<StageData::ParkourBatchTrigger>& coll);
    void GetBatchGroups(int32_t groupId, std::vector<StageData::BatchGroup>& coll);
    StageConfig::StandardAIPtr GetStandardAIConf(int32_t aid);
    StageConfig::VirusAIPtr GetVirusAIConf(int32_t aid);
    BaseConfig::ItemDropGroupPtr GetItemDropGroup(int32_t id);
    BaseConfig::ItemDropPtr GetItemDropConfByGroup(int32_t groupId);
    BaseConfig::ItemDropPtr GetItemDropConf(int32_t id);
    BaseConfig::ItemDefPtr GetItemDef(int32_t id);

private:
    // The entity level answered last: the interface hands out a reference.
    BattleUnitConfig::LevelPtr heldLevel_;
    BattleBuffConfig::DefPtr heldBuff_;
};
