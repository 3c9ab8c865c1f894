#include <gtest/gtest.h>

#include "foundation/LogIds.h"
#include "support/main/RunScopeCheck.h"

namespace {

// The log level is a setting; what the test sets is cleared with the run's state after it.
class LogIdsTest : public testsupport::RunScopeTest {};

TEST_F(LogIdsTest, ShortAtTheDefaultLevelFullAtTheDebugLevel) {
    Settings::Set(LogIds::LogLevelSetting.name, std::string(LogIds::LogLevelSetting.defaultValue));
    EXPECT_EQ(LogIds::Shown("a1b2c3d4e5"), "a1b2…");
    EXPECT_EQ(LogIds::Shown("abcd"), "abcd");
    EXPECT_EQ(LogIds::Shown(""), "");
    Settings::Set(LogIds::LogLevelSetting.name, "debug");
    EXPECT_EQ(LogIds::Shown("a1b2c3d4e5"), "a1b2c3d4e5");
    Settings::Set(LogIds::LogLevelSetting.name, std::string(LogIds::LogLevelSetting.defaultValue));
    EXPECT_EQ(Settings::EnvironmentName(LogIds::LogLevelSetting.name), "ARCLANE_LOG_LEVEL");
}

}  // namespace
