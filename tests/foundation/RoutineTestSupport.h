#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

// The engine fixture of the routine runners, with a routine that logs its start and end.
namespace foundation_test {

using engine::Routine;

class RoutineRunnersTest : public testsupport::EngineTest {
protected:
    // A routine that logs its start and end and lasts `seconds` of game time.
    Routine Timed(std::string name, float seconds) {
        calls_.push_back(name + " start@" + std::to_string(engine::Time::frameCount()));
        co_yield engine::WaitForSeconds{seconds};
        calls_.push_back(name + " end");
    }
    std::vector<std::string> calls_;
};

}  // namespace foundation_test
