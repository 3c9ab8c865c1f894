/*
 * Checks that component queries, which cache their answers, never give a stale one after
 * components or the hierarchy change. Each case builds a fresh tree, fills the cache by asking,
 * makes one change and asks again. Answers are compared as one line of text, so a case checks four
 * queries at once, including those its change should leave alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Not a component type itself, so asking for it tests a search by interface. The virtual
// destructor also makes it polymorphic, which the dynamic_cast in Answers needs.
class Marker {
public:
    virtual ~Marker() = default;
};
class Plain : public MonoBehaviour {
    ENGINE_COMPONENT(Plain)
};
class Marked : public MonoBehaviour, public Marker {
    ENGINE_COMPONENT(Marked)
};

// Root > Middle > Leaf, and a second root Other; each case asks once (so the answer is cached), changes
// one thing and asks again.
struct Tree {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    // The tree has no destructor: its objects stay in the engine until the test's loop destroys
    // them.
    Tree() {
        middle->transform()->SetParent(root->transform(), false);
        leaf->transform()->SetParent(middle->transform(), false);
    }
};

// What the queries answer, by object name ("-" for none).
std::string Named(const Component* c) { return c != nullptr ? c->gameObject()->name() : "-"; }
// All questions are asked from Leaf. The search through parents starts at Leaf itself, so a Plain
// on Leaf gives both "own:Leaf" and "parent:Leaf".
std::string Answers(const Tree& t) {
    const auto* marker = t.leaf->GetComponentInParent<Marker>();
    // Marker has no way to its game object, so the cast goes to Marked to get at the name; a null
    // marker stays null and prints "-".
    return "own:" + Named(t.leaf->GetComponent<Plain>()) +
           " parent:" + Named(t.leaf->GetComponentInParent<Plain>()) +
           " marker:" + Named(dynamic_cast<const Marked*>(marker)) +
           " count:" + std::to_string(t.leaf->GetComponents<Plain>().size());
}

struct QueryCase {
    const char* name;
    std::function<void(Tree&)> setUp;
    std::function<void(Tree&)> change;
    const char* before;
    const char* after;
};

using ComponentQueryTest = testsupport::EngineTest;

TEST_F(ComponentQueryTest, CachedAnswersFollowEveryChangeOfComponentsAndHierarchy) {
    const QueryCase cases[] = {
        {"a component added to the asked object", [](Tree&) {},
         [](Tree& t) { t.leaf->AddComponent<Plain>(); }, "own:- parent:- marker:- count:0",
         "own:Leaf parent:Leaf marker:- count:1"},
        {"a second one added after the first", [](Tree& t) { t.leaf->AddComponent<Plain>(); },
         [](Tree& t) { t.leaf->AddComponent<Plain>(); }, "own:Leaf parent:Leaf marker:- count:1",
         "own:Leaf parent:Leaf marker:- count:2"},
        {"the component destroyed at once", [](Tree& t) { t.leaf->AddComponent<Plain>(); },
         [](Tree& t) { Object::DestroyImmediate(t.leaf->GetComponent<Plain>()); },
         "own:Leaf parent:Leaf marker:- count:1", "own:- parent:- marker:- count:0"},
        {"an ancestor's component destroyed at the end of the frame",
         [](Tree& t) { t.root->AddComponent<Plain>(); },
         [](Tree& t) {
             // Destroy takes effect only at the end of the frame, so a step has to pass before the
             // second question. DestroyImmediate in the case before needs none.
             Object::Destroy(t.root->GetComponent<Plain>());
             Engine::Current().Step(1.0f / 60.0f);
         },
         "own:- parent:Root marker:- count:0", "own:- parent:- marker:- count:0"},
        {"a nearer ancestor gains one", [](Tree& t) { t.root->AddComponent<Plain>(); },
         [](Tree& t) { t.middle->AddComponent<Plain>(); }, "own:- parent:Root marker:- count:0",
         "own:- parent:Middle marker:- count:0"},
        {"the asked object reparented under another holder",
         [](Tree& t) {
             // The two holders carry different types, so one move must change two answers: marker
             // goes from Root to none, parent from none to Other.
             t.root->AddComponent<Marked>();
             t.other->AddComponent<Plain>();
         },
         [](Tree& t) { t.leaf->transform()->SetParent(t.other->transform(), false); },
         "own:- parent:- marker:Root count:0", "own:- parent:Other marker:- count:0"},
        {"a middle link reparented away from the holder", [](Tree& t) { t.root->AddComponent<Marked>(); },
         [](Tree& t) { t.middle->transform()->SetParent(nullptr, false); },
         "own:- parent:- marker:Root count:0", "own:- parent:- marker:- count:0"},
        {"the nearer holder switched off: inactive ones are passed over",
         [](Tree& t) {
             // Switching Middle off makes Leaf inactive in the hierarchy too, yet the search still
             // starts there, passes over Middle and reaches Root.
             t.root->AddComponent<Plain>();
             t.middle->AddComponent<Plain>();
         },
         [](Tree& t) { t.middle->SetActive(false); }, "own:- parent:Middle marker:- count:0",
         "own:- parent:Root marker:- count:0"},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        c.setUp(t);
        EXPECT_EQ(Answers(t), c.before);
        // Asked twice: the second answer comes from the cache.
        EXPECT_EQ(Answers(t), c.before);
        c.change(t);
        EXPECT_EQ(Answers(t), c.after);
        // The roots are gathered from the engine because a case may have made Middle a root of its
        // own. They are collected before any is destroyed, since destroying changes the set being
        // walked, and held as Ptr so that one already gone is skipped.
        std::vector<Ptr<GameObject>> roots;
        for (GameObject* go : engine().AllGameObjects())
            if (go->transform()->parent() == nullptr) roots.emplace_back(go);
        for (auto& r : roots)
            if (r) Object::DestroyImmediate(r.get());
    }
}

}  // namespace
