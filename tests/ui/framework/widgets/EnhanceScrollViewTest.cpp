/*
 * Checks a carousel that places its items by sampling curves and brings one of them to the middle
 * by click, button or drag. Each item sits at a curve position, and a move shifts one common
 * horizontal value that slides them all. Setup has to come before Ready, which does the first
 * placement, and a move needs stepped frames before positions and the centre event can be checked.
 * The item names double as the ids that the centre event reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/EnhanceScrollView.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;

class EnhanceScrollViewTest : public WidgetTest {
protected:
    // n items named by integers (100, 101, ...) on linear position and scale curves.
    void Make(int n, int startCenter = 0) {
        // Replaces view but appends to items, so a test that calls Make twice clears items in
        // between; otherwise the indices would still point at the first carousel.
        GameObject* go = MakeRect("Carousel")->gameObject();
        view = go->AddComponent<EnhanceScrollView>();
        view->root = go->transform();
        // With straight lines from 0 to 1 the sampled value equals the curve position, so the
        // expected places and scales can be worked out by hand.
        view->positionCurve = AnimationCurve::Linear(0, 0, 1, 1);
        view->scaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
        view->startCenterIndex = startCenter;
        for (int i = 0; i < n; ++i) {
            RectTransform* rt = MakeRect(std::to_string(100 + i));
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>();
            rt->gameObject()->AddComponent<UDragEnhanceView>();
            auto* item = rt->gameObject()->AddComponent<NormalUGUIEnhanceItem>();
            rt->gameObject()->AddComponent<SkeletonGraphic>();
            view->AddItem(item);
            items.push_back(item);
        }
        // Ids are the item names read as integers: the item at index 2 is named "102" and reports
        // 102.
        view->onCenter.AddListener([this](int32_t id) { centred.push_back(id); });
    }
    float X(int i) const { return items[static_cast<size_t>(i)]->transform()->localPosition().x; }
    EnhanceScrollView* view = nullptr;
    std::vector<NormalUGUIEnhanceItem*> items;
    std::vector<int32_t> centred;
};

TEST_F(EnhanceScrollViewTest, ReadyPlacesItemsAlongTheCurvesForOddAndEvenCounts) {
    Make(5, 2);
    view->Ready();
    // The spacing is one over the number of items, here 1 / 5.
    EXPECT_FLOAT_EQ(view->dFactor(), 0.2f);
    EXPECT_EQ(view->centerIndex(), 2);
    // Offsets count from the middle index: (0 - 2) * 0.2 = -0.4, and (4 - 2) * 0.2 = 0.4 for the
    // last item.
    EXPECT_NEAR(items[0]->CenterOffSet(), -0.4f, 1e-5f);
    EXPECT_NEAR(items[4]->CenterOffSet(), 0.4f, 1e-5f);
    EXPECT_NEAR(view->curHorizontalValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(X(0), 0.1f * 50.0f, 1e-3f);  // curve position 0.1 of the 5 x 10 strip
    EXPECT_NEAR(X(2), 25.0f, 1e-3f);
    EXPECT_NEAR(items[2]->transform()->localScale().x, 0.5f, 1e-4f);
    // Minus half of the 50 wide strip, which cancels the 25 of the centre item.
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, -25.0f);
    EXPECT_EQ(centred, (std::vector<int32_t>{102}));
    // The animation runs on the centre item and is frozen on the one at the edge.
    EXPECT_FALSE(items[2]->skeletonGraphic()->freeze());
    EXPECT_TRUE(items[0]->skeletonGraphic()->freeze());
    // Items further from the depth curve's middle draw below.
    EXPECT_GT(items[2]->transform()->GetSiblingIndex(), items[0]->transform()->GetSiblingIndex());

    items.clear();
    centred.clear();
    // Index 9 lies outside four items, so an error is logged and the carousel falls back to index
    // 1.
    Make(4, 9);
    view->Ready();
    EXPECT_TRUE(log().Contains(LogType::Error, "startCenterIndex < 0"));
    EXPECT_EQ(view->centerIndex(), 1);
    EXPECT_FLOAT_EQ(view->dFactor(), 0.25f);
    // With an even count the offsets are measured from index 2, not from the centre index 1: (0 -
    // 2) * 0.25 = -0.5 and (3 - 2) * 0.25 = 0.25.
    EXPECT_NEAR(items[0]->CenterOffSet(), -0.5f, 1e-5f);
    EXPECT_NEAR(items[3]->CenterOffSet(), 0.25f, 1e-5f);
    EXPECT_EQ(view->centerItem(), items[1]);
}

TEST_F(EnhanceScrollViewTest, ClicksAndButtonsCentreWithWrapAndRefuseDuringAMove) {
    Make(5, 2);
    view->Ready();
    Step(1);  // the items bind their buttons when they start
    items[2]->OnClickEnhanceItem();  // the centre: nothing
    EXPECT_TRUE(view->canChangeItem());
    // Clicks the real button rather than calling the handler, so it also covers the binding made
    // when the item started.
    items[3]->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(view->centerItem(), items[3]);
    items[4]->OnClickEnhanceItem();  // refused while the move runs
    EXPECT_EQ(view->centerItem(), items[3]);
    // Twenty frames of 0.02 s give 0.4 s, enough for the move to end; the next click would be
    // refused before that.
    Step(20, 0.02f);
    EXPECT_NEAR(X(3), 25.0f, 1e-3f);
    EXPECT_EQ(centred, (std::vector<int32_t>{102, 103}));
    view->OnBtnRightClick();
    Step(20, 0.02f);
    view->OnBtnRightClick();
    Step(20, 0.02f);
    // Two steps to the right from index 3 pass 4 and wrap to 0, and one step to the left then
    // wraps back to 4.
    EXPECT_EQ(view->centerItem(), items[0]);  // from the last to the first
    view->OnBtnLeftClick();
    Step(20, 0.02f);
    EXPECT_EQ(view->centerItem(), items[4]);
    EXPECT_EQ(centred.back(), 104);
}

TEST_F(EnhanceScrollViewTest, DragsFollowAtOnceAndSnapToTheClosestItem) {
    Make(5, 2);
    view->Ready();
    PointerEventData d(nullptr);
    d.delta = {-110.0f, 0.0f};
    auto* drag = items[2]->GetComponent<UDragEnhanceView>();
    const float before = X(2);
    drag->OnDrag(d);
    EXPECT_TRUE(view->isDraging());
    // A drag of -110 moves the common value by -0.11, and the 50 wide strip turns that into 5.5
    // units at once, without a stepped frame.
    EXPECT_NEAR(X(2), before - 0.11f * 50.0f, 1e-3f);
    drag->OnEndDrag(d);
    EXPECT_FALSE(view->isDraging());
    // Item 3 is 0.09 away from the value while item 2, at 0.5, is 0.11 away, so letting go moves
    // on by one item.
    EXPECT_EQ(view->centerItem(), items[3]);  // the value 0.39 lies closest to item 3's place, 0.3
    Step(20, 0.02f);
    EXPECT_NEAR(X(3), 25.0f, 1e-3f);
    EXPECT_EQ(centred.back(), 103);

    // A single item is not dragged.
    items.clear();
    Make(1);
    view->Ready();
    const float x = X(0);
    items[0]->GetComponent<UDragEnhanceView>()->OnDrag(d);
    EXPECT_FLOAT_EQ(X(0), x);
}

TEST_F(EnhanceScrollViewTest, NoItemsDoNothingAndANonIntegerNameIsLogged) {
    GameObject* go = MakeRect("Empty")->gameObject();
    auto* empty = go->AddComponent<EnhanceScrollView>();
    // With no items Ready must return without touching a centre item, and centerItem stays null.
    empty->Ready();
    EXPECT_EQ(empty->centerItem(), nullptr);
    Make(2);
    items[1]->gameObject()->SetName("hero");
    // The renamed item is made the start centre, so Ready has to read its name as an id. It logs
    // the failure and raises no centre event, rather than reporting a made-up id.
    view->startCenterIndex = 1;
    view->Ready();
    EXPECT_TRUE(log().Contains(LogType::Error, "'hero' is not an integer"));
    EXPECT_TRUE(centred.empty());
}

}  // namespace
}  // namespace widgettest
