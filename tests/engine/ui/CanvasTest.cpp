/*
 * Checks canvas layout, scaling, group inheritance and the mapping between screen points and
 * rectangles. The numbers rest on the fixture's 1080 by 1920 screen, whose centre is (540, 960),
 * unless a test sets another resolution. Objects are built in code, a frame is run with Step where
 * the canvas has to follow a change, and rects and positions are then compared in canvas or world
 * units. Tables cover the scaler modes and the ways a canvas stops standing alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::ExpectNear;
using uitest::ExpectRect;

namespace {

class CanvasTest : public uitest::UiTest {};

// Counts group notifications on an object that has no group itself, so a count shows that the
// change travelled down the hierarchy.
class GroupProbe : public MonoBehaviour {
    ENGINE_COMPONENT(GroupProbe)
public:
    int changes = 0;
    void OnCanvasGroupChanged() override { ++changes; }
};

TEST_F(CanvasTest, RootOverlayCanvasCoversTheScreen) {
    GameObject* go = GameObject::Create("canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* rt = canvas->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
    // The rect is measured from the pivot in the middle: 1080 by 1920 gives a lower left corner of
    // (-540, -960), while the position is the screen centre (540, 960).
    ExpectRect(rt->rect(), -540, -960, 1080, 1920);
    ExpectNear(rt->position(), {540, 960, 0});

    // A new resolution is picked up before the next Update.
    Screen::SetResolution(720, 1280);
    Step();
    ExpectRect(rt->rect(), -360, -640, 720, 1280);
    ExpectNear(rt->position(), {360, 640, 0});
}

TEST_F(CanvasTest, NestedCanvasAnswersItsRoot) {
    auto* root = GameObject::Create("root")->AddComponent<Canvas>();
    root->SetScaleFactor(2.0f);
    GameObject* inner = GameObject::Create("inner");
    inner->AddComponent<RectTransform>()->SetParent(root->transform(), false);
    auto* nested = inner->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    // The nested canvas was never given a factor; it answers the 2 set on its root.
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(300);
    EXPECT_EQ(nested->sortingOrder(), 300);
    // The root rect is the screen in canvas units.
    ExpectRect(root->rectTransform()->rect(), -270, -480, 540, 960);
}

// One row of the scaler table; match matters only to the MatchWidthOrHeight rows, and expected is
// the scale factor, not a size.
struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    int32_t screenW, screenH;
    float expected;
};

TEST_F(CanvasTest, ScalerFitsTheReferenceResolution) {
    // The reference is 1080 by 1920, so a 540 by 1200 screen gives a width ratio of 540/1080 = 0.5
    // and a height ratio of 1200/1920 = 0.625. Expand takes the smaller and Shrink the larger.
    // Half way is the geometric mean, about 0.559, not the plain average 0.5625; the tolerance of
    // 1e-4 tells the two apart.
    const std::vector<ScalerCase> cases = {
        {"match width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 540, 1200, 0.5f},
        {"match height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 540, 1200, 0.625f},
        {"half way", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 540, 1200,
         std::sqrt(0.5f * 0.625f)},
        {"expand", CanvasScaler::ScreenMatchMode::Expand, 0.0f, 540, 1200, 0.5f},
        {"shrink", CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 540, 1200, 0.625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetResolution(c.screenW, c.screenH);
        GameObject* go = GameObject::Create("canvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        // The scaler can answer its factor before a frame has run; the canvas is only checked for
        // it after the Step.
        EXPECT_NEAR(scaler->effectiveScale(), c.expected, 1e-4f);
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // Canvas units are pixels divided by the factor: 540 / 0.5 = 1080 wide, but 540 / 0.625 =
        // 864. The tolerance is wider than for the factor because these values are in the
        // hundreds.
        EXPECT_NEAR(canvas->rectTransform()->rect().width, static_cast<float>(c.screenW) / c.expected, 1e-2f);
        // Removed at once, so that the next row starts without this canvas.
        Object::DestroyImmediate(go);
    }
}

TEST_F(CanvasTest, GroupsDecideInteractionWalkingUp) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform()->SetParent(top->transform(), false);
    leaf->transform()->SetParent(mid->transform(), false);
    auto* topGroup = top->AddComponent<CanvasGroup>();
    auto* midGroup = mid->AddComponent<CanvasGroup>();
    // Added after both groups, so whatever adding them raises is not in the count.
    auto* probe = leaf->AddComponent<GroupProbe>();

    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(leaf));
    topGroup->SetInteractable(false);
    // The change was made two levels up, and it reaches the leaf through the group on mid.
    EXPECT_EQ(probe->changes, 1);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(leaf));
    // A group that ignores its parents ends the walk.
    midGroup->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(leaf));
    midGroup->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(leaf));
    // Three changes so far, one notification for each: top's interactable, mid's ignore flag,
    // mid's interactable. The queries in between raise none.
    EXPECT_EQ(probe->changes, 3);

    topGroup->SetAlpha(0.5f);
    midGroup->SetAlpha(0.5f);
    // Mid still ignores its parents, so top's 0.5 is left out. Once the flag is cleared the two
    // multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    midGroup->SetIgnoreParentGroups(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    // A disabled group does not count.
    midGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
}

TEST_F(CanvasTest, ScreenPointsOnAnOverlayCanvas) {
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    RectTransform* button = MakeRect("button", canvas->transform(), {200, 100});
    // The centre lands on (640, 760), so the 200 by 100 rect spans x from 540 to 740 and y from
    // 710 to 810. The edge checks below use exactly these bounds.
    button->SetAnchoredPosition({100, -200});  // centre of the screen is (540, 960)

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {640, 760}, nullptr, local));
    ExpectNear(local, {0, 0});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {545, 715}));
    // Left and bottom edges are inside, right and top edges outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {540, 710}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {740, 760}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {640, 810}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, {640, 760}));
    // Scaled to nothing on one axis (a banner folded away), the rect covers no point, its centre neither;
    // a child of it neither.
    RectTransform* child = MakeRect("child", button, {50, 50});
    // With x scaled by 0 the rect's whole width falls on one line and the transform has no
    // inverse, so a screen point cannot be carried back into local space. The overload that takes
    // a Vector4 and the lookup on the child have to cope with this as well.
    button->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {640, 760}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {640, 760}, nullptr, Vector4()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {640, 760}));
    button->SetLocalScale({1, 1, 1});
    // Restoring the scale is enough to make the child hittable again; nothing of the collapsed
    // state stays behind.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {640, 760}));
}

TEST_F(CanvasTest, CameraCanvasSitsInFrontOfItsCamera) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(50.0f);
    canvas->SetWorldCamera(camera);
    RectTransform* rt = canvas->rectTransform();
    // No frame runs between the setters and this check, so the canvas must already stand at its
    // plane distance. The camera is at the origin, hence z = 50.
    ExpectNear(rt->position(), {0, 0, 50});
    ExpectRect(rt->rect(), -540, -960, 1080, 1920);

    // Screen points land on the canvas where an overlay would put them.
    RectTransform* box = MakeRect("box", rt, {100, 100});
    box->SetAnchoredPosition({200, 300});
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {540 + 200, 960 + 300}, camera, local));
    // Going through the camera's projection costs some precision, so the tolerance is 1e-2 here.
    ExpectNear(local, {0, 0}, 1e-2f);
    // The box is 100 wide and centred at an offset of (200, 300), so it reaches 50 to each side:
    // (240, 260) is 40 away on both axes and inside, while x = 260 in the next check is 60 away
    // and outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {540 + 240, 960 + 260}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {540 + 260, 960 + 300}, camera));
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, box->position());
    // The way back: the box's world position must project to the same pixel, 540 + 200 and 960 +
    // 300.
    ExpectNear(screen, {740, 1260}, 1e-2f);
}

}  // namespace

namespace {

// A window is made on its own and only then taken into its layer: a canvas inside it stands alone for
// that moment and covers the screen. Once nested it must have its own layout back, or everything
// placed on it is off by the screen's centre.
TEST_F(CanvasTest, ACanvasPutOnTheScreenWhileAloneGetsItsOwnLayoutBackOnceNested) {
    struct Case {
        const char* what;
        bool worldSpace;  // nested, or left at the top in world space
    };
    // Two ways for the inner canvas to stop being a screen-covering root: its window gets a canvas
    // above it, or its own render mode changes.
    const Case cases[] = {{"taken under a root canvas", false}, {"turned to world space", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* root = GameObject::Create("root")->AddComponent<Canvas>();
        GameObject* window = GameObject::Create("window");
        auto* windowRect = window->AddComponent<RectTransform>();
        RectTransform* inner = MakeRect("inner", windowRect, {100, 100});
        // Set before the Canvas is added, as this is the layout that has to survive the time spent
        // covering the screen.
        inner->SetAnchoredPosition({30, 40});
        inner->gameObject()->AddComponent<Canvas>();
        ExpectRect(inner->rect(), -540, -960, 1080, 1920);  // alone, it covers the screen

        if (c.worldSpace)
            inner->gameObject()->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        else
            window->transform()->SetParent(root->transform(), false);
        Step();
        // The authored size of 100 by 100 around a middle pivot, in place of the screen rect seen
        // above.
        ExpectRect(inner->rect(), -50, -50, 100, 100);
        ExpectNear(inner->localPosition(), {30, 40, 0});
        ExpectNear(inner->localScale(), {1, 1, 1});
        // Checked only when nested: the window then sits at the screen's centre and the inner
        // offset of (30, 40) adds to it, giving (570, 1000). In the other case the window never
        // went under the root.
        if (!c.worldSpace) ExpectNear(inner->position(), {540 + 30, 960 + 40, 0});
        // The window goes first: when nested it is a child of the root, and destroying the root
        // before it would leave this pointer dangling.
        Object::DestroyImmediate(window);
        Object::DestroyImmediate(root->gameObject());
    }
}

}  // namespace
