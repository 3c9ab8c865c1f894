#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/EquipData.h"
#include "engine/routine/Routine.h"
#include "foundation/Settings.h"
#include "platform/AnalyticsSdk.h"

namespace PrstData {
class EquipUsedRecord;
class GemUsedRecord;
}  // namespace PrstData
namespace RmtUserData {
class ItemData;
struct GemComp;
}  // namespace RmtUserData
namespace QVConfig {
struct ItemBundle;
struct ItemDropBundle;
}  // namespace QVConfig
namespace GemData {
class GemEntity;
}

namespace Veltrane::Data {

// The one facade through which the game and the scripts report what happens (the event-analytics SDK,
// the ad network's actions, the engine's analytics, the exception reports). Its collaborators (the models,
// the tables, the SDK) are looked up in the game context at each call; a report whose collaborator is
// missing sends what it can and never fails towards its caller.
class AnalyticsProxy {
public:
    using Properties = platform::AnalyticsProperties;
    using ItemBundle = QVConfig::ItemBundle;
    using ItemDropBundle = QVConfig::ItemDropBundle;
    using CompEntity = QVConfig::EquipData::CompEntity;

    // The event-analytics app id: 32 lower-case hex digits, a secret; passed with every SDK call.
    static constexpr SettingDef AppIdSetting{"analytics_app_id", "3f9a2c7e5b1d4086a7c3e9f1b2d4a6c8", true};
    // The report server's address; the exception reports go to it + "/exception_report.do". Empty (the
    // default) sends none.
    static constexpr SettingDef ReportServerSetting{"report_server_url", ""};
    static constexpr std::string_view kExceptionReportPath = "/exception_report.do";

    static std::string TA_APP_ID();
    static std::string mardelExceptionReportUrl();
    // "Android", "iOS" or "Other", by the platform the app runs on.
    static std::string SDKType();

    // ---- set-up and identity ----
    static void PreInit();
    static void Init();
    static void SetBaseUserProperties();
    static void TrackRealtimeUserSet();
    static void ReportAppStart();
    // Waits one frame and ends; the start-up runs it after Init.
    static engine::Routine BindUserId();
    static void SendBindId() {}
    static void SendAdValue(int32_t /*adPoint*/, const std::string& /*adResponseId*/,
                            const std::string& /*currency*/, double /*adValue*/, const std::string& /*country*/,
                            const std::string& /*adUnitId*/, const std::string& /*networkName*/,
                            const std::string& /*networkPlacementId*/) {}
    static void InitFacebook() {}
    static void InitAppsflyer() {}
    static void TrackByQuarn(const std::string& key);
    static void TrackByQuarn(const std::string& key, int64_t time);

    // ---- launch and battle ----
    static void TrackWithTime(const std::string& key, int64_t time);
    static void TrackStageLoading(int32_t stageId, const std::string& step, int64_t time);
    static void TrackStageBegin(int32_t stageId);
    static void TrackTowerEnter(int32_t towerStageId);
    static void TrackWaveComplete(int32_t stageId, int32_t waveNum);
    static void TrackBattlePassWave(int32_t passWave);
    static void TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason);
    static void TrackTowerFinish(int32_t towerStageId, int32_t finishState);
    static void TrackTowerId(int32_t towerId);
    static void TrackRevive(int32_t stageId);
    static void TrackBattleCheat(int32_t cheatCode, const std::string& battleInfo);
    static void TrackGuideStagePassed(int32_t stageId);
    static void TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter);
    static void TrackBattleStarCost(int32_t wave, int32_t count, int32_t storeType, int32_t storeId,
                                   int32_t storeValue);
    static void TrackBattleRefreshStore(int32_t wave, int32_t count, int32_t storeType, int32_t refreshCount);
    static void TrackSweepActivity(int32_t activityId, int32_t levelId);

    // ---- ads; each sends nothing while the player owns a running no-ads card ----
    static void TrackAdBtnShow(int32_t adPoint);
    static void TrackAdBtnClick(int32_t adPoint);
    static void TrackAdVideoClick(int32_t adPoint);
    static void TrackAdVideoRequest();
    static void TrackAdVideoSend();
    static void TrackAdVideoOffer(int32_t adPoint);
    static void TrackAdVideoNone(int32_t adPoint);
    static void TrackAdVideoDone(int32_t adPoint, bool isComplete);
    static void TrackAdVideoError(int32_t adPoint, const std::string& errorCode, const std::string& errorMsg);

    // ---- equipment ----
    static void TrackGetEquip(int32_t equipCompId, int32_t rating, int32_t level);
    static void TrackEquipLevelup(int32_t entityId, int32_t equipCompId, int32_t rating, int32_t level);
    static void TrackEquipMerged(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star,
                                 int32_t levelInRarity);
    static void TrackEquipUpgradeGrade(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star,
                                       int32_t levelInRarity);
    static void TrackEquipRollback(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star,
                                   int32_t levelInRarity);
    static void TrackEquipPreRollback(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star,
                                      int32_t levelInRarity);
    static void TrackEquipChange(const CompEntity& oldEquip, const CompEntity& newEquip);

    // ---- economy and growth ----
    static void TrackDiamondCost(int32_t costPoint, int32_t count, const std::string& extraData);
    static void TrackDiamondOutput(int32_t outputType, int32_t count, const std::string& extraData);
    static void TrackItemOutputByItemData(int32_t point, const RmtUserData::ItemData& itemData);
    static void TrackItemOutput(int32_t point, const RmtUserData::ItemData& itemData);
    static void TrackItemOutputByDropBundleArray(int32_t point, const std::vector<ItemDropBundle>& bundles);
    static void TrackItemOutput(int32_t point, const std::vector<ItemDropBundle>& bundles);
    static void TrackItemCostByDropBundleArray(int32_t costPoint, const std::vector<ItemDropBundle>& bundles);
    static void TrackItemCost(int32_t costPoint, const std::vector<ItemBundle>& itemBundles);
    static void TrackGemOutput(int32_t point, const std::vector<RmtUserData::GemComp>& gemComps);
    static void TrackGemOutput(int32_t point, const std::vector<ItemDropBundle>& bundles);
    static void TrackGemMerge(int32_t gemId);
    static void TrackGuide(int32_t guideId);
    static void TrackTalent(int32_t skillId, int32_t level);
    static void TrackPlayerLvUpgrade();
    static void TrackUnlockSystem();
    static void TrackSevenDaysReward(int32_t days, int32_t adreceive);
    static void TrackLuckyLottery(int32_t times);
    static void TrackDailyMissionPoint(int32_t missionId);
    static void TrackDailyMissionReward(int32_t rewardId, int32_t chestId);
    static void TrackFighterLevelUpgrade(int32_t fighterId, const std::string& fighterName, int32_t fighterLv);
    static void TrackFighterStarUpgrade(int32_t fighterId, const std::string& fighterName, int32_t fighterStar,
                                        float progress);
    static void TrackFighterGet(int32_t fighterId, int32_t getType);
    static void TrackActorLevelUpgrade(int32_t actorId, int32_t actorLv, float progress);
    static void TrackActorStarUpgrade(int32_t actorId, int32_t actorStar, float progress);
    static void TrackActorGet(int32_t actorId, int32_t getType);
    static void TrackDispatchStart(int32_t missionId, int32_t rank);
    static void TrackDispatchComplete(int32_t missionId, int32_t rank);

    // ---- box transport, titan challenge, gathering centre (for the scripts) ----
    static void TrackTugItemOutput(int32_t point, int32_t boxType, int32_t boxLv, int32_t transportType,
                                   const std::string& robId, const std::vector<ItemDropBundle>& bundles);
    static void TrackTugMissionFinish(int32_t transportType, int32_t boxType, int32_t boxLv, int32_t costTime,
                                      int32_t tFighterCount, int32_t tFighterPower, int32_t tGatherLv,
                                      int32_t rFighterCount, int32_t rFighterPower, int32_t rGatherLv);
    static void TrackTugMissionRefresh(int32_t gatherLv, int32_t refreshType, int32_t newBoxCount,
                                       const std::string& boxType, const std::string& boxLv);
    static void TrackTitanChallengeStart(int32_t level, int32_t power, int32_t round);
    static void TrackTitanChallengeEnd(int32_t level, int32_t power, int64_t harm, bool isHaveSuit,
                                       int32_t sufferHitCount, int64_t sufferDamage, int32_t battleTime,
                                       int32_t surplusHp, int32_t round, int32_t gold);
    static void TrackTitanChallengeReceiveRankingRewards(int32_t round, const std::string& level, int32_t ranking,
                                                         const std::vector<ItemDropBundle>& bundles);
    static void TrackTitanChallengeReceiveLevelRewards(int32_t round, const std::string& level,
                                                       const std::vector<ItemDropBundle>& bundles);
    static void TrackTitanChallengeBuyItem(const std::string& level, int32_t shopTableId, int32_t itemNum,
                                           int32_t costScore, const std::vector<ItemDropBundle>& bundles);
    static void TrackGatherCenterUpgrade(const std::string& level, const std::vector<ItemDropBundle>& bundles);
    static void TrackGatherCenterRefreshOpponents(bool isFree);

    // ---- network: events and exception reports ----
    // One report to the report server, all fields text, written in this order.
    class ExceptionReportData {
    public:
        std::string gameName = "wex";
        std::string type;     // "netError", "respTooLong" or "noLogin"
        std::string subType;  // the error text, empty for a slow reply, or the login failure code
        std::string opType;   // the failed request's operation; empty for login reports
        std::string uid;
        std::string version;

        BOOST_DESCRIBE_CLASS(ExceptionReportData, (), (gameName, type, subType, opType, uid, version), (), ())
    };
    // Posts the report as plain JSON, once, without reports of its own exchange. An address that is
    // neither https nor loopback is refused with a log line: the report carries the player id.
    static void PostExceptionReport(const ExceptionReportData& report);
    static void TrackResponseTime(float time, int32_t success, const std::string& opType,
                                  const std::string& errMsg);
    static void TrackLoginFailed(int32_t failureCode);

    // ---- user properties ----
    static void TrackLastLoginTime();
    static void TrackStageHeightestWave();
    static void TrackUsedActor(int32_t actorId, int32_t rate, float rateProgress, int32_t level,
                               float levelProgress);
    static void TrackUsedEquip(int32_t placeId, int32_t equipId, int32_t rate, int32_t level);
    static void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& equipUsedRecords);
    static void TrackUsedGem(int32_t placeId, int32_t gemId);
    static void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& gemUsedRecords);
    // The same, each record's gem found by `findGem` (the data set-up, before the gem model is in place).
    static void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& gemUsedRecords,
                             const std::function<const GemData::GemEntity*(const std::string&)>& findGem);
    static void TrackUserName(const std::string& nickName);
    static void TrackUserEmail(const std::string& email);
    static void TrackUserWxOpenId(const std::string& wxOpenId);
    static void TrackUserLastRefreshRankList();
    static void TrackUserRankServer(int32_t baseRankServer, int32_t curRankServer, int32_t myRank,
                                    int32_t combatPower);
    static void TrackTitanRankUserSet(const std::string& rank);
    static void TrackGatherCenterLvUserSet(const std::string& lv);

    // ---- the routing every report follows ----
    // One SDK "track" call with the app id.
    static void Track(const std::string& eventName, const Properties& properties = {});
    // One SDK user-set call with the app id.
    static void UserSet(const Properties& properties);
    // An ad-network action with the player's level (or `level` when given).
    static void ReportAction(const std::string& action);
    static void ReportAction(const std::string& action, int32_t level);
    // Whether the player owns a running no-ads card: every ad report is then silent.
    static bool AdReportsSilent();
};

// The second analytics outlet, a stub in this build; the scripts may set its two flags.
class FirebaseProxy {
public:
    enum class CustomEventType : int32_t {
        AdCount = 1,
        StartStage = 2,
        EquipUpgrade = 3,
        TalentUpgrade = 4,
        FighterUpgrade = 5,
        DailyMissionComplete = 6,
        BattleRevive = 7,
    };

    static bool firebaseInitialized();
    static void SetFirebaseInitialized(bool value);
    static bool firebaseRemoteConfigInitialized();
    static void SetFirebaseRemoteConfigInitialized(bool value);

    static void Init() {}
    static void InitializeFirebase() {}
    static void InitFirebaseRemoteConfig() {}
    // Logs "SetRemoteConfigDefaultValueDone" and ends one frame later.
    static engine::Routine SetRemoteConfigDefaultValueDone();
    static void AnalyticsLogin();
    static void AnalyticsCustomEvent(const std::string& eventName);
    static void AnalyticsAdComplete() {}
    static void AnalyticsStartStage() {}
    static void AnalyticsEquipUpgrade() {}
    static void AnalyticsTalentUpgrade() {}
    static void AnalyticsFighterUpgrade() {}
    static void AnalyticsDailyMissionComplete() {}
    static void AnalyticsBattleReviveCount() {}
    // Seconds since the player registered (the app's UTC now minus the registration time).
    static int32_t GetRegistTimeToNow();
};

}  // namespace Veltrane::Data
