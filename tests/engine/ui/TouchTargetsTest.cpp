#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;

// Two images on one canvas, "b" over "a" at the centre, and an object outside the canvas; each case
// changes one thing after a first cast and says what the next cast hits and whether the raycaster had to
// walk the hierarchy again.
struct Scene {
    Canvas* canvas = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    GameObject* outside = nullptr;
};

struct TargetCase {
    const char* name;
    std::function<void(Scene&)> change;
    const char* expectedTop;
    bool rebuilt;
};

using TouchTargetsTest = uitest::EventTest;

TEST_F(TouchTargetsTest, TheListIsRebuiltOnlyWhenTheCanvasHierarchyChanges) {
    using T = TouchTargetsTest;
    const TargetCase cases[] = {
        {"nothing changes", [](Scene&) {}, "b", false},
        {"a target added on top", [](Scene& s) { T::MakeImage("c", s.canvas->transform()); }, "c", true},
        {"the top target destroyed", [](Scene& s) { Object::DestroyImmediate(s.b->gameObject()); }, "a",
         true},
        {"the top target's image destroyed", [](Scene& s) { Object::DestroyImmediate(s.b); }, "a", true},
        {"the top target switched off", [](Scene& s) { s.b->gameObject()->SetActive(false); }, "a", true},
        {"the lower target moved under the top one",
         [](Scene& s) { s.a->transform()->SetParent(s.b->transform(), false); }, "a", true},
        {"the top target moved first among its siblings",
         [](Scene& s) { s.b->transform()->SetAsFirstSibling(); }, "a", true},
        // What a cast reads afresh needs no new list.
        {"the top target moved away from the point",
         [](Scene& s) {
             s.b->rectTransform()->SetAnchoredPosition({400.0f, 0.0f});
         },
         "a", false},
        {"the top target no longer a raycast target", [](Scene& s) { s.b->SetRaycastTarget(false); }, "a",
         false},
        {"the top image disabled", [](Scene& s) { s.b->SetEnabled(false); }, "a", false},
        {"an object outside the canvas switched off and reparented",
         [](Scene& s) {
             s.outside->SetActive(false);
             s.outside->transform()->SetParent(GameObject::Create("Elsewhere")->transform(), false);
         },
         "b", false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.canvas = MakeCanvas("C");
        s.a = MakeImage("a", s.canvas->transform());
        s.b = MakeImage("b", s.canvas->transform());
        s.outside = GameObject::Create("Outside");
        Step();
        auto* raycaster = s.canvas->GetComponent<GraphicRaycaster>();
        ASSERT_EQ(TopAt(kCentre), "b");
        const int64_t builds = raycaster->touchTargetBuilds();
        c.change(s);
        EXPECT_EQ(TopAt(kCentre), c.expectedTop);
        EXPECT_EQ(raycaster->touchTargetBuilds() - builds, c.rebuilt ? 1 : 0);
        // A second cast over the unchanged hierarchy reuses the list.
        EXPECT_EQ(TopAt(kCentre), c.expectedTop);
        EXPECT_EQ(raycaster->touchTargetBuilds() - builds, c.rebuilt ? 1 : 0);
        for (GameObject* go : engine().AllGameObjects())
            if (go->transform()->parent() == nullptr && go != eventSystem->gameObject()) Object::Destroy(go);
        Step();
    }
}

// A nested canvas switched off hands its graphics to the raycaster above; switched on again it takes them
// back.
TEST_F(TouchTargetsTest, ANestedCanvasSwitchedOffOrOnMovesItsTargetsBetweenRaycasters) {
    Canvas* outer = MakeCanvas("Outer");
    RectTransform* nestedRect = MakeRect("Nested", outer->transform(), {1080.0f, 1920.0f});
    auto* nested = nestedRect->gameObject()->AddComponent<Canvas>();
    auto* nestedCaster = nestedRect->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage("inner", nestedRect);
    Step();
    auto* outerCaster = outer->GetComponent<GraphicRaycaster>();
    const auto hitBy = [&] {
        auto hits = eventSystem->RaycastAll(kCentre);
        return hits.empty() ? nullptr : hits.front().module.get();
    };
    EXPECT_EQ(hitBy(), nestedCaster);
    nested->SetEnabled(false);
    EXPECT_EQ(hitBy(), outerCaster);
    nested->SetEnabled(true);
    EXPECT_EQ(hitBy(), nestedCaster);
}

}  // namespace
