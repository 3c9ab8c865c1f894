/*
 * Drives coroutines through a host component and checks when they resume, finish and die. Each
 * routine appends to a trace or bumps a counter, which the test compares after advancing frames
 * with Step. StartCoroutine runs the body at once up to its first wait; later parts run inside the
 * frames. The routines take the trace, counter or flag by reference, so these must outlive any
 * routine that may still resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds no behaviour of its own; it gives the tests a component on which to start and stop
// routines.
class Host : public MonoBehaviour {
    ENGINE_COMPONENT(Host)
};

class RoutineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<std::string> trace;
};

// The text after the @ is the frame in which that part ran. Two waits split the body into three
// parts, so it needs the start and two frames to finish.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("a");
    co_yield nullptr;
    trace.push_back("b@" + std::to_string(Time::frameCount()));
    co_yield nullptr;
    trace.push_back("c@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartThenOnceAFrame) {
    Coroutine c = host->StartCoroutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(c.IsRunning());
    Step();
    Step();
    // The last part runs in frame 2 and the routine ends in that same step, with no further frame
    // needed to notice it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b@1", "c@2"}));
    EXPECT_FALSE(c.IsRunning());
}

Routine Waits(std::vector<std::string>& trace, float seconds, bool realtime) {
    if (realtime)
        co_yield WaitForSecondsRealtime{seconds};
    else
        co_yield WaitForSeconds{seconds};
    trace.push_back("done@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, TimedWaitsScaledAndRealtime) {
    struct Case {
        float timeScale;
        bool realtime;
        // The counts stay clear of the exact boundary: 29 and 31 lie on either side of 30. At time
        // scale 2 the wait takes 15 frames, so 16 are enough; at 0.5 it takes 60, so 40 are not.
        int framesToRun;
        bool expectDone;
    };
    // 0.5 s is 30 frames at 60 fps; scaled waits stand still at time scale 0.
    std::vector<Case> cases = {{1.0f, false, 29, false}, {1.0f, false, 31, true}, {0.0f, false, 120, false},
                               {0.0f, true, 31, true},   {2.0f, false, 16, true}, {0.5f, false, 40, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.timeScale << " realtime " << c.realtime << " frames " << c.framesToRun);
        trace.clear();
        Time::SetTimeScale(c.timeScale);
        Coroutine co = host->StartCoroutine(Waits(trace, 0.5f, c.realtime));
        Step(c.framesToRun);
        EXPECT_EQ(!trace.empty(), c.expectDone);
        // Some cases leave their routine waiting. Without this stop it could finish during a later
        // case and write into that case's trace.
        host->StopCoroutine(co);
    }
    Time::SetTimeScale(1.0f);
}

Routine EndOfFrame(std::vector<std::string>& trace) {
    co_yield WaitForEndOfFrame{};
    trace.push_back("eof@" + std::to_string(Time::frameCount()));
    co_yield WaitForEndOfFrame{};
    trace.push_back("eof@" + std::to_string(Time::frameCount()));
}

class LateRecorder : public MonoBehaviour {
    ENGINE_COMPONENT(LateRecorder)
public:
    // LateUpdate uses this pointer without a check, so it must be set before the first frame runs.
    std::vector<std::string>* trace = nullptr;
    void LateUpdate() override { trace->push_back("late@" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateEveryFrame) {
    GameObject::Create("l")->AddComponent<LateRecorder>()->trace = &trace;
    // The routine starts before any frame has run, so its first end of frame is that of frame 1,
    // and its second wait lasts until frame 2.
    host->StartCoroutine(EndOfFrame(trace));
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"late@1", "eof@1", "late@2", "eof@2"}));
}

// The long wait keeps this routine pending while the test stops the outer one.
Routine Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_yield WaitForSeconds{10.0f};
    trace.push_back("inner end");
}

Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    // Yielding a routine runs it as a nested one; the outer body continues once the inner has
    // ended.
    co_yield Inner(trace);
    trace.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndStopsWithTheOuter) {
    Coroutine c = host->StartCoroutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Step(5);
    host->StopCoroutine(c);
    // Ten seconds are 600 frames at 60 fps, so 700 more would bring "inner end" into the trace if
    // the inner routine were still alive.
    Step(700);
    EXPECT_EQ(trace.size(), 2u) << "stopping the outer also stops the inner it waits on";
}

Routine Quick(std::vector<std::string>& trace) {
    trace.push_back("quick");
    // Makes the function a coroutine although it never waits.
    co_return;
}
Routine NestedQuick(std::vector<std::string>& trace) {
    co_yield Quick(trace);
    trace.push_back("after");
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitsContinuesTheOuterAtOnce) {
    host->StartCoroutine(NestedQuick(trace));
    // No Step is called: the inner routine ends during the start, so the outer one goes on within
    // the same call.
    EXPECT_EQ(trace, (std::vector<std::string>{"quick", "after"}));
}

// Counts before it waits, so the start itself adds one tick and each frame adds another.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, RoutinesDieWithTheirObjectOrItsDeactivation) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Step(3);
    // One tick from the start and three from the frames.
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(false);
    Step(3);
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(true);
    EXPECT_EQ(engine().routines().Count(), 0u) << "reactivation does not revive them";

    Host* other = GameObject::Create("other")->AddComponent<Host>();
    int t2 = 0;
    other->StartCoroutine(Forever(t2));
    Object::Destroy(other->gameObject());
    // Destroy takes effect late: the count is 1 after the start, the next frame makes it 2, and
    // the two frames after that add nothing.
    Step(3);
    EXPECT_EQ(t2, 2) << "runs in the frame of the Destroy call, then dies";
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    int ticks = 0;
    host->gameObject()->SetActive(false);
    Coroutine c = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(c.IsValid());
    // The routine object was created by the call to Forever, but its body had not begun. A refused
    // start therefore leaves the counter at 0.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log().Contains(LogType::Error, "Coroutine couldn't be started"));
}

Routine Throws(std::vector<std::string>& trace) {
    trace.push_back("before");
    co_yield nullptr;
    throw std::runtime_error("kaput");
}

TEST_F(RoutineTest, AnErrorIsLoggedAndEndsTheRoutine) {
    Coroutine c = host->StartCoroutine(Throws(trace));
    // The first step resumes the body and raises the error. The second passes with the routine
    // already ended, and the exception never reaches the test.
    Step(2);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(log().Contains(LogType::Error, "kaput"));
}

Routine WaitsForFlag(bool& flag, std::vector<std::string>& trace) {
    // The lambda refers to the caller's flag, not to a copy, so a change made between frames is
    // seen at the next check.
    co_yield WaitUntil{[&] { return flag; }};
    trace.push_back("until");
    co_yield WaitWhile{[&] { return flag; }};
    trace.push_back("while");
}

TEST_F(RoutineTest, PredicateWaits) {
    bool flag = false;
    host->StartCoroutine(WaitsForFlag(flag, trace));
    Step(3);
    EXPECT_TRUE(trace.empty());
    flag = true;
    // The flag ends the first wait and at the same time holds the second, so a single entry is
    // added.
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
    flag = false;
    Step();
    EXPECT_EQ(trace.size(), 2u);
}

// The handle and the operation are taken by value and so stay alive inside the routine while it
// waits.
Routine WaitsFor(Coroutine other, AsyncOperationPtr op, std::vector<std::string>& trace) {
    co_yield other;
    trace.push_back("other done");
    co_yield op;
    trace.push_back("op done");
}

TEST_F(RoutineTest, WaitOnAStartedRoutineAndAnAsyncOperation) {
    Coroutine first = host->StartCoroutine(Waits(trace, 0.1f, false));
    auto op = std::make_shared<AsyncOperation>();
    host->StartCoroutine(WaitsFor(first, op, trace));
    // 0.1 s is 6 frames at 60 fps, so ten frames finish the first routine. The second then moves
    // on to the operation and stays there, because nothing has completed it yet.
    Step(10);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "other done");
    op->Complete();
    Step();
    EXPECT_EQ(trace.back(), "op done");
}

TEST_F(RoutineTest, StopAllStopsOnlyThatComponent) {
    int a = 0, b = 0;
    Host* other = GameObject::Create("o")->AddComponent<Host>();
    host->StartCoroutine(Forever(a));
    other->StartCoroutine(Forever(b));
    host->StopAllCoroutines();
    Step(2);
    // The first counter keeps the single tick from its start; the other gets that tick and two
    // more from the frames.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

}  // namespace
