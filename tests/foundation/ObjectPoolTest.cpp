/*
 * Exercises the object pool with shared pointers and plain integers. Counting factories show when
 * an item is built and when one is reused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/ObjectPool.h"

using Common::ObjectPool;

namespace {

struct Item {
    int id;
};

TEST(ObjectPoolTest, PreparesReusesAndGrows) {
    int made = 0;
    ObjectPool<std::shared_ptr<Item>> pool([&] { return std::make_shared<Item>(Item{made++}); }, 3);
    EXPECT_EQ(made, 3);
    std::vector<std::shared_ptr<Item>> got;
    // Three items are ready, so only the fourth Get runs the factory.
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
    // 7 was never handed out, so it is reported and not added to the free list.
    pool.Release(7);
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              (std::vector<std::string>{"这池子中不存在包含 7的容器！"}));

    pool.ReleaseToClear(a);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // The free list is empty here, so the factory supplies 101 while a is 100.
    EXPECT_NE(pool.Get(), a);    // the dropped item does not come back
    pool.ReleaseToClear(12345);  // not handed out: nothing

    pool.ReleaseAll();
    EXPECT_EQ(pool.UsedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST(ObjectPoolTest, CheckInitSizeTopsTheFreeListUp) {
    int made = 0;
    ObjectPool<int> pool([&] { return made++; }, 2);
    pool.Get();
    pool.Get();
    // Both prepared items are out, so two more are made. The second call finds two free and makes
    // none.
    pool.CheckInitSize();
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(made, 4);
    pool.CheckInitSize();
    EXPECT_EQ(made, 4);
}

}  // namespace
