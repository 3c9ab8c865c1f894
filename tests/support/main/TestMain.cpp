#include <gtest/gtest.h>

#include "support/main/RunScopeCheck.h"

namespace {

// After every test (its fixture already gone), nothing of its run may be left for the next one.
class RunScopeListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::ExpectRunScopeClean(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunScopeListener);
    return RUN_ALL_TESTS();
}
