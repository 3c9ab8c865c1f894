/*
 * Declares the pure virtual interface through which callers reach the player's data without
 * knowing which implementation runs. Operations such as CollectReward return nothing, so a caller
 * subscribes to the matching event before asking; the offline implementation raises it inside the
 * call itself. Not each request ends in an event: offline the two info requests are empty and
 * feedback just shows a tip. The remaining methods read or write single values, for which
 * ModelData holds the rules and the stored records. Preinit hands that ModelData over.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ActivityConfig.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/StageUtil.h"
#include "data/ModelEvents.h"
#include "data/RunningPrstData.h"

// Forward declarations are enough because both classes appear here just inside shared_ptr; a
// source file that uses their members includes their headers itself.
class ModelData;
class DailyMissionModel;

// The single access point to the player's data for the screens, the battle side, the start-up and the
// scripts: the change and result events, the nine server-backed operations and typed access to the hub's
// settings, counters, records and feature locks. Read-only record accessors give the live lists; a caller
// that changes one saves through a setter or marks minor data.
class IModelProxy {
public:
    using ActivityState = ActivityData::State;
    virtual ~IModelProxy() = default;

// The event list macro applies this one to each entry, which turns a (type, name) pair into a pure
// virtual accessor. An event added to the list therefore becomes a member that implementations
// must provide. The accessor returns a reference, so subscribers and the raiser share one event
// object.
#define ARCLANE_DECLARE_EVENT(Type, name) virtual Veltrane::BattleCore::Type& name() = 0;
    ARCLANE_MODEL_PROXY_EVENTS(ARCLANE_DECLARE_EVENT)
#undef ARCLANE_DECLARE_EVENT

    virtual void Preinit(std::shared_ptr<ModelData> modelData) = 0;
    // ModelData has the same two phases: its Preinit fetches three records and its Init the
    // others, so getters that rest on the later records have to wait for this second phase.
    virtual void Init() = 0;
    // With collectByRv the offline proxy doubles each count: a reward of 50 is granted as 100.
    virtual void CollectStageReward(int32_t stageRewardId, bool collectByRv) = 0;
    // In ModelData this takes one off while the count is above zero and leaves it alone at zero.
    virtual void ConsumeHiddenLevelEnterCount() = 0;
    virtual void GetEnergy(EnergyAcquireWay acquireWay) = 0;
    // The offline proxy doubles item counts for byRv, except the energy of a PlayerUpgrade reward;
    // it gives equipment once either way and does not read playerUpgData.
    virtual void CollectReward(RewardType rewardType, bool byRv,
                               const std::vector<QVConfig::ItemBundle>& items,
                               const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                               const std::vector<int32_t>& playerUpgData) = 0;
    virtual void PurchaseActivityCount(int32_t activityId) = 0;
    virtual void GetAllActivitiesInfo() = 0;
    virtual void SelectActivityLevel(int32_t activityId, int32_t selLevelId) = 0;
    virtual void EnterActivity(int32_t activityId, int32_t stageId, bool isSweep) = 0;
    // The result is a copy, empty when the activity has no record; changes to it do not reach the
    // stored list.
    virtual std::optional<PrstData::ActivityRecord> GetActivityRecord(int32_t id) = 0;
    // ModelData resets the entry and purchase counts just when both flags are true, but stores the
    // state on each call.
    virtual void UpdateActivityState(int32_t id, engine::DateTime openTime, engine::DateTime closeTime,
                                     bool inOpenTime, bool newActivityOpen) = 0;
    virtual ActivityState GetActivityState(int32_t id) = 0;
    virtual int32_t GetActivitySelectedLevel(int32_t activityGroupId) = 0;
    virtual void SubmitUserFeedback(const std::string& emailAddr, const std::string& content) = 0;
    virtual void ClaimSevenDaysLoginReward(int32_t day, bool byRv) = 0;
    virtual void GetSevenDaysLoginInfo() = 0;
    virtual bool IsLocalNewUser() = 0;
    virtual int32_t RemainHiddenLevelCount() = 0;
    virtual int32_t StageRewardId() = 0;
    virtual bool HaveGetAchieveReward() = 0;
    virtual bool HasShowedUserProfileView() = 0;
    virtual void SetHasShowedUserProfileView(bool v) = 0;
    // ModelData sets curStoreId to 0 first and to the store item on offer when it returns true.
    virtual bool ShowFirstCharge(int32_t& curStoreId) = 0;
    virtual bool MusicOn() = 0;
    virtual void SetMusicOn(bool v) = 0;
    virtual bool SoundOn() = 0;
    virtual void SetSoundOn(bool v) = 0;
    virtual bool ShakeOn() = 0;
    virtual void SetShakeOn(bool v) = 0;
    virtual bool ShowDmgOn() = 0;
    virtual void SetShowDmgOn(bool v) = 0;
    virtual int32_t RVCompleteCount() = 0;
    virtual void SetRVCompleteCount(int32_t v) = 0;
    virtual int32_t ShowRewardAdCountOneDay() = 0;
    virtual void SetShowRewardAdCountOneDay(int32_t v) = 0;
    virtual bool IsEquipLocked() = 0;
    // In ModelData this works one way: false unlocks and saves, true is ignored.
    virtual void SetIsEquipLocked(bool v) = 0;
    virtual bool IsGMVersionInited() = 0;
    virtual void SetIsGMVersionInited(bool v) = 0;
    virtual bool IsRated() = 0;
    virtual void SetIsRated(bool v) = 0;
    virtual bool IsOpenedDiscord() = 0;
    virtual void SetIsOpenedDiscord(bool v) = 0;
    virtual std::vector<PrstData::DailyOpenWinRecord>& DailyOpenWinRecord() = 0;
    virtual void SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v) = 0;
    virtual void SetDailyOpenWinCount(const std::string& winName, int32_t count) = 0;
    virtual int32_t GetDailyOpenWinCount(const std::string& winName) = 0;
    virtual void SetDailyOpenWinTips(const std::string& winName, bool isNeedTips) = 0;
    virtual bool GetDailyOpenWinTips(const std::string& winName) = 0;
    virtual void ClearDailyOpenWin() = 0;
    virtual StageMode levelMode() = 0;
    virtual void SetLevelMode(StageMode v) = 0;
    virtual int32_t LastChooseSortType() = 0;
    virtual void SetLastChooseSortType(int32_t v) = 0;
    virtual bool IsComposeBtnShow() = 0;
    virtual void SetIsComposeBtnShow(bool v) = 0;
    // The lock getters return true while a feature is still closed. ModelData mostly derives them
    // from the stage that opens the feature.
    virtual bool DailyGiftLocked() = 0;
    virtual bool LuckyLotteryLocked() = 0;
    virtual bool ShopNavToggleLocked() = 0;
    virtual bool ActivityNavToggleLocked() = 0;
    virtual bool FighterNavToggleLocked() = 0;
    // This is more than a read: when ModelData finds the lock's condition met, it stores the
    // unlock before answering.
    virtual bool EquipNavToggleLocked() = 0;
    virtual bool GemSystemLocked() = 0;
    virtual bool RankListBtnLocked() = 0;
    virtual bool ActorNavToggleLocked() = 0;
    virtual bool GuildNavToggleLocked() = 0;
    virtual bool TugLocked() = 0;
    virtual bool PiggyBankLocked() = 0;
    virtual void ClearOfflineReward() = 0;
    virtual bool IsCustomRegistEventSended() = 0;
    virtual void SetIsCustomRegistEventSended(bool v) = 0;
    virtual bool IsTheLevelButtonPlayedAnim(int32_t stageId) = 0;
    virtual void SetHiddenLevelBtnAnimRecord(int32_t stageId) = 0;
    // ModelData fills the record in both cases and returns true when it had to make a fresh one,
    // not when it found one.
    virtual bool GetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord& record) = 0;
    virtual void SetSevenDaysLoginRecord(const PrstData::SevenDaysLoginRecord& record) = 0;
    virtual bool HasAvaliableSevenDaysReward() = 0;
    virtual bool HasActivityEnterChance() = 0;
    virtual std::vector<PrstData::DailyMissionRecord>& GetDailyMissionRecords() = 0;
    virtual int32_t DailyMissionDayTime() = 0;
    virtual void SetDailyMissionDayTime(int32_t v) = 0;
    // ModelData appends and saves a blank record for an unknown id, so asking can write to the
    // store.
    virtual PrstData::DailyMissionRecord GetDailyMissionRecord(int32_t id) = 0;
    // Count and flag are stored together; to change one of them, pass the current value of the
    // other.
    virtual void SetDailyMissionRecord(int32_t id, int32_t count, bool isGet) = 0;
    virtual PrstData::DailyMissionRewardRecord GetDailyMissionRewardRecord(int32_t id) = 0;
    virtual void SetDailyMissionRewardRecord(int32_t id, bool isGet) = 0;
    virtual std::shared_ptr<DailyMissionModel> GetDailyMissionModel() = 0;
    virtual void RecordTodayPoppedView(const std::string& viewName) = 0;
    virtual bool IsPoppedViewToday(const std::string& viewName) = 0;
    // Takes the stage's position, which ModelData turns into a stage id before it asks for the
    // progress.
    virtual bool IsStageLevelFinished(int32_t stageLevel) = 0;
    virtual int32_t GetLastUnlockStageIndex() = 0;
    virtual std::vector<PrstData::FirebaseCustomEventRecord>& GetFirebaseCustomEventRecords() = 0;
    virtual PrstData::FirebaseCustomEventRecord GetFirebaseCustomEventRecord(int32_t id) = 0;
    virtual void SetFirebaseCustomEventRecord(int32_t id, bool sended) = 0;
    virtual int32_t UserRegistTime() = 0;
    virtual int32_t LastRefreshRankCD() = 0;
    virtual void SetLastRefreshRankCD(int32_t v) = 0;
    virtual int32_t EnterNormalStageCount() = 0;
    virtual void SetEnterNormalStageCount(int32_t v) = 0;
    virtual int32_t UpgradeEquipCount() = 0;
    virtual void SetUpgradeEquipCount(int32_t v) = 0;
    virtual int32_t UpgradeFighterCount() = 0;
    virtual void SetUpgradeFighterCount(int32_t v) = 0;
    virtual int32_t DailyMissionCompleteCount() = 0;
    virtual void SetDailyMissionCompleteCount(int32_t v) = 0;
    virtual int32_t BattleReviveCount() = 0;
    virtual void SetBattleReviveCount(int32_t v) = 0;
    virtual bool IsAntiIndulgencePassed() = 0;
    virtual void SetIsAntiIndulgencePassed(bool v) = 0;
    virtual bool IsConfrimUserProtocol() = 0;
    virtual void SetIsConfrimUserProtocol(bool v) = 0;
    virtual bool IsTouristLogin() = 0;
    virtual void SetIsTouristLogin(bool v) = 0;
};
