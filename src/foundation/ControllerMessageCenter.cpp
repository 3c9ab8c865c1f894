#include "foundation/ControllerMessageCenter.h"

void ControllerMessageCenter::AddMsgListener(int32_t messageType, DelMessageDelivery handler) {
    dicMessages.Add(messageType, std::move(handler));
}
void ControllerMessageCenter::RemoveMsgListener(int32_t messageType, const DelMessageDelivery& handler) {
    dicMessages.Remove(messageType, handler);
}
void ControllerMessageCenter::RemoveMsgListener(int32_t messageType) { dicMessages.RemoveKey(messageType); }
void ControllerMessageCenter::RemoveAllMsgListener() { dicMessages.Clear(); }
void ControllerMessageCenter::SendMessage(int32_t messageType, const KeyValues& kv) {
    dicMessages.Send(messageType, kv);
}

// The table ends with the run.
const engine::RunScope::Entry ControllerMessageCenter::runScope_(
    "ControllerMessageCenter", &ControllerMessageCenter::RemoveAllMsgListener,
    [] { return dicMessages.HasHandlers(); });
