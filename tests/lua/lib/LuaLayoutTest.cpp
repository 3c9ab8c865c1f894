/*
 * Checks the script functions that place, size and lay out UI objects, mostly as a table of Lua
 * calls paired with lambdas that inspect the C++ objects afterwards. For each row RunTable calls
 * Build, runs the call on three missing start objects while comparing Snapshot, then runs it on
 * the real Root, calls the row's check and destroys the scene. The fixture's pointers link these
 * steps: Build fills them, and Snapshot and the checks read them until Root is destroyed. The
 * viewport test stands apart and calls the C++ function directly.
 */
#include <sstream>

#include "LuaLibFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "lua/lib/LuaLayout.h"

using namespace QVLua;

namespace {

// Root (200 x 100) ── Box (50 x 50 at (10, 20))
//                   ├─ Plain (a plain transform)
//                   ├─ Grid (grid layout group)
//                   ├─ Elem (layout element, preferred 30 x 40)
//                   └─ Group (horizontal layout group) ── Cell (20 x 20)
class LuaLayoutTest : public lua_test::LuaLibFixture {
protected:
    // Runs again for each row of the table, so the pointers must be assigned anew here; those of
    // the row before point at destroyed objects. A row can only show an effect where its starting
    // value here differs from the one it writes, so keep the two apart when changing either.
    void Build() {
        rootRect = MakeRect("Root", nullptr, {200.0f, 100.0f});
        root = rootRect->gameObject();
        box = MakeRect("Box", rootRect, {50.0f, 50.0f});
        // Two different coordinates show which axis a setter touches: SetAnchoredPositionX with 3
        // must leave (3, 20), SetAnchoredPositionY with 3 must leave (10, 3).
        box->SetAnchoredPosition({10.0f, 20.0f});
        plain = Make("Plain", root)->transform();
        // The z of 3 is what SetPositionXY must keep: 5 and 6 give (5, 6, 3). The scale of 2 shows
        // both that ZeroTransform resets it to one and that ZeroRectTransform leaves a plain
        // transform alone.
        plain->SetLocalPosition({1.0f, 2.0f, 3.0f});
        plain->SetLocalScale({2.0f, 2.0f, 2.0f});
        grid = MakeRect("Grid", rootRect)->gameObject()->AddComponent<engine::GridLayoutGroup>();
        // Differs from UpperLeft, the result for an empty or unknown alignment name, so those rows
        // see a change.
        grid->SetChildAlignment(engine::TextAnchor::LowerRight);
        element = MakeRect("Elem", rootRect)->gameObject()->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(30.0f);
        element->SetPreferredHeight(40.0f);
        group = MakeRect("Group", rootRect)->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        cell = MakeRect("Cell", group->rectTransform(), {20.0f, 20.0f});
        Set("root", root);
        engine.Step(1.0f / 60);  // the layout system settles the group first
    }
    // Lays the group out with a left padding, without the frame's own layout pass.
    void PadGroupThenRun(const std::string& call) {
        engine::RectOffset pad = group->padding();
        pad.left = 10;
        group->SetPadding(pad);
        // Taken after the padding is set and before the call. If SetPadding moved Cell by itself,
        // this would already be the new position and the callers' EXPECT_NE would fail, so the
        // check shows that the call did the layout.
        padded = cell->anchoredPosition();
        Run(call);
    }
    // A stream's default precision is six significant digits, so a smaller change doesn't show in
    // a snapshot: 1 and 1.0000001 both read "1".
    static std::string Text(const engine::Vector3& v) {
        std::ostringstream s;
        s << v.x << "," << v.y << "," << v.z;
        return s.str();
    }
    static std::string Text(const engine::Vector2& v) { return Text(engine::Vector3(v.x, v.y, 0.0f)); }
    // Writes the scene's state as one string for comparison before and after a call on a missing
    // object. A change to a property not written here goes unseen, so a row for a new property
    // needs that property added.
    std::string Snapshot() const {
        std::string out;
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
            out += t->name() + ":" + Text(t->localPosition()) + "/" + Text(t->localScale()) + "/" +
                   Text(t->localEulerAngles());
            // The cast gives null for Plain, which has no anchors, pivot or size to write.
            if (auto* rt = dynamic_cast<engine::RectTransform*>(t))
                out += "/" + Text(rt->anchorMin()) + Text(rt->anchorMax()) + Text(rt->pivot()) +
                       Text(rt->sizeDelta());
            out += " ";
        }
        out += std::to_string(static_cast<int>(grid->childAlignment())) + Text(grid->spacing());
        out += element->ignoreLayout() ? "i" : "-";
        out += std::to_string(group->padding().left) + std::to_string(group->padding().top);
        return out;
    }

    engine::RectTransform* rootRect = nullptr;
    engine::GameObject* root = nullptr;
    engine::RectTransform *box = nullptr, *cell = nullptr;
    engine::Transform* plain = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    engine::LayoutElement* element = nullptr;
    engine::HorizontalLayoutGroup* group = nullptr;
    engine::Vector2 padded;
};

TEST_F(LuaLayoutTest, EveryFunctionOnPresentMissingAndDestroyedObjects) {
    const engine::Vector2 half{0.5f, 0.5f};
    // Result turns a call without a value into "nil", while the size readers answer a number on a
    // missing object too, hence "0.0". Each @ in a row is replaced, so a row may name the start
    // object twice, as the GetUISize one does: 50 + 50 gives "100.0".
    const std::vector<Case> cases = {
        {"CommonUtil.ForceLayout(@, 'Group')", "nil",
         [this](auto&) {
             // The row's own call ran on a group that was already settled, so it had nothing to
             // move. The padding is therefore changed here and the call made a second time.
             PadGroupThenRun("CommonUtil.ForceLayout(root, 'Group')");
             EXPECT_NE(cell->anchoredPosition(), padded);  // laid out at once
         }},
        {"CommonUtil.ForceRebuildLayoutImmediate(@, 'Group')", "nil",
         [this](auto&) {
             PadGroupThenRun("CommonUtil.ForceRebuildLayoutImmediate(root, 'Group')");
             EXPECT_NE(cell->anchoredPosition(), padded);  // laid out at once
         }},
        {"CommonUtil.RepairLayout(@, 'Box')", "nil",
         [this](auto&) { EXPECT_EQ(box->anchoredPosition(), engine::Vector2(10.0f, 20.0f)); }},
        {"CommonUtil.SetIgnoreLayout(@, 'Elem', true)", "nil",
         [this](auto&) { EXPECT_TRUE(element->ignoreLayout()); }},
        {"CommonUtil.SetLayoutPadding(@, 'Group', 1, 2, 3, 4)", "nil",
         [this](auto&) { EXPECT_EQ(group->padding(), engine::RectOffset(1, 2, 3, 4)); }},
        {"CommonUtil.ResetRectTransformByLayout(@, 'Elem')", "nil",
         [&, this](auto&) {
             auto* rt = element->rectTransform();
             EXPECT_EQ(rt->sizeDelta(), engine::Vector2(30.0f, 40.0f));
             EXPECT_EQ(rt->anchorMin(), half);
             EXPECT_EQ(rt->pivot(), half);
         }},
        {"CommonUtil.ZeroTransform(@, 'Plain')", "nil",
         [this](auto&) {
             EXPECT_EQ(plain->localPosition(), engine::Vector3::zero());
             EXPECT_EQ(plain->localScale(), engine::Vector3::one());
         }},
        {"CommonUtil.ZeroRectTransform(@, 'Box')", "nil",
         [&, this](auto&) {
             EXPECT_EQ(box->anchoredPosition(), engine::Vector2::zero());
             EXPECT_EQ(box->anchorMax(), half);
         }},
        {"CommonUtil.ZeroRectTransform(@, 'Plain')", "nil",
         [this](auto&) { EXPECT_EQ(plain->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f)); }},
        {"CommonUtil.ZeroRectTransformAnchorPivot(@, 'Box')", "nil",
         [&, this](auto&) {
             EXPECT_EQ(box->localPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
             EXPECT_EQ(box->anchorMin(), half);
         }},
        {"CommonUtil.StretchRectTransform(@, 'Box')", "nil",
         [this](auto&) {
             // Box was 50 x 50 and now takes Root's 200 x 100; with the same size and centre its
             // local position is zero.
             EXPECT_FLOAT_EQ(box->rect().width, 200.0f);
             EXPECT_FLOAT_EQ(box->rect().height, 100.0f);
             EXPECT_EQ(box->localPosition(), engine::Vector3::zero());
         }},
        {"CommonUtil.GetUIWidth(@, '')", "0.0", [](auto& r) { EXPECT_EQ(r, "200.0"); }},
        {"CommonUtil.GetUIHeight(@, '')", "0.0", [](auto& r) { EXPECT_EQ(r, "100.0"); }},
        {"CommonUtil.GetUISize(@, 'Box').x + CommonUtil.GetUISize(@, 'Box').y", "0.0",
         [](auto& r) { EXPECT_EQ(r, "100.0"); }},
        {"CommonUtil.GetUIWidth(@, 'Plain')", "0.0", [](auto& r) { EXPECT_EQ(r, "0.0"); }},
        {"CommonUtil.SetUIWidth(@, 'Box', 70)", "nil",
         [this](auto&) { EXPECT_EQ(box->sizeDelta(), engine::Vector2(70.0f, 50.0f)); }},
        {"CommonUtil.SetUISizeX(@, 'Box', 70)", "nil",
         [this](auto&) { EXPECT_EQ(box->sizeDelta(), engine::Vector2(70.0f, 50.0f)); }},
        {"CommonUtil.SetUIHeight(@, 'Box', 70)", "nil",
         [this](auto&) { EXPECT_EQ(box->sizeDelta(), engine::Vector2(50.0f, 70.0f)); }},
        {"CommonUtil.SetUISizeY(@, 'Box', 70)", "nil",
         [this](auto&) { EXPECT_EQ(box->sizeDelta(), engine::Vector2(50.0f, 70.0f)); }},
        {"CommonUtil.SetUISize(@, 'Box', 7, 8)", "nil",
         [this](auto&) { EXPECT_EQ(box->sizeDelta(), engine::Vector2(7.0f, 8.0f)); }},
        {"CommonUtil.SetAnchoredPosition(@, 'Box', {x = 3, y = 4})", "nil",
         [this](auto&) { EXPECT_EQ(box->anchoredPosition(), engine::Vector2(3.0f, 4.0f)); }},
        {"CommonUtil.SetAnchoredPositionX(@, 'Box', 3)", "nil",
         [this](auto&) { EXPECT_EQ(box->anchoredPosition(), engine::Vector2(3.0f, 20.0f)); }},
        {"CommonUtil.SetAnchoredPositionY(@, 'Box', 3)", "nil",
         [this](auto&) { EXPECT_EQ(box->anchoredPosition(), engine::Vector2(10.0f, 3.0f)); }},
        {"CommonUtil.SetPosition(@, 'Plain', Vector3({x = 5, y = 6, z = 7}))", "nil",
         [this](auto&) { EXPECT_EQ(plain->position(), engine::Vector3(5.0f, 6.0f, 7.0f)); }},
        {"CommonUtil.SetPositionXY(@, 'Plain', 5, 6)", "nil",
         [this](auto&) { EXPECT_EQ(plain->position(), engine::Vector3(5.0f, 6.0f, 3.0f)); }},
        {"CommonUtil.SetLocalScale(@, 'Plain', {x = 3, y = 3, z = 3})", "nil",
         [this](auto&) { EXPECT_EQ(plain->localScale(), engine::Vector3(3.0f, 3.0f, 3.0f)); }},
        {"CommonUtil.SetEulerAngles(@, 'Plain', {x = 0, y = 0, z = 90})", "nil",
         [this](auto&) { EXPECT_NEAR(plain->eulerAngles().z, 90.0f, 1e-3f); }},
        {"CommonUtil.SetLocalEulerAngles(@, 'Plain', {x = 0, y = 45, z = 0})", "nil",
         [this](auto&) { EXPECT_NEAR(plain->localEulerAngles().y, 45.0f, 1e-3f); }},
        {"CommonUtil.SetGridLayoutGroupChildAlignment(@, 'Grid', 'middlecenter')", "nil",
         [this](auto&) { EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleCenter); }},
        {"CommonUtil.SetGridLayoutGroupChildAlignment(@, 'Grid', '5')", "nil",
         [this](auto&) { EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleRight); }},
        {"CommonUtil.SetGridLayoutGroupChildAlignment(@, 'Grid', '')", "nil",
         [this](auto&) {
             // An empty name falls back to UpperLeft silently; the 'Centre' row gets the same
             // alignment but logs an exception.
             EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::UpperLeft);
             EXPECT_TRUE(logs.Entries().empty());
         }},
        {"CommonUtil.SetGridLayoutGroupChildAlignment(@, 'Grid', 'Centre')", "nil",
         [this](auto&) {
             EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::UpperLeft);
             // Counts this row's call on Root alone: the calls on missing objects must log
             // nothing, and RunTable clears the log after each row.
             EXPECT_EQ(logs.Count(engine::LogType::Exception), 1u);
         }},
        {"CommonUtil.SetGridLayoutGroupSpacing(@, 'Grid', {x = 4, y = 6})", "nil",
         [this](auto&) { EXPECT_EQ(grid->spacing(), engine::Vector2(4.0f, 6.0f)); }},
    };
    // Destroying Root takes the whole scene along, since Build hangs each object below it, and
    // DestroyImmediate does so before the next row's Build runs.
    RunTable(
        cases, [this] { Build(); }, [this] { return Snapshot(); },
        [this] { engine::Object::DestroyImmediate(root); });
}

TEST_F(LuaLayoutTest, ViewportOverlapTestsThePivotPoint) {
    Build();
    rootRect->SetPosition({100.0f, 50.0f, 0.0f});  // covers the screen's (0..200, 0..100)
    // Inside, as 150 is within 0..200 and 60 within 0..100. The depth of 5 against the rect's 0
    // doesn't count.
    plain->SetPosition({150.0f, 60.0f, 5.0f});
    EXPECT_TRUE(LuaLayout::IsOverlapsViewport(plain, rootRect, nullptr, true));
    plain->SetPosition({250.0f, 60.0f, 5.0f});
    EXPECT_FALSE(LuaLayout::IsOverlapsViewport(plain, rootRect, nullptr, true));
    EXPECT_FALSE(LuaLayout::IsOverlapsViewport(nullptr, rootRect, nullptr, true));
    EXPECT_FALSE(LuaLayout::IsOverlapsViewport(plain, plain, nullptr, true));  // no rectangle
    // Through a camera: the world point is projected to the screen first.
    engine::GameObject* camGo = Make("UICamera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // Projects by hand with the same camera that the function finds on camGo. The test asks for
    // agreement and not for a fixed true or false, which would depend on the screen's size.
    const engine::Vector3 screen = camera->WorldToScreenPoint(box->position());
    EXPECT_EQ(
        LuaLayout::IsOverlapsViewport(box, rootRect, camGo, false),
        engine::RectTransformUtility::RectangleContainsScreenPoint(rootRect, {screen.x, screen.y}, camera));
}

}  // namespace
