/*
 * Tests the static AppData clock and the server queries behind it. The clock starts from the
 * device's time, is replaced by the server's once a reply arrives, and from then on follows the
 * device's uptime, raising an event when the local day changes. The tests move a fake clock, set
 * what the test server answers and step frames until callbacks have run. Further tests cover the
 * system query, the request stamps and the debug change of time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "StartupFixture.h"
#include "app/startup/AppData.h"
#include "data/DataSeams.h"
#include "engine/core/Time.h"
#include "foundation/GlobalEventDetector.h"

namespace startup_test {
namespace {

class AppDataTest : public StartupTest {
protected:
    // The done flag tells a reply that reports failure from one that has not come yet; ok is false
    // in both.
    struct Verified {
        bool done = false;
        bool ok = false;
        Service::ServiceError error;
    };
    Verified Verify() {
        Verified v;
        // The callback writes into the local result by reference, so the steps below run until it
        // has been called.
        AppData::VerifyTime([&](bool ok, const Service::ServiceError& error) {
            v.done = true;
            v.ok = ok;
            v.error = error;
        });
        StepUntil([&] { return v.done; });
        return v;
    }
    void ServerTime(std::optional<int32_t> timestamp) {
        server.Update([&](testsupport::ServerState& s) { s.info.timestamp = timestamp; });
    }
};

TEST_F(AppDataTest, TheClockStepsOnceASecondOfUnscaledTimeFromTheUptime) {
    ServerTime(kNowSec + 100);
    AppData::Init();
    // The reply needs frames to arrive, so right after Init the clock still shows the device's
    // time.
    EXPECT_EQ(AppData::nowUtcSec, kNowSec);
    StepUntil([] { return AppData::IsTimeReliable(); });
    EXPECT_EQ(AppData::nowUtcSec, kNowSec + 100) << "the server's time replaces the device's";

    // The device clock jumps; the game clock follows the uptime only.
    clock->SetUtcMilliseconds(kNowMs + 86'400'000);
    clock->SetUptimeMilliseconds(5'000'000 + 3'000);
    engine::Time::SetTimeScale(0.0f);  // unscaled time still counts
    // Clears the part of a second gathered so far, so the 59 frames below are counted from zero.
    AppData::deltaTime = 0.0f;
    Step(59);
    EXPECT_EQ(AppData::nowUtcSec, kNowSec + 100) << "no step before a whole second";
    Step(2);
    // The clock moves by 3, not 1: a whole second of frames only triggers the step, and its size
    // comes from the uptime, which was moved on by 3000 ms.
    EXPECT_EQ(AppData::nowUtcSec, kNowSec + 103);
    EXPECT_EQ(AppData::prevUtcSec, kNowSec + 100);
    EXPECT_EQ(CurrentAppData().NowUtcSec(), kNowSec + 103) << "the records read this clock";
}

TEST_F(AppDataTest, DayChangesAcrossLocalMidnightCountTheDaysOnce) {
    // 23:59:50 local at UTC+8 (standard time; the zone is in summer time at +9).
    clock->SetLocalOffsetMinutes(9 * 60);
    clock->SetStandardOffsetMinutes(8 * 60);
    // The failing server keeps a time reply from replacing the starting point set by hand below.
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    AppData::Init();
    // The standard offset of 8 hours is used, not the current local one of 9, so summer time does
    // not shift the day's boundary.
    EXPECT_EQ(AppData::utcOffsetSec, 8 * 3600);
    const int32_t start = 1700006390 - 8 * 3600;  // 2023-11-14 23:59:50 local
    AppData::SetTimeStartingPoint(start);
    EXPECT_EQ(AppData::nowLocalSec, start + 8 * 3600);
    std::vector<int32_t> seen;
    AppData::onDayChanged().AddListener([&](int32_t days) { seen.push_back(days); });

    // Five seconds on it is 23:59:55, still the same day. At 11 seconds it is 00:00:01, and the
    // day count rises by one.
    clock->SetUptimeMilliseconds(5'000'000 + 5'000);
    AppData::SetNowTime();
    EXPECT_TRUE(seen.empty());
    const int32_t before = AppData::DateZeroToNowDays();
    clock->SetUptimeMilliseconds(5'000'000 + 11'000);
    AppData::SetNowTime();
    EXPECT_EQ(seen, std::vector<int32_t>{1});
    EXPECT_EQ(AppData::DateZeroToNowDays(), before + 1);
    // A sleep across three midnights: one event with 3.
    clock->SetUptimeMilliseconds(5'000'000 + 11'000 + 3 * 86'400'000LL);
    AppData::SetNowTime();
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 3}));
    // A server time a day ahead moves the clock without a day change of its own.
    AppData::SetTimeStartingPoint(AppData::nowUtcSec + 86'400);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AppDataTest, TimeRepliesGoodFailedAndNotPositive) {
    ServerTime(kNowSec + 50);
    Verified good = Verify();
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.error.code, 0);
    EXPECT_TRUE(AppData::isTimeReliable);
    EXPECT_EQ(AppData::nowUtcSec, kNowSec + 50);

    AppData::Reset();
    ServerTime(0);
    Verified zero = Verify();
    EXPECT_FALSE(zero.ok) << "a time of 0 is no time";
    // The request itself succeeded here, so this code comes from the check of the time's value.
    // After the reset the clock stays at 0, as the reply is not taken over.
    EXPECT_EQ(zero.error.code, -100);
    EXPECT_FALSE(AppData::isTimeReliable);
    EXPECT_EQ(AppData::nowUtcSec, 0);

    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    Verified failed = Verify();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.code, 0);

    // Unverified: the check shows the sync view and asks again.
    int shown = 0;
    AppData::ShowSyncTimeView().AddListener([&] { ++shown; });
    ServerTime(kNowSec + 7);
    const size_t sent = server.requestCount();
    // The answer is false at once, while the new request runs on in the background and makes the
    // clock reliable some frames later.
    EXPECT_FALSE(AppData::CheckTimeValid());
    EXPECT_EQ(shown, 1);
    StepUntil([&] { return AppData::IsTimeReliable(); });
    // Exactly one request more, and the later check that succeeds does not show the view again.
    EXPECT_EQ(server.requestCount(), sent + 1);
    EXPECT_TRUE(AppData::CheckTimeValid());
    EXPECT_EQ(shown, 1);
}

TEST_F(AppDataTest, TheSystemQueryAnswersWhatTheServerSays) {
    server.Update([](testsupport::ServerState& s) {
        s.info.version = "1.3.0";
        s.info.hot_res_version = "12";
        s.info.appConfigPath = "http://127.0.0.1:1/content";
        s.info.userAccountStatus = 3;
    });
    UserAttribute::SetIsTourist(true);
    struct Seen {
        bool done = false, ok = false;
        SysRmtData::SysInfoResult result;
    } seen;
    AppData::FetchSysConfig(
        [&](bool ok, const SysRmtData::SysInfoResult& result, const Service::ServiceError&) {
            seen = {true, ok, result};
        });
    StepUntil([&] { return seen.done; });
    ASSERT_TRUE(seen.ok);
    EXPECT_EQ(seen.result.version, "1.3.0");
    EXPECT_EQ(seen.result.hot_res_version, "12");
    EXPECT_EQ(seen.result.appConfigPath, "http://127.0.0.1:1/content");
    EXPECT_EQ(seen.result.userAccountStatus, 3);
    // The token is filled on success and left empty when the query fails, as the dropped
    // connection below shows.
    EXPECT_FALSE(seen.result.token.empty());
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().body.find(R"("opType":"sysconfig")"), std::string::npos);
    EXPECT_NE(requests.back().body.find(R"("isTourist":true)"), std::string::npos);
    EXPECT_NE(requests.back().body.find(R"("version":"1.2.9")"), std::string::npos);
    EXPECT_TRUE(AppData::remoteSysInfo.version.empty()) << "the start-up stores the answer, not the query";

    server.Answer(testsupport::ServerAnswer::Drop());
    // Resets done as well; otherwise the next wait would end at once with the first query's
    // result.
    seen = {};
    AppData::FetchSysConfig(
        [&](bool ok, const SysRmtData::SysInfoResult& result, const Service::ServiceError&) {
            seen = {true, ok, result};
        });
    StepUntil([&] { return seen.done; });
    EXPECT_FALSE(seen.ok);
    EXPECT_TRUE(seen.result.token.empty());
}

TEST_F(AppDataTest, RequestStampsAreUniqueAndRising) {
    const int32_t a = AppData::GetUtcTimestamp();
    const int32_t b = AppData::GetUtcTimestamp();
    EXPECT_EQ(b, a + 1) << "two stamps of one second differ";
    clock->SetUtcMilliseconds(kNowMs + 10'000);
    const int32_t c = AppData::GetUtcTimestamp();
    EXPECT_GT(c, b);
    // The device's time has moved past the last stamp given, so it is used as it is. Counting on
    // from the last stamp happens only when the device's second has been handed out already.
    EXPECT_EQ(c, kNowSec + 10) << "the device clock, not the game clock";
}

TEST_F(AppDataTest, DebugChangeTimeMovesTheLocalClock) {
    AppData::utcOffsetSec = 3600;
    AppData::SetTimeStartingPoint(kNowSec);
    std::vector<int32_t> seen;
    AppData::onDayChanged().AddListener([&](int32_t days) { seen.push_back(days); });
    ASSERT_TRUE(AppData::DebugChangeTime("2023-11-16 10:00:00"));
    EXPECT_EQ(AppData::LocalNow().Day(), 16);
    // The text is read as local time: with an offset of 3600 seconds, 10:00 local is 9:00 UTC.
    EXPECT_EQ(AppData::LocalNow().Hour(), 10);
    EXPECT_EQ(AppData::UtcNow().Hour(), 9);
    // Unlike a new starting point, the debug change raises the day event, once with the whole
    // distance of two days.
    EXPECT_EQ(seen, std::vector<int32_t>{2});
    // A time set by hand is not the server's, so the clock loses its reliable state.
    EXPECT_FALSE(AppData::isTimeReliable);
    EXPECT_FALSE(AppData::DebugChangeTime("yesterday"));
}

}  // namespace
}  // namespace startup_test
