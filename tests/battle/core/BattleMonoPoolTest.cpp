/*
 * Exercises the pools through the effect pool and the sample asset sets from content. A set
 * describes the poolable prefabs by name, InitAssetSet hands it to the pool, and registration has
 * to come before GetByName can hand out a copy. Pre-pooling and removal are coroutines, which the
 * fixture drives to their end. Lookups that fail are expected to return null or -1, and some also
 * leave a red message in the log.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"

namespace battle_test {
namespace {

class BattleMonoPoolTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        pool = engine::GameObject::Create("Effects")->AddComponent<EffectPool>();
        set = engine::AssetCatalog::LoadAsset<EffectAssetSet>("BattleAssetSet/EffectAssetSet");
        // A fatal failure here also makes the framework skip the test body, so no test runs with a
        // null set.
        ASSERT_NE(set, nullptr);
        pool->InitAssetSet(set);
    }
    // Steps until the routine ends, at most 50 times, so a routine that never finishes fails the
    // test instead of hanging it. The assertion leaves only this helper; the calling test carries
    // on.
    void Run(engine::Routine routine) {
        engine::Coroutine c = pool->StartCoroutine(std::move(routine));
        for (int i = 0; i < 50 && c.IsRunning(); ++i) Step();
        ASSERT_FALSE(c.IsRunning());
    }
    EffectPool* pool = nullptr;
    EffectAssetSet* set = nullptr;
};

TEST_F(BattleMonoPoolTest, TemplatesRegisterByNameFromThePoolsFolder) {
    EXPECT_EQ(pool->CombinePrefabPath("HitEffect"), "Effect/HitEffect");
    EXPECT_FALSE(pool->HasRegisteredPrefab("HitEffect"));
    EXPECT_EQ(pool->GetByName("HitEffect"), nullptr);
    EXPECT_TRUE(log().Contains("<color=red>Prefab not register, resName=HitEffect</color>"));
    pool->RegisterPrefabs({"HitEffect", "FireEffect"});
    EXPECT_TRUE(pool->HasRegisteredPrefab("HitEffect"));
    BattleEffect* hit = pool->GetByName("HitEffect");
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->m_Duration, 0.5f);
    // The copy just handed out counts here; in the next test the pre-pooled copies count as well.
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("HitEffect")), 1);
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("Unknown")), 0);
    pool->UnregisterPrefab("FireEffect");
    EXPECT_FALSE(pool->HasRegisteredPrefab("FireEffect"));
}

TEST_F(BattleMonoPoolTest, NamedPrePoolingMakesTheFullInitialCountUnlessMoreArePooled) {
    pool->RegisterAllPrefabs();
    // The rule compares with the record's initial count of 4 and then adds all or nothing: 0
    // pooled gives 4, 4 pooled is not more than 4 and gives 8, 8 pooled is more and stays at 8. It
    // does not top up to the initial count, so a repeated call can double the pool.
    Run(pool->CreateObjectsPool({"HitEffect"}, nullptr, 0));
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("HitEffect")), 4);
    // Four pooled, initial count four: four more.
    Run(pool->CreateObjectsPool({"HitEffect"}, nullptr, 0));
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("HitEffect")), 8);
    // Eight pooled: none.
    Run(pool->CreateObjectsPool({"HitEffect"}, nullptr, 0));
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("HitEffect")), 8);
    // A name the set does not know is logged and left out.
    Run(pool->CreateObjectsPool({"Nothing"}, nullptr, 0));
    EXPECT_TRUE(log().Contains("<color=red>Effect prefab Nothing not register.</color>"));
    // Removal takes all 8 copies, not just one batch of 4.
    Run(pool->RemoveObjectsPool({"HitEffect"}, nullptr, 0));
    Step();
    EXPECT_EQ(pool->GetActiveObjectCount(std::string("HitEffect")), 0);
}

TEST_F(BattleMonoPoolTest, AssetSetsFindRecordsByNameAndRefuseOutOfRangeIndices) {
    // These counts and indices mirror the content asset, so adding or reordering records there
    // means changing them here. With 15 records the valid indices are 0 to 14.
    EXPECT_EQ(set->assetCount(), 15);
    EXPECT_EQ(set->AssetIndexOf("FireEffect"), 1);
    EXPECT_EQ(set->AssetIndexOf("Nothing"), -1);
    ASSERT_NE(set->GetAsset(0), nullptr);
    EXPECT_EQ(set->GetAsset(0)->Name(), "HitEffect");
    EXPECT_EQ(set->GetAsset(0)->InitialPoolNum(), 4);
    EXPECT_EQ(set->GetAsset(15), nullptr);
    EXPECT_EQ(set->GetAsset(-1), nullptr);
    // Two records of one name: the first answers.
    EffectAssetSet twice;
    twice.m_EffectAssets.resize(2);
    twice.m_EffectAssets[0].name = twice.m_EffectAssets[1].name = "Same";
    // Only the second record gets a count, so the 0 read below shows that the first one answered.
    twice.m_EffectAssets[1].initialPoolNum = 9;
    EXPECT_EQ(twice.AssetIndexOf("Same"), 0);
    EXPECT_EQ(twice.GetPoolableAsset("Same")->InitialPoolNum(), 0);

    auto* units = engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet");
    ASSERT_NE(units, nullptr);
    // The unit and item sets miss in the same way, each with its own wording in the log.
    EXPECT_EQ(units->GetPoolableAsset("Boss"), nullptr);
    EXPECT_TRUE(log().Contains("<color=red>Battle unit prefab Boss not register.</color>"));
    ASSERT_EQ(units->unitAssets().size(), 8u);
    // Each record holds a list of id lists, and their lengths may differ: two ids in the first,
    // one in the second.
    EXPECT_EQ(units->unitAssets()[0].propertyIds[0].entityPropertyIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(units->unitAssets()[0].propertyIds[1].entityPropertyIds, (std::vector<int32_t>{2}));
    auto* items = engine::AssetCatalog::LoadAsset<ItemAssetSet>("BattleAssetSet/ItemAssetSet");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetPoolableAsset("Gem"), nullptr);
    EXPECT_TRUE(log().Contains("<color=red>Item prefab Gem not register.</color>"));
}

TEST_F(BattleMonoPoolTest, APoolWithoutAnAssetSetHandsOutNothing) {
    EffectPool* bare = engine::GameObject::Create("Bare")->AddComponent<EffectPool>();
    EXPECT_EQ(bare->GetPoolableAsset("HitEffect"), nullptr);
    // Without a set there is nothing to register, and the call has to return quietly.
    bare->RegisterAllPrefabs();
    EXPECT_FALSE(bare->HasRegisteredPrefab("HitEffect"));
}

}  // namespace
}  // namespace battle_test
