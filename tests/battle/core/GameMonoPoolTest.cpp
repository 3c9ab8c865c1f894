#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RecordingProgress.h"
#include "battle/core/GameMonoPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

class TestPool : public GameMonoPool<ReusableMono, TestPool> {
    ENGINE_COMPONENT(TestPool)
};

using battle_test::RecordingProgress;

class GameMonoPoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = engine::GameObject::Create("Pool")->AddComponent<TestPool>();
        prefab = engine::GameObject::CreateTemplate("Shot");
        prefab->AddComponent<ReusableMono>();
    }
    void Run(engine::Routine routine) {
        engine::Coroutine c = pool->StartCoroutine(std::move(routine));
        for (int i = 0; i < 50 && c.IsRunning(); ++i) Step();
        ASSERT_FALSE(c.IsRunning());
    }
    int32_t SearchStart() const { return pool->FindPoolingParam(prefab)->m_searchStartIndex; }
    ReusableMono* Entry(size_t i) const { return pool->FindPoolingParam(prefab)->m_bulletList[i].get(); }

    TestPool* pool = nullptr;
    engine::GameObject* prefab = nullptr;
};

TEST_F(GameMonoPoolTest, HandOutScansBackwardFromBelowTheLastTakenAndWrapsToTheEnd) {
    pool->CreatePool(prefab, 3);
    ASSERT_EQ(pool->GetActiveObjectCount(prefab), 3);
    ReusableMono* e0 = Entry(0);
    ReusableMono* e1 = Entry(1);
    ReusableMono* e2 = Entry(2);
    EXPECT_EQ(pool->Get(prefab, {}, false), e2);
    EXPECT_EQ(SearchStart(), 1);
    EXPECT_EQ(pool->Get(prefab, {}, false), e1);
    pool->Release(e2, false);
    // Below the remembered index first, then the wrap to the end of the list.
    EXPECT_EQ(pool->Get(prefab, {}, false), e0);
    EXPECT_EQ(SearchStart(), -1);
    EXPECT_EQ(pool->Get(prefab, {}, false), e2);
    EXPECT_EQ(SearchStart(), 1);
    // Nothing free: a new object joins the list and becomes the search start.
    ReusableMono* made = pool->Get(prefab, {}, false);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 4);
    EXPECT_EQ(Entry(3), made);
    EXPECT_EQ(SearchStart(), 3);
    EXPECT_FALSE(made->isReleased());
    EXPECT_EQ(pool->GetActiveObjectList(prefab).size(), 4u);
}

TEST_F(GameMonoPoolTest, ForcedInstantiationAlwaysAddsAndReleaseParksUnderThePool) {
    pool->CreatePool(prefab, 2);
    ReusableMono* forced = pool->Get(prefab, engine::Vector3(1, 2, 3), true);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 3);
    EXPECT_EQ(forced->transform()->position(), engine::Vector3(1, 2, 3));
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    forced->transform()->SetParent(elsewhere->transform(), true);
    pool->Release(forced, false);
    EXPECT_TRUE(forced->isReleased());
    EXPECT_EQ(forced->transform()->parent(), pool->transform());
    EXPECT_EQ(forced->transform()->position(), kPoolParkingPosition);
    EXPECT_TRUE(forced->gameObject()->activeSelf());
}

TEST_F(GameMonoPoolTest, ADestroyedEntryIsCountedUntilAHandOutPurgesIt) {
    pool->CreatePool(prefab, 2);
    ReusableMono* first = pool->Get(prefab, {}, false);
    pool->Release(first, true);
    Step();  // the destruction takes effect at the end of the frame
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 2);
    EXPECT_TRUE(pool->GetActiveObjectList(prefab).empty());
    pool->ReleaseAll(false);  // skips the dead entry
    // The scan starts below the dead entry, so it stays for now...
    ReusableMono* e0 = pool->Get(prefab, {}, false);
    ASSERT_NE(e0, nullptr);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 2);
    // ...until a scan meets it: purged, and a new object takes its place.
    ReusableMono* made = pool->Get(prefab, {}, false);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, e0);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 2);
    EXPECT_EQ(Entry(0), e0);
    EXPECT_EQ(Entry(1), made);
}

TEST_F(GameMonoPoolTest, PrePoolingReportsAfterEachFullBatch) {
    std::vector<PoolableItem> items(5);
    for (PoolableItem& item : items) {
        item.m_prefab = prefab;
        item.m_initialPoolNum = 1;
    }
    RecordingProgress progress;
    Run(pool->CreatePoolsAsync(items, 2, &progress, 3));
    ASSERT_EQ(progress.reports.size(), 2u);
    EXPECT_FLOAT_EQ(progress.reports[0].value, 0.4f);
    EXPECT_FLOAT_EQ(progress.reports[1].value, 0.8f);
    EXPECT_EQ(progress.reports[1].segment, 3);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 5);

    RecordingProgress removal;
    Run(pool->RemovePoolsAsync({}, 1, &removal, 2));
    ASSERT_EQ(removal.reports.size(), 1u);
    EXPECT_FLOAT_EQ(removal.reports[0].value, 1.0f);
    Run(pool->RemovePoolsAsync({engine::Ptr<engine::GameObject>(prefab)}, 1, &removal, 2));
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 0);
    Run(pool->CreatePoolsAsync({}, 1, &progress, 3));
    EXPECT_EQ(progress.reports.size(), 2u);  // nothing to pre-pool, nothing reported
}

TEST_F(GameMonoPoolTest, TheAuthoredPrePoolListSkipsARepeatedTemplateAndPrintsItsCounts) {
    EXPECT_EQ(pool->initializeItemList(), nullptr);
    pool->AddToInitializePool(prefab, 3);
    pool->AddToInitializePool(prefab, 7);
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "Shot is Already exist, skip add!"));
    ASSERT_EQ(pool->initializeItemList()->size(), 1u);
    Run(pool->InitAsync(1, nullptr, 0));
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 3);
    pool->PrintPoolDataCount();
    EXPECT_TRUE(log().Contains("Prefab name:Shot, count:3"));
}

// The hand-out as a visit of every entry, in the pool's order, kept beside the pool to hold it to the same
// picks whatever mix of hand-outs, releases and destructions comes.
struct EveryEntryScan {
    std::vector<engine::Ptr<ReusableMono>> list;
    int32_t start = 0;

    ReusableMono* TryTake(int32_t i) {
        ReusableMono* entry = list[static_cast<size_t>(i)].get();
        if (entry == nullptr || !engine::IsAlive(entry->gameObject())) {
            list.erase(list.begin() + i);
            return nullptr;
        }
        if (!entry->isReleased()) return nullptr;
        start = i - 1;
        return entry;
    }
    // What the pool should hand out; none means a new object.
    ReusableMono* Pick() {
        ReusableMono* taken = nullptr;
        if (list.empty()) return nullptr;
        int32_t from = start;
        if (from < 0 || from >= static_cast<int32_t>(list.size())) start = from = static_cast<int32_t>(list.size()) - 1;
        for (int32_t i = from; i >= 0 && taken == nullptr; --i) taken = TryTake(i);
        for (int32_t i = static_cast<int32_t>(list.size()) - 1; taken == nullptr && i > start; --i) {
            if (i >= static_cast<int32_t>(list.size())) continue;
            taken = TryTake(i);
        }
        return taken;
    }
    void Made(ReusableMono* made) {
        list.emplace_back(made);
        start = static_cast<int32_t>(list.size()) - 1;
    }
};

class GameMonoPoolPickTest : public GameMonoPoolTest, public ::testing::WithParamInterface<bool> {};

// The look-up skips the entries it knows to be handed out; the picks, the purges of dead entries and the
// remembered index must stay those of a visit of every entry. An inactive pool's objects never wake and so
// are never told of their destruction, which the look-up must not trust.
TEST_P(GameMonoPoolPickTest, HandsOutWhatAVisitOfEveryEntryWould) {
    const bool poolActive = GetParam();
    pool->gameObject()->SetActive(poolActive);
    std::mt19937 rng(55);
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    EveryEntryScan model;
    pool->CreatePool(prefab, 40);
    for (int32_t i = 0; i < pool->GetActiveObjectCount(prefab); ++i) model.list.emplace_back(Entry(i));
    model.start = SearchStart();
    int news = 0;
    int purges = 0;
    for (int op = 0; op < 3000; ++op) {
        const int32_t count = pool->GetActiveObjectCount(prefab);
        ReusableMono* any = count > 0 ? Entry(static_cast<size_t>(roll(count))) : nullptr;
        const int kind = roll(20);
        if (kind < 9) {
            const size_t before = model.list.size();
            ReusableMono* expected = model.Pick();
            purges += static_cast<int>(before > model.list.size());
            ReusableMono* got = pool->Get(prefab, {}, false);
            ASSERT_NE(got, nullptr);
            if (expected == nullptr) {
                model.Made(got);
                ++news;
            } else {
                ASSERT_EQ(got, expected) << "at operation " << op;
            }
            ASSERT_EQ(SearchStart(), model.start) << "at operation " << op;
            ASSERT_EQ(pool->GetActiveObjectCount(prefab), static_cast<int32_t>(model.list.size())) << "at operation " << op;
        } else if (kind < 15) {
            if (any != nullptr && !any->isReleased()) pool->Release(any, false);
        } else if (kind < 16) {
            // Released by its own code, not through the pool.
            if (any != nullptr && !any->isReleased()) any->OnRelease();
        } else if (kind < 17) {
            // Taken back into play by its own code.
            if (any != nullptr && any->isReleased()) any->OnRetrieve();
        } else if (kind < 18) {
            if (any != nullptr && count > 20) engine::Object::DestroyImmediate(any->gameObject());
        } else if (kind < 19) {
            if (any != nullptr && count > 20) {
                pool->Release(any, true);
                Step();
            }
        } else {
            Step();
        }
    }
    // The mix reached both a full pool and dead entries met by the scan.
    EXPECT_GT(news, 10);
    EXPECT_GT(purges, 10);
}

INSTANTIATE_TEST_SUITE_P(ActiveAndInactivePool, GameMonoPoolPickTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Active") : std::string("Inactive");
                         });

TEST_F(GameMonoPoolTest, ANoneTemplateGivesNone) {
    EXPECT_EQ(pool->Get(nullptr, {}, false), nullptr);
    pool->CreatePool(nullptr, 3);
    EXPECT_EQ(pool->GetActiveObjectCount(nullptr), 0);
    pool->Release(nullptr, false);
}

}  // namespace
