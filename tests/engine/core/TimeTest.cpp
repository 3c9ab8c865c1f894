/*
 * Checks game time, fixed steps, the replaceable clock and calendar arithmetic. Step runs frames
 * of 1/60 s unless told otherwise, so 60 steps make one second. The tests run a known number of
 * frames and compare scaled time, unscaled time and the steps counted by a small component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TimeTest : public testsupport::EngineTest {};

// Counts its fixed steps.
struct Fixed : MonoBehaviour {
    ENGINE_COMPONENT(Fixed)
public:
    int n = 0;
    void FixedUpdate() override { ++n; }
};

TEST_F(TimeTest, TimeScaleFreezesScaledTimeOnly) {
    // 60 frames give 1 s of both times; the 30 frozen frames below add 0.5 s to unscaled time
    // alone, while the frame count still rises to 90.
    Step(60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 90);
    // A negative scale does not take effect: the value still reads 0.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    Fixed* f = GameObject::Create("f")->AddComponent<Fixed>();
    Step(60);  // one second at the default 0.02 s step
    // 1 s divided by 0.02 s is 50; one step either way is allowed because a step may fall just
    // outside the last frame.
    EXPECT_NEAR(f->n, 50, 1);
    Time::SetTimeScale(0.0f);
    int before = f->n;
    Step(30);
    EXPECT_EQ(f->n, before);
}

TEST_F(TimeTest, LongFramesAreCappedAtTheMaximumDeltaTime) {
    struct Case {
        const char* title;
        float frame, scale, maximum;  // maximum 0: the default
        float delta;                  // deltaTime and the step of time
        int fixedSteps;               // at the default 0.02 s
    };
    // The cap applies after scaling: 1 s at scale 2 would be 2 s and is cut to 1/3 s, which holds
    // 16 whole steps (0.333 / 0.02 = 16.7). A slowed 0.5 s frame is 0.25 s and passes untouched.
    const Case cases[] = {
        {"a short frame is not touched", 0.1f, 1.0f, 0.0f, 0.1f, 5},
        {"one second is capped at a third", 1.0f, 1.0f, 0.0f, 1.0f / 3.0f, 16},
        {"the cap is on the scaled time", 1.0f, 2.0f, 0.0f, 1.0f / 3.0f, 16},
        {"a slowed frame under the cap", 0.5f, 0.5f, 0.0f, 0.25f, 12},
        {"a cap set lower", 1.0f, 1.0f, 0.1f, 0.1f, 5},
        {"never below one fixed step", 1.0f, 1.0f, 0.001f, 0.02f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh engine each time: the clocks start at zero.
        testsupport::EngineTest::TearDown();
        // Each SetUp here is undone by the next pass, and the last one by the fixture's own
        // TearDown.
        testsupport::EngineTest::SetUp();
        EXPECT_NEAR(Time::maximumDeltaTime(), 1.0f / 3.0f, 1e-7f);
        if (c.maximum > 0.0f) Time::SetMaximumDeltaTime(c.maximum);
        Time::SetTimeScale(c.scale);
        Fixed* f = GameObject::Create("f")->AddComponent<Fixed>();
        // A frame of zero length gets the component started without moving the clocks, so the next
        // frame holds all the time measured.
        Step(1, 0.0f);  // Start
        Step(1, c.frame);
        EXPECT_NEAR(Time::deltaTime(), c.delta, 1e-6f);
        EXPECT_NEAR(Time::time(), c.delta, 1e-6f);
        EXPECT_NEAR(f->n, c.fixedSteps, 1);
        // The tolerance above would let one step too many through; this bound does not.
        EXPECT_LE(static_cast<float>(f->n) * Time::fixedDeltaTime(), c.delta + 1e-6f);
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.frame, 1e-6f);
        EXPECT_NEAR(Time::unscaledTime(), c.frame, 1e-6f);
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.frame, 1e-6f);
    }
    // The last case set 0.001, and that is what reads back, although the frame itself was held to
    // no less than one 0.02 s step.
    Time::SetMaximumDeltaTime(0.0f);
    Time::SetMaximumDeltaTime(-1.0f);
    EXPECT_NEAR(Time::maximumDeltaTime(), 0.001f, 1e-7f) << "refused, so the last good value stays";
}

TEST_F(TimeTest, ManualClockCrossesMidnightWithTheFrames) {
    // 2026-12-31 23:59:58 UTC, local offset +8 h.
    DateTime start(2026, 12, 31, 23, 59, 58, 0, DateTimeKind::Utc);
    // The offset is in minutes, so local time is already 07:59:58 on 1 January 2027. The uptime
    // starts at 5000 ms.
    auto clock = std::make_shared<ManualClock>(start.ToUnixTimeMilliseconds(), 480, 5000);
    Clock::Set(clock);
    EXPECT_EQ(DateTime::UtcNow().Day(), 31);
    EXPECT_EQ(DateTime::Now().Year(), 2027);
    EXPECT_EQ(DateTime::Now().Hour(), 7);
    // The frames move the clock by themselves: 3 s lead to 00:00:01 on the next day, and uptime to
    // 8000 ms.
    Step(180);  // 3 s at 60 fps
    DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Year(), 2027);
    EXPECT_EQ(now.Month(), 1);
    EXPECT_EQ(now.Day(), 1);
    EXPECT_EQ(clock->UptimeMilliseconds(), 8000);
    clock->AdvanceMilliseconds(-86400000);  // the user sets the clock back a day
    EXPECT_EQ(DateTime::UtcNow().Day(), 31);
    EXPECT_EQ(clock->UptimeMilliseconds(), 8000) << "uptime never runs backwards";
}

TEST(DateTimeTest, CalendarArithmeticAndText) {
    // 2024 is a leap year, so one day later is 29 February and two days later is 1 March.
    DateTime d(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(d.AddDays(1).Day(), 29);
    EXPECT_EQ(d.AddDays(2).Month(), 3);
    // 31 February does not exist, so the day is cut to the last one of the month.
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1).Day(), 28);
    EXPECT_EQ(DateTime(1970, 1, 1).ToUnixTimeSeconds(), 0);
    // The largest value of a signed 32-bit integer; the count must not be limited to that size.
    EXPECT_EQ(DateTime(2038, 1, 19, 3, 14, 7).ToUnixTimeSeconds(), 2147483647LL);
    EXPECT_EQ(DateTime(2026, 12, 27).GetDayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ((DateTime(2026, 3, 1) - DateTime(2026, 2, 1)).Days(), 28);
    EXPECT_EQ(DateTime(2026, 7, 4, 9, 5, 3).ToString("yyyy-MM-dd HH:mm:ss"), "2026-07-04 09:05:03");
    EXPECT_EQ(DateTime(2026, 7, 4, 9, 5, 3).ToString("yyyyMMdd"), "20260704");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse("1970-01-01", parsed));
    EXPECT_EQ(parsed.ToUnixTimeSeconds(), 0);
    ASSERT_TRUE(DateTime::TryParse("2026-12-27 15:43:01", parsed));
    EXPECT_EQ(parsed.Minute(), 43);
    EXPECT_FALSE(DateTime::TryParse("2026-13-01", parsed));
    EXPECT_FALSE(DateTime::TryParse("garbage", parsed));
}

// Which frames run a fixed step depends on the clock since start-up (five steps of 0.02 s to six frames);
// restarted, the pattern counts from the restart, however many frames came before it.
TEST_F(TimeTest, RestartedFixedStepsFallOnTheSameFramesAfterTheRestart) {
    Fixed* f = GameObject::Create("f")->AddComponent<Fixed>();
    // Runs some frames, restarts the fixed steps and returns how many steps each of the next 24
    // frames ran. The calls share one engine, so the frames before a restart add up from call to
    // call.
    auto patternAfter = [&](int framesBefore) {
        Step(framesBefore);
        Time::RestartFixedSteps();
        std::vector<int> steps;
        for (int i = 0; i < 24; ++i) {
            const int before = f->n;
            Step();
            steps.push_back(f->n - before);
        }
        return steps;
    };
    const std::vector<int> first = patternAfter(7);
    // 24 frames last 0.4 s, which is 20 steps of 0.02 s. The first frame runs none, because 1/60 s
    // is shorter than a step.
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), 20) << "a step comes a whole fixed step after";
    EXPECT_EQ(first.front(), 0);
    for (int before : {1, 2, 3, 4, 5, 33})
        EXPECT_EQ(patternAfter(before), first) << before << " frames before";
}

}  // namespace
