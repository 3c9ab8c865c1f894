/*
 * Checks layout helpers on real RectTransforms: the scroll offset of content inside its view, and
 * how UI objects made by UGUIUtil sit in their parent and are stretched over it.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ObjTestSupport.h"
#include "foundation/TransformExtension.h"
#include "foundation/UGUIUtil.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using namespace foundation_test;

TEST_F(ObjExtensionsTest, ScrollPositionIsZeroWhenTheContentIsSmaller) {
    GameObject* view = GameObject::Create("view");
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    viewRect->SetSizeDelta(Vector2(100.0f, 100.0f));
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("content");
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    contentRect->SetParent(viewRect, false);
    scroll->SetContent(contentRect);

    // Content of 50 x 40 in a view of 100 x 100 leaves nothing to scroll, so the offset is zero
    // despite a normalized x of 1.
    contentRect->SetSizeDelta(Vector2(50.0f, 40.0f));
    scroll->SetNormalizedPosition(Vector2(1.0f, 0.0f));
    EXPECT_EQ(Kestrum::Common::TransformExtension::CalcScrollPostion(scroll), Vector2(0.0f, 0.0f));

    contentRect->SetSizeDelta(Vector2(300.0f, 500.0f));
    // The x offset is (300 - 100) * 0.5 = 100. The y offset counts from the top while normalized 0
    // is the bottom, so it is (500 - 100) * (1 - 0) = 400.
    scroll->SetNormalizedPosition(Vector2(0.5f, 0.0f));
    const Vector2 pos = Kestrum::Common::TransformExtension::CalcScrollPostion(scroll);
    EXPECT_NEAR(pos.x, 100.0f, 1e-3f);
    EXPECT_NEAR(pos.y, 400.0f, 1e-3f);
}

TEST_F(ObjExtensionsTest, AlignedUiObjectsSitAtTheParentsOrigin) {
    GameObject* canvas = UGUIUtil::CreateUIObject("canvas", nullptr);
    // Moves the canvas off the world origin, so that a child left there would show a local
    // position other than zero.
    canvas->transform()->SetPosition(engine::Vector3(5.0f, 6.0f, 7.0f));
    GameObject* child = UGUIUtil::CreateUIObject("child", canvas);
    auto* rect = dynamic_cast<engine::RectTransform*>(child->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->parent(), canvas->transform());
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->localPosition().z, 0.0f);

    Kestrum::Common::TransformExtension::ToFull(rect);
    // Anchors on the parent's opposite corners make the rect follow the parent's size, and a zero
    // offsetMax puts its upper right corner on the parent's.
    EXPECT_EQ(rect->anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMax(), Vector2(0.0f, 0.0f));
}

}  // namespace
