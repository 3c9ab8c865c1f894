#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/StageUtil.h"
#include "data/IActorModel.h"
#include "data/ITowerModel.h"
#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "data/RmtResults.h"
#include "data/RmtUserData.h"
#include "foundation/ReflectionMapper.h"
#include "net/ServiceSeams.h"

class StageConfig;
class ActivityConfig;
class BaseConfig;
class ModelData;
class CommonModel;
class IModelProxy;
class IBattleData;
namespace QVConfig {
class GemConfig;
}
namespace PrstData {
class CorePrstData;
}

// The player's stage progress and the bookkeeping around each battle: stage records, the selected stages,
// the server's plan of the current battle, the resumable battle records and the queue of results the
// server has not accepted yet. A finished battle becomes a settle record handed to the battle service.
// It is the tables' IBattleModel and the transport's IBattlingStageRecord. Main thread only.
class EquipModel;
class GemModel;

class BattleModel : public IBattleModel, public IBattlingStageRecord {
public:
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    ModelRef<IModelProxy> modelProxy;
    ModelRef<CommonModel> commonModel;
    std::shared_ptr<ITowerModel> towerModel;
    std::shared_ptr<IActorModel> actorModel;
    ModelRef<EquipModel> equipModel;
    ModelRef<GemModel> gemModel;
    static void DeclareInjection(InjectionTable<BattleModel>& t);

    bool IsBattleVerifying = false;
    std::vector<RmtUserData::DropIdValue> stageDropIds;
    std::vector<RmtUserData::LandDropWaveData> stageLandDropData;
    std::string stageBattleId;

    void Init(std::shared_ptr<ModelData> modelData);

    // Resumable battle.
    bool HasBattlingStage() const;
    PrstData::BattlingPrstData& GetBattlingData() const;
    void SetBattlingData(const PrstData::BattlingPrstData& newData);
    void ClearBattlingStage(bool isAutoSave) override;
    void CheckBattlingPrstData();

    // Stage records.
    std::optional<PrstData::StageRecord> GetStageRecord(int32_t stageID) const;
    int32_t GetStageRecordCount() const;
    int32_t GetTopFinishedStageId(StageMode stageMode) const;
    int32_t GetTopStageRecordId(StageMode stageMode) const;
    int32_t GetLastUnlockStageId(StageMode stageMode) const;
    bool IsStageFinished(int32_t stageID) const override;
    bool IsStageFinishedByIndex(int32_t stageIndex) const;
    bool IsStageSettled(int32_t stageID) const;
    // Merges the record into the stored one; answers the stage id when it became finished, else 0.
    int32_t SetStageRecord(const PrstData::StageRecord& record, bool saveNow);
    void ClearAllStageRecords();
    void SaveStagePrstData();

    // Stage selection: a change is saved and marks the core minor data; the same value does nothing.
    int32_t SelectedStageID() const;
    void SetSelectedStageID(int32_t value);
    int32_t SelectedEliteStageID() const;
    void SetSelectedEliteStageID(int32_t value);
    bool IsGuideBattle() const;
    bool IsFirstStage() const;

    void SetGuidePrebattleInfoPrstData(const RmtUserData::PrebattleInfo& info);
    RmtUserData::PrebattleInfo GetGuidePrebattleInfoPrstData() const;

    // The server's plan of the current battle.
    void SetPrebattleData(const RmtUserData::EnterBattleResult& result);
    void SetPrebattleData(const RmtUserData::EnterActivityResult& result);
    void SetPrebattleData(const RmtUserData::PrebattleInfo& info);
    // None below 0, without a plan and past the last wave.
    const std::vector<int32_t>* GetWaveDropIds(int32_t waveIndex) const;
    const std::vector<RmtUserData::LandDropItemData>* GetWaveLandDropItemsData(int32_t waveIndex) const;
    void CountAndLogDrop() {}

    // The offline queue.
    bool IsOfflineDataCleared() const;
    std::vector<RmtUserData::BattleSettleStageInfo>& GetOfflineBattleStageInfos() const;
    void AddOfflineBattleStageInfo(const RmtUserData::BattleSettleStageInfo& info);
    int32_t GetOfflineUnclearedConsume(int32_t itemType) const;
    void AddOfflineUnclearedConsume(int32_t itemType, int32_t count);
    std::vector<int32_t> OfflineUnclearedPlayerUpdData() const;
    std::vector<QVConfig::ItemBundle>& OfflineUnclearedPlayerUpdReward() const;
    int32_t GetOfflineUnclearedPlayerUpdReward(int32_t itemType) const;
    void AddOfflineUnclearedPlayerUpdReward(int32_t itemType, int32_t count,
                                            const std::vector<int32_t>& playerUpgData);
    void ClearOfflineBattleInfo();
    // The stages of the settlements the server has not acknowledged yet, oldest first: those of the
    // offline queue, one entry per settlement (a stage played twice is there twice), an earlier run's
    // included. A settlement the server refused for good has left the queue and is not among them.
    std::vector<int32_t> UnacknowledgedSettleStageIds() const;
    // Settlements the battle service has had acknowledged (the server's success reply, or the offline
    // services' own settle) since this model was made; a resend that carries several counts each.
    int32_t AcknowledgedSettleCount() const { return acknowledgedSettles_; }
    void CountAcknowledgedSettles(int32_t count) { acknowledgedSettles_ += count; }
    RmtUserData::BattleSettleInfo CombinBattleSettleInfo(
        const RmtUserData::BattleSettleStageInfo& stageSettleInfo) const;

    // Forwarded to the battle service.
    void EnterBattle(int32_t stageId);
    void ConsumeDiamondInBattle(int32_t count);
    void ConsumeEnergyForStage(int32_t count);
    void VerifyUnclearedOfflineData();

    // Settles a finished battle; appointedStageId -1 means the battle's own stage.
    void SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId);

private:
    static int32_t AddToBundles(std::vector<QVConfig::ItemBundle>& bundles, int32_t itemType, int32_t count);
    static int32_t CountOf(const std::vector<QVConfig::ItemBundle>& bundles, int32_t itemType);
    RmtUserData::BattleSettleStageInfo BuildStageInfo(IBattleData& battleData, bool isVictory,
                                                      int32_t appointedStageId) const;
    void CountShootDowns(const IBattleData& battleData);

    ModelRef<ModelData> modelData;
    std::shared_ptr<PrstData::CorePrstData> corePrstData;
    std::shared_ptr<PrstData::StagePrstData> stagePrstData;
    std::shared_ptr<PrstData::OfflinePrstData> offlinePrstData;
    int32_t acknowledgedSettles_ = 0;
    std::shared_ptr<PrstData::BattlingPrstData> battlingPrstData;
    std::shared_ptr<PrstData::InfBattlingPrstData> infBattlingPrstData;
};
