/*
 * Sizes and places children in a grid of equal cells. The two CalculateLayoutInput methods report
 * how much room the grid needs, and SetCellsAlongAxis then applies the result in two steps: axis 0
 * only sizes the children, axis 1 positions them on both axes. The order matters, because a
 * flexible grid derives its row count from the current width, so the width has to be settled
 * before the vertical methods run. GetCellCounts supplies the columns and rows for the placement.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <limits>

#include "engine/math/Math.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int32_t kUnbounded = std::numeric_limits<int32_t>::max();

// Rounds up without adding to a first, so a divisor of kUnbounded cannot overflow: 7 by 3 gives 3,
// and 7 by kUnbounded gives 1.
int32_t CeilDiv(int32_t a, int32_t b) { return b <= 0 ? a : a / b + (a % b > 0 ? 1 : 0); }
}  // namespace

void GridLayoutGroup::SetConstraintCount(int32_t n) { SetProperty(m_ConstraintCount, Mathf::Max(1, n)); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t count = static_cast<int32_t>(rectChildren().size());
    int32_t minColumns = 0;
    int32_t preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps float error from adding a column to an exact division: 6
        // children in 3 rows give ceil(1.999) = 2, while 7 give ceil(2.332) = 3.
        minColumns = preferredColumns =
            Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // A flexible grid can shrink to a single column but prefers to be about square: 7 children
        // give ceil(2.65) = 3 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(m_Padding.horizontal());
    // Each cell is counted with a gap after it, and one spacing is taken off because the last cell
    // has none: 3 cells of 100 with spacing 10 need 3 * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f,
        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t count = static_cast<int32_t>(rectChildren().size());
    int32_t minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows =
            Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        const float width = RectSize().x;
        const float step = m_CellSize.x + m_Spacing.x;
        // Adding one spacing to the width makes up for the gap the last cell lacks: with cells of
        // 100, spacing 10 and no padding, a width of 320 fits 330 / 110 = 3 columns. The 0.001
        // stops rounding from losing an exact fit, and at least one column is kept. A step of zero
        // or less would never fill the width, so the count is unbounded and the division is
        // avoided.
        const int32_t cellCountX =
            step <= 0.0f
                ? kUnbounded
                : Mathf::Max(1, Mathf::FloorToInt((width - static_cast<float>(m_Padding.horizontal()) +
                                                   m_Spacing.x + 0.001f) /
                                                  step));
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace = static_cast<float>(m_Padding.vertical()) +
                           (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::GetCellCounts(int32_t& cellCountX, int32_t& cellCountY) const {
    const int32_t count = static_cast<int32_t>(rectChildren().size());
    const Vector2 size = RectSize();
    cellCountX = 1;
    cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        // With no more children than columns the single row set above stands; otherwise 7 children
        // in 3 columns give 3 rows.
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        const float stepX = m_CellSize.x + m_Spacing.x;
        const float stepY = m_CellSize.y + m_Spacing.y;
        // Either count may come out as kUnbounded, so callers must clamp before doing arithmetic
        // with it.
        cellCountX =
            stepX <= 0.0f
                ? kUnbounded
                : Mathf::Max(1, Mathf::FloorToInt((size.x - static_cast<float>(m_Padding.horizontal()) +
                                                   m_Spacing.x + 0.001f) /
                                                  stepX));
        cellCountY =
            stepY <= 0.0f
                ? kUnbounded
                : Mathf::Max(1, Mathf::FloorToInt((size.y - static_cast<float>(m_Padding.vertical()) +
                                                   m_Spacing.y + 0.001f) /
                                                  stepY));
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    const auto& children = rectChildren();
    const int32_t count = static_cast<int32_t>(children.size());
    if (axis == 0) {
        for (RectTransform* child : children) {
            const Vector2 topLeft(0.0f, 1.0f);
            // Both anchors sit at the top-left, so the size no longer stretches with the parent.
            // The anchored position is passed through unchanged, as the axis 1 step sets the
            // place.
            child->SetLayout(topLeft, topLeft, child->pivot(), child->anchoredPosition(), m_CellSize);
        }
        return;
    }
    // Past this point count is at least 1, which the clamps to the range 1 to count depend on.
    if (count == 0) return;
    int32_t cellCountX = 1;
    int32_t cellCountY = 1;
    GetCellCounts(cellCountX, cellCountY);
    // Splits the enum value into two flags, right in the low bit and lower in the high one:
    // LowerLeft = 2 gives cornerX 0 and cornerY 1.
    const int32_t cornerX = static_cast<int32_t>(m_StartCorner) % 2;
    const int32_t cornerY = static_cast<int32_t>(m_StartCorner) / 2;
    int32_t cellsPerMainAxis = 0;
    int32_t actualCellCountX = 0;
    int32_t actualCellCountY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only the cells in use count towards the block that gets aligned: 3 children where 5
        // columns fit make a block 3 wide. cellsPerMainAxis stays unclamped, since it only divides
        // the index below.
        actualCellCountX = Mathf::Clamp(cellCountX, 1, count);
        actualCellCountY = Mathf::Clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, count);
        actualCellCountX = Mathf::Clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required(static_cast<float>(actualCellCountX) * m_CellSize.x +
                               static_cast<float>(actualCellCountX - 1) * m_Spacing.x,
                           static_cast<float>(actualCellCountY) * m_CellSize.y +
                               static_cast<float>(actualCellCountY - 1) * m_Spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    // The index runs along the start axis and wraps: with 3 cells per line, child 4 is at column
    // 1, row 1, and child 5 at column 2, row 1 for a horizontal start, or column 1, row 2 for a
    // vertical one.
    for (int32_t i = 0; i < count; ++i) {
        int32_t posX = 0;
        int32_t posY = 0;
        if (m_StartAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns, so with 3 of them child 0 goes to column 2 when
        // starting from the right.
        if (cornerX == 1) posX = actualCellCountX - 1 - posX;
        if (cornerY == 1) posY = actualCellCountY - 1 - posY;
        RectTransform* child = children[static_cast<size_t>(i)];
        // The step includes the spacing: with cells of 100 and spacing 10, column 2 begins 220
        // after the start offset.
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(posX),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(posY),
                          m_CellSize.y);
    }
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::GridLayoutGroup)
