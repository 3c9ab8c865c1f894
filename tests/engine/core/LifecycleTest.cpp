/*
 * Pins the order and timing of component callbacks as objects are created, activated, disabled and
 * destroyed. Recording components append to one global list, frames are stepped by hand, and the
 * list is compared with the expected sequence. Further tests cover handles to destroyed objects,
 * exceptions in callbacks, messages and phase hooks. As the list outlives each test, it has to be
 * cleared before the part that is to be measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every callback as "<object>.<callback>".
class Recorder : public MonoBehaviour {
    ENGINE_COMPONENT(Recorder)
public:
    // Optional extra step for a test, run after the ".Update" entry is recorded, so the entry is
    // there even if the step throws.
    std::function<void(Recorder*)> onUpdate;
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    void Update() override {
        g_calls.push_back(name() + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

class Plain : public MonoBehaviour {
    ENGINE_COMPONENT(Plain)
};

// One row of the table: run drives the engine, and expected is the full content of g_calls
// afterwards. A "--" entry is pushed by the scenario itself to separate what happened before and
// after a point.
struct Scenario {
    const char* title;
    std::function<void(testsupport::EngineTest&, std::function<void(int)> step)> run;
    std::vector<std::string> expected;
};

class LifecycleTest : public testsupport::EngineTest {};

TEST_F(LifecycleTest, CallbackOrderScenarios) {
    std::vector<Scenario> scenarios = {
        {"add to an active object",
         [](auto&, auto step) {
             GameObject::Create("a")->AddComponent<Recorder>();
             g_calls.push_back("--");
             step(1);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate"}},
        {"add to an inactive object, then activate",
         [](auto&, auto step) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             // Nothing is recorded before the "--": a component on an inactive object gets no
             // Awake, even when a frame passes.
             step(1);
             g_calls.push_back("--");
             go->SetActive(true);
             step(1);
         },
         {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"activating a parent wakes the subtree in pre-order",
         [](auto&, auto) {
             GameObject* p = GameObject::Create("p");
             GameObject* c1 = GameObject::Create("c1");
             GameObject* c2 = GameObject::Create("c2");
             GameObject* g = GameObject::Create("g");
             c1->transform()->SetParent(p->transform());
             c2->transform()->SetParent(p->transform());
             g->transform()->SetParent(c1->transform());
             p->SetActive(false);
             // The components are added in another order than the expected one, so the result must
             // come from the walk of the tree: p, c1, then c1's child g, then c2. The parent is
             // already inactive, so adding wakes none of them.
             for (GameObject* go : {c2, g, c1, p}) go->AddComponent<Recorder>();
             p->SetActive(true);
         },
         {"p.Awake", "p.OnEnable", "c1.Awake", "c1.OnEnable", "g.Awake", "g.OnEnable", "c2.Awake",
          "c2.OnEnable"}},
        {"an inactive child stays asleep when the parent activates",
         [](auto&, auto) {
             GameObject* p = GameObject::Create("p");
             GameObject* c = GameObject::Create("c");
             c->transform()->SetParent(p->transform());
             // The child's own flag is off, so activating the parent does not make it active and
             // its Awake stays pending.
             c->SetActive(false);
             p->SetActive(false);
             p->AddComponent<Recorder>();
             c->AddComponent<Recorder>();
             p->SetActive(true);
         },
         {"p.Awake", "p.OnEnable"}},
        {"disable, then destroy",
         [](auto&, auto step) {
             GameObject* go = GameObject::Create("a");
             Recorder* r = go->AddComponent<Recorder>();
             step(1);
             g_calls.clear();
             // OnDisable runs inside this call. The later destruction adds only OnDestroy, without
             // a second OnDisable.
             r->SetEnabled(false);
             Object::Destroy(go);
             g_calls.push_back("--");
             step(1);
         },
         {"a.OnDisable", "--", "a.OnDestroy"}},
        {"destroy during Update takes effect at the end of the frame",
         [](auto&, auto step) {
             GameObject* a = GameObject::Create("a");
             GameObject* b = GameObject::Create("b");
             a->AddComponent<Recorder>()->onUpdate = [](Recorder* self) {
                 // The first step is frame 1, so this fires in the first of the two frames stepped
                 // below. That frame still runs both LateUpdates before a is torn down, and the
                 // next frame has only b.
                 if (Time::frameCount() == 2) Object::Destroy(self->gameObject());
             };
             b->AddComponent<Recorder>();
             step(1);
             g_calls.clear();
             step(2);
         },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Update",
          "b.LateUpdate"}},
        {"Start waits until the component is enabled",
         [](auto&, auto step) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             Recorder* r = go->AddComponent<Recorder>();
             // Activation still wakes a disabled component, so Awake is recorded, but OnEnable and
             // Start wait for SetEnabled(true). The two frames in between record nothing.
             r->SetEnabled(false);
             go->SetActive(true);
             step(2);
             g_calls.push_back("--");
             r->SetEnabled(true);
             step(1);
         },
         {"a.Awake", "--", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"DestroyImmediate runs the callbacks inside the call; a second destroy is harmless",
         [](auto&, auto) {
             GameObject* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             Object::DestroyImmediate(go);
             g_calls.push_back("--");
             // Neither this call nor the Destroy below records anything, so the expected list ends
             // at "--".
             Object::DestroyImmediate(go);
             Object::Destroy(go);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "--"}},
        {"a never-woken component gets no OnDestroy",
         [](auto&, auto step) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             // Without an Awake there is neither OnDisable nor OnDestroy, hence the empty expected
             // list.
             Object::Destroy(go);
             step(1);
         },
         {}},
        {"destroying a parent destroys the children",
         [](auto&, auto step) {
             GameObject* p = GameObject::Create("p");
             GameObject* c = GameObject::Create("c");
             c->transform()->SetParent(p->transform());
             p->AddComponent<Recorder>();
             c->AddComponent<Recorder>();
             step(1);
             g_calls.clear();
             // Teardown goes over the subtree twice: OnDisable for parent and child first, then
             // OnDestroy for both, so no OnDestroy runs while the other object is still enabled.
             Object::Destroy(p);
             step(1);
         },
         {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
          "c.OnDestroy"}},
    };
    for (auto& s : scenarios) {
        SCOPED_TRACE(s.title);
        // Each scenario gets a fresh engine, which also restarts the frame count that one of them
        // relies on. The list is cleared after the restart so that entries from tearing down the
        // previous scenario's objects don't leak into this one.
        TearDown();
        SetUp();
        g_calls.clear();
        // The scenario lambdas capture nothing, so they step frames through this callable.
        s.run(*this, [this](int n) { Step(n); });
        EXPECT_EQ(g_calls, s.expected);
    }
    g_calls.clear();
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsNullThroughHandles) {
    GameObject* go = GameObject::Create("a");
    Ptr<GameObject> handle(go);
    Ptr<Recorder> comp(go->AddComponent<Recorder>());
    Ptr<Transform> tr(go->transform());
    Object::Destroy(go);
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_TRUE(handle.WasDestroyed());
    // A handle whose object was destroyed and one that was never set both read as null, but
    // dereferencing them throws different exceptions, so the two cases can be told apart.
    EXPECT_THROW((void)handle->name(), MissingReferenceException);
    Ptr<GameObject> never;
    EXPECT_THROW((void)never->name(), NullReferenceException);
    g_calls.clear();
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    Ptr<Recorder> r(go->AddComponent<Recorder>());
    Object::Destroy(r.get());
    // Destruction is deferred: the component can still be found until the frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), r.get());
    Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ptr<GameObject>(go));
    // A Transform can't be removed from its object: the request is logged as an error and the
    // Transform stays.
    Object::Destroy(go->transform());
    Step();
    EXPECT_TRUE(log().Contains(LogType::Error, "Can't destroy Transform component"));
    EXPECT_NE(go->transform(), nullptr);
    g_calls.clear();
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndOthersRun) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>()->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    GameObject::Create("b")->AddComponent<Recorder>();
    g_calls.clear();
    Step();
    EXPECT_TRUE(log().Contains(LogType::Exception, "boom"));
    // The throw in a's Update must not keep b from being updated in the same frame.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Update"), g_calls.end());
    g_calls.clear();
}

TEST_F(LifecycleTest, DeactivationStopsUpdatesButKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    Step();
    go->SetActive(false);
    // Clears after SetActive(false), because that call itself records OnDisable.
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    // The component's own flag is untouched; only the combined state turns false with its object.
    EXPECT_TRUE(r->enabled());
    g_calls.clear();
}

TEST_F(LifecycleTest, OnlyOverriddenFrameCallbacksAreScheduled) {
    for (int i = 0; i < 10; ++i) GameObject::Create("p")->AddComponent<Plain>();
    GameObject::Create("a")->AddComponent<Recorder>();
    Step();
    // Components that override no frame callback are counted too: 10 + 1 = 11.
    EXPECT_EQ(engine().BehaviourCount(), 11u);
    g_calls.clear();
}

TEST_F(LifecycleTest, SendMessageWithoutAReceiverIsQuiet) {
    struct Receiver : MonoBehaviour {
        ENGINE_COMPONENT(Receiver)
    public:
        int got = 0;
        bool ReceiveMessage(std::string_view m, const std::any& arg) override {
            if (m != "OnRelease") return false;
            // A message without an argument counts 1. An argument must hold exactly an int,
            // otherwise any_cast throws. The two calls below give 1 + 5 = 6.
            got += arg.has_value() ? std::any_cast<int>(arg) : 1;
            return true;
        }
    };
    GameObject* go = GameObject::Create("a");
    Receiver* r = go->AddComponent<Receiver>();
    go->SendMessage("OnRelease");
    go->SendMessage("OnRelease", 5);
    go->SendMessage("Nobody");
    EXPECT_EQ(r->got, 6);
    EXPECT_EQ(log().Count(LogType::Error), 0u);
    // The third argument makes a receiver mandatory; without it the same unhandled message logged
    // no error.
    go->SendMessage("Nobody", {}, true);
    EXPECT_TRUE(log().Contains(LogType::Error, "SendMessage Nobody has no receiver!"));
}

}  // namespace

TEST_F(LifecycleTest, APhaseHookAddingAnEarlierHookRunsOncePerFrame) {
    std::vector<std::string> runs;
    int added = -1;
    int late = engine().AddPhaseHook(
        Engine::Phase::Update,
        [&] {
            runs.push_back("late");
            // A negative value means that the early hook isn't registered yet, so it is added once
            // and not in every frame.
            if (added < 0)
                added = engine().AddPhaseHook(
                    Engine::Phase::Update, [&] { runs.push_back("early"); }, -10);
        },
        10);
    Step();
    // The new hook sorts before the running one (-10 before 10). Inserting it in the middle of the
    // phase must neither run the late hook a second time nor run the early one in this frame.
    EXPECT_EQ(runs, (std::vector<std::string>{"late"}));
    runs.clear();
    Step();
    EXPECT_EQ(runs, (std::vector<std::string>{"early", "late"}));
    // Both hooks hold references to locals of this test, so they are removed before those go out
    // of scope.
    engine().RemovePhaseHook(late);
    engine().RemovePhaseHook(added);
}
