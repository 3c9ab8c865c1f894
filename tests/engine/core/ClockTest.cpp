/*
 * Checks the offsets from UTC that SystemClock gives, by switching the process's TZ variable, and
 * that ManualClock returns what it was given. TZ belongs to the whole process, so ZoneTest
 * remembers it before the first switch and puts it back in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::SystemClock;

// Runs the machine clock in another time zone for one test.
class ZoneTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes over a changed TZ here; without the call, later tests could still
        // run in the last zone.
        tzset();
    }
    void UseZone(const char* zone) {
        // Only the first call saves: a later one would store the zone set by the call before it.
        if (!touched_) {
            if (const char* tz = std::getenv("TZ")) saved_ = tz;
            touched_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    static int64_t Utc(int month, int day) {
        return DateTime(2026, month, day, 12, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds();
    }

private:
    std::optional<std::string> saved_;
    bool touched_ = false;
};

TEST_F(ZoneTest, StandardOffsetStaysOutOfDaylightSavingInBothHemispheres) {
    struct Case {
        const char* zone;
        // Winter means January everywhere, so Sydney has its daylight saving there: 660 against a
        // standard 600.
        int32_t winterLocal, summerLocal, standard;  // minutes; "summer" is July
    };
    const Case cases[] = {
        {"Europe/Berlin", 60, 120, 60},
        {"Australia/Sydney", 660, 600, 600},
        {"America/New_York", -300, -240, -300},
        {"Asia/Kolkata", 330, 330, 330},
        {"UTC", 0, 0, 0},
    };
    // One clock serves all the zones, so it has to follow TZ instead of keeping its first answer.
    SystemClock clock;
    for (const Case& c : cases) {
        UseZone(c.zone);
        EXPECT_EQ(clock.LocalOffsetMinutes(Utc(1, 15)), c.winterLocal) << c.zone;
        EXPECT_EQ(clock.LocalOffsetMinutes(Utc(7, 15)), c.summerLocal) << c.zone;
        EXPECT_EQ(clock.StandardOffsetMinutes(Utc(1, 15)), c.standard) << c.zone;
        EXPECT_EQ(clock.StandardOffsetMinutes(Utc(7, 15)), c.standard) << c.zone;
    }
}

TEST(ClockTest, UptimeCountsOnAndManualClockFollowsTheInjectedValues) {
    SystemClock system;
    const int64_t before = system.UptimeMilliseconds();
    EXPECT_GT(before, 0);
    // Two readings may fall in the same millisecond, so equal is allowed.
    EXPECT_GE(system.UptimeMilliseconds(), before);

    engine::ManualClock manual(1'000, 120, 5'000);
    EXPECT_EQ(manual.StandardOffsetMinutes(0), 120);
    manual.SetStandardOffsetMinutes(60);
    EXPECT_EQ(manual.StandardOffsetMinutes(0), 60);
    // Changing the standard offset leaves the local one at 120.
    EXPECT_EQ(manual.LocalOffsetMinutes(0), 120);
    manual.AdvanceMilliseconds(-500);
    EXPECT_EQ(manual.UptimeMilliseconds(), 5'000) << "setting the wall clock back leaves the uptime";
}

}  // namespace
