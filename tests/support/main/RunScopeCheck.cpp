#include "support/main/RunScopeCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RunScope.h"

namespace testsupport {

void ExpectRunScopeClean() {
    // State held while an engine runs belongs to that run; the check waits for the run to end.
    if (engine::Engine::CurrentOrNull() != nullptr) return;
    std::vector<std::string> holding = engine::RunScope::Holding();
    if (holding.empty()) return;
    std::string names;
    for (const std::string& name : holding) names += (names.empty() ? "" : ", ") + name;
    ADD_FAILURE() << "Run state left behind by the test: " << names;
    engine::RunScope::Clear();
}

}  // namespace testsupport
