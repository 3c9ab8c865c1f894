#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"

namespace {

using engine::GUIUtility;

// A paste gives the last text copied; every copy is kept in order; the run's end empties the clipboard,
// so the next run starts with nothing copied.
TEST(ClipboardTest, APasteGivesTheLastCopyAndTheRunsEndEmptiesIt) {
    {
        auto run = std::make_unique<engine::Engine>();
        EXPECT_EQ(GUIUtility::systemCopyBuffer(), "");
        GUIUtility::SetSystemCopyBuffer("first");
        GUIUtility::SetSystemCopyBuffer("");
        GUIUtility::SetSystemCopyBuffer("P-0042");
        EXPECT_EQ(GUIUtility::systemCopyBuffer(), "P-0042");
        EXPECT_EQ(GUIUtility::copies(), (std::vector<std::string>{"first", "", "P-0042"}));
    }
    auto next = std::make_unique<engine::Engine>();
    EXPECT_EQ(GUIUtility::systemCopyBuffer(), "");
    EXPECT_TRUE(GUIUtility::copies().empty());
}

}  // namespace
