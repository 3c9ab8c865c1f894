#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

// A 300 x 400 viewport and a content hung from its top-left corner.
class ScrollRectTest : public uitest::UiTest {
protected:
    void Build(Vector2 contentSize) {
        RectTransform* root = MakeRect("scroll", nullptr, {300, 400});
        scroll_ = root->gameObject()->AddComponent<ScrollRect>();
        viewport_ = MakeRect("viewport", root);
        viewport_->SetLayout({0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        content_ = MakeRect("content", viewport_);
        content_->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize);
        scroll_->SetViewport(viewport_);
        scroll_->SetContent(content_);
        scroll_->onValueChanged().AddListener([this](Vector2 p) { reported_.push_back(p); });
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<Vector2> reported_;
};

struct OffsetCase {
    const char* name;
    Vector2 contentSize;
    Vector2 normalized;
    Vector2 offset;  // from the viewport's top-left, x right, y down
};

TEST_F(ScrollRectTest, NormalizedPositionSetsTheContentOffset) {
    const std::vector<OffsetCase> cases = {
        {"top left", {900, 1000}, {0, 1}, {0, 0}},
        {"bottom right", {900, 1000}, {1, 0}, {600, 600}},
        {"middle", {900, 1000}, {0.5f, 0.5f}, {300, 300}},
        {"a quarter", {900, 1000}, {0.25f, 0.75f}, {150, 150}},
        {"beyond the ends", {900, 1000}, {1.5f, -0.5f}, {600, 600}},
        {"below the start", {900, 1000}, {-1, 2}, {0, 0}},
        {"content smaller", {200, 100}, {1, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.contentSize);
        scroll_->SetNormalizedPosition(c.normalized);
        ExpectNear(scroll_->contentOffset(), c.offset);
        ExpectNear(content_->anchoredPosition(), {-c.offset.x, c.offset.y});
        Object::DestroyImmediate(scroll_->gameObject());
        reported_.clear();
    }
}

TEST_F(ScrollRectTest, ReadsBackAndReportsAtOnce) {
    Build({900, 1000});
    scroll_->SetNormalizedPosition({0.25f, 0.75f});
    ExpectNear(scroll_->normalizedPosition(), {0.25f, 0.75f});
    ASSERT_EQ(reported_.size(), 1u);
    ExpectNear(reported_[0], {0.25f, 0.75f});
    // The same position again moves nothing and reports nothing.
    scroll_->SetNormalizedPosition({0.25f, 0.75f});
    EXPECT_EQ(reported_.size(), 1u);
    scroll_->SetVerticalNormalizedPosition(0.0f);
    ExpectNear(scroll_->contentOffset(), {150, 600});
    EXPECT_EQ(reported_.size(), 2u);
    // A frame without movement reports nothing more.
    Step();
    EXPECT_EQ(reported_.size(), 2u);
}

TEST_F(ScrollRectTest, VelocityCarriesTheContentUntilStopped) {
    Build({900, 1000});
    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll_->SetVelocity({0, 600});
    Step();
    const float moved = scroll_->contentOffset().y;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(scroll_->velocity().y, 600.0f);
    EXPECT_EQ(reported_.size(), 1u);
    scroll_->StopMovement();
    Step();
    EXPECT_FLOAT_EQ(scroll_->contentOffset().y, moved);
    // Clamped movement stops at the end of the content.
    scroll_->SetVelocity({0, 1e6f});
    Step();
    EXPECT_NEAR(scroll_->contentOffset().y, 600.0f, 1e-2f);
}

}  // namespace
