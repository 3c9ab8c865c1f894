#include "data/DataSeams.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace {
int64_t UtcMs() { return engine::Clock::Current().UtcNowMilliseconds(); }

// The device's app data: the device clock and no token.
class DeviceAppData : public IAppData {
public:
    std::string Token() override { return {}; }
    bool IsTimeReliable() override { return false; }
};
}  // namespace

int32_t IAppData::NowUtcSec() { return static_cast<int32_t>(UtcMs() / 1000); }

int32_t IAppData::NowLocalSec() {
    const int64_t ms = UtcMs();
    return static_cast<int32_t>(ms / 1000 + int64_t{engine::Clock::Current().LocalOffsetMinutes(ms)} * 60);
}

engine::DateTime IAppData::LocalNow() {
    return engine::DateTime(
        engine::DateTime::UnixEpochTicks + int64_t{NowLocalSec()} * engine::TimeSpan::TicksPerSecond,
        engine::DateTimeKind::Local);
}

int32_t IAppData::DateZeroToNowDays() {
    return static_cast<int32_t>(LocalNow().Ticks() / engine::TimeSpan::TicksPerDay);
}

int32_t IAppData::LocalTimeZoneBaseOffsetHours() {
    // Daylight saving only ever adds to the base offset, so the smaller of a winter and a summer offset of
    // this year is the base one, on either side of the equator.
    const engine::DateTime now = engine::DateTime::FromUnixMilliseconds(UtcMs());
    const int64_t january = engine::DateTime(now.Year(), 1, 1).ToUnixTimeMilliseconds();
    const int64_t july = engine::DateTime(now.Year(), 7, 1).ToUnixTimeMilliseconds();
    auto& clock = engine::Clock::Current();
    const int32_t minutes = std::min(clock.LocalOffsetMinutes(january), clock.LocalOffsetMinutes(july));
    return minutes / 60;
}

IAppData& CurrentAppData() {
    static DeviceAppData device;
    if (auto registered = FindSeam<IAppData>()) return *registered;
    return device;
}
