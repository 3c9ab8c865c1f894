// The bullet store hands the physics step the balls of its straight bullets, so the step does not read
// their transforms. Each scene is flown twice, once with the store feeding the step and once with the step
// placing every ball from its transform, and the two journals must agree line for line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../engine/physics/PhysicsFixture.h"
#include "battle/core/BulletStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

using physicstest::Journal;

constexpr int32_t kPartLayer = 9, kBulletLayer = 12, kGhostLayer = 13;

class BulletStoreBallsTest : public testsupport::EngineTest {
protected:
    // A scene flies the bullets by the step it is given; the world steps after each.
    struct Flight {
        BulletStoreBallsTest& test;
        BulletStore& store;
        std::vector<GameObject*> bullets;
        std::vector<uint32_t> slots;
    };
    using Scene = std::function<void(Flight&, int step)>;

    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::PhysicsWorld::Get().autoSimulation = false;
        engine::PhysicsWorld::Get().IgnoreLayerCollision(kGhostLayer, kPartLayer, true);
        Journal().clear();
    }

    static GameObject* Part(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kPartLayer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});
        box->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<physicstest::Probe>();
        return go;
    }

    // Lists the bullet's ball in the store as a straight bullet standing where its transform stands.
    static uint32_t List(BulletStore& store, GameObject* bullet) {
        const uint32_t slot = store.Add(nullptr);
        BulletState& s = store.state(slot);
        s.transform = bullet->transform();
        s.position = s.transform->position();
        s.travel = BulletTravel::Straight;
        s.ball = bullet->GetComponent<engine::SphereCollider>();
        Vector3 at;
        engine::detail::WorldShape::PlaceSphere(s.transform->localToWorldMatrix(), Vector3::zero(), 1.0f, at,
                                                s.ballScale);
        s.transform->SetHasChanged(false);
        return slot;
    }
    // The store's own move: its record and the transform written together, the change mark cleared.
    static void Move(BulletStore& store, uint32_t slot, const Vector3& by) {
        BulletState& s = store.state(slot);
        s.position += by;
        s.transform->SetPosition(s.position);
        s.transform->SetHasChanged(false);
    }

    // Flies the scene with the store feeding the step or not; answers the journal and the balls fed.
    Lines Fly(const Scene& scene, int bulletCount, bool feed, size_t& fed, GameObject* parent = nullptr) {
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        std::vector<GameObject*> scenery = {Part("near", {0, 0, 0}), Part("far", {3, 0, 0})};
        BulletStore store;
        Flight flight{*this, store, {}, {}};
        for (int i = 0; i < bulletCount; ++i) {
            GameObject* go = GameObject::Create("b" + std::to_string(i));
            if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
            go->SetLayer(kBulletLayer);
            go->transform()->SetPosition({-2.0f, 0.0f, 0.4f * static_cast<float>(i)});
            auto* ball = go->AddComponent<engine::SphereCollider>();
            ball->SetRadius(0.3f);
            ball->SetIsTrigger(true);
            ball->SetBulletPass(true);
            go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            go->AddComponent<physicstest::Probe>();
            flight.bullets.push_back(go);
            flight.slots.push_back(List(store, go));
        }
        if (feed) world.AddBulletBallSource(&store);
        fed = 0;
        for (int step = 0; step < 8; ++step) {
            scene(flight, step);
            world.Simulate(kFrame);
            fed += world.fedBallCount();
        }
        world.RemoveBulletBallSource(&store);
        for (GameObject* go : flight.bullets) engine::Object::DestroyImmediate(go);
        for (GameObject* go : scenery) engine::Object::DestroyImmediate(go);
        world.Simulate(kFrame);
        Lines out;
        out.swap(Journal());
        return out;
    }
};

TEST_F(BulletStoreBallsTest, TheStoreFedStepMeetsAsTheCollidersDo) {
    const Vector3 step{0.5f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        int bullets;
        Scene scene;
        bool allFed;  // every listed ball is placed from the store's record
    };
    const Case cases[] = {
        {"moved by the store across both parts", 3,
         [step](Flight& f, int) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
         },
         true},
        {"moved by something else: the transform is read", 2,
         [step](Flight& f, int n) {
             Move(f.store, f.slots[0], step);
             // The store's record stays behind; only the transform knows where the bullet is.
             if (n == 3) f.bullets[1]->transform()->SetPosition({0.0f, 0.0f, 0.0f});
         },
         false},
        {"released and listed again within one step", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n != 4) return;
             GameObject* bullet = f.bullets[0];
             bullet->SetActive(false);
             f.store.Release(f.slots[0]);
             bullet->transform()->SetPosition({3.0f, 0.0f, 0.0f});
             bullet->SetActive(true);
             f.slots[0] = List(f.store, bullet);
         },
         true},
        {"layers: one turns to a layer the parts ignore, bullets meet bullets", 2,
         [step](Flight& f, int n) {
             Move(f.store, f.slots[0], step);
             Move(f.store, f.slots[1], step);
             if (n == 2) f.bullets[1]->SetLayer(kGhostLayer);
         },
         true},
        // What the step keeps of a ball between steps must follow every change made to it since.
        {"a ball shrinks after its first steps", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n == 3) f.bullets[0]->GetComponent<engine::SphereCollider>()->SetRadius(0.05f);
         },
         true},
        {"a ball's body stops detecting collisions after its first steps", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n == 3) f.bullets[1]->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false);
         },
         false},
        {"a second script joins a ball after its first steps", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n == 3) f.bullets[0]->AddComponent<physicstest::Probe>();
         },
         true},
        {"two touching balls stop being triggers after their first steps", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n == 3)
                 for (GameObject* bullet : f.bullets)
                     bullet->GetComponent<engine::SphereCollider>()->SetIsTrigger(false);
         },
         true},
        {"a ball moves off its object's centre after its first steps", 2,
         [step](Flight& f, int n) {
             for (uint32_t slot : f.slots) Move(f.store, slot, step);
             if (n == 3) f.bullets[1]->GetComponent<engine::SphereCollider>()->SetCenter({0.0f, 0.0f, 0.4f});
         },
         false},
        {"a bullet the store no longer steps", 2,
         [step](Flight& f, int n) {
             if (n == 1) f.store.state(f.slots[1]).travel = BulletTravel::Self;
             for (size_t i = 0; i < f.slots.size(); ++i) {
                 if (f.store.state(f.slots[i]).travel == BulletTravel::Self)
                     f.bullets[i]->transform()->SetPosition(f.bullets[i]->transform()->position() + step);
                 else
                     Move(f.store, f.slots[i], step);
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t fedByStore = 0, fedByColliders = 0;
        const Lines fromColliders = Fly(c.scene, c.bullets, false, fedByColliders);
        const Lines fromStore = Fly(c.scene, c.bullets, true, fedByStore);
        EXPECT_EQ(fedByColliders, 0u);
        EXPECT_GT(fedByStore, 0u);
        if (c.allFed)
            EXPECT_EQ(fedByStore, static_cast<size_t>(8 * c.bullets));
        else
            EXPECT_LT(fedByStore, static_cast<size_t>(8 * c.bullets));
        EXPECT_FALSE(fromColliders.empty());
        EXPECT_EQ(fromStore, fromColliders);
    }
}

TEST_F(BulletStoreBallsTest, BulletsUnderAParentThatMovesThemAreReadFromTheirTransforms) {
    // Under an identity parent the record is the world position to the bit; under any other the world
    // position is the parent's arithmetic, so the step reads the transform.
    struct Case {
        const char* name;
        Vector3 parentAt;
        bool fed;
    };
    const Case cases[] = {{"identity parent", {0, 0, 0}, true}, {"offset parent", {0.1f, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* pool = GameObject::Create("pool");
        pool->transform()->SetPosition(c.parentAt);
        const Scene scene = [](Flight& f, int) {
            for (uint32_t slot : f.slots) Move(f.store, slot, {0.5f, 0.0f, 0.0f});
        };
        size_t fed = 0, none = 0;
        const Lines fromColliders = Fly(scene, 2, false, none, pool);
        const Lines fromStore = Fly(scene, 2, true, fed, pool);
        EXPECT_EQ(fromStore, fromColliders);
        EXPECT_FALSE(fromStore.empty());
        EXPECT_EQ(fed > 0, c.fed);
        engine::Object::DestroyImmediate(pool);
    }
}

TEST_F(BulletStoreBallsTest, TheStepKeepsWhatItReadOfABallUntilSomethingAboutItChanges) {
    // After its first step a fed ball is placed from what the step kept of it; a change to any kept ball
    // (here another bullet's layer) has every ball read again once, then kept again.
    std::vector<size_t> kept;
    const Scene scene = [&kept](Flight& f, int n) {
        kept.push_back(engine::PhysicsWorld::Get().keptBallCount());
        for (uint32_t slot : f.slots) Move(f.store, slot, {0.25f, 0.0f, 0.0f});
        if (n == 4) f.bullets[2]->SetLayer(kGhostLayer);
        // A change that leaves the layer as it was changes nothing kept.
        if (n == 6) f.bullets[0]->SetLayer(kBulletLayer);
    };
    size_t fed = 0;
    Fly(scene, 3, true, fed);
    kept.push_back(engine::PhysicsWorld::Get().keptBallCount());
    // Counts as seen before each step: none before the first; all three once kept; none the step after
    // the layer change, all again after it.
    EXPECT_EQ(kept, (std::vector<size_t>{0, 0, 3, 3, 3, 0, 3, 3, 0}));
    EXPECT_EQ(fed, 24u);
}

}  // namespace
