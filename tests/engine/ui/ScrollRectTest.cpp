#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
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

namespace {

// A 300 x 400 vertical scroll view in the middle of an overlay canvas, its content a column of 100-high
// buttons, dragged by a finger through the event system.
class ScrollDragTest : public uitest::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        Canvas* canvas = MakeCanvas("C");
        RectTransform* root = MakeRect("scroll", canvas->transform(), {300, 400});
        scroll_ = root->gameObject()->AddComponent<ScrollRect>();
        scroll_->SetHorizontal(false);
        viewport_ = MakeRect("viewport", root);
        viewport_->SetLayout({0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        viewport_->gameObject()->AddComponent<Image>();  // what takes the pointer between items
        content_ = MakeRect("content", viewport_);
        content_->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 1000});
        for (int i = 0; i < 10; ++i) {
            RectTransform* item = MakeRect("item" + std::to_string(i), content_, {300, 100});
            item->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, -100.0f * static_cast<float>(i)}, {300, 100});
            item->gameObject()->AddComponent<Image>();
            item->gameObject()->AddComponent<Button>()->onClick().AddListener(
                [this, i] { clicked_.push_back(i); });
        }
        scroll_->SetViewport(viewport_);
        scroll_->SetContent(content_);
        Step();
    }
    void Finger(Vector2 p, bool down = false) {
        if (down)
            InputQueue::BeginTouch(0, p);
        else
            InputQueue::MoveTouch(0, p);
        Step();
    }
    void Lift() {
        InputQueue::EndTouch(0);
        Step();
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<int> clicked_;
};

TEST_F(ScrollDragTest, TheContentFollowsTheFingerAndATapStillClicks) {
    // The view spans y 760..1160 on the screen: item0 at the top, 1060..1160.
    Finger({540, 1100}, true);
    Lift();
    EXPECT_EQ(clicked_, (std::vector<int>{0}));

    Finger({540, 900}, true);
    Finger({540, 920});   // the drag starts here
    Finger({600, 1020});  // sideways movement is ignored: the view scrolls vertically only
    EXPECT_TRUE(scroll_->dragging());
    ExpectNear(scroll_->contentOffset(), {0, 100});
    Lift();
    EXPECT_FALSE(scroll_->dragging());
    EXPECT_EQ(clicked_, (std::vector<int>{0}));  // the drag took the press from the button under it
}

TEST_F(ScrollDragTest, PulledPastTheTopItGivesLessAndSpringsBack) {
    Finger({540, 1000}, true);
    Finger({540, 980});
    Finger({540, 880});  // 100 pixels down at the top edge
    EXPECT_NEAR(scroll_->contentOffset().y, -48.35f, 0.05f);
    Lift();
    Step(60);
    EXPECT_NEAR(scroll_->contentOffset().y, 0.0f, 0.5f);
}

TEST_F(ScrollDragTest, ReleasedMovingTheContentCarriesOnAndSlowsDown) {
    Finger({540, 800}, true);
    for (int y = 820; y <= 1000; y += 30) Finger({540, static_cast<float>(y)});
    Lift();
    const float atRelease = scroll_->contentOffset().y;
    EXPECT_GT(scroll_->velocity().y, 0.0f);
    Step(10);
    const float later = scroll_->contentOffset().y;
    EXPECT_GT(later, atRelease);
    Step(300);
    EXPECT_EQ(scroll_->velocity().y, 0.0f);
    EXPECT_LE(scroll_->contentOffset().y, 600.0f + 0.5f);  // never past the bottom for good
}

}  // namespace
