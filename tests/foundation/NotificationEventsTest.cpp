/*
 * Fixes the signatures of the game's notification events and the bit layout of the badge flags.
 * Nearly all of the work happens at compile time: each static_assert names an event and its
 * argument types, so a mismatch stops the build before a test can run. The one runtime test sends
 * combined flags through an event and reads them back in a listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NotificationEvents.h"
#include "support/EventArgs.h"

using namespace Veltrane::BattleCore;

namespace {

using testsupport::kEventOf;

// Each event's argument list, pinned: a handler written against it must go on compiling.
static_assert(kEventOf<IntEvent, int32_t>);
static_assert(kEventOf<BoolEvent, bool>);
static_assert(kEventOf<StringEvent, const std::string&>);
// The format values travel as a list of std::any, so the compiler checks the list type but not
// what is inside it.
static_assert(kEventOf<StringFormatEvent, const std::string&, const std::vector<std::any>&>);
static_assert(kEventOf<BattleIntEvent, int32_t, int32_t>);
static_assert(kEventOf<BattleEnterEvent, int32_t, bool>);
static_assert(kEventOf<UltimatePowerEvent, float>);
static_assert(kEventOf<PlayerAircraftExpEvent, int32_t, int32_t, int32_t, bool>);
static_assert(kEventOf<ViewBadgeStateEvent, int32_t>);
static_assert(kEventOf<NavigateViewStateEvent, bool, bool>);
static_assert(kEventOf<CombatPowerChangeEvent, int32_t, int32_t>);
static_assert(kEventOf<ShowGuideEvent, engine::Vector3, engine::Vector3>);
// No types after the event name means that the event carries no arguments.
static_assert(kEventOf<CheckGuide>);
static_assert(kEventOf<EnergyEvent, int32_t>);
static_assert(kEventOf<ActivityCDEvent, int32_t>);
static_assert(kEventOf<DailyGiftCDEvent, int32_t>);
static_assert(kEventOf<UserDataVerifyNotCorrectEvent>);
static_assert(kEventOf<ServiceEvent, int32_t, bool, const Service::ServiceError&>);
static_assert(kEventOf<ActivityEnterEvent, int32_t, int32_t, bool>);
static_assert(kEventOf<ActivityInfoEvent>);
static_assert(kEventOf<PurchaseActivityCountEvent, int32_t>);
static_assert(kEventOf<ChestInfoEvent>);
// Scalars are passed by value and the list by const reference, so a listener that wants to keep
// the list has to copy it.
static_assert(kEventOf<OpenEquipChestEvent, int32_t, const std::vector<int32_t>&>);
static_assert(kEventOf<CollectOfflineRewardEvent, bool>);
static_assert(kEventOf<DailyGiftInfoEvent>);
static_assert(kEventOf<RefreshDailyMissionInfo>);
static_assert(kEventOf<LuckyLotteryInfoEvent>);
static_assert(kEventOf<SubmitFeedbackEvent, bool>);
static_assert(kEventOf<EquipPreRollbackGradeEvent, const std::vector<int32_t>&>);
static_assert(kEventOf<ChestCDEvent, int32_t>);
static_assert(kEventOf<DailyMissionPointGeted, int32_t>);
static_assert(kEventOf<DailyMissionRemainTimeEvent>);
static_assert(kEventOf<LuckyLotteryCDEvent, int32_t>);
static_assert(kEventOf<StoreAdsCardDurationEvent, int32_t>);

TEST(NotificationEventsTest, BadgeBitsCombine) {
    ViewBadgeStateEvent onViewBadgeStageChanged;
    int32_t got = 0;
    // The listener runs within Invoke, so "got" is already set when the next line reads it.
    onViewBadgeStageChanged.AddListener([&](int32_t bits) { got = bits; });
    onViewBadgeStageChanged.Invoke(ViewBadgeFlag::Gem | ViewBadgeFlag::DailyGift);
    // 1040 is 1024 + 16: both flags survive in one integer, and a listener tests for each with a
    // bitwise and.
    EXPECT_EQ(got, 1040);
    // Code that masks with All therefore drops Actor, which has to be added separately where it is
    // wanted.
    EXPECT_EQ(ViewBadgeFlag::All & ViewBadgeFlag::Actor, 0);  // All covers the eight lowest groups only
}

}  // namespace
