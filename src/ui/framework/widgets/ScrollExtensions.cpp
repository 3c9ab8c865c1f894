/*
 * Adds paging, nested dragging and late layout to scroll rects. One component snaps list content
 * to item positions: the end of a drag or a page step works out a target x, and a coroutine glides
 * there. Another stores a normalized page position as its target and lets Update ease towards it.
 * The nested one passes drags on to an outer scroll rect and leaves enabled the one that fits the
 * direction. The last rebuilds a layout group at the end of the frame in which it is enabled.
 */
#include "ui/framework/widgets/ScrollExtensions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"

void UIScrollRectAdjustor::Init() {
    _scrollRect = GetComponent<engine::ScrollRect>();
    _contentRectTrans = _scrollRect ? _scrollRect->content() : nullptr;
    _uiListView = GetComponent<Kestrum::UI::UIListView>();
}

// Measures once and then lowers the flag; while the list or content is missing, the flag stays up
// and the next call tries again. Items 100 wide with spacing 10 in content 540 wide give an offset
// of 110, a leftmost x of -440 and 440 / 110 + 1 = 5 pages.
void UIScrollRectAdjustor::CalculationSize() {
    if (!_isCalculation || !_uiListView || !_contentRectTrans) return;
    const float itemWidth = _uiListView->m_LayoutSetting.itemSize.x;
    _xOffset = itemWidth + _uiListView->m_LayoutSetting.spacing.x;
    _minX = itemWidth - _contentRectTrans->rect().width;
    _maxPage = _xOffset != 0.0f ? static_cast<int32_t>(std::fabs(_minX / _xOffset)) + 1 : 1;
    _isCalculation = false;
}

void UIScrollRectAdjustor::OnBeginDrag(engine::PointerEventData&) {
    CalculationSize();
    if (_contentRectTrans) _startX = _contentRectTrans->localPosition().x;
    StopAutoMove();
}

void UIScrollRectAdjustor::OnEndDrag(engine::PointerEventData&) {
    // A zero offset means there is no page width to divide by below.
    if (!_contentRectTrans || !_scrollRect || _xOffset == 0.0f) return;
    const float curX = _contentRectTrans->localPosition().x;
    // At or right of the start the scroll rect's own elasticity brings the content back.
    if (curX >= 0.0f) return;
    _isLeftMove = _scrollRect->velocity().x < 0.0f;
    const float endX = GetSuitableX(curX);
    // Pages count from 1: with an offset of 110, an end at -220 is page 3.
    _curPage = std::abs(static_cast<int32_t>(endX / _xOffset)) + 1;
    Glide(curX, endX);
}

// Expects curX below 0, which OnEndDrag ensures. With an offset of 110, -150 lies between left =
// -110 and right = -220; left is the larger x, the earlier page.
float UIScrollRectAdjustor::GetSuitableX(float curX) const {
    if (curX < _minX) return _minX;
    auto boundary = [this](int32_t i) { return -static_cast<float>(i) * _xOffset + _baseX - _baseX; };
    float left = 0.0f, right = 0.0f;
    for (int32_t i = 1;; ++i) {
        if (boundary(i - 1) >= curX && curX >= boundary(i)) {
            left = boundary(i - 1);
            right = boundary(i);
            break;
        }
        if (boundary(i) < _minX - _xOffset) return _minX;
    }
    float result = 0.0f;
    if (_shouldBaseOnMoveDir) {
        // A drag shorter than 50 falls back to the page it came from, a longer one goes on. Moving
        // left from -110, stopping at -150 returns to -110, while stopping at -170 goes on to
        // -220.
        if (std::fabs(_startX - curX) < 50.0f)
            result = _isLeftMove ? left : right;
        else
            result = _isLeftMove ? right : left;
    } else {
        // The nearer boundary wins and a tie goes right: -150 is 70 from -220 and 40 from -110, so
        // it returns to -110.
        result = (curX - right) < (left - curX) ? right : (curX - right) > (left - curX) ? left : right;
    }
    // Keeps the content from gliding past its last position when the width is not a whole number
    // of pages.
    return std::max(result, _minX);
}

void UIScrollRectAdjustor::MoveToChangeIndex(const std::string& type) {
    CalculationSize();
    if (type == "add") {
        // At either end the page is clamped and nothing moves, so a glide already under way is
        // left to finish.
        if (++_curPage > _maxPage) {
            _curPage = _maxPage;
            return;
        }
    } else if (type == "reduce") {
        if (--_curPage < 1) {
            _curPage = 1;
            return;
        }
    }
    StopAutoMove();
    if (_contentRectTrans)
        Glide(_contentRectTrans->localPosition().x, -_xOffset * static_cast<float>(_curPage - 1));
}

void UIScrollRectAdjustor::StopAutoMove() {
    if (_autoMoveCoroutine.IsRunning()) StopCoroutine(_autoMoveCoroutine);
    _autoMoveCoroutine = engine::Coroutine();
}

void UIScrollRectAdjustor::Destroy() {
    StopAutoMove();
    _scrollRect = nullptr;
    _contentRectTrans = nullptr;
}

void UIScrollRectAdjustor::Glide(float beginX, float endX) {
    // Two glides would both write the content's x, so the running one is stopped first.
    StopAutoMove();
    _autoMoveCoroutine = StartCoroutine(GlideRoutine(beginX, endX));
}

engine::Routine UIScrollRectAdjustor::GlideRoutine(float beginX, float endX) {
    // Speed is constant, so time grows with distance: 110 units at a speed of 1100 take 0.1
    // seconds. A zero distance skips the loop and goes straight to the final placement.
    const float duration = std::fabs(beginX - endX) / _moveSpeed;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Checked again after each yield, because the content may have been cleared between
        // frames.
        if (!_contentRectTrans) co_return;
        engine::Vector3 p = _contentRectTrans->localPosition();
        p.x = engine::Mathf::Lerp(beginX, endX, elapsed / duration);
        _contentRectTrans->SetLocalPosition(p);
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (!_contentRectTrans) co_return;
    engine::Vector3 p = _contentRectTrans->localPosition();
    // The loop ends before its ratio reaches 1, so the exact end is set here; stopping the scroll
    // rect then keeps leftover velocity from carrying the content off it.
    p.x = endX;
    _contentRectTrans->SetLocalPosition(p);
    if (_scrollRect) _scrollRect->StopMovement();
}

void ScrollRectOnCenter::Awake() { scrollRect = GetComponent<engine::ScrollRect>(); }

void ScrollRectOnCenter::OnEnable() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    InitPageArray();
}

// Only active children count as pages, spread evenly over 0 to 1: five pages sit at 0, 0.25, 0.5,
// 0.75 and 1. A single page sits at 0, which avoids dividing by zero. Children switched on or off
// later count only after another call.
void ScrollRectOnCenter::InitPageArray() {
    items.clear();
    if (uUIGrid)
        for (int32_t i = 0; i < uUIGrid->childCount(); ++i)
            if (engine::Transform* child = uUIGrid->GetChild(i); child->gameObject()->activeSelf())
                items.emplace_back(child);
    pageCount = static_cast<int32_t>(items.size());
    pageArray.assign(static_cast<size_t>(pageCount), 0.0f);
    for (int32_t i = 0; i < pageCount; ++i)
        pageArray[static_cast<size_t>(i)] =
            pageCount > 1 ? static_cast<float>(i) / static_cast<float>(pageCount - 1) : 0.0f;
}

void ScrollRectOnCenter::Update() {
    if (isDrag || !scrollRect) return;
    const float current = scrollRect->horizontalNormalizedPosition();
    // Each frame covers a share of the remaining gap, so the movement slows as it nears the page.
    scrollRect->SetHorizontalNormalizedPosition(
        engine::Mathf::Lerp(current, targetPagePosition, scrollSpeed * engine::Time::deltaTime()));
}

void ScrollRectOnCenter::OnEndDrag(engine::PointerEventData&) {
    // Cleared before the early return, so that Update resumes even without pages.
    isDrag = false;
    if (pageArray.empty() || !scrollRect) return;
    const float pos = scrollRect->horizontalNormalizedPosition();
    int32_t best = 0;
    // Picks the nearest page; the strict comparison gives a tie to the lower index. With five
    // pages, 0.6 goes to index 2 and 0.375 to index 1.
    for (int32_t i = 1; i < pageCount; ++i)
        if (std::fabs(pageArray[static_cast<size_t>(i)] - pos) <
            std::fabs(pageArray[static_cast<size_t>(best)] - pos))
            best = i;
    currentPage = best;
    targetPagePosition = pageArray[static_cast<size_t>(best)];
}

void ScrollRectOnCenter::ToLeft() {
    if (currentPage >= 1) SetCurrentPageIndex(currentPage - 1);
}

void ScrollRectOnCenter::ToRight() {
    if (currentPage < pageCount - 1) SetCurrentPageIndex(currentPage + 1);
}

// Only sets the target, and Update does the moving; an index out of range changes nothing.
void ScrollRectOnCenter::SetCurrentPageIndex(int32_t index) {
    if (index < 0 || index >= pageCount) return;
    currentPage = index;
    targetPagePosition = pageArray[static_cast<size_t>(index)];
}

void NestedScrollRect::Awake() {
    thisScrollRect = GetComponent<engine::ScrollRect>();
    if (anotherScrollRect) return;
    // The search starts at the parent, so this object's own scroll rect is not taken for the outer
    // one. The nearest match wins.
    for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (auto* s = t->GetComponent<engine::ScrollRect>()) {
            anotherScrollRect = s;
            break;
        }
}

void NestedScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    if (!anotherScrollRect || !thisScrollRect) return;
    anotherScrollRect->OnBeginDrag(e);
    // The angle from straight up runs from 0 to 180 degrees: a delta of (10, 2) gives about 79 and
    // counts as sideways, (0, -5) gives 180 and counts as vertical. Exactly 45 or 135 is vertical
    // too.
    const float a = engine::Vector2::Angle(e.delta, engine::Vector2(0, 1));
    const bool sideways = a > 45.0f && a < 135.0f;
    // The scroll rect whose direction matches the drag stays on.
    if (sideways) {
        thisScrollRect->SetEnabled(!thisIsUpAndDown);
        anotherScrollRect->SetEnabled(thisIsUpAndDown);
    } else {
        anotherScrollRect->SetEnabled(!thisIsUpAndDown);
        thisScrollRect->SetEnabled(thisIsUpAndDown);
    }
}

void NestedScrollRect::OnDrag(engine::PointerEventData& e) {
    if (anotherScrollRect) anotherScrollRect->OnDrag(e);
}

void NestedScrollRect::OnEndDrag(engine::PointerEventData& e) {
    if (!anotherScrollRect) return;
    anotherScrollRect->OnEndDrag(e);
    // Both are enabled again, so the next drag can choose afresh.
    anotherScrollRect->SetEnabled(true);
    if (thisScrollRect) thisScrollRect->SetEnabled(true);
}

void LayoutCorrector::OnEnable() { StartCoroutine(RebuildAtEndOfFrame()); }

// Waiting for the end of the frame lets changes made during it enter the rebuild. The counter
// rises even when no layout group is set.
engine::Routine LayoutCorrector::RebuildAtEndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    if (layoutGroup) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutGroup.get());
    ++rebuilds_;
}

ENGINE_COMPONENT_DEFINE(UIScrollRectAdjustor)
ENGINE_COMPONENT_DEFINE(ScrollRectOnCenter)
ENGINE_COMPONENT_DEFINE(NestedScrollRect)
ENGINE_COMPONENT_DEFINE(LayoutCorrector)
