/*
 * Carries out login and the daily reset directly on the local models, then reports through the
 * proxy's events as a service reply would. UserLogin settles the offline energy and reward, runs
 * the day check, and raises the login event last. The day check compares local calendar days with
 * the stored day time, so calling it again on the same day changes nothing.
 */
#include "data/CommonServiceLocal.h"

#include "config/DailyGiftConfig.h"
#include "config/GameConst.h"
#include "config/OpenChestConfig.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"
#include "data/ModelData.h"
#include "data/ProductModel.h"
#include "data/PrstDataUtil.h"
#include "data/SevenDaysLoginModel.h"
#include "data/TalentModel.h"

std::shared_ptr<CommonService> CommonService::CreateLocalInstance() {
    return std::make_shared<CommonServiceLocal>();
}

namespace {
constexpr int32_t kChestTypeLuckyLottery = 3;

// Seconds 0 to 86399 are day 0. Plain division would put -1 on day 0 as well; here -1 and -86400
// both give -1, and -86401 gives -2.
int32_t DayOf(int32_t localSec) {
    // Floor division, so a time before 1970 still falls on its own day.
    return localSec >= 0 ? localSec / 86400 : -((-localSec + 86399) / 86400);
}
}  // namespace

// Compares calendar days, not elapsed time: 86400 is later than 86399, one second before, but
// 86399 is not later than 0. A clock set back gives false.
bool CommonServiceLocal::IsLaterDay(int32_t nowLocalSec, int32_t latestDayLocalSec) {
    return DayOf(nowLocalSec) > DayOf(latestDayLocalSec);
}

void CommonServiceLocal::UserLogin(bool /*isReLogin*/) {
    auto common = LocalServiceModel<CommonModel>("CommonServiceLocal.UserLogin");
    auto talent = LocalServiceModel<TalentModel>("CommonServiceLocal.UserLogin");
    auto proxy = LocalServiceModel<IModelProxy>("CommonServiceLocal.UserLogin");
    // Without any one of these three, login stops before changing anything and no login event is
    // raised.
    if (!common || !talent || !proxy) return;
    PrstDataUtil::CalcOfflineEnergy(*common);
    PrstDataUtil::CalcOfflineReward(*common, *talent);
    // On a new day this cleans the daily mission data, so it must come before
    // DailyMissionLoginGame; the other way round, the cleaning would follow that call.
    GetInfosForNewDay();
    if (auto daily = LocalServiceModel<DailyMissionModel>("CommonServiceLocal.UserLogin"))
        daily->DailyMissionLoginGame();
    if (auto gem = LocalServiceModel<GemModel>("CommonServiceLocal.UserLogin")) gem->InitGemGroupAndGemSlot();
    proxy->onLoginResponsed().Invoke(1, true, Service::ServiceError());
}

void CommonServiceLocal::GetInfosForNewDay() {
    const char* op = "CommonServiceLocal.GetInfosForNewDay";
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    auto hub = PrstDataUtil::GetModelData();
    auto product = LocalServiceModel<ProductModel>(op);
    if (!common || !proxy || !product) return;
    if (!hub) {
        engine::Debug::LogError(std::string(op) + ": the model data hub is not set; nothing changed");
        return;
    }
    const int32_t nowLocal = CurrentAppData().NowLocalSec();
    if (!IsLaterDay(nowLocal, common->LatestDayTime())) return;

    // Storing the time first moves the latest day to today, so a second call today returns at the
    // check above.
    common->SetLatestDayTime(nowLocal);
    common->SetRemainFreeEnergyCount(GameConst::ENERGY_FREE_LIMIT);
    hub->SetRemainHiddenLevelEnterCount(GameConst::HIDDEN_LEVEL_LIMIT_COUNT);
    hub->SetShowRewardAdCountOneDay(0);
    proxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::RemainFreeEnergyCount);

    if (product->dailyGiftConfig)
        for (const auto& [id, gift] : product->dailyGiftConfig->dailyGiftDic)
            product->SetDailyGiftOpenCount(id, 0, true);
    proxy->onDailyGiftInfosChanged().Invoke();

    if (product->chestConfig) {
        for (const auto& [id, chest] : product->chestConfig->openChestDic) {
            // Chests with an infinite open count have no daily allowance to refill.
            if (!chest || chest->IsInfiniteOpenCount()) continue;
            if (chest->chestType == kChestTypeLuckyLottery) {
                const auto record = product->GetLuckyLotteryRecord(id);
                // The allowance returns to dailyCount while the open time is read back from the
                // old record and kept. Lottery chests have records of their own, hence the
                // separate branch.
                product->SetLuckyLotteryRecord(id, chest->dailyCount, record.openTime, true);
            } else {
                const auto record = product->GetOpenChestRecord(id);
                product->SetOpenChestRecord(id, chest->dailyCount, record.openTime, 0, true, 0, 0);
            }
        }
    }
    // These events are raised even when no chest configuration is loaded.
    proxy->onChestInfosChanged().Invoke();
    proxy->onLuckyLotteryInfosChanged().Invoke();

    if (auto daily = LocalServiceModel<DailyMissionModel>(op)) daily->CleanDailyMissionData();
    if (auto sevenDays = LocalServiceModel<SevenDaysLoginModel>(op)) sevenDays->UpdateSevenDaysLoginRecord();
    hub->ResetTodayPoppedViewRecord();
    // Saved last, after the hub's counters and the popped view record have been reset.
    hub->running().Save();
}
