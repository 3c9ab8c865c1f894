/*
 * Answers questions about the device from one static struct whose member initialisers are the
 * defaults. Setters overwrite a field as given and getters read it back, with no lock around
 * either, so overlapping use from several threads needs outside ordering. Uptime and time zone are
 * not stored here but asked of the current Clock. Reset and the RunScope test both work from a
 * freshly built struct, so a new field with an initialiser is covered by both without more code.
 */
#include "engine/device/SystemInfo.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/RunScope.h"

namespace engine {
namespace {

struct DeviceState {
    std::string deviceModel = "Arclane Headless Phone";
    std::string deviceName = "arclane";
    std::string deviceUniqueIdentifier = "5f0c3a9e27d84b61a4e0c1d2b3f49876";
    DeviceType deviceType = DeviceType::Handheld;
    std::string operatingSystem = "Android OS 11 / API-30 (RP1A.200720.012/arclane)";
    float batteryLevel = 1.0f;
    BatteryStatus batteryStatus = BatteryStatus::Discharging;
    int32_t systemMemorySize = 5632;
    int32_t processorCount = 8;
    std::string processorType = "ARM64 FP ASIMD AES";
    std::string graphicsDeviceName = "Headless Renderer";
    int32_t graphicsMemorySize = 2048;
    bool supportsVibration = true;
    bool supportsImageEffects = true;
    bool supportsAccelerometer = true;
    bool supportsLocationService = true;
    // Compares every field, so writing a default value back by hand makes the state count as
    // untouched again.
    bool operator==(const DeviceState&) const = default;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

const RunScope::Entry deviceEntry(
    "SystemInfo", [] { SystemInfo::Reset(); }, [] { return !(state() == DeviceState{}); });

}  // namespace

// The string getters return a reference into the shared state: a later setter or Reset changes
// what the caller sees, so copy the text to keep it.
const std::string& SystemInfo::deviceModel() { return state().deviceModel; }
void SystemInfo::SetDeviceModel(std::string model) { state().deviceModel = std::move(model); }
const std::string& SystemInfo::deviceName() { return state().deviceName; }
void SystemInfo::SetDeviceName(std::string name) { state().deviceName = std::move(name); }
const std::string& SystemInfo::deviceUniqueIdentifier() { return state().deviceUniqueIdentifier; }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { state().deviceUniqueIdentifier = std::move(id); }
DeviceType SystemInfo::deviceType() { return state().deviceType; }
void SystemInfo::SetDeviceType(DeviceType type) { state().deviceType = type; }

const std::string& SystemInfo::operatingSystem() { return state().operatingSystem; }
void SystemInfo::SetOperatingSystem(std::string text) { state().operatingSystem = std::move(text); }
void SystemInfo::SetAndroidVersion(const std::string& release, int32_t apiLevel) {
    // For example, release "13" with level 33 gives "Android OS 13 / API-33 (arclane)". The level
    // follows the first '-' only while the release text contains none.
    state().operatingSystem = "Android OS " + release + " / API-" + std::to_string(apiLevel) + " (arclane)";
}

float SystemInfo::batteryLevel() { return state().batteryLevel; }
// Stored without clamping, because -1 is a meaningful value outside 0..1.
void SystemInfo::SetBatteryLevel(float level) { state().batteryLevel = level; }
BatteryStatus SystemInfo::batteryStatus() { return state().batteryStatus; }
void SystemInfo::SetBatteryStatus(BatteryStatus status) { state().batteryStatus = status; }

int32_t SystemInfo::systemMemorySize() { return state().systemMemorySize; }
void SystemInfo::SetSystemMemorySize(int32_t megabytes) { state().systemMemorySize = megabytes; }
int32_t SystemInfo::processorCount() { return state().processorCount; }
void SystemInfo::SetProcessorCount(int32_t count) { state().processorCount = count; }
const std::string& SystemInfo::processorType() { return state().processorType; }
void SystemInfo::SetProcessorType(std::string type) { state().processorType = std::move(type); }
const std::string& SystemInfo::graphicsDeviceName() { return state().graphicsDeviceName; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { state().graphicsDeviceName = std::move(name); }
int32_t SystemInfo::graphicsMemorySize() { return state().graphicsMemorySize; }
void SystemInfo::SetGraphicsMemorySize(int32_t megabytes) { state().graphicsMemorySize = megabytes; }

bool SystemInfo::supportsVibration() { return state().supportsVibration; }
void SystemInfo::SetSupportsVibration(bool on) { state().supportsVibration = on; }
bool SystemInfo::supportsImageEffects() { return state().supportsImageEffects; }
void SystemInfo::SetSupportsImageEffects(bool on) { state().supportsImageEffects = on; }
bool SystemInfo::supportsAccelerometer() { return state().supportsAccelerometer; }
void SystemInfo::SetSupportsAccelerometer(bool on) { state().supportsAccelerometer = on; }
bool SystemInfo::supportsLocationService() { return state().supportsLocationService; }
void SystemInfo::SetSupportsLocationService(bool on) { state().supportsLocationService = on; }

int64_t SystemInfo::UptimeMilliseconds() { return Clock::Current().UptimeMilliseconds(); }

int32_t SystemInfo::StandardUtcOffsetSeconds() {
    Clock& clock = Clock::Current();
    // The same clock supplies both the instant and the offset for that instant. An offset of 330
    // minutes becomes 19800 seconds.
    return clock.StandardOffsetMinutes(clock.UtcNowMilliseconds()) * 60;
}

void SystemInfo::Reset() { state() = DeviceState{}; }

}  // namespace engine
