/*
 * Sets a manual clock to 90999 and checks that both uptime getters cut it to 90 whole seconds
 * instead of rounding up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/NativeDeviceInfo.h"

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, DeviceUptimeIsInWholeSeconds) {
    engine::Clock::Set(std::make_shared<engine::ManualClock>(0, 0, 90999));
    EXPECT_EQ(NativeDeviceInfo::GetElapsedRealtime(), 90);
    EXPECT_EQ(NativeDeviceInfo::GetUptimeInseconds(), 90);
}

}  // namespace
