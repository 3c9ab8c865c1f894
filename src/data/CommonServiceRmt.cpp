/*
 * Sends the player's login, data fetch, minor-data save and account requests to the server and
 * applies the replies to the local models. A request fills a record, turns it into a body and
 * queues it through RemoteService; the handle that comes back is the key under which most requests
 * keep their record until the reply. The reply handlers find the record by that handle, hand the
 * server's parts to PrstDataUtil and then fire the model proxy's events, so listeners run after
 * the new data is in place. A login applies the whole data set, a fetch just the parts whose bits
 * it asked for. The login and the new-day call share one local day reset, which does its work once
 * per local day.
 */
#include "data/CommonServiceRmt.h"

#include <boost/json.hpp>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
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
#include "data/ProductModel.h"
#include "data/PrstDataUtil.h"
#include "data/RmtUserDataParts.h"
#include "data/TalentModel.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/SystemInfo.h"
#include "engine/json/JsonRecord.h"
#include "net/RemoteService.h"

namespace bj = boost::json;
using RmtUserData::TypeFlag;
using Service::ServiceError;

namespace {

// Whole-number division by this turns local seconds into a day number: 86399 gives day 0, 86400
// gives day 1.
constexpr int32_t kSecondsPerDay = 86400;
// The head of the queue: a verifying fetch goes before everything waiting.
constexpr int32_t kQueueFront = 0;

// Gives a reply that arrived but cannot be applied the same shape as a failed request, so login
// listeners handle both through one event.
ServiceError UnusableReply(std::string message) {
    ServiceError error;
    error.code = CommonServiceRmt::kUnusableLoginReply;
    error.message = std::move(message);
    return error;
}

// Without a platform controller the id is an empty string, and the account requests are still
// built and sent.
std::string WxOpenId() {
    const auto platform = FindSeam<IPlatformController>();
    return platform ? platform->GetWxOpenId() : std::string();
}

// The report runs before this returns, which is why callers may hand in lambdas that capture
// locals by reference. Without an analytics seam the report is not run at all.
void Analytics(const std::function<void(IPlayerDataAnalytics&)>& report) {
    if (const auto analytics = FindSeam<IPlayerDataAnalytics>()) report(*analytics);
}

// The part keys of a fetch, bit by bit in the server's order.
std::vector<std::string> PartKeys(int32_t typeFlag) {
    // The order of the rows is the order of the keys in the request. A bit with no row here still
    // travels in the record's type flag, but adds no key.
    static const std::pair<int32_t, std::string_view> kParts[] = {
        {TypeFlag::USER_PROPERTY, TypeFlag::STR_USER_PROPERTY},
        {TypeFlag::CORE, TypeFlag::STR_CORE},
        {TypeFlag::ITEM, TypeFlag::STR_ITEM},
        {TypeFlag::EQUIP, TypeFlag::STR_EQUIP},
        {TypeFlag::TALENT, TypeFlag::STR_TALENT},
        {TypeFlag::RUNNING, TypeFlag::STR_RUNNING},
        {TypeFlag::BATTLING, TypeFlag::STR_BATTLING},
        {TypeFlag::USERSETTING, TypeFlag::STR_USERSETTING},
        {TypeFlag::GEM, TypeFlag::STR_GEM},
        {TypeFlag::ACTOR, TypeFlag::STR_ACTOR},
        {TypeFlag::DAILY_MISSION, TypeFlag::STR_DAILYMISSION},
    };
    std::vector<std::string> keys;
    // CORE | GEM gives the core key and then the gem key; a flag of 0 gives an empty list.
    for (const auto& [bit, key] : kParts)
        if ((typeFlag & bit) != 0) keys.emplace_back(key);
    return keys;
}

}  // namespace

// The base class's factory is defined here, so callers get the server-backed service without
// naming its type. Ownership by a shared_ptr is required: the reply callbacks reach the service
// through weak_from_this, which is empty for an object not owned by one, and they would then do
// nothing.
std::shared_ptr<CommonService> CommonService::CreateInstance() {
    return std::make_shared<CommonServiceRmt>();
}

// Looks up just the members that are still empty, so it can be called at the start of any
// operation and picks up models registered since the last call. A model once found is kept.
void CommonServiceRmt::Resolve() {
    if (!modelProxy) modelProxy = FindSeam<IModelProxy>();
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    if (!fighterModel) fighterModel = FindSeam<FighterModel>();
    if (!battleModel) battleModel = FindSeam<BattleModel>();
    if (!equipModel) equipModel = FindSeam<EquipModel>();
    if (!gemModel) gemModel = FindSeam<GemModel>();
    if (!talentModel) talentModel = FindSeam<TalentModel>();
    if (!productModel) productModel = FindSeam<ProductModel>();
    if (!dailyMissionModel) dailyMissionModel = FindSeam<DailyMissionModel>();
    if (!combatPowerModel) combatPowerModel = FindSeam<CombatPowerModel>();
    if (!actorModel) actorModel = FindSeam<IActorModel>();
    if (!activityConfig) activityConfig = FindSeam<ActivityConfig>();
    if (!chestConfig) chestConfig = FindSeam<Veltrane::Data::OpenChestConfig>();
}

// Tells whether the models that a sync dereferences without a test are there. It does no lookup,
// so Resolve must have run first. The product, daily mission, combat power and actor models and
// the two configs are not part of the check; a true result says nothing about them.
bool CommonServiceRmt::ModelsReady(std::string_view what) const {
    if (modelProxy && commonModel && fighterModel && battleModel && equipModel && gemModel && talentModel &&
        PrstDataUtil::GetModelData())
        return true;
    engine::Debug::LogError(std::string(what) + ": the player data is not set up; nothing applied");
    return false;
}

// Queues a request whose handlers are member functions, and returns its handle. TResult has to be
// named by the caller, since no argument carries it. Callers store their record under the handle
// after this returns, so they rely on the reply coming later than that.
template <class TResult, class Success, class Failure>
int32_t CommonServiceRmt::Enqueue(std::string body, Success success, Failure failure, bool forceWait) {
    // A service replaced before the answer comes hears nothing of it.
    std::weak_ptr<CommonServiceRmt> self = weak_from_this();
    // The locked pointer lives until the handler returns, so the service cannot be destroyed in
    // the middle of its own handler, even if a listener drops the last other reference.
    return RemoteService::RequestEnqueue<TResult>(
        std::move(body),
        [self, success](int32_t h, const TResult& r) {
            if (auto service = self.lock()) ((*service).*success)(h, r);
        },
        [self, failure](int32_t h, const ServiceError& e) {
            if (auto service = self.lock()) ((*service).*failure)(h, e);
        },
        forceWait);
}

// ---- LOGIN ----

void CommonServiceRmt::UserLogin(bool isReLogin) {
    // A model that is missing here does not stop the login: its fields keep their default values
    // and the request still goes out.
    Resolve();
    PostData::Login record;
    record.opType = std::string(PostData::OP_LOGIN);
    record.timeZone = CommonModel::GetLocalTimeZone();
    record.os = CurrentAppData().GetOS();
    record.device = engine::SystemInfo::deviceModel();
    record.version = engine::Application::version();
    record.channelID = UserAttribute::CHANNEL_ID;
    record.bundleID = engine::Application::identifier();
    if (battleModel) {
        // Battles played offline go out with the login. They are cleared in ApplyLogin and not
        // here, so a login that fails leaves them for the next one.
        record.verifyOfflineBattle = !battleModel->IsOfflineDataCleared();
        record.offlineBattleInfo = battleModel->CombinBattleSettleInfo({});
    }
    if (commonModel) {
        // Like the offline battles, the playing time is set back to zero only once a reply is
        // applied.
        record.prevLoginOnlineTime = commonModel->PlayingTimeForOfflineReward();
        record.lang = commonModel->CurrLanguage();
        record.usedEquipsInfo = commonModel->GetLocalUsedEquipInfos();
    }
    if (combatPowerModel) record.combatPower = combatPowerModel->GetTotalPower();
    record.isReLogin = isReLogin;
    const std::string body = PostDataExt::Build(record);
    // The result's text comes with it: whether the verified data carries its item part decides whether
    // the login can be applied at all.
    std::weak_ptr<CommonServiceRmt> self = weak_from_this();
    // OnLoginSucceeded gets the text alone and parses it itself, because a filled struct cannot
    // tell a list the server left out from one it sent empty.
    const int32_t handle = RemoteService::RequestEnqueueWithResultText<RmtUserData::LoginResult>(
        body,
        [self](int32_t h, const ResultWithText<RmtUserData::LoginResult>& reply) {
            if (auto service = self.lock()) service->OnLoginSucceeded(h, reply.text);
        },
        [self](int32_t h, const ServiceError& e) {
            if (auto service = self.lock()) service->OnLoginFailed(h, e);
        },
        isReLogin);
    // The record is kept because the reply handler needs two things from it: whether this was a
    // re-login, and the offline battles as they were sent. The body was built before, so moving
    // the record is harmless to it.
    loginDataDic[handle] = std::move(record);
}

// Checks the reply, applies it, tells the listeners, then does the local day reset and counts the
// login mission. The order matters: each step works on the state the one before it left.
void CommonServiceRmt::OnLoginSucceeded(int32_t handle, const std::string& resultJson) {
    const auto pending = loginDataDic.find(handle);
    // A reply whose handle has no stored login is ignored, so a second reply to a login already
    // applied changes nothing.
    if (pending == loginDataDic.end()) return;
    Resolve();
    RmtUserData::LoginResult result;
    SentLists lists;
    std::string problem;
    try {
        // Parsing throws on malformed text and the conversion may throw too; the catch sends both
        // down the same refusal path as a missing item part.
        const bj::value doc = bj::parse(resultJson);
        result = engine::json::FromValue<RmtUserData::LoginResult>(doc);
        // if_contains gives null for an absent key, so each level is tested before the next is
        // read. These pointers lead into doc and are valid only inside this block.
        const bj::value* verified = doc.is_object() ? doc.as_object().if_contains("verifiedData") : nullptr;
        const bj::value* items = verified != nullptr && verified->is_object()
                                     ? verified->as_object().if_contains("airItemData")
                                     : nullptr;
        // An item part that is present but not an object, such as null, counts as missing. Without
        // this test a default-made item part would go to SyncItemData as if the server had sent
        // it.
        if (items == nullptr || !items->is_object()) {
            problem = "the login reply's verified data has no item part";
        } else {
            const bj::object& v = verified->as_object();
            // The flags go in by position: chests, gifts, activities, lotteries. A key with an
            // empty list counts as sent and is synced, while an absent key leaves the local list
            // as it is.
            lists = {v.contains("chest_infos"), v.contains("daily_gift_infos"), v.contains("activity_infos"),
                     v.contains("lucky_lottery_infos")};
        }
    } catch (const std::exception& e) {
        problem = std::string("the login reply cannot be read: ") + e.what();
    }
    if (!problem.empty()) {
        // Nothing is applied: the offline record stays for the next login to send again.
        engine::Debug::LogError(problem);
        if (modelProxy) modelProxy->onLoginResponsed().Invoke(handle, false, UnusableReply(problem));
        return;
    }
    if (!ModelsReady("LOGIN")) return;
    // A copy and not a reference: the events fired from here on run foreign handlers, and whatever
    // they do to the map cannot reach it.
    const PostData::Login sent = pending->second;
    ApplyLogin(sent, result, lists);
    modelProxy->onLoginResponsed().Invoke(handle, true, ServiceError());
    // Runs after the server's data is in, so the reset works on the synced daily state and is not
    // overwritten by it.
    UpdateLocalInfosForNewDay();
    // Comes after the day reset, which may clean the daily mission data; counted earlier, this
    // login could be cleared with the old day's records.
    if (dailyMissionModel) dailyMissionModel->DailyMissionLoginGame();
    // Starts at the first applied login that is not a re-login, and once in the life of this
    // service.
    if (!sent.isReLogin && !preprocessorStarted) {
        preprocessorStarted = true;
        commonModel->StartRequestPreprocessor();
    }
    // Erased by key because handlers have run since the lookup; if the entry has gone by now, this
    // does nothing.
    loginDataDic.erase(handle);
}

// Copies a checked reply into the models. The caller must have passed ModelsReady, as the required
// models are dereferenced here without a test. Each part is synced before its event fires, so a
// listener reads the new values.
void CommonServiceRmt::ApplyLogin(const PostData::Login& sent, const RmtUserData::LoginResult& result,
                                  const SentLists& lists) {
    const std::shared_ptr<ModelData> hub = PrstDataUtil::GetModelData();
    CommonModel& common = *commonModel;
    common.SetPlayingTimeForOfflineReward(0);
    common.offlineTime = result.offlineTime;
    common.haveMail = result.haveMail;
    common.haveIdleReward = result.haveIdleReward;
    common.isOpenTugFunc = result.isOpenTugFunc;
    common.offlineRewardStars = result.offlineRewardStars;
    common.titanChallengeState = result.titanChallengeState;
    common.titanChallengeTimeStamp = result.titanChallengeTimeStamp;
    common.titanChallengeRemainingNum = result.titanChallengeRemainingNum;
    hub->SetUserRegistTime(result.user_regist_time);
    // The server has now dealt with these battles, so they must not be sent again. The cheat
    // report further down reads them from the sent record, since the local ones are gone.
    battleModel->ClearOfflineBattleInfo();

    const RmtUserData::VerifiedData& data = result.verifiedData;
    lastLoginWasNewPlayer_ = data.isNewPlayer;
    const std::string playerId = UserAttribute::GetPlayerId();
    // Minor data is what the device itself reports through SAVE_MINOR_DATA, so the server's copy
    // is taken only when an existing player other than the last one logged in here arrives. With
    // "A" stored, a login as "B" gives true, a login as "A" gives false and keeps the local
    // values, and a new player gives false.
    const bool syncMinorData = !data.isNewPlayer && common.LoginUserId() != playerId;
    if (syncMinorData) engine::Debug::Log(std::string(kRemoteSyncLine));

    PrstDataUtil::SyncItemData(data.airItemData, common);
    // Takes the offline reward's stars back out of the synced count: 120 stars with 20 from the
    // reward become 100. It has to stand between the sync and the event, or listeners would read
    // 120.
    if (result.offlineRewardStars > 0) common.SetStarCount(common.StarCount() - result.offlineRewardStars);
    modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    PrstDataUtil::SyncCoreData(data.airCoreData, common, *fighterModel, *battleModel, syncMinorData);
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::All);
    PrstDataUtil::SyncEquipData(data.airEquipData, *equipModel, syncMinorData);
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    PrstDataUtil::SyncTalentData(data.airTalentData, *talentModel);
    modelProxy->onTalentDataChanged().Invoke(0);
    PrstDataUtil::SyncActorData(data.airActorData, syncMinorData, actorModel);
    modelProxy->onActorDataChanged().Invoke(ActorDataChangeFlag::All);
    PrstDataUtil::SyncTowerRecord(data.airTowerData);
    PrstDataUtil::SyncRunningData(data.airRunningData, common, syncMinorData);
    modelProxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::All);
    PrstDataUtil::SyncBattlingData(data.airBattlingData, *battleModel, syncMinorData);
    PrstDataUtil::SyncUserSettingData(data.airUserSettingData, syncMinorData);
    PrstDataUtil::SyncDailyMissionData(data.airDailyMissionData, common, syncMinorData);
    // The product model and the configs are outside the ModelsReady check, so each list needs both
    // its key in the reply and the objects it is written to.
    if (lists.chests && productModel && chestConfig) {
        PrstDataUtil::SyncChestInfos(data.chest_infos, *chestConfig, *productModel);
        modelProxy->onChestInfosChanged().Invoke();
    }
    if (lists.gifts && productModel) {
        PrstDataUtil::SyncDailyGiftInfos(data.daily_gift_infos, *productModel);
        modelProxy->onDailyGiftInfosChanged().Invoke();
    }
    if (lists.activities && activityConfig) {
        PrstDataUtil::SyncActivityInfos(data.activity_infos, *activityConfig);
        modelProxy->onActivityInfosChanged().Invoke();
    }
    if (lists.lotteries && productModel && chestConfig) {
        PrstDataUtil::SyncLuckyLotteryInfos(data.lucky_lottery_infos, *chestConfig, *productModel);
        modelProxy->onLuckyLotteryInfosChanged().Invoke();
    }
    PrstDataUtil::SyncSevenDaysLoginInfo(data.seven_days_login_info);
    PrstDataUtil::SyncGemData(data.airGemData.owned_gems, *gemModel);
    modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::All);
    // The data travels as std::any, so the receiver has to cast to exactly the type passed here;
    // changing the type of either member breaks the cast at run time and not at compile time.
    if (const auto scripts = FindSeam<IScriptCall>()) {
        scripts->CallMethod("DispatchModel", std::string(IScriptCall::kRefreshData),
                            {std::any(data.airDispatchData)});
        scripts->CallMethod("PiggyBankModel", std::string(IScriptCall::kRefreshData),
                            {std::any(data.airPiggyBankData)});
    }
    if (battleModel->IsFirstStage() || battleModel->IsGuideBattle())
        PrstDataUtil::SetGuidePrebattleInfo(result.guidePrebattleInfo, *battleModel);
    // A negative state is reported together with the battles this device sent.
    if (result.offlineBattleVerifiedState < 0) {
        const std::string sentBattles = engine::json::ToJson(sent.offlineBattleInfo);
        Analytics([&](IPlayerDataAnalytics& a) {
            a.TrackBattleCheat(result.offlineBattleVerifiedState, sentBattles);
        });
    }
    Analytics([&](IPlayerDataAnalytics& a) {
        a.TrackItemOutputByItemData(static_cast<int32_t>(GameConst::ItemOutputPoint::StageFinish),
                                    result.got_items);
        // Zero or fewer diamonds produce no report.
        if (const int32_t diamonds = result.got_items.Item("item_diamond"); diamonds > 0) {
            std::string stages;
            // The comma goes in front of each id but the first: ids 3, 7 and 12 give "3,7,12".
            for (int32_t id : result.verified_stage_ids)
                stages += (stages.empty() ? "" : ",") + std::to_string(id);
            a.TrackDiamondOutput(static_cast<int32_t>(GameConst::DiamondOutputPoint::StageFinish), diamonds,
                                 stages);
        }
        if (!result.got_gems.empty())
            a.TrackGemOutput(static_cast<int32_t>(GameConst::GemOutputPoint::StageFinish), result.got_gems);
    });
    // Written last: a login cut short before this point takes the server's minor data again next time.
    common.SetLoginUserId(playerId);
}

// Passes a failed login on to the listeners, except for the two codes tested below, which are only
// recorded by analytics. An unknown handle is ignored.
void CommonServiceRmt::OnLoginFailed(int32_t handle, const ServiceError& error) {
    if (loginDataDic.find(handle) == loginDataDic.end()) return;
    Resolve();
    if (error.code == static_cast<int32_t>(ServiceError::Type::IpRejected) ||
        error.code == static_cast<int32_t>(ServiceError::Type::AccountClosure)) {
        // The error routing shows their views.
        Analytics([&](IPlayerDataAnalytics& a) { a.TrackLoginFailed(error.code); });
        return;
    }
    if (modelProxy) modelProxy->onLoginResponsed().Invoke(handle, false, error);
}

// ---- FETCH_DATA ----

void CommonServiceRmt::FetchUserData(int32_t typeFlag, bool needVerify) {
    // With needVerify the request goes ahead of the waiting ones and its reply is compared with
    // the local data; without it the request waits its turn and the reply is simply applied.
    Resolve();
    PostData::FetchData record;
    record.opType = std::string(PostData::OP_FETCH_DATA);
    record.dataType = PartKeys(typeFlag);
    // The server gets the part keys; the flag they were made from also stays in the stored record,
    // where the reply handler reads which parts to sync.
    record.typeFlag = typeFlag;
    const std::string body = PostDataExt::Build(record);
    std::weak_ptr<CommonServiceRmt> self = weak_from_this();
    // Enqueue passes no more than the handle and the reply, so these callbacks are written out to
    // carry needVerify along.
    auto success = [self, needVerify](int32_t h, const RmtUserData::FecthDataResult& r) {
        if (auto service = self.lock()) service->OnFetchSucceeded(h, r, needVerify);
    };
    auto failure = [self, needVerify](int32_t h, const ServiceError& e) {
        if (auto service = self.lock()) service->OnFetchFailed(h, e, needVerify);
    };
    int32_t handle = 0;
    if (needVerify) {
        // Being first lets a mismatch empty the queue before the requests behind this one are
        // sent.
        handle = RemoteService::RequestInsert<RmtUserData::FecthDataResult>(kQueueFront, body, success,
                                                                            failure, false);
        // Both reply handlers take this mark back; a new way out of either of them has to do so as
        // well.
        if (commonModel) commonModel->IsUserDataFetchingForVerify = true;
    } else {
        handle = RemoteService::RequestEnqueue<RmtUserData::FecthDataResult>(body, success, failure, false);
    }
    fetchDataTypeDic[handle] = std::move(record);
}

// Applies a fetched set of parts, and for a verifying fetch also decides whether the waiting
// requests may stay in the queue.
void CommonServiceRmt::OnFetchSucceeded(int32_t handle, const RmtUserData::FecthDataResult& result,
                                        bool needVerify) {
    Resolve();
    const auto pending = fetchDataTypeDic.find(handle);
    if (pending != fetchDataTypeDic.end() && ModelsReady("FETCH_DATA")) {
        const int32_t typeFlag = pending->second.typeFlag;
        // The flag is copied out first, because the erase ends the life of the record.
        fetchDataTypeDic.erase(pending);
        if (!needVerify) {
            // The last argument keeps the device's own minor data: a fetch refreshes the rest of
            // each part and does not ask for the minor values to be replaced.
            SyncLocalPrstData(typeFlag, result.airData, false);
        } else {
            // Compared before the sync: afterwards the local records would always match.
            const bool matches = commonModel->VerifyLocalPrstData(typeFlag, result);
            SyncLocalPrstData(typeFlag, result.airData, false);
            // Done for a match and a mismatch alike.
            RemoteService::ClearFailedRequestHistory();
            if (!matches) {
                engine::Debug::LogWarning(
                    "The local player data differs from the server's; the queue is emptied");
                // By now the models hold the server's data, and the requests still waiting were
                // made from the state that did not match it. The queue is emptied before the
                // event, so requests that listeners add in response are not thrown away.
                RemoteService::ClearRequestQueue();
                modelProxy->onUserDataVerifyNotCorrect().Invoke();
            }
        }
    } else {
        // Reached when the handle is unknown or the models are missing; erasing an unknown key
        // does nothing.
        fetchDataTypeDic.erase(handle);
    }
    // Stands outside the branches so that the mark is also taken back when nothing was applied.
    if (needVerify && commonModel) commonModel->IsUserDataFetchingForVerify = false;
}

void CommonServiceRmt::OnFetchFailed(int32_t handle, const ServiceError& error, bool needVerify) {
    ProcessCommonRequestError(fetchDataTypeDic, handle, error);
    Resolve();
    if (needVerify && commonModel) commonModel->IsUserDataFetchingForVerify = false;
}

// Syncs the parts whose bits are set and fires each part's event after its sync; CORE | GEM
// touches those two and leaves the others alone. The battling and user-setting parts have no event
// here.
void CommonServiceRmt::SyncLocalPrstData(int32_t typeFlag, const RmtUserData::AirData& air,
                                         bool syncMinorData) {
    Resolve();
    if (!ModelsReady("the data sync")) return;
    CommonModel& common = *commonModel;
    if ((typeFlag & TypeFlag::CORE) != 0) {
        PrstDataUtil::SyncCoreData(air.airCoreData, common, *fighterModel, *battleModel, syncMinorData);
        modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::All);
    }
    if ((typeFlag & TypeFlag::ITEM) != 0) {
        PrstDataUtil::SyncItemData(air.airItemData, common);
        modelProxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    }
    if ((typeFlag & TypeFlag::EQUIP) != 0) {
        PrstDataUtil::SyncEquipData(air.airEquipData, *equipModel, syncMinorData);
        modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    }
    if ((typeFlag & TypeFlag::TALENT) != 0) {
        PrstDataUtil::SyncTalentData(air.airTalentData, *talentModel);
        modelProxy->onTalentDataChanged().Invoke(0);
    }
    if ((typeFlag & TypeFlag::RUNNING) != 0) {
        PrstDataUtil::SyncRunningData(air.airRunningData, common, syncMinorData);
        modelProxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::All);
    }
    if ((typeFlag & TypeFlag::BATTLING) != 0)
        PrstDataUtil::SyncBattlingData(air.airBattlingData, *battleModel, syncMinorData);
    if ((typeFlag & TypeFlag::USERSETTING) != 0)
        PrstDataUtil::SyncUserSettingData(air.airUserSettingData, syncMinorData);
    if ((typeFlag & TypeFlag::GEM) != 0) {
        PrstDataUtil::SyncGemData(air.airGemData.owned_gems, *gemModel);
        modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::All);
    }
    if ((typeFlag & TypeFlag::ACTOR) != 0) {
        PrstDataUtil::SyncActorData(air.airActorData, syncMinorData, actorModel);
        modelProxy->onActorDataChanged().Invoke(ActorDataChangeFlag::All);
    }
    if ((typeFlag & TypeFlag::DAILY_MISSION) != 0) {
        PrstDataUtil::SyncDailyMissionData(air.airDailyMissionData, common, syncMinorData);
        // Daily missions have no event of their own: they use the running-data event with a
        // narrower flag.
        modelProxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::dailyMissionData);
    }
}

// ---- SAVE_MINOR_DATA ----

PostData::SaveMinor CommonServiceRmt::BuildSaveMinor(int32_t dataTypeFlag) {
    // Collects the current local values of the parts asked for, each under its part key. Item,
    // talent and gem have no branch, so their bits add nothing to the record.
    Resolve();
    PostData::SaveMinor record;
    record.opType = std::string(PostData::OP_SAVE_MINOR_DATA);
    const std::shared_ptr<ModelData> hub = PrstDataUtil::GetModelData();
    // If one of these is missing no part is added, yet the record still gets its base fields and
    // is returned.
    if (hub && fighterModel && equipModel && battleModel) {
        if ((dataTypeFlag & TypeFlag::CORE) != 0) {
            RmtUserData::CoreDataMinor core;
            core.fighter_id = fighterModel->UsedFighterId();
            core.sel_stage_id = hub->SelectedStageID();
            core.curr_guide_id = hub->core().guideId;
            record.SetPart(TypeFlag::STR_CORE, core);
        }
        if ((dataTypeFlag & TypeFlag::EQUIP) != 0) {
            RmtUserData::UserEquipDataMinor equip;
            // The place numbers 1 to 7 are tied to these fields one by one; a number out of step
            // would save one place's equipment under another's name.
            equip.equip_place_main = equipModel->GetUsedEquipEntityId(1);
            equip.equip_place_assistant = equipModel->GetUsedEquipEntityId(2);
            equip.equip_place_missile = equipModel->GetUsedEquipEntityId(3);
            equip.equip_place_armor = equipModel->GetUsedEquipEntityId(4);
            equip.equip_place_UAV_L = equipModel->GetUsedEquipEntityId(5);
            equip.equip_place_UAV_R = equipModel->GetUsedEquipEntityId(6);
            equip.equip_place_ultimate_skill = equipModel->GetUsedEquipEntityId(7);
            record.SetPart(TypeFlag::STR_EQUIP, equip);
        }
        if ((dataTypeFlag & TypeFlag::ACTOR) != 0) {
            RmtUserData::ActorDataMinor actor;
            // The actor model is not covered by the test above, so 0 is sent when it is absent.
            actor.used_actor_id = actorModel ? actorModel->GetUsedActorId() : 0;
            record.SetPart(TypeFlag::STR_ACTOR, actor);
        }
        if ((dataTypeFlag & TypeFlag::RUNNING) != 0) {
            RmtUserData::RunningDataMinor running;
            running.rung_game_open_count = hub->running().openGameCount;
            running.rung_rated = hub->IsRated();
            running.rung_last_choose_sort_type = hub->LastChooseSortType();
            running.rung_opened_discord = hub->IsOpenedDiscord();
            running.daily_open_win = hub->DailyOpenWinRecord();
            record.SetPart(TypeFlag::STR_RUNNING, running);
        }
        if ((dataTypeFlag & TypeFlag::BATTLING) != 0) {
            RmtUserData::BattlingDataMinor battling;
            battling.battling_record = battleModel->GetBattlingData();
            record.SetPart(TypeFlag::STR_BATTLING, battling);
        }
        if ((dataTypeFlag & TypeFlag::USERSETTING) != 0) {
            RmtUserData::UserSettingDataMinor setting;
            setting.user_setting = hub->userSetting();
            record.SetPart(TypeFlag::STR_USERSETTING, setting);
        }
        if ((dataTypeFlag & TypeFlag::DAILY_MISSION) != 0) {
            RmtUserData::DailyMissionDataMinor daily;
            daily.dailyMissionDayTime = hub->DailyMissionDayTime();
            daily.dailyMissionRecords = hub->GetDailyMissionRecords();
            daily.dailyMissionRewardRecords = hub->DailyMissionRewardRecords();
            record.SetPart(TypeFlag::STR_DAILYMISSION, daily);
        }
    }
    PostDataExt::SetBaseField(record);
    return record;
}

void CommonServiceRmt::SaveMinorData(int32_t dataTypeFlag) {
    Resolve();
    // Taken before the parts are read: a mark from here on may hold a value this body does not carry.
    const uint64_t markCount = commonModel ? commonModel->MinorDataMarkCount() : 0;
    const PostData::SaveMinor record = BuildSaveMinor(dataTypeFlag);
    const int32_t handle = Enqueue<RmtUserData::SaveMinorResult>(PostDataExt::ToJson(record),
                                                                 &CommonServiceRmt::OnSaveMinorSucceeded,
                                                                 &CommonServiceRmt::OnSaveMinorFailed, false);
    // Both values are needed on success: which parts went out, and up to which mark. If the count
    // was 7 here and an eighth mark comes while the save is under way, the clear is still called
    // with 7.
    saveMinorDic[handle] = {dataTypeFlag, markCount};
}

void CommonServiceRmt::OnSaveMinorSucceeded(int32_t handle, const RmtUserData::SaveMinorResult& result) {
    const auto pending = saveMinorDic.find(handle);
    if (pending == saveMinorDic.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const SentMinorData sent = pending->second;
    saveMinorDic.erase(pending);
    Resolve();
    // Only what went out is cleared: a part marked while the save was in flight, new or again, goes with
    // the next one.
    if (result.saved_result > 0 && commonModel)
        commonModel->ClearMinorDataChangedBits(sent.parts, sent.markCount);
}

// Clears no changed bits, so the parts of a failed save can go out with a later one.
void CommonServiceRmt::OnSaveMinorFailed(int32_t handle, const ServiceError& error) {
    ProcessCommonRequestError(saveMinorDic, handle, error);
}

// ---- new day ----

void CommonServiceRmt::GetInfosForNewDay() {
    // Asks the server for the things that change with the day, then does the local reset at once
    // without waiting for the replies.
    Resolve();
    if (productModel) {
        productModel->GetDailyBoxInfo();
        productModel->GetChestInfo();
    } else {
        engine::Debug::LogWarning(
            "The new day's chest and daily-box infos were not asked for: no product model");
    }
    // An ordinary fetch at the end of the queue: nothing is compared, and the local minor values
    // stay.
    FetchUserData(TypeFlag::RUNNING, false);
    if (modelProxy) modelProxy->GetSevenDaysLoginInfo();
    UpdateLocalInfosForNewDay();
}

// Called after a login and from GetInfosForNewDay; the day test lets just the first call of a
// local day through.
void CommonServiceRmt::UpdateLocalInfosForNewDay() {
    Resolve();
    const std::shared_ptr<ModelData> hub = PrstDataUtil::GetModelData();
    if (!commonModel || !hub) return;
    IAppData& clock = CurrentAppData();
    const int32_t nowLocal = clock.NowLocalSec();
    // Compares day numbers and not elapsed time: with 172700 stored (day 1), a clock of 172800
    // (day 2) passes after only 100 seconds. A clock set back gives an equal or smaller day and
    // changes nothing.
    if (nowLocal / kSecondsPerDay <= commonModel->LatestDayTime() / kSecondsPerDay) return;
    // Stored before the resets, so a call made again from within them stops at the test above.
    commonModel->SetLatestDayTime(nowLocal);
    // The mission data carries its own day number. If it is already today's, for instance because
    // the login just synced it, the progress in it is kept.
    if (dailyMissionModel && modelProxy && clock.DateZeroToNowDays() != modelProxy->DailyMissionDayTime())
        dailyMissionModel->CleanDailyMissionData();
    hub->ResetTodayPoppedViewRecord();
    hub->SetShowRewardAdCountOneDay(0);
}

// ---- platform account ----

void CommonServiceRmt::BindToPlatform() {
    // No record is stored for this request, since the bind handlers need nothing from it and
    // ignore the handle.
    PostData::BindToPlatformData record;
    record.opType = std::string(PostData::OP_BIND_TO_PLATFORM);
    record.gameCenterUserId = UserAttribute::GameCenterUserId();
    record.gameCenterLegacyId = UserAttribute::GameCenterLegacyId();
    record.googlePlayGameUserId = UserAttribute::GooglePlayGameUserId();
    record.googlePlayGameUserName = UserAttribute::GooglePlayGameUserName();
    record.googlePlayGameEmail = UserAttribute::GooglePlayGameEmail();
    record.appleUserId = UserAttribute::AppleUserId();
    record.appleUserName = UserAttribute::AppleUserName();
    record.appleEmail = UserAttribute::AppleEmail();
    record.isTourist = UserAttribute::IsTourist();
    record.wxOpenId = WxOpenId();
    Enqueue<RmtUserData::BindToPlatformResult>(PostDataExt::Build(record), &CommonServiceRmt::OnBindSucceeded,
                                               &CommonServiceRmt::OnBindFailed, true);
}

// Settles the tourist flag from the reply and tells the listeners. The player counts as bound only
// when the bind is accepted and a unique id came with it.
void CommonServiceRmt::OnBindSucceeded(int32_t, const RmtUserData::BindToPlatformResult& r) {
    Resolve();
    // Both fields have to agree: result 1 with status 1 or 2 is accepted, result 1 with status 3
    // is not.
    const bool accepted = r.result == 1 && (r.userAccountStatus == 1 || r.userAccountStatus == 2);
    bool bound = false;
    if (accepted) {
        UserAttribute::SetIsTourist(false);
        UserAttribute::SetWxOpenId(WxOpenId());
        if (!r.uniquePlayerId.empty()) {
            UserAttribute::SetUniquePlayerId(r.uniquePlayerId);
            bound = true;
        } else {
            // Accepted without an id falls back to tourist. With result 1, status 2 and an empty
            // id the event carries false and 2, so the status alone does not tell listeners that
            // the bind worked.
            UserAttribute::SetIsTourist(true);
        }
    } else {
        UserAttribute::SetIsTourist(true);
    }
    if (modelProxy) modelProxy->onBindedPlatformEvent().Invoke(bound, r.userAccountStatus);
}

void CommonServiceRmt::OnBindFailed(int32_t, const ServiceError&) {
    Resolve();
    // No reply means no status, so -1 stands in its place. The tourist flag is left as it was.
    if (modelProxy) modelProxy->onBindedPlatformEvent().Invoke(false, -1);
}

void CommonServiceRmt::SwitchAccount() {
    PostData::SwitchAccountData record;
    record.opType = std::string(PostData::OP_SWITCH_ACCOUNT);
    record.wxOpenId = WxOpenId();
    PostDataExt::SetBaseField(record);
    const int32_t handle = Enqueue<RmtUserData::SwitchAccountResult>(PostDataExt::ToJson(record),
                                                                     &CommonServiceRmt::OnSwitchSucceeded,
                                                                     &CommonServiceRmt::OnSwitchFailed, true);
    switchAccountDataDic[handle] = std::move(record);
}

void CommonServiceRmt::OnSwitchSucceeded(int32_t, const RmtUserData::SwitchAccountResult& r) {
    Resolve();
    // Stricter than the bind: status 2 is not accepted here, and a refusal leaves the tourist flag
    // unchanged.
    if (r.result == 1 && r.userAccountStatus == 1) {
        UserAttribute::SetIsTourist(false);
        UserAttribute::SetWxOpenId(WxOpenId());
        // An empty id in the reply keeps the stored one.
        if (!r.uniquePlayerId.empty()) UserAttribute::SetUniquePlayerId(r.uniquePlayerId);
    }
    // Fired for an accepted and a refused switch alike, so listeners have to look at the status.
    if (modelProxy) modelProxy->onSwitchPlatformEvent().Invoke(r.userAccountStatus);
}

void CommonServiceRmt::OnSwitchFailed(int32_t, const ServiceError&) {
    Resolve();
    if (modelProxy) modelProxy->onSwitchPlatformEvent().Invoke(-1);
}

// The callback waits in the stored record until the reply; true means the server confirmed the
// deletion, false covers a refusal and a failed request.
void CommonServiceRmt::DeleteAccount(std::function<void(bool)> callback) {
    PostData::DeleteAccountData record;
    record.opType = std::string(PostData::OP_DELETE_ACCOUNT);
    record.callback = std::move(callback);
    // The body has to be built before the record is moved into the map below.
    const std::string body = PostDataExt::Build(record);
    const int32_t handle = Enqueue<RmtUserData::DeleteAccountResult>(
        body, &CommonServiceRmt::OnDeleteSucceeded, &CommonServiceRmt::OnDeleteFailed, true);
    deleteAccountDataDic[handle] = std::move(record);
}

void CommonServiceRmt::OnDeleteSucceeded(int32_t handle, const RmtUserData::DeleteAccountResult& r) {
    const auto pending = deleteAccountDataDic.find(handle);
    if (pending == deleteAccountDataDic.end()) return;
    // Copied out because the erase destroys the record that holds it. Erasing before the call
    // means a repeated reply finds nothing, so the callback runs at most once, and it may itself
    // start a new deletion.
    const auto callback = pending->second.callback;
    deleteAccountDataDic.erase(pending);
    if (callback) callback(r.result == 1);
}

// Follows the same take-out, erase, call order as the success handler, so one deletion is answered
// by one of the two and not by both.
void CommonServiceRmt::OnDeleteFailed(int32_t handle, const ServiceError&) {
    const auto pending = deleteAccountDataDic.find(handle);
    if (pending == deleteAccountDataDic.end()) return;
    const auto callback = pending->second.callback;
    deleteAccountDataDic.erase(pending);
    if (callback) callback(false);
}
