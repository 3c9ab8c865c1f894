/*
 * Shows a large scrolling grid with a small set of reused cells. Each load empties the grid, works
 * out its rows, columns and content size, then runs the scroll step, which finds the window of
 * indices near the viewport and compares it with the previous one. Cells that leave the window go
 * inactive into a cache, and indices that enter take a cached cell or a new one. GridViewPlus
 * creates and fills its cells through callbacks.
 */
#include "ui/framework/widgets/GridView.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "foundation/DataCarrier.h"

using engine::Vector2;

namespace {

// Rounds up so a partly filled row or column still counts: 10 cells over 3 columns give 4 rows.
// The divisor must not be 0, which InitGrid and the minimum of 1 in CalculateGridSize ensure.
int32_t CeilDiv(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
}

// Corners in the 0 to 1 space shared by anchors, pivots and the normalized scroll position, with y
// pointing up.
Vector2 CornerPoint(GridStartCorner c) {
    switch (c) {
        case GridStartCorner::UpperLeft:
            return {0, 1};
        case GridStartCorner::UpperRight:
            return {1, 1};
        case GridStartCorner::LowerLeft:
            return {0, 0};
        case GridStartCorner::LowerRight:
            return {1, 0};
    }
    return {0, 0};
}

bool IsLeft(GridStartCorner c) { return c == GridStartCorner::UpperLeft || c == GridStartCorner::LowerLeft; }
bool IsUpper(GridStartCorner c) {
    return c == GridStartCorner::UpperLeft || c == GridStartCorner::UpperRight;
}

}  // namespace

void GridViewCore::Awake() {
    scrollRect = GetComponent<engine::ScrollRect>();
    if (scrollRect)
        scrollRect->onValueChanged().AddListener(
            engine::ScrollRect::ScrollRectEvent::Listener::Bind<&GridViewCore::OnScrollValue>(this));
}

// Must bind the same method and object as Awake, or the listener is not found and stays
// registered.
void GridViewCore::OnDestroy() {
    if (scrollRect)
        scrollRect->onValueChanged().RemoveListener(
            engine::ScrollRect::ScrollRectEvent::Listener::Bind<&GridViewCore::OnScrollValue>(this));
}

engine::RectTransform* GridViewCore::Content() const { return scrollRect ? scrollRect->content() : nullptr; }

// Clearing comes first because it also zeroes the capacity that InitGrid then sets. Unlike the
// reloads, this moves the content back to its origin. If InitGrid refuses the settings, the view
// stays empty.
void GridViewCore::Init(int32_t cap) {
    ClearAll();
    if (!InitGrid(cap)) return;
    isInited = true;
    SetupContent(true);
    OnScroll();
}

// Leaves the content where it is, so the player keeps the scroll position while the cells are
// filled again.
void GridViewCore::Reload(int32_t cap) {
    ClearAll();
    if (!InitGrid(cap)) return;
    SetupContent(false);
    OnScroll();
}

void GridViewCore::ReloadAndReset(int32_t cap) {
    ClearAll();
    // Moved while the capacity is still 0, so an OnScroll set off by this change returns at once
    // instead of filling cells for the old layout.
    if (scrollRect) scrollRect->SetNormalizedPosition(GetZeroPos());
    if (!InitGrid(cap)) return;
    SetupContent(false);
    OnScroll();
}

// Cells are switched off and kept for reuse. The visible set has to be emptied with them: an index
// left in it would not count as newly visible and would get no cell on the next scroll step.
void GridViewCore::ClearAll() {
    becomeVisibleIndexList.clear();
    becomeInvisibleIndexList.clear();
    currentVisibleIndexList.clear();
    capacity = 0;
    for (auto& [index, cell] : items) {
        if (!cell) continue;
        cell->SetActive(false);
        itemCache.push_back(cell);
    }
    items.clear();
    visibleIndexList.clear();
}

// Destroys active and cached cells alike, where ClearAll keeps them. With the capacity at 0, later
// scroll steps do nothing until the grid is loaded again.
void GridViewCore::Dispose() {
    capacity = 0;
    for (auto& [index, cell] : items)
        if (cell) engine::Object::Destroy(cell.get());
    for (auto& cell : itemCache)
        if (cell) engine::Object::Destroy(cell.get());
    items.clear();
    itemCache.clear();
    visibleIndexList.clear();
}

// Finds just the cells now in the window; an index that is scrolled away gives null even if it is
// within the capacity.
engine::GameObject* GridViewCore::GetItem(int32_t index) const {
    auto it = items.find(index);
    return it == items.end() ? nullptr : it->second.get();
}

Vector2 GridViewCore::GetZeroPos() const { return CornerPoint(startCorner); }

Vector2 GridViewCore::GetViewportSize() const {
    const auto* rt = scrollRect ? scrollRect->rectTransform() : nullptr;
    return rt != nullptr ? Vector2(rt->rect().width, rt->rect().height) : Vector2(0, 0);
}

bool GridViewCore::InitGrid(int32_t cap) {
    if (constraint != GridConstraint::Flexible && constraintCount <= 0) {
        engine::Debug::LogError("[GridView] A fixed row or column count must be above 0, not " +
                                std::to_string(constraintCount));
        capacity = 0;
        return false;
    }
    // The order matters: the grid size reads the capacity, and both the viewport size and the
    // content size read the grid size.
    capacity = cap;
    const Vector2 view = GetViewportSize();
    contentGridSize = CalculateGridSize(view);
    viewGridSize = CalculateViewportSize(view, contentGridSize);
    CalculateContentSize();
    return true;
}

Grid GridViewCore::CalculateGridSize(Vector2 v) const {
    Grid g;
    switch (constraint) {
        case GridConstraint::FixedRowCount:
            g.row = constraintCount;
            g.col = CeilDiv(capacity, g.row);
            break;
        case GridConstraint::FixedColumnCount:
            g.col = constraintCount;
            g.row = CeilDiv(capacity, g.col);
            break;
        case GridConstraint::Flexible:
            // A viewport smaller than one cell still lays the cells out in one row (or column).
            if (startAxis == GridStartAxis::Vertical) {
                g.row = static_cast<int32_t>(std::floor(
                    (spacing.y + v.y - static_cast<float>(padding.top) - static_cast<float>(padding.bottom)) /
                    (spacing.y + cellSize.y)));
                if (g.row < 1) g.row = 1;
                g.col = CeilDiv(capacity, g.row);
            } else {
                // One spacing is added because n cells have n - 1 gaps. With no padding, a width
                // of 320, cells of 100 and gaps of 10 give 330 / 110 = 3 columns.
                g.col = static_cast<int32_t>(std::floor(
                    (spacing.x + v.x - static_cast<float>(padding.left) - static_cast<float>(padding.right)) /
                    (spacing.x + cellSize.x)));
                if (g.col < 1) g.col = 1;
                g.row = CeilDiv(capacity, g.col);
            }
            break;
    }
    return g;
}

// Rounds up so a cell cut off by the edge is included, and never exceeds the content. A height of
// 250 with cells of 100 and gaps of 10 gives 260 / 110, so 3 rows.
Grid GridViewCore::CalculateViewportSize(Vector2 v, Grid content) const {
    Grid g;
    g.row =
        std::min(static_cast<int32_t>(std::ceil((v.y + spacing.y) / (spacing.y + cellSize.y))), content.row);
    g.col =
        std::min(static_cast<int32_t>(std::ceil((v.x + spacing.x) / (spacing.x + cellSize.x))), content.col);
    return g;
}

void GridViewCore::CalculateContentSize() {
    const auto cols = static_cast<float>(contentGridSize.col);
    const auto rows = static_cast<float>(contentGridSize.row);
    contentSize.x =
        cellSize.x * cols + spacing.x * (cols - 1) + static_cast<float>(padding.left + padding.right);
    contentSize.y =
        cellSize.y * rows + spacing.y * (rows - 1) + static_cast<float>(padding.top + padding.bottom);
}

// Anchors and pivot share the start corner, so anchored positions are offsets from that corner, as
// GetItemPosition and OnScroll expect.
void GridViewCore::SetAnchorByStartCorner(engine::RectTransform* rect) const {
    if (rect == nullptr) return;
    const Vector2 p = CornerPoint(startCorner);
    rect->SetAnchorMin(p);
    rect->SetAnchorMax(p);
    rect->SetPivot(p);
}

void GridViewCore::SetupContent(bool setPosition) {
    engine::RectTransform* content = Content();
    if (content == nullptr) return;
    SetAnchorByStartCorner(content);
    content->SetSizeDelta(contentSize);
    if (setPosition) content->SetAnchoredPosition(Vector2(0, 0));
}

// Turns an index into an offset from the start corner. With 3 columns, horizontal order, steps of
// 110 and no padding, index 7 is row 2, column 1, placed at (110, -220) from the upper left.
// Offsets point into the content, so x is negative from a right corner and y from an upper one.
Vector2 GridViewCore::GetItemPosition(int32_t index) const {
    int32_t row = 0, col = 0;
    if (startAxis == GridStartAxis::Horizontal) {
        row = contentGridSize.col > 0 ? index / contentGridSize.col : 0;
        col = contentGridSize.col > 0 ? index % contentGridSize.col : 0;
    } else {
        col = contentGridSize.row > 0 ? index / contentGridSize.row : 0;
        row = contentGridSize.row > 0 ? index % contentGridSize.row : 0;
    }
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const auto fc = static_cast<float>(col), fr = static_cast<float>(row);
    switch (startCorner) {
        case GridStartCorner::UpperLeft:
            return {static_cast<float>(padding.left) + fc * stepX,
                    -(static_cast<float>(padding.top) + fr * stepY)};
        case GridStartCorner::UpperRight:
            return {-(static_cast<float>(padding.right) + fc * stepX),
                    -(static_cast<float>(padding.top) + fr * stepY)};
        case GridStartCorner::LowerLeft:
            return {static_cast<float>(padding.left) + fc * stepX,
                    static_cast<float>(padding.bottom) + fr * stepY};
        case GridStartCorner::LowerRight:
            return {-(static_cast<float>(padding.right) + fc * stepX),
                    static_cast<float>(padding.bottom) + fr * stepY};
    }
    return {0, 0};
}

void GridViewCore::OnScroll() {
    if (capacity == 0) return;
    engine::RectTransform* content = Content();
    if (content == nullptr) return;
    Vector2 pos = content->anchoredPosition();
    // Pulling the content past its start edge counts as no scroll. Without this, the absolute
    // values below would read the overshoot as scrolling forward.
    pos.x = IsLeft(startCorner) ? std::min(pos.x, 0.0f) : std::max(pos.x, 0.0f);
    pos.y = IsUpper(startCorner) ? std::max(pos.y, 0.0f) : std::min(pos.y, 0.0f);
    const auto padX = static_cast<float>(IsLeft(startCorner) ? padding.left : padding.right);
    const auto padY = static_cast<float>(IsUpper(startCorner) ? padding.top : padding.bottom);
    int32_t startRow = static_cast<int32_t>(std::floor((std::fabs(pos.y) + padY) / (cellSize.y + spacing.y)));
    int32_t startCol = static_cast<int32_t>(std::floor((std::fabs(pos.x) + padX) / (cellSize.x + spacing.x)));
    startRow = std::clamp(startRow, 0, contentGridSize.row);
    startCol = std::clamp(startCol, 0, contentGridSize.col);
    ComputeWindow(startRow, startCol);

    // Leaving cells are released before entering ones are served, so a scroll step can reuse them
    // at once rather than create more.
    for (int32_t index : becomeInvisibleIndexList) {
        auto it = items.find(index);
        if (it == items.end() || !it->second) {
            engine::Debug::LogError("This shouldn't happen!");
            continue;
        }
        // The pointer is taken before the erase, which invalidates the iterator.
        engine::GameObject* cell = it->second.get();
        items.erase(it);
        cell->SetActive(false);
        itemCache.push_back(cell);
    }
    for (int32_t index : becomeVisibleIndexList) {
        engine::GameObject* cell = nullptr;
        if (itemCache.empty()) {
            cell = CreateCell();
            if (cell == nullptr) continue;
            // The base name is read before UpdateItemName appends an index; GetFromCache needs it
            // to rebuild the names it searches for.
            cellName = cell->name();
            cell->transform()->SetParent(content, false);
            auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform());
            // Anchors and size are set once, at creation; a cached cell already has them and needs
            // just a new position.
            SetAnchorByStartCorner(rt);
            if (rt != nullptr) rt->SetSizeDelta(cellSize);
        } else {
            cell = GetFromCache(index);
            if (cell == nullptr) continue;
            cell->SetActive(true);
        }
        items[index] = cell;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rt->SetAnchoredPosition(GetItemPosition(index));
        // Renamed before it is filled, so the update callback already sees the name for the new
        // index.
        UpdateItemName(cell, index);
        UpdateCell(cell, index);
    }
}

// Compares the new window with the last one and leaves the differences in the two become lists for
// OnScroll.
void GridViewCore::ComputeWindow(int32_t startRow, int32_t startCol) {
    becomeVisibleIndexList.clear();
    becomeInvisibleIndexList.clear();
    currentVisibleIndexList.clear();
    // Runs one column beyond the viewport on either side, so cells are ready before they scroll
    // in. Clamping at the edges can repeat a column, but a repeated index is stored once.
    for (int32_t i = -1; i <= viewGridSize.col; ++i) {
        const int32_t col = std::clamp(startCol + i, 0, std::max(0, contentGridSize.col - 1));
        for (int32_t j = -1; j <= viewGridSize.row; ++j) {
            const int32_t row = std::clamp(startRow + j, 0, std::max(0, contentGridSize.row - 1));
            // Must mirror the row and column split in GetItemPosition, or cells would appear in
            // the wrong places.
            const int32_t index = startAxis == GridStartAxis::Horizontal ? row * contentGridSize.col + col
                                                                         : col * contentGridSize.row + row;
            // Skips the unfilled end of the last row or column: with 10 cells in 3 columns, row 3,
            // column 1 would be index 10.
            if (index >= capacity) continue;
            currentVisibleIndexList.insert(index);
            if (!visibleIndexList.count(index)) becomeVisibleIndexList.insert(index);
        }
    }
    for (int32_t index : visibleIndexList)
        if (!currentVisibleIndexList.count(index)) becomeInvisibleIndexList.insert(index);
    // Makes the new window the reference for the next call; the old one is cleared there.
    std::swap(visibleIndexList, currentVisibleIndexList);
}

// Prefers the cell that last showed this index, recognised by its name, and otherwise takes the
// first in the cache. It may return null, which the caller skips.
engine::GameObject* GridViewCore::GetFromCache(int32_t index) {
    if (itemCache.empty()) return nullptr;
    const std::string wanted = cellName + std::to_string(index);
    auto chosen = itemCache.begin();
    for (auto it = itemCache.begin(); it != itemCache.end(); ++it)
        if (*it && (*it)->name() == wanted) {
            chosen = it;
            break;
        }
    engine::GameObject* cell = chosen->get();
    itemCache.erase(chosen);
    return cell;
}

void GridViewCore::UpdateItemName(engine::GameObject* cell, int32_t index) const {
    cell->SetName(cellName + std::to_string(index));
}

// The create callback can leave data in the any; it is kept on the cell's DataCarrier and dropped
// when the cell has none.
engine::GameObject* GridViewPlus::CreateCell() {
    if (!onCreateItem) return nullptr;
    std::any data;
    engine::GameObject* cell = onCreateItem(data);
    if (cell != nullptr)
        if (auto* carrier = cell->GetComponent<DataCarrier>()) carrier->data = std::move(data);
    return cell;
}

// Passes back the data stored at creation, or an empty any without a carrier, so the callback must
// check before casting.
void GridViewPlus::UpdateCell(engine::GameObject* cell, int32_t index) {
    if (!onUpdateItem) return;
    auto* carrier = cell->GetComponent<DataCarrier>();
    onUpdateItem(cell, index, carrier != nullptr ? carrier->data : std::any());
}

ENGINE_COMPONENT_DEFINE(GridView)
ENGINE_COMPONENT_DEFINE(GridViewPlus)
