#include "platform/AnalyticsScriptTypes.h"

#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "platform/AnalyticsProxy.h"

namespace platform {

namespace {

using Veltrane::Data::AnalyticsProxy;
using Veltrane::Data::FirebaseProxy;
using Drops = std::vector<QVConfig::ItemDropBundle>;
using S = std::string;

constexpr std::string_view kAnalytics = "Veltrane.Data.AnalyticsProxy";
constexpr std::string_view kFirebase = "Veltrane.Data.FirebaseProxy";

bool HasArg(lua_State* L, int index) { return lua_gettop(L) >= index && !lua_isnil(L, index); }

void RegisterAnalytics(lua_State* L) {
    using QVLua::LuaBinding;
    using QVLua::LuaTraits;
    auto fn = [L](const char* name, auto f) { LuaBinding::Function(L, kAnalytics, name, f); };

    QVLua::LuaObjectTypes::StaticProperty(L, kAnalytics, "SDKType", &AnalyticsProxy::SDKType);
    fn("PreInit", &AnalyticsProxy::PreInit);
    fn("Init", &AnalyticsProxy::Init);
    fn("SetBaseUserProperties", &AnalyticsProxy::SetBaseUserProperties);
    fn("TrackRealtimeUserSet", &AnalyticsProxy::TrackRealtimeUserSet);
    fn("ReportAppStart", &AnalyticsProxy::ReportAppStart);
    fn("SendBindId", &AnalyticsProxy::SendBindId);
    fn("InitFacebook", &AnalyticsProxy::InitFacebook);
    fn("InitAppsflyer", &AnalyticsProxy::InitAppsflyer);
    fn("SendAdValue", &AnalyticsProxy::SendAdValue);
    // One name, with or without the time.
    LuaBinding::RawFunction(L, kAnalytics, "TrackByQuarn", [](lua_State* S_) {
        const std::string key = LuaTraits<std::string>::Check(S_, 1);
        if (HasArg(S_, 2)) AnalyticsProxy::TrackByQuarn(key, LuaTraits<int64_t>::Check(S_, 2));
        else AnalyticsProxy::TrackByQuarn(key);
        return 0;
    });

    fn("TrackWithTime", &AnalyticsProxy::TrackWithTime);
    fn("TrackStageLoading", &AnalyticsProxy::TrackStageLoading);
    fn("TrackStageBegin", &AnalyticsProxy::TrackStageBegin);
    fn("TrackTowerEnter", &AnalyticsProxy::TrackTowerEnter);
    fn("TrackWaveComplete", &AnalyticsProxy::TrackWaveComplete);
    fn("TrackBattlePassWave", &AnalyticsProxy::TrackBattlePassWave);
    fn("TrackStageFinish", &AnalyticsProxy::TrackStageFinish);
    fn("TrackTowerFinish", &AnalyticsProxy::TrackTowerFinish);
    fn("TrackTowerId", &AnalyticsProxy::TrackTowerId);
    fn("TrackRevive", &AnalyticsProxy::TrackRevive);
    fn("TrackBattleCheat", &AnalyticsProxy::TrackBattleCheat);
    fn("TrackGuideStagePassed", &AnalyticsProxy::TrackGuideStagePassed);
    fn("TrackBattleEventSelect", &AnalyticsProxy::TrackBattleEventSelect);
    fn("TrackBattleStarCost", &AnalyticsProxy::TrackBattleStarCost);
    fn("TrackBattleRefreshStore", &AnalyticsProxy::TrackBattleRefreshStore);
    fn("TrackSweepActivity", &AnalyticsProxy::TrackSweepActivity);

    fn("TrackAdBtnShow", &AnalyticsProxy::TrackAdBtnShow);
    fn("TrackAdBtnClick", &AnalyticsProxy::TrackAdBtnClick);
    fn("TrackAdVideoClick", &AnalyticsProxy::TrackAdVideoClick);
    fn("TrackAdVideoRequest", &AnalyticsProxy::TrackAdVideoRequest);
    fn("TrackAdVideoSend", &AnalyticsProxy::TrackAdVideoSend);
    fn("TrackAdVideoOffer", &AnalyticsProxy::TrackAdVideoOffer);
    fn("TrackAdVideoNone", &AnalyticsProxy::TrackAdVideoNone);
    fn("TrackAdVideoDone", &AnalyticsProxy::TrackAdVideoDone);
    fn("TrackAdVideoError", &AnalyticsProxy::TrackAdVideoError);

    fn("TrackGetEquip", &AnalyticsProxy::TrackGetEquip);
    fn("TrackEquipLevelup", &AnalyticsProxy::TrackEquipLevelup);
    fn("TrackEquipMerged", &AnalyticsProxy::TrackEquipMerged);
    fn("TrackEquipUpgradeGrade", &AnalyticsProxy::TrackEquipUpgradeGrade);
    fn("TrackEquipRollback", &AnalyticsProxy::TrackEquipRollback);
    fn("TrackEquipPreRollback", &AnalyticsProxy::TrackEquipPreRollback);

    fn("TrackDiamondCost", &AnalyticsProxy::TrackDiamondCost);
    fn("TrackDiamondOutput", &AnalyticsProxy::TrackDiamondOutput);
    fn("TrackItemOutputByDropBundleArray", &AnalyticsProxy::TrackItemOutputByDropBundleArray);
    fn("TrackItemOutput", [](int32_t point, Drops bundles) { AnalyticsProxy::TrackItemOutput(point, bundles); });
    fn("TrackItemCostByDropBundleArray", &AnalyticsProxy::TrackItemCostByDropBundleArray);
    fn("TrackItemCost", &AnalyticsProxy::TrackItemCost);
    fn("TrackGemOutput", [](int32_t point, Drops bundles) { AnalyticsProxy::TrackGemOutput(point, bundles); });
    fn("TrackGemMerge", &AnalyticsProxy::TrackGemMerge);
    fn("TrackGuide", &AnalyticsProxy::TrackGuide);
    fn("TrackTalent", &AnalyticsProxy::TrackTalent);
    fn("TrackPlayerLvUpgrade", &AnalyticsProxy::TrackPlayerLvUpgrade);
    fn("TrackUnlockSystem", &AnalyticsProxy::TrackUnlockSystem);
    fn("TrackSevenDaysReward", &AnalyticsProxy::TrackSevenDaysReward);
    fn("TrackLuckyLottery", &AnalyticsProxy::TrackLuckyLottery);
    fn("TrackDailyMissionPoint", &AnalyticsProxy::TrackDailyMissionPoint);
    fn("TrackDailyMissionReward", &AnalyticsProxy::TrackDailyMissionReward);
    fn("TrackFighterLevelUpgrade", &AnalyticsProxy::TrackFighterLevelUpgrade);
    fn("TrackFighterStarUpgrade", &AnalyticsProxy::TrackFighterStarUpgrade);
    fn("TrackFighterGet", &AnalyticsProxy::TrackFighterGet);
    fn("TrackActorLevelUpgrade", &AnalyticsProxy::TrackActorLevelUpgrade);
    fn("TrackActorStarUpgrade", &AnalyticsProxy::TrackActorStarUpgrade);
    fn("TrackActorGet", &AnalyticsProxy::TrackActorGet);
    fn("TrackDispatchStart", &AnalyticsProxy::TrackDispatchStart);
    fn("TrackDispatchComplete", &AnalyticsProxy::TrackDispatchComplete);

    fn("TrackTugItemOutput", &AnalyticsProxy::TrackTugItemOutput);
    fn("TrackTugMissionFinish", &AnalyticsProxy::TrackTugMissionFinish);
    fn("TrackTugMissionRefresh", &AnalyticsProxy::TrackTugMissionRefresh);
    fn("TrackTitanChallengeStart", &AnalyticsProxy::TrackTitanChallengeStart);
    fn("TrackTitanChallengeEnd", &AnalyticsProxy::TrackTitanChallengeEnd);
    fn("TrackTitanChallengeReceiveRankingRewards", &AnalyticsProxy::TrackTitanChallengeReceiveRankingRewards);
    fn("TrackTitanChallengeReceiveLevelRewards", &AnalyticsProxy::TrackTitanChallengeReceiveLevelRewards);
    fn("TrackTitanChallengeBuyItem", &AnalyticsProxy::TrackTitanChallengeBuyItem);
    fn("TrackGatherCenterUpgrade", &AnalyticsProxy::TrackGatherCenterUpgrade);
    fn("TrackGatherCenterRefreshOpponents", &AnalyticsProxy::TrackGatherCenterRefreshOpponents);

    fn("TrackResponseTime", &AnalyticsProxy::TrackResponseTime);
    fn("TrackLoginFailed", &AnalyticsProxy::TrackLoginFailed);

    fn("TrackLastLoginTime", &AnalyticsProxy::TrackLastLoginTime);
    fn("TrackStageHeightestWave", &AnalyticsProxy::TrackStageHeightestWave);
    fn("TrackUsedActor", &AnalyticsProxy::TrackUsedActor);
    fn("TrackUsedEquip", [](int32_t placeId, int32_t equipId, int32_t rate, int32_t level) {
        AnalyticsProxy::TrackUsedEquip(placeId, equipId, rate, level);
    });
    fn("TrackUsedGem", [](int32_t placeId, int32_t gemId) { AnalyticsProxy::TrackUsedGem(placeId, gemId); });
    fn("TrackUserName", &AnalyticsProxy::TrackUserName);
    fn("TrackUserEmail", &AnalyticsProxy::TrackUserEmail);
    fn("TrackUserWxOpenId", &AnalyticsProxy::TrackUserWxOpenId);
    fn("TrackUserLastRefreshRankList", &AnalyticsProxy::TrackUserLastRefreshRankList);
    fn("TrackUserRankServer", &AnalyticsProxy::TrackUserRankServer);
    fn("TrackTitanRankUserSet", &AnalyticsProxy::TrackTitanRankUserSet);
    fn("TrackGatherCenterLvUserSet", &AnalyticsProxy::TrackGatherCenterLvUserSet);
}

void RegisterFirebase(lua_State* L) {
    using QVLua::LuaBinding;
    using QVLua::LuaObjectTypes;
    using QVLua::LuaTraits;
    auto fn = [L](const char* name, auto f) { LuaBinding::Function(L, kFirebase, name, f); };
    auto flag = [L](const char* name, bool (*get)(), void (*set)(bool)) {
        LuaObjectTypes::StaticField(
            L, kFirebase, name,
            [get](lua_State* St) {
                lua_pushboolean(St, get() ? 1 : 0);
                return 1;
            },
            [set](lua_State* St) {
                set(LuaTraits<bool>::Check(St, 3));
                return 0;
            });
    };
    flag("firebaseInitialized", &FirebaseProxy::firebaseInitialized, &FirebaseProxy::SetFirebaseInitialized);
    flag("firebaseRemoteConfigInitialized", &FirebaseProxy::firebaseRemoteConfigInitialized,
         &FirebaseProxy::SetFirebaseRemoteConfigInitialized);
    LuaObjectTypes::StaticProperty(L, kFirebase, "GetRegistTimeToNow", &FirebaseProxy::GetRegistTimeToNow);
    LuaBinding::Enum(L, std::string(kFirebase) + ".CustomEventType",
                     {{"AdCount", 1},
                      {"StartStage", 2},
                      {"EquipUpgrade", 3},
                      {"TalentUpgrade", 4},
                      {"FighterUpgrade", 5},
                      {"DailyMissionComplete", 6},
                      {"BattleRevive", 7}});
    fn("Init", &FirebaseProxy::Init);
    fn("InitializeFirebase", &FirebaseProxy::InitializeFirebase);
    fn("InitFirebaseRemoteConfig", &FirebaseProxy::InitFirebaseRemoteConfig);
    fn("AnalyticsLogin", &FirebaseProxy::AnalyticsLogin);
    fn("AnalyticsCustomEvent", &FirebaseProxy::AnalyticsCustomEvent);
    fn("AnalyticsAdComplete", &FirebaseProxy::AnalyticsAdComplete);
    fn("AnalyticsStartStage", &FirebaseProxy::AnalyticsStartStage);
    fn("AnalyticsEquipUpgrade", &FirebaseProxy::AnalyticsEquipUpgrade);
    fn("AnalyticsTalentUpgrade", &FirebaseProxy::AnalyticsTalentUpgrade);
    fn("AnalyticsFighterUpgrade", &FirebaseProxy::AnalyticsFighterUpgrade);
    fn("AnalyticsDailyMissionComplete", &FirebaseProxy::AnalyticsDailyMissionComplete);
    fn("AnalyticsBattleReviveCount", &FirebaseProxy::AnalyticsBattleReviveCount);
}

void RegisterAnalyticsScriptTypes(QVLua::LuaEnv& env) {
    RegisterAnalytics(env.L());
    RegisterFirebase(env.L());
}

}  // namespace

void InstallAnalyticsScriptTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterAnalyticsScriptTypes);
}

}  // namespace platform
