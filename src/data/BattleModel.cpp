/*
 * Keeps the player's stage progress, the resumable battles, the current battle's plan and the
 * queue of unsent settlements, and turns a finished battle into a settle record. Init has to run
 * first, because the other methods use the record pointers it sets without checking them. Setters
 * change the shared record in memory and then usually save it, while the battle plan lives in
 * plain members and is not saved. A battle runs from SetPrebattleData, which stores its id and
 * drops, to SettleBattle, which completes the rewards in the battle data, builds the record from
 * it and passes that to the battle service. Daily mission kill counts are fed from the same battle
 * data.
 */
#include "data/BattleModel.h"

#include <algorithm>
#include <map>

#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "config/SpecialAttr.h"
#include "config/StageConfig.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/ModelEvents.h"
#include "data/ModelSeams.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "foundation/GameContext.h"

using PrstData::StageRecord;
using Veltrane::Data::ItemType;
using Veltrane::Data::ItemUtil;

namespace {
// IsGuideBattle and IsFirstStage compare the selected stage with this id, so the guide battle is
// recognised by selection and not by a stage record.
constexpr int32_t kGuideStageId = 10000;

}  // namespace

// Pairs each collaborator with the member that receives it. modelData is absent here because Init
// sets it from its argument.
void BattleModel::DeclareInjection(InjectionTable<BattleModel>& t) {
    t.Inject<StageConfig>("stageConfig", &BattleModel::stageConfig);
    t.Inject<ActivityConfig>("activityConfig", &BattleModel::activityConfig);
    t.Inject<QVConfig::GemConfig>("gemConfig", &BattleModel::gemConfig);
    t.Inject<BaseConfig>("baseConfig", &BattleModel::baseConfig);
    t.Inject<IModelProxy>("modelProxy", &BattleModel::modelProxy);
    t.Inject<CommonModel>("commonModel", &BattleModel::commonModel);
    t.Inject<ITowerModel>("towerModel", &BattleModel::towerModel);
    t.Inject<IActorModel>("actorModel", &BattleModel::actorModel);
    t.Inject<EquipModel>("equipModel", &BattleModel::equipModel);
    t.Inject<GemModel>("gemModel", &BattleModel::gemModel);
}

// The record parts are fetched once and held as shared pointers, so later methods edit these same
// objects in place. The hub is stored before the parts are requested.
void BattleModel::Init(std::shared_ptr<ModelData> hub) {
    modelData = std::move(hub);
    corePrstData = GetRecordPart<PrstData::CorePrstData>(PrstDataKey::CORE);
    stagePrstData = GetRecordPart<PrstData::StagePrstData>(PrstDataKey::STAGE);
    offlinePrstData = GetRecordPart<PrstData::OfflinePrstData>(PrstDataKey::OFFLINE);
    battlingPrstData = GetRecordPart<PrstData::BattlingPrstData>(PrstDataKey::BATTLING);
    infBattlingPrstData = GetRecordPart<PrstData::InfBattlingPrstData>(PrstDataKey::INFBATTLING);
    GameContext::Resolve(this);
}

// ---- resumable battle ----

bool BattleModel::HasBattlingStage() const {
    return infBattlingPrstData->IsValid() || battlingPrstData->IsValid();
}

// The infinite battle wins when both records are valid. When neither is valid the ordinary record
// is still returned, so callers ask HasBattlingStage first. The reference is to the live record,
// and changes made through it are stored only by a later Save.
PrstData::BattlingPrstData& BattleModel::GetBattlingData() const {
    if (infBattlingPrstData->IsValid()) return *infBattlingPrstData;
    return *battlingPrstData;
}

void BattleModel::SetBattlingData(const PrstData::BattlingPrstData& newData) {
    // The target is chosen by the object's dynamic type, so an infinite record passed through the
    // base reference still reaches the infinite slot with its own fields. The copy goes through
    // JSON into the existing object, which keeps the shared pointers and references to it valid.
    // The other slot is left as it was.
    if (const auto* inf = dynamic_cast<const PrstData::InfBattlingPrstData*>(&newData)) {
        engine::json::FromJsonOverwrite(engine::json::ToJson(*inf), *infBattlingPrstData);
        infBattlingPrstData->Save();
    } else {
        engine::json::FromJsonOverwrite(engine::json::ToJson(newData), *battlingPrstData);
        battlingPrstData->Save();
    }
}

// Both slots are emptied together, so no leftover infinite record can take precedence later.
// Without isAutoSave only memory changes, and the stored copies stay until something saves them.
void BattleModel::ClearBattlingStage(bool isAutoSave) {
    battlingPrstData->Clear();
    infBattlingPrstData->Clear();
    if (isAutoSave) {
        battlingPrstData->Save();
        infBattlingPrstData->Save();
    }
}

// Drops a stored battle that can't be continued. Data with ver 1 or lower is cleared whatever the
// stage. Stages that are neither main nor daily are kept without a table check, and the rest must
// still have a row and a wave left to play.
void BattleModel::CheckBattlingPrstData() {
    if (!HasBattlingStage()) return;
    const PrstData::BattlingPrstData& data = GetBattlingData();
    bool keep = false;
    if (data.ver > 1) {
        const bool main = StageConfig::IsMainStage(data.stageId);
        const bool daily = StageConfig::IsDailyStage(data.stageId);
        if (!main && !daily) {
            keep = true;
        } else {
            // A stored stage the tables no longer hold cannot be resumed.
            const auto& rows = main ? stageConfig->stageDic : stageConfig->dailyStageDic;
            const auto found = rows.find(data.stageId);
            const auto row = found == rows.end() ? nullptr : found->second;
            // A missing row or wave list counts as 0 waves, which makes the test below fail for
            // any index from 0 up. With 5 waves the limit is 3: a battle saved at index 3 is kept,
            // and one at index 4, the last wave, is cleared.
            const int32_t waveCount = row && row->waveId ? static_cast<int32_t>(row->waveId->size()) : 0;
            keep = row != nullptr && data.waveIndex <= waveCount - 2;
        }
    }
    if (!keep) ClearBattlingStage(true);
}

// ---- stage records ----

std::optional<StageRecord> BattleModel::GetStageRecord(int32_t stageID) const {
    return stagePrstData->GetStageRecord(stageID);
}
int32_t BattleModel::GetStageRecordCount() const {
    return static_cast<int32_t>(stagePrstData->records.size());
}

// Answers 0 when no stage of this mode is finished. GetLastUnlockStageId relies on that 0 to find
// where a chain of stages starts.
int32_t BattleModel::GetTopFinishedStageId(StageMode stageMode) const {
    int32_t top = 0;
    for (const StageRecord& r : stagePrstData->records)
        if (r.isFinished && r.stageMode() == stageMode) top = std::max(top, r.stageID);
    return top;
}

int32_t BattleModel::GetTopStageRecordId(StageMode stageMode) const {
    int32_t top = 0;
    for (const StageRecord& r : stagePrstData->records)
        if (r.stageMode() == stageMode) top = std::max(top, r.stageID);
    return top;
}

// Finds the stage that follows the highest finished one by looking for the row whose prevID names
// it. If 10003 is the top and row 10004 has prevID 10003, the answer is 10004. With no such row
// the top itself is returned, so at the end of the chain the result is a stage already finished.
int32_t BattleModel::GetLastUnlockStageId(StageMode stageMode) const {
    const int32_t top = GetTopFinishedStageId(stageMode);
    // With no hidden stage finished, top is 0 and says nothing about the hidden chain. The entry
    // is instead the first hidden row in table order whose prevID is at most 19999. If there is
    // none, the general search below still runs with 0.
    if (stageMode == StageMode::Hidden && top == 0) {
        for (const auto& [id, row] : stageConfig->stageDic)
            if (row && row->levelMode() == StageMode::Hidden && row->prevID <= 19999) return id;
    }
    for (const auto& [id, row] : stageConfig->stageDic)
        if (row && row->prevID == top) return id;
    return top;
}

bool BattleModel::IsStageFinished(int32_t stageID) const {
    auto record = GetStageRecord(stageID);
    return record && record->isFinished;
}
bool BattleModel::IsStageFinishedByIndex(int32_t stageIndex) const {
    return IsStageFinished(stageConfig->GetStageIdByIndex(stageIndex));
}
bool BattleModel::IsStageSettled(int32_t stageID) const {
    auto record = GetStageRecord(stageID);
    return record && record->isSettled;
}

int32_t BattleModel::SetStageRecord(const StageRecord& record, bool saveNow) {
    int32_t result = 0;
    // The pointer refers into the records vector. The push_back below happens only when it is
    // null, so it can't be left dangling by a reallocation.
    StageRecord* stored = PrstDataUtil::GetClassRecord(stagePrstData->records, record.stageID);
    if (stored == nullptr) {
        stagePrstData->records.push_back(record);
        result = record.isFinished ? record.stageID : 0;
    } else {
        // Progress only ever improves: flags are or-ed, highs take the larger value and
        // damagedLowest the smaller. A stored unfinished record with waveHighest 7 merged with a
        // finished one at 5 becomes finished, keeps 7 and returns the stage id; merging the same
        // record again returns 0. Starting from a copy of the stored record preserves the fields
        // not listed here, and a new field needs its own merge line or incoming values are lost.
        StageRecord merged = *stored;
        result = !stored->isFinished && record.isFinished ? record.stageID : 0;
        merged.isFinished = stored->isFinished || record.isFinished;
        merged.enemyDestroyedHighest = std::max(stored->enemyDestroyedHighest, record.enemyDestroyedHighest);
        merged.damagedLowest = std::min(stored->damagedLowest, record.damagedLowest);
        merged.waveHighest = std::max(stored->waveHighest, record.waveHighest);
        merged.allPeopleRescued = stored->allPeopleRescued || record.allPeopleRescued;
        merged.topStarRating = std::max(stored->topStarRating, record.topStarRating);
        merged.isSettled = stored->isSettled || record.isSettled;
        *stored = merged;
    }
    if (saveNow) stagePrstData->Save();
    // Listeners are notified on every call, even when the merge changed nothing or saveNow is
    // false.
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess);
    return result;
}

// Only the records go; the selected stages and the guide plan stay. No change event is raised.
// IsFirstStage turns true afterwards unless the guide stage is selected.
void BattleModel::ClearAllStageRecords() {
    stagePrstData->records.clear();
    stagePrstData->Save();
}
void BattleModel::SaveStagePrstData() { stagePrstData->Save(); }

int32_t BattleModel::SelectedStageID() const { return stagePrstData->selectedStageID; }
void BattleModel::SetSelectedStageID(int32_t value) {
    if (stagePrstData->selectedStageID == value) return;
    stagePrstData->selectedStageID = value;
    stagePrstData->Save();
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::CORE);
}
int32_t BattleModel::SelectedEliteStageID() const { return stagePrstData->selectedEliteStageID; }
void BattleModel::SetSelectedEliteStageID(int32_t value) {
    if (stagePrstData->selectedEliteStageID == value) return;
    stagePrstData->selectedEliteStageID = value;
    stagePrstData->Save();
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::CORE);
}
bool BattleModel::IsGuideBattle() const { return SelectedStageID() == kGuideStageId; }
// The guide stage is excluded explicitly, because the record list can be empty during the guide
// battle too.
bool BattleModel::IsFirstStage() const {
    return SelectedStageID() != kGuideStageId && stagePrstData->records.empty();
}

// Stores the guide's plan with the stage data so that it outlives the run. The current battle's
// plan is not touched; that takes a call to SetPrebattleData with this info.
void BattleModel::SetGuidePrebattleInfoPrstData(const RmtUserData::PrebattleInfo& info) {
    stagePrstData->guidePrebattleInfo = info;
    stagePrstData->Save();
}
RmtUserData::PrebattleInfo BattleModel::GetGuidePrebattleInfoPrstData() const {
    return stagePrstData->guidePrebattleInfo;
}

// Id, drops and land drops are replaced together, so wave lookups never mix two battles.
// BuildStageInfo later copies stageBattleId into the settle record, so the plan must not be
// replaced before its battle is settled.
void BattleModel::SetPrebattleData(const RmtUserData::EnterBattleResult& result) {
    stageBattleId = result.battle_id;
    stageDropIds = result.drop_ids;
    stageLandDropData = result.land_drop_data;
}
void BattleModel::SetPrebattleData(const RmtUserData::EnterActivityResult& result) {
    stageBattleId = result.battle_id;
    stageDropIds = result.drop_ids;
    stageLandDropData = result.land_drop_data;
}
void BattleModel::SetPrebattleData(const RmtUserData::PrebattleInfo& info) {
    stageBattleId = info.battle_id;
    stageDropIds = info.drop_ids;
    stageLandDropData = info.land_drop_data;
}

// The pointer leads into stageDropIds and is good only until the next SetPrebattleData replaces
// that vector.
const std::vector<int32_t>* BattleModel::GetWaveDropIds(int32_t waveIndex) const {
    if (waveIndex < 0 || waveIndex >= static_cast<int32_t>(stageDropIds.size())) return nullptr;
    return &stageDropIds[static_cast<size_t>(waveIndex)].v;
}
const std::vector<RmtUserData::LandDropItemData>* BattleModel::GetWaveLandDropItemsData(
    int32_t waveIndex) const {
    if (waveIndex < 0 || waveIndex >= static_cast<int32_t>(stageLandDropData.size())) return nullptr;
    return &stageLandDropData[static_cast<size_t>(waveIndex)].w;
}

// ---- offline queue ----

int32_t BattleModel::AddToBundles(std::vector<QVConfig::ItemBundle>& bundles, int32_t itemType,
                                  int32_t count) {
    // Keeps one bundle per item type and returns the new total: adding 2 to a bundle holding 3
    // returns 5. A type seen for the first time gets its own bundle, which is what lets CountOf
    // stop at its first match.
    for (auto& bundle : bundles) {
        if (bundle.itemType == itemType) return bundle.itemCount += count;
    }
    bundles.emplace_back(itemType, count);
    return count;
}
int32_t BattleModel::CountOf(const std::vector<QVConfig::ItemBundle>& bundles, int32_t itemType) {
    for (const auto& bundle : bundles)
        if (bundle.itemType == itemType) return bundle.itemCount;
    return 0;
}

bool BattleModel::IsOfflineDataCleared() const { return offlinePrstData->IsCleared(); }
// Hands out the live queue, so a caller that edits it has to get the offline record saved as well.
std::vector<RmtUserData::BattleSettleStageInfo>& BattleModel::GetOfflineBattleStageInfos() const {
    return offlinePrstData->battleStages;
}
std::vector<int32_t> BattleModel::UnacknowledgedSettleStageIds() const {
    std::vector<int32_t> ids;
    ids.reserve(offlinePrstData->battleStages.size());
    for (const RmtUserData::BattleSettleStageInfo& stage : offlinePrstData->battleStages)
        ids.push_back(stage.stage_id);
    return ids;
}
// Appending at the back keeps the queue in the order the battles were settled, and
// CombinBattleSettleInfo passes that order on.
void BattleModel::AddOfflineBattleStageInfo(const RmtUserData::BattleSettleStageInfo& info) {
    offlinePrstData->battleStages.push_back(info);
    offlinePrstData->Save();
}
int32_t BattleModel::GetOfflineUnclearedConsume(int32_t itemType) const {
    return CountOf(offlinePrstData->unclearedConsumeItems, itemType);
}
void BattleModel::AddOfflineUnclearedConsume(int32_t itemType, int32_t count) {
    AddToBundles(offlinePrstData->unclearedConsumeItems, itemType, count);
    offlinePrstData->Save();
}
std::vector<int32_t> BattleModel::OfflineUnclearedPlayerUpdData() const {
    return offlinePrstData->unclearedPlayerUpdData;
}
std::vector<QVConfig::ItemBundle>& BattleModel::OfflineUnclearedPlayerUpdReward() const {
    return offlinePrstData->unclearedPlayerUpdReward;
}
int32_t BattleModel::GetOfflineUnclearedPlayerUpdReward(int32_t itemType) const {
    return CountOf(offlinePrstData->unclearedPlayerUpdReward, itemType);
}
void BattleModel::AddOfflineUnclearedPlayerUpdReward(int32_t itemType, int32_t count,
                                                     const std::vector<int32_t>& playerUpgData) {
    AddToBundles(offlinePrstData->unclearedPlayerUpdReward, itemType, count);
    auto& levels = offlinePrstData->unclearedPlayerUpdData;
    // The two values are merged into one span covering all the pending upgrades: [3, 4] followed
    // by [4, 6] becomes [3, 6]. Fewer than two stored values means there is no span yet, so the
    // new data is taken whole. Incoming data that is too short leaves the span alone, though its
    // reward has already been added.
    if (levels.size() < 2) {
        levels = playerUpgData;
    } else if (playerUpgData.size() >= 2) {
        levels[0] = std::min(levels[0], playerUpgData[0]);
        levels[1] = std::max(levels[1], playerUpgData[1]);
    }
    offlinePrstData->Save();
}
void BattleModel::ClearOfflineBattleInfo() {
    offlinePrstData->Clear();
    offlinePrstData->Save();
}

// Builds one message from everything still queued plus the battle just finished, which goes last.
// The queue is copied and not emptied, so its entries remain until ClearOfflineBattleInfo or an
// edit through the live reference removes them.
RmtUserData::BattleSettleInfo BattleModel::CombinBattleSettleInfo(
    const RmtUserData::BattleSettleStageInfo& stageSettleInfo) const {
    RmtUserData::BattleSettleInfo info;
    info.battle_stages = offlinePrstData->battleStages;
    // An info without a positive stage id adds nothing, so a default one yields a message holding
    // only the queue.
    if (stageSettleInfo.stage_id > 0) info.battle_stages.push_back(stageSettleInfo);
    info.player_lv_upg = offlinePrstData->unclearedPlayerUpdData;
    info.player_upgrade_reward.FromItemBundlesOverwrite(offlinePrstData->unclearedPlayerUpdReward);
    info.consumed_energy = GetOfflineUnclearedConsume(static_cast<int32_t>(ItemType::Energy));
    info.consumed_diamond = GetOfflineUnclearedConsume(static_cast<int32_t>(ItemType::Diamond));
    return info;
}

void BattleModel::EnterBattle(int32_t stageId) { BattleService::GetInstance().EnterBattle(stageId); }
void BattleModel::ConsumeDiamondInBattle(int32_t count) {
    BattleService::GetInstance().ConsumeDiamondInBattle(count);
}
void BattleModel::ConsumeEnergyForStage(int32_t count) {
    BattleService::GetInstance().ConsumeEnergyForStage(count);
}
void BattleModel::VerifyUnclearedOfflineData() { BattleService::GetInstance().VerifyUnclearedOfflineData(); }

// ---- settle ----

void BattleModel::SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) {
    using StageType = StageData::StageType;
    // Rewards have to be completed in this switch, because BuildStageInfo afterwards reads them
    // from battleData. Tower and WorldBoss return early and never reach the battle service; a
    // tower battle still counts its shoot-downs, a world boss battle does not.
    switch (battleData.currStageType()) {
        case StageType::Normal: {
            SpecialAttr attrs;
            // Without a player unit in the battle, the attributes are gathered from the actor in
            // use and the equipment the battle recorded. Otherwise the unit supplies its own.
            if (!battleData.HasCurrPlayer()) {
                const int32_t actorId = actorModel->GetUsedActorId();
                actorModel->AddToUnitSpecialAttr(actorId, battleData.usedEquipData(), attrs);
            } else {
                battleData.AddCurrPlayerSpecialAttr(attrs);
            }
            if (attrs.bsStarBonusP > 0.0f) {
                const float bonus =
                    attrs.bsStarBonusP * static_cast<float>(battleData.ItemCount(ItemType::Star));
                // The cast drops the fraction: a bonus rate of 0.25 on 10 stars gives 2.5 and adds
                // 2.
                battleData.AddItem(ItemType::Star, static_cast<int32_t>(bonus));
            }
            if (auto controller = FindSeam<IGameController>())
                controller->HandleGuideForSettleBattle(battleData);
            break;
        }
        case StageType::Infinite:
            battleData.CalcInfiniteReward();
            break;
        case StageType::Tower:
            if (isVictory) {
                // Keys count down from -1, so three rewards land on -1, -2 and -3, each in an
                // entry of its own and apart from any non-negative keys.
                int32_t key = -1;
                for (const auto& reward : towerModel->GetCurrentTowerDefRewardsAsCSItemDropBundleArray())
                    battleData.battleIDBDic()[key--] = reward;
            }
            CountShootDowns(battleData);
            return;
        case StageType::WorldBoss:
            return;
    }
    BattleService::GetInstance().SettleBattleStage(BuildStageInfo(battleData, isVictory, appointedStageId));
    CountShootDowns(battleData);
}

RmtUserData::BattleSettleStageInfo BattleModel::BuildStageInfo(IBattleData& battleData, bool isVictory,
                                                               int32_t appointedStageId) const {
    RmtUserData::BattleSettleStageInfo info;
    for (const auto& [key, drop] : battleData.battleIDBDic()) {
        if (drop.isItem()) {
            const int32_t type = drop.safeItemType();
            // Abstract items are left out of acquired_items. Player experience is sent separately,
            // through acquired_exp below.
            if (!ItemUtil::IsAbstractItem(type))
                info.acquired_items.SetItem(ItemUtil::TypeToKey(type), drop.itemCount);
        } else if (drop.isEquip()) {
            // Each copy becomes an entity of its own, so a drop with equipCount 3 sends three
            // comps.
            for (int32_t i = 0; i < drop.equipCount; ++i) {
                try {
                    info.acquired_equip_comps.push_back(RmtUserData::EquipComp::FromCompEntity(
                        equipModel->GenerateEquipEntity(drop.equipId, drop.equipLv, drop.equipGr)));
                } catch (const std::exception& e) {
                    engine::Debug::LogError("The settle leaves out equipment drop " +
                                            std::to_string(drop.equipId) + ": " + e.what());
                    // Leaves only the loop over copies. Copies already made stay in the record and
                    // the remaining drops are still processed, so one bad entry does not cost the
                    // player the whole settlement.
                    break;
                }
            }
        } else if (drop.isGem() && drop.gemCount > 0) {
            const auto def = gemConfig->GetGemDefById(drop.gemId);
            if (!def) {
                engine::Debug::LogError("The settle leaves out gem drop " + std::to_string(drop.gemId) +
                                        ": the gem table has no such gem.");
                // Moves on to the next drop, as this is still the outer loop. The definition is
                // needed because gems are generated from type and level, not from the id.
                continue;
            }
            for (int32_t i = 0; i < drop.gemCount; ++i) {
                const auto gem = gemModel->GenerateGemEntity(def->type, def->level);
                if (!gem) break;
                RmtUserData::GemComp comp = RmtUserData::GemComp::FromEntity(*gem);
                // The comp is sent with slot 0 whatever FromEntity filled in.
                comp.slotId = 0;
                info.acquired_gem_comps.push_back(comp);
            }
        }
        // Fighters, pilots, pilot pieces and equipment materials are not sent.
    }
    info.battle_id = stageBattleId;
    info.stage_id = appointedStageId == -1 ? battleData.currStageId() : appointedStageId;
    // The wave index starts at 0, so at index 4 a victory reports 5 passed waves, while a defeat
    // reports 4 because the current wave was not completed.
    info.passed_wave_count = isVictory ? battleData.currWaveIndex() + 1 : battleData.currWaveIndex();
    info.acquired_exp = battleData.ItemCount(ItemType::PlayerExp);
    info.is_victory = isVictory;
    info.stage_tmpl = battleData.currStageConf();
    info.inf_stage_tmpl = battleData.currInfStageConf();
    return info;
}

void BattleModel::CountShootDowns(const IBattleData& battleData) {
    // Repeated ids become a count per unit: 7, 7, 9 turns into 7 twice and 9 once. The mission
    // model is called even when nothing was destroyed.
    std::map<int32_t, int32_t> counts;
    for (int32_t unitId : battleData.destroyBattleUnitIdList()) ++counts[unitId];
    modelProxy->GetDailyMissionModel()->DailyMissionShootDown(counts);
}
