#pragma once

#include <cstdint>

// The time stamps of game-server requests. Each stamp is the current UTC second, or one more than the
// previous stamp when the clock has not moved on since: two requests of one second still differ, yet a
// long run of requests never pushes the stamps ahead of the clock for longer than the burst lasts (the
// server refuses stamps too far from its own time).
class RequestTimestamp {
public:
    int32_t Next();
    // The last stamp handed out; 0 before the first.
    int32_t last() const { return last_; }
    // Forgets the last stamp (a new session, tests).
    void Reset();

    // The stamp source of this process: the requests of every sender draw from it.
    static RequestTimestamp& Shared();

private:
    int32_t last_ = 0;
    bool handedOut_ = false;
};
