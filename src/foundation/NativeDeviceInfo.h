#pragma once

#include <cstdint>

// The device's time since boot, from the maker's Android plug-in.
class NativeDeviceInfo {
public:
    // Whole seconds (the plug-in's milliseconds divided by 1000, rounded down).
    static int32_t GetElapsedRealtime();
    static int32_t GetUptimeInseconds() { return GetElapsedRealtime(); }
};
