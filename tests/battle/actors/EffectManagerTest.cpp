/*
 * Steps the effect manager by hand and follows effects from the pool into its list and back again.
 * An effect that runs its full time is replaced by its close effect, while one removed early
 * leaves none. The ground root scrolls with the same update that ages the effects, and pausing
 * stops both.
 */
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "battle/actors/EffectManager.h"

namespace actors_test {
namespace {

class EffectManagerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // Smoke has to exist before spark, which takes it as its close effect. It lasts 1 s
        // against spark's 0.05 s, so it is still active when a test looks for it.
        smoke = EffectTemplate("Smoke", 1.0f);
        spark = EffectTemplate("Spark", 0.05f, smoke);
        plain = EffectTemplate("Plain", 0.05f);
        anchor = engine::GameObject::Create("Anchor")->transform();
        anchor->SetPosition({2.0f, 0.0f, 3.0f});
    }
    BattleEffect* Played(engine::GameObject* prefab) {
        BattleEffect* e = effectPool->Get(prefab, engine::Vector3::zero(), false);
        effectMgr->AddEffect(e);
        return e;
    }
    // Frames until the effect is no longer listed (at most 20).
    int RunOut(BattleEffect* e) {
        // The cap keeps an effect that never finishes from looping forever; the 20 returned then
        // fails the caller's upper bound.
        int frames = 0;
        while (effectMgr->Contains(e) && frames < 20) {
            effectMgr->UpdateState(kFrame, 0.0f);
            ++frames;
        }
        return frames;
    }

    engine::GameObject* smoke = nullptr;
    engine::GameObject* spark = nullptr;
    engine::GameObject* plain = nullptr;
    engine::Transform* anchor = nullptr;
};

TEST_F(EffectManagerTest, AFinishedEffectLeavesItsCloseEffectInItsPlaceAndGoesBackToThePool) {
    BattleEffect* e = Played(spark);
    e->transform()->SetParent(anchor, false);
    // Local (1, 0, 0) under the anchor at (2, 0, 3) gives world (3, 0, 3), the place where the
    // close effect is expected.
    e->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(effectMgr->Contains(e));
    const int frames = RunOut(e);
    EXPECT_GE(frames, 3);  // 0.05 s, give or take the float sum of the frames
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(e->isReleased());
    EXPECT_FALSE(e->isFinished());  // cleared for its next use
    const std::vector<BattleEffect*> closes = ActiveEffects(smoke);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]->transform()->parent(), anchor);
    EXPECT_EQ(closes[0]->transform()->position(), engine::Vector3(3.0f, 0.0f, 3.0f));
    EXPECT_TRUE(effectMgr->Contains(closes[0]));
    // Still zero: the close effect joined the list during the last update but was not stepped in
    // it.
    EXPECT_EQ(closes[0]->timer(), 0.0f);
    EXPECT_EQ(effectMgr->curEffectList(), (std::vector<BattleEffect*>{closes[0]}));

    // Already gone: nothing, and no second close effect.
    effectMgr->RemoveEffect(e);
    objProxy->RemoveEffect(e);
    EXPECT_EQ(ActiveEffects(smoke).size(), 1u);
}

TEST_F(EffectManagerTest, NoCloseEffectForAnEffectTakenOffEarlyOrOneWithoutATemplate) {
    BattleEffect* early = Played(spark);
    // One frame is less than the 0.05 s spark needs, so it is removed unfinished.
    effectMgr->UpdateState(kFrame, 0.0f);
    objProxy->RemoveEffect(early);
    EXPECT_TRUE(early->isReleased());
    BattleEffect* bare = Played(plain);
    RunOut(bare);
    EXPECT_TRUE(bare->isReleased());
    EXPECT_TRUE(ActiveEffects(smoke).empty());
    EXPECT_TRUE(effectMgr->curEffectList().empty());
}

TEST_F(EffectManagerTest, WhilePausedNothingStepsAndGroundEffectsDoNotScroll) {
    BattleEffect* e = Played(plain);
    effectMgr->SetPause(true);
    // One second would finish the 0.05 s effect and 5 would move the ground root, so either change
    // would show that the pause leaked.
    effectMgr->UpdateState(1.0f, 5.0f);
    EXPECT_EQ(e->timer(), 0.0f);
    EXPECT_TRUE(effectMgr->Contains(e));
    EXPECT_EQ(effectMgr->landRoot->localPosition(), engine::Vector3::zero());
    effectMgr->SetPause(false);
    effectMgr->UpdateState(kFrame, 5.0f);
    EXPECT_EQ(e->timer(), kFrame);
    // The second argument is a distance, not a speed: a single short frame moves the root the
    // whole 5 along negative z.
    EXPECT_EQ(effectMgr->landRoot->localPosition(), engine::Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(objProxy->GetEffectLandRoot(), effectMgr->landRoot.get());
}

TEST_F(EffectManagerTest, ClearingSendsEveryEffectBackWithTheCloseEffectsItSpawns) {
    effectMgr->transform()->SetPosition({0.0f, 0.0f, 7.0f});
    effectMgr->landRoot->SetLocalPosition({0.0f, 1.0f, -30.0f});
    BattleEffect* finished = Played(spark);
    // Stepping the effect directly, past the manager, leaves it finished but still listed. Clear
    // then meets an effect that is due a close effect, and that smoke has to go back as well.
    finished->UpdateState(1.0f);  // finished, not yet stepped off
    ASSERT_TRUE(finished->isFinished());
    BattleEffect* running = Played(plain);
    effectMgr->Clear();
    EXPECT_TRUE(effectMgr->curEffectList().empty());
    EXPECT_TRUE(finished->isReleased());
    EXPECT_TRUE(running->isReleased());
    EXPECT_TRUE(ActiveEffects(smoke).empty());
    EXPECT_EQ(effectMgr->landRoot->position(), engine::Vector3::zero());
}

}  // namespace
}  // namespace actors_test
