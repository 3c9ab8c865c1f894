#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The wall clock and the device uptime. The default reads the machine; tests and the headless host
// install a ManualClock to cross midnight, set the clock back or pin the date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowMilliseconds() = 0;
    // Offset of local time from UTC at the given instant, in minutes.
    virtual int32_t LocalOffsetMinutes(int64_t utcMilliseconds) = 0;
    // Offset of the local zone's standard time from UTC at the given instant, in minutes: what the zone
    // keeps outside daylight saving, also while daylight saving is on.
    virtual int32_t StandardOffsetMinutes(int64_t utcMilliseconds) {
        return LocalOffsetMinutes(utcMilliseconds);
    }
    // Milliseconds since the device booted (counts on while the app sleeps).
    virtual int64_t UptimeMilliseconds() = 0;
    // Called by the engine once per frame with the frame's unscaled length.
    virtual void OnFrame(double /*unscaledSeconds*/) {}

    static Clock& Current();
    // Installs a clock (nullptr restores the system clock).
    static void Set(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    int64_t UtcNowMilliseconds() override;
    int32_t LocalOffsetMinutes(int64_t utcMilliseconds) override;
    int32_t StandardOffsetMinutes(int64_t utcMilliseconds) override;
    int64_t UptimeMilliseconds() override;
};

// A clock that moves only when told to, or with the frames when auto-advance is on (the default), so a
// test can step the engine across a day change.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utcMilliseconds = 0, int32_t localOffsetMinutes = 0,
                         int64_t uptimeMilliseconds = 0)
        : utc_(utcMilliseconds), offset_(localOffsetMinutes), uptime_(uptimeMilliseconds) {}

    int64_t UtcNowMilliseconds() override { return utc_; }
    int32_t LocalOffsetMinutes(int64_t) override { return offset_; }
    // The local offset unless a standard offset was set (a zone in daylight saving).
    int32_t StandardOffsetMinutes(int64_t) override { return hasStandard_ ? standard_ : offset_; }
    int64_t UptimeMilliseconds() override { return uptime_; }
    void OnFrame(double unscaledSeconds) override;

    void SetUtcMilliseconds(int64_t ms) { utc_ = ms; }
    void SetLocalOffsetMinutes(int32_t minutes) { offset_ = minutes; }
    void SetStandardOffsetMinutes(int32_t minutes) {
        standard_ = minutes;
        hasStandard_ = true;
    }
    void SetUptimeMilliseconds(int64_t ms) { uptime_ = ms; }
    // Moves wall clock and uptime together; a negative value sets the wall clock back only.
    void AdvanceMilliseconds(int64_t ms);
    void SetAutoAdvance(bool on) { autoAdvance_ = on; }

private:
    int64_t utc_;
    int32_t offset_;
    int32_t standard_ = 0;
    bool hasStandard_ = false;
    int64_t uptime_;
    double carry_ = 0.0;  // sub-millisecond remainder of frame advances
    bool autoAdvance_ = true;
};

}  // namespace engine
