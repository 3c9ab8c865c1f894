#pragma once

#include <any>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/RunScope.h"
#include "foundation/HandlerTable.h"

// The payload of a MessageCenter message.
class KeyValuesUpdate {
public:
    KeyValuesUpdate(int32_t key, std::any values) : key_(key), values_(std::move(values)) {}
    int32_t Key() const { return key_; }
    const std::any& Values() const { return values_; }

private:
    int32_t key_;
    std::any values_;
};

// A second integer-keyed bus with the rules of MessageDispatcher; the game routes its own traffic through
// MessageDispatcher, this one is kept for the scripts.
class MessageCenter {
public:
    using DelMessageDelivery = engine::Delegate<void(const KeyValuesUpdate&)>;
    using DelBroadcastDelivery = engine::Delegate<void(const std::vector<std::any>&)>;

    static void AddMsgListener(int32_t messageType, DelMessageDelivery handler);
    static void RemoveMsgListener(int32_t messageType, const DelMessageDelivery& handler);
    // Removes the type with all its handlers.
    static void RemoveMsgListener(int32_t messageType);
    // Empties the message table; broadcast handlers stay.
    static void RemoveAllMsgListener();
    static void SendMessage(int32_t messageType, const KeyValuesUpdate& kv);
    static void SendMessage(int32_t messageType, int32_t msgName, std::any msgContent);

    static void AddBroadcastListener(int32_t bcName, DelBroadcastDelivery handler);
    static void RemoveBroadcastListener(int32_t bcName, const DelBroadcastDelivery& handler);
    static void Broadcast(int32_t messageType, const std::vector<std::any>& objects);
    template <class... A>
    requires(!(sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, std::vector<std::any>> &&
                                     ...))) static void Broadcast(int32_t messageType, A&&... objects) {
        Broadcast(messageType, std::vector<std::any>{std::any(std::forward<A>(objects))...});
    }

private:
    // Both tables end with the run.
    static const engine::RunScope::Entry runScope_;
    static inline HandlerTable<int32_t, const KeyValuesUpdate&> dicMessages;
    static inline HandlerTable<int32_t, const std::vector<std::any>&> dicBroadcast;
};
