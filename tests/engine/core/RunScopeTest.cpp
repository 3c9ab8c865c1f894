/*
 * Checks that state kept in statics and listed with RunScope is back at its start values for the
 * next engine, and that the after-test check reports what a test leaves set. Two variables shared
 * by the tests are tied to entries; the tests change them, build engines or call Clear, and read
 * them back.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RunScope.h"
#include "support/main/RunScopeCheck.h"

namespace {

using engine::RunScope;

// State of the kinds the game keeps in statics: a hook and a counter, each listed beside itself.
std::function<void(int)> g_hook;
int32_t g_counter = 7;
// Defined below the variables they refer to: statics in one source file are built top to bottom
// and destroyed in reverse, so neither entry outlives its variable.
const RunScope::Entry hookEntry = RunScope::Hook("RunScopeTest::hook", g_hook);
const RunScope::Entry counterEntry = RunScope::Value("RunScopeTest::counter", g_counter, 7);

bool Holding(const std::string& name) {
    const std::vector<std::string> names = RunScope::Holding();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(RunScopeTest, WhatOneEngineSetIsCleanInTheNext) {
    int calls = 0;
    {
        engine::Engine first;
        g_hook = [&calls](int n) { calls += n; };
        g_counter = 12;
        EXPECT_TRUE(Holding("RunScopeTest::hook"));
        EXPECT_TRUE(Holding("RunScopeTest::counter"));
    }
    engine::Engine second;
    EXPECT_FALSE(g_hook);
    EXPECT_EQ(g_counter, 7);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(RunScope::Holding().empty()) << RunScope::Holding().front();
    EXPECT_EQ(calls, 0);
}

TEST(RunScopeTest, AnEngineInsideAnotherLeavesTheOuterRunAlone) {
    engine::Engine outer;
    g_counter = 3;
    { engine::Engine inner; }
    EXPECT_EQ(g_counter, 3);
    // The inner engine left the 3 in place, so the start value named in the entry is put back by
    // hand.
    g_counter = 7;
}

TEST(RunScopeTest, AnEntryIsListedWhileItLivesAndAFailingResetSparesTheRest) {
    engine::LogCapture log(true);
    int resets = 0;
    {
        RunScope::Entry failing(
            "RunScopeTest::failing", [] { throw std::runtime_error("no way back"); }, [] { return false; });
        // The last callable returns false, yet Clear still runs the reset, and the throw from the
        // other entry does not stop it: resets ends at 1.
        RunScope::Entry counted(
            "RunScopeTest::counted", [&resets] { ++resets; }, [] { return false; });
        const std::vector<std::string> names = RunScope::Names();
        EXPECT_NE(std::find(names.begin(), names.end(), "RunScopeTest::failing"), names.end());
        RunScope::Clear();
    }
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Run state 'RunScopeTest::failing' failed to reset: no way back"));
    const std::vector<std::string> names = RunScope::Names();
    EXPECT_EQ(std::find(names.begin(), names.end(), "RunScopeTest::counted"), names.end());
}

// A free function working on a global, because EXPECT_NONFATAL_FAILURE cannot run a statement that
// uses the test's local variables.
void LeaveTheCounterSet() {
    g_counter = 99;
    testsupport::ExpectRunScopeClean();
}

TEST(RunScopeTest, TheAfterTestCheckFailsATestThatLeavesStateAndNamesTheEntry) {
    EXPECT_NONFATAL_FAILURE(LeaveTheCounterSet(), "Run state left behind by the test: RunScopeTest::counter");
    // The check clears what it found, so the next test starts clean.
    EXPECT_EQ(g_counter, 7);
}

TEST(RunScopeTest, TheCheckWaitsWhileAnEngineRuns) {
    engine::Engine running;
    g_counter = 5;
    // With an engine alive the check neither reports the 5 nor resets it.
    testsupport::ExpectRunScopeClean();
    EXPECT_EQ(g_counter, 5);
}

}  // namespace
