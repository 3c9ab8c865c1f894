/*
 * Tests a progress total computed as the sum of weight times progress over the total weight. One
 * test runs a table of cases, the other shows that the first read fixes the divisor for the life
 * of the collection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/ProgressCollection.h"

using Common::ProgressCollection;

namespace {

TEST(ProgressCollectionTest, WeightedMeanOfReportedSegments) {
    struct Case {
        const char* title;
        std::vector<std::pair<int32_t, float>> weights;
        std::vector<std::pair<int32_t, float>> progress;
        float expected;
    };
    // In the replaced-weight case segment 1 ends at weight 1, so the total is 1 / 2 = 0.5.
    // Progress above 1 passes through unchanged.
    const Case cases[] = {
        {"one of two", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}}, 0.25f},
        {"all done", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}, {2, 1.0f}}, 1.0f},
        {"unregistered report ignored", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}, {9, 1.0f}}, 0.25f},
        {"replaced weight", {{1, 5.0f}, {1, 1.0f}, {2, 1.0f}}, {{1, 1.0f}}, 0.5f},
        {"not clamped", {{1, 1.0f}}, {{1, 2.0f}}, 2.0f},
        {"nothing registered", {}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        // A collection shared between cases would keep the first case's divisor.
        ProgressCollection p;
        for (auto [segment, weight] : c.weights) p.RegisterSegment(segment, weight);
        for (auto [segment, value] : c.progress) p.SetProgress(segment, value);
        EXPECT_FLOAT_EQ(p.GetTotalProgress(), c.expected) << c.title;
    }
}

TEST(ProgressCollectionTest, TheTotalWeightIsFixedByTheFirstCall) {
    ProgressCollection p;
    p.RegisterSegment(1, 1.0f);
    p.RegisterSegment(2, 3.0f);
    // Fixes the divisor at 4, so the segment registered next adds to the sum but not to the
    // divisor.
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.0f);
    p.RegisterSegment(3, 4.0f);
    p.SetProgress(3, 1.0f);
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 1.0f);  // 4 / the old total of 4

    // Clear keeps the divisor, as the loading screen re-registers the same weights.
    p.Clear();
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.0f);
    p.RegisterSegment(1, 2.0f);
    p.SetProgress(1, 1.0f);
    // 2 x 1 / 4: the weight is new, the divisor is the one from before Clear.
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.5f);

    // A first call with nothing registered fixes a total of 0, and the answer stays 0 instead of NaN.
    ProgressCollection empty;
    EXPECT_EQ(empty.GetTotalProgress(), 0.0f);
    empty.RegisterSegment(1, 1.0f);
    empty.SetProgress(1, 1.0f);
    EXPECT_EQ(empty.GetTotalProgress(), 0.0f);
}

}  // namespace
