#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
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
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

int64_t SystemClock::UptimeMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void ManualClock::OnFrame(double unscaledSeconds) {
    if (!autoAdvance_ || unscaledSeconds <= 0.0) return;
    carry_ += unscaledSeconds * 1000.0;
    double whole = std::floor(carry_);
    carry_ -= whole;
    utc_ += static_cast<int64_t>(whole);
    uptime_ += static_cast<int64_t>(whole);
}

void ManualClock::AdvanceMilliseconds(int64_t ms) {
    utc_ += ms;
    if (ms > 0) uptime_ += ms;
}

}  // namespace engine
