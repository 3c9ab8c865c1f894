/*
 * Sends stage entries, battle spending and settlements to the game server and applies the replies
 * to the models. Each send builds a post record, hands it to RmtRequest with a success and an
 * error callback, and files the record under the returned handle, where the callback looks it up.
 * Spending and settling change the local models before the request goes out, while a stage entry
 * changes nothing until its reply. Settlements also go through the battle model's offline queue,
 * which is filled before the send and read back to build the request. The rest of the game learns
 * of changes through the events of the model proxy, raised after the models are updated.
 */
#include "data/BattleServiceRmt.h"

#include <any>
#include <string>

#include "config/ActivityConfig.h"
#include "config/ItemType.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "data/IScriptCall.h"
#include "data/ModelData.h"
#include "data/ModelEvents.h"
#include "data/PostDataExt.h"
#include "data/PrstDataUtil.h"
#include "data/RmtRequest.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/SystemInfo.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr int32_t kItemDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
constexpr int32_t kItemEnergy = static_cast<int32_t>(Veltrane::Data::ItemType::Energy);
constexpr int32_t kOutputStageFinish = 0;
constexpr int32_t kDiamondOutputStageFinish = 15;
constexpr const char* kPiggyBankModel = "PiggyBankModel";

}  // namespace

// Shared ownership is required, not a convenience: each send passes shared_from_this(), which
// fails on an object that no shared_ptr owns.
std::shared_ptr<BattleService> BattleService::CreateInstance() {
    return std::make_shared<BattleServiceRmt>();
}

BattleServiceRmt::BattleServiceRmt(Models models) : m(std::move(models)) {}

// Fills only the empty slots, so models given to the constructor are kept, and a model missing on
// one call is looked up again on the next. All six must be present for true, even when the caller
// needs just one of them.
bool BattleServiceRmt::Resolve() {
    if (!m.battleModel) m.battleModel = FindSeam<BattleModel>();
    if (!m.modelProxy) m.modelProxy = FindSeam<IModelProxy>();
    if (!m.commonModel) m.commonModel = FindSeam<CommonModel>();
    if (!m.equipModel) m.equipModel = FindSeam<EquipModel>();
    if (!m.fighterModel) m.fighterModel = FindSeam<FighterModel>();
    if (!m.gemModel) m.gemModel = FindSeam<GemModel>();
    if (m.battleModel && m.modelProxy && m.commonModel && m.equipModel && m.fighterModel && m.gemModel)
        return true;
    engine::Debug::LogError("A battle request or answer found no battle model to take it.");
    return false;
}

// Needs no models, because nothing changes locally here. The cost is taken in
// OnEnterBattleSuccess, from the list the server returns.
void BattleServiceRmt::EnterBattle(int32_t stageId) {
    PostData::EnterBattle record;
    record.opType = std::string(PostData::OP_ENTER_BATTLE);
    record.stage_id = stageId;
    const int32_t handle = RmtRequest::Send(
        shared_from_this(), PostDataExt::Build(record), &BattleServiceRmt::OnEnterBattleSuccess,
        &BattleServiceRmt::OnEnterBattleError, RmtRequest::Unflagged(true));
    // The handle is known only once Send returns, and the record may be moved because Build has
    // already read it.
    enterBattleDic[handle] = std::move(record);
}

void BattleServiceRmt::ConsumeDiamondInBattle(int32_t count) { Consume(kItemDiamond, count); }
void BattleServiceRmt::ConsumeEnergyForStage(int32_t count) { Consume(kItemEnergy, count); }

// Any type other than the diamond is counted as energy, so a third item type would need its own
// branch. With 50 diamonds and a count of 20, the local count becomes 30, and the record sent
// carries the 20 spent, not the 30 left.
void BattleServiceRmt::Consume(int32_t itemType, int32_t count) {
    if (!Resolve()) return;
    // The battle goes on at once: the local count drops before the server hears of it.
    if (itemType == kItemDiamond) {
        m.commonModel->SetDiamondCount(m.commonModel->DiamondCount() - count);
        // Raised after the new count is set, so that a listener reading the model sees the lowered
        // figure.
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    } else {
        m.commonModel->SetEnergyCount(m.commonModel->EnergyCount() - count);
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::Energy);
    }
    PostData::ConsumeItem record;
    record.opType = std::string(PostData::OP_CONSUME_ITEM);
    record.item_type = itemType;
    record.consumed_count = count;
    const int32_t handle = RmtRequest::Send(
        shared_from_this(), PostDataExt::Build(record), &BattleServiceRmt::OnConsumeItemSuccess,
        &BattleServiceRmt::OnConsumeItemError, RmtRequest::Unflagged(false));
    consumeItemDic[handle] = std::move(record);
}

// Uses the models without checking them, so the caller must have had true from Resolve. Each kind
// of reward is stored before its event is raised.
void BattleServiceRmt::ApplyLocalRewards(const RmtUserData::BattleSettleStageInfo& info) {
    // Only a won stage can count towards an activity, and only if the configuration maps the stage
    // to one.
    if (info.is_victory && m.battleModel->activityConfig) {
        int32_t activityId = 0;
        if (m.battleModel->activityConfig->GetActivityIdFromStageId(info.stage_id, activityId)) {
            if (auto hub = PrstDataUtil::GetModelData()) hub->SetActivityCompleteCount(activityId);
            m.modelProxy->onActivityInfosChanged().Invoke();
        }
    }
    PrstDataUtil::AddItemDataToLocal(info.acquired_items, *m.commonModel);
    m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    for (const RmtUserData::EquipComp& comp : info.acquired_equip_comps)
        m.equipModel->AcquireEquipEntity(m.equipModel->GenerateEquipEntity(comp.comp_id, comp.lv, comp.gr));
    if (!info.acquired_equip_comps.empty())
        m.modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
    // A component for which no gem can be generated is skipped. The test below therefore looks at
    // the gems actually made, not at the list received, and a settle that yields none raises no
    // gem event.
    std::vector<GemData::GemEntity> gems;
    for (const RmtUserData::GemComp& comp : info.acquired_gem_comps)
        if (auto gem = m.gemModel->GenerateGemEntity(comp.type, comp.level, comp.uuid)) gems.push_back(*gem);
    if (!gems.empty()) {
        m.gemModel->AquireGems(gems);
        m.modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::Owned);
    }
    m.commonModel->IncreaseExp(info.acquired_exp);
    PrstData::StageRecord record;
    record.stageID = info.stage_id;
    // Finished means that every wave of the stage's template was passed: with 10 waves, 10 passed
    // is finished and 9 is not. Without a template or a wave list the stage counts as unfinished,
    // and is_victory plays no part.
    record.isFinished = info.stage_tmpl && info.stage_tmpl->waveId &&
                        info.passed_wave_count >= static_cast<int32_t>(info.stage_tmpl->waveId->size());
    record.waveHighest = info.passed_wave_count;
    record.isSettled = true;
    m.battleModel->SetStageRecord(record, true);
    // One combined event, raised last, covers both the experience and the stage record set above.
    m.modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess |
                                             CoreDataChangeFlag::PlayerExp | CoreDataChangeFlag::PlayerLevel);
}

// The order matters: rewards first, then the queue, then the request, since SendVerify builds its
// record from the queue and not from its argument alone. If a model is missing, nothing is
// applied, queued or sent.
void BattleServiceRmt::SettleBattleStage(const RmtUserData::BattleSettleStageInfo& stageSettleInfo) {
    if (!Resolve()) return;
    ApplyLocalRewards(stageSettleInfo);
    // Written ahead: the stage is in the stored queue before the request exists, so no ending of the
    // exchange (refusal, network failure, a stopped program) can lose it.
    m.battleModel->AddOfflineBattleStageInfo(stageSettleInfo);
    SendVerify(stageSettleInfo, true);
}

// Sends an empty current stage with the flag off, so the record's battle results come from the
// queue alone.
void BattleServiceRmt::VerifyUnclearedOfflineData() {
    if (!Resolve()) return;
    SendVerify({}, false);
}

// Relies on the Resolve check in both callers. The record holds the whole queue in battleInfo and,
// separately, the stage just fought in curr_battle_stage.
void BattleServiceRmt::SendVerify(const RmtUserData::BattleSettleStageInfo& currentStage,
                                  bool byCurrentBattle) {
    PostData::VerifyBattle record;
    record.opType = std::string(PostData::OP_VERIFY_BATTLE);
    record.timeZone = CommonModel::GetLocalTimeZone();
    record.os = CurrentAppData().GetOS();
    record.device = engine::SystemInfo::deviceModel();
    record.version = engine::Application::version();
    // The current stage is already the queue's last entry.
    record.battleInfo = m.battleModel->CombinBattleSettleInfo({});
    record.curr_battle_stage = currentStage;
    record.by_curr_battle = byCurrentBattle;
    // Settlements are the only requests here that use the front variant; entries and spending go
    // out with the plain one.
    const int32_t handle = RmtRequest::Send(
        shared_from_this(), PostDataExt::Build(record), &BattleServiceRmt::OnVerifyBattleSuccess,
        &BattleServiceRmt::OnVerifyBattleError, RmtRequest::UnflaggedAtFront());
    verifyBattleDic[handle] = std::move(record);
    // Stays raised while the exchange runs; both verify callbacks lower it.
    m.battleModel->IsBattleVerifying = true;
}

// TakePending removes the record, so a second reply under the same handle finds nothing and the
// cost is not charged twice.
void BattleServiceRmt::OnEnterBattleSuccess(int32_t handle, const RmtUserData::EnterBattleResult& result) {
    const auto pending = RmtRequest::TakePending(enterBattleDic, handle);
    if (!pending || !Resolve()) return;
    m.commonModel->ConsumeItem(result.cost_items.ToItemBundles());
    m.battleModel->SetPrebattleData(result);
    // Comes last, so that listeners find the cost already paid and the prebattle data in place.
    m.modelProxy->onEnterBattleResponded().Invoke(pending->stage_id, true);
}

void BattleServiceRmt::OnEnterBattleError(int32_t handle, const Service::ServiceError& error) {
    const auto pending = enterBattleDic.find(handle);
    if (pending == enterBattleDic.end()) return;
    // Copied out first, because ProcessCommonRequestError erases the map entry and leaves the
    // iterator invalid, while the event below still needs the stage.
    const int32_t stageId = pending->second.stage_id;
    ProcessCommonRequestError(enterBattleDic, handle, error);
    if (Resolve()) m.modelProxy->onEnterBattleResponded().Invoke(stageId, false);
}

void BattleServiceRmt::OnConsumeItemSuccess(int32_t handle, const RmtUserData::ConsumeItemResult& result) {
    const auto pending = RmtRequest::TakePending(consumeItemDic, handle);
    // A result of zero or less leaves the local counts as Consume set them; otherwise the items
    // carried by the reply are synced into the common model.
    if (!pending || result.consumed_result <= 0 || !Resolve()) return;
    RmtRequest::SyncCarriedItems(result.current_items, *m.commonModel, PostData::OP_CONSUME_ITEM);
}

void BattleServiceRmt::OnConsumeItemError(int32_t handle, const Service::ServiceError& error) {
    const auto pending = consumeItemDic.find(handle);
    if (pending == consumeItemDic.end()) return;
    // The amount stays spent locally; the next settle reports it.
    if (Resolve())
        m.battleModel->AddOfflineUnclearedConsume(pending->second.item_type, pending->second.consumed_count);
    // Must follow the block above, which still reads the amount through the iterator that this
    // call invalidates.
    ProcessCommonRequestError(consumeItemDic, handle, error);
}

void BattleServiceRmt::OnVerifyBattleSuccess(int32_t handle, const RmtUserData::VerifyBattleResult& result) {
    if (!Resolve()) return;
    m.battleModel->ClearOfflineBattleInfo();
    const auto pending = RmtRequest::TakePending(verifyBattleDic, handle);
    if (pending) {
        // Counts the stages that were sent, taken from the pending record because the queue has
        // just been emptied. A settle that carried two older stages and the current one
        // acknowledges three.
        m.battleModel->CountAcknowledgedSettles(
            static_cast<int32_t>(pending->battleInfo.battle_stages.size()));
        // What was sent and what the server took of it: the tester's line of the settlement's round trip.
        std::string sent, verified;
        // A won stage 12 with 8 waves passed reads as "12 (won, 8 waves)"; further stages follow
        // after a comma.
        for (const auto& stage : pending->battleInfo.battle_stages)
            sent += (sent.empty() ? "" : ", ") + std::to_string(stage.stage_id) +
                    (stage.is_victory ? " (won, " : " (lost, ") + std::to_string(stage.passed_wave_count) +
                    " waves)";
        for (int32_t id : result.verified_stage_ids)
            verified += (verified.empty() ? "" : ", ") + std::to_string(id);
        engine::Debug::Log("[battle] settlement sent: " + sent + "; the server verified " +
                           (verified.empty() ? "none" : verified) + " (state " +
                           std::to_string(result.offlineBattleVerifiedState) + ")");
        // All the models are synced from the server's data before the first event below is raised,
        // so a listener to one event cannot read another model that is still out of date.
        const RmtUserData::VerifiedData& data = result.verifiedData;
        PrstDataUtil::SyncCoreData(data.airCoreData, *m.commonModel, *m.fighterModel, *m.battleModel, false);
        PrstDataUtil::SyncItemData(data.airItemData, *m.commonModel);
        PrstDataUtil::SyncEquipData(data.airEquipData, *m.equipModel, false);
        PrstDataUtil::SyncGemData(data.airGemData, *m.gemModel);
        // The scripts' pilot model takes the server's pilot records with the flag and the model itself, as
        // after the login; without them its sync indexes nothing and the settlement's answer is lost.
        PrstDataUtil::SyncActorData(data.airActorData, false, FindSeam<IActorModel>());
        if (auto scripts = FindSeam<IScriptCall>()) {
            // std::any keeps the exact type of airPiggyBankData, so the receiver has to cast to
            // that same type.
            scripts->CallMethod(kPiggyBankModel, std::string(IScriptCall::kRefreshData),
                                {std::any(data.airPiggyBankData)});
        }
        m.modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::StageProcess |
                                                 CoreDataChangeFlag::PlayerExp |
                                                 CoreDataChangeFlag::PlayerLevel);
        m.modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
        m.modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
        m.modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::Owned);
        m.modelProxy->onActorDataChanged().Invoke(ActorDataChangeFlag::All);
        if (auto analytics = FindSeam<IPlayerDataAnalytics>()) {
            // A negative state is reported together with the settlement exactly as it was sent,
            // which is why the pending record is kept until the reply.
            if (result.offlineBattleVerifiedState < 0)
                analytics->TrackBattleCheat(
                    result.offlineBattleVerifiedState,
                    PostDataExt::FormatItemDataJson(engine::json::ToJson(pending->battleInfo)));
            analytics->TrackItemOutputByItemData(kOutputStageFinish, result.got_items);
            // Diamonds get a report of their own, only when some were won, with the verified
            // stages joined without spaces: 101 and 102 become "101,102".
            if (const int32_t diamonds = result.got_items.Item("item_diamond"); diamonds > 0) {
                std::string stages;
                for (int32_t id : result.verified_stage_ids)
                    stages += (stages.empty() ? "" : ",") + std::to_string(id);
                analytics->TrackDiamondOutput(kDiamondOutputStageFinish, diamonds, stages);
            }
            if (!result.got_gems.empty()) analytics->TrackGemOutput(kOutputStageFinish, result.got_gems);
        }
    }
    // Lowered after the syncs and events, and also when the handle was no longer pending.
    m.battleModel->IsBattleVerifying = false;
}

void BattleServiceRmt::OnVerifyBattleError(int32_t handle, const Service::ServiceError& error) {
    const auto pending = verifyBattleDic.find(handle);
    // An error for a handle no longer pending leaves the queue alone. The boundary itself still
    // keeps it: code 1000 holds the stages for a later attempt, 1001 drops them.
    if (pending != verifyBattleDic.end() && Resolve()) {
        // A code up to the boundary keeps the queue, which already holds the current stage; a code above
        // it means the server will never take these results.
        if (error.code > kKeepForLaterMaxCode) m.battleModel->ClearOfflineBattleInfo();
    }
    ProcessCommonRequestError(verifyBattleDic, handle, error);
    // Tests this one model instead of calling Resolve, because lowering the flag needs none of the
    // others.
    if (m.battleModel) m.battleModel->IsBattleVerifying = false;
}
