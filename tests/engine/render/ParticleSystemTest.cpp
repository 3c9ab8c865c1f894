/*
 * Drives ParticleSystem through its playback states, births and deaths, particle access and mesh
 * baking. Most tests take a system from Make, adjust its modules, call Play and advance it with
 * Step, then compare clock and counts with values that follow from rate, lifetime and step length.
 * The baking tests read vertices and texture coordinates from a Mesh, and some write particles
 * directly with SetParticles to get exact ages and positions without playing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    // Ten steps make one second, the duration Make sets, and at 10 particles a second one is due
    // per step.
    static constexpr float kDt = 0.1f;

    // A system of the given duration and lifetime, emitting 10 particles a second, not yet playing.
    ParticleSystem* Make(const char* name, bool loop, Transform* parent = nullptr) {
        // The parent is set before the component is added. It matters only to the hierarchy test,
        // where calls pass from a system to those below it.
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

// Three steps give 0.3 s, and one step at double speed adds 0.2. A time scale of 0 halts the clock
// without pausing the system, so it still counts as playing.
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
    // Has to come before Play, because a playing system keeps its old duration.
    ps->main().SetDuration(5.0f);
    ps->main().SetStartLifetime(5.0f);
    ps->Play();
    Step(10, kDt);
    EXPECT_EQ(ps->particleCount(), 10);  // 10 a second for one second
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ps->IsAlive());  // stopped, but its particles live on
    // Now 5.5 s in, the particles born in the first half second have passed their 5 s and the
    // later ones remain. Ten more steps outlast them all.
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
    // Without looping, the clock stops at the duration instead of wrapping. The system stays alive
    // until its last particles have used up their 0.5 s, which the six steps below cover.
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
    // Shorter than two steps, so a burst is visible after one step and gone two steps later, well
    // before the next pass can add to the count.
    ps->main().SetStartLifetime(0.15f);
    ps->Play();
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 7);
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    // Eleven steps in all, or 1.1 s: the clock has wrapped at 1 s and the burst at time 0 has
    // fired again.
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

    // Stopping ends the births but leaves live particles, which is why the root still counts as
    // alive until Clear removes them.
    root->Stop(true);
    EXPECT_TRUE(grandchild->isStopped());
    EXPECT_TRUE(root->IsAlive(true));
    root->Clear(true);
    EXPECT_EQ(grandchild->particleCount(), 0);
    EXPECT_FALSE(root->IsAlive(true));

    // With false only the child itself starts. The root, stopped and empty, is then alive only
    // when its children are counted in.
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
    // Play after Pause goes on from 0.2 instead of starting again at 0.
    ps->Play();  // resumes
    Step(1, kDt);
    EXPECT_NEAR(ps->time(), 0.3f, 1e-5f);

    ps->emission().SetRateOverTime(25.0f);
    // The clock ends at 0.5, not 0.8, because the earlier playback is discarded.
    ps->Simulate(0.5f);  // from the start, in fixed steps of 0.02 s
    EXPECT_TRUE(ps->isPaused());
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    // At 25 a second, 12.5 births are due in 0.5 s and only whole particles appear. None has died
    // yet, since the lifetime is 0.5 s as well.
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, ObjectActivationStopsAndReplaysOnAwake) {
    ParticleSystem* ps = Make("Fx", true);
    ps->main().SetPlayOnAwake(true);
    ps->Play();
    Step(5, kDt);
    GameObject* go = ps->gameObject();
    // Deactivation removes the live particles too, unlike Stop. With play on awake set, activation
    // starts a new playback from 0 instead of resuming.
    go->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    Step(2, kDt);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);

    // A playing system does not let its duration change.
    ps->main().SetDuration(3.0f);
    // The refused change leaves the 1 s from Make in place and logs a warning.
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
    // Each particle is a quad of 4 vertices and 6 triangle indices, so three give 12 and 18.
    EXPECT_EQ(mesh.vertexCount(), 12);
    EXPECT_EQ(mesh.triangles().size(), 18u);
    EXPECT_FLOAT_EQ(mesh.vertices()[2].x, 1.0f);  // half the start size
    ps->BakeTrailMesh(trails);
    // Live particles alone do not produce trails; the trail mesh stays empty until trails are
    // switched on.
    EXPECT_EQ(trails.vertexCount(), 0);
    ps->SetTrailsEnabled(true);
    ps->BakeTrailMesh(trails);
    EXPECT_EQ(trails.vertexCount(), 12);
    ps->Clear();
    ps->BakeMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 0);  // a bake starts from an empty mesh
}

}  // namespace

namespace {

// Compares two systems that differ only in simulation space. The rate is 0, so the particles
// present are just those requested with Emit, and the objects are moved to x = 100 before that
// because a world-space particle takes its position at birth.
TEST_F(ParticleSystemTest, ParticlesFlyFromTheOriginOfTheirSpaceAndCanBeReadAndWrittenBack) {
    ParticleSystem* local = Make("Local", true);
    ParticleSystem* world = Make("World", true);
    for (ParticleSystem* ps : {local, world}) {
        ps->main().SetStartLifetime(2.0f);
        ps->main().SetStartSpeed(10.0f);
        ps->emission().SetRateOverTime(0.0f);
        ps->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    }
    world->main().SetSimulationSpace(ParticleSystemSimulationSpace::World);
    local->Emit(1);
    world->Emit(1);
    local->Play();
    world->Play();
    Step(1, kDt);
    ParticleSystem::Particle p[4];
    ASSERT_EQ(local->GetParticles(p, 4), 1);
    EXPECT_NEAR(p[0].position.x, 0.0f, 1e-4f);  // the local origin
    EXPECT_NEAR(p[0].position.y, 1.0f, 1e-4f);  // 0.1 s at 10 along up
    EXPECT_NEAR(p[0].remainingLifetime, 1.9f, 1e-4f);
    ASSERT_EQ(world->GetParticles(p, 4), 1);
    EXPECT_NEAR(p[0].position.x, 100.0f, 1e-4f);  // the system's world position at birth
    // A world-space particle stays where it is when the system moves.
    world->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Step(1, kDt);
    ASSERT_EQ(world->GetParticles(p, 4), world->particleCount());
    EXPECT_NEAR(p[0].position.x, 100.0f, 1e-4f);

    // Written back: moved particles keep their place, a spent one dies, the rest beyond the count are gone.
    local->Emit(2);
    const int32_t n = local->GetParticles(p, 4);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(local->GetParticles(p, 2), 2);  // no more than the buffer holds
    // Fills the buffer again with all three particles before it is edited.
    local->GetParticles(p, 4);
    p[0].position += Vector3(5.0f, 0.0f, 0.0f);
    p[1].remainingLifetime = 0.0f;
    // Replaces the whole set with the first two entries: the third particle is dropped for lying
    // beyond the count, and the second dies as it has no lifetime left. One remains.
    local->SetParticles(p, 2);
    ASSERT_EQ(local->particleCount(), 1);
    local->GetParticles(p, 4);
    EXPECT_NEAR(p[0].position.x, 5.0f, 1e-4f);
    Mesh mesh;
    local->BakeMesh(mesh);
    // Vertex 2 lies on the quad's right side, half a unit from the particle's centre at 5.
    EXPECT_NEAR(mesh.vertices()[2].x, 5.5f, 1e-4f);  // the quad sits on the particle
}

TEST_F(ParticleSystemTest, TheTextureSheetGivesEachParticleTheTileOrSpriteOfItsAge) {
    ParticleSystem* ps = Make("Sheet", true);
    ps->main().SetStartLifetime(1.0f);
    // The returned object acts as a handle: what is set through it takes effect in ps, as the
    // frame checks below show.
    auto sheet = ps->textureSheetAnimation();
    sheet.SetNumTilesX(2);
    sheet.SetNumTilesY(2);
    ParticleSystem::Particle young, late;
    young.startLifetime = late.startLifetime = 1.0f;
    young.remainingLifetime = 0.9f;             // a tenth of its life: the first tile
    late.remainingLifetime = 0.2f;              // four fifths: the last one
    EXPECT_EQ(ps->TextureSheetFrame(late), 0);  // the module is off
    EXPECT_FLOAT_EQ(ps->TextureSheetUv(late).width, 1.0f);
    sheet.SetEnabled(true);
    EXPECT_EQ(ps->TextureSheetFrame(young), 0);
    // The age as a fraction of the lifetime, times the number of tiles, rounded down: 0.8 * 4 =
    // 3.2 gives tile 3, and 0.1 * 4 = 0.4 gives tile 0.
    EXPECT_EQ(ps->TextureSheetFrame(late), 3);
    const Rect first = ps->TextureSheetUv(young), last = ps->TextureSheetUv(late);
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    // Texture coordinates count upwards from the bottom, so the top row of two starts at 0.5 and
    // the last tile, at the lower right, at (0.5, 0).
    EXPECT_FLOAT_EQ(first.y, 0.5f);  // the top row comes first
    EXPECT_FLOAT_EQ(last.x, 0.5f);
    EXPECT_FLOAT_EQ(last.y, 0.0f);
    sheet.SetCycleCount(2);
    // 0.8 * 2 is 1.6 cycles; the remaining 0.6 of a cycle times 4 tiles is 2.4, hence tile 2.
    EXPECT_EQ(ps->TextureSheetFrame(late), 2);  // 0.8 of two cycles of four tiles

    auto texture = std::make_shared<Texture2D>(64, 32, TextureFormat::RGBA32, false);
    // In this mode the frames are the added sprites, not the tiles. Each is half of the 64 pixel
    // wide texture, so the second one starts at 32 / 64 = 0.5.
    sheet.SetMode(ParticleSystemAnimationMode::Sprites);
    sheet.AddSprite(std::make_shared<Sprite>("a", Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), texture));
    sheet.AddSprite(std::make_shared<Sprite>("b", Rect(32, 0, 32, 32), Vector2(0.5f, 0.5f), texture));
    EXPECT_EQ(sheet.spriteCount(), 2);
    EXPECT_EQ(ps->TextureSheetFrame(young), 0);
    EXPECT_FLOAT_EQ(ps->TextureSheetUv(late).x, 0.5f);  // 0.8 of two cycles: the second sprite
    sheet.SetCycleCount(1);
    // Puts in one particle of known age, so that the bake yields exactly one quad with the first
    // sprite's coordinates.
    ps->SetParticles(&young, 1);
    Mesh mesh;
    ps->BakeMesh(mesh);
    ASSERT_EQ(mesh.uv().size(), 4u);
    EXPECT_FLOAT_EQ(mesh.uv()[2].x, 0.5f);  // the first sprite's right edge
    // Removal moves the later sprites down by one, so "b" takes index 0, and an index past the end
    // gives null.
    sheet.RemoveSprite(0);
    EXPECT_EQ(sheet.GetSprite(0)->name(), "b");
    EXPECT_EQ(sheet.GetSprite(1), nullptr);
}

// The particle is written in directly at x = 1, so no playback is needed. The object's position of
// 50 must not appear in either bake.
TEST_F(ParticleSystemTest, ABakeWithTheTransformTurnsAndScalesALocalSystemOnly) {
    ParticleSystem* ps = Make("Turned", true);
    ps->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    ps->transform()->SetPosition({50.0f, 0.0f, 0.0f});
    ParticleSystem::Particle p;
    p.startLifetime = p.remainingLifetime = 1.0f;
    p.position = {1.0f, 0.0f, 0.0f};
    ps->SetParticles(&p, 1);
    Mesh mesh;
    ps->BakeMesh(mesh, true);
    EXPECT_NEAR(mesh.vertices()[2].x, 3.0f, 1e-4f);  // (1 + 0.5) scaled by 2, not moved
    ps->main().SetSimulationSpace(ParticleSystemSimulationSpace::World);
    ps->BakeMesh(mesh, true);
    // World-space particles are left as they are: 1 + 0.5, without the scale of 2.
    EXPECT_NEAR(mesh.vertices()[2].x, 1.5f, 1e-4f);
}

}  // namespace
