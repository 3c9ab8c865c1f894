/*
 * Checks the queue that carries work from plug-in threads to the main thread. PostTask may be
 * called from any thread and only stores the task; the dispatcher runs stored tasks in its frame,
 * which the tests trigger with Step. The queue exists apart from the dispatcher, so tasks can wait
 * for it to be made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "platform/QuarnDispatcher.h"
#include "support/EngineFixture.h"

namespace {

using platform::QuarnDispatcher;

class QuarnDispatcherTest : public testsupport::EngineTest {};

TEST_F(QuarnDispatcherTest, TasksFromManyThreadsRunOnTheMainThreadInTheirPostingOrder) {
    QuarnDispatcher::CheckInstance();
    constexpr int kThreads = 4;
    constexpr int kTasks = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    // One list per posting thread, filled without a lock: the tasks run on the main thread, which
    // offMain confirms.
    std::vector<std::vector<int>> ran(kThreads);
    std::atomic<int> offMain{0};
    {
        std::vector<std::thread> plugins;
        for (int t = 0; t < kThreads; ++t)
            plugins.emplace_back([&, t] {
                for (int i = 0; i < kTasks; ++i)
                    QuarnDispatcher::PostTask([&, t, i] {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        ran[t].push_back(i);
                    });
            });
        // Joined before the frame, so that all 800 tasks are waiting and a single Step has to run
        // them.
        for (std::thread& plugin : plugins) plugin.join();
    }
    for (const auto& list : ran) EXPECT_TRUE(list.empty()) << "nothing runs before the dispatcher's frame";
    Step();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<size_t>(kTasks)) << "thread " << t;
        // The order is checked within one thread only; how the threads' tasks mix is left open.
        for (int i = 0; i < kTasks; ++i) EXPECT_EQ(ran[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(QuarnDispatcher::Pending(), 0u);
}

TEST_F(QuarnDispatcherTest, AThrowingTaskIsLoggedAndTheNextStillRunsWhileNewPostsWaitAFrame) {
    QuarnDispatcher::CheckInstance();
    std::vector<std::string> ran;
    std::thread plugin([&] {
        QuarnDispatcher::PostTask([&] { ran.push_back("first"); });
        QuarnDispatcher::PostTask([] { throw std::runtime_error("the listener broke"); });
        // Posts from inside a running task. The new task must wait for the second Step, so a task
        // that keeps posting itself cannot hold up a frame forever.
        QuarnDispatcher::PostTask([&] {
            ran.push_back("after the throw");
            QuarnDispatcher::PostTask([&] { ran.push_back("posted while running"); });
        });
    });
    plugin.join();
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "the listener broke"));
    Step();
    EXPECT_EQ(ran.back(), "posted while running");
}

TEST_F(QuarnDispatcherTest, TasksPostedBeforeTheDispatcherExistsRunOnceItIsMade) {
    int ran = 0;
    std::thread plugin([&] { QuarnDispatcher::PostTask([&] { ++ran; }); });
    plugin.join();
    // Several frames pass to show that the task is neither run nor lost while no dispatcher
    // exists.
    Step(3);
    EXPECT_EQ(ran, 0) << "no dispatcher, no frame of it";
    EXPECT_EQ(QuarnDispatcher::Pending(), 1u);
    QuarnDispatcher* made = QuarnDispatcher::Instance();
    ASSERT_NE(made, nullptr);
    QuarnDispatcher::CheckInstance();
    EXPECT_EQ(QuarnDispatcher::Instance(), made) << "made once";
    Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
