// The trigger half of the stage run data: the waves' picked triggers and batch groups, the virus trees,
// and the commit of a wave into time-ordered batches and spawner records.

#include "stage/StageRunData.h"

#include "battle/actors/BattleModelProxy.h"
#include "battle/core/BattleSeams.h"
#include "config/BaseConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/StageConfig.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"

namespace {

template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

}  // namespace

StageRunData::StageRunData() {
    batchTriggers.reserve(64);
    landBatchTriggers.reserve(128);
    parkourBatchTriggers.reserve(64);
    waveBatches.reserve(32);
    waveBatchDatas.reserve(32);
    waveItemDropDic.reserve(512);
    waveLandDropTimes.reserve(8);
    waveLandItemDropBundles.reserve(512);
    parkourIdbs.reserve(16);
    parkourRewardIdbs.reserve(16);
    parkourRewardIdbs2.reserve(4);
    parkourItemPlaces.reserve(16);
}

BattleUnitPool* StageRunData::unitPool() const { return battleManager ? battleManager->unitPool() : nullptr; }

UnitPathManager* StageRunData::pathManager() const {
    return battleManager ? battleManager->pathManager() : nullptr;
}

const std::vector<StageData::WaveConf>& StageRunData::currWaves() const {
    static const std::vector<StageData::WaveConf> none;
    return battleData ? battleData->currWaves : none;
}

int32_t StageRunData::currWaveIndex() const { return battleData ? battleData->currWaveIndex : -1; }

int32_t StageRunData::currStageId() const { return battleData ? battleData->currStageId : 0; }

const StageData::WaveConf* StageRunData::currWaveTmpl() const {
    return battleData ? battleData->currWaveConf() : nullptr;
}

std::shared_ptr<const StageData::Conf> StageRunData::currStageConf() const {
    return battleData ? battleData->currStageConf : nullptr;
}

void StageRunData::Init(IBattleManager* aBattleManager, Veltrane::Data::BattleData* aBattleData) {
    battleManager = aBattleManager;
    battleData = aBattleData;
    ResolveInjectedMembers();
}

void StageRunData::ResolveInjectedMembers() {
    baseConfig = RetrieveOrNone<BaseConfig>();
    unitConfig = RetrieveOrNone<BattleUnitConfig>();
    stageConfig = RetrieveOrNone<StageConfig>();
    battleModel = RetrieveOrNone<IBattleStageModel>();
}

BattleModelProxy& StageRunData::Config() {
    if (!configProxy) configProxy = &BattleModelProxy::Inst();
    return *configProxy;
}

void StageRunData::InitBattleBatchTriggers() {}

void StageRunData::CommitWaveData() {}

void StageRunData::CalcTriggerData(BatchTrigger&, std::vector<std::shared_ptr<VirusNode>>&,
                                   std::vector<int32_t>&, std::vector<std::string>&) {}

void StageRunData::TraverseVirusTree(const StageData::VirusNodeConf&, VirusNode&, std::vector<std::string>&,
                                     int32_t&, int32_t&) {}

std::shared_ptr<VirusUnitAI::Data> StageRunData::ToRunVirusAIData(const VirusAIConf& AIConf) {
    auto data = std::make_shared<VirusUnitAI::Data>();
    data->moveDir = AIConf.moveDir;
    data->elasticForce = AIConf.elasticForce;
    data->hitReactionTime = AIConf.hitReactionTime;
    data->hitSlowDownSpeed = AIConf.hitSlowDownSpeed;
    return data;
}

void StageRunData::CommitWaveBatchData(const std::vector<BatchTrigger>&) {}

std::shared_ptr<StandardBatchData> StageRunData::ToStandardBatchData(const BatchRunConf&) { return nullptr; }

std::shared_ptr<VirusBatchData> StageRunData::ToVirusBatchData(const BatchRunConf&) { return nullptr; }
