#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/DataCarrier.h"
#include "support/EngineFixture.h"
#include "ui/framework/widgets/GridView.h"

namespace {

using engine::Vector2;

class GridViewTest : public testsupport::EngineTest {
protected:
    // A grid on a scroll rect of `view` size with a content rect; cells are made on demand.
    template <class G>
    G* MakeGrid(Vector2 view) {
        engine::GameObject* go = engine::GameObject::Create("Grid");
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(view);
        auto* scroll = go->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("Content");
        auto* contentRect = content->AddComponent<engine::RectTransform>();
        contentRect->SetParent(rt, false);
        scroll->SetContent(contentRect);
        return go->AddComponent<G>();
    }
    void Callbacks(GridView* g) {
        g->onCreateItem = [this] {
            ++created;
            engine::GameObject* cell = engine::GameObject::Create("Cell");
            cell->AddComponent<engine::RectTransform>();
            return cell;
        };
        g->onUpdateItem = [this](engine::GameObject* cell, int32_t index) {
            updates.push_back(cell->name() + ":" + std::to_string(index));
        };
    }
    static std::vector<int32_t> Shown(const GridViewCore& g) {
        std::vector<int32_t> out;
        for (auto& [i, cell] : g.items) out.push_back(i);
        return out;
    }
    int created = 0;
    std::vector<std::string> updates;
};

TEST_F(GridViewTest, ShapeContentSizeAndPositionsByCornerAndAxis) {
    auto* g = MakeGrid<GridView>({210, 210});
    Callbacks(g);
    g->constraint = GridConstraint::FixedColumnCount;
    g->Init(5);
    EXPECT_EQ(g->contentGridSize, (Grid{3, 2}));
    EXPECT_EQ(g->contentSize, Vector2(210, 320));
    EXPECT_EQ(g->contentGridSize.ToString(), "(3,2)");
    EXPECT_TRUE(g->isInited);
    struct Case {
        GridStartCorner corner;
        GridStartAxis axis;
        int32_t index;
        Vector2 expected;
    };
    g->padding = GridPadding{1, 2, 3, 4};
    const std::vector<Case> cases = {
        {GridStartCorner::UpperLeft, GridStartAxis::Horizontal, 3, {1 + 110, -(3 + 110)}},
        {GridStartCorner::UpperRight, GridStartAxis::Horizontal, 3, {-(2 + 110), -(3 + 110)}},
        {GridStartCorner::LowerLeft, GridStartAxis::Horizontal, 2, {1, 4 + 110}},
        {GridStartCorner::LowerRight, GridStartAxis::Horizontal, 1, {-(2 + 110), 4}},
        // Vertical fills a column of 3 rows first: index 4 is row 1 of column 1.
        {GridStartCorner::UpperLeft, GridStartAxis::Vertical, 4, {1 + 110, -(3 + 110)}},
    };
    for (const Case& c : cases) {
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        EXPECT_EQ(g->GetItemPosition(c.index), c.expected) << static_cast<int>(c.corner) << " " << c.index;
    }
    g->startCorner = GridStartCorner::LowerRight;
    EXPECT_EQ(g->GetZeroPos(), Vector2(1, 0));
}

TEST_F(GridViewTest, OnlyTheWindowHasCellsAndScrollingReusesThemByIndex) {
    auto* g = MakeGrid<GridView>({210, 210});
    Callbacks(g);
    g->constraint = GridConstraint::FixedColumnCount;
    g->Init(40);  // 20 rows of 2
    // The view holds 2 rows; the window reaches one more row below at the start.
    EXPECT_EQ(g->viewGridSize, (Grid{2, 2}));
    EXPECT_EQ(Shown(*g), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(created, 6);
    EXPECT_EQ(g->GetItem(5)->name(), "Cell5");
    auto* content = g->scrollRect->content();
    content->SetAnchoredPosition({0, 330});  // three rows down
    g->OnScroll();
    EXPECT_EQ(Shown(*g), (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(created, 8);  // the four cells that left came back; only two are new
    content->SetAnchoredPosition({0, 0});
    updates.clear();
    g->OnScroll();
    // Back at the start: cached cells that showed an index before show it again.
    EXPECT_EQ(g->GetItem(0)->name(), "Cell0");
    EXPECT_EQ(g->GetItem(3)->name(), "Cell3");
    EXPECT_EQ(created, 8);
    EXPECT_EQ(updates.front(), "Cell0:0");
    // A capacity that is no multiple of the row: the short last row shows nothing beyond it.
    g->Reload(3);
    EXPECT_EQ(Shown(*g), (std::vector<int32_t>{0, 1, 2}));
    g->ClearAll();
    EXPECT_TRUE(g->items.empty());
    EXPECT_EQ(g->itemCache.size(), static_cast<size_t>(created));
}

TEST_F(GridViewTest, TheCountGuardsAndAnEmptyGrid) {
    auto* g = MakeGrid<GridView>({50, 50});
    Callbacks(g);
    g->Init(0);
    EXPECT_EQ(created, 0);
    g->OnScroll();
    EXPECT_EQ(created, 0);
    // A viewport smaller than one cell still lays a flexible grid out in one column.
    g->constraint = GridConstraint::Flexible;
    g->Init(3);
    EXPECT_EQ(g->contentGridSize, (Grid{3, 1}));
    EXPECT_EQ(Shown(*g), (std::vector<int32_t>{0, 1}));  // one view row and the row below it
    // A fixed count of 0 is refused.
    g->constraint = GridConstraint::FixedRowCount;
    g->constraintCount = 0;
    g->Init(4);
    EXPECT_EQ(g->capacity, 0);
    EXPECT_TRUE(g->items.empty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "fixed row or column count"));
}

TEST_F(GridViewTest, ThePlusGridCarriesEachCellsValue) {
    auto* g = MakeGrid<GridViewPlus>({210, 210});
    g->constraint = GridConstraint::FixedColumnCount;
    int made = 0;
    g->onCreateItem = [&made](std::any& data) {
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        cell->AddComponent<engine::RectTransform>();
        if (made++ == 0) cell->AddComponent<DataCarrier>();
        data = std::string("value") + std::to_string(made);
        return cell;
    };
    std::map<int32_t, std::string> seen;
    g->onUpdateItem = [&seen](engine::GameObject*, int32_t index, const std::any& data) {
        seen[index] = data.has_value() ? std::any_cast<std::string>(data) : "null";
    };
    g->Init(2);
    EXPECT_EQ(seen[0], "value1");
    EXPECT_EQ(seen[1], "null");  // made without a carrier
}

}  // namespace
