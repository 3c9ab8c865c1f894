/*
 * Checks that console lines carry their tag in brackets and reach the right log level.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "foundation/QuarnConsole.h"

namespace {

TEST(QuarnConsoleTest, WritesTaggedLines) {
    engine::LogCapture log;
    QuarnConsole::Log("net", "sent");
    QuarnConsole::LogError("globalevt", "failed");
    // Numbered placeholders are filled from the arguments after the pattern, and numbers and text
    // can be mixed.
    QuarnConsole::LogFormat("cfg", "{0} rows in {1}", 12, "stage");
    QuarnConsole::LogErrorFormat("cfg", "missing {0}", 7);
    EXPECT_EQ(log.Messages(engine::LogType::Log),
              (std::vector<std::string>{"[net]:sent", "[cfg]:12 rows in stage"}));
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"[globalevt]:failed", "[cfg]:missing 7"}));
}

}  // namespace
