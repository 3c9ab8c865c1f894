/*
 * Checks ray and sphere queries against a small stack of layered colliders, then rays against
 * single turned or rounded shapes, and last how a body moves under forces. The stack is built
 * before each RaycastTest, and its expected distances follow from the heights set there. The body
 * test uses the plain physics fixture, switches automatic stepping off and drives the simulation
 * by hand, so its numbers build on one another from step to step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Ground tiles under the origin, one per layer, stacked downwards: y = -1 (layer 0), -3 (layer 19), ...
    void SetUp() override {
        PhysicsTest::SetUp();
        // Created before the roof although it lies below it, so a query that gave back creation
        // order instead of the nearest hit would be noticed.
        ground_ = Block("ground", {0, -3, 0}, {10, 1, 10});
        ground_->SetLayer(19);
        roof_ = Block("roof", {0, -1, 0}, {10, 1, 10});
        roof_->SetLayer(0);
        // Its top is at y = -4.5, under the ground's bottom at -3.5, so a ray from the origin on
        // layer 19 meets the ground first.
        ghost_ = Ball("ghost", {0, -5, 0}, 0.5f);  // a trigger
        ghost_->SetLayer(19);
    }
    GameObject* ground_ = nullptr;
    GameObject* roof_ = nullptr;
    GameObject* ghost_ = nullptr;
};

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
    // The roof's top face is at -1 + 0.5 = -0.5 and the ground's at -3 + 0.5 = -2.5, which gives
    // the distances 0.5 and 2.5 from the origin. A limit of exactly 2.5 still counts as a hit.
    struct Case {
        const char* title;
        int32_t mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"default layers: the roof first", Physics::DefaultRaycastLayers, 100, "roof", 0.5f},
        {"ground layer only", 1 << 19, 100, "ground", 2.5f},
        {"too short", 1 << 19, 2.0f, nullptr, 0},
        {"exactly far enough", 1 << 19, 2.5f, "ground", 2.5f},
        {"no layer", 0, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RaycastHit hit;
        const bool any = Physics::Raycast(Vector3::zero(), Vector3::down(), hit, c.maxDistance, c.mask);
        ASSERT_EQ(any, c.expected != nullptr);
        // The overload without a hit result must agree with the one that fills it.
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::down(), c.maxDistance, c.mask), any);
        if (!any) continue;
        EXPECT_EQ(hit.collider()->name(), c.expected);
        EXPECT_EQ(hit.transform(), hit.collider()->transform());
        EXPECT_FLOAT_EQ(hit.distance(), c.distance);
        EXPECT_EQ(hit.point(), Vector3(0, -c.distance, 0));
        EXPECT_EQ(hit.normal(), Vector3::up());
    }
}

TEST_F(RaycastTest, TriggersDisabledCollidersAndTheOriginInside) {
    // Starts between the ground's bottom at -3.5 and the ghost's top at -4.5, so the ghost is the
    // one collider on layer 19 ahead of the ray.
    const Ray down(Vector3(0, -4, 0), Vector3::down());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, 1 << 19));
    EXPECT_EQ(hit.collider()->name(), "ghost") << "triggers are hit by default";
    EXPECT_EQ(hit.rigidbody(), ghost_->GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast(down, hit, 100, 1 << 19, QueryTriggerInteraction::Ignore));
    // The global switch decides for calls that name no trigger interaction; an explicit Collide
    // overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(down, 100, 1 << 19));
    EXPECT_TRUE(Physics::Raycast(down, 100, 1 << 19, QueryTriggerInteraction::Collide));
    // Back on, so that the next miss can come only from the disabled collider.
    Physics::SetQueriesHitTriggers(true);

    ghost_->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(down, 100, 1 << 19));
    // From inside the roof the roof is not met; the ground below is.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, -1, 0), Vector3::down(), hit));
    // The origin is the roof's centre. The hit also shows that layer 19 belongs to the default
    // mask.
    EXPECT_EQ(hit.collider()->name(), "ground");
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero())) << "no direction, no hit";
}

TEST_F(RaycastTest, RaycastAllAndOverlapSphere) {
    const std::vector<RaycastHit> all =
        Physics::RaycastAll(Vector3::zero(), Vector3::down(), 100, Physics::AllLayers);
    std::vector<std::string> names;
    for (const RaycastHit& h : all) names.push_back(h.collider()->name());
    // Sorted by distance: 0.5, 2.5 and 4.5.
    EXPECT_EQ(names, (std::vector<std::string>{"roof", "ground", "ghost"}));

    // The point lies 0.5 below the roof's bottom face and 0.5 above the ground's top face, so a
    // radius of 0.6 reaches both and 0.4 neither. With equal distances, the expected order is that
    // of creation.
    std::vector<std::string> near;
    for (Collider* c : Physics::OverlapSphere({0, -2, 0}, 0.6f)) near.push_back(c->name());
    EXPECT_EQ(near, (std::vector<std::string>{"ground", "roof"}));
    EXPECT_EQ(Physics::OverlapSphere({0, -2, 0}, 0.4f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, -2, 0}, 0.6f, 1 << 19).size(), 1u);
}

TEST_F(RaycastTest, RaysMeetTurnedBoxesBallsAndCapsules) {
    // Cases are written as if the target stood at the origin. The turned box shows its face to the
    // diagonal ray: the centre is 5 * sqrt(2) = 7.07107 away, less the half size 0.5. The
    // capsule's height of 4 includes its caps, so the ray from y = 9 meets the top at y = 2 after
    // 7.
    struct Case {
        const char* title;
        std::function<void(GameObject*)> build;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    const std::vector<Case> cases = {
        {"turned box face",
         [](GameObject* go) {
             go->transform()->SetEulerAngles({0, 45, 0});
             go->AddComponent<BoxCollider>();
         },
         {-5, 0, -5},
         {1, 0, 1},
         7.07107f - 0.5f,
         Vector3(-0.70711f, 0, -0.70711f)},
        {"ball",
         [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(2); },
         {0, 0, -5},
         {0, 0, 1},
         3,
         {0, 0, -1}},
        {"capsule side",
         [](GameObject* go) { go->AddComponent<CapsuleCollider>()->SetHeight(4); },
         {-5, 0.5f, 0},
         {1, 0, 0},
         4.5f,
         {-1, 0, 0}},
        {"capsule cap",
         [](GameObject* go) { go->AddComponent<CapsuleCollider>()->SetHeight(4); },
         {0, 9, 0},
         {0, -1, 0},
         7,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameObject* go = GameObject::Create("target");
        go->transform()->SetPosition({0, 50, 0});
        c.build(go);
        RaycastHit hit;
        // Moves the ray up by the same 50 as the target. The direction is not shifted, and the {1,
        // 0, 1} case shows it need not have unit length.
        const Vector3 lift(0, 50, 0);
        ASSERT_TRUE(go->GetComponent<Collider>()->Raycast(Ray(c.origin + lift, c.direction), hit, 100));
        EXPECT_NEAR(hit.distance(), c.distance, 1e-4f);
        EXPECT_TRUE((hit.normal() - c.normal).magnitude() < 1e-3f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, BodiesMoveByForcesUnlessKinematic) {
    Physics::SetGravity(Vector3::zero());
    GameObject* go = GameObject::Create("crate");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse changes the velocity at once, before a step runs: 4 / 2 = 2.
    EXPECT_EQ(rb->velocity(), Vector3(2, 0, 0));
    Physics::SetAutoSimulation(false);
    Physics::Simulate(0.5f);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 0, 0));

    rb->AddForce({0, 8, 0}, ForceMode::Force);  // 4 m/s2 for one step
    Physics::Simulate(0.5f);
    EXPECT_EQ(rb->velocity(), Vector3(2, 2, 0));
    // The new velocity is used for the move of the same step: y gains 2 * 0.5 = 1, where the old
    // velocity would have given 0.
    EXPECT_EQ(go->transform()->position(), Vector3(2, 1, 0));

    rb->SetIsKinematic(true);
    // Must have no effect on a kinematic body; the requested position alone decides where the next
    // step puts it.
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    rb->MovePosition({7, 7, 7});
    Physics::Simulate(0.5f);
    EXPECT_EQ(go->transform()->position(), Vector3(7, 7, 7));
    // Steps with nothing asked of the kinematic body leave it out; a move or the end of kinematic mode
    // brings it back.
    Physics::Simulate(0.5f);
    rb->MovePosition({1, 2, 3});
    Physics::Simulate(0.5f);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    Physics::Simulate(0.5f);

    rb->SetIsKinematic(false);
    rb->SetVelocity(Vector3::zero());
    Physics::SetGravity({0, -10, 0});
    Physics::Simulate(0.1f);
    // Gravity acts again once the body is no longer kinematic: -10 * 0.1 = -1.
    EXPECT_EQ(rb->velocity(), Vector3(0, -1, 0));
}

}  // namespace
