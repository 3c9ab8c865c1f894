#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells. Cells fill along the start axis first (a row for horizontal, a
// column for vertical), from the start corner; the count of cells per row or column comes from the
// constraint, or, when flexible, from how many fit in the group's rect.
class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT_DECLARED(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c) { SetProperty(m_StartCorner, c); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis a) { SetProperty(m_StartAxis, a); }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(const Vector2& v) { SetProperty(m_CellSize, v); }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(const Vector2& v) { SetProperty(m_Spacing, v); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint c) { SetProperty(m_Constraint, c); }
    // At least 1.
    int32_t constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int32_t n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // Axis 0 gives every child the cell size, hung from the top-left; axis 1 places them all.
    virtual void SetCellsAlongAxis(int32_t axis);
    // Columns and rows the constraint (or the rect) allows, before clamping to the child count.
    void GetCellCounts(int32_t& cellCountX, int32_t& cellCountY) const;

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing{0.0f, 0.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int32_t m_ConstraintCount = 2;

private:
    BOOST_DESCRIBE_CLASS(GridLayoutGroup, (LayoutGroup), (),
                         (m_StartCorner, m_StartAxis, m_CellSize, m_Spacing, m_Constraint, m_ConstraintCount),
                         ())
};

}  // namespace engine
