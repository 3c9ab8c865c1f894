/*
 * Checks the battle clock: how long a frame counts under each time mode, how that ages bullets,
 * what a pause stops, and how updater pairs leave the timer. The timer turns each engine step into
 * a delta time and a count of 60ths of a second, which bullets and patterns advance by. The tests
 * step the engine with chosen frame lengths and compare the timer's or the bullets' counters
 * before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BulletTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace battle_test {
namespace {

class GameTimerTest : public BulletBattleTest {
protected:
    // Fills in the parameters before Arm, fires, and steps once so that the bullet exists. It
    // returns null unless exactly one bullet is live, so callers must check the result.
    BattleBulletBase* ShootOne(float speed) {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletNum = 1;
        p.m_bulletSpeed = speed;
        Arm();
        gun->StartShotRoutine();
        Step();
        std::vector<BattleBulletBase*> live = Live();
        return live.size() == 1 ? live[0] : nullptr;
    }
};

// The frame count is the delta times 60, so 1/30 s gives 2. The fixed mode ignores the real step:
// it takes 1 / target rate, or with vertical sync the sync count / 60, which wins over the target.
// A sync count of 2 thus gives 1/30 s even though the step is 1/60 s.
TEST_F(GameTimerTest, TheThreeModesAt30And60FramesASecond) {
    struct Case {
        TIME mode;
        float dt;
        float timeScale;
        int32_t targetFps;
        int32_t vSync;
        float delta;
        float frames;
    };
    const float s60 = 1.0f / 60.0f, s30 = 1.0f / 30.0f;
    for (const Case& c : std::vector<Case>{
             {TIME::DELTA_TIME, s60, 1.0f, -1, 0, s60, 1.0f},
             {TIME::DELTA_TIME, s30, 1.0f, -1, 0, s30, 2.0f},
             {TIME::DELTA_TIME, s30, 0.5f, -1, 0, s60, 1.0f},
             {TIME::UNSCALED_DELTA_TIME, s30, 0.5f, -1, 0, s30, 2.0f},
             {TIME::FIXED_DELTA_TIME, s30, 1.0f, 30, 0, s30, 2.0f},
             {TIME::FIXED_DELTA_TIME, s60, 1.0f, 60, 0, s60, 1.0f},
             {TIME::FIXED_DELTA_TIME, s30, 1.0f, 30, 1, s60, 1.0f},   // vertical sync: the display's 60 Hz
             {TIME::FIXED_DELTA_TIME, s60, 1.0f, 30, 2, s30, 2.0f},   // every second refresh
             {TIME::FIXED_DELTA_TIME, s60, 1.0f, -1, 0, 0.0f, 0.0f},  // no target rate: shooting freezes
         }) {
        engine::Time::SetTimeScale(c.timeScale);
        engine::Application::SetTargetFrameRate(c.targetFps);
        engine::QualitySettings::SetVSyncCount(c.vSync);
        timer->SetDeltaTimeType(c.mode);
        // The total keeps growing from row to row, so only its increase can be compared.
        const float before = timer->totalFrameCount();
        Step(1, c.dt);
        EXPECT_NEAR(timer->deltaTime(), c.delta, 1e-6f) << static_cast<int>(c.mode) << " dt " << c.dt;
        EXPECT_NEAR(timer->deltaFrameCount(), c.frames, 1e-4f) << static_cast<int>(c.mode) << " dt " << c.dt;
        EXPECT_NEAR(timer->totalFrameCount() - before, c.frames, 1e-3f);
    }
    // These settings are static, not part of the timer, so they are put back by hand; the last row
    // has already left the target rate at -1.
    engine::Time::SetTimeScale(1.0f);
    engine::QualitySettings::SetVSyncCount(0);
}

TEST_F(GameTimerTest, At30FramesASecondBulletsAgeTwiceAsFarPerFrame) {
    BattleBulletBase* b = ShootOne(3.0f);
    ASSERT_NE(b, nullptr);
    const float age = b->selfFrameCount();
    Step(1, 1.0f / 30.0f);
    EXPECT_NEAR(b->selfFrameCount() - age, 2.0f, 1e-4f);
    // This is compared as a whole, not as a difference, so the step that fired the bullet must
    // have added no time to it.
    EXPECT_NEAR(b->selfTimeCount(), 1.0f / 30.0f, 1e-5f);
}

TEST_F(GameTimerTest, PausingFreezesEveryBulletAndPatternButStillCullsThem) {
    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = -1;
    p.m_betweenDelay = 0.1f;
    p.m_bulletSpeed = 3.0f;
    Arm();
    gun->StartShotRoutine();
    Step(20);
    std::vector<BattleBulletBase*> live = Live();
    // The checks below need a bullet to cull at index 0 and at least one more to compare at index
    // 1.
    ASSERT_GE(live.size(), 3u);
    std::vector<engine::Vector3> where;
    std::vector<float> ages;
    for (BattleBulletBase* b : live) {
        where.push_back(b->transformCache()->position());
        ages.push_back(b->selfFrameCount());
    }
    timer->Pause();
    const float total = timer->totalFrameCount();
    // One bullet is moved out of view while paused: the updaters still run and cull it.
    live[0]->transformCache()->SetPosition({20.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_FLOAT_EQ(timer->deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer->deltaFrameCount(), 0.0f);
    EXPECT_FLOAT_EQ(timer->totalFrameCount(), total);
    std::vector<BattleBulletBase*> after = Live();
    ASSERT_EQ(after.size(), live.size() - 1);  // no new volley, one culled
    // Starts at 1 because live[0] was culled; the snapshots share the indices of the old list, not
    // those of the new one.
    for (size_t i = 1; i < live.size(); ++i) {
        EXPECT_EQ(live[i]->transformCache()->position(), where[i]);
        EXPECT_FLOAT_EQ(live[i]->selfFrameCount(), ages[i]);
    }
    timer->Resume();
    Step(2);
    EXPECT_NE(live[1]->transformCache()->position(), where[1]);
}

TEST_F(GameTimerTest, PairsStepInOrderAndAPairWithADestroyedHalfIsDropped) {
    engine::GameObject* other = engine::GameObject::Create("[Other]");
    auto* bullets2 = other->AddComponent<BulletUpdater>();
    auto* patterns2 = other->AddComponent<EmittingUpdater>();
    timer->AddShootUpdater(patterns2, bullets2);
    EXPECT_EQ(timer->pairCount(), 2);
    engine::Object::Destroy(other);
    // Destroy takes effect at the end of the frame, so the first step removes the object and the
    // second lets the timer meet the dead pair. The fixture's own pair remains.
    Step(2);
    EXPECT_EQ(timer->pairCount(), 1);
}

}  // namespace
}  // namespace battle_test
