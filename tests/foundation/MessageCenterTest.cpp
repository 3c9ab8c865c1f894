/*
 * Checks listener registration, delivery and removal on the two static message centres. Messages
 * carry a key and a value to the listeners of an id, while broadcasts carry a list of values and
 * are kept apart from them. Handlers append to one log, so a single comparison at the end covers
 * the order and number of all MessageCenter deliveries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/ControllerMessageCenter.h"
#include "foundation/MessageCenter.h"

namespace {

TEST(MessageCenterTest, FollowsTheSameRules) {
    std::vector<std::string> calls;
    const MessageCenter::DelMessageDelivery h(
        [&](const KeyValuesUpdate& kv) { calls.push_back("msg" + std::to_string(kv.Key())); });
    MessageCenter::AddMsgListener(8001, h);
    // The second registration is kept, so key 3 arrives twice. One removal takes off one of the
    // two and key 4 arrives once; removing by id alone then silences key 5.
    MessageCenter::AddMsgListener(8001, h);
    MessageCenter::SendMessage(8001, 3, {});
    MessageCenter::RemoveMsgListener(8001, h);
    MessageCenter::SendMessage(8001, KeyValuesUpdate(4, {}));
    MessageCenter::RemoveMsgListener(8001);
    MessageCenter::SendMessage(8001, 5, {});

    const MessageCenter::DelBroadcastDelivery bc(
        [&](const std::vector<std::any>& v) { calls.push_back("bc" + std::to_string(v.size())); });
    MessageCenter::AddBroadcastListener(8002, bc);
    MessageCenter::RemoveAllMsgListener();  // broadcasts stay
    // Separate arguments are gathered into one list, so the handler sees two values here.
    MessageCenter::Broadcast(8002, 1, std::string("two"));
    MessageCenter::Broadcast(8002, std::vector<std::any>{1, 2, 3});
    MessageCenter::RemoveBroadcastListener(8002, bc);
    MessageCenter::Broadcast(8002);
    EXPECT_EQ(calls, (std::vector<std::string>{"msg3", "msg3", "msg4", "bc2", "bc3"}));

    int controller = 0;
    // Adding up the keys shows repeats: a delivery after the removal would make the sum 4.
    const ControllerMessageCenter::DelMessageDelivery c([&](const KeyValues& kv) { controller += kv.Key(); });
    ControllerMessageCenter::AddMsgListener(8003, c);
    ControllerMessageCenter::SendMessage(8003, KeyValues(2, {}));
    ControllerMessageCenter::RemoveAllMsgListener();
    ControllerMessageCenter::SendMessage(8003, KeyValues(2, {}));
    EXPECT_EQ(controller, 2);
}

}  // namespace
