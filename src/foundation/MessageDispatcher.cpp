/*
 * Routes messages through six static handler tables: one keyed by channel name and five keyed by
 * integer id, one for each broadcast size from 0 to 4 values. Adding, removing and sending meet
 * only when they use the same table, so the digit in a listener method's name must match the
 * number of values broadcast. The same id in two of the tables therefore stands for two unrelated
 * messages. The run scope entry at the end ties all six tables to one pair of functions that
 * empties them and reports whether handlers remain.
 */
#include "foundation/MessageDispatcher.h"

void MessageDispatcher::AddListener0(int32_t msgName, DelBroadcastDelivery0 handler) {
    dicBroadcastArg0.Add(msgName, std::move(handler));
}
void MessageDispatcher::AddListener1(int32_t msgName, DelBroadcastDelivery1 handler) {
    dicBroadcastArg1.Add(msgName, std::move(handler));
}
void MessageDispatcher::AddListener2(int32_t msgName, DelBroadcastDelivery2 handler) {
    dicBroadcastArg2.Add(msgName, std::move(handler));
}
void MessageDispatcher::AddListener3(int32_t msgName, DelBroadcastDelivery3 handler) {
    dicBroadcastArg3.Add(msgName, std::move(handler));
}
void MessageDispatcher::AddListener4(int32_t msgName, DelBroadcastDelivery4 handler) {
    dicBroadcastArg4.Add(msgName, std::move(handler));
}

// Looks only in the table for its own number of values: a handler added through AddListener1 is
// out of reach here, even under the same id.
void MessageDispatcher::RemoveListener0(int32_t msgName, const DelBroadcastDelivery0& handler) {
    dicBroadcastArg0.Remove(msgName, handler);
}
void MessageDispatcher::RemoveListener1(int32_t msgName, const DelBroadcastDelivery1& handler) {
    dicBroadcastArg1.Remove(msgName, handler);
}
void MessageDispatcher::RemoveListener2(int32_t msgName, const DelBroadcastDelivery2& handler) {
    dicBroadcastArg2.Remove(msgName, handler);
}
void MessageDispatcher::RemoveListener3(int32_t msgName, const DelBroadcastDelivery3& handler) {
    dicBroadcastArg3.Remove(msgName, handler);
}
void MessageDispatcher::RemoveListener4(int32_t msgName, const DelBroadcastDelivery4& handler) {
    dicBroadcastArg4.Remove(msgName, handler);
}

void MessageDispatcher::Broadcast(int32_t msgName) { dicBroadcastArg0.Send(msgName); }
void MessageDispatcher::Broadcast(int32_t msgName, TransArg a) { dicBroadcastArg1.Send(msgName, a); }
void MessageDispatcher::Broadcast(int32_t msgName, TransArg a, TransArg b) {
    dicBroadcastArg2.Send(msgName, a, b);
}
void MessageDispatcher::Broadcast(int32_t msgName, TransArg a, TransArg b, TransArg c) {
    dicBroadcastArg3.Send(msgName, a, b, c);
}
void MessageDispatcher::Broadcast(int32_t msgName, TransArg a, TransArg b, TransArg c, TransArg d) {
    dicBroadcastArg4.Send(msgName, a, b, c, d);
}

// Each case reads only indexes below v.size(), then calls the overload with that many arguments. A
// span of two values becomes Broadcast(msgName, v[0], v[1]) and ends in dicBroadcastArg2.
void MessageDispatcher::Broadcast(int32_t msgName, std::span<const TransArg> v) {
    switch (v.size()) {
        case 0:
            return Broadcast(msgName);
        case 1:
            return Broadcast(msgName, v[0]);
        case 2:
            return Broadcast(msgName, v[0], v[1]);
        case 3:
            return Broadcast(msgName, v[0], v[1], v[2]);
        case 4:
            return Broadcast(msgName, v[0], v[1], v[2], v[3]);
        // The message is dropped with no log entry and no error to the sender.
        default:
            return;
    }
}

void MessageDispatcher::AddListenerWithChannel(const std::string& receiverName, DelMessageDelivery handler) {
    dicMessages.Add(receiverName, std::move(handler));
}
void MessageDispatcher::RemoveChannelListener(const std::string& receiverName,
                                              const DelMessageDelivery& handler) {
    dicMessages.Remove(receiverName, handler);
}
// Drops the whole key, so listeners that other code added under this name go too.
void MessageDispatcher::RemoveChannelAllListener(const std::string& receiverName) {
    dicMessages.RemoveKey(receiverName);
}
void MessageDispatcher::RemoveAllMsgListener() { dicMessages.Clear(); }

void MessageDispatcher::SendWithChannel(const std::string& receiverName, const KeyValuesUpdate& kv) {
    dicMessages.Send(receiverName, kv);
}
void MessageDispatcher::SendWithChannel(const std::string& receiverName, int32_t msgName,
                                        std::any msgContent) {
    // This local lives until the send below returns, which is long enough because handlers run
    // inside that call. A handler that needs the payload later has to copy it rather than keep the
    // reference.
    const KeyValuesUpdate kv(msgName, std::move(msgContent));
    SendWithChannel(receiverName, kv);
}

// A table added to this class has to appear both here and in HasHandlers, or its handlers would
// outlive the run unnoticed.
void MessageDispatcher::ClearAll() {
    dicMessages.Clear();
    dicBroadcastArg0.Clear();
    dicBroadcastArg1.Clear();
    dicBroadcastArg2.Clear();
    dicBroadcastArg3.Clear();
    dicBroadcastArg4.Clear();
}

bool MessageDispatcher::HasHandlers() {
    return dicMessages.HasHandlers() || dicBroadcastArg0.HasHandlers() || dicBroadcastArg1.HasHandlers() ||
           dicBroadcastArg2.HasHandlers() || dicBroadcastArg3.HasHandlers() || dicBroadcastArg4.HasHandlers();
}

// The inline tables are defined earlier in this translation unit, through the header, so they are
// initialized before this entry and destroyed after it.
const engine::RunScope::Entry MessageDispatcher::runScope_("MessageDispatcher", &MessageDispatcher::ClearAll,
                                                           &MessageDispatcher::HasHandlers);
