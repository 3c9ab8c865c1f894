/*
 * Tests the static message bus, which has two sides: broadcasts by numeric id, with separate
 * handler lists for zero to four values, and named channels that deliver a key with a payload.
 * Tests register delegates, send, and compare what the handlers recorded. Removal works by
 * delegate equality, so a test keeps the delegate or binds an equal one again. Handlers run inside
 * the sending call, which is why results can be read right after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/ControllerMessageCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/MessageCenter.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"

namespace {
// The bus is process-wide: every test uses ids of its own and takes its handlers off again, so that no
// handler outlives the locals it refers to.
class MessageDispatcherTest : public ::testing::Test {
protected:
    // Runs the undo actions in the order they were added. It is called after a failed ASSERT too,
    // so an early return from a test body does not skip it.
    void TearDown() override {
        for (auto& undo : undo_) undo();
    }
    // Call this next to the registration it undoes; the action must hold whatever it needs to name
    // the same delegate again.
    template <class F>
    void Finally(F f) {
        undo_.push_back(std::move(f));
    }
    std::vector<std::function<void()>> undo_;
};

// Writes the number of values into each entry, so the log shows which handler list a broadcast
// reached as well as what it carried.
struct Recorder {
    std::vector<std::string> calls;
    void On0() { calls.push_back("0"); }
    void On1(TransArg a) { calls.push_back("1:" + std::to_string(a.intVal)); }
    void On2(TransArg a, TransArg b) { calls.push_back("2:" + a.stringVal + "," + std::to_string(b.intVal)); }
    void On3(TransArg, TransArg, TransArg) { calls.push_back("3"); }
    void On4(TransArg, TransArg, TransArg, TransArg) { calls.push_back("4"); }
};

using D0 = MessageDispatcher::DelBroadcastDelivery0;
using D1 = MessageDispatcher::DelBroadcastDelivery1;
using D2 = MessageDispatcher::DelBroadcastDelivery2;
using D3 = MessageDispatcher::DelBroadcastDelivery3;

TEST_F(MessageDispatcherTest, EachNumberOfValuesHasItsOwnHandlers) {
    Recorder r;
    constexpr int32_t id = 7001;
    // All five handlers share one id, so only the number of values sent decides which of them
    // runs.
    MessageDispatcher::AddListener0(id, D0::Bind<&Recorder::On0>(&r));
    MessageDispatcher::AddListener1(id, D1::Bind<&Recorder::On1>(&r));
    MessageDispatcher::AddListener2(id, D2::Bind<&Recorder::On2>(&r));
    MessageDispatcher::AddListener3(id, D3::Bind<&Recorder::On3>(&r));
    MessageDispatcher::AddListener4(id, MessageDispatcher::DelBroadcastDelivery4::Bind<&Recorder::On4>(&r));
    Finally([&r] {
        MessageDispatcher::RemoveListener0(id, D0::Bind<&Recorder::On0>(&r));
        MessageDispatcher::RemoveListener1(id, D1::Bind<&Recorder::On1>(&r));
        MessageDispatcher::RemoveListener2(id, D2::Bind<&Recorder::On2>(&r));
        MessageDispatcher::RemoveListener3(id, D3::Bind<&Recorder::On3>(&r));
        MessageDispatcher::RemoveListener4(
            id, MessageDispatcher::DelBroadcastDelivery4::Bind<&Recorder::On4>(&r));
    });

    // The text and the number are each turned into a TransArg, and just the two-value handler is
    // called.
    MessageDispatcher::Broadcast(id, "fighter", 5);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"2:fighter,5"}));
    MessageDispatcher::Broadcast(id);
    MessageDispatcher::Broadcast(id, 9);
    MessageDispatcher::Broadcast(id, true, 1.5f, 2.5);
    MessageDispatcher::Broadcast(id, 1, 2, 3, 4);
    const TransArg five[] = {1, 2, 3, 4, 5};
    MessageDispatcher::Broadcast(id, std::span<const TransArg>(five));  // five values reach nobody
    // The span covers only the first element of the array, so it counts as one value and reaches
    // On1 with 1.
    MessageDispatcher::Broadcast(id, std::span<const TransArg>(five, 1));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"2:fighter,5", "0", "1:9", "3", "4", "1:1"}));
    MessageDispatcher::Broadcast(7099, 3);  // no handler: nothing
}

TEST_F(MessageDispatcherTest, DuplicatesRunTwiceAndOneRemovalLeavesOne) {
    Recorder r;
    constexpr int32_t id = 7002;
    // Equality depends on the bound object and method, not on the delegate instance, which lets
    // the later removal use a freshly made one.
    const D1 h = D1::Bind<&Recorder::On1>(&r);
    MessageDispatcher::AddListener1(id, h);
    MessageDispatcher::AddListener1(id, h);
    MessageDispatcher::Broadcast(id, 1);
    EXPECT_EQ(r.calls.size(), 2u);
    // A new delegate of the same object and method is equal to the registered one.
    MessageDispatcher::RemoveListener1(id, D1::Bind<&Recorder::On1>(&r));
    MessageDispatcher::Broadcast(id, 2);
    // The total goes from 2 to 3: one registration was removed and the other still ran.
    EXPECT_EQ(r.calls.size(), 3u);
    MessageDispatcher::RemoveListener1(id, h);
    // Nothing is registered now, so the count stays at 3 and the send is harmless.
    MessageDispatcher::Broadcast(id, 3);
    EXPECT_EQ(r.calls.size(), 3u);
    MessageDispatcher::RemoveListener1(id, h);    // absent: nothing
    MessageDispatcher::RemoveListener1(7999, h);  // unknown id: nothing
    MessageDispatcher::AddListener1(id, h);       // the id is still known and takes handlers again
    Finally([h] { MessageDispatcher::RemoveListener1(id, h); });
    MessageDispatcher::Broadcast(id, 4);
    EXPECT_EQ(r.calls.back(), "1:4");
}

TEST_F(MessageDispatcherTest, ABroadcastRunsOnTheListAsItWasWhenItBegan) {
    constexpr int32_t id = 7003;
    std::vector<std::string> calls;
    D0 late = D0([&] { calls.push_back("late"); });
    // Declared before it is assigned so that the lambda can capture it by reference and pass the
    // finished delegate to RemoveListener0.
    D0 self;
    self = D0([&] {
        calls.push_back("self");
        MessageDispatcher::RemoveListener0(id, self);
        MessageDispatcher::AddListener0(id, late);
    });
    const D0 second([&] { calls.push_back("second"); });
    MessageDispatcher::AddListener0(id, self);
    MessageDispatcher::AddListener0(id, second);
    // "self" needs no undo here because it takes itself off during the first broadcast.
    Finally([=] {
        MessageDispatcher::RemoveListener0(id, second);
        MessageDispatcher::RemoveListener0(id, late);
        MessageDispatcher::RemoveListener0(id, late);
    });
    // The first handler removes itself and adds "late" while the broadcast is running. Neither
    // change affects this round: "second" is not skipped and "late" does not run yet.
    MessageDispatcher::Broadcast(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
    // The list is now "second" followed by "late", since new handlers go to the end.
    MessageDispatcher::Broadcast(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second", "second", "late"}));
}

TEST_F(MessageDispatcherTest, HandlersGetCopiesAndAnErrorReachesTheSender) {
    constexpr int32_t id = 7004;
    std::vector<int32_t> seen;
    // The order matters. The first handler changes its argument to 99, the second must still see
    // 5, the third throws, and the fourth would record -1 if the broadcast went on after the
    // error.
    const D1 handlers[] = {
        D1([&](TransArg a) {
            seen.push_back(a.intVal);
            a.SetIntVal(99);
        }),
        D1([&](TransArg a) { seen.push_back(a.intVal); }),
        D1([](TransArg) { throw std::runtime_error("handler failed"); }),
        D1([&](TransArg) { seen.push_back(-1); }),
    };
    for (const D1& h : handlers) {
        MessageDispatcher::AddListener1(id, h);
        Finally([h] { MessageDispatcher::RemoveListener1(id, h); });
    }
    // The exception passes through Broadcast to the caller and ends the round, so two entries of 5
    // are all that is recorded.
    EXPECT_THROW(MessageDispatcher::Broadcast(id, 5), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 5}));
}

TEST_F(MessageDispatcherTest, ChannelsDeliverTheKeyAndPayload) {
    const std::string channel = "TestChannel-" + std::to_string(7005);
    std::vector<std::pair<int32_t, int32_t>> got;
    const MessageDispatcher::DelMessageDelivery h([&](const MessageDispatcher::KeyValuesUpdate& kv) {
        // any_cast needs the exact stored type and throws for another, so the payloads sent to
        // this handler are written as int32_t.
        got.emplace_back(kv.Key(), std::any_cast<int32_t>(kv.Values()));
    });
    // Sending to a channel that nobody has listened on is allowed and is not stored: this message
    // is absent from the list checked below.
    MessageDispatcher::SendWithChannel(channel, QVMessage::ProductController::OnTick, 1);  // no channel yet
    MessageDispatcher::AddListenerWithChannel(channel, h);
    MessageDispatcher::SendWithChannel(channel, QVMessage::ProductController::OnTick, int32_t{1700000000});
    // A ready-made key and payload pair is delivered the same way as separate arguments.
    MessageDispatcher::SendWithChannel(channel, MessageDispatcher::KeyValuesUpdate(1011, int32_t{8}));
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1007, 1700000000}, {1011, 8}}));

    MessageDispatcher::RemoveChannelListener(channel, h);
    MessageDispatcher::SendWithChannel(channel, 1011, int32_t{9});
    EXPECT_EQ(got.size(), 2u);
    // Listening again first gives the channel-wide removal something to remove; otherwise the
    // unchanged count would prove nothing.
    MessageDispatcher::AddListenerWithChannel(channel, h);
    MessageDispatcher::RemoveChannelAllListener(channel);
    MessageDispatcher::SendWithChannel(channel, 1011, int32_t{9});
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(MessageDispatcherTest, RemoveAllMsgListenerLeavesBroadcastsInPlace) {
    int broadcasts = 0, messages = 0;
    const D0 counter([&] { ++broadcasts; });
    MessageDispatcher::AddListener0(7006, counter);
    Finally([counter] { MessageDispatcher::RemoveListener0(7006, counter); });
    // The delegate is not kept, so it cannot be removed singly; RemoveAllMsgListener takes it off
    // below.
    MessageDispatcher::AddListenerWithChannel(
        "TestChannel-7006", MessageDispatcher::DelMessageDelivery([&](const auto&) { ++messages; }));
    MessageDispatcher::RemoveAllMsgListener();
    MessageDispatcher::Broadcast(7006);
    // The payload is an empty value, which the handler never inspects; it would only count the
    // delivery.
    MessageDispatcher::SendWithChannel("TestChannel-7006", 1, {});
    EXPECT_EQ(broadcasts, 1);
    EXPECT_EQ(messages, 0);
}

}  // namespace
