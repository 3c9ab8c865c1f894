#pragma once

// The hub's seconds as a test gives them. The wall clock moves by whole seconds and, after each, the
// screens hear what the hub's controller tells them every second: the common tick with the UTC second,
// the key 1007 with it on the channel "ProductController", and (in the scripts' place, which relay 1007)
// the four second ticks.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "support/FakeScreenScripts.h"

namespace testsupport {

class ScreenClock {
public:
    // Over a clock the test installed and keeps.
    explicit ScreenClock(std::shared_ptr<engine::ManualClock> clock) : clock_(std::move(clock)) {}

    // What else reads the time (an app-data double), told every new second before the screens hear it.
    std::function<void(int32_t utcSecond)> follow;
    // False where real scripts relay 1007 themselves.
    bool relay = true;

    int32_t UtcSecond() const { return static_cast<int32_t>(clock_->UtcNowMilliseconds() / 1000); }

    // `seconds` of the hub's seconds, one after the other.
    void Advance(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            clock_->AdvanceMilliseconds(1000);
            Second();
        }
    }
    // The hub's second at the clock's time, which does not move.
    void Second() const {
        const int32_t now = UtcSecond();
        if (follow) follow(now);
        MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(now));
        MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController),
                                           QVMessage::ProductController::OnTick, std::any(now));
        if (relay) FakeScreenScripts::Tick(now);
    }

private:
    std::shared_ptr<engine::ManualClock> clock_;
};

}  // namespace testsupport
