#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BulletTestSupport.h"
#include "engine/render/LineRenderer.h"

namespace battle_test {
namespace {

class BulletUpdaterTest : public BulletBattleTest {
protected:
    // `count` still bullets of one burst; at the shortest delay they leave every second frame.
    std::vector<BattleBulletBase*> Fire(int32_t count, EmitterParams::Param** out = nullptr) {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletNum = count;
        p.m_bulletSpeed = 0.0f;
        p.m_betweenDelay = 0.0f;
        if (out != nullptr) *out = &p;
        return {};
    }
    void Run(int32_t frames) {
        Arm();
        gun->StartShotRoutine();
        Step(frames);
    }
};

TEST_F(BulletUpdaterTest, TheActiveAreaIsHalfOpen) {
    Fire(3);
    Run(6);
    bulletUpdater->m_bulletActiveRange = engine::Rect(0.0f, 0.0f, 0.5f, 1.0f);
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    live[0]->transformCache()->SetPosition({-5.0f, 0.0f, 0.0f});  // viewport x 0: on the left edge, inside
    live[1]->transformCache()->SetPosition({0.0f, 0.0f, 0.0f});  // viewport x 0.5: on the right edge, outside
    live[2]->transformCache()->SetPosition({-2.0f, 0.0f, -10.0f});  // viewport y 0: inside
    Step();
    std::vector<BattleBulletBase*> after = Live();
    EXPECT_EQ(after, (std::vector<BattleBulletBase*>{live[0], live[2]}));
    EXPECT_FALSE(live[1]->shooting());
    EXPECT_TRUE(live[1]->isReleased());
}

TEST_F(BulletUpdaterTest, IdsCountUpAndAddingTwiceIsRefused) {
    Fire(2);
    Run(4);
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->uniqueId, 1);
    EXPECT_EQ(live[1]->uniqueId, 2);
    bulletUpdater->AddBullet(live[0]);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 2);
    EXPECT_TRUE(log().Contains("This bullet is already added in m_bulletList."));
}

TEST_F(BulletUpdaterTest, AHandleKeptPastItsBulletsReleaseReadsAsNoneAfterReuse) {
    Fire(4);
    Run(2);
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_FALSE(live.empty());
    BattleBulletBase* first = live[0];
    const BulletHandle kept = first->handle();
    ASSERT_EQ(bulletUpdater->Resolve(kept), first);
    first->RemoveThisImmediate();
    EXPECT_EQ(bulletUpdater->Resolve(kept), nullptr);
    EXPECT_FALSE(first->handle());
    // The burst's next bullet takes the freed place (and the pool may hand out the same object): the old
    // name stays dead, the new one names the new bullet.
    Step(6);
    BattleBulletBase* again = nullptr;
    for (BattleBulletBase* b : Live())
        if (b->handle().index == kept.index) again = b;
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->handle(), kept);
    EXPECT_EQ(bulletUpdater->Resolve(kept), nullptr);
    EXPECT_EQ(bulletUpdater->Resolve(again->handle()), again);
}

TEST_F(BulletUpdaterTest, ProjectionOntoThePlaneAndWithoutIt) {
    const engine::Vector3 above{1.0f, 3.0f, 2.0f};
    const engine::Vector3 onPlane = bulletUpdater->GetPosInBulletPlane(above);
    EXPECT_NEAR(onPlane.y, 0.0f, 1e-4f);
    EXPECT_NEAR(onPlane.x, 1.0f, 1e-4f);  // an orthographic camera looks straight down
    bulletUpdater->SetBulletToPlane(false);
    EXPECT_EQ(bulletUpdater->GetPosInBulletPlane(above), above);
}

TEST_F(BulletUpdaterTest, ARemovedBulletSplitsAChainIntoTwoSegments) {
    EmitterParams::Param* p = nullptr;
    Fire(4, &p);
    p->m_linkBullets = true;
    engine::GameObject* line = engine::GameObject::Create("Line");
    line->AddComponent<engine::LineRenderer>();
    engine::GameObject* broken = engine::GameObject::Create("Broken");
    broken->AddComponent<engine::LineRenderer>();
    p->m_chainParam.m_linePrefab = line;
    p->m_chainParam.m_breakedLinePrefab = broken;
    Run(8);
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 4u);
    const BulletKey key(gun->emitters()[0]->id, 0, 0);
    const auto* renderers = bulletUpdater->ChainRenderers(key);
    ASSERT_NE(renderers, nullptr);
    ASSERT_EQ(renderers->size(), 1u);
    EXPECT_EQ((*renderers)[0]->positionCount(), 6);  // the emitter, four bullets and the cap

    live[2]->RemoveThisImmediate();
    Step();
    renderers = bulletUpdater->ChainRenderers(key);
    ASSERT_EQ(renderers->size(), 2u);
    // Newest first: the emitter, bullet 3 and the cap; then the segment after the gap, bullets 1 and 0.
    EXPECT_EQ((*renderers)[0]->positionCount(), 3);
    EXPECT_EQ((*renderers)[1]->positionCount(), 2);
    EXPECT_NE((*renderers)[1]->gameObject()->name().find("Broken"), std::string::npos);
    EXPECT_NE((*renderers)[0]->gameObject()->name().find("Line"), std::string::npos);
    const auto* slots = bulletUpdater->OrderedBullets(key);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->size(), 4u);  // the gap stays until it reaches an end

    // Once the whole chain is gone its key and lines go too.
    for (BattleBulletBase* b : Live()) b->RemoveThisImmediate();
    Step();
    EXPECT_EQ(bulletUpdater->OrderedBullets(key), nullptr);
    EXPECT_EQ(bulletUpdater->ChainRenderers(key), nullptr);
}

// A chain's renderers outlive it: the next chain draws with them instead of making new ones.
TEST_F(BulletUpdaterTest, TheNextChainDrawsWithTheRenderersOfAFinishedOne) {
    EmitterParams::Param* p = nullptr;
    Fire(2, &p);
    preset.m_emitterQueues[0].m_afterDelay = 0.2f;
    p->m_linkBullets = true;
    engine::GameObject* line = engine::GameObject::Create("Line");
    line->AddComponent<engine::LineRenderer>();
    p->m_chainParam.m_linePrefab = line;
    Run(4);
    const int32_t emitter = gun->emitters()[0]->id;
    const auto* first = bulletUpdater->ChainRenderers(BulletKey(emitter, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 1u);
    engine::LineRenderer* drawn = (*first)[0];
    for (BattleBulletBase* b : Live()) b->RemoveThisImmediate();
    Step();
    ASSERT_EQ(bulletUpdater->ChainRenderers(BulletKey(emitter, 0, 0)), nullptr);
    EXPECT_EQ(drawn->positionCount(), 0);
    const std::vector<engine::LineRenderer*>* next = nullptr;
    for (int i = 0; i < 60 && next == nullptr; ++i) {
        Step();
        next = bulletUpdater->ChainRenderers(BulletKey(emitter, 0, 1));
    }
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->size(), 1u);
    EXPECT_EQ((*next)[0], drawn);
    Step(2);
    EXPECT_GT(drawn->positionCount(), 2);
}

TEST_F(BulletUpdaterTest, ABeamFollowsItsEmitterUntilItsHeadHasTravelledItsLength) {
    EmitterParams::Param* p = nullptr;
    Fire(3, &p);
    p->m_bulletPrefab = bulletPool->GetPrefab("SampleBeam");
    p->m_bulletSpeed = 8.0f;
    p->m_betweenDelay = 0.05f;
    p->m_useRestriction = true;
    p->m_restrictionParam.m_allInLine = true;
    Run(2);
    engine::Transform* shooterRoot = shooterUnit->transform();
    shooterRoot->SetPosition(shooterRoot->position() + engine::Vector3(1.0f, 0.0f, 0.0f));
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_FALSE(live.empty());
    EXPECT_TRUE(live[0]->inLine);
    EXPECT_NEAR(live[0]->transformCache()->position().x, 1.0f, 0.1f);  // still growing: follows
    Step(20);  // every bullet has travelled past its length 1
    live = Live();
    ASSERT_EQ(live.size(), 3u);
    std::vector<float> xs;
    for (BattleBulletBase* b : live) xs.push_back(b->transformCache()->position().x);
    shooterRoot->SetPosition(shooterRoot->position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    Step();
    for (size_t i = 0; i < live.size(); ++i) {
        // The emitter moved 2 to the side; the bullets only go on along the frozen line.
        EXPECT_NEAR(live[i]->transformCache()->position().x, xs[i], 0.1f);
        EXPECT_FLOAT_EQ(live[i]->length(), 1.0f);
    }
}

}  // namespace
}  // namespace battle_test
