/*
 * Checks when a battle effect counts as alive or finished. The fixture creates an effect with a
 * chosen designer duration and runs OnRetrieve; the tests then call Play, advance time through
 * UpdateState or engine steps, and read the state back. A timed effect ends by its clock, while
 * one without a timed life follows its particles.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

class BattleEffectTest : public testsupport::EngineTest {
protected:
    BattleEffect* Make(float designerDuration) {
        auto* e = engine::GameObject::Create("Effect")->AddComponent<BattleEffect>();
        e->m_Duration = designerDuration;
        e->OnRetrieve();
        return e;
    }
};

// One row holds the designer's duration, the argument of Play, the seconds passed in a single
// update and the expected answers. A played value of 0 keeps the designer's life.
struct LifeCase {
    float designer;
    float played;
    float tickedFor;
    bool alive;
    bool finished;
};

TEST_F(BattleEffectTest, TimedLivesEndAfterTheirDuration) {
    const LifeCase cases[] = {
        {0.5f, 0.0f, 0.4f, true, false},  // the designer's life
        {0.5f, 0.0f, 0.5f, false, true},
        {0.5f, 2.0f, 1.0f, true, false},    // a life given at play time replaces it
        {0.5f, -1.0f, 99.0f, true, false},  // endless
        {-1.0f, 0.0f, 99.0f, true, false},
        {0.0f, 0.0f, 0.0f, false, false},  // no timed life and no particles: gone at the first tick
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designer << " played " << c.played << " for " << c.tickedFor);
        BattleEffect* e = Make(c.designer);
        e->Play(c.played);
        e->UpdateState(c.tickedFor);
        EXPECT_EQ(e->IsAlive(), c.alive);
        EXPECT_EQ(e->isFinished(), c.finished);
        if (c.finished) {
            EXPECT_FLOAT_EQ(e->timer(), e->duration());
        }
    }
}

TEST_F(BattleEffectTest, ClearAndStopResetTheLife) {
    BattleEffect* e = Make(1.0f);
    e->Play(3.0f);
    // Five seconds pass the played life of 3, so Clear meets a finished effect; afterwards
    // duration is the designer's 1 again.
    e->UpdateState(5.0f);
    EXPECT_TRUE(e->isFinished());
    e->Clear();
    EXPECT_FALSE(e->isFinished());
    EXPECT_FLOAT_EQ(e->overridedDuration(), 0.0f);
    EXPECT_FLOAT_EQ(e->duration(), 1.0f);
    EXPECT_TRUE(e->IsAlive());
    e->UpdateState(0.5f);
    e->Stop();
    EXPECT_FLOAT_EQ(e->timer(), 0.0f);
}

TEST_F(BattleEffectTest, AParticleEffectLivesWhileItsParticlesDo) {
    engine::GameObject* root = engine::GameObject::Create("Fx");
    engine::GameObject* flash = engine::GameObject::Create("Flash");
    flash->transform()->SetParent(root->transform(), false);
    auto* ps = flash->AddComponent<engine::ParticleSystem>();
    ps->main().SetPlayOnAwake(false);
    ps->main().SetLoop(false);
    ps->main().SetDuration(0.2f);
    // Emission lasts 0.2 seconds and a particle 0.1, so the last one is gone about 0.3 seconds
    // after Play.
    ps->main().SetStartLifetime(0.1f);
    ps->emission().SetRateOverTime(60.0f);
    auto* e = root->AddComponent<BattleEffect>();
    e->OnRetrieve();
    EXPECT_FALSE(e->IsAlive());  // silent until played
    e->Play(0.0f);
    EXPECT_TRUE(e->IsAlive());
    Step(60);
    EXPECT_FALSE(e->IsAlive());
}

}  // namespace
