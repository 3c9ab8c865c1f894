#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// What the device says about itself. The headless host poses as a mid-range Android phone; every value
// is settable so tests and the command line can pose as another device, and Reset() restores the
// defaults.
//
// The operating-system text has the form Android reports, "Android OS <release> / API-<level> (<build>)",
// so code that reads the API level from the three characters after the first '-' finds it (the default
// build id carries no '-').
class SystemInfo {
public:
    // Returned by deviceUniqueIdentifier on devices that cannot give one.
    static constexpr const char* unsupportedIdentifier = "n/a";
    static constexpr int32_t kDefaultApiLevel = 30;

    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    static const std::string& deviceName();
    static void SetDeviceName(std::string name);
    static const std::string& deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);

    static const std::string& operatingSystem();
    static void SetOperatingSystem(std::string text);
    // Sets the text Android would report for a release and API level.
    static void SetAndroidVersion(const std::string& release, int32_t apiLevel);

    // 0..1; -1 when the device cannot tell.
    static float batteryLevel();
    static void SetBatteryLevel(float level);
    static BatteryStatus batteryStatus();
    static void SetBatteryStatus(BatteryStatus status);

    // Megabytes.
    static int32_t systemMemorySize();
    static void SetSystemMemorySize(int32_t megabytes);
    static int32_t processorCount();
    static void SetProcessorCount(int32_t count);
    static const std::string& processorType();
    static void SetProcessorType(std::string type);
    static const std::string& graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    static int32_t graphicsMemorySize();
    static void SetGraphicsMemorySize(int32_t megabytes);

    static bool supportsVibration();
    static void SetSupportsVibration(bool on);
    static bool supportsAccelerometer();
    static void SetSupportsAccelerometer(bool on);
    static bool supportsLocationService();
    static void SetSupportsLocationService(bool on);
    // Whether full-screen image effects can run on this device.
    static bool supportsImageEffects();
    static void SetSupportsImageEffects(bool on);

    // Milliseconds since the device booted, counting on while the app sleeps (the engine clock's uptime).
    static int64_t UptimeMilliseconds();
    // The local time zone's standard offset from UTC in whole seconds (daylight saving not applied),
    // now; both come from the engine clock, so tests inject them with a ManualClock.
    static int32_t StandardUtcOffsetSeconds();

    static void Reset();
};

}  // namespace engine
