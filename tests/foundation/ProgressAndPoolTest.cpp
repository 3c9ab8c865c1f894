/*
 * Tests two independent helpers: a progress total built from weighted segments, and a pool that
 * hands out and takes back items. The progress tests register weights, report values and compare
 * the resulting mean. The pool tests count factory calls to tell new items from reused ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/ObjectPool.h"
#include "foundation/ProgressCollection.h"

using Common::ObjectPool;
using Common::ProgressCollection;

namespace {

// Each case uses a new collection, since the divisor is fixed by the first total asked for. With
// weights 1 and 3 and only the first segment done, the total is 1 / 4 = 0.25.
TEST(ProgressCollectionTest, WeightedMeanOfReportedSegments) {
    struct Case {
        const char* title;
        std::vector<std::pair<int32_t, float>> weights;
        std::vector<std::pair<int32_t, float>> progress;
        float expected;
    };
    const Case cases[] = {
        {"one of two", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}}, 0.25f},
        {"all done", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}, {2, 1.0f}}, 1.0f},
        {"unregistered report ignored", {{1, 1.0f}, {2, 3.0f}}, {{1, 1.0f}, {9, 1.0f}}, 0.25f},
        {"replaced weight", {{1, 5.0f}, {1, 1.0f}, {2, 1.0f}}, {{1, 1.0f}}, 0.5f},
        {"not clamped", {{1, 1.0f}}, {{1, 2.0f}}, 2.0f},
        {"nothing registered", {}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        ProgressCollection p;
        // Weights go in before progress, because a report for an unregistered segment is ignored.
        // Registering a segment again replaces its weight, so 5 then 1 counts as 1.
        for (auto [segment, weight] : c.weights) p.RegisterSegment(segment, weight);
        for (auto [segment, value] : c.progress) p.SetProgress(segment, value);
        EXPECT_FLOAT_EQ(p.GetTotalProgress(), c.expected) << c.title;
    }
}

TEST(ProgressCollectionTest, TheTotalWeightIsFixedByTheFirstCall) {
    ProgressCollection p;
    p.RegisterSegment(1, 1.0f);
    p.RegisterSegment(2, 3.0f);
    // This read looks idle but matters: it fixes the divisor at 1 + 3 = 4.
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.0f);
    p.RegisterSegment(3, 4.0f);
    p.SetProgress(3, 1.0f);
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 1.0f);  // 4 / the old total of 4

    // Clear keeps the divisor, as the loading screen re-registers the same weights.
    p.Clear();
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.0f);
    // The new weight of 2 is still divided by the old 4, which gives 0.5.
    p.RegisterSegment(1, 2.0f);
    p.SetProgress(1, 1.0f);
    EXPECT_FLOAT_EQ(p.GetTotalProgress(), 0.5f);

    // A first call with nothing registered fixes a total of 0, and the answer stays 0 instead of NaN.
    ProgressCollection empty;
    EXPECT_EQ(empty.GetTotalProgress(), 0.0f);
    // Registering later does not repair the total of 0, so even a finished segment leaves the
    // answer at 0.
    empty.RegisterSegment(1, 1.0f);
    empty.SetProgress(1, 1.0f);
    EXPECT_EQ(empty.GetTotalProgress(), 0.0f);
}

// The id records the order in which the factory made the items.
struct Item {
    int id;
};

TEST(ObjectPoolTest, PreparesReusesAndGrows) {
    int made = 0;
    ObjectPool<std::shared_ptr<Item>> pool([&] { return std::make_shared<Item>(Item{made++}); }, 3);
    EXPECT_EQ(made, 3);
    std::vector<std::shared_ptr<Item>> got;
    // Asks for one more than was prepared, so the factory runs a fourth time.
    for (int i = 0; i < 4; ++i) got.push_back(pool.Get());
    EXPECT_EQ(made, 4);
    EXPECT_EQ(got[0]->id, 0);  // free items are taken in order
    for (auto& item : got) pool.Release(item);
    EXPECT_EQ(pool.FreeCount(), 4u);
    EXPECT_EQ(pool.Get(), got[0]);  // released items queue up in the order they came back
}

TEST(ObjectPoolTest, ForeignItemsAreReportedAndClearedItemsDropped) {
    engine::LogCapture log;
    int made = 0;
    ObjectPool<int> pool([&] { return 100 + made++; }, 1);
    const int a = pool.Get();
    // An item the pool never handed out leads to a warning that contains its value.
    pool.Release(7);
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              (std::vector<std::string>{"这池子中不存在包含 7的容器！"}));

    pool.ReleaseToClear(a);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // With nothing free the factory makes 101, so the dropped 100 cannot come back.
    EXPECT_NE(pool.Get(), a);    // the dropped item does not come back
    pool.ReleaseToClear(12345);  // not handed out: nothing

    pool.ReleaseAll();
    EXPECT_EQ(pool.UsedCount(), 0u);
    // Only the second item returns. The dropped one no longer counts as used or free.
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST(ObjectPoolTest, CheckInitSizeTopsTheFreeListUp) {
    int made = 0;
    ObjectPool<int> pool([&] { return made++; }, 2);
    pool.Get();
    pool.Get();
    // The free list is filled back to the initial size of 2 even though two items are still out,
    // so four exist in all.
    pool.CheckInitSize();
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(made, 4);
    pool.CheckInitSize();
    EXPECT_EQ(made, 4);
}

}  // namespace
