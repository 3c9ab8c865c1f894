/*
 * Scrolls a content rect under a view by moving the content's anchored position. Measure puts both
 * rects in the view's space, ClampOffset tells how far a move would overshoot, and MoveContent
 * carries out the shift. The drag handlers move the content as events arrive, while LateUpdate
 * measures the drag speed or runs inertia and the elastic return. prevPosition_ holds the last
 * reported position, which lets LateUpdate report drags and outside moves without repeating what a
 * setter already raised.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
constexpr float kTolerance = 0.001f;
}

RectTransform* ScrollRect::content() const { return m_Content.get(); }
void ScrollRect::SetContent(RectTransform* content) {
    m_Content = Ptr<RectTransform>(content);
    ResetReported();
}

// Sets the baseline without raising an event, so swapping the content or enabling the component
// does not count as a scroll.
void ScrollRect::ResetReported() {
    hasPrev_ = m_Content.get() != nullptr;
    if (hasPrev_) prevPosition_ = m_Content->anchoredPosition();
}

RectTransform* ScrollRect::viewport() const { return m_Viewport.get(); }
void ScrollRect::SetViewport(RectTransform* viewport) { m_Viewport = Ptr<RectTransform>(viewport); }

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_Viewport.get()) return v;
    return rectTransform();
}

bool ScrollRect::Measure(Rect& content, Rect& view) const {
    RectTransform* c = m_Content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return false;
    view = v->rect();
    const auto corners = c->GetWorldCorners();
    // Every corner is compared, since a rotated or mirrored content need not have corner 0 lowest.
    // The result is the box around it along the view's axes.
    Vector3 lo = v->InverseTransformPoint(corners[0]);
    Vector3 hi = lo;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vector3 p = v->InverseTransformPoint(corners[i]);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    content = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

Vector2 ScrollRect::contentSize() const {
    Rect c, v;
    return Measure(c, v) ? c.size() : Vector2::zero();
}

// Zero without a content too, because Measure needs both rects.
Vector2 ScrollRect::viewportSize() const {
    Rect c, v;
    return Measure(c, v) ? v.size() : Vector2::zero();
}

Vector2 ScrollRect::contentOffset() const {
    Rect c, v;
    if (!Measure(c, v)) return Vector2::zero();
    return Vector2(v.xMin() - c.xMin(), c.yMax() - v.yMax());
}

// Divides the part hidden past the view's left or bottom edge by all that is hidden: a content 300
// wide in a view of 100, starting 50 to its left, gives 50 / 200 = 0.25. An axis with nothing to
// scroll reports 0 or 1 instead of dividing. The result is not clamped, so an elastic overshoot
// reads below 0 or above 1.
Vector2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!Measure(c, v)) return Vector2::zero();
    Vector2 n;
    const float hiddenX = c.width - v.width;
    if (hiddenX > kTolerance)
        n.x = (v.xMin() - c.xMin()) / hiddenX;
    else
        n.x = v.xMin() > c.xMin() + kTolerance ? 1.0f : 0.0f;
    const float hiddenY = c.height - v.height;
    if (hiddenY > kTolerance)
        n.y = (v.yMin() - c.yMin()) / hiddenY;
    else
        n.y = c.yMax() > v.yMax() + kTolerance ? 0.0f : 1.0f;
    return n;
}

// Works out the target offset and moves the content by its difference from the present place. With
// heights 300 and 100, y 0.25 gives 0.75 * 200 = 150, so the content's top ends 150 above the
// view's. A content smaller than the view gets offset 0 and lines up at the top left.
void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    Rect c, v;
    if (!Measure(c, v)) return;
    const float offX = Mathf::Clamp(value.x * (c.width - v.width), 0.0f, Mathf::Max(0.0f, c.width - v.width));
    const float offY =
        Mathf::Clamp((1.0f - value.y) * (c.height - v.height), 0.0f, Mathf::Max(0.0f, c.height - v.height));
    const Vector2 delta((v.xMin() - offX) - c.xMin(), (v.yMax() + offY) - c.yMax());
    const Vector2 before = ContentAnchoredPosition();
    MoveContent(delta, true, true);
    // Speed left over would carry the content off the set position in the next LateUpdate.
    velocity_ = Vector2::zero();
    RaiseAfterSet(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Rect c, v;
    if (!Measure(c, v)) return;
    const float offX = Mathf::Clamp(value * (c.width - v.width), 0.0f, Mathf::Max(0.0f, c.width - v.width));
    const Vector2 before = ContentAnchoredPosition();
    MoveContent(Vector2((v.xMin() - offX) - c.xMin(), 0.0f), true, false);
    velocity_.x = 0.0f;
    RaiseAfterSet(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect c, v;
    if (!Measure(c, v)) return;
    const float offY =
        Mathf::Clamp((1.0f - value) * (c.height - v.height), 0.0f, Mathf::Max(0.0f, c.height - v.height));
    const Vector2 before = ContentAnchoredPosition();
    MoveContent(Vector2(0.0f, (v.yMax() + offY) - c.yMax()), false, true);
    velocity_.y = 0.0f;
    RaiseAfterSet(before);
}

bool ScrollRect::MoveContent(const Vector2& delta, bool horizontalAllowed, bool verticalAllowed) {
    RectTransform* c = m_Content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return false;
    const Vector2 d(horizontalAllowed ? delta.x : 0.0f, verticalAllowed ? delta.y : 0.0f);
    if (d.x == 0.0f && d.y == 0.0f) return false;
    // The delta is in view space and the anchored position moves in the parent's, so it goes
    // through world space. As a vector it takes on scale and rotation but no position.
    Vector3 move = v->TransformVector(Vector3(d.x, d.y, 0.0f));
    if (Transform* parent = c->parent()) move = parent->InverseTransformVector(move);
    const Vector2 a = c->anchoredPosition();
    c->SetAnchoredPosition(Vector2(a.x + move.x, a.y + move.y));
    return true;
}

Vector2 ScrollRect::ContentAnchoredPosition() const {
    RectTransform* c = m_Content.get();
    return c != nullptr ? c->anchoredPosition() : Vector2::zero();
}

void ScrollRect::RaiseIfMoved() {
    if (m_Content.get() == nullptr) return;
    if (!hasPrev_) {
        ResetReported();
        return;
    }
    const Vector2 now = ContentAnchoredPosition();
    if (now.x == prevPosition_.x && now.y == prevPosition_.y) return;
    prevPosition_ = now;
    m_OnValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::RaiseAfterSet(const Vector2& before) {
    const Vector2 now = ContentAnchoredPosition();
    // Stored before the listeners run, so a listener that scrolls again keeps its own newer
    // baseline.
    prevPosition_ = now;
    hasPrev_ = true;
    if (now.x != before.x || now.y != before.y) m_OnValueChanged.Invoke(normalizedPosition());
}

// Returns the correction to add to `delta` so that no gap opens at an edge, or zero if none would.
// With the view at 0 to 100 and the content at 0 to 300, delta 20 leaves a gap on the left and
// gives 0 - 20 = -20.
Vector2 ScrollRect::ClampOffset(const Rect& content, const Rect& view, const Vector2& delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    // A content smaller than the view counts as view-sized, placed by its pivot.
    Rect c = content;
    // A content 40 wide at x 10, pivot 0.5, in a view from 0 to 100 is treated as -20 to 80. Its
    // correction is 20, which centres it at 30 to 70.
    const Vector2 pivot = m_Content ? m_Content->pivot() : Vector2(0.5f, 0.5f);
    if (view.width - c.width > 0.0f) {
        c.x -= (view.width - c.width) * pivot.x;
        c.width = view.width;
    }
    if (view.height - c.height > 0.0f) {
        c.y -= (view.height - c.height) * pivot.y;
        c.height = view.height;
    }
    if (m_Horizontal) {
        const float minOffset = view.xMin() - (c.xMin() + delta.x);
        const float maxOffset = view.xMax() - (c.xMax() + delta.x);
        if (minOffset < -kTolerance)
            offset.x = minOffset;
        else if (maxOffset > kTolerance)
            offset.x = maxOffset;
    }
    if (m_Vertical) {
        const float minOffset = view.yMin() - (c.yMin() + delta.y);
        const float maxOffset = view.yMax() - (c.yMax() + delta.y);
        if (maxOffset > kTolerance)
            offset.y = maxOffset;
        else if (minOffset < -kTolerance)
            offset.y = minOffset;
    }
    return offset;
}

namespace {
// How far an elastic content moves when pulled `overStretching` past its edge: less and less, never more
// than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // The negated test also turns away NaN before the division. In a view of 200, a pull of 100
    // gives (1 - 1 / 1.275) * 200, about 43.
    if (!(viewSize > 0.0f)) return 0.0f;
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

bool ScrollRect::DragPoint(const PointerEventData& eventData, Rect& content, Rect& view,
                           Vector2& local) const {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return false;
    if (!Measure(content, view)) return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                    eventData.pressEventCamera(), local);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    Rect c, v;
    Vector2 local;
    if (!DragPoint(eventData, c, v, local)) return;
    velocity_ = Vector2::zero();
    dragStartPointer_ = local;
    dragStartContentMin_ = c.min();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Rect c, v;
    Vector2 local;
    if (!dragging_ || !DragPoint(eventData, c, v, local)) return;
    Vector2 pointerDelta = local - dragStartPointer_;
    if (!m_Horizontal) pointerDelta.x = 0.0f;
    if (!m_Vertical) pointerDelta.y = 0.0f;
    // The target is built from the start of the drag, not from the last event, so rounding and
    // elastic resistance do not add up over many events.
    Vector2 delta = dragStartContentMin_ + pointerDelta - c.min();
    const Vector2 offset = ClampOffset(c, v, delta);
    delta += offset;
    // Here delta ends exactly at the edge. The offset points back inwards, so subtracting the
    // damped amount lets the content go past the edge again.
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0.0f) delta.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0.0f) delta.y -= RubberDelta(offset.y, v.height);
    }
    MoveContent(delta, m_Horizontal, m_Vertical);
}

// velocity_ is kept for LateUpdate to glide on.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (m_Content.get() == nullptr) return;
    Rect c, v;
    if (!Measure(c, v)) return;
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // The finger moves the content; the release hands on the speed it had.
        if (m_Inertia && hasLastContentMin_ && dt > 0.0f) {
            const Vector2 now = (c.min() - lastContentMin_) / dt;
            // Blending evens out jumpy frames: at dt 0.02 the speed moves a fifth of the way to
            // the newest one.
            velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
        }
        lastContentMin_ = c.min();
        hasLastContentMin_ = true;
        RaiseIfMoved();
        return;
    }
    const Vector2 offset = ClampOffset(c, v, Vector2::zero());
    if (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f) {
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                const float smooth = Mathf::Max(m_Elasticity, 0.0001f);
                // Starts from 0 because the offset is relative to the current place. The result is
                // this frame's step, and `speed` is updated for the next.
                move[axis] = Mathf::SmoothDamp(0.0f, offset[axis], speed, smooth, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (m_Inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 drops to 135 after one second.
                velocity_[axis] *= Mathf::Pow(m_DecelerationRate, dt);
                if (Mathf::Abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                move[axis] = velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (m_MovementType == MovementType::Clamped) move += ClampOffset(c, v, move);
        MoveContent(move, m_Horizontal, m_Vertical);
    }
    // Measured again because MoveContent may have shifted the content, and the next drag takes its
    // first speed from this corner.
    if (Measure(c, v)) {
        lastContentMin_ = c.min();
        hasLastContentMin_ = true;
    }
    RaiseIfMoved();
}

void ScrollRect::OnEnable() { ResetReported(); }

void ScrollRect::OnDisable() {
    velocity_ = Vector2::zero();
    dragging_ = false;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::ScrollRect)
