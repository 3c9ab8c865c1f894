#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ActivityConfig.h"
#include "config/ConfigSeams.h"
#include "data/CorePrstData.h"
#include "data/GemPrstData.h"
#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "data/RunningPrstData.h"
#include "foundation/ReflectionMapper.h"

class StageConfig;
class BaseConfig;
namespace QVConfig {
class GemConfig;
}
namespace Veltrane::Data {
class OpenChestConfig;
class FighterConfig;
class EquipConfig;
}  // namespace Veltrane::Data
class ProductModel;
class BattleModel;

// The player's records held together, with typed access to what no domain model owns: settings,
// counters, one-shot flags, the activity, daily-mission, analytics-event, seven-day, store-item and
// hidden-level records, the open states of activities and the feature locks that follow from the stage
// progress. A setter stores its value and saves the record that holds it before it returns. Init fills in
// a new player's starting data, repairs missing defaults at every start and moves the old free-chest
// fields into the chest records. Main thread only.
class ModelData {
public:
    using ActivityState = ActivityData::State;

    ModelData() = default;

    // The records "core", "running" and "trackuser": the ones that exist before the others.
    void Preinit();
    // The injected tables and models, the remaining records, then the default-data step.
    void Init();
    // Core, stage, equip, running, battling, user-setting and gem records, in this order.
    void SaveAll();

    // Injected by type.
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig;
    std::shared_ptr<Veltrane::Data::FighterConfig> fighterConfig;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    ModelRef<ProductModel> productModel;
    ModelRef<BattleModel> battleModel;
    std::shared_ptr<IEquipSuitConfig> suitConfig;
    static void DeclareInjection(InjectionTable<ModelData>& t);

    // The records, for the models and the server-data sync.
    PrstData::CorePrstData& core() const { return *corePrstData; }
    PrstData::RunningPrstData& running() const { return *runningPrstData; }
    PrstData::TrackUserPrstData& trackUser() const { return *trackUserPrstData; }
    PrstData::EquipPrstData& equip() const { return *equipPrstData; }
    PrstData::StagePrstData& stage() const { return *stagePrstData; }
    PrstData::UserSettingPrstData& userSetting() const { return *usersettingPrstData; }
    PrstData::GemPrstData& gem() const { return *gemPrstData; }

    // Values.
    bool IsLocalNewUser() const { return _isLocalNewUser; }
    int32_t SelectedStageID() const { return stagePrstData->selectedStageID; }
    void SetSelectedStageID(int32_t v);
    int32_t SelectedEliteStageID() const { return stagePrstData->selectedEliteStageID; }
    void SetSelectedEliteStageID(int32_t v);
    int32_t StageRewardId() const { return corePrstData->stageRewardId; }
    void SetStageRewardId(int32_t v);
    int32_t ShowRewardAdCountOneDay() const { return trackUserPrstData->showRewardAdCountOneDay; }
    void SetShowRewardAdCountOneDay(int32_t v);
    bool IsEquipLocked() const { return runningPrstData->isEquipLocked; }
    // Only ever clears the lock: a player once unlocked stays unlocked.
    void SetIsEquipLocked(bool v);
    RowForms::StageMode levelMode() const { return runningPrstData->levelMode; }
    void SetLevelMode(RowForms::StageMode v);
    std::vector<PrstData::DailyOpenWinRecord>& DailyOpenWinRecord() const {
        return runningPrstData->dailyOpenWinRecord;
    }
    void SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v);
    bool MusicOn() const { return usersettingPrstData->musicOn; }
    void SetMusicOn(bool v);
    bool SoundOn() const { return usersettingPrstData->soundOn; }
    void SetSoundOn(bool v);
    bool ShakeOn() const { return usersettingPrstData->shakeOn; }
    void SetShakeOn(bool v);
    bool ShowDmgOn() const { return usersettingPrstData->showDmgOn; }
    void SetShowDmgOn(bool v);

// The running record's plain values: a getter and a setter that saves the running record.
#define ARCLANE_RUNNING_VALUE(Type, Name, field)         \
    Type Name() const { return runningPrstData->field; } \
    void Set##Name(Type v) { SetRunning(runningPrstData->field, v); }
    ARCLANE_RUNNING_VALUE(int32_t, RVCompleteCount, rvCompleteCount)
    ARCLANE_RUNNING_VALUE(bool, IsGMVersionInited, isGMVersionInited)
    ARCLANE_RUNNING_VALUE(bool, IsCustomRegistEventSended, isCustomRegistEventSended)
    ARCLANE_RUNNING_VALUE(int32_t, RemainHiddenLevelEnterCount, remainHiddenLevelEnterCount)
    ARCLANE_RUNNING_VALUE(int32_t, EnterNormalStageCount, enterNormalStageCount)
    ARCLANE_RUNNING_VALUE(int32_t, UpgradeEquipCount, upgradeEquipCount)
    ARCLANE_RUNNING_VALUE(int32_t, UpgradeFighterCount, upgradeFighterCount)
    ARCLANE_RUNNING_VALUE(int32_t, DailyMissionCompleteCount, dailyMissionCompleteCount)
    ARCLANE_RUNNING_VALUE(int32_t, BattleReviveCount, battleReviveCount)
    ARCLANE_RUNNING_VALUE(bool, IsAntiIndulgencePassed, isAntiIndulgencePassed)
    ARCLANE_RUNNING_VALUE(bool, IsConfrimUserProtocol, isConfrimUserProtocol)
    ARCLANE_RUNNING_VALUE(bool, IsTouristLogin, isTouristLogin)
    ARCLANE_RUNNING_VALUE(bool, HasShowedUserProfileView, hasShowedUserProfileView)
    ARCLANE_RUNNING_VALUE(int32_t, DailyMissionDayTime, dailyMissionDayTime)
    ARCLANE_RUNNING_VALUE(int32_t, UserRegistTime, userRegistTime)
    ARCLANE_RUNNING_VALUE(int32_t, LastRefreshRankCD, lastRefreshRankTime)
    ARCLANE_RUNNING_VALUE(bool, IsRated, isRated)
    ARCLANE_RUNNING_VALUE(bool, IsOpenedDiscord, isOpenedDiscord)
    ARCLANE_RUNNING_VALUE(int32_t, LastChooseSortType, lastChooseSortType)
    ARCLANE_RUNNING_VALUE(bool, IsComposeBtnShow, isComposeBtnShow)
#undef ARCLANE_RUNNING_VALUE

    // Daily missions.
    std::vector<PrstData::DailyMissionRecord>& GetDailyMissionRecords() const {
        return runningPrstData->dailyMissionRecords;
    }
    std::vector<PrstData::DailyMissionRewardRecord>& DailyMissionRewardRecords() const {
        return runningPrstData->dailyMissionRewardRecords;
    }
    // The record, appended as {id, 0, false} and saved when missing.
    PrstData::DailyMissionRecord GetDailyMissionRecord(int32_t id);
    void SetDailyMissionRecord(int32_t id, int32_t count, bool isGeted);
    void ClearAllDailyMissionRecords();
    PrstData::DailyMissionRewardRecord GetDailyMissionRewardRecord(int32_t id);
    void SetDailyMissionRewardRecord(int32_t id, bool isGeted);
    void ClearAllDailyMissionRewardRecord();

    // One-shot analytics events.
    std::vector<PrstData::FirebaseCustomEventRecord>& GetFirebaseCustomEventRecords() const {
        return runningPrstData->firebaseCustomEventRecords;
    }
    PrstData::FirebaseCustomEventRecord GetFirebaseCustomEventRecord(int32_t id);
    void SetFirebaseCustomEventRecord(int32_t id, bool sended);

    // Activities: each setter upserts its field (a new record starts with every other field 0) and saves.
    std::optional<PrstData::ActivityRecord> GetActivityRecord(int32_t id) const;
    void SetActivityPurchasedCount(int32_t id, int32_t purchasedCount);
    void SetActivityRecord(int32_t id, int32_t enterCount, int32_t enterTime);
    void SetActivityEnterCount(int32_t id, int32_t enterCount);
    void SetActivityLastOpenTime(int32_t id, int32_t openTime);
    void SetActivitySelectedLevel(int32_t id, int32_t selLevelId);
    void SetActivityCompleteCount(int32_t id);
    void ClearAllActivityRecords();
    void AddActivityRecord(const PrstData::ActivityRecord& record);

    // Replaces the store-item list; not saved here (the running-data sync saves).
    void SyncStoreItemRecord(const std::vector<PrstData::StoreItemRecord>* records);

    // Seven-day login. The getter gives a record without claims its seven unclaimed days and day 1 (not
    // saved) and then answers true.
    bool GetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord& record);
    void SetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord record);

    bool IsTheLevelButtonPlayedAnim(int32_t stageId) const;
    void SetHiddenLevelBtnAnimRecord(int32_t stageId);
    void RecordTodayPoppedView(const std::string& name);
    bool IsPoppedViewToday(const std::string& name) const;
    void ResetTodayPoppedViewRecord();
    void ConsumeHiddenLevelEnterCount();

    // Activity open states (memory only).
    void UpdateActivitiesState(int32_t id, engine::DateTime openTime, engine::DateTime closeTime,
                               bool inOpenTime, bool newActivityOpen);
    ActivityState GetActivityState(int32_t id) const;
    bool HasActivityEnterChance() const;

    // Feature locks: true while locked.
    bool ShopNavToggleLocked() const;
    bool DailyGiftLocked() const;
    bool LuckyLotteryLocked() const;
    bool ActivityNavToggleLocked() const;
    bool ActorNavToggleLocked() const;
    bool RankListBtnLocked() const;
    bool TugLocked() const;
    bool PiggyBankLocked() const;
    bool FighterNavToggleLocked() const;
    bool GemSystemLocked() const;
    bool EquipNavToggleLocked();
    bool GuildNavToggleLocked() const;

    bool IsStageLevelFinished(int32_t stageLevel) const;
    int32_t GetLastUnlockStageIndex() const;
    bool HaveGetAchieveReward() const;
    bool ShowFirstCharge(int32_t& curStoreId) const;

    // The chest record the new-player set-up and the old-field migration write (the product model's
    // record form, written here because the hub's Init runs before the product model's).
    static void UpsertChestRecord(PrstData::RunningPrstData& running, int32_t chestId, int32_t remainCount,
                                  int32_t openTime);

private:
    template <class T>
    void SetRunning(T& field, T value) {
        field = value;
        runningPrstData->Save();
    }
    void InitDefaultData();
    void InitNewUser();
    void GiveStartingEquipment();
    void AppendDefaultFighter();
    void SetOwnedDefinitions();
    void MigrateOldFreeChests();
    bool StageLocked(int32_t unlockStage) const;
    PrstData::ActivityRecord& ActivityRecordFor(int32_t id);

    std::shared_ptr<PrstData::CorePrstData> corePrstData;
    std::shared_ptr<PrstData::EquipPrstData> equipPrstData;
    std::shared_ptr<PrstData::TalentPrstData> talentPrstData;
    std::shared_ptr<PrstData::StagePrstData> stagePrstData;
    std::shared_ptr<PrstData::UserPropertyPrstData> userPropPrstData;
    std::shared_ptr<PrstData::RunningPrstData> runningPrstData;
    std::shared_ptr<PrstData::BattlingPrstData> battlingPrstData;
    std::shared_ptr<PrstData::InfBattlingPrstData> infBattlingPrstData;
    std::shared_ptr<PrstData::UserSettingPrstData> usersettingPrstData;
    std::shared_ptr<PrstData::OfflinePrstData> offlinePrstData;
    std::shared_ptr<PrstData::GemPrstData> gemPrstData;
    std::shared_ptr<PrstData::TrackUserPrstData> trackUserPrstData;
    std::map<int32_t, ActivityState> activityStateDic;
    bool _isLocalNewUser = false;
};
