/*
 * Checks a walking foot that stays planted until its rest point has drifted too far and then steps
 * to it along two curves. Foot builds the component together with its leg, rest point, ground,
 * sound and optional effect; the tests move the rest point, call TestPosition to start a step and
 * advance frames to run it. Landing ends the step and, where set up, plays the effect, leaves a
 * fading decal under the ground node and shakes the camera. The last test covers the moves between
 * parents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/actors/IKTargetJump.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"
#include "support/ExpectVector.h"

namespace battle_test {
namespace {

using engine::Transform;
using engine::Vector3;

using testsupport::ExpectNear;

// One foot under a body's rest-point group, with a stomp sound and, when asked, a stomp effect whose child
// "Crack" is the decal.
class IKTargetJumpTest : public testsupport::EngineTest {
protected:
    // Takes a world position, so a child is placed independently of where its parent stands.
    Transform* Node(const char* name, Transform* parent = nullptr, const Vector3& at = Vector3::zero()) {
        Transform* t = engine::GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->SetPosition(at);
        return t;
    }
    // Keeps the object inactive while the component is added and its fields are filled, so it
    // first becomes active with its references in place.
    IKTargetJump* Foot(bool withFx, bool shake = false) {
        leg = Node("Leg");
        rest = Node("Rest", Node("Targets"));
        ground = Node("Ground");
        engine::GameObject* go = engine::GameObject::Create("FootTarget");
        go->transform()->SetParent(leg, false);
        go->SetActive(false);
        auto* foot = go->AddComponent<IKTargetJump>();
        foot->_OriTarget = rest;
        // At 2 phases per second a step takes 0.5 s, which the time steps in the tests are based
        // on.
        foot->_Speed = 2.0f;
        foot->_MinDistance = 0.5f;
        foot->cameraShake = shake;
        foot->_FlatCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Rises from 0 to 1 at half phase and falls back to 0, with flat tangents, so the foot
        // leaves and meets the ground at height 0.
        foot->_UpCurve = engine::AnimationCurve(
            {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
        foot->newParentNode = ground;
        sound = go->AddComponent<engine::AudioSource>();
        // Without this the sound could start on activation, and isPlaying would no longer prove a
        // lift-off.
        sound->SetPlayOnAwake(false);
        sound->SetClip(std::make_shared<engine::AudioClip>("stomp", 0.3f));
        foot->_StompSound = sound;
        if (withFx) {
            Transform* fxNode = Node("StompFX", go->transform());
            fx = fxNode->gameObject()->AddComponent<engine::ParticleSystem>();
            Transform* crack = Node("Crack", Node("Decals", fxNode));
            crack->gameObject()->AddComponent<engine::SpriteRenderer>();
            crack->SetLocalScale(Vector3(2, 2, 2));
            // The decal under the effect stays hidden and serves as the template; the visible
            // crack is a separate object under ground.
            crack->gameObject()->SetActive(false);
            foot->_StompFX = fx;
        }
        go->SetActive(true);
        return foot;
    }
    int32_t Cracks() const {
        int32_t n = 0;
        for (Transform* c : ground->children())
            if (c->gameObject()->name().rfind("Crack", 0) == 0) ++n;
        return n;
    }

    Transform* leg = nullptr;
    Transform* rest = nullptr;
    Transform* ground = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::ParticleSystem* fx = nullptr;
};

TEST_F(IKTargetJumpTest, AFootStepsOnlyWhenItHasDriftedPastTheLimitOnSomeAxis) {
    IKTargetJump* foot = Foot(false);
    EXPECT_FALSE(foot->IsStepping()) << "planted when made";
    EXPECT_EQ(foot->m_oriparent.get(), leg);
    // The limit is tested per axis and must be exceeded. The straight distance here is about 0.87,
    // above 0.5, and still no step starts; below, -0.51 on z alone is enough, so the sign does not
    // matter.
    rest->SetPosition(Vector3(0.5f, -0.5f, 0.5f));  // exactly at the limit on every axis
    foot->TestPosition();
    EXPECT_FALSE(foot->IsStepping());
    EXPECT_FALSE(sound->isPlaying());

    rest->SetPosition(Vector3(0.0f, 0.0f, -0.51f));
    foot->TestPosition();
    EXPECT_TRUE(foot->IsStepping());
    EXPECT_TRUE(sound->isPlaying()) << "the lift-off sound";
    ExpectNear(foot->m_vInitialPosition, Vector3::zero());

    // A running step ignores further tests.
    foot->transform()->SetPosition(Vector3(3, 0, 0));
    // A restart would record (3, 0, 0) as the new starting point, so the unchanged zero shows that
    // the running step went on.
    foot->TestPosition();
    ExpectNear(foot->m_vInitialPosition, Vector3::zero());
}

TEST_F(IKTargetJumpTest, AStepFollowsTheCurvesToTheMovingRestPoint) {
    IKTargetJump* foot = Foot(false);
    rest->SetPosition(Vector3(0, 0, 2));
    foot->TestPosition();
    Step(1, 0.25f);  // phase 0.5: halfway, at the top of the lift
    EXPECT_FLOAT_EQ(foot->m_fPhase, 0.5f);
    ExpectNear(foot->transform()->position(), Vector3(0, 1, 1));
    rest->SetPosition(Vector3(0, 0, 4));  // the body walks on meanwhile
    // The phase reaches 0.75. The path runs from the starting point to the rest point's current
    // place, so z is 0.75 * 4 = 3, and the lift curve is halfway down at 0.5.
    Step(1, 0.125f);
    ExpectNear(foot->transform()->position(), Vector3(0, 0.5f, 3));
    Step(1, 0.125f);
    ExpectNear(foot->transform()->position(), Vector3(0, 0, 4));
    EXPECT_FALSE(foot->IsStepping()) << "planted once the phase reaches 1";
    EXPECT_EQ(foot->CracksFading(), 0) << "no effect, no decal";
    EXPECT_FALSE(
        engine::Tweens::IsTweening(engine::Camera::main() ? engine::Camera::main()->transform() : nullptr));
}

TEST_F(IKTargetJumpTest, TheStompPlaysItsEffectLeavesAFadingCrackAndShakesTheCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    // The tag makes this the main camera, which has to exist before the foot lands.
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    IKTargetJump* foot = Foot(true, true);
    ASSERT_TRUE(foot->m_crack);
    EXPECT_FALSE(fx->isPlaying()) << "stopped when made";
    rest->SetPosition(Vector3(0, 0, 2));
    foot->TestPosition();
    // Two steps of 0.25 s at speed 2 bring the phase to exactly 1, so the landing falls in the
    // second one.
    Step(2, 0.25f);
    EXPECT_FALSE(foot->IsStepping());
    EXPECT_TRUE(fx->isPlaying());
    // The effect has left the foot's hierarchy, so the next step does not drag it along.
    EXPECT_EQ(fx->transform()->parent(), ground) << "the effect stays on the ground";
    ExpectNear(fx->transform()->position(), Vector3(0, 0, 2));
    EXPECT_TRUE(engine::Tweens::IsTweening(camGo->transform()));
    ASSERT_EQ(Cracks(), 1);
    EXPECT_EQ(foot->CracksFading(), 1);
    Transform* crack = nullptr;
    for (Transform* c : ground->children())
        if (c->gameObject()->name().rfind("Crack", 0) == 0) crack = c;
    EXPECT_TRUE(crack->gameObject()->activeSelf());
    ExpectNear(crack->localScale(), Vector3(2, 2, 2));
    auto* sprite = crack->GetComponent<engine::SpriteRenderer>();

    Step(60);  // 1 s: still within the delay
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    Step(120);  // 3 s: half-way through the fade
    EXPECT_GT(sprite->color().a, 0.0f);
    EXPECT_LT(sprite->color().a, 1.0f);
    // Together with the 180 frames before, this makes 241 frames of 1/60 s, just past 4 s.
    Step(61);  // past 4 s: faded out and gone
    EXPECT_EQ(Cracks(), 0);
    EXPECT_EQ(foot->CracksFading(), 0);
}

TEST_F(IKTargetJumpTest, ParentsMoveBetweenTheLegAndTheGround) {
    IKTargetJump* foot = Foot(false);
    Transform* unitRoot = Node("Unit");
    Transform* map = Node("MapTile", nullptr, Vector3(5, 0, 0));
    foot->SetRootNode(unitRoot);
    // The foot gets a world position that ResetParent has to preserve, even under the map tile,
    // which is offset by 5 on x.
    foot->transform()->SetPosition(Vector3(1, 2, 3));

    foot->ResetParent();  // the root node has no parent: the spare parent
    EXPECT_EQ(foot->transform()->parent(), ground);
    unitRoot->SetParent(map, true);
    foot->ResetParent();
    EXPECT_EQ(foot->transform()->parent(), map);
    ExpectNear(foot->transform()->position(), Vector3(1, 2, 3));
    // With neither a root node nor a spare parent, the foot ends up at the top of the scene.
    foot->newParentNode = nullptr;
    foot->rootNode = nullptr;
    foot->ResetParent();
    EXPECT_EQ(foot->transform()->parent(), nullptr);

    rest->SetPosition(Vector3(0, 0, 7));
    // Unlike ResetParent, this gives up the foot's position: it returns under the leg and is
    // placed on the rest point at once, without a step.
    foot->ResetState();
    EXPECT_EQ(foot->transform()->parent(), leg);
    ExpectNear(foot->transform()->position(), Vector3(0, 0, 7));
}

}  // namespace
}  // namespace battle_test
