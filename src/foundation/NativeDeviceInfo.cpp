/*
 * Reads the uptime in milliseconds through the Android plug-in, falls back to the engine's uptime
 * when that call throws, and returns whole seconds limited to the int32_t range.
 */
#include "foundation/NativeDeviceInfo.h"

#include <limits>

#include "engine/android/AndroidFakes.h"
#include "engine/core/Debug.h"
#include "engine/device/SystemInfo.h"

int32_t NativeDeviceInfo::GetElapsedRealtime() {
    int64_t milliseconds = 0;
    try {
        engine::AndroidJavaClass plugin(engine::AndroidFakes::kUtilityPluginClass);
        milliseconds = plugin.CallStatic<int64_t>("GetElapsedRealtime");
    } catch (const std::exception& e) {
        // The clock must keep running without the plug-in: the engine's own uptime stands in.
        engine::Debug::LogError(std::string("NativeDeviceInfo: the plug-in gave no uptime (") + e.what() +
                                ")");
        milliseconds = engine::SystemInfo::UptimeMilliseconds();
    }
    const int64_t seconds = milliseconds / 1000;
    // The limits are applied before the cast, which would otherwise wrap: 3,000,000,000,000 ms is
    // 3,000,000,000 s and comes back as 2,147,483,647.
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}
