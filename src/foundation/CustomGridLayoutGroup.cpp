#include "foundation/CustomGridLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Common {

namespace {
int32_t CeilDiv(int32_t a, int32_t b) { return b <= 0 ? a : a / b + (a % b > 0 ? 1 : 0); }
}  // namespace

void CustomGridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void CustomGridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void CustomGridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    const auto& children = rectChildren();
    const int32_t count = static_cast<int32_t>(children.size());
    if (axis == 0) {
        for (engine::RectTransform* child : children) {
            const engine::Vector2 topLeft(0.0f, 1.0f);
            child->SetLayout(topLeft, topLeft, child->pivot(), child->anchoredPosition(), m_CellSize);
        }
        return;
    }
    if (count == 0) return;

    int32_t cellCountX = 1;
    int32_t cellCountY = 1;
    GetCellCounts(cellCountX, cellCountY);
    const bool horizontal = m_StartAxis == Axis::Horizontal;
    const int32_t cornerX = static_cast<int32_t>(m_StartCorner) % 2;
    const int32_t cornerY = static_cast<int32_t>(m_StartCorner) / 2;

    const int32_t cellsPerMainAxis = horizontal ? cellCountX : cellCountY;
    int32_t actualX = 0;
    int32_t actualY = 0;
    if (horizontal) {
        actualX = engine::Mathf::Clamp(cellCountX, 1, count);
        actualY = engine::Mathf::Clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        actualY = engine::Mathf::Clamp(cellCountY, 1, count);
        actualX = engine::Mathf::Clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }

    const auto extent = [this](int32_t cellsX, int32_t cellsY) {
        return engine::Vector2(
            static_cast<float>(cellsX) * m_CellSize.x + static_cast<float>(cellsX - 1) * m_Spacing.x,
            static_cast<float>(cellsY) * m_CellSize.y + static_cast<float>(cellsY - 1) * m_Spacing.y);
    };
    const engine::Vector2 full = extent(actualX, actualY);
    const engine::Vector2 fullStart(GetStartOffset(0, full.x), GetStartOffset(1, full.y));

    // The last line holds what is left over after the full lines (a whole line when nothing is).
    const int32_t lineCells = engine::Mathf::Min(cellsPerMainAxis, count);
    int32_t lastCount = count % lineCells;
    if (lastCount == 0) lastCount = lineCells;
    const engine::Vector2 last = horizontal ? extent(lastCount, actualY) : extent(actualX, lastCount);
    const engine::Vector2 lastStart(GetStartOffset(0, last.x), GetStartOffset(1, last.y));
    const int32_t firstOfLast = count - lastCount;

    for (int32_t i = 0; i < count; ++i) {
        const bool inLast = i >= firstOfLast;
        int32_t posX = horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int32_t posY = horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // A right or lower start corner mirrors the positions; along the last line it mirrors them within
        // that line's own cells, which is where its start offset puts them.
        const int32_t spanX = inLast && horizontal ? lastCount : actualX;
        const int32_t spanY = inLast && !horizontal ? lastCount : actualY;
        if (cornerX == 1) posX = spanX - 1 - posX;
        if (cornerY == 1) posY = spanY - 1 - posY;
        const engine::Vector2 start = inLast ? lastStart : fullStart;
        engine::RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(posX),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(posY),
                          m_CellSize.y);
    }
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::CustomGridLayoutGroup)
