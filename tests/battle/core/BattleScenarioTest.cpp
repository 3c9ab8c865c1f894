#include <gtest/gtest.h>

#include <vector>

#include "BulletTestSupport.h"
#include "engine/core/Instantiate.h"

namespace battle_test {
namespace {

// The sample enemy from content, hosted by the test doubles: its guns play the sample patterns on the shot
// timer, the bullets travel, leave the view, and hit a target part below it.
class BattleScenarioTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        engine::Random::InitState(5);
        auto* prefab = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleUnits/SampleEnemy");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* go = engine::Instantiate(prefab);
        go->transform()->SetPosition({0.0f, 0.0f, 7.0f});
        enemy = go->GetComponent<BattleUnit>();
        ASSERT_NE(enemy, nullptr);
        enemy->SetPoolCoreId(kBattleId);
        enemy->Init(&proxy, &manager, &objects, nullptr);
        enemy->InitProperties(BattleObjectId(1, 2, -1, -1), BattleObjectNodePath::Root(), 1,
                              BattleUnitProperty(1, 0, false));
        for (const auto& part : enemy->entities())
            for (int32_t i = 0; part->HasEmittingSys(i); ++i)
                if (auto* sys = dynamic_cast<EmittingSystem*>(part->GetEmittingSys(i)))
                    systems.push_back(sys);
        target = MakeTarget({0.0f, 0.0f, -3.0f});
        target->entity->transform()->parent()->SetLocalScale({1.0f, 1.0f, 1.0f});
        target->entity->GetComponent<engine::BoxCollider>()->SetSize({10.0f, 2.0f, 0.6f});
    }

    BattleUnit* enemy = nullptr;
    std::vector<EmittingSystem*> systems;
    HitTaker* target = nullptr;
};

TEST_F(BattleScenarioTest, PatternsFireBulletsTravelHitAndGoBackToTheirPools) {
    ASSERT_EQ(systems.size(), 3u);  // two guns on the body, the beam on the turret
    for (EmittingSystem* sys : systems) {
        EXPECT_TRUE(sys->inited());
        EXPECT_EQ(sys->emitters().size(), 1u);
    }
    EXPECT_EQ(emittingUpdater->activeEmittingSysCount(), 3);
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();

    const int64_t hp = target->entity->hp;
    int32_t peak = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        peak = std::max(peak, bulletUpdater->activeBulletCount());
    }
    EXPECT_GT(peak, 10);
    EXPECT_GT(target->hits, 5);
    // Each hit did the formula's floor of 1 (attack 1 against no defence).
    EXPECT_EQ(target->entity->hp, hp - target->hits);
    // Every bullet is either flying or back in the pool, and pooled objects are reused, not piled up.
    const size_t handedOut = bulletPool->GetActiveObjectList(bulletPool->GetPrefab("SampleBullet")).size() +
                             bulletPool->GetActiveObjectList(bulletPool->GetPrefab("SampleBeam")).size();
    EXPECT_EQ(handedOut, static_cast<size_t>(bulletUpdater->activeBulletCount()));
    const int32_t made = bulletPool->GetActiveObjectCount(std::string("SampleBullet")) +
                         bulletPool->GetActiveObjectCount(std::string("SampleBeam"));
    EXPECT_LE(made, peak + 8);
    for (const auto& b : bulletUpdater->activeBulletList()) {
        ASSERT_TRUE(b);
        const engine::Vector3 v = camera->WorldToViewportPoint(b->transformCache()->position());
        EXPECT_TRUE(v.x >= -0.1f && v.x < 1.1f && v.y >= -0.1f && v.y < 1.1f);
        EXPECT_LT(b->transformCache()->position().z, 8.5f);  // the enemy fires toward the bottom
    }
}

TEST_F(BattleScenarioTest, PausingTheTimerFreezesEveryBulletAndPattern) {
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();
    Step(90);
    std::vector<engine::Ptr<BattleBulletBase>> live = bulletUpdater->activeBulletList();
    ASSERT_FALSE(live.empty());
    std::vector<engine::Vector3> where;
    for (const auto& b : live) where.push_back(b->transformCache()->position());
    const int hits = target->hits;
    timer->Pause();
    Step(120);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), static_cast<int32_t>(live.size()));
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(live[i]->transformCache()->position(), where[i]);
    EXPECT_EQ(target->hits, hits);
    timer->Resume();
    Step(60);
    EXPECT_NE(bulletUpdater->activeBulletCount(), static_cast<int32_t>(live.size()));
}

}  // namespace
}  // namespace battle_test
