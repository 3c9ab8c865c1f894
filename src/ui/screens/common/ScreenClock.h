#pragma once

// The game clock as the screens ask it before a claim the server dates (daily mission points and boxes,
// the seven-day rewards): whether the server has verified the time, and the local day change. The
// start-up registers the clock under IScreenClock; tests register their own.

#include <cstdint>

#include "engine/core/Event.h"

class IScreenClock {
public:
    virtual ~IScreenClock() = default;
    // True when the server has verified the time. Otherwise false, after starting a new check and showing
    // the clock's own message.
    virtual bool CheckTimeValid() = 0;
    // Raised with the number of local days passed.
    virtual engine::Event<int32_t>& onDayChanged() = 0;
};

namespace screenclock {
// The registered clock's answer; without a clock nothing can be dated, so false (and a warning).
bool CheckTimeValid();
// The registered clock's day-change event; none without a clock.
engine::Event<int32_t>* DayChanged();
}  // namespace screenclock
