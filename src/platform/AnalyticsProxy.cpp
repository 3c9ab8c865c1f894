/*
 * Routes the game's analytics to the analytics SDK, the GDT action reporter and the engine's own
 * analytics. Events and user properties pass through Track and UserSet, which add the app id;
 * actions pass through ReportAction, which fills in the player level unless the caller gives one.
 * PreInit starts the SDK and logs the player in, and Init sets the base properties before the
 * opening events. Models are looked up at each call, and a missing one leads to a default value or
 * a skipped report. The Firebase flags are the state kept here, and they gate log lines.
 */
#include "platform/AnalyticsProxy.h"

#include <cmath>
#include <memory>

#include "config/EquipExtensions.h"
#include "config/GemConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/GemData.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/PrstRecords.h"
#include "data/ProductModel.h"
#include "data/UserAttribute.h"
#include "data/VersionData.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/device/SystemInfo.h"
#include "engine/text/Number.h"
#include "foundation/GameContext.h"
#include "platform/GdtSdk.h"

namespace Veltrane::Data {

namespace {

std::shared_ptr<CommonModel> Common() { return GameContext::TryRetrieve<CommonModel>(); }

// Falls back to 0 while there is no CommonModel, so early actions such as "gt_init_info" can still
// be sent.
int32_t PlayerLevel() {
    auto common = Common();
    return common ? common->CurrLevel() : 0;
}

// The progress values of "Used_Actor": rounded to two decimals, written as the device writes numbers.
std::string Rounded2(float value) {
    // Scales, rounds to a whole number and scales back: 0.456 becomes 45.6, then 46, then 0.46.
    // Widening to double first keeps the float's own error from growing in the multiplication.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    return engine::DoubleToString(rounded);
}

struct FirebaseFlags {
    bool initialized = false;
    bool remoteConfigInitialized = false;
};

// The flags live inside the function so that they exist on first use, even when that happens while
// other static objects are still being built.
FirebaseFlags& Flags() {
    static FirebaseFlags flags;
    return flags;
}

// The first function puts the flags back to their starting state, and the second tells whether
// either has left it. A flag added to the struct is reset by itself but must be added to the
// second function by hand.
const engine::RunScope::Entry kFirebaseEntry(
    "FirebaseProxy flags", [] { Flags() = FirebaseFlags{}; },
    [] { return Flags().initialized || Flags().remoteConfigInitialized; });

}  // namespace

// ---- settings and identity ----

std::string AnalyticsProxy::TA_APP_ID() { return Settings::Get(AppIdSetting); }

std::string AnalyticsProxy::mardelExceptionReportUrl() {
    // Trailing slashes are removed before the fixed path is appended, so a setting written with or
    // without them gives the same address.
    std::string address = Settings::Get(ReportServerSetting);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + std::string(kExceptionReportPath);
}

std::string AnalyticsProxy::SDKType() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IPhonePlayer: return "iOS";
        default: return "Other";
    }
}

// ---- routing ----

void AnalyticsProxy::Track(const std::string& eventName, const Properties& properties) {
    // The SDK and the app id are fetched for every event, so a change to either applies from the
    // next call on.
    platform::CurrentAnalyticsSdk().Track(eventName, properties, TA_APP_ID());
}

void AnalyticsProxy::UserSet(const Properties& properties) {
    platform::CurrentAnalyticsSdk().UserSet(properties, TA_APP_ID());
}

void AnalyticsProxy::ReportAction(const std::string& action) { ReportAction(action, PlayerLevel()); }

void AnalyticsProxy::ReportAction(const std::string& action, int32_t level) {
    // Called directly when the level is not the player's, as with the equipment reports.
    Brenlow::GDT::SDK::ReportDetectEvent(action, level, -1, -1, -1, -1, -1);
}

bool AnalyticsProxy::AdReportsSilent() {
    auto product = GameContext::TryRetrieve<ProductModel>();
    // Without a ProductModel the answer is false, so ad reports are sent until the no-ads item is
    // known to be available.
    return product && product->IsNoAdsItemAvaliable();
}

// ---- set-up ----

void AnalyticsProxy::PreInit() {
    platform::IAnalyticsSdk& sdk = platform::CurrentAnalyticsSdk();
    // Start comes before Login, and Init calls Start again, so an SDK implementation has to accept
    // being started twice.
    sdk.Start();
    sdk.Login(UserAttribute::GetPlayerId(), TA_APP_ID());
}

void AnalyticsProxy::Init() {
    ReportAction("gt_init_info");
    platform::IAnalyticsSdk& sdk = platform::CurrentAnalyticsSdk();
    sdk.Start();
    // The base properties go out before "NewUser" and "GameStart", so the user is already
    // described when the first events follow.
    SetBaseUserProperties();
    platform::CurrentAnalyticsSdk().EnableAutoTrack(platform::IAnalyticsSdk::kAutoTrackAll, {}, TA_APP_ID());
    // Needs both a model proxy and a new local user; without the proxy a new player is not
    // announced.
    if (auto proxy = GameContext::TryRetrieve<IModelProxy>(); proxy && proxy->IsLocalNewUser()) Track("NewUser");
    Track("GameStart");
    TrackRealtimeUserSet();
    Brenlow::GDT::SDK::ReportAppStart();
    ReportAction("gt_log_in");
    FirebaseProxy::AnalyticsLogin();
}

void AnalyticsProxy::SetBaseUserProperties() {
    // Without version data the three version keys are still sent, with empty texts.
    auto version = GameContext::TryRetrieve<VersionData>();
    Properties props;
    props.Set("user_group", UserAttribute::GetGroup());
    props.Set("channel_id", UserAttribute::CHANNEL_ID);
    props.Set("device_id", UserAttribute::GetDeviceId());
    props.Set("unique_player_id", UserAttribute::GetPlayerId());
    props.Set("game_center_user_id", UserAttribute::GameCenterUserId());
    props.Set("game_center_legacy_id", UserAttribute::GameCenterLegacyId());
    props.Set("google_play_game_user_id", UserAttribute::GooglePlayGameUserId());
    props.Set("remote_group", UserAttribute::GetRemoteGroup());
    props.Set("config_code", UserAttribute::validConfigCode);
    props.Set("sdk_type", SDKType());
    props.Set("app_ver", version ? version->CurVersion() : std::string());
    props.Set("app_prev_ver", version ? version->PrevVersion() : std::string());
    props.Set("app_install_ver", version ? version->InstallVersion() : std::string());
    UserSet(props);
    // Set once: the receiver keeps the first registration time ever sent.
    platform::CurrentAnalyticsSdk().UserSetOnce({{"regist_time", engine::DateTime::UtcNow()}}, TA_APP_ID());
}

void AnalyticsProxy::TrackRealtimeUserSet() {
    UserSet({{"operating_system", engine::SystemInfo::operatingSystem()},
             {"device_model", engine::SystemInfo::deviceModel()}});
}

void AnalyticsProxy::ReportAppStart() { Brenlow::GDT::SDK::ReportAppStart(); }

engine::Routine AnalyticsProxy::BindUserId() { co_yield nullptr; }

// Goes to the engine's analytics and bypasses Track, so no app id is attached.
void AnalyticsProxy::TrackByQuarn(const std::string& key) { platform::CurrentEngineAnalytics().CustomEvent(key); }

void AnalyticsProxy::TrackByQuarn(const std::string& key, int64_t time) {
    platform::CurrentEngineAnalytics().CustomEvent(key, {{"time", time}});
}

// ---- user properties ----

void AnalyticsProxy::TrackLastLoginTime() { UserSet({{"last_login_time", engine::DateTime::Now()}}); }

void AnalyticsProxy::TrackStageHeightestWave() {
    auto battle = GameContext::TryRetrieve<BattleModel>();
    if (!battle) return;
    // Looks at the normal mode alone; the highest stage of other modes does not affect these two
    // properties.
    const int32_t top = battle->GetTopStageRecordId(StageMode::Normal);
    const std::optional<PrstData::StageRecord> record = battle->GetStageRecord(top);
    // Without a record for the top stage nothing is sent, and the values set earlier remain.
    if (!record) return;
    UserSet({{"stage_id", record->stageID}, {"heightest_wave_id", record->waveHighest}});
}

void AnalyticsProxy::TrackUsedActor(int32_t actorId, int32_t rate, float rateProgress, int32_t level,
                                    float levelProgress) {
    // Packs five values into one text, in the order actor, rate, rate progress, level, level
    // progress. The order is part of the format, since the text carries no names.
    UserSet({{"Used_Actor", std::to_string(actorId) + "_" + std::to_string(rate) + "_" + Rounded2(rateProgress) +
                                "_" + std::to_string(level) + "_" + Rounded2(levelProgress)}});
}

// Each place has its own property: place 2 with equipment 105, rate 4 and level 30 is sent as
// Place_2 = "105_4_30".
void AnalyticsProxy::TrackUsedEquip(int32_t placeId, int32_t equipId, int32_t rate, int32_t level) {
    UserSet({{"Place_" + std::to_string(placeId),
              std::to_string(equipId) + "_" + std::to_string(rate) + "_" + std::to_string(level)}});
}

void AnalyticsProxy::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& equipUsedRecords) {
    auto equips = GameContext::TryRetrieve<EquipModel>();
    Properties props;
    for (const PrstData::EquipUsedRecord& record : equipUsedRecords) {
        // Without an EquipModel every lookup gives null, so all records are skipped and UserSet
        // receives an empty set.
        const CompEntity* entity = equips ? equips->GetOwnedEquipEntity(record.compEntityID) : nullptr;
        // A record whose equipment is gone says nothing the receiver could use.
        if (entity == nullptr) continue;
        // Builds the same text as the single-place overload, with the grade as rate and dLv as
        // level; the two must stay alike.
        props.Set("Place_" + std::to_string(record.placeID),
                  std::to_string(entity->compId) + "_" + std::to_string(EquipExtensions::GetGrade(*entity)) + "_" +
                      std::to_string(entity->dLv()));
    }
    UserSet(props);
}

void AnalyticsProxy::TrackUsedGem(int32_t placeId, int32_t gemId) {
    UserSet({{"Gem_Place_" + std::to_string(placeId), gemId}});
}

void AnalyticsProxy::TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& gemUsedRecords) {
    auto gems = GameContext::TryRetrieve<GemModel>();
    // The lambda refers to the local gems pointer, which works because the lookup is used during
    // this call and not kept.
    TrackUsedGem(gemUsedRecords, [&gems](const std::string& uniqueId) -> const GemData::GemEntity* {
        return gems ? gems->GetUsedGemEntity(uniqueId) : nullptr;
    });
}

void AnalyticsProxy::TrackUsedGem(
    const std::vector<PrstData::GemUsedRecord>& gemUsedRecords,
    const std::function<const GemData::GemEntity*(const std::string&)>& findGem) {
    auto gemConfig = GameContext::TryRetrieve<QVConfig::GemConfig>();
    Properties props;
    for (const PrstData::GemUsedRecord& record : gemUsedRecords) {
        const GemData::GemEntity* gem = findGem ? findGem(record.uniqueId) : nullptr;
        if (gem == nullptr) continue;
        // The gem's own definition comes first. If it gives no id, the tables are asked by type
        // and level; if that fails too, the place is reported with 0.
        int32_t defId = gem->ownDef ? gem->ownDef->id : 0;
        if (defId == 0 && gemConfig)
            if (auto def = gemConfig->GetGemDef(gem->type, gem->level)) defId = def->id;
        props.Set("Gem_Place_" + std::to_string(record.slotId), defId);
    }
    UserSet(props);
}

void AnalyticsProxy::TrackUserName(const std::string& nickName) { UserSet({{"Nick_Name", nickName}}); }
void AnalyticsProxy::TrackUserEmail(const std::string& email) { UserSet({{"UserEmail", email}}); }
void AnalyticsProxy::TrackUserWxOpenId(const std::string& wxOpenId) { UserSet({{"UserWxOpenId", wxOpenId}}); }
// Uses local time, while "regist_time" is taken in UTC, so the two cannot be compared directly.
void AnalyticsProxy::TrackUserLastRefreshRankList() {
    UserSet({{"LastRefreshRankListTime", engine::DateTime::Now()}});
}
void AnalyticsProxy::TrackUserRankServer(int32_t baseRankServer, int32_t curRankServer, int32_t myRank,
                                         int32_t combatPower) {
    UserSet({{"BaseRankServer", baseRankServer},
             {"CurRankServer", curRankServer},
             {"MyRank", myRank},
             {"CombatPower", combatPower}});
}
void AnalyticsProxy::TrackTitanRankUserSet(const std::string& rank) { UserSet({{"titan_last_rank", rank}}); }
void AnalyticsProxy::TrackGatherCenterLvUserSet(const std::string& lv) { UserSet({{"gather_center_lv", lv}}); }

// ---- FirebaseProxy ----

bool FirebaseProxy::firebaseInitialized() { return Flags().initialized; }
void FirebaseProxy::SetFirebaseInitialized(bool value) { Flags().initialized = value; }
bool FirebaseProxy::firebaseRemoteConfigInitialized() { return Flags().remoteConfigInitialized; }
void FirebaseProxy::SetFirebaseRemoteConfigInitialized(bool value) { Flags().remoteConfigInitialized = value; }

engine::Routine FirebaseProxy::SetRemoteConfigDefaultValueDone() {
    engine::Debug::Log("SetRemoteConfigDefaultValueDone");
    co_yield nullptr;
}

void FirebaseProxy::AnalyticsLogin() {
    // Init calls this on every start; until SetFirebaseInitialized(true) it does nothing.
    if (Flags().initialized) engine::Debug::Log("Logging a login event.");
}

void FirebaseProxy::AnalyticsCustomEvent(const std::string& eventName) {
    if (Flags().initialized) engine::Debug::Log("Analytics Custom Event: " + eventName);
}

int32_t FirebaseProxy::GetRegistTimeToNow() {
    auto proxy = GameContext::TryRetrieve<IModelProxy>();
    // Seconds since registration: a clock of 1000 and a registration at 400 give 600. Without a
    // model proxy nothing is subtracted and the result is the clock value itself.
    return CurrentAppData().NowUtcSec() - (proxy ? proxy->UserRegistTime() : 0);
}

}  // namespace Veltrane::Data
