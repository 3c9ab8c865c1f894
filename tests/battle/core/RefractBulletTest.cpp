/*
 * Fires one refracting bullet from a gun and then moves it by hand along a leg between two parts
 * four units apart. The tests check the path, the end of a leg when its target dies, and a removal
 * that begins halfway. SetUp has to fire and catch the bullet first, since each test works on that
 * one instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BulletTestSupport.h"
#include "battle/core/RefractBullet.h"

namespace battle_test {
namespace {

class RefractBulletTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        // Both calls overwrite this pointer; the tests keep only the returned parts.
        BattleUnit* u = nullptr;
        from = MakeUnit("From", {0.0f, 0.0f, 0.0f}, &u, false);
        to = MakeUnit("To", {4.0f, 0.0f, 0.0f}, &u, false);
        from->CheckHP(true, false);
        to->CheckHP(true, false);
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletPrefab = bulletPool->GetPrefab("SampleRefractBullet");
        p.m_bulletNum = 1;
        p.m_bulletSpeed = 2.0f;
        Arm();
        // One step between start and stop is enough to put a bullet into play, and stopping keeps
        // later steps from adding more.
        gun->StartShotRoutine();
        Step();
        gun->StopShotRoutine();
        std::vector<BattleBulletBase*> live = Live();
        ASSERT_FALSE(live.empty());
        // The cast gives null if the prefab produced another bullet type, and the assertion then
        // ends SetUp.
        bullet = dynamic_cast<RefractBullet*>(live.back());
        ASSERT_NE(bullet, nullptr);
    }
    engine::Vector3 At() const { return bullet->transformCache()->position(); }
    BattleEntity* from = nullptr;
    BattleEntity* to = nullptr;
    RefractBullet* bullet = nullptr;
};

TEST_F(RefractBulletTest, ALegRunsStraightFromThePartHitToTheNextAtTheBulletsSpeed) {
    bullet->AddRefract(from, to, true);
    EXPECT_TRUE(bullet->refracting());
    EXPECT_EQ(bullet->refractedCount(), 1);
    EXPECT_EQ(bullet->lastRefractedEntity(), from);
    const float age = bullet->selfTimeCount();
    bullet->UpdateMove(0.5f);  // 1 unit of the 4
    EXPECT_NEAR(At().x, 1.0f, 1e-4f);
    EXPECT_NEAR(At().z, 0.0f, 1e-4f);
    EXPECT_NEAR(bullet->transformCache()->forward().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bullet->selfTimeCount(), age);  // no ageing while refracting
    // Ten seconds at speed 2 would cover 20 units, so the distance is capped at the leg's length
    // of 4.
    bullet->UpdateMove(10.0f);                      // it stops on the next part
    EXPECT_NEAR(At().x, 4.0f, 1e-4f);

    // The source dying keeps the leg starting where it last was; the target moving is followed.
    from->hp = 0;
    from->transform()->parent()->SetPosition({-5.0f, 0.0f, 0.0f});
    to->transform()->parent()->SetPosition({4.0f, 0.0f, 3.0f});
    to->isRun = true;
    to->UpdateState(0.0f);  // a running tick lets its plane position be computed again
    // No time passes, so the distance covered stays at 4 while the leg is now 5 long: 4/5 of (4,
    // 0, 3) is (3.2, 0, 2.4).
    bullet->UpdateMove(0.0f);
    // 4 of the 5 units from the source's last place (the origin) toward (4, 0, 3).
    EXPECT_NEAR(At().x, 3.2f, 0.01f);
    EXPECT_NEAR(At().z, 2.4f, 0.01f);
}

TEST_F(RefractBulletTest, ADeadTargetRemovesTheBulletAndAReleaseForgetsTheLegs) {
    bullet->AddRefract(from, to, true);
    to->hp = 0;
    // The dead target is noticed on the next move, which releases the bullet and empties its
    // refraction record in the same call.
    bullet->UpdateMove(0.1f);
    EXPECT_TRUE(bullet->isReleased());
    EXPECT_EQ(bullet->refractedCount(), 0);
    EXPECT_FALSE(bullet->refracting());
    EXPECT_TRUE(bullet->refractedEntities().empty());
    EXPECT_FALSE(bullet->HasRefracted());
}

TEST_F(RefractBulletTest, ARemovalBegunDuringALegStillFinishes) {
    bullet->AddRefract(from, to, true);
    // A close effect makes the removal take time, so the bullet is in its removing state rather
    // than released at once.
    bullet->m_CloseEffectPrefab = effectPool->GetPrefab("HitEffect");
    bullet->RemoveThis();
    ASSERT_TRUE(bullet->removing());
    // The limit of 60 steps gives the removal one second and keeps a stuck bullet from hanging the
    // test.
    for (int i = 0; i < 60 && !bullet->isReleased(); ++i) bullet->UpdateMove(1.0f / 60.0f);
    EXPECT_TRUE(bullet->isReleased());
    EXPECT_FALSE(bullet->refracting());
}

}  // namespace
}  // namespace battle_test
