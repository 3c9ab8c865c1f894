#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/RunScope.h"
#include "foundation/HandlerTable.h"
#include "foundation/TransArg.h"

// The program-wide message bus: integer broadcasts with 0 to 4 TransArg values, each number of values
// with its own handlers, and named channels that get an id with one payload. Everything runs
// synchronously inside the sender's call, on the handler lists as they were when the send began; a
// handler's error ends that send and reaches the sender. Main thread only.
class MessageDispatcher {
public:
    // The payload of a channel message.
    class KeyValuesUpdate {
    public:
        KeyValuesUpdate(int32_t key, std::any values) : key_(key), values_(std::move(values)) {}
        int32_t Key() const { return key_; }
        const std::any& Values() const { return values_; }

    private:
        int32_t key_;
        std::any values_;
    };

    using DelMessageDelivery = engine::Delegate<void(const KeyValuesUpdate&)>;
    // Values arrive as copies, so a handler cannot change what the next one receives.
    using DelBroadcastDelivery0 = engine::Delegate<void()>;
    using DelBroadcastDelivery1 = engine::Delegate<void(TransArg)>;
    using DelBroadcastDelivery2 = engine::Delegate<void(TransArg, TransArg)>;
    using DelBroadcastDelivery3 = engine::Delegate<void(TransArg, TransArg, TransArg)>;
    using DelBroadcastDelivery4 = engine::Delegate<void(TransArg, TransArg, TransArg, TransArg)>;

    static void AddListener0(int32_t msgName, DelBroadcastDelivery0 handler);
    static void AddListener1(int32_t msgName, DelBroadcastDelivery1 handler);
    static void AddListener2(int32_t msgName, DelBroadcastDelivery2 handler);
    static void AddListener3(int32_t msgName, DelBroadcastDelivery3 handler);
    static void AddListener4(int32_t msgName, DelBroadcastDelivery4 handler);
    static void RemoveListener0(int32_t msgName, const DelBroadcastDelivery0& handler);
    static void RemoveListener1(int32_t msgName, const DelBroadcastDelivery1& handler);
    static void RemoveListener2(int32_t msgName, const DelBroadcastDelivery2& handler);
    static void RemoveListener3(int32_t msgName, const DelBroadcastDelivery3& handler);
    static void RemoveListener4(int32_t msgName, const DelBroadcastDelivery4& handler);

    static void Broadcast(int32_t msgName);
    static void Broadcast(int32_t msgName, TransArg a);
    static void Broadcast(int32_t msgName, TransArg a, TransArg b);
    static void Broadcast(int32_t msgName, TransArg a, TransArg b, TransArg c);
    static void Broadcast(int32_t msgName, TransArg a, TransArg b, TransArg c, TransArg d);
    // Picks the handlers by the number of values; five or more reach nobody.
    static void Broadcast(int32_t msgName, std::span<const TransArg> transValues);

    static void AddListenerWithChannel(const std::string& receiverName, DelMessageDelivery handler);
    static void RemoveChannelListener(const std::string& receiverName, const DelMessageDelivery& handler);
    static void RemoveChannelAllListener(const std::string& receiverName);
    // Empties the channel table; broadcast handlers stay.
    static void RemoveAllMsgListener();
    static void SendWithChannel(const std::string& receiverName, const KeyValuesUpdate& kv);
    static void SendWithChannel(const std::string& receiverName, int32_t msgName, std::any msgContent);

private:
    // Every table, broadcasts and channels alike, ends with the run.
    static void ClearAll();
    static bool HasHandlers();
    static const engine::RunScope::Entry runScope_;

    static inline HandlerTable<std::string, const KeyValuesUpdate&> dicMessages;
    static inline HandlerTable<int32_t> dicBroadcastArg0;
    static inline HandlerTable<int32_t, TransArg> dicBroadcastArg1;
    static inline HandlerTable<int32_t, TransArg, TransArg> dicBroadcastArg2;
    static inline HandlerTable<int32_t, TransArg, TransArg, TransArg> dicBroadcastArg3;
    static inline HandlerTable<int32_t, TransArg, TransArg, TransArg, TransArg> dicBroadcastArg4;
};
