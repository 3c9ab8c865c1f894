// The bullet pass: balls marked with Collider::SetBulletPass meet the other colliders through a grid built
// once per step instead of the general grid. Every scene here is flown twice, once with the balls marked
// and once without, and the two journals must agree line for line: the pass keeps the engine's contact
// rules and its order. The scenes are the cases where a shortcut would show: a ball released and taken
// again inside one step, a receiver destroyed while the step's reports go out, balls meeting balls, and a
// random crowd over parts of several sizes on both battle planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physicstest::PhysicsTest;
using Lines = std::vector<std::string>;

namespace {

// Runs a test's own action when a contact begins, after writing it down.
class EnterAction : public MonoBehaviour {
    ENGINE_COMPONENT(EnterAction)
public:
    std::function<void(EnterAction&, Collider*)> action;
    void OnTriggerEnter(Collider* other) override {
        physicstest::Journal().push_back(name() + ":Act:" + other->name());
        if (action) action(*this, other);
    }
};

class BulletPassTest : public PhysicsTest {
public:
    // A scene is built and flown by its function, which steps the world itself.
    using Scene = std::function<void(BulletPassTest&, bool bulletPass)>;

    void Step(int frames = 1) {
        PhysicsTest::Step(frames);
        passUsed_ = std::max(passUsed_, PhysicsWorld::Get().bulletPassCount());
    }

    GameObject* Bullet(const std::string& name, const Vector3& at, bool bulletPass, float radius = 0.25f) {
        GameObject* go = Ball(name, at, radius);
        go->GetComponent<SphereCollider>()->SetBulletPass(bulletPass);
        owned_.push_back(go);
        return go;
    }
    GameObject* Part(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = Block(name, at, size);
        auto* c = go->GetComponent<BoxCollider>();
        c->SetIsTrigger(true);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        owned_.push_back(go);
        return go;
    }
    void TearDownScene() {
        for (const Ptr<GameObject>& go : ownedPtrs())
            if (go) Object::DestroyImmediate(go.get());
        owned_.clear();
        Step();
        TakeJournal();
    }
    // Flies the scene both ways; answers the journal of the run with the pass.
    Lines FlyBothWays(const Scene& scene) {
        scene(*this, false);
        const Lines general = TakeJournal();
        TearDownScene();
        EXPECT_EQ(passUsed_, 0u);
        scene(*this, true);
        const Lines pass = TakeJournal();
        TearDownScene();
        EXPECT_GT(passUsed_, 0u) << "no ball went through the bullet pass";
        passUsed_ = 0;
        EXPECT_EQ(pass, general);
        return pass;
    }

private:
    std::vector<Ptr<GameObject>> ownedPtrs() const {
        std::vector<Ptr<GameObject>> out;
        for (GameObject* go : owned_) out.emplace_back(go);
        return out;
    }
    std::vector<GameObject*> owned_;
    size_t passUsed_ = 0;
};

TEST_F(BulletPassTest, ABulletReleasedAndTakenAgainInsideOneStepStartsFreshContacts) {
    // The part sends the bullet back to its pool as it is hit, and the pool hands the same object out
    // again at once, as a pattern firing that frame does: the old contact ends without an exit, and the
    // bullet, still over the part, meets it anew; one moved away meets only its new part.
    struct Case {
        const char* name;
        Vector3 reuseAt;
        Lines second;  // the journal of the step after the hit
    };
    const Case cases[] = {
        {"reused in place", {0, 0, 0}, {"part:Enter:bullet", "part:Act:bullet", "bullet:Enter:part"}},
        {"reused elsewhere", {5, 0, 0}, {"other:Enter:bullet", "bullet:Enter:other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines journal = FlyBothWays([&c](BulletPassTest& t, bool pass) {
            GameObject* part = t.Part("part", {0, 0, 0}, {1, 1, 1});
            t.Part("other", {5, 0, 0}, {1, 1, 1});
            auto* recycle = part->AddComponent<EnterAction>();
            int hits = 0;
            recycle->action = [&c, &hits](EnterAction&, Collider* other) {
                if (hits++ > 0) return;
                GameObject* bullet = other->gameObject();
                bullet->SetActive(false);
                bullet->transform()->SetPosition(c.reuseAt);
                bullet->SetActive(true);
            };
            t.Bullet("bullet", {0, 0, 0}, pass);
            t.Step();
            t.Step();
            t.Step();
        });
        const Lines first = {"part:Enter:bullet", "part:Act:bullet", "bullet:Enter:part"};
        ASSERT_GE(journal.size(), first.size() + c.second.size());
        EXPECT_EQ(Lines(journal.begin(), journal.begin() + 3), first);
        EXPECT_EQ(Lines(journal.begin() + 3, journal.begin() + 3 + static_cast<long>(c.second.size())),
                  c.second);
        for (const std::string& line : journal) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
    }
}

TEST_F(BulletPassTest, AReceiverDestroyedWhileTheReportsGoOutHearsNoMore) {
    // Two bullets strike the part in one step. Its first enter destroys, in turn, the listening script of
    // the part, the part itself, or the second bullet: nothing is delivered to what is gone, and the
    // others still hear theirs.
    struct Case {
        const char* name;
        const char* victim;  // "probe", "part" or "b2"
        Lines expected;
    };
    const Case cases[] = {
        {"the part's probe", "probe", {"part:Enter:b1", "part:Act:b1", "b1:Enter:part", "part:Act:b2", "b2:Enter:part"}},
        {"the part", "part", {"part:Enter:b1", "part:Act:b1"}},
        {"the second bullet", "b2", {"part:Enter:b1", "part:Act:b1", "b1:Enter:part"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines journal = FlyBothWays([&c](BulletPassTest& t, bool pass) {
            GameObject* part = t.Part("part", {0, 0, 0}, {2, 1, 2});
            auto* act = part->AddComponent<EnterAction>();
            GameObject* b1 = t.Bullet("b1", {-0.5f, 0, 0}, pass);
            GameObject* b2 = t.Bullet("b2", {0.5f, 0, 0}, pass);
            (void)b1;
            Ptr<GameObject> second(b2);
            bool done = false;
            act->action = [&c, &done, second](EnterAction& self, Collider*) {
                if (done) return;
                done = true;
                const std::string victim = c.victim;
                if (victim == "probe")
                    Object::DestroyImmediate(self.gameObject()->GetComponent<physicstest::Probe>());
                else if (victim == "part")
                    Object::DestroyImmediate(self.gameObject());
                else if (second)
                    Object::DestroyImmediate(second.get());
            };
            t.Step();
        });
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(BulletPassTest, BulletsMeetBulletsWhereTheirLayersMeet) {
    struct Case {
        const char* name;
        int32_t layerA, layerB;
        bool ignore;       // the two layers switched off against each other
        bool secondInPass; // the second ball marked too, or left in the general grid
        size_t lines;
    };
    const Case cases[] = {
        {"one layer", 12, 12, false, true, 2},
        {"two layers that meet", 12, 13, false, true, 2},
        {"two layers that do not", 12, 13, true, true, 0},
        {"a ball of the general grid", 12, 13, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ignore) Physics::IgnoreLayerCollision(c.layerA, c.layerB);
        const Lines journal = FlyBothWays([&c](BulletPassTest& t, bool pass) {
            t.Bullet("a", {0, 0, 0}, pass)->SetLayer(c.layerA);
            t.Bullet("b", {0.4f, 0, 0.1f}, pass && c.secondInPass)->SetLayer(c.layerB);
            t.Bullet("far", {3, 0, 0}, pass)->SetLayer(c.layerA);
            t.Step();
        });
        if (c.ignore) Physics::IgnoreLayerCollision(c.layerA, c.layerB, false);
        EXPECT_EQ(journal.size(), c.lines);
        if (c.lines == 2) EXPECT_EQ(journal, (Lines{"a:Enter:b", "b:Enter:a"}));
    }
}

TEST_F(BulletPassTest, ACrowdReportsAsTheGeneralGridDoes) {
    // Random crowds over parts of several sizes (one far wider than the rest, as a wall or a boss is), on
    // the flat plane and the upright one, with some balls outside the parts' field: every enter, stay
    // and exit, in order, as without the pass.
    struct Case {
        const char* name;
        bool upright;  // the battle on x and y instead of x and z
        int bullets;
        float partSize;
    };
    const Case cases[] = {
        {"flat, small parts", false, 120, 0.8f},
        {"flat, large parts", false, 120, 3.0f},
        {"upright", true, 120, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines journal = FlyBothWays([&c](BulletPassTest& t, bool pass) {
            std::mt19937 rng(11);
            std::uniform_real_distribution<float> across(-6.0f, 6.0f), speed(-3.0f, 3.0f);
            auto at = [&c](float u, float v) { return c.upright ? Vector3(u, v, 0) : Vector3(u, 0, v); };
            for (int k = 0; k < 12; ++k)
                t.Part("p" + std::to_string(k), at(across(rng), across(rng)),
                       Vector3(c.partSize, c.partSize, c.partSize));
            t.Part("wall", at(0, 7), c.upright ? Vector3(30, 1, 1) : Vector3(30, 1, 1));
            std::vector<GameObject*> balls;
            std::vector<Vector3> velocity;
            for (int k = 0; k < c.bullets; ++k) {
                balls.push_back(t.Bullet("b" + std::to_string(k), at(across(rng) * 1.5f, across(rng) * 1.5f),
                                         pass, k % 7 == 0 ? 0.6f : 0.2f));
                velocity.push_back(at(speed(rng), speed(rng)));
            }
            for (int step = 0; step < 30; ++step) {
                for (size_t k = 0; k < balls.size(); ++k)
                    balls[k]->transform()->SetPosition(balls[k]->transform()->position() + velocity[k] * 0.1f);
                t.Step();
            }
        });
        size_t enters = 0;
        for (const std::string& line : journal) enters += line.find(":Enter:") != std::string::npos ? 1 : 0;
        EXPECT_GT(enters, 20u);
    }
}

}  // namespace
