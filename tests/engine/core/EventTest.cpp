/*
 * Checks the multicast Event type: call order, removal by identity, changes made while a dispatch
 * runs, exceptions and copies. Listeners append text to a log or change a counter, and each test
 * compares that record with the exact sequence it expects. The log and counters are locals reached
 * by pointer or reference, so they are declared before the event that calls into them. Bound
 * methods, owned lambdas and plain lambdas differ in how a later removal finds them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Recorder {
    // Not owned. It must point to a live vector before either method is called, since both
    // dereference it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnValue(int32_t v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int32_t v) { log->push_back(name + "*" + std::to_string(v)); }
};

using IntEvent = Event<int32_t>;
using IntHandler = IntEvent::Listener;

TEST(Event, DispatchesInOrderWithDuplicates) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    IntEvent e;
    e.AddListener<&Recorder::OnValue>(&a);
    e += IntHandler::Bind<&Recorder::OnValue>(&b);
    e.AddListener<&Recorder::OnValue>(&a);
    e += [&log](int32_t v) { log.push_back("l" + std::to_string(v)); };
    // Registering the same object and method twice makes two entries: a, b, a and the lambda count
    // as 4.
    EXPECT_EQ(e.Count(), 4u);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "l1"}));
}

TEST(Event, RemoveTakesTheLastMatchingEntry) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    IntEvent e;
    e.AddListener<&Recorder::OnValue>(&a);
    e.AddListener<&Recorder::OnValue>(&b);
    e.AddListener<&Recorder::OnValue>(&a);
    e.AddListener<&Recorder::OnOther>(&a);

    // The entries are a, b, a, a*. Removing the last match leaves a, b, a*; taking the first would
    // have logged "b2", "a2", "a*2" instead.
    EXPECT_TRUE(e.RemoveListener<&Recorder::OnValue>(&a));
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "a*2"}));

    // Absent listeners (another object, another method already gone) change nothing.
    Recorder c{&log, "c"};
    EXPECT_FALSE(e.RemoveListener<&Recorder::OnValue>(&c));
    e -= IntHandler::Bind<&Recorder::OnOther>(&a);
    EXPECT_FALSE(e.HasListener(IntHandler::Bind<&Recorder::OnOther>(&a)));
    EXPECT_TRUE(e.HasListener(IntHandler::Bind<&Recorder::OnValue>(&b)));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, OwnedLambdasCanBeRemovedByOwner) {
    int32_t total = 0;
    const int32_t owner = 0;
    // Every call builds a new delegate, yet the two compare equal because they share the owner's
    // address and the same lambda expression.
    auto handler = [&] { return IntHandler::FromLambda(&owner, [&total](int32_t v) { total += v; }); };
    IntEvent e;
    e += handler();
    e -= handler();
    e.Invoke(5);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(e.Count(), 0u);

    // A plain lambda is its own identity: writing it again removes nothing.
    e += [&total](int32_t v) { total += v; };
    e -= [&total](int32_t v) { total += v; };
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ChangesDuringDispatchApplyFromTheNextDispatch) {
    std::vector<std::string> log;
    IntEvent e;
    const int32_t owner = 0;
    IntHandler second =
        IntHandler::FromLambda(&owner, [&log](int32_t v) { log.push_back("second" + std::to_string(v)); });
    IntHandler added = [&log](int32_t v) { log.push_back("added" + std::to_string(v)); };
    e += [&](int32_t v) {
        log.push_back("first" + std::to_string(v));
        // Without this guard the second dispatch would add the listener again.
        if (v == 1) {
            e -= second;  // still called in this dispatch
            e += added;   // not called in this dispatch
        }
    };
    e += second;
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "added2"}));
}

TEST(Event, ClearingDuringDispatchFinishesTheSnapshot) {
    int32_t calls = 0;
    IntEvent e;
    e += [&](int32_t) {
        ++calls;
        e.RemoveAllListeners();
    };
    e += [&](int32_t) { ++calls; };
    // Both listeners run although the first empties the list, so calls reaches 2; the next Invoke
    // finds nothing to call.
    e.Invoke(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 0u);
    e.Invoke(0);
    EXPECT_EQ(calls, 2);
}

TEST(Event, ListenerExceptionEndsDispatchAndPropagates) {
    std::vector<int32_t> seen;
    IntEvent e;
    e += [&](int32_t v) { seen.push_back(v); };
    e += [](int32_t) { throw std::runtime_error("listener failed"); };
    // Must not be reached: a -3 in seen would mean that dispatch went on after the throw.
    e += [&](int32_t v) { seen.push_back(-v); };
    EXPECT_THROW(e.Invoke(3), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int32_t>{3}));
    // The event itself is intact afterwards.
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, EmptyDelegatesAreIgnoredAndCopiesAreIndependent) {
    Event<> e;
    e += Event<>::Listener();
    EXPECT_EQ(e.Count(), 0u);
    int32_t calls = 0;
    e += [&] { ++calls; };
    Event<> copy = e;
    copy += [&] { calls += 10; };
    e.Invoke();
    EXPECT_EQ(calls, 1);
    copy.Invoke();
    // The copy holds both listeners: 1 from before, plus 1, plus 10 gives 12.
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
}  // namespace engine
