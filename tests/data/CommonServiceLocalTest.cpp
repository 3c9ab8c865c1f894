/*
 * Runs the offline login and the change of day against a clock and stamps that the tests set
 * themselves. Calls enter through the common model; the results are read from it, from the local
 * service and from the product service, whose records the day change resets as well. A login also
 * does the new day's work when the stored day is earlier than today, so the test of a later day
 * change has to log in first.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "data/CommonServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using Veltrane::Data::ItemType;
using CommonServiceLocalTest = OfflineServicesTest;

constexpr int32_t kDay = 86400;
constexpr int32_t kLoginMission = 1;

// Day numbers are compared, not elapsed seconds: 86400 is day 1 and 86399 is day 0, while 86399
// and 0 share day 0. Second -1 must round down to day -1; plain integer division would give 0 and
// miss the change.
TEST(CommonServiceLocalDays, LaterDayIsByLocalCalendarDate) {
    const struct {
        int32_t now, latest;
        bool later;
    } cases[] = {
        {kDay, kDay - 1, true},      // one second past midnight
        {kDay - 1, 0, false},        // the same day, a day's seconds apart
        {2 * kDay + 5, kDay, true},  // days later
        {kDay, 2 * kDay, false},     // a clock set back
        {0, -1, true},               // before 1970 is the day before
        {5 * kDay, 0, true},         // never stamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonServiceLocal::IsLaterDay(c.now, c.latest), c.later) << c.now << " after " << c.latest;
}

TEST_F(CommonServiceLocalTest, FirstLoginOfANewPlayerStartsTheDayCountsTheLoginAndBuildsGemSlots) {
    ASSERT_TRUE(hub->IsLocalNewUser());
    int32_t answers = 0, result = 0;
    bool ok = false;
    Listen(local->onLoginResponsed(), [&](int32_t r, bool success, const Service::ServiceError&) {
        ++answers;
        result = r;
        ok = success;
    });
    common->UserLogin(false);

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(common->LatestDayTime(), appData->NowLocalSec());
    EXPECT_EQ(common->RemainFreeEnergyCount(), GameConst::ENERGY_FREE_LIMIT);
    EXPECT_EQ(local->RemainHiddenLevelCount(), GameConst::HIDDEN_LEVEL_LIMIT_COUNT);
    EXPECT_EQ(local->GetDailyMissionRecord(kLoginMission).curCount, 1);
    std::vector<const GemData::GemGroupEntity*> groups;
    gem->GetGemGroupEntities(groups);
    EXPECT_FALSE(groups.empty());

    // A second login the same day neither resets nor counts the login again.
    common->SetRemainFreeEnergyCount(1);
    // The repeated login is still answered; just the day's work is skipped, so the free energy set
    // to 1 stays.
    common->UserLogin(true);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(common->RemainFreeEnergyCount(), 1);
    EXPECT_EQ(local->GetDailyMissionRecord(kLoginMission).curCount, 1);
}

TEST_F(CommonServiceLocalTest, LoginRecoversOfflineEnergyAndCreditsTheOfflineReward) {
    // Starting 5 below the limit leaves room for the three intervals that have passed, so the
    // limit cannot hide a wrong count: -5 + 3 = -2.
    common->SetEnergyCount(GameConst::ENERGY_LIMIT - 5);
    common->SetLastPowerRcvrSec(modelstest::kNowSec - 3 * GameConst::ENERGY_RECOVER_INTERVAL - 10);
    common->SetLastRefreshOfflineRewardTime(modelstest::kNowSec - 3600);
    common->SetPlayingTimeForOfflineReward(0);
    common->UserLogin(false);

    EXPECT_EQ(common->EnergyCount(), GameConst::ENERGY_LIMIT - 2);
    // The step time keeps the part of an interval not yet recovered.
    EXPECT_EQ(common->LastPowerRcvrSec(), modelstest::kNowSec - 10);
    EXPECT_EQ(common->offlineTime, 3600);
    const auto level = common->GetCurrUserLevelDef();
    ASSERT_TRUE(level);
    // The 3600 s are 60 minutes, each worth offlinestars, and the cast drops a fraction of a star.
    EXPECT_EQ(common->offlineRewardStars, static_cast<int32_t>(level->offlinestars * 60.0f));
    // Moving the stamp to now keeps the same hour from being credited twice.
    EXPECT_EQ(common->LastRefreshOfflineRewardTime(), modelstest::kNowSec);
}

TEST_F(CommonServiceLocalTest, NewDayResetsDailyCountersGiftsChestsAndMissionsOnce) {
    // This login stamps today. Without it the first GetInfosForNewDay below would find an earlier
    // day and reset at once.
    common->UserLogin(false);
    // The day's use of everything.
    common->SetRemainFreeEnergyCount(0);
    local->SetRemainHiddenLevelCount(0);
    local->SetShowRewardAdCountOneDay(4);
    product->SetDailyGiftOpenCount(1, 3, true);
    // The open time lies 60 s back and the close time 600 s ahead, both nonzero, so the checks
    // after the reset can tell the kept one from the cleared one.
    product->SetOpenChestRecord(1, 0, modelstest::kNowSec - 60, modelstest::kNowSec + 600, true, 2, 1);
    product->SetLuckyLotteryRecord(8, 0, modelstest::kNowSec - 30, true);
    local->RecordTodayPoppedView("SignView");
    local->SetDailyMissionRecord(3, 1, true);
    int32_t running = 0, gifts = 0, chests = 0, lotteries = 0;
    // The listeners join after the setup calls, so the counts hold just what the day checks raise.
    Listen(local->onRunningDataChanged(), [&](int32_t flag) { running = flag; });
    Listen(local->onDailyGiftInfosChanged(), [&] { ++gifts; });
    Listen(local->onChestInfosChanged(), [&] { ++chests; });
    Listen(local->onLuckyLotteryInfosChanged(), [&] { ++lotteries; });

    // Later the same day: nothing.
    appData->utc += 3600;
    common->GetInfosForNewDay();
    EXPECT_EQ(common->RemainFreeEnergyCount(), 0);
    EXPECT_EQ(gifts, 0);

    // Another 86400 s lands on the next date whatever the time of day.
    appData->utc += kDay;
    common->GetInfosForNewDay();
    EXPECT_EQ(common->LatestDayTime(), appData->NowLocalSec());
    EXPECT_EQ(common->RemainFreeEnergyCount(), GameConst::ENERGY_FREE_LIMIT);
    EXPECT_EQ(local->RemainHiddenLevelCount(), GameConst::HIDDEN_LEVEL_LIMIT_COUNT);
    EXPECT_EQ(local->ShowRewardAdCountOneDay(), 0);
    EXPECT_EQ(running, RunningDataChangeFlag::RemainFreeEnergyCount);
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 0);
    const auto chest = product->GetOpenChestRecord(1);
    // The remaining count is refilled from the chest's own definition, not from a constant shared
    // by the chests.
    EXPECT_EQ(chest.remainCount, product->chestConfig->GetOpenChestDef(1)->dailyCount);
    EXPECT_EQ(chest.openTime, modelstest::kNowSec - 60) << "the open time is kept";
    EXPECT_EQ(chest.closeTime, 0);
    EXPECT_EQ(chest.minimumNum, 0);
    const auto lottery = product->GetLuckyLotteryRecord(8);
    EXPECT_EQ(lottery.remainCount, product->chestConfig->GetOpenChestDef(8)->dailyCount);
    EXPECT_EQ(lottery.openTime, modelstest::kNowSec - 30);
    EXPECT_EQ((std::vector<int32_t>{gifts, chests, lotteries}), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_FALSE(local->IsPoppedViewToday("SignView"));
    EXPECT_EQ(local->GetDailyMissionRecord(3).curCount, 0);

    // The reset is saved: a restart over the same store reads the new day.
    StartModels();
    EXPECT_EQ(common->RemainFreeEnergyCount(), GameConst::ENERGY_FREE_LIMIT);
    EXPECT_EQ(product->GetDailyGiftOpenCount(1), 0);
}

}  // namespace
