/*
 * Checks which trigger reports a step sends, to whom and in what order. Most tests place
 * overlapping or separate objects, run steps and compare the journal line by line, so both the set
 * of reports and their order count. Further script types destroy objects, throw or run a test's
 * own action inside a callback, to see what becomes of the reports still waiting. Tables that
 * reuse the names of their objects destroy them and run one more step between rows, so that no
 * contact or line carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physicstest::PhysicsTest;
using Lines = std::vector<std::string>;

namespace {

// Destroys the other side's object at once when a contact begins.
class Destroyer : public MonoBehaviour {
    ENGINE_COMPONENT(Destroyer)
public:
    void OnTriggerEnter(Collider* other) override {
        // Written before the destruction, because the name is read from the object that is about
        // to go.
        physicstest::Journal().push_back(name() + ":Destroy:" + other->name());
        Object::DestroyImmediate(other->gameObject());
    }
};

class Thrower : public MonoBehaviour {
    ENGINE_COMPONENT(Thrower)
public:
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
};

// Listens for enters alone, writing "<object>:OnlyEnter:<other>".
class EnterOnly : public MonoBehaviour {
    ENGINE_COMPONENT(EnterOnly)
public:
    void OnTriggerEnter(Collider* other) override {
        physicstest::Journal().push_back(name() + ":OnlyEnter:" + other->name());
    }
};

// A script type declared without ENGINE_COMPONENT: nothing can be told about what it listens for.
class Undeclared : public MonoBehaviour {
public:
    void OnTriggerStay(Collider* other) override {
        physicstest::Journal().push_back(name() + ":Undeclared:" + other->name());
    }
};

// Derived from a declared type without declaring itself: what it adds must still be heard.
class UndeclaredProbe : public EnterOnly {
public:
    void OnTriggerStay(Collider* other) override {
        physicstest::Journal().push_back(name() + ":UndeclaredStay:" + other->name());
    }
};

// Runs a test's own action when a contact begins.
class OnEnter : public MonoBehaviour {
    ENGINE_COMPONENT(OnEnter)
public:
    // Assigned after the component is added; while it is empty a contact does nothing here.
    std::function<void(Collider*)> action;
    void OnTriggerEnter(Collider* other) override {
        if (action) action(other);
    }
};

// The set of callbacks a type overrides is worked out at compile time. The three asserts cover one
// callback, all of them, and a component that has none.
static_assert(detail::TriggerCallbacksOf<EnterOnly>() == kTriggerEnter);
static_assert(detail::TriggerCallbacksOf<physicstest::Probe>() == kAllTriggerCallbacks);
static_assert(detail::TriggerCallbacksOf<BoxCollider>() == 0);

TEST_F(PhysicsTest, ContactGoesThroughEnterStayExit) {
    GameObject* a = Ball("a", {0, 0, 0});
    Block("b", {5, 0, 0}, Vector3::one());
    Step();
    EXPECT_TRUE(TakeJournal().empty());

    // The block's near face is at 5 - 0.5 = 4.5, and the ball at 4.8 with radius 0.5 reaches past
    // it.
    a->transform()->SetPosition({4.8f, 0, 0});
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "b:Enter:a"}));
    Step(2);
    // Two steps give two rounds of stays. The step that began the contact sent enters alone,
    // without a stay.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b", "b:Stay:a", "a:Stay:b", "b:Stay:a"}));

    a->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a:Exit:b", "b:Exit:a"}));
    Step();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PhysicsTest, MovingColliderEntersAndLeaves) {
    GameObject* a = Ball("a", {-3, 0, 0});
    Block("b", {0, 0, 0}, Vector3::one());
    // Touching counts: the ball reaches the block's face at x = -1 and leaves it after x = 1.
    int enters = 0, stays = 0, exits = 0, firstContactStep = -1, exitStep = -1;
    // The ball moves 0.25 a step and touches the block while x lies between -1 and 1, the sum of
    // both half sizes. Quarters are exact in floating point, so the touching positions at k = 8
    // and k = 16 do not depend on rounding.
    for (int k = 0; k <= 24; ++k) {
        a->transform()->SetPosition({-3.0f + 0.25f * static_cast<float>(k), 0, 0});
        Step();
        for (const std::string& line : TakeJournal()) {
            // The block writes a mirrored line for the same contact, which would double the
            // counts.
            if (line.rfind("a:", 0) != 0) continue;
            if (line == "a:Enter:b") ++enters, firstContactStep = k;
            if (line == "a:Stay:b") ++stays;
            if (line == "a:Exit:b") ++exits, exitStep = k;
        }
    }
    EXPECT_EQ(enters, 1);
    // Contact holds from k = 8 to 16, nine steps: the first is the enter and the other eight are
    // stays.
    EXPECT_EQ(stays, 8);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(firstContactStep, 8);  // x = -1
    EXPECT_EQ(exitStep, 17);         // x = 1.25
}

TEST_F(PhysicsTest, ReportsOfOneStepComeExitsThenEntersThenStays) {
    GameObject* a = Ball("a", {0, 0, 0});
    Block("b", {0.5f, 0, 0}, Vector3::one());
    Block("c", {10, 0, 0}, Vector3::one());
    // This pair does not move, so it adds the stays to a step in which a leaves b and enters c.
    Ball("d", {20, 0, 0});
    Block("e", {20, 0, 0}, Vector3::one());
    Step();
    // Drops the enters of the first step.
    TakeJournal();

    a->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(TakeJournal(),
              (Lines{"a:Exit:b", "b:Exit:a", "a:Enter:c", "c:Enter:a", "d:Stay:e", "e:Stay:d"}));
}

TEST_F(PhysicsTest, ContactsNeedATriggerAndABody) {
    // The two balls are 0.2 apart with radii of 0.5, so they overlap in every row and just the
    // flags decide. One trigger and one body are enough, and they may sit on different sides.
    struct Case {
        const char* title;
        bool firstTrigger, firstBody, secondTrigger, secondBody;
        bool meet;
    };
    const Case cases[] = {
        {"trigger with body meets a solid without body", true, true, false, false, true},
        {"solid with body meets a trigger without body", false, true, true, false, true},
        {"two triggers with bodies", true, true, true, true, true},
        {"two triggers without bodies", true, false, true, false, false},
        {"two solids with bodies", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameObject* x = Ball("x", {0, 0, 0}, 0.5f, c.firstBody);
        // Ball makes a trigger, so the flag is set again for the rows that need a solid.
        x->GetComponent<Collider>()->SetIsTrigger(c.firstTrigger);
        GameObject* y = Ball("y", {0.2f, 0, 0}, 0.5f, c.secondBody);
        y->GetComponent<Collider>()->SetIsTrigger(c.secondTrigger);
        Step();
        EXPECT_EQ(TakeJournal(), c.meet ? (Lines{"x:Enter:y", "y:Enter:x"}) : Lines{});
        Object::DestroyImmediate(x);
        Object::DestroyImmediate(y);
        // This step runs without the two objects; its lines are thrown away so the next row starts
        // with an empty journal.
        Step();
        TakeJournal();
    }
}

TEST_F(PhysicsTest, LayerCollisionMatrixDecidesWhichLayersMeet) {
    // The rows cover a pair given in either order, a layer that ignores itself, the highest layer
    // number 31, and 10/12, which must still meet when only 10/11 is switched off.
    struct Case {
        int32_t layerA, layerB;
        int32_t ignoreA, ignoreB;  // the pair switched off (-1: none)
        bool meet;
    };
    const Case cases[] = {
        {0, 0, -1, -1, true},    {10, 11, 10, 11, false}, {11, 10, 10, 11, false},  // symmetric
        {10, 10, 10, 10, false}, {10, 12, 10, 11, true},  {31, 0, 0, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layerA) + "/" + std::to_string(c.layerB));
        if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.layerA, c.layerB), !c.meet);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.layerB, c.layerA), !c.meet);
        // Both stand at the same point, with a trigger and a body on the ball, so nothing but the
        // layers can keep them apart.
        GameObject* x = Ball("x", {0, 0, 0});
        x->SetLayer(c.layerA);
        GameObject* y = Block("y", {0, 0, 0}, Vector3::one());
        y->SetLayer(c.layerB);
        Step();
        EXPECT_EQ(TakeJournal().size(), c.meet ? 2u : 0u);
        Object::DestroyImmediate(x);
        Object::DestroyImmediate(y);
        // The setting outlives the two objects, so it is undone before the next row.
        if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB, false);
        Step();
        TakeJournal();
    }
    // All 32 bits set, read as a signed number: layer 5 meets all layers.
    EXPECT_EQ(Physics::GetLayerCollisionMask(5), -1);
    Physics::IgnoreLayerCollision(5, 3);
    // Just bit 3 is cleared, which makes -9.
    EXPECT_EQ(Physics::GetLayerCollisionMask(5), ~(1 << 3));

    // One past the highest layer. The call must report an error.
    Physics::IgnoreLayerCollision(32, 1);
    EXPECT_TRUE(log().Contains(LogType::Error, "layer numbers must be between 0 and 31"));
}

TEST_F(PhysicsTest, SwitchingAPartOffEndsTheContact) {
    // Each row takes one part of a running contact away, and where possible gives it back. It
    // lists the lines due in the step after the removal, empty when the contact must end silently.
    struct Case {
        const char* title;
        std::function<void(GameObject* ball)> off;
        std::function<void(GameObject* ball)> on;  // none: it cannot come back
        Lines exits;
    };
    const std::vector<Case> cases = {
        // Switched off: the contact ends without an exit on either side.
        {"collider disabled",
         [](GameObject* a) { a->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject* a) { a->GetComponent<Collider>()->SetEnabled(true); },
         {}},
        {"object deactivated",
         [](GameObject* a) { a->SetActive(false); },
         [](GameObject* a) { a->SetActive(true); },
         {}},
        {"object destroyed", [](GameObject* a) { Object::DestroyImmediate(a); }, nullptr, {}},
        {"collider destroyed",
         [](GameObject* a) { Object::DestroyImmediate(a->GetComponent<Collider>()); },
         nullptr,
         {}},
        // Still switched on but no longer meeting: both sides hear an exit.
        {"body stops detecting collisions",
         [](GameObject* a) { a->GetComponent<Rigidbody>()->SetDetectCollisions(false); },
         [](GameObject* a) { a->GetComponent<Rigidbody>()->SetDetectCollisions(true); },
         {"a:Exit:b", "b:Exit:a"}},
        {"no trigger left",
         [](GameObject* a) { a->GetComponent<Collider>()->SetIsTrigger(false); },
         [](GameObject* a) { a->GetComponent<Collider>()->SetIsTrigger(true); },
         {"a:Exit:b", "b:Exit:a"}},
        {"layers stop meeting",
         [](GameObject* a) {
             // The block stays on layer 0. Switching off 9/0 leaves 0/0 alone, so moving the ball
             // back to layer 0 is enough to make them meet again.
             a->SetLayer(9);
             Physics::IgnoreLayerCollision(9, 0);
         },
         [](GameObject* a) { a->SetLayer(0); },
         {"a:Exit:b", "b:Exit:a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Handles instead of raw pointers, because a row may destroy the ball; the handle then
        // tests as empty at the end of the loop.
        Ptr<GameObject> a(Ball("a", {0, 0, 0}));
        Ptr<GameObject> b(Block("b", {0, 0, 0}, Vector3::one()));
        Step();
        ASSERT_EQ(TakeJournal().size(), 2u);

        c.off(a);
        Step();
        EXPECT_EQ(TakeJournal(), c.exits);
        Step();
        EXPECT_TRUE(TakeJournal().empty()) << "no contact, no stay while switched off";
        // The contact must be gone from the world's own list too, not just quiet.
        EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0u);

        // An empty function marks the rows whose ball or collider was destroyed.
        if (c.on) {
            c.on(a);
            Step();
            // Coming back counts as a new contact: enters, not stays.
            EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "b:Enter:a"})) << "switched on again";
        }
        if (a) Object::DestroyImmediate(a.get());
        Object::DestroyImmediate(b.get());
        Step();
        TakeJournal();
    }
}

TEST_F(PhysicsTest, SwitchedOffAndOnBetweenTwoStepsStartsANewContact) {
    // The two overlap both before and after the switch, so comparing overlaps from one step to the
    // next would give a stay. The expected result is a new enter, with no exit for the old
    // contact.
    struct Case {
        const char* title;
        std::function<void(GameObject* ball)> offAndOn;
    };
    const Case cases[] = {
        {"collider",
         [](GameObject* a) {
             a->GetComponent<Collider>()->SetEnabled(false);
             a->GetComponent<Collider>()->SetEnabled(true);
         }},
        {"object",
         [](GameObject* a) {
             a->SetActive(false);
             a->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameObject* a = Ball("a", {0, 0, 0});
        GameObject* b = Block("b", {0, 0, 0}, Vector3::one());
        // The first step enters and the second stays, so the contact is well under way before the
        // switch.
        Step(2);
        TakeJournal();
        c.offAndOn(a);
        Step();
        EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "b:Enter:a"}));
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
        Step();
        TakeJournal();
    }
}

TEST_F(PhysicsTest, DestroyedObjectsEndTheirContactsSilently) {
    GameObject* a = Ball("a", {0, 0, 0});
    Block("b", {0, 0, 0}, Vector3::one());
    Step();
    TakeJournal();
    Object::Destroy(a);  // takes effect at the end of this frame
    Step(2);
    // The step in the first frame still sees the ball and sends stays. In the second frame the
    // ball is gone, and no exit follows.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b", "b:Stay:a"}));
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0u);
}

TEST_F(PhysicsTest, ACallbackDestroyingTheOtherSideIsSafe) {
    // The ball starts apart from both blocks, so its two contacts begin in the same step. Its
    // probe was added before the Destroyer and writes its line first.
    GameObject* a = Ball("a", {5, 0, 0});
    a->AddComponent<Destroyer>();
    Block("b", {0, 0, 0}, Vector3::one());
    Block("c", {0, 0, 0}, Vector3::one());
    Step();
    a->transform()->SetPosition({0, 0, 0});
    Step();
    // a hears of b first, destroys it; b's own report and later ones about b are dropped.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "a:Destroy:b", "a:Enter:c", "a:Destroy:c"}));
    Step(2);
    // Both blocks are destroyed, so no contact is left to stay or to exit.
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PhysicsTest, ColliderBelowABodyAlsoReportsToTheBodysObjectAndNeverMeetsItsSiblings) {
    GameObject* root = GameObject::Create("root");
    // The children have no body of their own and use this one, which is what lets them meet the
    // wall.
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<physicstest::Probe>()->SetEnabled(false);  // disabled scripts still hear triggers
    for (const char* n : {"left", "right"}) {
        GameObject* child = GameObject::Create(n);
        child->transform()->SetParent(root->transform());
        auto* c = child->AddComponent<SphereCollider>();
        c->SetIsTrigger(true);
        child->AddComponent<physicstest::Probe>();
    }
    EXPECT_EQ(root->transform()->GetChild(0)->GetComponent<Collider>()->attachedRigidbody(),
              root->GetComponent<Rigidbody>());
    Step();
    // Both children sit at the root's position, so their spheres overlap completely.
    EXPECT_TRUE(TakeJournal().empty()) << "the two children overlap but belong to one body";

    Block("wall", {0, 0, 0}, Vector3::one());
    Step();
    // The wall makes one contact with each child. For each of them the child hears first, then the
    // root, then the wall, so the root hears twice. The wall is told of the child's collider, not
    // of the root.
    EXPECT_EQ(TakeJournal(), (Lines{"left:Enter:wall", "root:Enter:wall", "wall:Enter:left",
                                    "right:Enter:wall", "root:Enter:wall", "wall:Enter:right"}));
}

TEST_F(PhysicsTest, StepRunsInFixedStepsAndOnDemand) {
    Time::SetFixedDeltaTime(0.05f);
    Ball("a", {0, 0, 0});
    Block("b", {0, 0, 0}, Vector3::one());
    Step(2);  // 1/30 s: no fixed step yet
    EXPECT_TRUE(TakeJournal().empty());
    // The third frame brings the time to 3/60 = 0.05 s, enough for the first fixed step and its
    // two enters.
    Step();
    EXPECT_EQ(TakeJournal().size(), 2u);

    Physics::SetAutoSimulation(false);
    // Six frames add up to 0.1 s, which would be two fixed steps if automatic simulation were on.
    Step(6);
    EXPECT_TRUE(TakeJournal().empty());
    Physics::Simulate(0.05f);
    // Simulate steps at once and sends its reports before it returns. The contact from before the
    // pause goes on, hence stays and not enters.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b", "b:Stay:a"}));
}

TEST_F(PhysicsTest, AThrowingCallbackIsLoggedAndOthersStillHear) {
    GameObject* a = Ball("a", {0, 0, 0});
    // Sits between two probes on the ball, so a probe that comes after the throwing script is
    // tested as well as the block's.
    a->AddComponent<Thrower>();
    a->AddComponent<physicstest::Probe>();
    Block("b", {0, 0, 0}, Vector3::one());
    Step();
    // The ball's line appears twice, once from each probe, and the block still hears although a
    // callback threw before its turn.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "a:Enter:b", "b:Enter:a"}));
    EXPECT_TRUE(log().Contains(LogType::Exception, "boom"));
}

TEST_F(PhysicsTest, CopiesOfATemplateTakePartAndTheTemplateDoesNot) {
    GameObject* tpl = GameObject::CreateTemplate("bullet");
    auto* box = tpl->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    // The box is 2 high and centred 1 above the object, so it spans y = 0 to 2 and still overlaps
    // the wall, whose top is at 0.5.
    box->SetCenter({0, 1, 0});
    box->SetIsTrigger(true);
    tpl->AddComponent<Rigidbody>()->SetIsKinematic(true);
    tpl->AddComponent<physicstest::Probe>();
    Block("wall", {0, 0, 0}, Vector3::one());
    Step();
    // The template has a trigger, a body and a probe in the wall's place, and yet no contact is
    // made.
    EXPECT_TRUE(TakeJournal().empty());

    GameObject* copy = Instantiate(tpl);
    auto* copied = copy->GetComponent<BoxCollider>();
    // The settings must come from the template, since a new collider's own defaults could also
    // touch the wall.
    EXPECT_EQ(copied->size(), Vector3(2, 2, 2));
    EXPECT_EQ(copied->center(), Vector3(0, 1, 0));
    EXPECT_TRUE(copied->isTrigger());
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
    Step();
    // The wall reports first here: it was in the scene before the copy.
    EXPECT_EQ(TakeJournal(), (Lines{"wall:Enter:bullet(Clone)", "bullet(Clone):Enter:wall"}));
}

TEST_F(PhysicsTest, ScriptsAddedOrRemovedBetweenStepsStartOrStopHearing) {
    GameObject* a = Ball("a", {0, 0, 0});
    GameObject* b = Block("b", {0, 0, 0}, Vector3::one());
    Step();
    TakeJournal();

    // A second probe on a hears from the next step; removed probes stop hearing.
    auto* second = a->AddComponent<physicstest::Probe>();
    Step();
    // Probes write their object's name, so the second one repeats the line of the first.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b", "a:Stay:b", "b:Stay:a"}));

    Object::DestroyImmediate(second);
    Object::DestroyImmediate(b->GetComponent<physicstest::Probe>());
    Step();
    // Without its probe the block is silent, but it keeps its collider and the ball still hears
    // the stay.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b"}));

    // A script added by a callback hears from the next step on.
    GameObject* c = Block("c", {5, 0, 0}, Vector3::one());
    auto* adder = c->AddComponent<OnEnter>();
    // Adds a probe while the reports of the step are being sent.
    adder->action = [c](Collider*) { c->AddComponent<physicstest::Probe>(); };
    // Removes the probe that Block added, so that lines from c can come only from the one its
    // action adds.
    Object::DestroyImmediate(c->GetComponent<physicstest::Probe>());
    a->transform()->SetPosition({5, 0, 0});
    Step();
    // The new probe misses the enter during which it was added. The old block b has no probe left
    // and writes no exit.
    EXPECT_EQ(TakeJournal(), (Lines{"a:Exit:b", "a:Enter:c"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:c", "c:Stay:a"}));
}

TEST_F(PhysicsTest, EachKindOfReportReachesOnlyTheScriptsThatListenForIt) {
    GameObject* a = Ball("a", {0, 0, 0});
    // The ball now has both a probe and a script for enters alone, while the block will keep just
    // the latter.
    a->AddComponent<EnterOnly>();
    GameObject* b = Block("b", {0, 0, 0}, Vector3::one());
    Object::DestroyImmediate(b->GetComponent<physicstest::Probe>());
    b->AddComponent<EnterOnly>();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a:Enter:b", "a:OnlyEnter:b", "b:OnlyEnter:a"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b"})) << "no stay for scripts that only hear enters";

    // Nobody on either side listens for stays: the contact still lasts and ends with its exits.
    Object::DestroyImmediate(a->GetComponent<physicstest::Probe>());
    // Both sides now hear nothing but enters, so the stays of these steps have no listener.
    Step(3);
    EXPECT_TRUE(TakeJournal().empty());
    // The contact is kept even though no one listens to it; if it were dropped, it would begin
    // anew with another enter.
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 1u);

    // Scripts whose type cannot be looked into hear every kind.
    b->AddComponent(std::make_unique<Undeclared>());
    b->AddComponent(std::make_unique<UndeclaredProbe>());
    Step();
    // Both added scripts hear the stay. UndeclaredProbe would miss it if it were judged by its
    // base EnterOnly, which hears enters alone. No enter is written, because the contact was
    // already there.
    EXPECT_EQ(TakeJournal(), (Lines{"b:Undeclared:a", "b:UndeclaredStay:a"}));
}

TEST_F(PhysicsTest, ACallbackDestroyingItselfOrAThirdColliderIsSafe) {
    // In the first row the ball removes itself, so the block's report and the whole contact with c
    // are dropped. In the second only the contact with c is lost, and b still hears of a.
    struct Case {
        const char* title;
        const char* victim;  // whose object the first enter report destroys
        Lines expected;
    };
    // a meets b and c in one step; a hears of b first.
    const Case cases[] = {
        {"itself", "a", {"a:Enter:b"}},
        {"a third collider", "c", {"a:Enter:b", "b:Enter:a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameObject* a = Ball("a", {5, 0, 0});
        GameObject* b = Block("b", {0, 0, 0}, Vector3::one());
        GameObject* third = Block("c", {0, 0, 0}, Vector3::one());
        // Turned into a string so that the text is compared and not the two pointers.
        GameObject* victim = std::string(c.victim) == "a" ? a : third;
        const Ptr<GameObject> all[] = {Ptr<GameObject>(a), Ptr<GameObject>(b), Ptr<GameObject>(third)};
        auto* hook = a->AddComponent<OnEnter>();
        Ptr<GameObject> victimHandle(victim);
        // The action captures a handle by value, so a later enter after the victim is gone finds
        // it empty and does nothing.
        hook->action = [victimHandle](Collider*) {
            if (GameObject* v = victimHandle.get()) Object::DestroyImmediate(v);
        };
        Step();
        a->transform()->SetPosition({0, 0, 0});
        Step();
        EXPECT_EQ(TakeJournal(), c.expected);
        Step(2);
        // With c gone, a and b go on touching, and two steps give two rounds of stays. With a
        // gone, no contact is left.
        if (std::string(c.victim) == "c") {
            EXPECT_EQ(TakeJournal(), (Lines{"a:Stay:b", "b:Stay:a", "a:Stay:b", "b:Stay:a"}));
        } else {
            EXPECT_TRUE(TakeJournal().empty());
        }
        // Through handles taken before the step: the victim is freed by now, so its raw pointer must not
        // be read.
        for (const Ptr<GameObject>& go : all)
            if (GameObject* live = go.get()) Object::DestroyImmediate(live);
        Step();
        TakeJournal();
    }
}

TEST_F(PhysicsTest, TheSameSceneReportsInTheSameOrder) {
    // A crowd of moving balls over blocks, run twice from scratch: the journals must match line for line.
    auto run = [this] {
        std::vector<std::string> all;
        std::vector<GameObject*> balls;
        // These starting places are replaced by the curve below before the first step runs. Forty
        // balls with bodies and triggers meet one another as well as the blocks, which gives many
        // contacts to put in order.
        for (int i = 0; i < 40; ++i)
            balls.push_back(Ball("ball" + std::to_string(i),
                                 {0.37f * static_cast<float>(i % 7), 0, 0.53f * static_cast<float>(i % 5)},
                                 0.3f));
        for (int i = 0; i < 12; ++i)
            Block("block" + std::to_string(i), {static_cast<float>(i % 4), 0, static_cast<float>(i / 4)},
                  Vector3(0.8f, 1, 0.8f));
        for (int step = 0; step < 20; ++step) {
            for (size_t i = 0; i < balls.size(); ++i) {
                // Positions depend on the step and the ball's index alone, so both runs move
                // alike. The paths span x from -0.3 to 3.3 and z from -0.4 to 2.4, across the
                // whole grid of blocks.
                const float t = 0.1f * static_cast<float>(step) + static_cast<float>(i);
                balls[i]->transform()->SetPosition(
                    {1.5f + 1.8f * std::sin(t), 0, 1.0f + 1.4f * std::cos(1.3f * t)});
            }
            Step();
            for (std::string& line : TakeJournal()) all.push_back(std::move(line));
        }
        for (GameObject* go : AllSceneGameObjects()) Object::DestroyImmediate(go);
        // Steps once with the scene cleared and drops the lines, so the second run starts without
        // contacts or text from the first.
        Step();
        TakeJournal();
        return all;
    };
    const std::vector<std::string> first = run();
    // Guards against an empty match: two runs that reported nothing would be equal as well.
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(run(), first);
}

}  // namespace
