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
class LuaSceneGraphTest : public lua_test::LibFixture {
public:
    // The table's checks reach these through a reference to the fixture.
    using LibFixture::engine;
    using LibFixture::logs;
    void Build() {
        root = Make("Root");
        for (const char* n : {"A", "B", "C", "D", "E"}) Make(n, root);
        Child("A")->AddComponent<engine::Image>();
        Child("A")->AddComponent<engine::Button>();
        Child("B")->AddComponent<engine::Text>();
        Child("B")->AddComponent<engine::RawImage>();
        Child("C")->AddComponent<engine::SpriteRenderer>();
        Child("C")->AddComponent<engine::Animator>();
        Make("D1", Child("D"))->AddComponent<engine::Image>();
        Child("D")->SetActive(false);
        Child("E")->AddComponent<engine::Rigidbody>();
        Set("root", root);
    }
    engine::GameObject* Child(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    std::string Names() const {
        std::string out;
        for (engine::Transform* t : root->transform()->children()) out += t->name();
        return out;
    }
    // Everything the functions can change, as one text.
    std::string Snapshot() const {
        std::string out = std::to_string(engine::AllSceneGameObjects().size());
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject* go = t->gameObject();
            out += " " + go->name() + (t->parent() ? t->parent()->name() : "-") +
                   std::to_string(t->GetSiblingIndex()) + (go->activeSelf() ? "+" : "-") +
                   std::to_string(go->layer());
            for (const auto& c : go->components()) {
                if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) out += b->enabled() ? "e" : "d";
                if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) out += r->enabled() ? "e" : "d";
                if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) out += g->raycastTarget() ? "r" : "n";
            }
        }
        return out;
    }
    std::string Result(const std::string& call) { return Eval("tostring((" + call + "))").string(); }

    engine::GameObject* root = nullptr;
};

TEST_F(LuaSceneGraphTest, EveryFunctionOnPresentMissingAndDestroyedObjects) {
    struct Case {
        const char* call;     // X stands for the start object
        const char* missing;  // the result on a missing or destroyed start object
        std::function<void(LuaSceneGraphTest&, const std::string& result)> present;
    };
    using T = LuaSceneGraphTest;
    const Case cases[] = {
        {"CommonUtil.DestroyChild(X, 'A')", "nil",
         [](T& t, auto&) {
             EXPECT_EQ(t.Names(), "ABCDE");  // at the end of the frame
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "BCDE");
         }},
        {"CommonUtil.DestroyChildImmediate(X, 'A')", "nil",
         [](T& t, auto&) { EXPECT_EQ(t.Names(), "BCDE"); }},
        {"CommonUtil.DestroyChildren(X, '')", "nil",
         [](T& t, auto&) {
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "");
         }},
        {"CommonUtil.DestroyChildrenImmediate(X, '')", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), ""); }},
        {"CommonUtil.DestroyLimitChildren(X, '', 2, true)", "nil",
         [](T& t, auto&) {
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "DE");
         }},
        {"CommonUtil.DestroyLimitChildren(X, '', 2, false)", "nil",
         [](T& t, auto&) {
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "AB");
         }},
        {"CommonUtil.DestroyLimitChildren(X, '', 5, true)", "nil",
         [](T& t, auto&) {
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "ABCDE");
         }},
        {"CommonUtil.DestroyLimitChildren(X, '', -1, false)", "nil",
         [](T& t, auto&) {
             t.engine.Step(1.0f / 60);
             EXPECT_EQ(t.Names(), "ABCDE");
         }},
        {"CommonUtil.SetParent(CommonUtil.GetChild(X, 'A'), CommonUtil.GetChild(X, 'B'), false)", "nil",
         [](T& t, auto&) { EXPECT_EQ(t.Child("B/A") != nullptr, true); }},
        {"CommonUtil.SetParentByPath(X, 'A', X, 'B', true)", "nil",
         [](T& t, auto&) { EXPECT_EQ(t.Child("B/A") != nullptr, true); }},
        {"CommonUtil.SetParentByPath(X, 'A', X, 'Nope', true)", "nil",
         [](T& t, auto&) { EXPECT_EQ(t.Names(), "BCDE"); }},  // a missing parent: the top level
        {"CommonUtil.SetAsLastSibling(X, 'A')", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), "BCDEA"); }},
        {"CommonUtil.SetAsFirstSibling(X, 'E')", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), "EABCD"); }},
        {"CommonUtil.SetSiblingIndex(X, 'A', 2)", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), "BCADE"); }},
        {"CommonUtil.SetSiblingIndex(X, 'A', 5)", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), "ABCDE"); }},
        {"CommonUtil.SetSiblingIndex(X, 'A', -1)", "nil", [](T& t, auto&) { EXPECT_EQ(t.Names(), "ABCDE"); }},
        {"CommonUtil.GetSiblingIndex(X, 'C')", "-1", [](T&, auto& r) { EXPECT_EQ(r, "2"); }},
        {"CommonUtil.SetActive(X, 'A', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("A")->activeSelf()); }},
        {"CommonUtil.ToggleActive(X, 'D')", "nil",
         [](T& t, auto&) { EXPECT_TRUE(t.Child("D")->activeSelf()); }},
        {"CommonUtil.SetChildrenActive(X, '', false)", "nil",
         [](T& t, auto&) {
             EXPECT_TRUE(t.root->activeSelf());
             for (const char* n : {"A", "B", "C", "D", "E"}) EXPECT_FALSE(t.Child(n)->activeSelf());
         }},
        {"CommonUtil.GetChildrenActiveCount(X, '')", "0", [](T&, auto& r) { EXPECT_EQ(r, "4"); }},
        {"CommonUtil.IsActiveSelf(X, 'A')", "false", [](T&, auto& r) { EXPECT_EQ(r, "true"); }},
        {"CommonUtil.SetComponentEnabled(X, 'C', 'SpriteRenderer', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("C")->GetComponent<engine::SpriteRenderer>()->enabled()); }},
        {"CommonUtil.SetComponentEnabled(X, 'A', 'Graphic', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("A")->GetComponent<engine::Image>()->enabled()); }},
        {"CommonUtil.SetComponentEnabled(X, 'E', 'Rigidbody', false)", "nil",
         [](T& t, auto&) { EXPECT_EQ(t.logs.Messages(engine::LogType::Error).size(), 1u); }},
        {"CommonUtil.SetChildrenComponentsEnabled(X, '', 'engine.Image', false)", "nil",
         [](T& t, auto&) {
             EXPECT_FALSE(t.Child("A")->GetComponent<engine::Image>()->enabled());
             EXPECT_TRUE(t.Child("D/D1")->GetComponent<engine::Image>()->enabled());  // below an inactive one
         }},
        {"CommonUtil.SetChildrenComponentsEnabled(X, '', 'Rigidbody', false)", "nil",
         [](T& t, auto&) {
             EXPECT_EQ(t.logs.Messages(engine::LogType::Error),
                       std::vector<std::string>{"Unknown component type"});
         }},
        {"CommonUtil.SetButtonEnabled(X, 'A', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("A")->GetComponent<engine::Button>()->enabled()); }},
        {"CommonUtil.SetImageEnabled(X, 'A', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("A")->GetComponent<engine::Image>()->enabled()); }},
        {"CommonUtil.SetRawImageEnabled(X, 'B', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("B")->GetComponent<engine::RawImage>()->enabled()); }},
        {"CommonUtil.SetTextEnabled(X, 'B', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("B")->GetComponent<engine::Text>()->enabled()); }},
        {"CommonUtil.SetAnimatorEnabled(X, 'C', false)", "nil",
         [](T& t, auto&) { EXPECT_FALSE(t.Child("C")->GetComponent<engine::Animator>()->enabled()); }},
        {"CommonUtil.SetLayer(X, 'D', 'UI', true)", "nil",
         [](T& t, auto&) {
             EXPECT_EQ(t.Child("D")->layer(), 5);
             EXPECT_EQ(t.Child("D/D1")->layer(), 5);
             EXPECT_EQ(t.root->layer(), 0);
         }},
        {"CommonUtil.SetLayer(X, 'D', 'UI', false)", "nil",
         [](T& t, auto&) {
             EXPECT_EQ(t.Child("D")->layer(), 5);
             EXPECT_EQ(t.Child("D/D1")->layer(), 0);
         }},
        {"CommonUtil.ClearRaycastTarget(X, '')", "nil",
         [](T& t, auto&) {
             for (engine::Graphic* g : t.root->GetComponentsInChildren<engine::Graphic>(true))
                 EXPECT_FALSE(g->raycastTarget()) << g->name();
         }},
        {"CommonUtil.Add2DSprite(X, 'A', 'Spr')", "nil",
         [](T& t, auto& r) {
             engine::GameObject* s = t.Child("A/Spr");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(r, "Spr (GameObject)");
             EXPECT_NE(s->GetComponent<engine::SpriteRenderer>(), nullptr);
             EXPECT_EQ(s->transform()->localPosition(), engine::Vector3::zero());
         }},
        {"CommonUtil.AddImage(X, 'A', 'Img')", "nil",
         [](T& t, auto&) {
             engine::GameObject* s = t.Child("A/Img");
             ASSERT_NE(s, nullptr);
             EXPECT_NE(s->GetComponent<engine::Image>(), nullptr);
             EXPECT_NE(dynamic_cast<engine::RectTransform*>(s->transform()), nullptr);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.call);
        Build();
        std::string call = k.call;
        auto with = [&](const std::string& start) {
            std::string c = call;
            for (size_t p = c.find('X'); p != std::string::npos; p = c.find('X', p + start.size()))
                c.replace(p, 1, start);
            return c;
        };
        const std::string before = Snapshot();
        SetDestroyed("gone", Make("Doomed"));
        for (const char* start : {"nil", "gone", "CommonUtil.GetChild(root, 'Nope')"}) {
            SCOPED_TRACE(start);
            EXPECT_EQ(Result(with(start)), k.missing);
            engine.Step(1.0f / 60);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_TRUE(logs.Entries().empty());
        }
        k.present(*this, Result(with("root")));
        logs.Clear();
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(LuaSceneGraphTest, ParentsSiblingsAndLayersEdgeCases) {
    Build();
    // A missing parent moves the child to the top level; a missing child does nothing.
    LuaSceneGraph::SetParent(Child("A"), nullptr, true);
    EXPECT_EQ(Names(), "BCDE");
    LuaSceneGraph::SetParent(nullptr, root, true);
    // Counting own flags of direct children only, even under an inactive target.
    Make("G", Child("D"))->SetActive(false);
    EXPECT_EQ(LuaSceneGraph::GetChildrenActiveCount(root, "D"), 1);
    LuaSceneGraph::ToggleActive(root, "B");
    LuaSceneGraph::ToggleActive(root, "B");
    EXPECT_TRUE(Child("B")->activeSelf());
    // An unknown layer logs and changes nothing.
    LuaSceneGraph::SetLayer(root, "", "NoSuchLayer", true);
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1u);
    LuaSceneGraph::SetChildrenComponentsEnabled(root, "", "Nope", false);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "Invalid component, type: Nope"));
    // Children destroyed at once, last to first, on a childless object: nothing.
    LuaSceneGraph::DestroyChildrenImmediate(root, "E");
    EXPECT_EQ(Names(), "BCDE");
}

}  // namespace
