/*
 * Carries analytics calls from the lower layers to the static AnalyticsProxy facade. The lower
 * layers know only the seam interfaces; the adapters here implement them, hold no state and pass
 * their arguments on in the same order. The gem calls are the exception, as they also build a
 * lookup from a gem's unique id to its entity. InstallAnalyticsSeams puts the adapters into the
 * game context, and has to run before a caller can find them there.
 */
#include "platform/AnalyticsSeams.h"

#include <memory>

#include "data/GemData.h"
#include "data/PrstRecords.h"
#include "foundation/GameContext.h"
#include "platform/AnalyticsProxy.h"

namespace platform {

using Veltrane::Data::AnalyticsProxy;

// The outcome travels as an int32_t, so a value other than 0 or 1 would reach the facade
// unchanged.
void FacadeResponseTimeTracker::TrackResponseTime(float time, int32_t success, const std::string& opType,
                                                  const std::string& errMsg) {
    AnalyticsProxy::TrackResponseTime(time, success, opType, errMsg);
}

void FacadePlayerDataAnalytics::TrackUsedGem(int32_t slotId, const GemData::GemEntity& gem) {
    // The record takes the unique id first and the slot second, the reverse of this method's
    // parameters. With a single record there is nothing to search for, so the lookup ignores the
    // id it is given and returns the caller's gem. That gem is captured by reference, so the
    // lookup is valid only during this call.
    AnalyticsProxy::TrackUsedGem(std::vector<PrstData::GemUsedRecord>{{gem.uniqueId, slotId}},
                                 [&gem](const std::string&) { return &gem; });
}

void FacadePlayerDataAnalytics::TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& usedGems,
                                             const std::vector<GemData::GemEntity>& ownedGems) {
    // Resolves a unique id by walking the owned gems; the first match wins and an unknown id gives
    // null. With gems a and b owned, b yields the address of the second element and c yields null.
    // The return type is spelled out because a gem pointer and nullptr would not deduce to one
    // type. The addresses point into the caller's vector, which must not change while the lookup
    // is in use.
    AnalyticsProxy::TrackUsedGem(usedGems, [&ownedGems](const std::string& uniqueId) -> const GemData::GemEntity* {
        for (const GemData::GemEntity& gem : ownedGems)
            if (gem.uniqueId == uniqueId) return &gem;
        return nullptr;
    });
}

void FacadePlayerDataAnalytics::TrackUserEmail(const std::string& email) { AnalyticsProxy::TrackUserEmail(email); }
void FacadePlayerDataAnalytics::TrackUserWxOpenId(const std::string& wxOpenId) {
    AnalyticsProxy::TrackUserWxOpenId(wxOpenId);
}
void FacadePlayerDataAnalytics::TrackGuide(int32_t guideId) { AnalyticsProxy::TrackGuide(guideId); }
void FacadePlayerDataAnalytics::TrackUsedEquip(int32_t placeId, int32_t compId, int32_t grade, int32_t level) {
    AnalyticsProxy::TrackUsedEquip(placeId, compId, grade, level);
}
void FacadePlayerDataAnalytics::TrackItemCost(int32_t costPoint, const std::vector<QVConfig::ItemBundle>& bundles) {
    AnalyticsProxy::TrackItemCost(costPoint, bundles);
}
// Both parameters have the same type, so the compiler would accept them swapped; the old equipment
// comes first on both sides.
void FacadePlayerDataAnalytics::TrackEquipChange(const QVConfig::EquipData::CompEntity& oldEquip,
                                                 const QVConfig::EquipData::CompEntity& newEquip) {
    AnalyticsProxy::TrackEquipChange(oldEquip, newEquip);
}
void FacadePlayerDataAnalytics::TrackDiamondCost(int32_t costPoint, int32_t count, const std::string& extraData) {
    AnalyticsProxy::TrackDiamondCost(costPoint, count, extraData);
}
void FacadePlayerDataAnalytics::TrackFighterGet(int32_t fighterId, int32_t getType) {
    AnalyticsProxy::TrackFighterGet(fighterId, getType);
}
void FacadePlayerDataAnalytics::TrackGemOutput(int32_t outputPoint, const std::vector<RmtUserData::GemComp>& comps) {
    AnalyticsProxy::TrackGemOutput(outputPoint, comps);
}
// The facade's overload is chosen by the element type of the vector, here drop bundles and above
// gem components.
void FacadePlayerDataAnalytics::TrackGemOutput(int32_t outputPoint,
                                               const std::vector<QVConfig::ItemDropBundle>& bundles) {
    AnalyticsProxy::TrackGemOutput(outputPoint, bundles);
}
void FacadePlayerDataAnalytics::TrackItemOutputByItemData(int32_t outputPoint, const RmtUserData::ItemData& data) {
    AnalyticsProxy::TrackItemOutputByItemData(outputPoint, data);
}
void FacadePlayerDataAnalytics::TrackDiamondOutput(int32_t outputType, int32_t count, const std::string& extraData) {
    AnalyticsProxy::TrackDiamondOutput(outputType, count, extraData);
}
void FacadePlayerDataAnalytics::TrackLoginFailed(int32_t failureCode) { AnalyticsProxy::TrackLoginFailed(failureCode); }
void FacadePlayerDataAnalytics::TrackBattleCheat(int32_t cheatCode, const std::string& battleInfo) {
    AnalyticsProxy::TrackBattleCheat(cheatCode, battleInfo);
}

void FacadeBattleAnalytics::TrackBattlePassWave(int32_t wave) { AnalyticsProxy::TrackBattlePassWave(wave); }
void FacadeBattleAnalytics::TrackStageBegin(int32_t stageId) { AnalyticsProxy::TrackStageBegin(stageId); }
// The completion flag and the reason are passed side by side without a check that they fit
// together; that is up to the caller.
void FacadeBattleAnalytics::TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) {
    AnalyticsProxy::TrackStageFinish(stageId, isCompleted, reason);
}
void FacadeBattleAnalytics::TrackStageHeightestWave() { AnalyticsProxy::TrackStageHeightestWave(); }
void FacadeBattleAnalytics::TrackWaveComplete(int32_t stageId, int32_t waveNum) {
    AnalyticsProxy::TrackWaveComplete(stageId, waveNum);
}
void FacadeBattleAnalytics::TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) {
    AnalyticsProxy::TrackBattleEventSelect(stageId, waveIndex, isEnter);
}
void FacadeBattleAnalytics::TrackRevive(int32_t stageId) { AnalyticsProxy::TrackRevive(stageId); }
// Ends in the same facade method as the player-data adapter's TrackDiamondCost, so one cost
// reported through both seams would reach it twice.
void FacadeBattleAnalytics::TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) {
    AnalyticsProxy::TrackDiamondCost(point, count, extraData);
}
void FacadeBattleAnalytics::TrackGuideStagePassed(int32_t stageId) { AnalyticsProxy::TrackGuideStagePassed(stageId); }
void FacadeBattleAnalytics::TrackSweepActivity(int32_t activityId, int32_t levelId) {
    AnalyticsProxy::TrackSweepActivity(activityId, levelId);
}
void FacadeBattleAnalytics::TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) {
    AnalyticsProxy::TrackStageLoading(stageId, step, time);
}
void FacadeBattleAnalytics::TrackWithTime(const std::string& key, int64_t time) {
    AnalyticsProxy::TrackWithTime(key, time);
}

namespace {
template <class I, class T>
void InstallOnce() {
    if (!GameContext::Main().Contains<I>()) GameContext::Register<I>(std::make_shared<T>());
}
}  // namespace

// Each interface is checked by itself: if a test has already registered its own IBattleAnalytics,
// the other two adapters are still installed.
void InstallAnalyticsSeams() {
    InstallOnce<IResponseTimeTracker, FacadeResponseTimeTracker>();
    InstallOnce<IPlayerDataAnalytics, FacadePlayerDataAnalytics>();
    InstallOnce<IBattleAnalytics, FacadeBattleAnalytics>();
}

}  // namespace platform
