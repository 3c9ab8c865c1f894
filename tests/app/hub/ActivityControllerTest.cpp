/*
 * Drives the activity controller through the hub: ticks on a set clock turn loop rules into
 * opening windows, and button handlers turn clicks into server requests, windows or tips. Most
 * tests replace the server by a proxy that records its calls and send its answers by invoking the
 * model's events by hand. The last test uses LocalModelProxy instead, so that requests are carried
 * out and change the records. The stage controller only records what it was asked in both setups.
 * Tests set the clock, records and currencies first, then act, then compare the recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "app/hub/ActivityController.h"
#include "ui/screens/shop/ActivityVC.h"
#include "app/hub/GameController.h"
#include "ui/screens/stage/InfiniteRewardPreviewView.h"
#include "ui/screens/stage/LevelScreenTypes.h"
#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/LocalModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/screens/stage/BuyActivityCountVC.h"

namespace hub_test {
namespace {

using Loop = ActivityData::LoopType;

// Local seconds since 1970 of a "yyyy-MM-dd HH:mm" text.
int32_t LocalSec(const std::string& text) {
    engine::DateTime t;
    EXPECT_TRUE(engine::DateTime::TryParse(text, t)) << text;
    // The text is counted as if it were UTC, so callers subtract kOffsetSec to get real UTC
    // seconds.
    return static_cast<int32_t>(t.ToUnixTimeSeconds());
}

// The hub over the sample content with the activity controller made and initialised by the hub.
class ActivityControllerTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        controller = ActivityController::Instance();
        InitHub();
        // Both configs are fetched from GameContext only after InitHub has run.
        activities = GameContext::Retrieve<ActivityConfig>();
        stages = GameContext::Retrieve<StageConfig>();
    }

    // The game clock at a local time with its fixed offset; the device's own zone lies an hour further
    // east, as in summer time, and must not matter.
    void SetLocalNow(const std::string& text) {
        // With the offset of 8 hours, 10:30 local is stored as 02:30 UTC. The clock and the app
        // data must agree on both time and offset.
        clock->offset = kOffsetSec;
        clock->now = LocalSec(text) - kOffsetSec;
        appData->localOffset = kOffsetSec;
        appData->utc = clock->now;
        // The device is set to 480 + 60 = 540 minutes, so code that used the device's zone would
        // shift its windows by an hour and fail the table.
        deviceClock->SetLocalOffsetMinutes(kOffsetSec / 60 + 60);
    }
    // The qualified name is needed: plain `hub` is the controller that opens views, while the one
    // in ModelsTest is the model data.
    ModelData& records() { return *ModelsTest::hub; }
    IModelProxy& userData() { return *activeProxy; }
    std::shared_ptr<const ActivityData::Def> Def(int32_t id) { return activities->GetActivityDef(id); }

    static constexpr int32_t kOffsetSec = 8 * 3600;
    // Not owned here; it is the instance that ActivityController::Instance() returned.
    ActivityController* controller = nullptr;
    std::shared_ptr<ActivityConfig> activities;
    std::shared_ptr<StageConfig> stages;
};

// ================= the windows =================

// A rule of the table: loop type, rule list, opening time of day, duration and the custom cycle's start.
struct Rule {
    Loop loop;
    // Its meaning depends on the loop: weekdays from 1 to 7 with 7 for Sunday, days of the month,
    // or one open flag for each day of a custom cycle. It stays empty for a daily rule.
    std::vector<int32_t> rule;
    const char* openTimePoint;
    int32_t duration;
    // Only Custom sets it; the other rules leave it empty.
    const char* start = "";
};
// The close is exclusive: a window from 10:00 with 7200 seconds is over at 12:00 sharp, and the
// next day's window is reported from then on.
Rule Daily(const char* open, int32_t duration) { return {Loop::Daily, {}, open, duration}; }
// A window may run past its own day. Days {1, 3, 5} with three days' duration give Friday 8 March
// 10:00 to Monday 11 March 10:00, so on Sunday 10 March Friday's window is still the open one.
Rule Weekly(std::vector<int32_t> days, const char* open, int32_t duration) {
    return {Loop::Weekly, std::move(days), open, duration};
}
// Days that a month lacks are passed over. With {1, 31} and 30 days, 30 April falls in the window
// from 1 April to 1 May. With {31} alone, April offers no day at all, and the rule is reported as
// an error.
Rule Monthly(std::vector<int32_t> days, const char* open, int32_t duration) {
    return {Loop::Monthly, std::move(days), open, duration};
}
// The day in the cycle comes from the whole days since the start, counted from the start's time of
// day. From 1 March 12:00 to 2 March 09:00 is 21 hours, so that is still day 0, and {1, 0, 1}
// opens on 2 March at 10:00.
Rule Custom(std::vector<int32_t> cycle, const char* start, const char* open, int32_t duration) {
    return {Loop::Custom, std::move(cycle), open, duration, start};
}

struct RuleCase {
    const char* name;
    Rule rule;
    const char* now;       // local
    const char* lastOpen;  // local time of the record's last opening; "" without a record
    // "<open> <close>" in local time, then "open" when now lies inside and "new" when the window is new
    // to the record; "closed" for a rule with no window, then "logged" when it is reported.
    const char* window;
};

// Each case installs one definition, ticks twice at the same moment and writes the outcome as one
// line of text. A failure then shows the times, the open flag, the new-window events and the
// logged errors together.
TEST_F(ActivityControllerTest, EveryRuleGivesItsWindowOnTheGameClocksLocalTime) {
    constexpr int32_t kHours2 = 7200, kDay = 86400;
    const char* kMarch1 = "2024-03-01 00:00:00";
    const std::vector<RuleCase> cases = {
        // Daily, opening at 10:00 for two hours.
        {"daily before the opening", Daily("10:00:00", kHours2), "2024-03-10 09:59", "",
         "2024-03-10 10:00 2024-03-10 12:00"},
        {"daily at the close is tomorrow's", Daily("10:00:00", kHours2), "2024-03-10 12:00", "",
         "2024-03-11 10:00 2024-03-11 12:00"},
        {"daily open without a record is new", Daily("10:00:00", kHours2), "2024-03-10 10:30", "",
         "2024-03-10 10:00 2024-03-10 12:00 open new"},
        {"daily opened yesterday is new", Daily("10:00:00", kHours2), "2024-03-10 10:30", "2024-03-09 10:00",
         "2024-03-10 10:00 2024-03-10 12:00 open new"},
        {"daily opened at the opening is not new", Daily("10:00:00", kHours2), "2024-03-10 10:30",
         "2024-03-10 10:00", "2024-03-10 10:00 2024-03-10 12:00 open"},
        {"daily opened later today keeps that opening", Daily("10:00:00", kHours2), "2024-03-10 10:30",
         "2024-03-10 10:05", "2024-03-10 10:05 2024-03-10 12:05 open"},
        {"daily opening that is no time span is midnight", Daily("soon", kHours2), "2024-03-10 00:30", "",
         "2024-03-10 00:00 2024-03-10 02:00 open new"},
        // Weekly; 2024-03-10 is a Sunday.
        {"weekly on a Sunday is Friday's", Weekly({1, 3, 5}, "10:00:00", 3 * kDay), "2024-03-10 09:00", "",
         "2024-03-08 10:00 2024-03-11 10:00 open new"},
        {"weekly on a Sunday after Friday's is Monday", Weekly({1, 3, 5}, "10:00:00", kHours2),
         "2024-03-10 09:00", "", "2024-03-11 10:00 2024-03-11 12:00"},
        {"weekly before the first day is this week's", Weekly({3}, "10:00:00", kHours2), "2024-03-11 09:00",
         "", "2024-03-13 10:00 2024-03-13 12:00"},
        {"weekly Sunday after its window is next Sunday", Weekly({7}, "10:00:00", kHours2),
         "2024-03-10 13:00", "", "2024-03-17 10:00 2024-03-17 12:00"},
        {"weekly Saturday goes on to Sunday", Weekly({1, 7}, "10:00:00", kHours2), "2024-03-09 11:00", "",
         "2024-03-10 10:00 2024-03-10 12:00"},
        // Monthly.
        {"monthly after the 15th's is next month's 1st", Monthly({1, 15}, "00:00:00", kDay),
         "2024-03-20 12:00", "", "2024-04-01 00:00 2024-04-02 00:00"},
        {"monthly goes on to the next day of the month", Monthly({1, 15}, "00:00:00", kDay),
         "2024-03-05 12:00", "", "2024-03-15 00:00 2024-03-16 00:00"},
        {"monthly 31 is skipped in a 30-day month", Monthly({1, 31}, "00:00:00", 30 * kDay),
         "2024-04-30 12:00", "", "2024-04-01 00:00 2024-05-01 00:00 open new"},
        {"monthly 31 at the month's end", Monthly({1, 31}, "00:00:00", kDay), "2024-03-31 12:00", "",
         "2024-03-31 00:00 2024-04-01 00:00 open new"},
        {"monthly short month goes to the next", Monthly({1, 30}, "00:00:00", kDay), "2024-02-29 12:00", "",
         "2024-03-01 00:00 2024-03-02 00:00"},
        {"monthly December goes on to January", Monthly({1, 15}, "00:00:00", kDay), "2024-12-20 12:00", "",
         "2025-01-01 00:00 2025-01-02 00:00"},
        {"monthly with no day in this month", Monthly({31}, "00:00:00", kDay), "2024-04-10 12:00", "",
         "closed logged"},
        {"monthly with no day in the next month", Monthly({31}, "00:00:00", 3600), "2024-03-31 13:00", "",
         "closed logged"},
        // Custom: a cycle of three days from 1 March, open on days 0 and 2.
        {"custom closed day is yesterday's window", Custom({1, 0, 1}, kMarch1, "10:00:00", 2 * kDay),
         "2024-03-02 09:00", "", "2024-03-01 10:00 2024-03-03 10:00 open new"},
        {"custom closed day after it is tomorrow", Custom({1, 0, 1}, kMarch1, "10:00:00", kHours2),
         "2024-03-02 09:00", "", "2024-03-03 10:00 2024-03-03 12:00"},
        {"custom search starts at today", Custom({1, 0, 1}, kMarch1, "10:00:00", kHours2), "2024-03-03 13:00",
         "", "2024-03-06 10:00 2024-03-06 12:00"},
        {"custom next midnight is day 0's", Custom({1, 0, 1}, kMarch1, "10:00:00", kHours2),
         "2024-03-04 00:30", "", "2024-03-04 10:00 2024-03-04 12:00"},
        {"custom search wraps", Custom({1, 0, 0}, kMarch1, "10:00:00", kHours2), "2024-03-03 13:00", "",
         "2024-03-04 10:00 2024-03-04 12:00"},
        {"custom before the start is the start", Custom({1, 0, 1}, kMarch1, "10:00:00", kHours2),
         "2024-02-29 12:00", "", "2024-03-01 10:00 2024-03-01 12:00"},
        {"custom negative remainder", Custom({1, 0, 1}, kMarch1, "10:00:00", kHours2), "2024-02-25 12:00", "",
         "2024-02-27 10:00 2024-02-27 12:00"},
        {"custom whole days from the start's time",
         Custom({1, 0, 1}, "2024-03-01 12:00:00", "10:00:00", kHours2), "2024-03-02 09:00", "",
         "2024-03-02 10:00 2024-03-02 12:00"},
        {"custom closed first day does not open", Custom({0, 1}, kMarch1, "10:00:00", kHours2),
         "2024-03-03 10:30", "", "2024-03-04 10:00 2024-03-04 12:00"},
        {"custom all closed never opens", Custom({0, 0, 0}, kMarch1, "10:00:00", kHours2), "2024-03-01 10:30",
         "", "closed"},
        {"custom empty cycle", Custom({}, kMarch1, "10:00:00", kHours2), "2024-03-01 10:30", "",
         "closed logged"},
        {"custom start that is no date", Custom({1}, "March", "10:00:00", kHours2), "2024-03-01 10:30", "",
         "closed logged"},
    };
    int32_t newWindows = 0;
    // Added once for the whole table; the counter is set back to zero for each case.
    userData().onActivityInfosChanged().AddListener([&] { ++newWindows; });
    int32_t id = 7000;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each case, so nothing the controller may remember about an earlier
        // activity can affect this one.
        ++id;
        auto def = std::make_shared<ActivityData::Def>();
        def->id = id;
        def->loopType = c.rule.loop;
        def->loopRule = c.rule.rule;
        def->openTimePoint = c.rule.openTimePoint;
        def->duration = c.rule.duration;
        def->customExtraData = c.rule.start;
        activities->activityDefDic[id] = def;
        // Leaves this case's activity as the only one listed; definitions of earlier cases stay in
        // the dictionary but are no longer in the list.
        activities->firstActivityIds = {id};
        records().ClearAllActivityRecords();
        SetLocalNow(c.now);
        const bool hasRecord = *c.lastOpen != '\0';
        if (hasRecord) {
            // Records hold UTC seconds, while the table is written in local time.
            records().SetActivityLastOpenTime(id, LocalSec(c.lastOpen) - kOffsetSec);
            // A count other than zero, so that the check below can tell a reset (0) from a record
            // left alone (2).
            records().SetActivityEnterCount(id, 2);
        }

        // Set back after the record is prepared, so events raised by the preparation are not
        // counted.
        newWindows = 0;
        engine::LogCapture log;
        controller->OnTick(clock->now);
        // Copied between the ticks, so the text describes the first one, while the event and error
        // counts below cover both.
        const ActivityData::State state = userData().GetActivityState(id);
        controller->OnTick(clock->now);  // the same window again is no longer new

        std::string window;
        // A closed rule has both times at their default and is not open. If just one of these were
        // off, the other branch would print the odd times and the comparison would fail.
        if (state.openTime == engine::DateTime() && state.closeTime == engine::DateTime() &&
            !state.inOpenTime)
            window = "closed";
        else
            window = state.openTime.ToString("yyyy-MM-dd HH:mm") + " " +
                     state.closeTime.ToString("yyyy-MM-dd HH:mm");
        if (state.inOpenTime) window += " open";
        // One event over two ticks is right for a new window; a second means that the first tick
        // did not store the opening.
        if (newWindows > 0) window += newWindows == 1 ? " new" : " new every tick";
        // Likewise a faulty rule may log one error over both ticks, not one for each tick.
        if (log.Count(engine::LogType::Error) > 0)
            window += log.Count(engine::LogType::Error) == 1 ? " logged" : " logged again";
        EXPECT_EQ(window, c.window);

        // A new window resets the attempts and keeps its opening in UTC seconds.
        const std::optional<PrstData::ActivityRecord> record = records().GetActivityRecord(id);
        // A record exists exactly when the case made one or a new window was found; an upcoming
        // window must not create one.
        ASSERT_EQ(record.has_value(), hasRecord || newWindows > 0);
        if (!record) continue;
        EXPECT_EQ(record->enterCount, newWindows > 0 ? 0 : 2);
        if (newWindows > 0) {
            // The first 16 characters of the expected text are the opening, such as "2024-03-10
            // 10:00".
            EXPECT_EQ(record->lastOpenTime, LocalSec(std::string(c.window, 16)) - kOffsetSec);
        }
    }
}

TEST_F(ActivityControllerTest, EveryTickRaisesTheCountDownAndTheActivityBadge) {
    std::vector<int32_t> countDowns, badges;
    controller->onActivityCDUpdate().AddListener([&](int32_t now) { countDowns.push_back(now); });
    hub->onViewBadgeStageChanged().AddListener([&](int32_t flags) { badges.push_back(flags); });
    // The interface in GameContext must lead to the very object under test, not to a second
    // controller.
    EXPECT_EQ(GameContext::TryRetrieve<IActivityController>().get(), controller);
    SetLocalNow("2024-03-10 10:30");
    controller->OnTick(clock->now);
    // One tick passes on the time it was given, in UTC seconds, exactly once.
    EXPECT_EQ(countDowns, std::vector<int32_t>{clock->now});
    EXPECT_EQ(badges, std::vector<int32_t>{64});
    // The sample's activities, one a rule: the daily one opens at midnight for the whole day.
    EXPECT_TRUE(userData().GetActivityState(10001).inOpenTime);
    for (const int32_t first : activities->firstActivityIds) {
        SCOPED_TRACE(first);
        // A single tick must work out a window for every listed activity, whether or not that
        // window is open now.
        EXPECT_NE(userData().GetActivityState(first).closeTime, engine::DateTime());
    }
}

// ================= entry and purchase =================

TEST_F(ActivityControllerTest, EntryTakesAFreeAttemptAndTheCostElseOpensThePurchaseOrTheEnergy) {
    struct Case {
        const char* name;
        // Zero leaves the field out of the record, so a case with zeros throughout starts without
        // a record.
        int32_t entered, bought, energy, selected;
        std::vector<std::string> requests;
        std::vector<std::string> screens;
        std::vector<std::string> tips;
    };
    // Taken from the table, so the cases at the price and one below it still hold when the
    // content's cost changes.
    const int32_t price = Def(10001)->enterConsume.front().itemCount;
    // Two attempts used still allow a free one and three do not, so three are free; one bought
    // attempt raises that to four. A picked level changes the stage sent (90002 for 10002), while
    // the activity id stays 10001.
    const std::vector<Case> cases = {
        {"free attempt and energy: the picked level's stage",
         0,
         0,
         price,
         0,
         {"EnterActivity 10001 90001"},
         {},
         {}},
        {"the hard level", 2, 0, price, 10002, {"EnterActivity 10001 90002"}, {}, {}},
        {"a bought attempt counts", 3, 1, price, 0, {"EnterActivity 10001 90001"}, {}, {}},
        {"no free attempt left", 3, 0, price, 0, {}, {"show BuyActivityCountView"}, {}},
        {"no energy", 0, 0, price - 1, 0, {}, {"show BuyEnergyView"}, {"Energy_insufficient"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records().ClearAllActivityRecords();
        if (c.entered > 0) records().SetActivityRecord(10001, c.entered, 0);
        if (c.bought > 0) records().SetActivityPurchasedCount(10001, c.bought);
        if (c.selected > 0) records().SetActivitySelectedLevel(10001, c.selected);
        common->SetEnergyCount(c.energy);
        // The recorders are emptied after the preparation, and TakeScreens drops the closings
        // caused by CloseAllWindows, so only the click's own effects remain.
        proxy->calls.clear();
        tips.clear();
        frame->CloseAllWindows(false);
        TakeScreens();

        controller->HandleActivityEnterButtonClick(10001, false);
        EXPECT_EQ(proxy->calls, c.requests);
        // Only openings are compared; other window events in the list are left out.
        std::vector<std::string> shown;
        for (const std::string& s : TakeScreens())
            if (s.starts_with("show ")) shown.push_back(s);
        EXPECT_EQ(shown, c.screens);
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(ActivityControllerTest, AFullBagAsksFirstAndTheEntryGoesOnOnlyWhenConfirmed) {
    // With a limit of zero, the bag counts as full whatever it holds.
    GameConst::MAX_ITEM_COUNT = 0;
    common->SetEnergyCount(50);
    controller->HandleActivityEnterButtonClick(10001, true);
    // Until the player confirms, nothing may reach the server.
    EXPECT_TRUE(proxy->calls.empty());
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Dialog()->confirmCallback);
    // Stands for pressing the confirm button; the entry then goes on with the request it would
    // have sent at once. The recorded request does not show the `true` passed above.
    Dialog()->confirmCallback();
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"EnterActivity 10001 90001"});
}

TEST_F(ActivityControllerTest, TheServersConsentSelectsTheStageThenSweepsOrEntersTheBattle) {
    records().SetActivitySelectedLevel(10001, 10002);
    // The event carries the activity, the stage and whether to sweep. The sweep call names the
    // activity and then the picked level, here 10002.
    userData().onActivityEntered().Invoke(10001, 90002, true);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select 90002 type 0", "sweep 10001 10002"}));

    stage->calls.clear();
    userData().onActivityEntered().Invoke(10001, 90002, false);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select 90002 type 0", "load"}));

    stage->calls.clear();
    // Stage 80001 is an endless one, so it is selected by a different call, without a type.
    userData().onActivityEntered().Invoke(30001, 80001, false);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select endless 80001", "load"}));

    // A stage the tables lack is reported and nothing is played.
    stage->calls.clear();
    engine::LogCapture log;
    userData().onActivityEntered().Invoke(10001, 90099, false);
    EXPECT_TRUE(stage->calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "90099"));
}

TEST_F(ActivityControllerTest, AnAttemptIsBoughtWithinTheLimitWithDiamondsAndItsWindowClosesOnArrival) {
    struct Case {
        const char* name;
        int32_t bought, diamonds;
        std::vector<std::string> requests;
        std::vector<std::string> tips;
    };
    // Price and limit are read from the definition, so the cases stay on the boundary: one below
    // the limit passes and the limit itself does not.
    const auto def = Def(10001);
    const int32_t price = def->countPurchaseConsume.front().itemCount;
    const std::vector<Case> cases = {
        {"no record, enough diamonds", 0, price, {"PurchaseActivityCount 10001"}, {}},
        {"below the limit", def->countPurchaseLimit - 1, price, {"PurchaseActivityCount 10001"}, {}},
        {"at the limit", def->countPurchaseLimit, price * 10, {}, {"buy_limit_reached"}},
        {"a diamond short", 0, price - 1, {}, {"diamond_not_enough"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records().ClearAllActivityRecords();
        if (c.bought > 0) records().SetActivityPurchasedCount(10001, c.bought);
        common->SetDiamondCount(c.diamonds);
        proxy->calls.clear();
        tips.clear();
        controller->BuyActivityCount(10001);
        EXPECT_EQ(proxy->calls, c.requests);
        EXPECT_EQ(tips, c.tips);
    }

    // The opening is dropped by TakeScreens, so the closing is all that the purchase event adds to
    // the list.
    hub->ShowBuyActivityCountView(10001);
    TakeScreens();
    userData().onActivityCountPurchased().Invoke(10001);
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"close BuyActivityCountView"});
}

TEST_F(ActivityControllerTest, TheRewardPreviewOpensWithTheStageTable) {
    // The preview is the stage screens' window.
    RegisterLevelScreenTypes();
    controller->HandleActivityRewardPreviewButtonClick(30001);
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"show InfiniteRewardPreviewView"});
    auto* preview = engine::FindObjectOfType<InfiniteRewardPreviewView>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Properties());
    // Pointers are compared: the preview must be given the hub's own table, not a copy or another
    // one.
    EXPECT_EQ(preview->Properties()->stageConfig, stages);
}

TEST_F(ActivityControllerTest, EverySampleActivityPlaysAStageOfTheTables) {
    for (const auto& [id, def] : activities->activityDefDic) {
        SCOPED_TRACE(id);
        // Activities with stage id 0 have no stage to look up.
        if (def->stageId == 0) continue;
        if (StageConfig::IsInfiniteStage(def->stageId)) {
            // A lookup passes when it does not throw, so an activity that names a missing stage
            // fails here under its traced id.
            EXPECT_NO_THROW(stages->GetInfiniteStageTemplate(def->stageId));
        } else {
            EXPECT_TRUE(StageConfig::IsDailyStage(def->stageId));
            EXPECT_NO_THROW(stages->GetDailyStageTemplate(def->stageId));
        }
    }
    std::vector<Loop> loops;
    // The order counts too: the list must run daily, weekly, monthly, custom.
    for (const int32_t first : activities->firstActivityIds) loops.push_back(Def(first)->loopType);
    EXPECT_EQ(loops, (std::vector<Loop>{Loop::Daily, Loop::Weekly, Loop::Monthly, Loop::Custom}));
}

// ================= the whole way on the device's services =================

class ActivityFlightTest : public ActivityControllerTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which builds the hub and its proxy.
        makeProxy = [] { return std::make_shared<LocalModelProxy>(); };
        ActivityControllerTest::SetUp();
    }
};

TEST_F(ActivityFlightTest, TheDailyStageIsEnteredFromTheHallSweptAgainAndAnAttemptBought) {
    SetLocalNow("2024-03-10 10:30");
    // The tick works out the window first; the activity has to be open before it is entered.
    controller->OnTick(clock->now);
    ASSERT_TRUE(userData().GetActivityState(10001).inOpenTime);
    common->SetEnergyCount(30);
    common->SetDiamondCount(100);

    // The hall's enter button: the server (here the device) takes the energy and the battle loads.
    hub->ShowActivityView();
    auto* hall = engine::FindObjectOfType<ActivityVC>();
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(hall->Properties() && hall->Properties()->enterButtonClickAction);
    // Called through the view's properties, as the button would; false enters the battle and true
    // sweeps.
    hall->Properties()->enterButtonClickAction(10001, false);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select 90001 type 0", "load"}));
    // 30 - 5 = 25: with the local proxy the cost is really taken, and the count goes from none to
    // 1.
    EXPECT_EQ(common->EnergyCount(), 25);
    EXPECT_EQ(userData().GetActivityRecord(10001)->enterCount, 1);

    // The sweep button; the stage controller's settlement shows the sweep dialog, whose continue sweeps
    // again until no free attempt is left and the purchase window opens.
    stage->calls.clear();
    hall->Properties()->enterButtonClickAction(10001, true);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select 90001 type 0", "sweep 10001 10001"}));
    // The stage controller only records the sweep, so the test shows the settlement's dialog
    // itself.
    hub->ShowSweepView(10001);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->confirmCallback();
    // One battle, one sweep and the sweep confirmed in the dialog make 3, which uses up the free
    // attempts.
    EXPECT_EQ(userData().GetActivityRecord(10001)->enterCount, 3);
    // Drops the windows shown so far, so the next check sees only what the refused click opens.
    TakeScreens();
    hall->Properties()->enterButtonClickAction(10001, true);
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"show BuyActivityCountView"});

    // The purchase window's action buys one with diamonds and the window closes.
    auto* buy = engine::FindObjectOfType<Veltrane::UI::BuyActivityCountVC>();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->Properties() && buy->Properties()->buyActivityFunc);
    buy->Properties()->buyActivityFunc(10001);
    EXPECT_EQ(common->DiamondCount(), 100 - Def(10001)->countPurchaseConsume.front().itemCount);
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"close BuyActivityCountView"});
    stage->calls.clear();
    hall->Properties()->enterButtonClickAction(10001, true);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"select 90001 type 0", "sweep 10001 10001"}));
    // The fourth entry goes through on the bought attempt: three free and one bought.
    EXPECT_EQ(userData().GetActivityRecord(10001)->enterCount, 4);
}

}  // namespace
}  // namespace hub_test
