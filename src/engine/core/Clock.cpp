/*
 * Supplies wall time, zone offsets and uptime through one replaceable process-wide clock. A mutex
 * guards the shared pointer while it is read or swapped, and a SystemClock is there from the first
 * use. SystemClock asks the operating system on each call, while ManualClock returns its own
 * counters, which frames or explicit advances move.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/RunScope.h"

namespace engine {
namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
const RunScope::Entry clockEntry(
    "Clock", [] { Clock::Set(nullptr); },
    [] {
        // Reads the pointer directly: Clock::Current() would lock this non-recursive mutex a
        // second time.
        std::lock_guard lock(g_clockMutex);
        return dynamic_cast<SystemClock*>(current().get()) == nullptr;
    });
}  // namespace

Clock& Clock::Current() {
    std::lock_guard lock(g_clockMutex);
    return *current();
}

void Clock::Set(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(g_clockMutex);
    current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t SystemClock::UtcNowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::LocalOffsetMinutes(int64_t utcMilliseconds) {
    std::time_t t = static_cast<std::time_t>(utcMilliseconds / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

int32_t SystemClock::StandardOffsetMinutes(int64_t utcMilliseconds) {
    // The zone's offsets in January and in July of the instant's year: daylight saving, where the zone
    // has it, covers one of them, whichever hemisphere it lies in.
    std::time_t t = static_cast<std::time_t>(utcMilliseconds / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    int32_t offsets[2] = {0, 0};
    int isDst[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        std::tm probe{};
        probe.tm_year = local.tm_year;
        probe.tm_mon = i == 0 ? 0 : 6;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        // A negative value makes mktime work out itself whether daylight saving applies at that
        // date.
        probe.tm_isdst = -1;
        std::time_t at = std::mktime(&probe);
        std::tm there{};
        localtime_r(&at, &there);
        offsets[i] = static_cast<int32_t>(there.tm_gmtoff / 60);
        isDst[i] = there.tm_isdst;
    }
    // With offsets 60 in January and 120 in July, and only July flagged, the result is 60.
    if (isDst[0] <= 0 && isDst[1] > 0) return offsets[0];
    if (isDst[1] <= 0 && isDst[0] > 0) return offsets[1];
    // No daylight saving that year (or the zone does not tell): the smaller offset is the standard one.
    return offsets[0] < offsets[1] ? offsets[0] : offsets[1];
}

int64_t SystemClock::UptimeMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void ManualClock::OnFrame(double unscaledSeconds) {
    if (!autoAdvance_ || unscaledSeconds <= 0.0) return;
    // Whole milliseconds move the clocks and the fraction waits. Two frames of 0.0166 s advance 16
    // and leave 0.6, then reach 17.2, advance 17 and leave 0.2.
    carry_ += unscaledSeconds * 1000.0;
    double whole = std::floor(carry_);
    carry_ -= whole;
    utc_ += static_cast<int64_t>(whole);
    uptime_ += static_cast<int64_t>(whole);
}

void ManualClock::AdvanceMilliseconds(int64_t ms) {
    utc_ += ms;
    // Uptime never runs backwards here, so a negative step changes only the wall clock.
    if (ms > 0) uptime_ += ms;
}

}  // namespace engine
