#pragma once

// A channel of the message bus as it carries it: every key sent, with its value, in order. The default is
// the hub's "ProductController", where the screens' scripts send their requests.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"

namespace testsupport {

class ChannelRecorder {
public:
    std::vector<std::pair<int32_t, std::any>> messages;

    explicit ChannelRecorder(std::string channel = std::string(QVMessage::Receiver::ProductController))
        : channel_(std::move(channel)) {
        MessageDispatcher::AddListenerWithChannel(channel_, Delivery());
    }
    ~ChannelRecorder() { MessageDispatcher::RemoveChannelListener(channel_, Delivery()); }
    ChannelRecorder(const ChannelRecorder&) = delete;
    ChannelRecorder& operator=(const ChannelRecorder&) = delete;

    // The keys sent, in order.
    std::vector<int32_t> Keys() const {
        std::vector<int32_t> keys;
        for (const auto& m : messages) keys.push_back(m.first);
        return keys;
    }

private:
    MessageDispatcher::DelMessageDelivery Delivery() {
        return MessageDispatcher::DelMessageDelivery::Bind<&ChannelRecorder::On>(this);
    }
    void On(const MessageDispatcher::KeyValuesUpdate& kv) { messages.emplace_back(kv.Key(), kv.Values()); }
    std::string channel_;
};

}  // namespace testsupport
