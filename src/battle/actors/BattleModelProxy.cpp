/*
 * Gives a running battle one place to read its stage, unit, base and buff tables. Inst creates the
 * shared object on first use, the constructor fetches the four table holders, and each method
 * passes its arguments to one of them. Two lookups also store their result here, because their
 * interface returns a reference or raw pointer that something has to keep alive.
 */
#include "battle/actors/BattleModelProxy.h"

#include <memory>

#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"

// The holders are fetched once, so the tables must be registered before the first Inst call. A
// table registered later is not picked up until the run scope drops this instance.
BattleModelProxy::BattleModelProxy()
    : stageConfig(GameContext::Retrieve<StageConfig>()),
      unitConfig(GameContext::Retrieve<BattleUnitConfig>()),
      baseConfig(GameContext::Retrieve<BaseConfig>()),
      buffConfig(GameContext::Retrieve<BattleBuffConfig>()) {}

namespace {
// Made on first use from the run's registered tables, so it goes with the run: the next run's tables are
// its own.
std::unique_ptr<BattleModelProxy>& Shared() {
    // A function-local static is built on first call, so it is ready for other static objects
    // whatever order they are initialised in.
    static std::unique_ptr<BattleModelProxy> inst;
    return inst;
}
// The first function destroys the instance at the end of the run, the second tells whether one
// exists. A reference obtained from Inst must therefore not be kept from one run to the next.
const engine::RunScope::Entry sharedEntry(
    "BattleModelProxy", [] { Shared().reset(); }, [] { return Shared() != nullptr; });
}  // namespace

BattleModelProxy& BattleModelProxy::Inst() {
    // The check and the creation are not locked, so calls have to come from one thread.
    if (!Shared()) Shared() = std::make_unique<BattleModelProxy>();
    return *Shared();
}

const UnitData::EntityLevel& BattleModelProxy::GetEntityLevel(int32_t id, int32_t level,
                                                              const std::string& unitName) {
    // Replaces the level held before. After asking for level 2 and then level 3, the reference to
    // level 2 may no longer be valid, so copy what is needed before the next call.
    heldLevel_ = unitConfig->GetEntityLevel(id, level, unitName);
    return *heldLevel_;
}

const BattleBuffDef* BattleModelProxy::GetBattleBuffDef(int32_t id) {
    // Held apart from the level, so a buff lookup does not end a level reference. The pointer is
    // only sure to last until the next buff lookup.
    heldBuff_ = buffConfig->GetDefById(id);
    return heldBuff_.get();
}

// From here on, results are returned by value or written to the caller's list, so nothing is held
// and a later lookup does not disturb an earlier result.
StageConfig::ConfPtr BattleModelProxy::NextStageConf(int32_t stageId) {
    return stageConfig->NextStageTemplate(stageId);
}
StageConfig::BatchPtr BattleModelProxy::GetBatchConf(int32_t factoryId, Veltrane::BatchType batchType) {
    return stageConfig->GetBatchConf(factoryId, batchType);
}
StageConfig::LandBatchPtr BattleModelProxy::GetLandBatchConf(int32_t factoryId) {
    return stageConfig->GetLandBatchConf(factoryId);
}
StageConfig::ParkourBatchPtr BattleModelProxy::GetParkourBatchConf(int32_t factoryId) {
    return stageConfig->GetParkourBatchConf(factoryId);
}
// The weights come in as a read-only view and the result is a new list, so the caller's own list
// stays unchanged.
std::vector<BatchTriggerWeight> BattleModelProxy::TrimLandBathTriggerWeight(
    int32_t ownerStageId, std::string_view mapTileName, std::span<const BatchTriggerWeight> weights) {
    return stageConfig->TrimLandBathTriggerWeight(ownerStageId, mapTileName, weights);
}
std::vector<BatchTriggerWeight> BattleModelProxy::TrimParkourBathTriggerWeight(
    int32_t ownerStageId, int32_t ownerWaveId, std::string_view mapTileName,
    std::span<const BatchTriggerWeight> weights) {
    return stageConfig->TrimParkourBathTriggerWeight(ownerStageId, ownerWaveId, mapTileName, weights);
}
// The list is not cleared here; what becomes of entries already in it is up to StageConfig.
void BattleModelProxy::GetLandBatchTriggers(int32_t ownerStageId, std::string_view mapTileName,
                                            int32_t weightGroup,
                                            std::vector<StageData::LandBatchTrigger>& coll) {
    stageConfig->GetLandBatchTriggers(ownerStageId, mapTileName, weightGroup, coll);
}
void BattleModelProxy::GetParkourBatchTriggers(int32_t ownerStageId, int32_t ownerWaveId,
                                               std::string_view mapTileName, int32_t weightGroup,
                                               std::vector<StageData::ParkourBatchTrigger>& coll) {
    stageConfig->GetParkourBatchTriggers(ownerStageId, ownerWaveId, mapTileName, weightGroup, coll);
}
StageConfig::WaveConfPtr BattleModelProxy::GetWaveConf(int32_t waveId) {
    return stageConfig->GetWaveTemplate(waveId);
}
StageConfig::VirusNodeConfPtr BattleModelProxy::GetVirusNodeConf(int32_t nodeId) {
    return stageConfig->GetVirusNodeConf(nodeId);
}
// This overload takes no tile name or weight group and is not part of IBattleConfig, so it needs
// the concrete class.
void BattleModelProxy::GetLandBatchTriggers(int32_t ownerStageId,
                                            std::vector<StageData::LandBatchTrigger>& coll) {
    stageConfig->GetLandBatchTriggers(ownerStageId, coll);
}
void BattleModelProxy::GetParkourBatchTriggers(int32_t ownerStageId,
                                               std::vector<StageData::ParkourBatchTrigger>& coll) {
    stageConfig->GetParkourBatchTriggers(ownerStageId, coll);
}
void BattleModelProxy::GetBatchGroups(int32_t groupId, std::vector<StageData::BatchGroup>& coll) {
    stageConfig->GetBatchGroups(groupId, coll);
}
StageConfig::StandardAIPtr BattleModelProxy::GetStandardAIConf(int32_t aid) {
    return stageConfig->GetStandardAIConf(aid);
}
StageConfig::VirusAIPtr BattleModelProxy::GetVirusAIConf(int32_t aid) {
    return stageConfig->GetVirusAIConf(aid);
}
BaseConfig::ItemDropGroupPtr BattleModelProxy::GetItemDropGroup(int32_t id) {
    return baseConfig->GetItemDropGroup(id);
}
// Takes a group id but returns a single drop, whereas GetItemDropGroup returns the group itself
// and GetItemDropConf expects the drop's own id.
BaseConfig::ItemDropPtr BattleModelProxy::GetItemDropConfByGroup(int32_t groupId) {
    return baseConfig->GetItemDropConfByGroup(groupId);
}
BaseConfig::ItemDropPtr BattleModelProxy::GetItemDropConf(int32_t id) {
    return baseConfig->GetItemDropConf(id);
}
BaseConfig::ItemDefPtr BattleModelProxy::GetItemDef(int32_t id) { return baseConfig->GetItemDef(id); }
