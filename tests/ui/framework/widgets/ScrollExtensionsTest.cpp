/*
 * Runs four scroll and layout helpers: a pager that snaps a list to page boundaries, a component
 * that centres pages, a nested scroll rect that gives a drag to one of two lists, and a corrector
 * that rebuilds a layout. The pager tests build a real list view, place its content by hand and
 * let frames pass until the glide is over. Content moves towards negative x as pages advance, so
 * page n, counted from 1, rests at -(n - 1) * 220. The other tests build their objects inline and
 * then call methods directly or step a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventData.h"
#include "support/EngineFixture.h"
#include "ui/framework/widgets/ScrollExtensions.h"

namespace {

using engine::Vector2;

class ScrollExtensionsTest : public testsupport::EngineTest {
protected:
    // A horizontal pager over a list of `pages` items 200 wide with 20 between them.
    UIScrollRectAdjustor* MakePager(int pages) {
        engine::GameObject* go = engine::GameObject::Create("Pager");
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        scroll = go->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        list = go->AddComponent<Kestrum::UI::UIListView>();
        list->m_ScrollRect = scroll;
        list->m_LayoutSetting.layoutMode = Kestrum::UI::LayoutMode::Horizontal;
        list->m_LayoutSetting.itemSize = {200, 100};
        list->m_LayoutSetting.spacing = {20, 0};
        list->m_ItemAnimParam.playEnterAnim = false;
        list->m_ItemTemplate = Kestrum::UI::UIListView::CreateDefaultItemTemplate(go->transform());
        EXPECT_TRUE(list->Init());
        for (int i = 0; i < pages; ++i) list->AddItem("page " + std::to_string(i), {});
        Step(2);
        auto* pager = go->AddComponent<UIScrollRectAdjustor>();
        // One frame lets the pager start; right after this the tests expect _contentRectTrans to
        // be set.
        Step();
        return pager;
    }
    float ContentX() const { return scroll->content()->localPosition().x; }
    // Replaces x alone, so the content keeps the y and z that the layout gave it.
    void SetContentX(float x) {
        engine::Vector3 p = scroll->content()->localPosition();
        p.x = x;
        scroll->content()->SetLocalPosition(p);
    }
    // Drags from the content's place to `endX` at `velocityX`, then lets the glide run.
    void Drag(UIScrollRectAdjustor* pager, float endX, float velocityX) {
        // The event keeps its default values, so the drag shows itself only through the content's
        // position and the scroll velocity.
        engine::PointerEventData e(nullptr);
        pager->OnBeginDrag(e);
        SetContentX(endX);
        scroll->SetVelocity({velocityX, 0});
        pager->OnEndDrag(e);
        // Read before the frames run, because 60 steps later the glide has ended and gliding() is
        // false again.
        glidingAfterRelease = pager->gliding();
        Step(60);
    }
    bool glidingAfterRelease = false;
    engine::ScrollRect* scroll = nullptr;
    Kestrum::UI::UIListView* list = nullptr;
};

TEST_F(ScrollExtensionsTest, PagerMathsSnapsAndSteps) {
    UIScrollRectAdjustor* pager = MakePager(5);
    ASSERT_NE(pager->_contentRectTrans.get(), nullptr);
    SetContentX(0);
    pager->CalculationSize();
    // A page is the item width plus the spacing, 200 + 20 = 220. The last of five pages therefore
    // rests at -(5 - 1) * 220 = -880.
    EXPECT_FLOAT_EQ(pager->_xOffset, 220);
    EXPECT_FLOAT_EQ(pager->_minX, -880);
    EXPECT_EQ(pager->_maxPage, 5);
    // By distance: nearer boundary, a tie to the right one; beyond the last page the last page.
    EXPECT_FLOAT_EQ(pager->GetSuitableX(-100), 0);
    // -120 is 120 away from the start but only 100 away from -220.
    EXPECT_FLOAT_EQ(pager->GetSuitableX(-120), -220);
    EXPECT_FLOAT_EQ(pager->GetSuitableX(-110), -220);
    EXPECT_FLOAT_EQ(pager->GetSuitableX(-950), -880);
    // -300 is 80 past -220 and still 140 short of -440, so the glide goes back to -220, which is
    // page 2.
    Drag(pager, -300, -500);
    EXPECT_TRUE(glidingAfterRelease);
    EXPECT_FLOAT_EQ(ContentX(), -220);
    EXPECT_EQ(pager->_curPage, 2);
    EXPECT_FALSE(pager->gliding());
    // By direction: a long drag turns the page its way, a short one snaps back.
    pager->_shouldBaseOnMoveDir = true;
    // By distance -290 would return to -220; in this mode 70 units are enough to turn the page to
    // -440.
    Drag(pager, -290, -500);  // 70 to the left of -220
    EXPECT_FLOAT_EQ(ContentX(), -440);
    // Together with the drag before it, this puts the distance needed for a turn between 30 and 70
    // units.
    Drag(pager, -470, -500);  // 30 to the left
    EXPECT_FLOAT_EQ(ContentX(), -440);
    // Ending a drag at or right of the start leaves the content to the scroll rect's elasticity.
    Drag(pager, 10, 500);
    EXPECT_FALSE(glidingAfterRelease);
    // The tolerance is there because an elastic return approaches 0 and need not land on it
    // exactly.
    EXPECT_NEAR(ContentX(), 0.0f, 1.0f);
}

TEST_F(ScrollExtensionsTest, AddAndReduceStopAtTheEnds) {
    UIScrollRectAdjustor* pager = MakePager(5);
    SetContentX(0);
    // Page 1 is the first one, so "reduce" changes nothing and starts no glide.
    pager->MoveToChangeIndex("reduce");
    EXPECT_EQ(pager->_curPage, 1);
    EXPECT_FALSE(pager->gliding());
    pager->MoveToChangeIndex("add");
    Step(60);
    EXPECT_FLOAT_EQ(ContentX(), -220);
    // The page number and the content position are set to match by hand: page 5 rests at -880.
    pager->SetPage(5);
    SetContentX(-880);
    pager->MoveToChangeIndex("add");
    EXPECT_EQ(pager->_curPage, 5);
    EXPECT_FALSE(pager->gliding());
    EXPECT_FLOAT_EQ(ContentX(), -880);
}

TEST_F(ScrollExtensionsTest, CentringPagesAndNestedDragsByAngle) {
    engine::GameObject* outerGo = engine::GameObject::Create("Outer");
    outerGo->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    auto* outer = outerGo->AddComponent<engine::ScrollRect>();
    engine::GameObject* grid = engine::GameObject::Create("Grid");
    grid->AddComponent<engine::RectTransform>()->SetParent(outerGo->transform(), false);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* page = engine::GameObject::Create("Page");
        page->AddComponent<engine::RectTransform>()->SetParent(grid->transform(), false);
        // The inactive page is left out of the page array. Three pages remain, spread evenly as i
        // / (3 - 1): 0, 0.5 and 1.
        if (i == 3) page->SetActive(false);
    }
    auto* centre = outerGo->AddComponent<ScrollRectOnCenter>();
    centre->uUIGrid = grid->transform();
    centre->InitPageArray();
    EXPECT_EQ(centre->pageArray, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // There are more steps than pages to the right, so the index stops at 2, the last of three,
    // whose position is 1.
    centre->ToRight();
    centre->ToRight();
    centre->ToRight();
    EXPECT_EQ(centre->GetCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(centre->targetPagePosition, 1.0f);

    engine::GameObject* innerGo = engine::GameObject::Create("Inner");
    // The inner rect is a child of the outer one, and that is enough: after a step the nested
    // component has found its parent's scroll rect itself.
    innerGo->AddComponent<engine::RectTransform>()->SetParent(outerGo->transform(), false);
    auto* inner = innerGo->AddComponent<engine::ScrollRect>();
    auto* nested = innerGo->AddComponent<NestedScrollRect>();
    Step();
    EXPECT_EQ(nested->anotherScrollRect.get(), outer);
    engine::PointerEventData e(nullptr);
    e.delta = {std::tan(30.0f * 3.14159265f / 180.0f), 1};  // 30 degrees from up: the inner list scrolls
    nested->OnBeginDrag(e);
    EXPECT_TRUE(inner->enabled());
    EXPECT_FALSE(outer->enabled());
    nested->OnEndDrag(e);
    // Ending the drag enables the scroll rect that was switched off, so the next drag starts with
    // both on.
    EXPECT_TRUE(outer->enabled());
    e.delta = {1, std::tan(10.0f * 3.14159265f / 180.0f)};  // 80 degrees: the outer pager takes it
    nested->OnBeginDrag(e);
    EXPECT_FALSE(inner->enabled());
    EXPECT_TRUE(outer->enabled());
    nested->OnEndDrag(e);
    EXPECT_TRUE(inner->enabled() && outer->enabled());
}

TEST_F(ScrollExtensionsTest, TheLayoutCorrectorRebuildsAtTheEndOfTheFrame) {
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* corrector = go->AddComponent<LayoutCorrector>();
    corrector->layoutGroup = rt;
    // Adding the component does not rebuild at once; the count rises when the frame runs.
    EXPECT_EQ(corrector->rebuilds(), 0);
    Step();
    EXPECT_EQ(corrector->rebuilds(), 1);
    // Being enabled again asks for one more rebuild, which again waits for the frame.
    go->SetActive(false);
    go->SetActive(true);
    Step();
    EXPECT_EQ(corrector->rebuilds(), 2);
}

}  // namespace
