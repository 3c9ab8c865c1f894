#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    static constexpr float kDt = 0.1f;

    // A system of the given duration and lifetime, emitting 10 particles a second, not yet playing.
    ParticleSystem* Make(const char* name, bool loop, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().SetPlayOnAwake(false);
        ps->main().SetLoop(loop);
        ps->main().SetDuration(1.0f);
        ps->main().SetStartLifetime(0.5f);
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObject) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->main().playOnAwake());
    EXPECT_FLOAT_EQ(ps->main().duration(), 5.0f);
}

TEST_F(ParticleSystemTest, PlaybackTimeFollowsScaledTimeAndSimulationSpeedAndWraps) {
    ParticleSystem* ps = Make("Fx", true);
    ps->Play();
    Step(3, kDt);
    EXPECT_NEAR(ps->time(), 0.3f, 1e-5f);
    ps->main().SetSimulationSpeed(2.0f);
    Step(1, kDt);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Step(4, kDt);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-5f);
    Time::SetTimeScale(1.0f);
    Step(4, kDt);  // 0.5 + 0.8 wraps past the 1 s duration
    EXPECT_NEAR(ps->time(), 0.3f, 1e-4f);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheRateAndDieAfterTheirLifetime) {
    ParticleSystem* ps = Make("Fx", true);
    ps->main().SetDuration(5.0f);
    ps->main().SetStartLifetime(5.0f);
    ps->Play();
    Step(10, kDt);
    EXPECT_EQ(ps->particleCount(), 10);  // 10 a second for one second
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ps->IsAlive());  // stopped, but its particles live on
    Step(45, kDt);
    EXPECT_GT(ps->particleCount(), 0);
    Step(10, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SystemThatDoesNotLoopStopsAfterItsDurationAndLastParticle) {
    ParticleSystem* ps = Make("Fx", false);
    ps->Play();
    Step(10, kDt);
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    Step(6, kDt);  // the last particles, born near the end, have died
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmissionOffMeansNoBirthsAndBurstsFireOncePerPass) {
    ParticleSystem* ps = Make("Fx", true);
    ps->emission().SetRateOverTime(0.0f);
    ps->emission().AddBurst(0.0f, 7);
    ps->main().SetStartLifetime(0.15f);
    ps->Play();
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 7);
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    Step(8, kDt);  // the second pass starts
    EXPECT_EQ(ps->particleCount(), 7);

    ps->emission().SetEnabled(false);
    Step(10, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());  // still playing
}

TEST_F(ParticleSystemTest, CallsWithChildrenReachTheHierarchy) {
    ParticleSystem* root = Make("Root", true);
    ParticleSystem* child = Make("Child", true, root->transform());
    ParticleSystem* grandchild = Make("Grandchild", true, child->transform());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    Step(5, kDt);

    root->Stop(true);
    EXPECT_TRUE(grandchild->isStopped());
    EXPECT_TRUE(root->IsAlive(true));
    root->Clear(true);
    EXPECT_EQ(grandchild->particleCount(), 0);
    EXPECT_FALSE(root->IsAlive(true));

    child->Play(false);
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive(true));
}

TEST_F(ParticleSystemTest, PauseHoldsAndSimulateLeavesThePlaybackPaused) {
    ParticleSystem* ps = Make("Fx", true);
    ps->Play();
    Step(2, kDt);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    Step(3, kDt);
    EXPECT_NEAR(ps->time(), 0.2f, 1e-5f);
    ps->Play();  // resumes
    Step(1, kDt);
    EXPECT_NEAR(ps->time(), 0.3f, 1e-5f);

    ps->emission().SetRateOverTime(25.0f);
    ps->Simulate(0.5f);  // from the start, in fixed steps of 0.02 s
    EXPECT_TRUE(ps->isPaused());
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, ObjectActivationStopsAndReplaysOnAwake) {
    ParticleSystem* ps = Make("Fx", true);
    ps->main().SetPlayOnAwake(true);
    ps->Play();
    Step(5, kDt);
    GameObject* go = ps->gameObject();
    go->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    Step(2, kDt);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);

    // A playing system does not let its duration change.
    ps->main().SetDuration(3.0f);
    EXPECT_FLOAT_EQ(ps->duration(), 1.0f);
    EXPECT_TRUE(log().Contains(LogType::Warning, "duration"));
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, BakingGivesOneQuadPerLiveParticleAndTrailsOnlyWhenOn) {
    ParticleSystem* ps = Make("Fx", true);
    ps->main().SetDuration(5.0f);
    ps->main().SetStartLifetime(5.0f);
    ps->main().SetStartSize(2.0f);
    Mesh mesh, trails;
    ps->BakeMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 0);  // nothing alive yet
    ps->Play();
    Step(3, kDt);
    ASSERT_EQ(ps->particleCount(), 3);
    ps->BakeMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 12);
    EXPECT_EQ(mesh.triangles().size(), 18u);
    EXPECT_FLOAT_EQ(mesh.vertices()[2].x, 1.0f);  // half the start size
    ps->BakeTrailMesh(trails);
    EXPECT_EQ(trails.vertexCount(), 0);
    ps->SetTrailsEnabled(true);
    ps->BakeTrailMesh(trails);
    EXPECT_EQ(trails.vertexCount(), 12);
    ps->Clear();
    ps->BakeMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 0);  // a bake starts from an empty mesh
}

}  // namespace
