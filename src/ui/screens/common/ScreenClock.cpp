/*
 * Looks the clock up in the game context on each call instead of keeping it, so a clock registered
 * or replaced later is used from the next call on.
 */
#include "ui/screens/common/ScreenClock.h"

#include <memory>

#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

bool screenclock::CheckTimeValid() {
    const std::shared_ptr<IScreenClock> clock = GameContext::TryRetrieve<IScreenClock>();
    if (clock == nullptr) {
        engine::Debug::LogWarning(
            "No game clock is registered: a claim that needs a verified time is refused.");
        return false;
    }
    return clock->CheckTimeValid();
}

// The pointer refers into the clock and does not keep it alive, so it may be used only while the
// clock itself exists.
engine::Event<int32_t>* screenclock::DayChanged() {
    const std::shared_ptr<IScreenClock> clock = GameContext::TryRetrieve<IScreenClock>();
    return clock != nullptr ? &clock->onDayChanged() : nullptr;
}
