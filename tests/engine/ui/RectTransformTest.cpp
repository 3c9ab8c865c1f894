/*
 * Checks how anchors, pivot, anchored position and size delta become a rect and a local position,
 * and how that layout survives resizing, reparenting, direct moves and copying. The tests build
 * small hierarchies with MakeRect, change one input and compare with numbers worked out by hand. A
 * rect is measured from its own pivot, a local position from the parent's pivot, and an anchored
 * position from the anchor point, with y pointing up throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using uitest::ExpectNear;
using uitest::ExpectRect;

namespace {

// Parent makes a new root rect on each call, so a test that refers to its parent again has to keep
// the pointer.
class RectTransformTest : public uitest::UiTest {
protected:
    // A 400 x 300 parent centred on its pivot: its rect runs from (-200, -150) to (200, 150).
    RectTransform* Parent() { return MakeRect("parent", nullptr, {400.0f, 300.0f}); }
};

// Counts size changes of its rect.
class DimensionProbe : public MonoBehaviour {
    ENGINE_COMPONENT(DimensionProbe)
public:
    // Counts only from the moment the component is added, so layout done before AddComponent does
    // not show up here.
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// One row holds the five layout inputs, then the expected rect around the child's pivot and the
// expected local position from the parent's pivot.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;
    Vector2 local;
};

TEST_F(RectTransformTest, RectAndPositionFollowAnchorsAndPivot) {
    // The size is the anchors' span of the parent plus sizeDelta. For "top strip" the anchors span
    // 400 x 0, so the rect is 400 x 60; the pivot (0.5, 1) puts its corner at (-200, -60), and the
    // anchor point lies at (0, 150). For "bottom-right" the anchor is (200, -150), and adding
    // (-10, 10) gives (190, -140).
    const std::vector<LayoutCase> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0}},
        {"top-left", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {100, 50}, {0, -50, 100, 50}, {-190, 145}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, -60, 400, 60}, {0, 150}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}, {-80, 0, 80, 40}, {190, -140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rects are built anew for each row, so no layout carries over from the row before.
        RectTransform* parent = Parent();
        RectTransform* child = MakeRect("child", parent);
        child->SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        ExpectRect(child->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectNear(Vector2(child->localPosition().x, child->localPosition().y), c.local);
        ExpectNear(child->anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
    RectTransform* child = MakeRect("child", Parent());
    // With the pivot at one half, the size delta splits evenly over both sides: -20 across gives
    // 10 on the left and -10 on the right, -40 upwards gives 20 and -20.
    child->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    ExpectNear(child->offsetMin(), {10, 20});
    ExpectNear(child->offsetMax(), {-10, -20});
    // Moving one corner leaves the other where it is.
    child->SetOffsetMin({30, 20});
    // The size delta is now -10 - 30 = -40 across, so the width is 360, and the pivot shifts to 30
    // - 20 = 10.
    ExpectNear(child->offsetMax(), {-10, -20});
    ExpectRect(child->rect(), -180, -130, 360, 260);
    ExpectNear(Vector2(child->localPosition().x, child->localPosition().y), {10, 0});
}

TEST_F(RectTransformTest, CornersInLocalAndWorldSpace) {
    RectTransform* parent = Parent();
    parent->SetPosition({1000, 500, 0});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* child = MakeRect("child", parent, {100, 50});
    child->SetAnchoredPosition({10, 0});
    // Local corners are taken around the child's own pivot, so neither its anchored x of 10 nor
    // the parent's scale appears in them.
    const auto local = child->GetLocalCorners();
    ExpectNear(local[0], {-50, -25, 0});
    ExpectNear(local[2], {50, 25, 0});
    const auto world = child->GetWorldCorners();
    // Bottom-left, top-left, top-right, bottom-right; the parent doubles every offset.
    ExpectNear(world[0], {1000 + 2 * (10 - 50), 500 - 50, 0});
    ExpectNear(world[1], {1000 + 2 * (10 - 50), 500 + 50, 0});
    ExpectNear(world[2], {1000 + 2 * (10 + 50), 500 + 50, 0});
    ExpectNear(world[3], {1000 + 2 * (10 + 50), 500 - 50, 0});
}

TEST_F(RectTransformTest, SizeAndEdgeHelpers) {
    RectTransform* parent = Parent();
    RectTransform* stretched = MakeRect("stretched", parent);
    stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors already span the parent's 400, so a width of 200 needs a size delta of 200 - 400
    // = -200.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -200);
    EXPECT_FLOAT_EQ(stretched->rect().width, 200);

    RectTransform* top = MakeRect("top", parent);
    // Both vertical anchors collapse onto the parent's top edge, which makes the size delta equal
    // to the height itself.
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    EXPECT_FLOAT_EQ(top->anchorMin().y, 1);
    EXPECT_FLOAT_EQ(top->anchorMax().y, 1);
    EXPECT_FLOAT_EQ(top->sizeDelta().y, 50);
    // Its top edge sits 10 below the parent's (150).
    EXPECT_NEAR(top->localPosition().y + top->rect().yMax(), 140, 1e-3f);

    RectTransform* left = MakeRect("left", parent);
    left->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 30);
    // The parent's left edge is at -200, and the inset of 5 moves the child's edge to -195.
    EXPECT_NEAR(left->localPosition().x + left->rect().xMin(), -195, 1e-3f);
    EXPECT_NEAR(left->rect().width, 30, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeKeepsLayoutAndNotifiesChangedRects) {
    RectTransform* parent = Parent();
    auto* parentProbe = parent->gameObject()->AddComponent<DimensionProbe>();
    RectTransform* stretched = MakeRect("stretched", parent);
    stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* stretchedProbe = stretched->gameObject()->AddComponent<DimensionProbe>();
    RectTransform* corner = MakeRect("corner", parent, {40, 40});
    corner->SetLayout({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40});
    // The probes go on after each rect has its layout, so all three counters are still zero when
    // the parent is resized.
    auto* cornerProbe = corner->gameObject()->AddComponent<DimensionProbe>();

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(parentProbe->changes, 1);
    EXPECT_EQ(stretchedProbe->changes, 1);
    // A fixed-size child moves with its anchor but keeps its rect.
    EXPECT_EQ(cornerProbe->changes, 0);
    ExpectNear(corner->anchoredPosition(), {-5, -5});
    // The parent's top-right corner moves from (200, 150) to (300, 150), and the anchored (-5, -5)
    // is applied from there.
    ExpectNear(Vector2(corner->localPosition().x, corner->localPosition().y), {295, 145});
    EXPECT_FLOAT_EQ(stretched->rect().width, 600);

    // The same size again changes nothing.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(parentProbe->changes, 1);
}

TEST_F(RectTransformTest, ReparentKeepsTheLayoutUnlessWorldPositionStays) {
    RectTransform* a = Parent();
    RectTransform* b = MakeRect("b", nullptr, {200, 100});
    b->SetPosition({1000, 0, 0});
    RectTransform* child = MakeRect("child", a, {20, 20});
    child->SetLayout({0, 1}, {0, 1}, {0, 1}, {10, -10}, {20, 20});

    // Without keeping the world position, the anchored position is applied again from b's top-left
    // corner: (-100, 50) plus (10, -10) gives (-90, 40).
    child->SetParent(b, false);
    ExpectNear(child->anchoredPosition(), {10, -10});
    ExpectNear(Vector2(child->localPosition().x, child->localPosition().y), {-90, 40});

    // Read before the move, while the child still hangs under b at x 1000.
    const Vector3 world = child->position();
    child->SetParent(a, true);
    ExpectNear(child->position(), world);
    // World (910, 40) from a's top-left anchor point (-200, 150).
    ExpectNear(child->anchoredPosition(), {1110, -110});
}

TEST_F(RectTransformTest, MovesThroughThePlainTransformFoldIntoTheAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* child = MakeRect("child", parent);
    child->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {100, 100});
    // The anchor is the parent's bottom-left corner (-200, -150), so the new local position reads
    // as (100, 50) from it. The z of 7 takes no part in the layout and is kept as it is.
    child->SetLocalPosition({-100, -100, 7});
    ExpectNear(child->anchoredPosition(), {100, 50});
    // The moved position is kept when the parent changes size.
    parent->SetSizeDelta({400, 500});
    ExpectNear(child->anchoredPosition(), {100, 50});
    // A height of 500 lowers the anchor to y -250, and 50 above that is -200; x stays because the
    // width did not change.
    ExpectNear(child->localPosition(), {-100, -200, 7});
}

TEST_F(RectTransformTest, ReplacesThePlainTransformInPlace) {
    GameObject* go = GameObject::Create("ui");
    Transform* plain = go->transform();
    plain->SetLocalPosition({3, 4, 5});
    Transform* kid = GameObject::Create("kid")->transform();
    kid->SetParent(plain, false);

    // From here go->transform() is the new component, so the checks go through rt and no longer
    // touch plain. Position and children must have been carried over.
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->transform(), rt);
    EXPECT_EQ(go->GetComponent<RectTransform>(), rt);
    ExpectNear(rt->localPosition(), {3, 4, 5});
    // No parent rect: the anchored position is the local position.
    ExpectNear(rt->anchoredPosition(), {3, 4});
    ASSERT_EQ(rt->childCount(), 1);
    EXPECT_EQ(rt->GetChild(0), kid);
    EXPECT_EQ(kid->parent(), rt);
}

TEST_F(RectTransformTest, CopiesUnderAnotherParentKeepTheirLayout) {
    GameObject* templ = GameObject::CreateTemplate("item");
    auto* rt = templ->AddComponent<RectTransform>();
    rt->SetLayout({0, 1}, {0, 1}, {0, 1}, {12, -8}, {50, 30});
    RectTransform* list = Parent();

    GameObject* copy = Instantiate(templ, list);
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    // Stops the test here if the copy came out with a plain transform, since the lines below
    // dereference crt.
    ASSERT_NE(crt, nullptr);
    ExpectNear(crt->anchoredPosition(), {12, -8});
    ExpectNear(crt->sizeDelta(), {50, 30});
    // The anchored position is unchanged, but it now counts from the list's top-left corner:
    // (-200, 150) plus (12, -8).
    ExpectNear(Vector2(crt->localPosition().x, crt->localPosition().y), {-188, 142});
}

}  // namespace
