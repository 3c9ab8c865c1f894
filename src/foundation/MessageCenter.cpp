/*
 * Keeps two static handler tables, one for messages with a key and value and one for broadcasts
 * with a list of values. They share no entries, so the same number in both means two unrelated
 * subscriptions.
 */
#include "foundation/MessageCenter.h"

void MessageCenter::AddMsgListener(int32_t messageType, DelMessageDelivery handler) {
    dicMessages.Add(messageType, std::move(handler));
}
void MessageCenter::RemoveMsgListener(int32_t messageType, const DelMessageDelivery& handler) {
    dicMessages.Remove(messageType, handler);
}
void MessageCenter::RemoveMsgListener(int32_t messageType) { dicMessages.RemoveKey(messageType); }
void MessageCenter::RemoveAllMsgListener() { dicMessages.Clear(); }
void MessageCenter::SendMessage(int32_t messageType, const KeyValuesUpdate& kv) {
    dicMessages.Send(messageType, kv);
}
void MessageCenter::SendMessage(int32_t messageType, int32_t msgName, std::any msgContent) {
    // The payload lives only for this send; a handler that needs it later must copy it.
    const KeyValuesUpdate kv(msgName, std::move(msgContent));
    SendMessage(messageType, kv);
}

void MessageCenter::AddBroadcastListener(int32_t bcName, DelBroadcastDelivery handler) {
    dicBroadcast.Add(bcName, std::move(handler));
}
void MessageCenter::RemoveBroadcastListener(int32_t bcName, const DelBroadcastDelivery& handler) {
    dicBroadcast.Remove(bcName, handler);
}
void MessageCenter::Broadcast(int32_t messageType, const std::vector<std::any>& objects) {
    dicBroadcast.Send(messageType, objects);
}

// The first function empties both tables, unlike RemoveAllMsgListener; the second tells whether
// either still has handlers.
const engine::RunScope::Entry MessageCenter::runScope_(
    "MessageCenter",
    [] {
        dicMessages.Clear();
        dicBroadcast.Clear();
    },
    [] { return dicMessages.HasHandlers() || dicBroadcast.HasHandlers(); });
