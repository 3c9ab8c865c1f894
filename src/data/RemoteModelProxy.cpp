/*
 * Sends the player's actions to the server and writes the replies into the local models. Send
 * queues a request and returns its handle; where a reply handler needs to know what was asked, the
 * posted record waits in a table under that handle. A typical handler takes its record out of the
 * table, stops if the server refused, syncs the models and then raises events, so that listeners
 * read the new state. The level-up reward runs the other way round: it is granted first and kept
 * as an offline reward if the request fails without a refusal. Settings skip the request and are
 * only stored and marked for a later save.
 */
#include "data/RemoteModelProxy.h"

#include <boost/json.hpp>
#include <string>
#include <utility>

#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/ModelData.h"
#include "data/PostDataExt.h"
#include "data/PrstDataUtil.h"
#include "data/RmtRequest.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "net/RemoteService.h"

namespace bj = boost::json;
using RmtUserData::TypeFlag;
using Service::ServiceError;

namespace {

constexpr int32_t kDiamondType = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
constexpr int32_t kEnergyType = static_cast<int32_t>(Veltrane::Data::ItemType::Energy);
// Codes from 1000 up are the server's refusals; below, the reward may still have reached the server.
constexpr int32_t kServerRefusalCodes = 1000;

void Analytics(const std::function<void(IPlayerDataAnalytics&)>& report) {
    // The seam is looked up at each call, so without a registered analytics object the report is
    // just skipped.
    if (const auto analytics = FindSeam<IPlayerDataAnalytics>()) report(*analytics);
}

template <class Record>
Record WithOp(std::string_view opType) {
    Record record;
    record.opType = std::string(opType);
    return record;
}

}  // namespace

template <class TResult>
int32_t RemoteModelProxy::Send(std::string body, Success<TResult> success, Failure failure, bool forceWait) {
    // The callbacks hold the proxy weakly, so a waiting request does not keep it alive. This needs
    // a proxy owned by a shared_ptr; otherwise the weak pointer is empty and the replies are
    // dropped.
    std::weak_ptr<RemoteModelProxy> self = weak_from_this();
    return RemoteService::RequestEnqueueWithResultText<TResult>(
        std::move(body),
        [self, success](int32_t h, const ResultWithText<TResult>& reply) {
            // The locked pointer keeps the proxy alive until the handler has returned, even if a
            // listener releases the last other reference.
            auto proxy = self.lock();
            if (!proxy) return;
            ReplyParts parts;
            boost::system::error_code ec;
            // The text is parsed a second time because the typed result cannot tell a missing list
            // from an empty one. The error code form does not throw on bad text; then object stays
            // null and both flags are false.
            const bj::value doc = bj::parse(reply.text, ec);
            const bj::object* object = ec ? nullptr : doc.if_object();
            // This tests the key alone, so an empty item set counts as present and is synced.
            parts.currentItems = object != nullptr && object->contains("current_items");
            parts.currentEquips = object != nullptr && object->contains("current_equip_comps");
            ((*proxy).*success)(h, reply.result, parts);
        },
        [self, failure](int32_t h, const ServiceError& e) {
            if (auto proxy = self.lock()) ((*proxy).*failure)(h, e);
        },
        forceWait);
}

CommonModel& RemoteModelProxy::Common() {
    // Looked up on first use and then kept. The CommonModel must be registered by that time, since
    // the result is dereferenced at once.
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    return *commonModel;
}

void RemoteModelProxy::SyncItems(const RmtUserData::ItemData& items, bool present, std::string_view reply) {
    // The sync replaces the local items, so running it on a missing member would overwrite them
    // with defaults. The handlers raise their item events in either case.
    if (!present) {
        engine::Debug::LogWarning(std::string(reply) +
                                  " came without its current items; the local items stay");
        return;
    }
    PrstDataUtil::SyncItemData(items, Common());
}

void RemoteModelProxy::SyncEquips(const std::vector<RmtUserData::EquipComp>& comps, bool present,
                                  std::string_view reply) {
    // Here too an empty but present list replaces the local equipment, while a missing one changes
    // nothing. A missing equip model takes the same way out.
    if (!present || !equipModel) {
        engine::Debug::LogWarning(std::string(reply) +
                                  " came without its current equipment; the local one stays");
        return;
    }
    PrstDataUtil::SyncEquipData(comps, *equipModel);
}

// Serves requests that keep no pending record, so a failure leaves nothing to tidy up.
void RemoteModelProxy::OnIgnoredFailure(int32_t, const ServiceError&) {}

// ---- stage reward ----

void RemoteModelProxy::CollectStageReward(int32_t stageRewardId, bool collectByRv) {
    auto record = WithOp<PostData::CollectStageReward>(PostData::OP_COLLECT_STAGE_REWARD);
    record.stage_reward_id = stageRewardId;
    record.collect_by_rv = collectByRv ? 1 : 0;
    const int32_t h = Send<RmtUserData::CollectStageRewardResult>(
        PostDataExt::Build(record), &RemoteModelProxy::OnStageRewardSucceeded,
        &RemoteModelProxy::OnStageRewardFailed, true);
    // The handle exists only once Send has returned, so the record is filed afterwards. The
    // success handler ignores a reply whose handle has no entry, which means replies must arrive
    // after this line has run.
    collStageRwdDic[h] = record;
    RemoteService::SetFlag(h, RmtRequest::kStateChangingFlag);
}

void RemoteModelProxy::OnStageRewardSucceeded(int32_t h, const RmtUserData::CollectStageRewardResult& r,
                                              const ReplyParts& parts) {
    const auto pending = collStageRwdDic.find(h);
    if (pending == collStageRwdDic.end()) return;
    // The reply is not asked whether a video was watched; that comes from the request and has to
    // be read before the erase invalidates the iterator.
    const bool byRv = pending->second.collect_by_rv > 0;
    collStageRwdDic.erase(pending);
    // A reply can arrive and still carry a refusal: zero or less ends here with the models
    // untouched and no event raised.
    if (r.collected_result <= 0) return;
    SyncItems(r.current_items, parts.currentItems, "The stage reward reply");
    onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Stored before the two events below, so listeners that read the reward id get the new one.
    modelData->SetStageRewardId(r.current_stage_reward_id);
    onCoreDataChanged().Invoke(CoreDataChangeFlag::StageReward);
    onStageRewardCollected().Invoke(r.current_stage_reward_id, r.got_items.ToItemDropBundles(), byRv);
}

// Nothing was granted ahead of the reply, so dropping the record is enough; erasing an unknown
// handle does nothing.
void RemoteModelProxy::OnStageRewardFailed(int32_t h, const ServiceError&) { collStageRwdDic.erase(h); }

// ---- reward ----

void RemoteModelProxy::CollectReward(RewardType rewardType, bool byRv,
                                     const std::vector<QVConfig::ItemBundle>& items,
                                     const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                                     const std::vector<int32_t>& playerUpgData) {
    // Works on a copy, because the possibly doubled amounts are used for the local grant, the
    // event and the request alike.
    std::vector<QVConfig::ItemBundle> granted = items;
    if (byRv) {
        // A video doubles the items, except the energy of a level-up reward. With 50 diamonds and
        // 5 energy, a level-up gives 100 and 5, and another reward type gives 100 and 10.
        // Equipment is not doubled.
        for (auto& item : granted)
            if (!(rewardType == RewardType::PlayerUpgrade && item.itemType == kEnergyType))
                item.itemCount *= 2;
    }
    if (rewardType == RewardType::PlayerUpgrade) {
        // Shown and counted before the server answers; its reply only re-syncs the counts.
        for (const auto& item : granted) Common().AddItemCount(item.itemType, item.itemCount, true);
        onItemDataChanged().Invoke(ItemChangeFlag::All);
        onRewardCollected().Invoke(RewardType::PlayerUpgrade, granted, {});
    }
    auto record = WithOp<PostData::CollectReward>(PostData::OP_COLLECT_REWARD);
    record.reward_id = static_cast<int32_t>(rewardType);
    record.player_lv_upg = playerUpgData;
    record.collect_by_rv = byRv ? 1 : 0;
    // The request carries the amounts after doubling, which OnRewardFailed later relies on.
    record.reward_items.FromItemBundlesOverwrite(granted);
    for (const auto& comp : equipComps)
        record.reward_equip_comps.push_back(RmtUserData::EquipComp::FromCompEntity(comp));
    record.requestVer = 2;
    // The level-up reward has already been shown, so it does not force a wait; the other types do.
    const bool wait = rewardType != RewardType::PlayerUpgrade;
    const int32_t h = Send<RmtUserData::CollectRewardResult>(PostDataExt::Build(record),
                                                             &RemoteModelProxy::OnRewardSucceeded,
                                                             &RemoteModelProxy::OnRewardFailed, wait);
    // PostDataExt::Build has read the record by now, so it can be moved into the table.
    collRwdDic[h] = std::move(record);
}

void RemoteModelProxy::OnRewardSucceeded(int32_t h, const RmtUserData::CollectRewardResult& r,
                                         const ReplyParts& parts) {
    const auto pending = collRwdDic.find(h);
    if (pending == collRwdDic.end()) return;
    // Copied because the erase destroys the table's entry, while the analytics choice further down
    // still needs the reward id and the video flag.
    const PostData::CollectReward sent = pending->second;
    collRwdDic.erase(pending);
    if (r.collected_result <= 0) return;
    SyncItems(r.current_items, parts.currentItems, "The reward reply");
    onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    SyncEquips(r.current_equip_comps, parts.currentEquips, "The reward reply");
    onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
    // -1 stands for a reward whose diamonds are not reported. Only the level-up and Discord
    // rewards set a point, and a level-up with collect_by_rv at 1 uses the double one.
    int32_t point = -1;
    if (sent.reward_id == static_cast<int32_t>(RewardType::PlayerUpgrade))
        point = static_cast<int32_t>(sent.collect_by_rv == 1
                                         ? GameConst::DiamondOutputPoint::PlayerLvUpRewardDouble
                                         : GameConst::DiamondOutputPoint::PlayerLvUpReward);
    else if (sent.reward_id == static_cast<int32_t>(RewardType::ForOpenedDiscord))
        point = static_cast<int32_t>(GameConst::DiamondOutputPoint::OpenedDiscord);
    if (point < 0) return;
    // Reports what the server says it gave, not what was asked for, and only the diamond entries.
    for (const auto& item : r.got_items.ToItemBundles())
        if (item.itemType == kDiamondType)
            Analytics([&](IPlayerDataAnalytics& a) { a.TrackDiamondOutput(point, item.itemCount, ""); });
}

void RemoteModelProxy::OnRewardFailed(int32_t h, const ServiceError& e) {
    const auto pending = collRwdDic.find(h);
    if (pending == collRwdDic.end()) return;
    const PostData::CollectReward sent = pending->second;
    collRwdDic.erase(pending);
    // Only a level-up reward was granted ahead, so only that can need keeping. Code 999 still goes
    // on to the offline reward, while 1000 is a refusal and ends here.
    if (sent.reward_id != static_cast<int32_t>(RewardType::PlayerUpgrade) || e.code >= kServerRefusalCodes ||
        !battleModel)
        return;
    // Granted already: kept as uncleared offline reward until the server confirms it.
    for (int32_t type : {kDiamondType, kEnergyType}) {
        // The posted amounts are already doubled: 50 diamonds taken with a video are kept as 100.
        // A type the reward did not contain has no positive count and is skipped.
        const int32_t count = sent.reward_items.Item(Veltrane::Data::ItemUtil::TypeToKey(type));
        if (count > 0) battleModel->AddOfflineUnclearedPlayerUpdReward(type, count, sent.player_lv_upg);
    }
}

// ---- energy ----

void RemoteModelProxy::GetEnergy(EnergyAcquireWay acquireWay) {
    auto record = WithOp<PostData::GetEnergy>(PostData::OP_GET_ENERGY);
    record.acquire_way = static_cast<int32_t>(acquireWay);
    // The automatic recovery is the one way that does not force a wait.
    const int32_t h = Send<RmtUserData::GetEnergyResult>(
        PostDataExt::Build(record), &RemoteModelProxy::OnEnergySucceeded, &RemoteModelProxy::OnEnergyFailed,
        acquireWay != EnergyAcquireWay::AutoRecover);
    getEnergyDic[h] = record;
}

void RemoteModelProxy::OnEnergySucceeded(int32_t h, const RmtUserData::GetEnergyResult& r,
                                         const ReplyParts&) {
    const auto pending = getEnergyDic.find(h);
    if (pending == getEnergyDic.end()) return;
    // The way is read from the sent record, since it decides which of the reply's other fields
    // apply.
    const auto way = static_cast<EnergyAcquireWay>(pending->second.acquire_way);
    getEnergyDic.erase(pending);
    if (r.acquired_result <= 0) return;
    // The server sends the total, so the count is set and not added to.
    Common().SetEnergyCount(r.current_energy);
    // Raised before the switch: listeners of this event may still see the old recovery time,
    // diamonds or free count. onEnergyGot comes last, when those are up to date as well.
    onItemDataChanged().Invoke(ItemChangeFlag::Energy);
    switch (way) {
        case EnergyAcquireWay::AutoRecover:
            Common().SetLastPowerRcvrSec(r.recover_timestamp);
            break;
        case EnergyAcquireWay::Diamond:
            // This is the balance left after the purchase, so nothing is subtracted locally; the
            // price itself appears only in cost_items, which feeds the analytics.
            Common().SetDiamondCount(r.remaining_diamonds);
            onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
            for (const auto& item : r.cost_items.ToItemBundles())
                if (item.itemType == kDiamondType)
                    Analytics([&](IPlayerDataAnalytics& a) {
                        a.TrackDiamondCost(static_cast<int32_t>(GameConst::DiamondCostPoint::BuyEnergy),
                                           item.itemCount, "");
                    });
            break;
        case EnergyAcquireWay::RewardedVideo:
            Common().SetRemainFreeEnergyCount(r.remaining_free_energy_count);
            break;
    }
    onEnergyGot().Invoke(way);
}

void RemoteModelProxy::OnEnergyFailed(int32_t h, const ServiceError&) { getEnergyDic.erase(h); }

// ---- activities ----

void RemoteModelProxy::PurchaseActivityCount(int32_t activityId) {
    auto record = WithOp<PostData::GetActivityCount>(PostData::OP_GET_ACTIVITY_COUNT);
    record.activity_id = activityId;
    // No record is kept for this request, because the reply names the activity itself.
    Send<RmtUserData::GetActivityCountResult>(PostDataExt::Build(record),
                                              &RemoteModelProxy::OnActivityCountSucceeded,
                                              &RemoteModelProxy::OnIgnoredFailure, true);
}

void RemoteModelProxy::OnActivityCountSucceeded(int32_t, const RmtUserData::GetActivityCountResult& r,
                                                const ReplyParts& parts) {
    if (r.acquired_result <= 0) return;
    SyncItems(r.current_items, parts.currentItems, "The activity count reply");
    onItemDataChanged().Invoke(ItemChangeFlag::All);
    // Stored before both activity events, so that a listener redrawing the activity reads the new
    // purchase count.
    modelData->SetActivityPurchasedCount(r.activity_id, r.purchased_count);
    onActivityInfosChanged().Invoke();
    onActivityCountPurchased().Invoke(r.activity_id);
}

void RemoteModelProxy::GetAllActivitiesInfo() {
    auto record = WithOp<PostData::GetActivityInfo>(PostData::OP_GET_ACTIVITY_INFO);
    Send<RmtUserData::GetActivityInfoResult>(PostDataExt::Build(record),
                                             &RemoteModelProxy::OnActivityInfoSucceeded,
                                             &RemoteModelProxy::OnIgnoredFailure, false);
}

void RemoteModelProxy::OnActivityInfoSucceeded(int32_t, const RmtUserData::GetActivityInfoResult& r,
                                               const ReplyParts&) {
    // The sync needs the activity table. It is looked up on first use, and without it the reply is
    // dropped and no event is raised.
    if (!activityConfig) activityConfig = FindSeam<ActivityConfig>();
    if (!activityConfig) return;
    PrstDataUtil::SyncActivityInfos(r.activity_infos, *activityConfig);
    onActivityInfosChanged().Invoke();
}

void RemoteModelProxy::EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) {
    auto record = WithOp<PostData::EnterActivity>(PostData::OP_ENTER_ACTIVITY);
    record.activity_id = activityId;
    record.stage_id = stageId;
    record.is_sweep = isSweep;
    const int32_t h = Send<RmtUserData::EnterActivityResult>(PostDataExt::Build(record),
                                                             &RemoteModelProxy::OnEnterActivitySucceeded,
                                                             &RemoteModelProxy::OnEnterActivityFailed, true);
    // Kept for the stage id and the sweep flag, which the success handler passes on from here
    // while it takes the activity id from the reply.
    enterActivityDic[h] = record;
}

void RemoteModelProxy::OnEnterActivitySucceeded(int32_t h, const RmtUserData::EnterActivityResult& r,
                                                const ReplyParts& parts) {
    const auto pending = enterActivityDic.find(h);
    if (pending == enterActivityDic.end()) return;
    const PostData::EnterActivity sent = pending->second;
    enterActivityDic.erase(pending);
    if (r.entered_result <= 0) return;
    SyncItems(r.current_items, parts.currentItems, "The activity entry reply");
    onItemDataChanged().Invoke(ItemChangeFlag::Energy);
    // The count and time of entry come from the server and replace the local ones, so a repeated
    // reply could not count an entry twice.
    modelData->SetActivityRecord(r.activity_id, r.enter_count, r.enter_time);
    onActivityInfosChanged().Invoke();
    // Must precede onActivityEntered, so that a listener starting the battle from that event finds
    // the pre-battle data in place.
    if (battleModel) battleModel->SetPrebattleData(r);
    onActivityEntered().Invoke(r.activity_id, sent.stage_id, sent.is_sweep);
}

void RemoteModelProxy::OnEnterActivityFailed(int32_t h, const ServiceError&) { enterActivityDic.erase(h); }

// ---- feedback ----

void RemoteModelProxy::SubmitUserFeedback(const std::string& emailAddr, const std::string& content) {
    auto record = WithOp<PostData::UserFeedbackData>(PostData::OP_USER_FEEDBACK);
    record.content = content;
    record.emailAddr = emailAddr;
    const int32_t h = Send<RmtUserData::UserFeedbackResult>(PostDataExt::Build(record),
                                                            &RemoteModelProxy::OnFeedbackSucceeded,
                                                            &RemoteModelProxy::OnFeedbackFailed, true);
    userFeedbackDic[h] = record;
}

void RemoteModelProxy::OnFeedbackSucceeded(int32_t h, const RmtUserData::UserFeedbackResult& r,
                                           const ReplyParts&) {
    userFeedbackDic.erase(h);
    // Unlike the other handlers, this one reports a refusal too: the event is raised with false
    // when the result is zero or less.
    onSubmitFeedbackFinish().Invoke(r.feedback_result > 0);
}

// A request that fails raises no finish event; only an answer from the server does.
void RemoteModelProxy::OnFeedbackFailed(int32_t h, const ServiceError&) { userFeedbackDic.erase(h); }

// ---- seven-day login ----

void RemoteModelProxy::ClaimSevenDaysLoginReward(int32_t day, bool byRv) {
    auto record = WithOp<PostData::SevenDaysLoginData>(PostData::OP_GET_SEVEN_DAYS_LOGIN_REWARD);
    record.rewardDay = day;
    record.claimByRv = byRv ? 1 : 0;
    const int32_t h = Send<RmtUserData::ClaimSevenDaysRewardResult>(
        PostDataExt::Build(record), &RemoteModelProxy::OnSevenDaysRewardSucceeded,
        &RemoteModelProxy::OnSevenDaysRewardFailed, true);
    sevenDaysLoginDic[h] = record;
}

void RemoteModelProxy::OnSevenDaysRewardSucceeded(int32_t h, const RmtUserData::ClaimSevenDaysRewardResult& r,
                                                  const ReplyParts& parts) {
    const auto pending = sevenDaysLoginDic.find(h);
    if (pending == sevenDaysLoginDic.end()) return;
    // The day and the video flag for the event come from the request, so the record is copied
    // before its entry goes.
    const PostData::SevenDaysLoginData sent = pending->second;
    sevenDaysLoginDic.erase(pending);
    if (r.result <= 0) return;
    std::vector<QVConfig::ItemDropBundle> rewards = r.collected_items.ToItemDropBundles();
    // Equipment is turned into drop bundles and put after the items, so listeners get one list
    // with the whole reward.
    for (const auto& comp : r.collected_equip_comps)
        rewards.push_back(QVConfig::ItemDropBundle::FromRmtEquipComp(comp));
    // Before the sync: a listener reading the counts sees them as they were before the claim.
    onReceiveSevenDaysRewardEvent().Invoke(sent.rewardDay, sent.claimByRv != 0, rewards, true);
    SyncItems(r.current_items, parts.currentItems, "The seven-day reward reply");
    onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    SyncEquips(r.current_equip_comps, parts.currentEquips, "The seven-day reward reply");
    onEquipDataChanged().Invoke(EquipDataChangedFlag::Owned);
    // Id 0 means that the reward held no fighter. Otherwise the record is stored first, because
    // ReinitFighter is given only the id, and the event follows once the fighter is rebuilt.
    if (r.fighter_record.id != 0 && fighterModel) {
        const PrstData::FighterRecord record = PrstDataUtil::ToFighterRecord(r.fighter_record);
        fighterModel->SetFighterRecord(record);
        fighterModel->ReinitFighter(record.id);
        onCoreDataChanged().Invoke(CoreDataChangeFlag::NewFighter);
    }
    PrstData::SevenDaysLoginRecord record;
    // The reply changes only the claimed days, so the stored record is read first; starting from a
    // fresh one would lose its current day.
    modelData->GetSevenDaysLoginRecord(record);
    record.claimedRewards = r.claimed_rewards;
    modelData->SetSevenDaysLoginRecord(record);
}

void RemoteModelProxy::OnSevenDaysRewardFailed(int32_t h, const ServiceError&) { sevenDaysLoginDic.erase(h); }

void RemoteModelProxy::GetSevenDaysLoginInfo() {
    auto record = WithOp<PostData::SevenDaysLoginInfo>(PostData::OP_GET_SEVEN_DAYS_LOGIN_INFO);
    const int32_t h = Send<RmtUserData::GetUpdateSevenDaysLoginInfoResult>(
        PostDataExt::Build(record), &RemoteModelProxy::OnSevenDaysInfoSucceeded,
        &RemoteModelProxy::OnSevenDaysInfoFailed, true);
    sevenDaysLoginInfoDic[h] = record;
    RemoteService::SetFlag(h, RmtRequest::kStateChangingFlag);
}

void RemoteModelProxy::OnSevenDaysInfoSucceeded(int32_t h,
                                                const RmtUserData::GetUpdateSevenDaysLoginInfoResult& r,
                                                const ReplyParts&) {
    // The entry's content is not needed; finding it only shows that the request is still open.
    const auto pending = sevenDaysLoginInfoDic.find(h);
    if (pending == sevenDaysLoginInfoDic.end()) return;
    sevenDaysLoginInfoDic.erase(pending);
    // A refused info request must not reset the claimed days to nothing.
    if (r.result <= 0) return;
    // A fresh record will do here, unlike after a claim, because the reply supplies both the day
    // and the claimed rewards.
    PrstData::SevenDaysLoginRecord record;
    record.currentDay = r.current_day;
    record.claimedRewards = r.claimed_rewards;
    modelData->SetSevenDaysLoginRecord(record);
}

void RemoteModelProxy::OnSevenDaysInfoFailed(int32_t h, const ServiceError&) {
    sevenDaysLoginInfoDic.erase(h);
}

// ---- settings: a real change is stored and marked for the next minor-data save ----

void RemoteModelProxy::MarkMinor(int32_t typeFlag) { Common().MarkMinorDataChange(typeFlag); }

// Name is pasted into the getter and setter of the same property. An equal value returns before
// anything is stored or marked: SetMusicOn(true) while music is on causes no later save.
#define ARCLANE_MARKED_SETTER(Name, Type, flag) \
    void RemoteModelProxy::Set##Name(Type v) {  \
        if (modelData->Name() == v) return;     \
        modelData->Set##Name(v);                \
        MarkMinor(flag);                        \
    }
// The flag tells which part of the minor data changed, so it must match the record that holds the
// property: the four switches belong to the user settings, the rest to the running data.
ARCLANE_MARKED_SETTER(MusicOn, bool, TypeFlag::USERSETTING)
ARCLANE_MARKED_SETTER(SoundOn, bool, TypeFlag::USERSETTING)
ARCLANE_MARKED_SETTER(ShakeOn, bool, TypeFlag::USERSETTING)
ARCLANE_MARKED_SETTER(ShowDmgOn, bool, TypeFlag::USERSETTING)
ARCLANE_MARKED_SETTER(IsRated, bool, TypeFlag::RUNNING)
ARCLANE_MARKED_SETTER(IsOpenedDiscord, bool, TypeFlag::RUNNING)
ARCLANE_MARKED_SETTER(IsComposeBtnShow, bool, TypeFlag::RUNNING)
ARCLANE_MARKED_SETTER(LastChooseSortType, int32_t, TypeFlag::RUNNING)
#undef ARCLANE_MARKED_SETTER

void RemoteModelProxy::SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v) {
    // There is no comparison here, so even an identical list is stored and marked.
    modelData->SetDailyOpenWinRecord(std::move(v));
    MarkMinor(TypeFlag::RUNNING);
}

namespace {
PrstData::DailyOpenWinRecord* FindWin(std::vector<PrstData::DailyOpenWinRecord>& list,
                                      const std::string& name) {
    // Returns the first entry with the name, as a pointer into the given list; it is valid only
    // until that list changes.
    for (auto& record : list)
        if (record.winName == name) return &record;
    return nullptr;
}
}  // namespace

void RemoteModelProxy::SetDailyOpenWinCount(const std::string& winName, int32_t count) {
    // Edits a copy and hands it to SetDailyOpenWinRecord, so that the change is both stored and
    // marked; editing the model's list in place would skip the mark.
    std::vector<PrstData::DailyOpenWinRecord> list = modelData->DailyOpenWinRecord();
    if (auto* record = FindWin(list, winName))
        record->openCount = count;
    else
        list.push_back({winName, count, true});
    SetDailyOpenWinRecord(std::move(list));
}

int32_t RemoteModelProxy::GetDailyOpenWinCount(const std::string& winName) {
    auto* record = FindWin(modelData->DailyOpenWinRecord(), winName);
    // A window without an entry has not been opened today and counts 0; reading does not create an
    // entry.
    return record != nullptr ? record->openCount : 0;
}

void RemoteModelProxy::SetDailyOpenWinTips(const std::string& winName, bool isNeedTips) {
    // A window without an entry is added with an open count of 1, so GetDailyOpenWinCount answers
    // 1 for it afterwards, not 0.
    std::vector<PrstData::DailyOpenWinRecord> list = modelData->DailyOpenWinRecord();
    if (auto* record = FindWin(list, winName))
        record->isNeedTips = isNeedTips;
    else
        list.push_back({winName, 1, isNeedTips});
    SetDailyOpenWinRecord(std::move(list));
}

bool RemoteModelProxy::GetDailyOpenWinTips(const std::string& winName) {
    auto* record = FindWin(modelData->DailyOpenWinRecord(), winName);
    // Tips are wanted until someone turns them off, which matches the true that
    // SetDailyOpenWinCount gives a new entry.
    return record != nullptr ? record->isNeedTips : true;
}

// With the list empty, the getters fall back to a count of 0 and tips on for every window.
void RemoteModelProxy::ClearDailyOpenWin() { SetDailyOpenWinRecord({}); }
