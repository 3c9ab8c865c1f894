/*
 * Checks how a pooled object is switched on and off through its parts while the game object itself
 * stays active. Build assembles an object with a renderer, collider, rigidbody, trail, animation
 * and nested particle systems, and adds the reusable component last because it gathers its parts
 * from what is there. A table of actions then compares the released flag, the active flag and the
 * state of the parts. Separate tests cover particle playback, the choice of root particle systems
 * and the callback form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/core/ReusableMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

// A pooled object made of one of each part, plus a child that was inactive when it was created.
class ReusableMonoTest : public testsupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    // Kept apart from SetUp so the table test can build a fresh object for each case. The member
    // pointers are simply redirected to the new object.
    void Build() {
        root = engine::GameObject::Create("Pooled");
        mesh = root->AddComponent<engine::MeshRenderer>();
        box = root->AddComponent<engine::BoxCollider>();
        body = root->AddComponent<engine::Rigidbody>();
        trail = root->AddComponent<engine::TrailRenderer>();
        anim = root->AddComponent<engine::Animation>();
        engine::GameObject* fx = engine::GameObject::Create("Fx");
        fx->transform()->SetParent(root->transform(), false);
        particle = fx->AddComponent<engine::ParticleSystem>();
        // With play on awake off, a system found playing later was started by PlayParticle.
        particle->main().SetPlayOnAwake(false);
        engine::GameObject* spark = engine::GameObject::Create("Spark");
        spark->transform()->SetParent(fx->transform(), false);
        // This system sits below another particle system, so it does not count as a root and its
        // emission is not switched.
        childParticle = spark->AddComponent<engine::ParticleSystem>();
        hidden = engine::GameObject::Create("Hidden");
        hidden->transform()->SetParent(root->transform(), false);
        hiddenMesh = hidden->AddComponent<engine::MeshRenderer>();
        // Has to happen before the reusable component is added: an object inactive at that moment
        // is left out, and its renderer is never touched.
        hidden->SetActive(false);
        reusable = root->AddComponent<ReusableMono>();
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::MeshRenderer* hiddenMesh = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::Animation* anim = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::ParticleSystem* childParticle = nullptr;
    ReusableMono* reusable = nullptr;
};

// One row of the table: an action on a fresh object and the state expected after it. Here active
// covers both isActive and enabled, and parts covers mesh, collider, collision detection, trail
// and animation. Emission has its own flag because it does not follow the parts on retrieval.
struct StateCase {
    const char* name;
    std::function<void(ReusableMonoTest&)> act;
    bool released, active, parts, emission, objectActive;
};

TEST_F(ReusableMonoTest, SwitchingTurnsItsPartsOnAndOffWithoutDeactivatingTheObject) {
    // A new object counts as released although its parts are on; retrieving it changes only the
    // released flag.
    const StateCase cases[] = {
        {"constructed", [](ReusableMonoTest&) {}, true, true, true, true, true},
        {"retrieved", [](ReusableMonoTest& t) { t.reusable->OnRetrieve(); }, false, true, true, true, true},
        {"released", [](ReusableMonoTest& t) { t.reusable->OnRelease(); }, true, false, false, false, true},
        {"released twice",
         [](ReusableMonoTest& t) {
             t.reusable->OnRelease();
             // The second release must leave the same state as the first.
             t.reusable->OnRelease();
         },
         true, false, false, false, true},
        {"hidden while handed out",
         [](ReusableMonoTest& t) {
             t.reusable->OnRetrieve();
             // Hiding is not a return to the pool: the parts go off but the released flag stays
             // false.
             t.reusable->SetActive(false);
         },
         false, false, false, false, true},
        {"retrieved after release",
         [](ReusableMonoTest& t) {
             t.reusable->OnRelease();
             // The parts come back but emission stays off, so a reused object does not emit before
             // it is told to.
             t.reusable->OnRetrieve();
         },
         false, true, true, false, true},
        {"reactivated by SetActive",
         [](ReusableMonoTest& t) {
             // Switches the game object off behind the component's back; SetActive(true) must turn
             // it on again as well as the parts.
             t.root->SetActive(false);
             t.reusable->SetActive(true);
         },
         true, true, true, true, true},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.act(*this);
        EXPECT_EQ(reusable->isReleased(), c.released);
        EXPECT_EQ(reusable->isActive(), c.active);
        EXPECT_EQ(reusable->enabled(), c.active);
        EXPECT_EQ(root->activeSelf(), c.objectActive);
        EXPECT_EQ(mesh->enabled(), c.parts);
        EXPECT_EQ(box->enabled(), c.parts);
        EXPECT_EQ(body->detectCollisions(), c.parts);
        EXPECT_EQ(trail->enabled(), c.parts);
        EXPECT_EQ(anim->enabled(), c.parts);
        // Emission comes back only through PlayParticle.
        EXPECT_EQ(particle->emission().enabled(), c.emission);
        // None of the actions calls PlayParticle, so no case may leave the system playing.
        EXPECT_FALSE(particle->isPlaying());
        // Never collected: the child was inactive at creation.
        EXPECT_TRUE(hiddenMesh->enabled());
    }
}

TEST_F(ReusableMonoTest, ReleaseClearsTrailsAndSilencesRootParticlesUntilPlayParticle) {
    // Gives the trail a point, so the count of zero after the release shows that it was cleared.
    trail->AddPosition(engine::Vector3(1, 0, 0));
    reusable->OnRetrieve();
    reusable->PlayParticle(true);
    EXPECT_TRUE(particle->isPlaying());
    EXPECT_TRUE(childParticle->isPlaying());
    reusable->OnRelease();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(particle->isPlaying());
    EXPECT_FALSE(particle->emission().enabled());
    EXPECT_TRUE(childParticle->emission().enabled());  // only roots are switched
    reusable->OnRetrieve();
    // Retrieval alone does not restart the particles; the PlayParticle call below brings back both
    // playback and emission.
    EXPECT_FALSE(particle->isPlaying());
    reusable->PlayParticle(false);
    EXPECT_TRUE(particle->isPlaying());
    EXPECT_TRUE(particle->emission().enabled());
    // Two systems exist under the object, but only the upper one is listed as a root.
    ASSERT_EQ(reusable->rootParticles().size(), 1u);
    EXPECT_EQ(reusable->rootParticle(), particle);
}

TEST_F(ReusableMonoTest, AParticleSystemOnAnObjectWithoutParentIsNoRoot) {
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<engine::ParticleSystem>();
    // A system on the pooled object itself is not collected when that object has no parent, so the
    // list is empty and the single accessor gives null.
    auto* r = lone->AddComponent<ReusableMono>();
    EXPECT_TRUE(r->rootParticles().empty());
    EXPECT_EQ(r->rootParticle(), nullptr);
}

TEST_F(ReusableMonoTest, TheCallbackFormHandsItselfOver) {
    ReusableMono* seen = nullptr;
    // The callback writes to a local by reference and is checked right after the call, so it has
    // to run before SetActive returns.
    reusable->SetActive(false, [&](ReusableMono* r) { seen = r; });
    EXPECT_EQ(seen, reusable);
    EXPECT_FALSE(reusable->isActive());
}

}  // namespace
