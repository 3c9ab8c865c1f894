// This file is compiled as a release build compiles the developer tools' installer: without the switch
// that builds them in (the test program's build files keep it out of the combined units, so the switch
// stays off for this file alone).
#undef ARCLANE_DEVELOPER_BUILD
#define ARCLANE_DEVELOPER_BUILD 0
#include "ui/screens/shop/DeveloperToolTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(DeveloperToolsReleaseTest, AReleaseBuildRegistersNoDeveloperTool) {
    EXPECT_TRUE(InstallDeveloperToolTypes().empty());
}

}  // namespace
