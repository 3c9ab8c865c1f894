/*
 * Tests three ways to run coroutines: a starter on a persistent object, a queue with a watchdog,
 * and a helper for immediate, delayed and queued tasks. Frames advance when a test calls Step,
 * each one worth 1/60 s of game time at normal scale, so waits are checked by counting frames.
 * Routines given to the queue write into calls_, where a test reads their order and start frames;
 * the helper's tasks write into locals of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineHelper.h"
#include "foundation/CoroutineQueue.h"
#include "foundation/CoroutineStarter.h"
#include "support/EngineFixture.h"

using Common::CoroutineHelper;
using Common::CoroutineQueue;
using engine::Routine;

namespace {

class RoutineRunnersTest : public testsupport::EngineTest {
protected:
    // A routine that logs its start and end and lasts `seconds` of game time.
    Routine Timed(std::string name, float seconds) {
        // Nothing here runs until a runner first resumes the routine, so the logged frame is that
        // of the start, not of Add. `name` is taken by value because it is read again after the
        // wait; a reference to the caller's temporary would dangle by then.
        calls_.push_back(name + " start@" + std::to_string(engine::Time::frameCount()));
        co_yield engine::WaitForSeconds{seconds};
        calls_.push_back(name + " end");
    }
    std::vector<std::string> calls_;
};

TEST_F(RoutineRunnersTest, StarterRunsOnAPersistentObjectMadeAgainWhenGone) {
    int steps = 0;
    // The closure has to stay a named local: the coroutine reaches its captures through it after
    // each resume, so a temporary lambda would be gone before the second increment.
    auto routine = [&]() -> Routine {
        ++steps;
        co_yield nullptr;
        ++steps;
    };
    engine::Coroutine handle = CoroutineStarter::StartCoroutine(routine());
    EXPECT_EQ(steps, 1);  // ran to its first wait inside the call
    Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());

    CoroutineStarterHost* host = CoroutineStarter::Inst();
    EXPECT_EQ(host->gameObject()->name(), "[CoroutineStarter]");
    EXPECT_EQ(host->GetTypeName(), "_CoroutineStarter");
    EXPECT_EQ(host->gameObject()->scene().name(), "DontDestroyOnLoad");
    // With the host gone, the next Inst() has to make a new one; the count of one shows that no
    // second host remains beside it.
    engine::Object::DestroyImmediate(host->gameObject());
    EXPECT_NE(CoroutineStarter::Inst(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<CoroutineStarterHost>().size(), 1u);
}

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
    EXPECT_EQ(calls_[2].rfind("b start", 0), 0u);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(q->IsRunning());
    q->StartOrJoin();  // onComplete was cleared
    EXPECT_EQ(completed, 1);
}

TEST_F(RoutineRunnersTest, StartOrJoinOnAnEmptyQueueCompletesAtOnceAndSwallowsErrors) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    int completed = 0;
    q->onComplete = [&] { ++completed; };
    // No Step is needed: an empty queue completes inside the call. The callback is cleared once
    // used, so the second call adds nothing.
    q->StartOrJoin();
    q->StartOrJoin();
    EXPECT_EQ(completed, 1);

    q->onComplete = [] { throw std::runtime_error("complete failed"); };
    q->StartOrJoin();
    EXPECT_TRUE(log().Contains("complete failed"));
    EXPECT_FALSE(static_cast<bool>(q->onComplete));
}

TEST_F(RoutineRunnersTest, WatchdogAbandonsALongStepAndGoesOnInTheSameFrame) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    q->Add("long", Timed("long", 1.5f));
    q->Add("next", Timed("next", 0.1f));
    q->StartOrJoin();
    // 80 frames are 1.33 s, short of the 1.5 s the long step asks for, so its wait cannot have
    // ended by itself.
    Step(80);  // a little over a second of game time
    ASSERT_EQ(log().Messages(engine::LogType::Error), (std::vector<std::string>{"Restart CoroutineQueue"}));
    ASSERT_GE(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], "long start@0");
    // The watchdog passes 1 s after 61 frames of 1/60 s and fires in the next frame's update.
    EXPECT_EQ(calls_[1], "next start@62");
    // Frame 140 is 2.33 s, well past the 1.5 s at which the long routine would have logged its end
    // had it gone on.
    Step(60);
    EXPECT_EQ(calls_.back(), "next end");
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "long end"), 0);  // the abandoned step never finishes
}

TEST_F(RoutineRunnersTest, WatchdogStandsStillAtTimeScaleZero) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    auto waitRealtime = [this]() -> Routine {
        calls_.push_back("start");
        // A wait of 3 s outlasts the watchdog's 1 s, and the 240 frames below cover it. Game time
        // is frozen, so the watchdog gains nothing and logs no error.
        co_yield engine::WaitForSecondsRealtime{3.0f};
        calls_.push_back("end");
    };
    engine::Time::SetTimeScale(0.0f);
    q->Add("paused", waitRealtime());
    q->StartOrJoin();
    Step(4 * 60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(RoutineRunnersTest, RemoveTakesTheEarliestWaitingRoutineOfTheId) {
    CoroutineQueue* q = CoroutineQueue::GetCurrent();
    q->Add("dup", Timed("first", 0.0f));
    q->Add("dup", Timed("second", 0.0f));
    q->Add("other", Timed("other", 0.0f));
    // One call takes out one entry: `first` goes and `second` stays, though both share the id.
    EXPECT_TRUE(q->Remove("dup"));
    CoroutineQueue::TryRemove("other");
    EXPECT_FALSE(q->Remove("missing"));
    q->StartOrJoin();
    Step(5);
    EXPECT_EQ(calls_, (std::vector<std::string>{"second start@0", "second end"}));
}

TEST_F(RoutineRunnersTest, HelperRunsTasksNowAtFrameEndAndAfterADelay) {
    CoroutineHelper* h = CoroutineHelper::Instance();
    EXPECT_EQ(h->gameObject()->name(), "Coroutine Helper");
    EXPECT_EQ(h->gameObject()->scene().name(), "DontDestroyOnLoad");
    std::vector<std::string> order;
    h->ExcuteTask([&] { order.push_back("now"); });
    EXPECT_EQ(order, (std::vector<std::string>{"now"}));
    h->WaitForEndOfFrame([&] { order.push_back("end of frame"); });
    h->WaitForSeconds(0.5f, [&] { order.push_back("half second"); });
    Step();
    EXPECT_EQ(order.back(), "end of frame");
    Step(31);
    EXPECT_EQ(order.back(), "half second");

    // An error is logged and ends that routine only.
    h->ExcuteTask([] { throw std::runtime_error("task failed"); });
    EXPECT_TRUE(log().Contains(engine::LogType::Log, "task failed"));
    h->ExcuteTask(nullptr);
    Step();
}

TEST_F(RoutineRunnersTest, HelperQueueRunsTasksInTurn) {
    CoroutineHelper* h = CoroutineHelper::Instance();
    std::vector<std::pair<std::string, int>> done;
    // The second wait begins when the first task is done, so they end near frames 60 and 120; side
    // by side both would end near 60.
    h->QueueWaitForSeconds(1.0f, [&] { done.emplace_back("first", engine::Time::frameCount()); });
    h->QueueWaitForSeconds(1.0f, [&] { done.emplace_back("second", engine::Time::frameCount()); });
    EXPECT_TRUE(h->excutingQueue());
    Step(125);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_NEAR(done[0].second, 60, 1);
    EXPECT_NEAR(done[1].second, 120, 2);
    EXPECT_FALSE(h->excutingQueue());
}

TEST_F(RoutineRunnersTest, StopAllDropsQueuedTasksAndANewQueueStarts) {
    CoroutineHelper* h = CoroutineHelper::Instance();
    int ran = 0;
    h->QueueWaitForSeconds(1.0f, [&] { ++ran; });
    h->QueueWaitForSeconds(1.0f, [&] { ++ran; });
    h->StopAll();
    EXPECT_FALSE(h->excutingQueue());
    EXPECT_EQ(h->QueuedCount(), 0u);
    h->QueueWaitForEndOfFrame([&] { ran += 10; });
    EXPECT_TRUE(h->excutingQueue());
    // 130 frames outlast both dropped 1 s waits. A survivor would add 1, so exactly 10 means that
    // only the new task ran.
    Step(130);
    EXPECT_EQ(ran, 10);
}

TEST_F(RoutineRunnersTest, DisablingTheHelperEmptiesItsQueue) {
    CoroutineHelper* h = CoroutineHelper::Instance();
    h->QueueWaitForSeconds(1.0f, [] {});
    h->QueueWaitForSeconds(1.0f, [] {});
    h->SetEnabled(false);
    EXPECT_EQ(h->QueuedCount(), 0u);
    EXPECT_FALSE(h->excutingQueue());
}

TEST_F(RoutineRunnersTest, GetInstanceFindsTheRunnerForATarget) {
    engine::GameObject* go = engine::GameObject::Create("panel");
    // The first request puts a helper on the target itself; asking by object, component or
    // transform then returns the same one. Null gives the shared instance.
    CoroutineHelper* own = CoroutineHelper::GetInstance(go);
    EXPECT_EQ(own->gameObject(), go);
    EXPECT_EQ(CoroutineHelper::GetInstance(go), own);
    EXPECT_EQ(CoroutineHelper::GetInstance(own), own);
    EXPECT_EQ(CoroutineHelper::GetInstance(go->transform()), own);
    EXPECT_EQ(CoroutineHelper::GetInstance(nullptr), CoroutineHelper::Instance());
    EXPECT_NE(own, CoroutineHelper::Instance());
}

}  // namespace
