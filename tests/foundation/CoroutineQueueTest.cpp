/*
 * Checks a queue that runs named routines in turn, clears its completion callback after use, and
 * gives up on a step that exceeds a time limit. Timed routines write their start, with its frame,
 * and their end into the fixture's calls_, which the tests then compare. Routines are added first
 * and begin only with StartOrJoin.
 */
#include <gtest/gtest.h>

#include "foundation/CoroutineQueue.h"
#include "foundation/RoutineTestSupport.h"

using Common::CoroutineQueue;
using engine::Routine;

namespace {

using namespace foundation_test;

TEST_F(RoutineRunnersTest, QueueRunsOneAfterAnotherAndCompletesOnce) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    EXPECT_EQ(q->gameObject()->name(), "CoroutineQueue");
    EXPECT_EQ(CoroutineQueue::GetCurrent(), q);
    int completed = 0;
    q->onComplete = [&] { ++completed; };
    q->Add("a", Timed("a", 0.1f));
    q->Add("b", Timed("b", 0.1f));
    q->StartOrJoin();
    q->StartOrJoin();  // already running: nothing
    Step(30);
    EXPECT_EQ(calls_.size(), 4u);
    EXPECT_EQ(calls_[1], "a end");
    // Only the prefix is compared because the start entry ends with a frame number.
    EXPECT_EQ(calls_[2].rfind("b start", 0), 0u);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(q->IsRunning());
    // The queue is empty by now and would complete at once, so a count still at 1 shows that the
    // callback is gone.
    q->StartOrJoin();  // onComplete was cleared
    EXPECT_EQ(completed, 1);
}

TEST_F(RoutineRunnersTest, StartOrJoinOnAnEmptyQueueCompletesAtOnceAndSwallowsErrors) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    int completed = 0;
    q->onComplete = [&] { ++completed; };
    q->StartOrJoin();
    q->StartOrJoin();
    EXPECT_EQ(completed, 1);

    q->onComplete = [] { throw std::runtime_error("complete failed"); };
    q->StartOrJoin();
    EXPECT_TRUE(log().Contains("complete failed"));
    // The callback is cleared even though it threw, so a later start does not run it again.
    EXPECT_FALSE(static_cast<bool>(q->onComplete));
}

TEST_F(RoutineRunnersTest, WatchdogAbandonsALongStepAndGoesOnInTheSameFrame) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    q->Add("long", Timed("long", 1.5f));
    q->Add("next", Timed("next", 0.1f));
    q->StartOrJoin();
    Step(80);  // a little over a second of game time
    ASSERT_EQ(log().Messages(engine::LogType::Error), (std::vector<std::string>{"Restart CoroutineQueue"}));
    ASSERT_GE(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], "long start@0");
    // The watchdog passes 1 s after 61 frames of 1/60 s and fires in the next frame's update.
    EXPECT_EQ(calls_[1], "next start@62");
    Step(60);
    EXPECT_EQ(calls_.back(), "next end");
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "long end"), 0);  // the abandoned step never finishes
}

TEST_F(RoutineRunnersTest, WatchdogStandsStillAtTimeScaleZero) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    // The closure is kept in a named variable because the routine reaches its captured this
    // through it after each wait. Called on a temporary, the routine would resume with a dangling
    // closure.
    auto waitRealtime = [this]() -> Routine {
        calls_.push_back("start");
        co_yield engine::WaitForSecondsRealtime{3.0f};
        calls_.push_back("end");
    };
    engine::Time::SetTimeScale(0.0f);
    q->Add("paused", waitRealtime());
    q->StartOrJoin();
    // Four seconds of frames cover the 3 s real-time wait. That is well beyond the 1 s limit, but
    // the watchdog counts scaled time, which does not advance here.
    Step(4 * 60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(RoutineRunnersTest, RemoveTakesTheEarliestWaitingRoutineOfTheId) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    q->Add("dup", Timed("first", 0.0f));
    q->Add("dup", Timed("second", 0.0f));
    q->Add("other", Timed("other", 0.0f));
    EXPECT_TRUE(q->Remove("dup"));
    CoroutineQueue::TryRemove("other");
    EXPECT_FALSE(q->Remove("missing"));
    q->StartOrJoin();
    Step(5);
    // One Remove takes one entry, so the second routine under the same id still runs.
    EXPECT_EQ(calls_, (std::vector<std::string>{"second start@0", "second end"}));
}

}  // namespace
