#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AbstractModelProxy.h"
#include "data/PostData.h"
#include "data/RmtResults.h"
#include "foundation/ServiceError.h"

// The model proxy in use: the nine server-backed operations as game-server requests whose replies are
// applied to the models, and the settings and flag setters that mark each real change for the next
// minor-data save. Everything else is the abstract proxy's. Main thread only.
class RemoteModelProxy : public AbstractModelProxy, public std::enable_shared_from_this<RemoteModelProxy> {
public:
    // Which of the reply's current_* parts the server sent; an absent one leaves that kind as it is.
    struct ReplyParts {
        bool currentItems = true;
        bool currentEquips = true;
    };

    void CollectStageReward(int32_t stageRewardId, bool collectByRv) override;
    void GetEnergy(EnergyAcquireWay acquireWay) override;
    void CollectReward(RewardType rewardType, bool byRv, const std::vector<QVConfig::ItemBundle>& items,
                       const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                       const std::vector<int32_t>& playerUpgData) override;
    void PurchaseActivityCount(int32_t activityId) override;
    void GetAllActivitiesInfo() override;
    void EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) override;
    void SubmitUserFeedback(const std::string& emailAddr, const std::string& content) override;
    void ClaimSevenDaysLoginReward(int32_t day, bool byRv) override;
    void GetSevenDaysLoginInfo() override;

    void SetMusicOn(bool v) override;
    void SetSoundOn(bool v) override;
    void SetShakeOn(bool v) override;
    void SetShowDmgOn(bool v) override;
    void SetIsRated(bool v) override;
    void SetIsOpenedDiscord(bool v) override;
    void SetIsComposeBtnShow(bool v) override;
    void SetLastChooseSortType(int32_t v) override;
    void SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v) override;
    void SetDailyOpenWinCount(const std::string& winName, int32_t count) override;
    int32_t GetDailyOpenWinCount(const std::string& winName) override;
    void SetDailyOpenWinTips(const std::string& winName, bool isNeedTips) override;
    bool GetDailyOpenWinTips(const std::string& winName) override;
    void ClearDailyOpenWin() override;

    // Reply handlers; public so that a replayed reply is applied the same way.
    void OnStageRewardSucceeded(int32_t h, const RmtUserData::CollectStageRewardResult& r,
                                const ReplyParts& parts);
    void OnStageRewardFailed(int32_t h, const Service::ServiceError& e);
    void OnRewardSucceeded(int32_t h, const RmtUserData::CollectRewardResult& r, const ReplyParts& parts);
    void OnRewardFailed(int32_t h, const Service::ServiceError& e);
    void OnEnergySucceeded(int32_t h, const RmtUserData::GetEnergyResult& r, const ReplyParts& parts);
    void OnEnergyFailed(int32_t h, const Service::ServiceError& e);
    void OnActivityCountSucceeded(int32_t h, const RmtUserData::GetActivityCountResult& r,
                                  const ReplyParts& parts);
    void OnActivityInfoSucceeded(int32_t h, const RmtUserData::GetActivityInfoResult& r,
                                 const ReplyParts& parts);
    void OnEnterActivitySucceeded(int32_t h, const RmtUserData::EnterActivityResult& r,
                                  const ReplyParts& parts);
    void OnEnterActivityFailed(int32_t h, const Service::ServiceError& e);
    void OnFeedbackSucceeded(int32_t h, const RmtUserData::UserFeedbackResult& r, const ReplyParts& parts);
    void OnFeedbackFailed(int32_t h, const Service::ServiceError& e);
    void OnSevenDaysRewardSucceeded(int32_t h, const RmtUserData::ClaimSevenDaysRewardResult& r,
                                    const ReplyParts& parts);
    void OnSevenDaysRewardFailed(int32_t h, const Service::ServiceError& e);
    void OnSevenDaysInfoSucceeded(int32_t h, const RmtUserData::GetUpdateSevenDaysLoginInfoResult& r,
                                  const ReplyParts& parts);
    void OnSevenDaysInfoFailed(int32_t h, const Service::ServiceError& e);
    void OnIgnoredFailure(int32_t h, const Service::ServiceError& e);

    // The requests sent and not yet answered, by handle.
    std::map<int32_t, PostData::CollectStageReward> collStageRwdDic;
    std::map<int32_t, PostData::CollectReward> collRwdDic;
    std::map<int32_t, PostData::GetEnergy> getEnergyDic;
    std::map<int32_t, PostData::UserFeedbackData> userFeedbackDic;
    std::map<int32_t, PostData::SevenDaysLoginData> sevenDaysLoginDic;
    std::map<int32_t, PostData::SevenDaysLoginInfo> sevenDaysLoginInfoDic;
    std::map<int32_t, PostData::EnterActivity> enterActivityDic;

private:
    template <class TResult>
    using Success = void (RemoteModelProxy::*)(int32_t, const TResult&, const ReplyParts&);
    using Failure = void (RemoteModelProxy::*)(int32_t, const Service::ServiceError&);
    // Queues the body; the result's text comes with the result, so that the absence of a current_* part
    // can be told apart from an empty one.
    template <class TResult>
    int32_t Send(std::string body, Success<TResult> success, Failure failure, bool forceWait);

    void SyncItems(const RmtUserData::ItemData& items, bool present, std::string_view reply);
    void SyncEquips(const std::vector<RmtUserData::EquipComp>& comps, bool present, std::string_view reply);
    void MarkMinor(int32_t typeFlag);
    CommonModel& Common();
};
