/*
 * Lays out a carousel whose items get position, scale and depth from curves sampled at one shared
 * scroll value plus a fixed offset per item. AddItem fills the list, then Ready assigns the
 * offsets and centres the start item; it has to run again after items are added. Clicks and drags
 * change the scroll value, either at once or as a tween that TweenViewToTarget advances.
 * canChangeItem_ blocks new clicks until that tween ends, and OnTweenOver then hands the selection
 * to the new centre item.
 */
#include "ui/framework/widgets/EnhanceScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Places the item, then passes the same values to SetItemDepth and SetItemMix, where
// NormalUGUIEnhanceItem sets the drawing order and the tint.
void EnhanceItem::UpdateScrollViewItems(float xValue, float depthCurveValue, int32_t itemCount, float yValue,
                                        float scaleValue) {
    transform()->SetLocalPosition({xValue, yValue, 1.0f});
    transform()->SetLocalScale({scaleValue, scaleValue, 1.0f});
    SetItemDepth(depthCurveValue, static_cast<float>(itemCount));
    SetItemMix(xValue, yValue, scaleValue);
}

void EnhanceItem::SetScrollView(EnhanceScrollView* view) { enhanceScrollView = engine::Ptr<EnhanceScrollView>(view); }
EnhanceScrollView* EnhanceItem::scrollView() const { return enhanceScrollView.get(); }
void UDragEnhanceView::SetScrollView(EnhanceScrollView* view) {
    enhanceScrollView = engine::Ptr<EnhanceScrollView>(view);
}

void EnhanceItem::OnClickEnhanceItem() {
    if (EnhanceScrollView* v = enhanceScrollView.get()) v->SetHorizontalTargetItemIndex(this);
}

void EnhanceScrollView::AddItem(EnhanceItem* item) {
    if (item == nullptr) return;
    listEnhanceItems.emplace_back(item);
    item->transform()->SetParent(root.get(), false);
}

void EnhanceScrollView::Ready() {
    canChangeItem_ = true;
    const auto n = static_cast<int32_t>(listEnhanceItems.size());
    if (n == 0) return;
    // The spacing between neighbours on the curves, rounded to four decimals: 5 items give 0.2, 3
    // items give 0.3333.
    dFactor_ = std::round(10000.0f / static_cast<float>(n)) * 0.0001f;
    mCenterIndex = n % 2 == 1 ? (n - 1) / 2 : n / 2 - 1;
    // Offsets rise with the list index and are zero at mCenterIndex for an odd count: with 5
    // items, index 0 gets -0.4, index 2 gets 0 and index 4 gets 0.4. With 4 items they run from
    // -0.5 to 0.25.
    for (int32_t i = n - 1; i >= 0; --i) {
        EnhanceItem* item = listEnhanceItems[static_cast<size_t>(i)].get();
        if (item == nullptr) continue;
        const int32_t k = n - 1 - i;
        item->SetCurveOffSetIndex(i);
        item->SetCenterOffSet(dFactor_ * static_cast<float>(mCenterIndex - k));
        item->SetSelectState(false);
        item->SetScrollView(this);
        if (auto* drag = item->GetComponent<UDragEnhanceView>()) drag->SetScrollView(this);
    }
    // An index outside the list is logged and replaced by the middle one, so the lookup below
    // stays in range.
    if (startCenterIndex < 0 || startCenterIndex >= n) {
        engine::Debug::LogError("## startCenterIndex < 0 || startCenterIndex >= listEnhanceItems.Count  out of index ##");
        startCenterIndex = mCenterIndex;
    }
    listSortedItems = listEnhanceItems;
    totalHorizontalWidth = cellWidth * static_cast<float>(n);
    curCenterItem = listEnhanceItems[static_cast<size_t>(startCenterIndex)];
    // The centre is where scroll value plus offset equals 0.5, so a start item with offset 0.2
    // needs the value 0.3. The sorted list and the total width must be set before the call below,
    // which uses both.
    curHorizontalValue_ = 0.5f - (curCenterItem.get() != nullptr ? curCenterItem->CenterOffSet() : 0.0f);
    LerpTweenToTarget(0.0f, curHorizontalValue_, false);
    const engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({-0.5f * cellWidth * static_cast<float>(n), p.y, 0.0f});
}

float EnhanceScrollView::GetXPosValue(float sliderValue, float added) const {
    return positionCurve.Evaluate(sliderValue + added) * totalHorizontalWidth;
}

float EnhanceScrollView::GetScaleValue(float sliderValue, float added) const {
    return scaleCurve.Evaluate(sliderValue + added);
}

void EnhanceScrollView::UpdateEnhanceScrollView(float fValue) {
    const auto n = static_cast<int32_t>(listEnhanceItems.size());
    for (const auto& p : listEnhanceItems) {
        EnhanceItem* item = p.get();
        if (item == nullptr) continue;
        const float x = GetXPosValue(fValue, item->CenterOffSet());
        const float scale = GetScaleValue(fValue, item->CenterOffSet());
        const float depth = depthCurve.Evaluate(fValue + item->CenterOffSet());
        item->UpdateScrollViewItems(x, depth, n, yFixedPositionValue, scale);
    }
}

void EnhanceScrollView::SortEnhanceItem() {
    // Destroyed items have to go first, since the comparison reads the transform of each entry
    // without a null check.
    std::erase_if(listSortedItems, [](const engine::Ptr<EnhanceItem>& p) { return p.get() == nullptr; });
    std::stable_sort(listSortedItems.begin(), listSortedItems.end(),
                     [](const engine::Ptr<EnhanceItem>& a, const engine::Ptr<EnhanceItem>& b) {
                         return a->transform()->localPosition().x < b->transform()->localPosition().x;
                     });
    for (size_t i = 0; i < listSortedItems.size(); ++i) listSortedItems[i]->SetRealIndex(static_cast<int32_t>(i));
}

void EnhanceScrollView::OnTweenOver() {
    // Deselect first: after a short drag the previous and the current centre can be the same item,
    // which must end up selected.
    if (EnhanceItem* pre = preCenterItem.get()) pre->SetSelectState(false);
    if (EnhanceItem* cur = curCenterItem.get()) cur->SetSelectState(true);
}

void EnhanceScrollView::LerpTweenToTarget(float originValue, float targetValue, bool needTween) {
    // A tween only records its start and end here, and TweenViewToTarget does the moving. Without
    // one, the view jumps and the centre item is selected at once.
    if (needTween) {
        originHorizontalValue = originValue;
        curHorizontalValue_ = targetValue;
        mCurrentDuration = 0.0f;
    } else {
        // Sorts by the positions from before this update; GetMoveCurveFactorCount sorts again
        // before it measures a distance.
        SortEnhanceItem();
        originHorizontalValue = targetValue;
        UpdateEnhanceScrollView(targetValue);
        OnTweenOver();
    }
    enableLerpTween = needTween;
}

void EnhanceScrollView::TweenViewToTarget() {
    // Clamping the time makes t end at exactly 1, so the view stops on the target. A lerpDuration
    // of zero takes t = 1 directly and finishes in one call.
    mCurrentDuration = std::min(mCurrentDuration + engine::Time::deltaTime(), lerpDuration);
    const float t = lerpDuration > 0.0f ? mCurrentDuration / lerpDuration : 1.0f;
    UpdateEnhanceScrollView(originHorizontalValue + (curHorizontalValue_ - originHorizontalValue) * t);
    if (mCurrentDuration >= lerpDuration) {
        canChangeItem_ = true;
        enableLerpTween = false;
        OnTweenOver();
    }
}

// How many places apart two items stand from left to right, after a fresh sort: places 4 and 1
// give 3. A null item gives 0, meaning no movement.
int32_t EnhanceScrollView::GetMoveCurveFactorCount(EnhanceItem* preCenter, EnhanceItem* newCenter) {
    SortEnhanceItem();
    if (preCenter == nullptr || newCenter == nullptr) return 0;
    return std::abs(std::abs(newCenter->RealIndex()) - std::abs(preCenter->RealIndex()));
}

void EnhanceScrollView::SetHorizontalTargetItemIndex(EnhanceItem* item) {
    if (!canChangeItem_ || item == nullptr || item == curCenterItem.get()) return;
    // Further clicks are ignored until TweenViewToTarget finishes and sets this again.
    canChangeItem_ = false;
    preCenterItem = curCenterItem;
    curCenterItem = engine::Ptr<EnhanceItem>(item);
    const bool isRight = item->transform()->localPosition().x > positionCurve.Evaluate(0.5f) * totalHorizontalWidth;
    const auto m = static_cast<float>(GetMoveCurveFactorCount(preCenterItem.get(), item));
    // Bringing in an item from the right lowers the scroll value. With 5 items and a value of 0.5,
    // a click two places to the right gives -0.2 * 2, so the value goes to 0.1 and the item with
    // offset 0.4 reaches 0.5.
    const float d = isRight ? -dFactor_ * m : dFactor_ * m;
    LerpTweenToTarget(curHorizontalValue_, curHorizontalValue_ + d, true);
}

void EnhanceScrollView::OnBtnRightClick() {
    if (!canChangeItem_ || curCenterItem.get() == nullptr || listEnhanceItems.empty()) return;
    const auto n = static_cast<int32_t>(listEnhanceItems.size());
    // CurveOffSetIndex is the list index given in Ready, so the step wraps around: with 5 items, 4
    // is followed by 0.
    const int32_t next = (curCenterItem->CurveOffSetIndex() + 1) % n;
    SetHorizontalTargetItemIndex(listEnhanceItems[static_cast<size_t>(next)].get());
}

void EnhanceScrollView::OnBtnLeftClick() {
    if (!canChangeItem_ || curCenterItem.get() == nullptr || listEnhanceItems.empty()) return;
    const auto n = static_cast<int32_t>(listEnhanceItems.size());
    // Adding n keeps the remainder from going negative: from 0 with 5 items this gives 4.
    const int32_t prev = (curCenterItem->CurveOffSetIndex() - 1 + n) % n;
    SetHorizontalTargetItemIndex(listEnhanceItems[static_cast<size_t>(prev)].get());
}

void EnhanceScrollView::OnDragEnhanceViewMove(engine::Vector2 delta) {
    if (delta.x == 0.0f) return;
    // Follows the pointer without a tween: a delta of 50 with a factor of 2 shifts the value by
    // 0.1. The centre item is not chosen again until the drag ends.
    curHorizontalValue_ += delta.x * factor / 1000.0f;
    LerpTweenToTarget(0.0f, curHorizontalValue_, false);
    isDraging_ = true;
}

void EnhanceScrollView::OnDragEnhanceViewEnd() {
    isDraging_ = false;
    const float h = curHorizontalValue_;
    const float half = h < 0.0f ? -0.5f : 0.5f;
    // Only the fraction is compared, because dragging can carry the value past whole numbers. With
    // 5 items and h = 1.27, the fraction 0.27 is nearest to 0.5 - 0.2 = 0.3, so the item with
    // offset 0.2 wins and the target becomes 1 + 0.3 = 1.3. For a negative h, half is -0.5 and the
    // target lies on the negative side.
    const float frac = std::fabs(h - std::trunc(h));
    EnhanceItem* closest = nullptr;
    float best = 0.0f;
    for (const auto& p : listEnhanceItems) {
        EnhanceItem* item = p.get();
        if (item == nullptr) continue;
        const float dist = std::fabs(frac - std::fabs(half - item->CenterOffSet()));
        if (closest == nullptr || dist < best) {
            closest = item;
            best = dist;
        }
    }
    if (closest == nullptr) return;
    originHorizontalValue = h;
    curHorizontalValue_ = std::trunc(h) + (half - closest->CenterOffSet());
    mCurrentDuration = 0.0f;
    enableLerpTween = true;
    preCenterItem = curCenterItem;
    curCenterItem = engine::Ptr<EnhanceItem>(closest);
    // Locks clicks during the snap; the end of the tween unlocks them and updates the selection.
    canChangeItem_ = false;
}

void NormalUGUIEnhanceItem::OnStart() {
    m_Image = engine::Ptr<engine::Image>(GetComponent<engine::Image>());
    m_Button = engine::Ptr<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* b = m_Button.get()) b->onClick().AddListener([this] { OnClickEnhanceItem(); });
}

engine::Image* NormalUGUIEnhanceItem::ChildImage(const char* name) {
    engine::Transform* t = transform()->Find(name);
    return t != nullptr ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

engine::SkeletonGraphic* NormalUGUIEnhanceItem::skeletonGraphic() {
    // The search runs once and fills four pointers, missing children included, so absent parts are
    // not searched for again. The other getters call this method just for that effect.
    if (!looked_) {
        looked_ = true;
        _skeletonGraphic = engine::Ptr<engine::SkeletonGraphic>(gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true));
        _quadGraphic = engine::Ptr<QuadGraphic>(gameObject()->GetComponentInChildren<QuadGraphic>(true));
        _bg1 = engine::Ptr<engine::Image>(ChildImage("BG1"));
        _bg2 = engine::Ptr<engine::Image>(ChildImage("BG2"));
    }
    return _skeletonGraphic.get();
}

QuadGraphic* NormalUGUIEnhanceItem::quadGraphic() {
    skeletonGraphic();
    return _quadGraphic.get();
}
engine::Image* NormalUGUIEnhanceItem::BG1() {
    skeletonGraphic();
    return _bg1.get();
}
engine::Image* NormalUGUIEnhanceItem::BG2() {
    skeletonGraphic();
    return _bg2.get();
}

void NormalUGUIEnhanceItem::SetItemDepth(float depthCurveValue, float itemCount) {
    // Siblings with a higher index draw on top. The product is cut to a whole number: depth 0.5
    // with 5 items gives index 2.
    transform()->SetSiblingIndex(static_cast<int32_t>(depthCurveValue * itemCount));
}

void NormalUGUIEnhanceItem::SetItemMix(float, float, float scaleValue) {
    colorVal = engine::Color(scaleValue, scaleValue, scaleValue, 1.0f);
    if (engine::SkeletonGraphic* sk = skeletonGraphic()) sk->SetColor(colorVal);
    // The backgrounds fade faster than the item shrinks: scale 1 gives alpha 1, 0.75 gives 0.5,
    // and 0.5 or less gives 0.
    const float a = std::max(0.0f, (scaleValue - 0.5f) * 2.0f);
    for (engine::Image* bg : {BG1(), BG2()})
        if (bg != nullptr) {
            engine::Color c = bg->color();
            c.a = a;
            bg->SetColor(c);
        }
}

void NormalUGUIEnhanceItem::SetSelectState(bool isCenter) {
    engine::SkeletonGraphic* sk = skeletonGraphic();
    QuadGraphic* quad = quadGraphic();
    if (isCenter) {
        EnhanceScrollView* view = scrollView();
        // Each drag step selects the centre item again; comparing with centerObj keeps onCenter
        // from being raised repeatedly for the same item.
        if (view != nullptr && view->centerObj.get() != gameObject()) {
            view->centerObj = engine::Ptr<engine::GameObject>(gameObject());
            const std::string& name = gameObject()->name();
            int32_t id = 0;
            const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
            // The object's whole name has to be the id: "12" raises onCenter with 12, while "12a"
            // or an empty name is logged and raises nothing.
            if (ec != std::errc() || ptr != name.data() + name.size())
                engine::Debug::LogError("EnhanceScrollView: item name '" + name + "' is not an integer");
            else
                view->onCenter.Invoke(id);
        }
        if (sk != nullptr) sk->SetFreeze(false);
        if (quad != nullptr) quad->SetColor(engine::Color::white());
    } else {
        // Items off the centre hold their animation still and hide their quad through zero alpha.
        if (sk != nullptr) sk->SetFreeze(true);
        if (quad != nullptr) quad->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void UDragEnhanceView::OnDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnDrag(eventData);
    EnhanceScrollView* v = enhanceScrollView.get();
    // With fewer than two items there is nothing to scroll to, so drags do not reach the view.
    if (v != nullptr && v->listEnhanceItems.size() >= 2) v->OnDragEnhanceViewMove(eventData.delta);
}

void UDragEnhanceView::OnEndDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnEndDrag(eventData);
    EnhanceScrollView* v = enhanceScrollView.get();
    if (v != nullptr && v->listEnhanceItems.size() >= 2) v->OnDragEnhanceViewEnd();
}

ENGINE_COMPONENT_DEFINE(EnhanceItem)
ENGINE_COMPONENT_DEFINE(EnhanceScrollView)
ENGINE_COMPONENT_DEFINE(NormalUGUIEnhanceItem)
ENGINE_COMPONENT_DEFINE(UDragEnhanceView)
