/*
 * Drives GlobalEventDetector through simulated frames, application signals and a hand-set clock,
 * and checks which registered actions run and in what order. Actions are registered through static
 * calls with an order number; most of them append a name to calls_, which the tests compare as a
 * whole. Removal works by comparing actions, so the owner given to an action matters. The day
 * tests rely on the fixture's clock starting ten seconds before local midnight and on the detector
 * comparing dates about every ten seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/GlobalEventDetector.h"
#include "support/EngineFixture.h"

using engine::DateTime;
using GA = GlobalEventDetector::Action;
using DA = GlobalEventDetector::DayAction;

namespace {

int64_t UnixMs(const DateTime& utc) { return utc.ToUnixTimeMilliseconds(); }

class GlobalEventDetectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first, and the manual clock is installed before a test registers
        // anything, so the detector's first date is the one set here.
        EngineTest::SetUp();
        // 2024-01-01 23:59:50 local time, two hours ahead of UTC.
        clock_ = std::make_shared<engine::ManualClock>(UnixMs(DateTime(2024, 1, 1, 21, 59, 50)), 120);
        engine::Clock::Set(clock_);
    }
    GA Record(std::string name) {
        // Every action made here has the fixture as owner, so use RecordAs where a test has to
        // tell actions apart on removal.
        return GA::FromLambda(this, [this, name] { calls_.push_back(name); });
    }
    // Distinct owners keep the recorded actions apart (the same lambda with one owner compares equal).
    GA RecordAs(const void* owner, std::string name) {
        return GA::FromLambda(owner, [this, name] { calls_.push_back(name); });
    }
    // Converts seconds to frames at 60 per second and adds one, so that rounding can't leave the
    // total just short: 1.5 s becomes 91 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }

    std::shared_ptr<engine::ManualClock> clock_;
    std::vector<std::string> calls_;
    // Only the addresses are used, as distinct owner identities; the values are never read.
    int owners_[8] = {};
};

TEST_F(GlobalEventDetectorTest, LivesOnAPersistentVisibleObject) {
    GlobalEventDetector::Init();
    GlobalEventDetector* d = GlobalEventDetector::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), "[GlobalEventDetector]");
    EXPECT_EQ(d->gameObject()->hideFlags(), engine::HideFlags::None);
    EXPECT_EQ(d->gameObject()->scene().name(), "DontDestroyOnLoad");
    GlobalEventDetector::Init();
    // A second Init must find the existing detector and not create another.
    EXPECT_EQ(engine::FindObjectsOfType<GlobalEventDetector>().size(), 1u);
}

TEST_F(GlobalEventDetectorTest, FrameActionsAscendAndPauseActionsDescend) {
    // The order numbers are registered as 2, 0, 1, so the expected sequences can't come from the
    // order of insertion.
    for (int p : {2, 0, 1}) {
        GlobalEventDetector::AddOnUpdate(RecordAs(&owners_[p], "update" + std::to_string(p)), p);
        GlobalEventDetector::AddOnAppPause(RecordAs(&owners_[p], "pause" + std::to_string(p)), p);
        GlobalEventDetector::AddOnAppResume(RecordAs(&owners_[p], "resume" + std::to_string(p)), p);
        GlobalEventDetector::AddOnAppQuit(RecordAs(&owners_[p], "quit" + std::to_string(p)), p);
    }
    Step();
    engine().SendApplicationPause(true);  // a first signal that is a pause is handled
    engine().SendApplicationPause(false);
    engine().SendApplicationQuit();
    EXPECT_EQ(calls_, (std::vector<std::string>{"update0", "update1", "update2", "pause2", "pause1", "pause0",
                                                "resume0", "resume1", "resume2", "quit0", "quit1", "quit2"}));
}

TEST_F(GlobalEventDetectorTest, TheFirstResumeIsIgnored) {
    GlobalEventDetector::AddOnAppPause(Record("pause"), 1);
    GlobalEventDetector::AddOnAppResume(Record("resume"), 1);
    engine().SendApplicationPause(false);  // reported at start-up
    EXPECT_TRUE(calls_.empty());
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    EXPECT_EQ(calls_, (std::vector<std::string>{"pause", "resume"}));
    // The ignored first resume is still counted: resume, pause, resume makes 3.
    EXPECT_EQ(GlobalEventDetector::OnAppPauseOrResumeCallCount(), 3);
}

TEST_F(GlobalEventDetectorTest, PlatformsDecideWhichSignalCounts) {
    struct Case {
        engine::RuntimePlatform platform;
        bool byPause;
        bool byFocus;
    };
    // Each platform listens to one signal at most, so a platform that sends both doesn't report
    // the same pause twice. LinuxPlayer reacts to neither.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, true, false},
        {engine::RuntimePlatform::WindowsEditor, true, false},
        {engine::RuntimePlatform::IPhonePlayer, false, true},
        {engine::RuntimePlatform::OSXEditor, false, true},
        {engine::RuntimePlatform::LinuxPlayer, false, false},
    };
    GlobalEventDetector::AddOnAppPause(Record("pause"), 1);
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        calls_.clear();
        // No resume is sent between the rows, so each accepted pause signal has to run the action
        // again even though the last one was a pause too.
        engine().SendApplicationPause(true);
        EXPECT_EQ(calls_.size(), c.byPause ? 1u : 0u) << static_cast<int>(c.platform);
        calls_.clear();
        engine().SendApplicationFocus(false);  // losing focus is the pause
        EXPECT_EQ(calls_.size(), c.byFocus ? 1u : 0u) << static_cast<int>(c.platform);
    }
}

TEST_F(GlobalEventDetectorTest, AFailingActionIsLoggedEveryFrameAndTheRestRun) {
    GlobalEventDetector::AddOnUpdate(GA([] { throw std::runtime_error("boom"); }), 0);
    GlobalEventDetector::AddOnUpdate(Record("after"), 1);
    GlobalEventDetector::AddOnAppQuit(GA([] { throw std::runtime_error("bye"); }), 0);
    // Three frames give three "after" entries and three errors: the throwing action stays
    // registered and doesn't stop the ones behind it.
    Step(3);
    EXPECT_EQ(calls_, (std::vector<std::string>{"after", "after", "after"}));
    EXPECT_EQ(log().Messages(engine::LogType::Error),
              (std::vector<std::string>(3, "[globalevt]:OnUpdateError Error:\nboom")));
    engine().SendApplicationQuit();
    // The quit message puts the error text right after the colon, while the update message above
    // has a line break there.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[globalevt]:OnAppQuit Error:bye"));
}

TEST_F(GlobalEventDetectorTest, RemovingAnActionAddedTwiceTakesTheLaterEntry) {
    const GA a = RecordAs(&owners_[0], "a");
    GlobalEventDetector::AddOnUpdate(a, 0);
    GlobalEventDetector::AddOnUpdate(RecordAs(&owners_[1], "b"), 3);
    GlobalEventDetector::AddOnUpdate(a, 5);
    GlobalEventDetector::AddOnUpdate(GA(), 0);  // an empty action is ignored
    // The list is a(0), b(3), a(5). Taking the later entry leaves a, b; taking the first would
    // leave b, a.
    GlobalEventDetector::RemoveOnUpdate(a);
    // Removing an action that was never added changes nothing.
    GlobalEventDetector::RemoveOnUpdate(RecordAs(&owners_[2], "never added"));
    Step();
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalEventDetectorTest, TheFrameListIsReadLive) {
    // Declared before it is assigned because the lambda captures it by reference to remove itself;
    // it has to outlive the frames below.
    GA self;
    self = GA([this, &self] {
        calls_.push_back("self");
        // After the removal "moved up" sits at index 0, which the loop has passed, and "added
        // behind" lands at index 1, which it visits next.
        GlobalEventDetector::RemoveOnUpdate(self);
        GlobalEventDetector::AddOnUpdate(Record("added behind"), 9);
    });
    GlobalEventDetector::AddOnUpdate(self, 0);
    GlobalEventDetector::AddOnUpdate(RecordAs(&owners_[1], "moved up"), 1);
    Step();
    // The entry that moved into the removed place waits a frame; the one sorted in behind runs at once.
    EXPECT_EQ(calls_, (std::vector<std::string>{"self", "added behind"}));
    calls_.clear();
    Step();
    EXPECT_EQ(calls_, (std::vector<std::string>{"moved up", "added behind"}));
}

TEST_F(GlobalEventDetectorTest, LocalMidnightIsSeenOnceWithinTenSeconds) {
    std::vector<int32_t> local, utc;
    GlobalEventDetector::AddOnDayChanged(DA([&](int32_t d) { local.push_back(d); }), 1);
    GlobalEventDetector::AddOnUtcDayChanged(DA([&](int32_t d) { utc.push_back(d); }), 1);
    engine::Time::SetTimeScale(0.0f);  // the check runs on unscaled time
    // 541 frames are just over 9 s, so the local time is still 23:59:59 and no check is due.
    StepSeconds(9.0f);
    EXPECT_TRUE(local.empty());
    // 91 more frames make 632, about 10.53 s in all. In UTC it is then only 22:00, so the UTC list
    // stays empty.
    StepSeconds(1.5f);  // 00:00:00.5 local passed, and ten seconds have gathered
    EXPECT_EQ(local, (std::vector<int32_t>{1}));
    EXPECT_TRUE(utc.empty());
    const auto lines = log().Messages(engine::LogType::Log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[globalevt]:Time to new day 01/01/2024 -> 01/02/2024");
    // Later checks fall on the same date and must not report the change again.
    StepSeconds(20.0f);
    EXPECT_EQ(local.size(), 1u);
}

TEST_F(GlobalEventDetectorTest, ClockChangesGiveSignedMultiDayCounts) {
    std::vector<int32_t> local, utc;
    GlobalEventDetector::AddOnDayChanged(DA([&](int32_t d) { local.push_back(d); }), 1);
    GlobalEventDetector::AddOnUtcDayChanged(DA([&](int32_t d) { utc.push_back(d); }), 1);
    // Noon UTC is 14:00 local, so both calendars show the same date and must give equal counts:
    // January 1 to December 31 is -1, and from there to January 3 is 3.
    clock_->SetUtcMilliseconds(UnixMs(DateTime(2023, 12, 31, 12, 0, 0)));  // set back
    StepSeconds(10.0f);
    clock_->SetUtcMilliseconds(UnixMs(DateTime(2024, 1, 3, 12, 0, 0)));  // after a long pause
    StepSeconds(10.0f);
    EXPECT_EQ(local, (std::vector<int32_t>{-1, 3}));
    EXPECT_EQ(utc, (std::vector<int32_t>{-1, 3}));
    EXPECT_TRUE(
        log().Contains(engine::LogType::Log, "[globalevt]:Utc time to new day 01/01/2024 -> 12/31/2023"));
}

TEST_F(GlobalEventDetectorTest, DayActionErrorsAreLoggedAndTheNextRuns) {
    int reached = 0;
    GlobalEventDetector::AddOnDayChanged(DA([](int32_t) { throw std::runtime_error("day"); }), 0);
    GlobalEventDetector::AddOnDayChanged(DA([&](int32_t) { ++reached; }), 1);
    // Eleven seconds cross the midnight that is ten seconds away. The throwing action has the
    // lower order number and so runs before the counter.
    StepSeconds(11.0f);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[globalevt]:OnDayChanged Error:\nday"));
}

}  // namespace
