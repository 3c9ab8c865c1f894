/*
 * Checks that PilotRandom repeats its draws for an equal seed, keeps indices in range and never
 * touches the engine's global generator.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "pilot/PilotRandom.h"

TEST(PilotRandomTest, ASeedReplaysItsDrawsAndLeavesTheEnginesGeneratorAlone) {
    engine::Random::InitState(42);
    const engine::Random::State before = engine::Random::state();
    PilotRandom a(9), b(9), c(10);
    std::vector<uint32_t> da, db, dc;
    for (int i = 0; i < 8; ++i) {
        da.push_back(a.Next());
        db.push_back(b.Next());
        dc.push_back(c.Next());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    EXPECT_EQ(engine::Random::state(), before);
    PilotRandom d(3);
    for (int i = 0; i < 100; ++i) {
        const int32_t index = d.Index(5);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 5);
    }
    // An empty range yields 0 instead of dividing by zero, so callers must check for emptiness
    // before indexing.
    EXPECT_EQ(d.Index(0), 0);
}
