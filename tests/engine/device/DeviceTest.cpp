/*
 * Checks the device the engine pretends to run on: its default values, overrides and their reset,
 * the uptime and time offset taken from the clock, and the permission requests. The settings are
 * reached through static calls and outlive a single test, so the fixture resets them and drops the
 * test's clock afterwards.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/device/Device.h"

namespace {

using engine::Network;
using engine::NetworkReachability;
using engine::Permission;
using engine::SystemInfo;

class DeviceTest : public ::testing::Test {
protected:
    // Without this, a model name, permission or clock set by one test would still be in force in
    // the next.
    void TearDown() override {
        engine::ResetDevice();
        engine::Clock::Set(nullptr);
    }
};

// How the haptics read the API level: the three characters after the first '-', blanks allowed around.
int ApiLevelFrom(const std::string& os) {
    // In a text ending in "API-25 (...)" the three characters are "25 " and stoi stops at the
    // blank, giving 25. Without a dash the result is -1; without a number after it, stoi throws.
    const size_t dash = os.find('-');
    if (dash == std::string::npos) return -1;
    return std::stoi(os.substr(dash + 1, 3));
}

TEST_F(DeviceTest, DefaultsPoseAsAnAndroidPhone) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Android OS ", 0), 0u);
    EXPECT_EQ(ApiLevelFrom(SystemInfo::operatingSystem()), SystemInfo::kDefaultApiLevel);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::graphicsDeviceName().empty());
    EXPECT_EQ(SystemInfo::deviceType(), engine::DeviceType::Handheld);
    EXPECT_TRUE(SystemInfo::supportsVibration());
    EXPECT_FLOAT_EQ(SystemInfo::batteryLevel(), 1.0f);
    EXPECT_GT(SystemInfo::processorCount(), 0);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    // The device id looks like the phone's: 32 lower-case hexadecimal digits.
    const std::string& id = SystemInfo::deviceUniqueIdentifier();
    // An assertion that ends the test, as checking the digits of an id of the wrong length would
    // say little.
    ASSERT_EQ(id.size(), 32u);
    // The cast is needed because the character functions are undefined for negative char values.
    for (char c : id)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) &&
                    !std::isupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, OverridesHoldUntilReset) {
    // The values differ from the defaults checked above, so both the override and the later reset
    // can be seen.
    SystemInfo::SetDeviceModel("Test Phone X");
    SystemInfo::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
    SystemInfo::SetBatteryLevel(0.25f);
    SystemInfo::SetBatteryStatus(engine::BatteryStatus::Charging);
    SystemInfo::SetSupportsVibration(false);
    Network::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(SystemInfo::deviceModel(), "Test Phone X");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    EXPECT_FLOAT_EQ(SystemInfo::batteryLevel(), 0.25f);
    EXPECT_EQ(SystemInfo::batteryStatus(), engine::BatteryStatus::Charging);
    EXPECT_FALSE(SystemInfo::supportsVibration());
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    engine::ResetDevice();
    // The default name is not fixed by these tests, so it is enough that the override is gone.
    EXPECT_NE(SystemInfo::deviceModel(), "Test Phone X");
    EXPECT_TRUE(SystemInfo::supportsVibration());
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, AndroidVersionTextCarriesTheApiLevelAfterTheFirstDash) {
    for (int level : {25, 26, 33}) {
        // The version text has no dash of its own; one there would come before the API level and
        // be read instead.
        SystemInfo::SetAndroidVersion("x", level);
        EXPECT_EQ(ApiLevelFrom(SystemInfo::operatingSystem()), level) << SystemInfo::operatingSystem();
    }
    SystemInfo::SetAndroidVersion("7.1.2", 25);
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 7.1.2 / API-25 (arclane)");
}

TEST_F(DeviceTest, UptimeFollowsTheEngineClock) {
    auto clock = std::make_shared<engine::ManualClock>(0, 0, 90'999);
    engine::Clock::Set(clock);
    EXPECT_EQ(SystemInfo::UptimeMilliseconds(), 90'999);
    // One millisecond is enough to show, so uptime is read from the clock at each call and not
    // rounded to seconds.
    clock->AdvanceMilliseconds(1);
    EXPECT_EQ(SystemInfo::UptimeMilliseconds(), 91'000);
}

TEST_F(DeviceTest, StandardOffsetIsInjectedWithTheClockAndIgnoresDaylightSaving) {
    // A zone at +1 h standard time, in summer time (+2 h).
    auto clock = std::make_shared<engine::ManualClock>(0, 120, 0);
    engine::Clock::Set(clock);
    // The clock holds minutes and the result is in seconds: 120 minutes give 7200.
    EXPECT_EQ(SystemInfo::StandardUtcOffsetSeconds(), 7200) << "without a standard offset the local one";
    clock->SetStandardOffsetMinutes(60);
    EXPECT_EQ(SystemInfo::StandardUtcOffsetSeconds(), 3600);
    clock->SetStandardOffsetMinutes(-570);  // Marquesas, half an hour off
    // -570 minutes are -9.5 hours, or -34200 seconds, so the half hour and the sign both survive.
    EXPECT_EQ(SystemInfo::StandardUtcOffsetSeconds(), -34200);
}

TEST_F(DeviceTest, PermissionsAreRefusedUntilGrantedOrAllowed) {
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::FineLocation));

    // The answer has to be set before the request. The location permission has none set and is
    // granted when asked for.
    Permission::SetRequestAnswer("android.permission.READ_PHONE_STATE", false);
    Permission::RequestUserPermissions({Permission::FineLocation, "android.permission.READ_PHONE_STATE"});
    // Spelled out rather than taken from the constant, which checks the constant's text as well.
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission("android.permission.ACCESS_FINE_LOCATION"));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission("android.permission.READ_PHONE_STATE"));
    // Refused requests are recorded too, in the order they were asked.
    EXPECT_EQ(Permission::Requests(), (std::vector<std::string>{"android.permission.ACCESS_FINE_LOCATION",
                                                                "android.permission.READ_PHONE_STATE"}));

    // A refused request does not take back a grant; the settings switch can.
    Permission::SetRequestAnswer(Permission::FineLocation, false);
    Permission::RequestUserPermission(Permission::FineLocation);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::FineLocation));
    // Sets the state directly, without a request, and so can withdraw a grant.
    Permission::SetGranted(Permission::FineLocation, false);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::FineLocation));
}

}  // namespace
