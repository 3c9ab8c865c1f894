/*
 * Lets the fixture's gun fire over stepped frames, then checks how bullets are removed, cleared
 * and paused. The tests act through the bullet manager, the object proxy or the updaters and read
 * back which bullets are still live. Bullets are held by pointer, so one can still be asked
 * whether it was released after it has left the live list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ManagerTestSupport.h"
#include "battle/actors/BulletManager.h"

namespace actors_test {
namespace {

class BulletManagerTest : public ManagerTest {
protected:
    // `count` still bullets of the shooter's gun; at the shortest delay they leave every second frame.
    std::vector<BattleBulletBase*> Fire(int32_t count) {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletNum = count;
        p.m_bulletSpeed = 0.0f;
        p.m_betweenDelay = 0.0f;
        Arm();
        gun->StartShotRoutine();
        // Two frames per shot, so four bullets take 8 steps. With zero speed they stay put until a
        // test places them by hand.
        Step(2 * count);
        return Live();
    }
};

TEST_F(BulletManagerTest, ClearingARadiusTakesTheBulletsWithinItEdgeIncluded) {
    std::vector<BattleBulletBase*> b = Fire(4);
    ASSERT_EQ(b.size(), 4u);
    // Distances from the origin are 0, 2, 2.01 and 0.001, so each radius below has one bullet
    // exactly on its edge and one just outside.
    b[0]->transformCache()->SetPosition({0.0f, 0.0f, 0.0f});
    b[1]->transformCache()->SetPosition({2.0f, 0.0f, 0.0f});
    b[2]->transformCache()->SetPosition({0.0f, 0.0f, -2.01f});
    b[3]->transformCache()->SetPosition({0.0f, 0.0f, 0.001f});
    bulletMgr->ClearBullets(engine::Vector3::zero(), 0.0f);
    EXPECT_EQ(Live(), (std::vector<BattleBulletBase*>{b[1], b[2], b[3]}));
    bulletMgr->ClearBullets(engine::Vector3::zero(), 2.0f);
    EXPECT_EQ(Live(), (std::vector<BattleBulletBase*>{b[2]}));
    EXPECT_TRUE(b[1]->isReleased());
}

TEST_F(BulletManagerTest, ARemovalAskedTwiceLeavesOneCloseEffect) {
    engine::GameObject* smoke = EffectTemplate("Smoke", 1.0f);
    std::vector<BattleBulletBase*> b = Fire(2);
    ASSERT_EQ(b.size(), 2u);
    auto* bullet = dynamic_cast<BattleBullet*>(b[0]);
    ASSERT_NE(bullet, nullptr);
    bullet->m_CloseEffectPrefab = smoke;
    objProxy->AddBullet(bullet);  // bullets register themselves: nothing to do
    objProxy->RemoveBullet(bullet);
    EXPECT_TRUE(bullet->removing());
    objProxy->RemoveBullet(bullet);
    // Centred on the bullet itself, this reaches it a third time while it is already being
    // removed; still only one smoke may appear.
    bulletMgr->ClearBullets(bullet->transformCache()->position(), 1.0f);
    EXPECT_EQ(ActiveEffects(smoke).size(), 1u);
    // At once, with no close effect of its own.
    bulletMgr->RemoveBullet(b[1], true);
    EXPECT_TRUE(b[1]->isReleased());
}

TEST_F(BulletManagerTest, ClearingTakesEveryBulletAtOnceAndForgetsTheTargets) {
    Fire(3);
    // Set both first, so that the null checks at the end show a reset and not a starting value.
    emittingUpdater->SetHomingEnemy(shooter);
    emittingUpdater->player = shooter;
    const std::vector<BattleBulletBase*> before = Live();
    ASSERT_EQ(before.size(), 3u);
    bulletMgr->Clear();
    EXPECT_TRUE(Live().empty());
    for (BattleBulletBase* b : before) EXPECT_TRUE(b->isReleased());
    EXPECT_EQ(emittingUpdater->GetHomingEnemy(), nullptr);
    EXPECT_EQ(emittingUpdater->player, nullptr);
}

TEST_F(BulletManagerTest, PausingHoldsBothUpdaters) {
    EXPECT_EQ(bulletMgr->bulletUpdater(), bulletUpdater);
    EXPECT_EQ(bulletMgr->emittingUpdater(), emittingUpdater);
    EmitterParams::Param& p = UseParam(10.0f);
    // Six bullets need about 12 frames, so after 4 the gun still has shots left. Without them the
    // count could not grow again after the pause.
    p.m_bulletNum = 6;
    p.m_bulletSpeed = 0.0f;
    p.m_betweenDelay = 0.0f;
    Arm();
    gun->StartShotRoutine();
    Step(4);
    const size_t shot = Live().size();
    bulletMgr->SetPause(true);
    EXPECT_TRUE(bulletUpdater->paused());
    Step(6);
    EXPECT_EQ(Live().size(), shot);
    bulletMgr->SetPause(false);
    EXPECT_FALSE(bulletUpdater->paused());
    Step(4);
    const size_t resumed = Live().size();
    EXPECT_GT(resumed, shot);

    // A battle without updaters: nothing to pause or clear, and the other battle's bullets stay.
    StageHost other{99};
    BulletManager* lone = Manager<BulletManager>("Lone");
    lone->Init(&other);
    EXPECT_EQ(lone->bulletUpdater(), nullptr);
    lone->SetPause(true);
    lone->Clear();
    lone->ClearBullets(engine::Vector3::zero(), 100.0f);
    EXPECT_EQ(Live().size(), resumed);
}

}  // namespace
}  // namespace actors_test
