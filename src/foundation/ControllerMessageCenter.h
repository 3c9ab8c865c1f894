#pragma once

#include <any>
#include <cstdint>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/RunScope.h"
#include "foundation/HandlerTable.h"

// The payload of a ControllerMessageCenter message.
class KeyValues {
public:
    KeyValues(int32_t key, std::any values) : key_(key), values_(std::move(values)) {}
    int32_t Key() const { return key_; }
    const std::any& Values() const { return values_; }

private:
    int32_t key_;
    std::any values_;
};

// A third bus of the same rules, for controller messages; unused by the compiled game.
class ControllerMessageCenter {
public:
    using DelMessageDelivery = engine::Delegate<void(const KeyValues&)>;

    static void AddMsgListener(int32_t messageType, DelMessageDelivery handler);
    static void RemoveMsgListener(int32_t messageType, const DelMessageDelivery& handler);
    static void RemoveMsgListener(int32_t messageType);
    static void RemoveAllMsgListener();
    static void SendMessage(int32_t messageType, const KeyValues& kv);

private:
    static const engine::RunScope::Entry runScope_;
    static inline HandlerTable<int32_t, const KeyValues&> dicMessages;
};
