/*
 * Checks the CommonUtil functions that destroy, move, switch and extend game objects, using a
 * small tree whose shape is known. Build makes the tree, Child and Names read it back, and
 * Snapshot turns its state into text. The first test feeds a table of Lua calls to RunTable
 * together with callbacks that build, describe and destroy the tree; the second calls
 * LuaSceneGraph directly for edge cases that depend on earlier steps. Destruction may be deferred
 * to the end of a frame, so some checks step the engine before they look.
 */
#include <functional>

#include "LuaLibFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lua/lib/LuaSceneGraph.h"

using namespace QVLua;

namespace {

// Root ── A (image, button)
//      ├─ B (text, raw image)
//      ├─ C (sprite renderer, animator)
//      ├─ D (inactive) ── D1 (image)
//      └─ E (rigid body)
class LuaSceneGraphTest : public lua_test::LuaLibFixture {
protected:
    // Sets root first because Child resolves its paths from there. The components are attached
    // before D is switched off, and the finished root is then handed to Lua under the name root.
    void Build() {
        root = Make("Root");
        // Creation order gives the sibling indices 0 to 4, so Names() reads "ABCDE" on an
        // untouched tree.
        for (const char* n : {"A", "B", "C", "D", "E"}) Make(n, root);
        Child("A")->AddComponent<engine::Image>();
        Child("A")->AddComponent<engine::Button>();
        Child("B")->AddComponent<engine::Text>();
        Child("B")->AddComponent<engine::RawImage>();
        Child("C")->AddComponent<engine::SpriteRenderer>();
        Child("C")->AddComponent<engine::Animator>();
        Make("D1", Child("D"))->AddComponent<engine::Image>();
        // D1 keeps its own active flag and is inactive only through its parent, which separates
        // functions that skip inactive branches from those that do not.
        Child("D")->SetActive(false);
        Child("E")->AddComponent<engine::Rigidbody>();
        Set("root", root);
    }
    // Resolves a path below root, such as "D/D1", and gives null when nothing is there. Inactive
    // objects are found too, which the checks on D and D1 rely on.
    engine::GameObject* Child(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Joins the names of the direct children in sibling order. With one-letter names a single
    // string shows both which children are left and how they are ordered.
    std::string Names() const {
        std::string out;
        for (engine::Transform* t : root->transform()->children()) out += t->name();
        return out;
    }
    // Everything the functions can change, as one text.
    std::string Snapshot() const {
        // The count covers all scene objects, so one created or lost outside root changes the text
        // as well.
        std::string out = std::to_string(engine::AllSceneGameObjects().size());
        // The argument true includes inactive objects, without which D and D1 would drop out of
        // the text.
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject* go = t->gameObject();
            // An untouched A yields " ARoot0+0": name, parent, sibling index, own active flag and
            // layer. D yields " DRoot3-0".
            out += " " + go->name() + (t->parent() ? t->parent()->name() : "-") +
                   std::to_string(t->GetSiblingIndex()) + (go->activeSelf() ? "+" : "-") +
                   std::to_string(go->layer());
            // These are separate tests and not an else chain, because a component may match more
            // than one type and then adds a letter for each.
            for (const auto& c : go->components()) {
                if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) out += b->enabled() ? "e" : "d";
                if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) out += r->enabled() ? "e" : "d";
                if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) out += g->raycastTarget() ? "r" : "n";
            }
        }
        return out;
    }
    // Set by Build and destroyed by the last callback given to RunTable; Child, Names and Snapshot
    // dereference it and work only in between.
    engine::GameObject* root = nullptr;
};

TEST_F(LuaSceneGraphTest, EveryFunctionOnPresentMissingAndDestroyedObjects) {
    // Each case holds a Lua call with @ in place of the object, the result text for an object that
    // is missing or destroyed, and a check for the present one. GetSiblingIndex, for example,
    // gives "-1" without an object and "2" for C. SetSiblingIndex with 2 turns ABCDE into BCADE,
    // while 5 and -1 lie outside 0 to 4 and leave the order alone.
    const std::vector<Case> cases = {
        {"CommonUtil.DestroyChild(@, 'A')", "nil",
         [this](auto&) {
             EXPECT_EQ(Names(), "ABCDE");  // at the end of the frame
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "BCDE");
         }},
        {"CommonUtil.DestroyChildImmediate(@, 'A')", "nil", [this](auto&) { EXPECT_EQ(Names(), "BCDE"); }},
        {"CommonUtil.DestroyChildren(@, '')", "nil",
         [this](auto&) {
             // The plain destroy functions take effect with the frame, so a step is needed here;
             // the Immediate variants are checked without one.
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "");
         }},
        {"CommonUtil.DestroyChildrenImmediate(@, '')", "nil", [this](auto&) { EXPECT_EQ(Names(), ""); }},
        {"CommonUtil.DestroyLimitChildren(@, '', 2, true)", "nil",
         [this](auto&) {
             // The number is how many children stay, not how many go. With true the surplus is
             // taken from the front: of five children A, B and C go and two remain.
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "DE");
         }},
        {"CommonUtil.DestroyLimitChildren(@, '', 2, false)", "nil",
         [this](auto&) {
             // With false the surplus is taken from the end, so the first two stay.
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "AB");
         }},
        {"CommonUtil.DestroyLimitChildren(@, '', 5, true)", "nil",
         [this](auto&) {
             // Five children with a limit of five leave no surplus.
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "ABCDE");
         }},
        {"CommonUtil.DestroyLimitChildren(@, '', -1, false)", "nil",
         [this](auto&) {
             // A negative limit destroys nothing, rather than counting as zero and emptying the
             // object.
             engine.Step(1.0f / 60);
             EXPECT_EQ(Names(), "ABCDE");
         }},
        {"CommonUtil.SetParent(CommonUtil.GetChild(@, 'A'), CommonUtil.GetChild(@, 'B'), false)", "nil",
         [this](auto&) { EXPECT_EQ(Child("B/A") != nullptr, true); }},
        {"CommonUtil.SetParentByPath(@, 'A', @, 'B', true)", "nil",
         [this](auto&) { EXPECT_EQ(Child("B/A") != nullptr, true); }},
        {"CommonUtil.SetParentByPath(@, 'A', @, 'Nope', true)", "nil",
         [this](auto&) { EXPECT_EQ(Names(), "BCDE"); }},  // a missing parent: the top level
        {"CommonUtil.SetAsLastSibling(@, 'A')", "nil", [this](auto&) { EXPECT_EQ(Names(), "BCDEA"); }},
        {"CommonUtil.SetAsFirstSibling(@, 'E')", "nil", [this](auto&) { EXPECT_EQ(Names(), "EABCD"); }},
        {"CommonUtil.SetSiblingIndex(@, 'A', 2)", "nil", [this](auto&) { EXPECT_EQ(Names(), "BCADE"); }},
        {"CommonUtil.SetSiblingIndex(@, 'A', 5)", "nil", [this](auto&) { EXPECT_EQ(Names(), "ABCDE"); }},
        {"CommonUtil.SetSiblingIndex(@, 'A', -1)", "nil", [this](auto&) { EXPECT_EQ(Names(), "ABCDE"); }},
        {"CommonUtil.GetSiblingIndex(@, 'C')", "-1", [](auto& r) { EXPECT_EQ(r, "2"); }},
        {"CommonUtil.SetActive(@, 'A', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("A")->activeSelf()); }},
        {"CommonUtil.ToggleActive(@, 'D')", "nil", [this](auto&) { EXPECT_TRUE(Child("D")->activeSelf()); }},
        {"CommonUtil.SetChildrenActive(@, '', false)", "nil",
         [this](auto&) {
             // The target itself keeps its flag; the call reaches its children.
             EXPECT_TRUE(root->activeSelf());
             for (const char* n : {"A", "B", "C", "D", "E"}) EXPECT_FALSE(Child(n)->activeSelf());
         }},
        {"CommonUtil.GetChildrenActiveCount(@, '')", "0", [](auto& r) { EXPECT_EQ(r, "4"); }},
        {"CommonUtil.IsActiveSelf(@, 'A')", "false", [](auto& r) { EXPECT_EQ(r, "true"); }},
        {"CommonUtil.SetComponentEnabled(@, 'C', 'SpriteRenderer', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("C")->GetComponent<engine::SpriteRenderer>()->enabled()); }},
        {"CommonUtil.SetComponentEnabled(@, 'A', 'Graphic', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("A")->GetComponent<engine::Image>()->enabled()); }},
        {"CommonUtil.SetComponentEnabled(@, 'E', 'Rigidbody', false)", "nil",
         [this](auto&) { EXPECT_EQ(logs.Messages(engine::LogType::Error).size(), 1u); }},
        {"CommonUtil.SetChildrenComponentsEnabled(@, '', 'engine.Image', false)", "nil",
         [this](auto&) {
             // The type name is accepted with its namespace here, while other cases pass the bare
             // name.
             EXPECT_FALSE(Child("A")->GetComponent<engine::Image>()->enabled());
             EXPECT_TRUE(Child("D/D1")->GetComponent<engine::Image>()->enabled());  // below an inactive one
         }},
        {"CommonUtil.SetChildrenComponentsEnabled(@, '', 'Rigidbody', false)", "nil",
         [this](auto&) {
             // Comparing the whole list also fixes the count: the single rigid body, on E, gives a
             // single message.
             EXPECT_EQ(logs.Messages(engine::LogType::Error),
                       std::vector<std::string>{"Unknown component type"});
         }},
        {"CommonUtil.SetButtonEnabled(@, 'A', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("A")->GetComponent<engine::Button>()->enabled()); }},
        {"CommonUtil.SetImageEnabled(@, 'A', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("A")->GetComponent<engine::Image>()->enabled()); }},
        {"CommonUtil.SetRawImageEnabled(@, 'B', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("B")->GetComponent<engine::RawImage>()->enabled()); }},
        {"CommonUtil.SetTextEnabled(@, 'B', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("B")->GetComponent<engine::Text>()->enabled()); }},
        {"CommonUtil.SetAnimatorEnabled(@, 'C', false)", "nil",
         [this](auto&) { EXPECT_FALSE(Child("C")->GetComponent<engine::Animator>()->enabled()); }},
        {"CommonUtil.SetLayer(@, 'D', 'UI', true)", "nil",
         [this](auto&) {
             // With true the layer reaches D1 although D is inactive, and it does not spread
             // upwards to root.
             EXPECT_EQ(Child("D")->layer(), 5);
             EXPECT_EQ(Child("D/D1")->layer(), 5);
             EXPECT_EQ(root->layer(), 0);
         }},
        {"CommonUtil.SetLayer(@, 'D', 'UI', false)", "nil",
         [this](auto&) {
             // With false the layer stops at D, and D1 keeps 0.
             EXPECT_EQ(Child("D")->layer(), 5);
             EXPECT_EQ(Child("D/D1")->layer(), 0);
         }},
        {"CommonUtil.ClearRaycastTarget(@, '')", "nil",
         [this](auto&) {
             // Inactive objects are included, so the image on D1 must have been cleared too.
             for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true))
                 EXPECT_FALSE(g->raycastTarget()) << g->name();
         }},
        {"CommonUtil.Add2DSprite(@, 'A', 'Spr')", "nil",
         [this](auto& r) {
             engine::GameObject* s = Child("A/Spr");
             // Leaves the check early when the child is missing, before the pointer is used below.
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(r, "Spr (GameObject)");
             EXPECT_NE(s->GetComponent<engine::SpriteRenderer>(), nullptr);
             EXPECT_EQ(s->transform()->localPosition(), engine::Vector3::zero());
         }},
        {"CommonUtil.AddImage(@, 'A', 'Img')", "nil",
         [this](auto&) {
             engine::GameObject* s = Child("A/Img");
             ASSERT_NE(s, nullptr);
             EXPECT_NE(s->GetComponent<engine::Image>(), nullptr);
             // A UI child needs a RectTransform in place of the plain transform, and the cast
             // tells the two apart.
             EXPECT_NE(dynamic_cast<engine::RectTransform*>(s->transform()), nullptr);
         }},
    };
    // The tree is removed with DestroyImmediate, so it is gone at once and needs no frame step.
    RunTable(
        cases, [this] { Build(); }, [this] { return Snapshot(); },
        [this] { engine::Object::DestroyImmediate(root); });
}

// The steps share one tree: A leaves root at the start, so later comparisons expect "BCDE".
TEST_F(LuaSceneGraphTest, ParentsSiblingsAndLayersEdgeCases) {
    Build();
    // A missing parent moves the child to the top level; a missing child does nothing.
    LuaSceneGraph::SetParent(Child("A"), nullptr, true);
    EXPECT_EQ(Names(), "BCDE");
    LuaSceneGraph::SetParent(nullptr, root, true);
    // Counting own flags of direct children only, even under an inactive target.
    Make("G", Child("D"))->SetActive(false);
    // D holds D1 with its flag on and G with its flag off, hence 1, although neither is active in
    // the scene.
    EXPECT_EQ(LuaSceneGraph::GetChildrenActiveCount(root, "D"), 1);
    LuaSceneGraph::ToggleActive(root, "B");
    LuaSceneGraph::ToggleActive(root, "B");
    EXPECT_TRUE(Child("B")->activeSelf());
    // An unknown layer logs and changes nothing.
    LuaSceneGraph::SetLayer(root, "", "NoSuchLayer", true);
    EXPECT_EQ(root->layer(), 0);
    // Exactly one error so far also shows that the calls with a null parent and a null child
    // logged none.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1u);
    LuaSceneGraph::SetChildrenComponentsEnabled(root, "", "Nope", false);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "Invalid component, type: Nope"));
    // Children destroyed at once, last to first, on a childless object: nothing.
    LuaSceneGraph::DestroyChildrenImmediate(root, "E");
    EXPECT_EQ(Names(), "BCDE");
}

}  // namespace
