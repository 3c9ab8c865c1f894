#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RunScope.h"

namespace testsupport {

// A test without an engine is a run of its own: what it leaves goes when it ends.
class RunScopeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::RunScope::Clear(); }
};

// Fails the running test, naming each entry, when run state outlived the test (once no engine is left),
// then clears it so the next test starts clean. The test programs' main runs it after every test.
void ExpectRunScopeClean();

}  // namespace testsupport
