/*
 * Builds a group of small child rects, runs a layout pass and compares the children's places and
 * sizes with numbers worked out by hand. Most tests force the pass at once, while one lets Step()
 * run it to check when changes take effect. Positions are read from the group's top-left corner,
 * so expected values are padding plus whole cells or child sizes and spacing.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using uitest::ExpectNear;

namespace {

class LayoutTest : public uitest::UiTest {
protected:
    // A 400 x 300 group and `count` children.
    template <class Group>
    Group* MakeGroup(int count) {
        group_ = MakeRect("group", nullptr, {400, 300});
        // The grid test calls this once per case, and the old pointers belong to a group already
        // destroyed.
        children_.clear();
        for (int i = 0; i < count; ++i)
            children_.push_back(MakeRect("c" + std::to_string(i), group_, {10, 10}));
        return group_->gameObject()->AddComponent<Group>();
    }
    // A child's top-left corner measured from the group's top-left corner (x right, y down).
    Vector2 CellOf(int i) const {
        // Corner 1 is the top-left one. It is brought into the group's local space, where y grows
        // upward, hence the subtraction from yMax below to get a distance downward.
        const Vector3 corner =
            group_->InverseTransformPoint(children_[static_cast<size_t>(i)]->GetWorldCorners()[1]);
        const Rect r = group_->rect();
        return Vector2(corner.x - r.xMin(), r.yMax() - corner.y);
    }
    Vector2 SizeOf(int i) const { return children_[static_cast<size_t>(i)]->rect().size(); }

    RectTransform* group_ = nullptr;
    std::vector<RectTransform*> children_;
};

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Listed in child order; row 0 is the top row whatever the start corner.
    std::vector<std::pair<int, int>> cells;  // (column, row) per child
};

TEST_F(LayoutTest, GridPlacesCellsFromTheStartCornerAlongTheStartAxis) {
    using G = GridLayoutGroup;
    // Five children in two columns need three rows, so one cell stays empty, and the start corner
    // and axis decide which. From the lower right along rows, child 0 takes (1, 2) and child 4
    // takes (1, 0), leaving (0, 0) free. Filling by columns from the upper left puts three
    // children in the first column and two in the second.
    const std::vector<GridCase> cases = {
        {"upper left, rows",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"upper right, rows",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}}},
        {"lower left, rows",
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}}},
        {"lower right, rows",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
        {"upper left, columns",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedColumnCount,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"lower right, columns",
         G::Corner::LowerRight,
         G::Axis::Vertical,
         G::Constraint::FixedColumnCount,
         {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}}},
        // Flexible: as many 110-wide columns as fit in 400 - 4 (+ one spacing): 3.
        {"flexible",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        // Two fixed rows, filled column by column.
        {"fixed rows",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = MakeGroup<GridLayoutGroup>(5);
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetPadding(RectOffset(4, 0, 6, 0));
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // Set for the flexible case too, which still expects three columns, so the count must have
        // no effect there.
        grid->SetConstraintCount(2);
        LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const auto [col, row] = c.cells[static_cast<size_t>(i)];
            // One step is cell plus spacing: 100 + 10 across and 50 + 5 down. Cell (1, 2) is
            // therefore expected at (114, 116).
            ExpectNear(CellOf(i),
                       {4.0f + 110.0f * static_cast<float>(col), 6.0f + 55.0f * static_cast<float>(row)});
            ExpectNear(SizeOf(i), {100, 50});
        }
        // Leaves group_ and children_ dangling until the next MakeGroup call replaces them.
        Object::DestroyImmediate(group_->gameObject());
    }
}

TEST_F(LayoutTest, GridAlignmentSharesOutTheSpareRoom) {
    auto* grid = MakeGroup<GridLayoutGroup>(5);
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding(RectOffset(4, 0, 6, 0));
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
    // The 210 x 160 block sits in the middle of what the padding leaves.
    ExpectNear(CellOf(0), {4.0f + (400.0f - 214.0f) / 2.0f, 6.0f + (300.0f - 166.0f) / 2.0f});
    // Half the spare room is 93 across and 67 down. Child 3 is in column 1, row 1, so it lands at
    // (207, 128).
    ExpectNear(CellOf(3), {4.0f + 93.0f + 110.0f, 6.0f + 67.0f + 55.0f});
    // The reported sizes count padding and cells but not the spare room: 214 wide and 166 high,
    // though the group is 400 x 300.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 4.0f + 210.0f);
    EXPECT_FLOAT_EQ(grid->minHeight(), 6.0f + 160.0f);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* grid = MakeGroup<GridLayoutGroup>(4);
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    children_[1]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A position the grid would not produce, so the last check shows whether the layout touched
    // this child.
    children_[1]->SetAnchoredPosition({-77, -77});
    children_[2]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
    ASSERT_EQ(grid->rectChildren().size(), 2u);
    ExpectNear(CellOf(0), {0, 0});
    // With children 1 and 2 left out, child 3 moves up to the second cell, one cell width along.
    ExpectNear(CellOf(3), {100, 0});
    ExpectNear(children_[1]->anchoredPosition(), {-77, -77});
}

TEST_F(LayoutTest, ChangesAreLaidOutAfterLateUpdate) {
    auto* grid = MakeGroup<GridLayoutGroup>(2);
    grid->SetCellSize({100, 50});
    Step();
    ExpectNear(CellOf(1), {100, 0});
    grid->SetSpacing({20, 0});
    // The setter alone moves nothing; the child keeps its old place until the next Step().
    ExpectNear(CellOf(1), {100, 0});
    Step();
    ExpectNear(CellOf(1), {120, 0});
    // A group switched off and on arranges its children anew.
    children_[1]->SetAnchoredPosition({0, 0});
    grid->SetEnabled(false);
    grid->SetEnabled(true);
    Step();
    // Spacing and cell size are unchanged since the last check, so the child must come back from
    // (0, 0) to the same 120.
    ExpectNear(CellOf(1), {120, 0});
}

TEST_F(LayoutTest, HorizontalGroupSizesChildrenFromTheirPreferredWidths) {
    auto* row = MakeGroup<HorizontalLayoutGroup>(3);
    row->SetPadding(RectOffset(5, 5, 10, 10));
    row->SetSpacing(10);
    // With expansion off in both directions, the spare room is not handed to the children and they
    // keep their preferred sizes.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    const float widths[] = {50, 80, 30};
    for (int i = 0; i < 3; ++i) {
        auto* e = children_[static_cast<size_t>(i)]->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(widths[i]);
        e->SetPreferredHeight(40);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
    ExpectNear(CellOf(0), {5, 10});
    // Each x is the previous one plus that child's width and the spacing: 5 + 50 + 10 = 65, then
    // 65 + 80 + 10 = 155.
    ExpectNear(CellOf(1), {65, 10});
    ExpectNear(CellOf(2), {155, 10});
    ExpectNear(SizeOf(1), {80, 40});
    EXPECT_FLOAT_EQ(row->preferredWidth(), 5 + 50 + 10 + 80 + 10 + 30 + 5);
    // Across the row the tallest child counts, not the sum: 10 + 40 + 10.
    EXPECT_FLOAT_EQ(row->preferredHeight(), 60);
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndExpandsTheWidth) {
    auto* column = MakeGroup<VerticalLayoutGroup>(2);
    column->SetSpacing(4);
    // Without this the children could be stretched to share the 300 of height; width expansion
    // stays at its default.
    column->SetChildForceExpandHeight(false);
    for (auto* child : children_) child->gameObject()->AddComponent<LayoutElement>()->SetMinHeight(30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
    ExpectNear(CellOf(0), {0, 0});
    // Only a minimum height is given, and it is what the child gets: 30 plus the spacing of 4 puts
    // the second one at 34.
    ExpectNear(CellOf(1), {0, 34});
    // Force-expanded across the column: the whole width.
    ExpectNear(SizeOf(1), {400, 30});
}

}  // namespace
