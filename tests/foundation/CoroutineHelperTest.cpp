/*
 * Drives the helper that runs plain callbacks as routines: at once, at the end of the frame, after
 * a delay, or one after another in a queue. Step advances the fixture's frames of 1/60 s, and the
 * tests read the order of calls, the frame numbers and the queue's state afterwards. The helper
 * comes either from the shared persistent object or from a given target.
 */
#include <gtest/gtest.h>

#include "foundation/CoroutineHelper.h"
#include "foundation/RoutineTestSupport.h"

using Common::CoroutineHelper;

namespace {

using namespace foundation_test;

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
    // Half a second is 30 frames, and the extra step leaves room for rounding.
    Step(31);
    EXPECT_EQ(order.back(), "half second");

    // An error is logged and ends that routine only.
    h->ExcuteTask([] { throw std::runtime_error("task failed"); });
    // The failure is logged at the plain Log level, not as an Error.
    EXPECT_TRUE(log().Contains(engine::LogType::Log, "task failed"));
    h->ExcuteTask(nullptr);
    Step();
}

TEST_F(RoutineRunnersTest, HelperQueueRunsTasksInTurn) {
    CoroutineHelper* h = CoroutineHelper::Instance();
    std::vector<std::pair<std::string, int>> done;
    h->QueueWaitForSeconds(1.0f, [&] { done.emplace_back("first", engine::Time::frameCount()); });
    h->QueueWaitForSeconds(1.0f, [&] { done.emplace_back("second", engine::Time::frameCount()); });
    EXPECT_TRUE(h->excutingQueue());
    // The second delay starts only when the first task is done, so the tasks land near frames 60
    // and 120. Delays running side by side would both end near 60.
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
    // 130 frames outlast both dropped delays, so a total of exactly 10 shows that neither old task
    // ran.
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
    CoroutineHelper* own = CoroutineHelper::GetInstance(go);
    EXPECT_EQ(own->gameObject(), go);
    EXPECT_EQ(CoroutineHelper::GetInstance(go), own);
    EXPECT_EQ(CoroutineHelper::GetInstance(own), own);
    EXPECT_EQ(CoroutineHelper::GetInstance(go->transform()), own);
    // A null target falls back to the shared helper instead of failing.
    EXPECT_EQ(CoroutineHelper::GetInstance(nullptr), CoroutineHelper::Instance());
    EXPECT_NE(own, CoroutineHelper::Instance());
}

}  // namespace
