#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "data/PrstDataBase.h"
#include "data/PrstDataUtil.h"
#include "data/TableRowForms.h"
#include "engine/core/DateTime.h"

namespace PrstData {

// The element records of the running record. All are value records: copied on assignment.

// A window opened today, how often, and whether its tip is due. Not found by id.
struct DailyOpenWinRecord {
    std::string winName;
    int32_t openCount = 0;
    bool isNeedTips = false;
};
BOOST_DESCRIBE_STRUCT(DailyOpenWinRecord, (), (winName, openCount, isNeedTips))

class DailyGiftRecord : public IRecord {
public:
    int32_t dailyGiftId = 0;
    int32_t openCount = 0;

    int32_t GetId() const override { return dailyGiftId; }
    BOOST_DESCRIBE_CLASS(DailyGiftRecord, (), (dailyGiftId, openCount), (), ())
};

// A chest or lucky-wheel draw: openings left today, the last opening and the closing time (UTC seconds),
// and the guarantee counter and its kind as the server reports them.
class OpenChestRecord : public IRecord {
public:
    int32_t chestId = 0;
    int32_t remainCount = 0;
    int32_t openTime = 0;
    int32_t closeTime = 0;
    int32_t minimumNum = 0;
    int32_t minimumType = 0;

    int32_t GetId() const override { return chestId; }
    BOOST_DESCRIBE_CLASS(OpenChestRecord, (),
                         (chestId, remainCount, openTime, closeTime, minimumNum, minimumType), (), ())
};

class ActivityRecord : public IRecord {
public:
    int32_t activityId = 0;
    int32_t enterCount = 0;
    int32_t lastEnterTime = 0;
    int32_t lastOpenTime = 0;
    int32_t purchasedCount = 0;
    int32_t selLevelId = 0;
    int32_t completeCount = 0;

    int32_t GetId() const override { return activityId; }
    ActivityRecord Clone() const { return *this; }
    BOOST_DESCRIBE_CLASS(ActivityRecord, (),
                         (activityId, enterCount, lastEnterTime, lastOpenTime, purchasedCount, selLevelId,
                          completeCount),
                         (), ())
};

class StoreItemRecord : public IRecord {
public:
    int32_t shopItemId = 0;
    bool hasBought = false;
    int32_t lastBoughtTime = 0;
    int32_t endTime = 0;
    int32_t buyLimit = 0;

    int32_t GetId() const override { return shopItemId; }
    BOOST_DESCRIBE_CLASS(StoreItemRecord, (), (shopItemId, hasBought, lastBoughtTime, endTime, buyLimit), (),
                         ())
};

class HiddenLevelBtnAnimPlayerRecord : public IRecord {
public:
    int32_t stageId = 0;
    bool isPlayedAnim = false;

    int32_t GetId() const override { return stageId; }
    BOOST_DESCRIBE_CLASS(HiddenLevelBtnAnimPlayerRecord, (), (stageId, isPlayedAnim), (), ())
};

// The seven-day login progress: the day reached and, per day, a non-zero entry once its reward is
// claimed. beginTime is not stored and stays the zero date.
class SevenDaysLoginRecord : public IRecord {
public:
    int32_t currentDay = 0;
    std::vector<int32_t> claimedRewards;
    engine::DateTime beginTime{};

    int32_t GetId() const override { return 0; }
    // An empty array counts as all claimed.
    bool IsClaimedAll() const {
        for (int32_t claimed : claimedRewards)
            if (claimed == 0) return false;
        return true;
    }
    BOOST_DESCRIBE_CLASS(SevenDaysLoginRecord, (), (currentDay, claimedRewards), (), ())
};

class DailyMissionRecord : public IRecord {
public:
    int32_t dailyMissionId = 0;
    int32_t curCount = 0;
    bool isGeted = false;

    int32_t GetId() const override { return dailyMissionId; }
    BOOST_DESCRIBE_CLASS(DailyMissionRecord, (), (dailyMissionId, curCount, isGeted), (), ())
};

class DailyMissionRewardRecord : public IRecord {
public:
    int32_t dailyMissionRewardId = 0;
    bool isGeted = false;

    int32_t GetId() const override { return dailyMissionRewardId; }
    BOOST_DESCRIBE_CLASS(DailyMissionRewardRecord, (), (dailyMissionRewardId, isGeted), (), ())
};

// A one-time analytics event and whether it was sent.
class FirebaseCustomEventRecord : public IRecord {
public:
    int32_t id = 0;
    bool sended = false;

    int32_t GetId() const override { return id; }
    BOOST_DESCRIBE_CLASS(FirebaseCustomEventRecord, (), (id, sended), (), ())
};

// The running record "running": clocks of energy recovery and offline reward, per-day and per-feature
// bookkeeping, chests, gifts, activities, shop purchases, daily missions, seven-day login, screen
// settings and one-time flags. It has no operations of its own; the hub, the models and the server data
// sync read and write its fields. Times are UTC seconds unless a field says otherwise.
class RunningPrstData : public PrstRecord<RunningPrstData> {
public:
    // Obsolete chest counters: read once to migrate old data, then zeroed.
    int32_t freeEquipBoxCount = 0;
    int32_t lastFreeEquipTime = 0;
    int32_t remainFreeHighEquipTime = 0;
    int32_t lastQuitGameTime = 0;
    int32_t lastPowerRcvrSec = 0;
    int32_t remainFreeEnergyCount = 0;
    int32_t openGameCount = 0;
    bool isRated = false;
    bool isOpenedDiscord = false;
    bool isNoticePurchaseIdleReward = true;
    std::vector<DailyOpenWinRecord> dailyOpenWinRecord;
    std::vector<DailyGiftRecord> dailyGiftRecord;
    int32_t lastDailyGiftTime = 0;
    int32_t lastChooseSortType = 0;  // EquipSortType: Place 0, Quality 1
    bool isComposeBtnShow = false;
    std::vector<OpenChestRecord> openChestRecords;
    std::vector<OpenChestRecord> getLuckyLotteryRecords;
    std::vector<ActivityRecord> activityRecords;
    std::vector<StoreItemRecord> storeItemRecords;
    std::vector<HiddenLevelBtnAnimPlayerRecord> hiddenLevelBtnAnimPlayerRecords;
    SevenDaysLoginRecord sevenDaysLoginRecord;
    int32_t latestDayTime = 0;  // local-time seconds
    int32_t lastRefreshOfflineRewardTime = 0;
    int32_t playingTimeForOfflineReward = 0;
    int32_t minorDataChangedFlag = 0;  // TypeFlag bits changed since the last minor-data save
    int32_t rvCompleteCount = 0;
    bool isCustomRegistEventSended = false;
    bool isEquipLocked = true;
    RowForms::StageMode levelMode = RowForms::StageMode::Normal;
    bool isGMVersionInited = false;
    int32_t remainHiddenLevelEnterCount = 2;
    std::string curLanguage;          // empty: not chosen
    int32_t dailyMissionDayTime = 0;  // local day number of the daily mission records
    std::vector<DailyMissionRecord> dailyMissionRecords;
    std::vector<DailyMissionRewardRecord> dailyMissionRewardRecords;
    std::vector<FirebaseCustomEventRecord> firebaseCustomEventRecords;
    int32_t userRegistTime = 0;
    int32_t totalGameTime = 0;
    int32_t enterNormalStageCount = 0;
    int32_t upgradeEquipCount = 0;
    int32_t upgradeFighterCount = 0;
    int32_t dailyMissionCompleteCount = 0;
    int32_t battleReviveCount = 0;
    int32_t changeNameCount = 0;
    bool isAntiIndulgencePassed = false;
    bool isConfrimUserProtocol = false;
    std::vector<std::string> todayPoppedViews;
    bool isTouristLogin = true;
    int32_t lastRefreshRankTime = 0;
    bool hasShowedUserProfileView = false;

    explicit RunningPrstData(std::string savedKey) : PrstRecord(std::move(savedKey)) {}

    BOOST_DESCRIBE_CLASS(RunningPrstData, (),
                         (freeEquipBoxCount, lastFreeEquipTime, remainFreeHighEquipTime, lastQuitGameTime,
                          lastPowerRcvrSec, remainFreeEnergyCount, openGameCount, isRated, isOpenedDiscord,
                          isNoticePurchaseIdleReward, dailyOpenWinRecord, dailyGiftRecord, lastDailyGiftTime,
                          lastChooseSortType, isComposeBtnShow, openChestRecords, getLuckyLotteryRecords,
                          activityRecords, storeItemRecords, hiddenLevelBtnAnimPlayerRecords,
                          sevenDaysLoginRecord, latestDayTime, lastRefreshOfflineRewardTime,
                          playingTimeForOfflineReward, minorDataChangedFlag, rvCompleteCount,
                          isCustomRegistEventSended, isEquipLocked, levelMode, isGMVersionInited,
                          remainHiddenLevelEnterCount, curLanguage, dailyMissionDayTime, dailyMissionRecords,
                          dailyMissionRewardRecords, firebaseCustomEventRecords, userRegistTime,
                          totalGameTime, enterNormalStageCount, upgradeEquipCount, upgradeFighterCount,
                          dailyMissionCompleteCount, battleReviveCount, changeNameCount,
                          isAntiIndulgencePassed, isConfrimUserProtocol, todayPoppedViews, isTouristLogin,
                          lastRefreshRankTime, hasShowedUserProfileView),
                         (), ())
};

}  // namespace PrstData
