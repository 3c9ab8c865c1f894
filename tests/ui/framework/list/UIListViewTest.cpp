/*
 * Exercises UIListView: layout arithmetic, reuse of views, selection, item data and row
 * animations. ListTest supplies an event system, an inactive item template and a builder for lists
 * on a canvas; ListAnimTest adds a template whose views write their animation steps to a trace. A
 * typical test builds a list, calls Init, adds items and then uses UpdateNow or Step to apply the
 * pending changes before reading views. Expected windows and sizes are worked out by hand from
 * item size, spacing, padding and viewport.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "ui/framework/list/UIListView.h"

namespace {

using namespace Kestrum::UI;
using engine::Vector2;

// A view whose measured height is its item's int tag.
class SizedView : public UIListItemViewStandard {
    ENGINE_COMPONENT(SizedView)
public:
    // Lets a test set a row's height through its data: AddItem(50, {}) makes a row 50 high in an
    // auto-sized list. A null item measures 0 high.
    Vector2 MeasureSize(const ListItemPtr& item) override {
        return {100.0f, item ? static_cast<float>(item->IntTag()) : 0.0f};
    }
    BOOST_DESCRIBE_CLASS(SizedView, (UIListItemViewStandard), (), (), ())
};

class ListTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Taps are sent through EventSystem::current(), so one has to exist before a test clicks.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* templGo = engine::GameObject::Create("Item");
        templGo->AddComponent<engine::RectTransform>();
        auto* bg = templGo->AddComponent<engine::Image>();
        templ = templGo->AddComponent<SizedView>();
        templ->m_BgImage = bg;
        // The template itself stays inactive and serves only as the source for the list's views.
        templGo->SetActive(false);
    }

    // Leaves Init to the caller, so a test can still change the template or the overflow first.
    // The scroll member is overwritten here and refers to the newest list's ScrollRect.
    UIListView* MakeList(LayoutSetting setting, Vector2 viewport, bool withScroll = true) {
        auto* canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        auto* go = engine::GameObject::Create("List");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetParent(canvasGo->transform(), false);
        rect->SetSizeDelta(viewport);
        if (withScroll) scroll = go->AddComponent<engine::ScrollRect>();
        auto* list = go->AddComponent<UIListView>();
        list->m_ItemTemplate = templ;
        list->m_LayoutSetting = setting;
        list->m_ScrollRect = scroll;
        return list;
    }
    // Sets no layout mode and so relies on the default being vertical. The horizontal and some
    // grid cases start from it and override the mode.
    static LayoutSetting Vertical(Vector2 item, Vector2 spacing, ListPadding padding = {}) {
        LayoutSetting s;
        s.itemSize = item;
        s.spacing = spacing;
        s.padding = padding;
        return s;
    }
    // Both ends are included, so Range(3, 6) has four entries; a start above the end gives an
    // empty list.
    static std::vector<int32_t> Range(int32_t a, int32_t b) {
        std::vector<int32_t> v;
        for (int32_t i = a; i <= b; ++i) v.push_back(i);
        return v;
    }
    // Counts items that currently have a view. Items outside the window answer null.
    static size_t RealisedViews(UIListView* list) {
        size_t n = 0;
        for (int32_t i = 0; i < list->ItemCount(); ++i)
            if (list->ItemToView(i) != nullptr) ++n;
        return n;
    }

    SizedView* templ = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ListTest, ContentSizesWindowsAndPanelPlacesFromTheWorkedCases) {
    struct Case {
        const char* name;
        LayoutSetting setting;
        Vector2 viewport;
        std::vector<int32_t> heights;  // auto item sizes, else `count` fixed items
        int32_t count;
        Vector2 scroll;
        Vector2 content;
        std::vector<int32_t> window;
        Vector2 panel;
    };
    // Ten items in three columns make four rows: 4 * 100 + 3 * 10 = 430. The fourth row starts at
    // 330, below the 250 high viewport, yet item 9 is in the window, so the grid keeps a row
    // beyond the visible edge.
    LayoutSetting grid;
    grid.layoutMode = LayoutMode::Grid;
    grid.startAxis = GridAxis::Horizontal;
    grid.column = 3;
    grid.itemSize = {100, 100};
    grid.spacing = {10, 10};
    // Heights 50, 80, 50, 120 and 60 plus four gaps of 10 make 400. Position 0.6 is an offset of
    // 0.4 * (400 - 150) = 100, so the viewport spans 100 to 250. Item 0 ends at 50 and item 4
    // starts at 340, which leaves items 1 to 3 and a panel at item 1's top, 60.
    LayoutSetting autoV = Vertical({100, 0}, {10, 10});
    autoV.autoItemSize = true;
    // Content is 10 * 100 + 9 * 10 + 5 + 5 = 1100. Position 0.5 is an offset of 0.5 * (1100 - 250)
    // = 425, so the viewport ends at 675: item 3 ends at 435 and item 6 starts at 665, both just
    // inside. The panel stands at 3 * 110 = 330, without the padding.
    LayoutSetting horiz = Vertical({100, 50}, {10, 0}, {5, 5, 0, 0});
    horiz.layoutMode = LayoutMode::Horizontal;
    LayoutSetting vgrid = grid;
    // Nine items filled column by column with two rows need five columns: 5 * 100 + 4 * 10 = 540.
    // Scrolled to the end, the offset is 290, inside the third column, which starts at 220 with
    // item 4.
    vgrid.startAxis = GridAxis::Vertical;
    vgrid.row = 2;
    const std::vector<Case> cases = {
        {"grid of three columns", grid, {330, 250}, {}, 10, {0, 1}, {330, 430}, Range(0, 9), {0, 0}},
        {"auto-sized vertical scrolled",
         autoV,
         {100, 150},
         {50, 80, 50, 120, 60},
         0,
         {0, 0.6f},
         {100, 400},
         {1, 2, 3},
         {0, -60}},
        {"empty vertical list",
         Vertical({160, 42}, {10, 10}),
         {160, 300},
         {},
         -1,
         {0, 1},
         {160, 0},
         {},
         {0, 0}},
        {"fixed vertical with padding",
         Vertical({100, 100}, {0, 10}, {0, 0, 5, 5}),
         {100, 300},
         {},
         20,
         {0, 0},
         {100, 5 + 5 + 190 + 2000},
         Range(17, 19),
         {0, -1870}},
        {"horizontal exactly the intersecting items",
         horiz,
         {250, 50},
         {},
         10,
         {0.5f, 1},
         {1100, 50},
         Range(3, 6),
         {330, 0}},
        {"grid filling columns", vgrid, {250, 210}, {}, 9, {1, 1}, {540, 210}, Range(4, 8), {220, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIListView* list = MakeList(c.setting, c.viewport);
        // Init has to succeed before items are added; a refused setting would make the rest of the
        // case meaningless.
        ASSERT_TRUE(list->Init());
        for (int32_t h : c.heights) list->AddItem(h, {});
        for (int32_t i = 0; i < c.count; ++i) list->AddItem("item" + std::to_string(i), {});
        if (c.count < 0) list->RemoveItem(*list->AddItem("gone", {}));  // emptied again
        list->ScrollTo(c.scroll);
        // ScrollTo leaves a request; this applies it at once instead of waiting for a frame.
        list->UpdateNow();
        EXPECT_FLOAT_EQ(list->ContentSize().x, c.content.x);
        EXPECT_FLOAT_EQ(list->ContentSize().y, c.content.y);
        EXPECT_EQ(list->InViewItemIndices(), c.window);
        // As many items have views as the window holds, so none outside it keeps one.
        EXPECT_EQ(RealisedViews(list), c.window.size());
        // An empty window has no first item to place the panel by, so the position is checked only
        // when there is one.
        if (!c.window.empty()) {
            EXPECT_FLOAT_EQ(list->m_ItemPanel->anchoredPosition().x, c.panel.x);
            EXPECT_FLOAT_EQ(list->m_ItemPanel->anchoredPosition().y, c.panel.y);
        }
        // Removed at once, so the next case does not run beside a live list that uses the same
        // template.
        engine::Object::DestroyImmediate(list->gameObject());
    }
}

TEST_F(ListTest, TheWorkedAutoSizeCaseHasItsPreferredHeight) {
    LayoutSetting s = Vertical({100, 0}, {10, 10});
    s.autoItemSize = true;
    UIListView* list = MakeList(s, {100, 150});
    list->Init();
    for (int32_t h : {50, 80, 50, 120, 60}) list->AddItem(h, {});
    list->ScrollTo(Vector2{0, 0.6f});
    list->UpdateNow();
    // Covers only the rows in view, items 1 to 3: 80 + 50 + 120 plus two gaps of 10 is 270, while
    // the whole content is 400 high.
    EXPECT_FLOAT_EQ(list->ItemPreferredSizeAll().y, 270.0f);
    EXPECT_FLOAT_EQ(list->ItemToView(2)->minHeight(), 50.0f);
}

TEST_F(ListTest, OverflowRealisesItemsBelowTheViewport) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    // Stretches the realised band from 300 to 400 units. An item whose top lies exactly on the
    // band's edge still belongs to it, so item 4 at 400 is included.
    list->m_ItemsOverflow = {0, 100};
    list->Init();
    for (int i = 0; i < 10; ++i) list->AddItem(i, {});
    list->UpdateNow();
    EXPECT_EQ(list->InViewItemIndices(), Range(0, 4));  // tops 300 and 400 lie within 100 below
}

TEST_F(ListTest, ScrollingRebindsPooledViewsAndCreatesNone) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    for (int i = 0; i < 1000; ++i) list->AddItem(i, {});
    list->UpdateNow();
    // Read once the first window is filled; scrolling afterwards must not raise it.
    const size_t created = list->ViewsCreated();
    int commits = 0, removals = 0;
    list->onItemCommit.AddListener([&](const ListItemPtr&) { ++commits; });
    list->onItemRemoveFromView.AddListener([&](const ListItemPtr&) { ++removals; });
    for (int step = 1; step <= 50; ++step) {
        // The scroll range is 100000 - 300 = 99700, so a step of 0.001 moves about 99.7 units,
        // nearly one row, and views keep changing hands.
        list->ScrollTo(Vector2{0, 1.0f - static_cast<float>(step) * 0.001f});
        Step();
        // A 300 high viewport over 100 high rows touches at most four of them when it is not
        // aligned with a row.
        ASSERT_LE(RealisedViews(list), 4u);
    }
    EXPECT_EQ(list->ViewsCreated(), created);
    // The window keeps its size, so an item that gains a view is matched by one that loses its
    // view.
    EXPECT_EQ(commits, removals);
    EXPECT_GT(commits, 0);
    // A scroll that keeps the same window rebinds nothing.
    commits = 0;
    // About one unit of movement, too little to bring another row in or push one out.
    list->ScrollTo(Vector2{0, list->NormalizedPosition().y - 0.00001f});
    list->UpdateNow();
    EXPECT_EQ(commits, 0);
}

TEST_F(ListTest, ScrollToAnItemAndTheScrollEchoIsIgnored) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 10}, {0, 0, 5, 0}), {100, 300});
    list->Init();
    for (int i = 0; i < 20; ++i) list->AddItem(i, {});
    list->UpdateNow();
    const float range = list->ContentSize().y - 300.0f;
    // Item 10 starts at 10 * 110 + 5 = 1105. The normalised position runs from 1 at the top to 0
    // at the end, so the fraction of the range is subtracted from 1.
    EXPECT_FLOAT_EQ(list->GetScrollNormalizedPosition(10).y, 1.0f - (110.0f * 10 + 5) / range);
    // An index past the end is held to the last item here, whereas SetItemSize and RemoveItem
    // throw for one.
    EXPECT_EQ(list->GetScrollNormalizedPosition(99), list->GetScrollNormalizedPosition(19));
    list->ScrollTo(10);
    list->UpdateNow();
    EXPECT_EQ(list->InViewItemIndices().front(), 10);
    // The scroll view's own report of a new position moves the list; the same position does nothing.
    list->OnScrollValueChanged(Vector2{0, 1});
    EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 1.0f);
    // In a vertical list the second number is the row and the first stays 0. An index with no item
    // gives -1 for both.
    EXPECT_EQ(list->ItemLayoutIndexOf(3), (std::array<int32_t, 2>{0, 3}));
    EXPECT_EQ(list->ItemLayoutIndexOf(20), (std::array<int32_t, 2>{-1, -1}));
}

TEST_F(ListTest, ContentThatFitsAnswersTheStartPosition) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    list->AddItem(1, {});
    list->UpdateNow();
    // With content no larger than the viewport there is no range to divide by, so the start
    // position is returned and vertical scrolling is switched off.
    EXPECT_EQ(list->GetScrollNormalizedPosition(0), (Vector2{1, 1}));
    EXPECT_FALSE(scroll->vertical());
}

TEST_F(ListTest, SelectionFollowsDataChanges) {
    struct Case {
        std::vector<int32_t> before;
        char op;  // 'i' insert, 'r' remove, 'c' clear
        int32_t at;
        std::vector<int32_t> after;
        // An event carries the lowest selected index after the change, not the one that moved:
        // inserting at 0 turns {2, 5} into {3, 6} and reports 3. Clearing reports -1 even if
        // nothing was selected, and removing an item behind the selection reports nothing.
        std::vector<int32_t> events;
    };
    const std::vector<Case> cases = {
        {{2, 5}, 'i', 0, {3, 6}, {3}}, {{1, 3, 6}, 'r', 3, {1, 5}, {1}}, {{1, 6}, 'r', 4, {1, 5}, {1}},
        {{1, 6}, 'r', 7, {1, 6}, {}},  {{}, 'c', 0, {}, {-1}},
    };
    for (const Case& c : cases) {
        UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
        list->Init();
        for (int i = 0; i < 10; ++i) list->AddItem(i, {});
        // Needed before the selections below, which would otherwise replace one another.
        list->SetAllowMultipleSelection(true);
        for (int32_t i : c.before) list->SelectItem(i);
        std::vector<int32_t> events;
        // Added after the initial selections, so only events from the tested operation are
        // recorded.
        list->onSelectChanged.AddListener([&](int32_t i) { events.push_back(i); });
        if (c.op == 'i') list->AddItemAt(c.at, 0, {});
        if (c.op == 'r') list->RemoveItem(c.at);
        if (c.op == 'c') list->RemoveAllItems();
        EXPECT_EQ(list->SelectedIndices(), c.after);
        EXPECT_EQ(events, c.events);
        engine::Object::DestroyImmediate(list->gameObject());
    }
}

TEST_F(ListTest, MeasuredSizesFollowTheData) {
    LayoutSetting s = Vertical({100, 10}, {0, 0});
    s.autoItemSize = true;
    UIListView* list = MakeList(s, {100, 300});
    list->Init();
    for (int32_t h : {30, 40, 30}) list->AddItem(h, {});
    list->RemoveItem(2);
    // The height measured for a removed row must go with it: 30 + 40 = 70.
    EXPECT_FLOAT_EQ(list->ContentSize().y, 70.0f);
    // A size set by hand replaces the measured 30, giving 10 + 40 = 50. An index without an item
    // throws.
    list->SetItemSize(0, {100, 10});
    EXPECT_FLOAT_EQ(list->ContentSize().y, 50.0f);
    EXPECT_THROW(list->SetItemSize(5, {}), ListRangeError);
}

TEST_F(ListTest, TapsSelectSingleAndToggleMultiple) {
    UIListView* list = MakeList(Vertical({100, 30}, {0, 0}), {100, 300});
    list->Init();
    // Eight rows of 30 take 240 of the 300 high viewport, so all of them have views and any of
    // them can be tapped.
    for (int i = 0; i < 8; ++i) list->AddItem(i, {});
    list->UpdateNow();
    std::vector<int32_t> events;
    int clicks = 0;
    list->onSelectChanged.AddListener([&](int32_t i) { events.push_back(i); });
    list->onItemPointerClick.AddListener([&](const ListItemPtr&) { ++clicks; });
    auto tap = [&](int32_t i) { engine::EventSystem::current()->Click(list->ItemToView(i)->gameObject()); };
    tap(3);
    tap(5);
    tap(5);
    // With single selection a second tap on item 5 keeps it selected and raises no event, though
    // it still counts as a click.
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int32_t>{5}));
    EXPECT_EQ(events, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(clicks, 3);
    list->SetAllowMultipleSelection(true);
    events.clear();
    tap(2);
    tap(7);
    tap(5);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int32_t>{2, 7}));
    // Starting from {5}, the taps give {2, 5}, {2, 5, 7} and {2, 7}: the third one toggles 5 off.
    // The lowest index is 2 throughout, hence the same value three times.
    EXPECT_EQ(events, (std::vector<int32_t>{2, 2, 2}));
    list->SelectItem(5);
    events.clear();
    // Leaving multiple selection keeps the lowest index. Items 5 and 7 are dropped one by one,
    // which raises two events, both with 2.
    list->SetAllowMultipleSelection(false);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int32_t>{2}));
    EXPECT_EQ(events, (std::vector<int32_t>{2, 2}));
    // The selected view is told so by message.
    EXPECT_EQ(list->ItemToView(2)->gameObject()->GetComponent<engine::Image>()->color().g, 231 / 255.0f);
    // Stops taps from selecting; item 2 stays the selection.
    list->allowSelectOnPointerClick = false;
    tap(4);
    EXPECT_EQ(list->SelectedIndex(), 2);
    list->RemoveAllItems();
    EXPECT_EQ(list->SelectedItem(), nullptr);
}

TEST_F(ListTest, ReleasedViewsAreTransparentIgnoredAndReused) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    // Init fills the pool before there is any data.
    const size_t pool = list->PoolSize();
    EXPECT_EQ(pool, 4u);  // tops 0, 100, 200 and 300 of a 300-high viewport
    list->AddItem("a", {});
    list->UpdateNow();
    // The pointer stays usable after the item is removed, because a released view goes back to the
    // pool and is not destroyed.
    UIListItemViewBase* view = list->ItemToView(0);
    EXPECT_EQ(list->PoolSize(), pool - 1);
    EXPECT_FALSE(view->isReleased());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_EQ(view->gameObject()->name(), "Item_0");
    list->RemoveItem(0);
    list->UpdateNow();
    EXPECT_TRUE(view->isReleased());
    EXPECT_TRUE(view->ignoreLayout());
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    // A released view is hidden by its alpha and left out of the layout, while its object stays
    // active.
    EXPECT_TRUE(view->gameObject()->activeSelf());
    // The object's name follows the bound index, and -1 marks a view without an item.
    EXPECT_EQ(view->gameObject()->name(), "Item_(-1)");
    EXPECT_EQ(list->PoolSize(), pool);
}

TEST_F(ListTest, ReleasingAViewStopsItsAnimationAndLeavesItAtRest) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    list->AddItem("a", {});
    list->UpdateNow();
    UIListItemViewBase* view = list->ItemToView(0);
    auto* animGo = engine::GameObject::Create("Anim");
    animGo->AddComponent<engine::RectTransform>()->SetParent(view->transform(), false);
    auto* group = animGo->AddComponent<engine::CanvasGroup>();
    // The tweens run on a child of the view, so releasing has to reach the children as well as the
    // view itself.
    engine::DOLocalMove(animGo->transform(), engine::Vector3(50, 0, 0), 1.0f);
    engine::DOFade(group, 0.0f, 1.0f);
    // Ten frames are a sixth of the one-second tweens, so both are still under way when the item
    // is removed.
    Step(10);
    ASSERT_GT(animGo->transform()->localPosition().x, 0.0f);
    list->RemoveItem(0);
    list->UpdateNow();
    // Gives a tween that had survived the release half a second to move the child again; the
    // checks below would then fail.
    Step(30);
    EXPECT_EQ(animGo->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(ListTest, UpdateItemRebindsTheSameView) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    list->AddItem("a", std::any(std::string("x")));
    list->UpdateNow();
    UIListItemViewBase* view = list->ItemToView(0);
    const int32_t uid = list->GetItem(0)->uniqueId();
    // Replaces the tag and the custom object and turns interaction off, which halves the alpha.
    // The caption is emptied, while the view and the unique id stay the same.
    list->UpdateItem(0, 9, std::any(42), false);
    EXPECT_EQ(list->ItemToView(0), view);
    EXPECT_EQ(view->Data()->IntTag(), 9);
    EXPECT_EQ(view->Data()->uniqueId(), uid);
    EXPECT_TRUE(view->Data()->Caption().empty());
    EXPECT_FLOAT_EQ(view->Alpha(), 0.5f);
    EXPECT_EQ(list->GetItem(0)->CustomObjectAs<int>(), 42);
    // The custom object is read by its stored type: asking an int for a string throws instead of
    // converting.
    EXPECT_THROW(list->GetItem(0)->CustomObjectAs<std::string>(), ListCastError);
    EXPECT_THROW(list->RemoveItem(3), ListRangeError);
    EXPECT_THROW(list->AddItemAt(5, 0, {}), ListRangeError);
    // The refused calls above must not have changed the data.
    EXPECT_EQ(list->ItemCount(), 1);
}

TEST_F(ListTest, AStandardViewFollowsItsCaptionOnceAfterTwoEnables) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    auto* caption = engine::GameObject::Create("Caption");
    caption->AddComponent<engine::RectTransform>();
    // Attached to the template before Init, so the views made from it have a caption text too.
    caption->transform()->SetParent(templ->transform(), false);
    templ->m_CaptionText = caption->AddComponent<engine::Text>();
    list->Init();
    ListItemPtr item = list->AddItem("one", {});
    list->UpdateNow();
    UIListItemViewBase* view = list->ItemToView(0);
    view->SetEnabled(false);
    view->SetEnabled(true);
    // Enabled twice in a row on purpose; the view must still follow the caption.
    view->SetEnabled(true);
    int notes = 0;
    item->OnPropertyChanged.AddListener(
        [&](const std::string&, const std::any&, const std::any&) { ++notes; });
    item->SetCaption("two");
    // Setting the same caption again is no change and sends no notification, so the count stays at
    // 1.
    item->SetCaption("two");
    EXPECT_EQ(notes, 1);
    auto* text = view->gameObject()->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(text->text(), "two");
    EXPECT_EQ(item->ToString(), "{itemIndex:0, caption:two, interactable:True}");
}

TEST_F(ListTest, InitRefusesSettingsThatCannotWork) {
    LayoutSetting noColumns;
    noColumns.layoutMode = LayoutMode::Grid;
    noColumns.column = 0;
    // A grid with no columns has no way to place an item.
    EXPECT_FALSE(MakeList(noColumns, {100, 100})->Init());
    // Item height and spacing are both 0, so a row would not advance the layout; one of them has
    // to be above 0. The auto-sized cases pass a height of 0 but have a gap of 10.
    EXPECT_FALSE(MakeList(Vertical({100, 0}, {0, 0}), {100, 100})->Init());
    EXPECT_TRUE(log().Contains("item size plus spacing must be above 0"));
}

TEST_F(ListTest, AnInactiveListKeepsItsRequests) {
    UIListView* list = MakeList(Vertical({100, 100}, {0, 0}), {100, 300});
    list->Init();
    list->AddItem(1, {});
    list->gameObject()->SetActive(false);
    // An explicit update on an inactive list realises nothing, and the request is kept until the
    // list is enabled.
    list->UpdateNow();
    EXPECT_EQ(RealisedViews(list), 0u);
    list->gameObject()->SetActive(true);  // enabling applies them
    EXPECT_EQ(RealisedViews(list), 1u);
}

TEST_F(ListTest, TheLayoutGroupArrivesAfterInit) {
    LayoutSetting s = Vertical({100, 100}, {0, 0});
    s.layoutMode = LayoutMode::Grid;
    s.startAxis = GridAxis::Horizontal;
    s.column = 2;
    UIListView* list = MakeList(s, {220, 300});
    list->Init();
    // The grid component is looked for on the item panel only after an update and one more frame.
    list->UpdateNow();
    Step();
    EXPECT_NE(list->m_ItemPanel->gameObject()->GetComponent<engine::GridLayoutGroup>(), nullptr);
}

}  // namespace

namespace {

TEST_F(ListTest, AGridReportsItsFullyVisibleItems) {
    LayoutSetting s = Vertical({100, 100}, {10, 10});
    s.layoutMode = LayoutMode::Grid;
    s.startAxis = GridAxis::Horizontal;
    s.column = 4;
    UIListView* list = MakeList(s, {430, 400});
    list->Init();
    for (int i = 0; i < 40; ++i) list->AddItem(i, {});
    std::vector<size_t> reports;
    list->onFullInViewChanged.AddListener(
        [&](const std::vector<int32_t>& v) { reports.push_back(v.size()); });
    list->UpdateNow();
    EXPECT_EQ(list->InViewItemIndices().size(), 20u);  // five rows of four
    // At the top, rows 0 to 2 end at 320 and are whole. Row 3 runs from 330 to 430 and is cut at
    // 400, leaving 12 items.
    EXPECT_EQ(list->FullInViewItemIndices(), Range(0, 11));
    const float range = list->ContentSize().y - 400.0f;
    // The first row 20 units out of view (more than the spacing plus 0.1): it no longer counts.
    list->ScrollTo(Vector2{0, 1.0f - 20.0f / range});
    // The viewport now spans 20 to 420: row 0 is cut above and row 3 below, which leaves two rows
    // of four.
    list->UpdateNow();
    EXPECT_EQ(list->FullInViewItemIndices(), Range(4, 11));
    // At the next row's slot only the spacing is out of view.
    list->ScrollTo(Vector2{0, 1.0f - 120.0f / range});
    // With an offset of 120 the first counted row starts at 110, and the 10 units above the edge
    // stay within the tolerance of spacing plus 0.1. Row 3 ends at 430, inside 520, and row 4 ends
    // at 540, outside.
    list->UpdateNow();
    EXPECT_EQ(list->FullInViewItemIndices(), Range(4, 15));
    EXPECT_EQ(reports, (std::vector<size_t>{12, 8, 12}));
}

}  // namespace

namespace {

TEST_F(ListTest, TheDefaultTemplateShowsItsItemsCaptions) {
    auto* holder = engine::GameObject::Create("Templates");
    holder->AddComponent<engine::RectTransform>();
    UIListItemViewStandard* defaultTemplate = UIListView::CreateDefaultItemTemplate(holder->transform());
    defaultTemplate->gameObject()->SetActive(false);
    UIListView* list = MakeList(Vertical({160, 42}, {0, 0}), {160, 100});
    // Takes the place of the fixture's template and has to be set before Init, which makes the
    // views.
    list->m_ItemTemplate = defaultTemplate;
    list->Init();
    list->AddItem("Gold", {});
    list->UpdateNow();
    auto* caption = list->ItemToView(0)->gameObject()->GetComponentInChildren<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Gold");
    EXPECT_EQ(caption->fontSize(), 20);
}

// A view that writes its animation steps into a shared trace and keeps the base animations.
class AnimTraceView : public UIListItemViewStandard {
    ENGINE_COMPONENT(AnimTraceView)
public:
    // Static because the list creates the views and a test has no chance to hand them a trace.
    // While it is null nothing is recorded.
    static inline std::vector<std::string>* trace = nullptr;
    void InitForEnterAnim(Vector2 offset, const std::string& tag) override {
        Note("init");
        UIListItemViewStandard::InitForEnterAnim(offset, tag);
    }
    void PlayEnterAnim(Vector2 offset, const std::string& tag) override {
        Note("enter" + tag);
        UIListItemViewStandard::PlayEnterAnim(offset, tag);
    }
    void PlayExitAnim(Vector2 offset, const std::string& tag) override {
        Note("exit" + tag);
        UIListItemViewStandard::PlayExitAnim(offset, tag);
    }

private:
    // Writes entries such as "3:exitout": item index, step and tag. A view without an item has no
    // index and is left out.
    void Note(const std::string& what) {
        if (trace != nullptr && Data()) trace->push_back(std::to_string(Data()->ItemIndex()) + ":" + what);
    }
    BOOST_DESCRIBE_CLASS(AnimTraceView, (UIListItemViewStandard), (), (), ())
};

class ListAnimTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        auto* go = engine::GameObject::Create("AnimItem");
        go->AddComponent<engine::RectTransform>();
        animTempl = go->AddComponent<AnimTraceView>();
        auto* body = engine::GameObject::Create("Body");
        // The animations act on this child, so the template needs one; the scale checks read it.
        body->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
        go->SetActive(false);
        AnimTraceView::trace = &trace;
    }
    // The pointer is cleared before the base teardown, so a view still alive then cannot write
    // into the trace of a fixture that is going away.
    void TearDown() override {
        AnimTraceView::trace = nullptr;
        ListTest::TearDown();
    }
    // Five rows of 20 fill the 100 high viewport exactly, so with up to five items all of them are
    // in view.
    UIListView* MakeAnimList(int items) {
        UIListView* list = MakeList(Vertical({100, 20}, {0, 0}), {100, 100});
        list->m_ItemTemplate = animTempl;
        EXPECT_TRUE(list->Init());
        for (int i = 0; i < items; ++i) list->AddItem("row " + std::to_string(i), {});
        return list;
    }
    // Picks entries by substring and keeps their order, so "enter" matches whatever the tag is.
    std::vector<std::string> Only(const std::string& what) const {
        std::vector<std::string> out;
        for (const auto& t : trace)
            if (t.find(what) != std::string::npos) out.push_back(t);
        return out;
    }
    AnimTraceView* animTempl = nullptr;
    std::vector<std::string> trace;
};

TEST_F(ListAnimTest, NewRowsEnterWithStaggeredDelaysThatAddUpToTheAverageTimesTheGaps) {
    UIListView* list = MakeAnimList(5);
    Step();  // the refresh binds five rows and the pass schedules them
    const auto& info = list->EnterItemAnimInfo();
    ASSERT_EQ(info.intervals.size(), 5u);
    // The delays grow from row to row, but their sum is fixed: an average of 0.02 over the four
    // gaps between five rows is 0.08.
    const std::vector<float> expected = {0.0039f, 0.0114f, 0.0177f, 0.0223f, 0.0247f};
    float sum = 0;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(info.intervals[i], expected[i], 0.0001f) << i;
        sum += info.intervals[i];
    }
    EXPECT_NEAR(sum, 0.08f, 1e-5f);
    EXPECT_EQ(Only("init").size(), 5u);
    // Hidden until their turn, then in order.
    auto* body = list->ItemToView(4)->transform()->GetChild(0);
    // Row 4 is last in line, so its body still has the reduced starting scale.
    EXPECT_FLOAT_EQ(body->localScale().x, 0.85f);
    // Ten frames are about 0.17 seconds, beyond the 0.08 of delays, so all five rows have started
    // by then.
    Step(10);
    EXPECT_EQ(Only("enter"),
              (std::vector<std::string>{"0:enter", "1:enter", "2:enter", "3:enter", "4:enter"}));
    Step(30);
    EXPECT_FLOAT_EQ(body->localScale().x, 1.0f);
    EXPECT_TRUE(list->EnterItemAnimInfo().waittingQueue.empty());
    // One new row: no delay, it plays on the next frame.
    list->AddItem("row 5", {});
    // Row 5 starts at 100, the lower edge of the viewport, and is scrolled to so that its view is
    // in place.
    list->ScrollTo(5);
    trace.clear();
    Step(3);
    EXPECT_FALSE(Only("5:enter").empty());
    EXPECT_FLOAT_EQ(UIListView::EaseInSine(0, 2, 1), 2);
    EXPECT_FLOAT_EQ(UIListView::EaseOutSine(0, 2, 0), 0);
}

TEST_F(ListAnimTest, ExitsReverseOrderCancelEntersAndReleasedViewsAreSkipped) {
    UIListView* list = MakeAnimList(5);
    Step();
    // A view released before its turn is not animated; a view is never queued twice.
    list->QueueEnterAnim(list->ItemToView(1), "");
    // Row 4 loses its item while still waiting. Row 1 was queued a second time just before, so
    // four entries prove both rules.
    list->RemoveItem(4);
    Step(20);
    EXPECT_EQ(Only("enter").size(), 4u);
    trace.clear();
    list->PlayItemsExitAnim(-1, "out");
    Step();
    // A frame has passed since the exit was scheduled; whatever is still waiting must be dropped
    // when the rows are told to enter.
    list->PlayItemsEnterAnim(1, "in");  // entering cancels the exit schedule
    EXPECT_TRUE(list->ExitItemAnimInfo().waittingQueue.empty());
    trace.clear();
    // The opposite case: starting the exit discards the waiting enters, so the trace cleared just
    // before holds no "enter" afterwards.
    list->PlayItemsExitAnim(-1, "out");
    Step(20);
    // Called with -1, the rows leave from the last to the first, and the tag "out" is appended to
    // the step's name.
    EXPECT_EQ(Only("exit"), (std::vector<std::string>{"3:exitout", "2:exitout", "1:exitout", "0:exitout"}));
    EXPECT_TRUE(Only("enter").empty());
    // Switched off, new rows appear at once.
    list->SetPlayItemEnterAnimAtCreate(false);
    trace.clear();
    list->AddItem("late", {});
    Step(5);
    // With the switch off the view is not even prepared for an animation, so it does not start
    // from the hidden state.
    EXPECT_TRUE(Only("init").empty());
}

}  // namespace
