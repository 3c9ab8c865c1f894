/*
 * Declares the adapters that let lower layers report analytics through their own interfaces
 * without depending on the facade. Each class overrides one interface and has no fields, so a
 * single shared instance can serve all callers. Arguments are borrowed for the length of the call.
 * InstallAnalyticsSeams makes the adapters available through the game context.
 */
#pragma once

#include "data/DataSeams.h"
#include "net/ServiceSeams.h"
#include "stage/BattleDataSeams.h"

namespace platform {

// The analytics seams of the lower layers, each passing its calls to the analytics facade.
class FacadeResponseTimeTracker : public IResponseTimeTracker {
public:
    // The text arguments are references that are handed straight on; the adapter keeps no copy.
    void TrackResponseTime(float time, int32_t success, const std::string& opType,
                           const std::string& errMsg) override;
};

// Covers the player's side: identity, equipment, gems, items and currency. The two overloaded
// names, TrackUsedGem and TrackGemOutput, each need both overrides to satisfy the interface.
class FacadePlayerDataAnalytics : public IPlayerDataAnalytics {
public:
    void TrackUsedGem(int32_t slotId, const GemData::GemEntity& gem) override;
    // The owned gems serve only to find the entity behind each used record by its unique id. A
    // record whose gem is not among them resolves to null.
    void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& usedGems,
                      const std::vector<GemData::GemEntity>& ownedGems) override;
    void TrackUserEmail(const std::string& email) override;
    void TrackUserWxOpenId(const std::string& wxOpenId) override;
    void TrackGuide(int32_t guideId) override;
    void TrackUsedEquip(int32_t placeId, int32_t compId, int32_t grade, int32_t level) override;
    void TrackItemCost(int32_t costPoint, const std::vector<QVConfig::ItemBundle>& itemBundles) override;
    void TrackEquipChange(const QVConfig::EquipData::CompEntity& oldEquip,
                          const QVConfig::EquipData::CompEntity& newEquip) override;
    void TrackDiamondCost(int32_t costPoint, int32_t count, const std::string& extraData) override;
    void TrackFighterGet(int32_t fighterId, int32_t getType) override;
    void TrackGemOutput(int32_t outputPoint, const std::vector<RmtUserData::GemComp>& gemComps) override;
    // Differs from the overload above only in the vector's element type, so a bare empty brace
    // list as the second argument would be ambiguous.
    void TrackGemOutput(int32_t outputPoint, const std::vector<QVConfig::ItemDropBundle>& bundles) override;
    void TrackItemOutputByItemData(int32_t outputPoint, const RmtUserData::ItemData& itemData) override;
    void TrackDiamondOutput(int32_t outputType, int32_t count, const std::string& extraData) override;
    void TrackLoginFailed(int32_t failureCode) override;
    void TrackBattleCheat(int32_t cheatCode, const std::string& battleInfo) override;
};

// Covers stages and waves. Order is not enforced here: a finish without a begin is passed on like
// any other call.
class FacadeBattleAnalytics : public IBattleAnalytics {
public:
    void TrackBattlePassWave(int32_t wave) override;
    void TrackStageBegin(int32_t stageId) override;
    void TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) override;
    // Takes no stage or wave, and the adapter has none to add, so the facade is called without
    // numbers.
    void TrackStageHeightestWave() override;
    void TrackWaveComplete(int32_t stageId, int32_t waveNum) override;
    void TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) override;
    void TrackRevive(int32_t stageId) override;
    void TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) override;
    void TrackGuideStagePassed(int32_t stageId) override;
    void TrackSweepActivity(int32_t activityId, int32_t levelId) override;
    void TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) override;
    void TrackWithTime(const std::string& key, int64_t time) override;
};

// Registers the three seams over the facade, each only where nothing holds its interface yet (a scenario's
// or a test's own comes first).
void InstallAnalyticsSeams();

}  // namespace platform
