#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/list/UIListView.h"

// Turns a horizontal list view into a pager: after a drag the content glides to a page boundary, and
// "add"/"reduce" step one page.
class UIScrollRectAdjustor : public engine::MonoBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
    ENGINE_COMPONENT_DECLARED(UIScrollRectAdjustor)
public:
    engine::Ptr<engine::ScrollRect> _scrollRect;
    engine::Ptr<engine::RectTransform> _contentRectTrans;
    engine::Ptr<Kestrum::UI::UIListView> _uiListView;
    float _minX = 0.0f;
    float _baseX = 0.0f;
    float _xOffset = 0.0f;
    float _moveSpeed = 3000.0f;
    engine::Coroutine _autoMoveCoroutine;
    bool _shouldBaseOnMoveDir = false;
    int32_t _curPage = 1;
    int32_t _maxPage = 1;
    float _startX = 0.0f;
    bool _isCalculation = true;
    bool _isLeftMove = false;

    void Init();
    void SetPage(int32_t page) {
        _curPage = page;
        _isCalculation = true;
    }
    void MoveToChangeIndex(const std::string& type);
    void StopAutoMove();
    void Destroy();
    void CalculationSize();
    float GetSuitableX(float curX) const;
    bool gliding() const { return _autoMoveCoroutine.IsRunning(); }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Start() override { Init(); }
    void OnDestroy() override { Destroy(); }

private:
    void Glide(float beginX, float endX);
    engine::Routine GlideRoutine(float beginX, float endX);

    BOOST_DESCRIBE_CLASS(UIScrollRectAdjustor, (engine::MonoBehaviour), (_moveSpeed, _shouldBaseOnMoveDir),
                         (), ())
};

// A horizontal scroll view that eases toward the nearest page of a grid of equal pages when not dragged.
class ScrollRectOnCenter : public engine::MonoBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
    ENGINE_COMPONENT_DECLARED(ScrollRectOnCenter)
public:
    float scrollSpeed = 8.0f;
    engine::Ptr<engine::Transform> uUIGrid;
    engine::Ptr<engine::ScrollRect> scrollRect;
    std::vector<float> pageArray;
    float targetPagePosition = 0.0f;
    bool isDrag = false;
    int32_t pageCount = 0;
    int32_t currentPage = 0;
    std::vector<engine::Ptr<engine::Transform>> items;

    void InitPageArray();
    void ToLeft();
    void ToRight();
    int32_t GetCurrentPageIndex() const { return currentPage; }
    void SetCurrentPageIndex(int32_t index);
    int32_t GetTotalPages() const { return pageCount; }

    void OnBeginDrag(engine::PointerEventData&) override { isDrag = true; }
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(ScrollRectOnCenter, (engine::MonoBehaviour), (scrollSpeed, uUIGrid), (), ())
};

// A scroll rect inside one of the other direction: a drag goes to the one whose direction it matches.
// Without an enclosing scroll rect the drag stays with this one.
class NestedScrollRect : public engine::MonoBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
    ENGINE_COMPONENT_DECLARED(NestedScrollRect)
public:
    engine::Ptr<engine::ScrollRect> anotherScrollRect;
    bool thisIsUpAndDown = true;
    engine::Ptr<engine::ScrollRect> thisScrollRect;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(NestedScrollRect, (engine::MonoBehaviour), (anotherScrollRect, thisIsUpAndDown), (),
                         ())
};

// Rebuilds one rectangle's layout at the end of the frame in which it was enabled.
class LayoutCorrector : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LayoutCorrector)
public:
    engine::Ptr<engine::RectTransform> layoutGroup;
    int32_t rebuilds() const { return rebuilds_; }

protected:
    void OnEnable() override;

private:
    engine::Routine RebuildAtEndOfFrame();
    int32_t rebuilds_ = 0;

    BOOST_DESCRIBE_CLASS(LayoutCorrector, (engine::MonoBehaviour), (layoutGroup), (), ())
};
