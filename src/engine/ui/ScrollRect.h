#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A viewport onto a larger content rect that can be scrolled.
//
// The normalized position says which part of the content shows: x 0 is the content's left edge, 1 its
// right edge; y 1 the top, 0 the bottom. Setting it puts the content at the offset
//   (n.x * (C.x - V.x), (1 - n.y) * (C.y - V.y))
// from the viewport's top-left corner (x to the right, y downwards), each axis clamped to
// [0, max(0, C - V)], with C and V the content and viewport sizes; onValueChanged is raised at once
// when the content moved. Movement left by velocity (inertia, elastic return) runs in LateUpdate on
// unscaled time and raises onValueChanged there.
//
// Dragged with the primary pointer button, the content follows the pointer on the allowed axes; past an
// edge an elastic content moves less the further it is pulled (a clamped one stops at the edge). While
// dragged, LateUpdate only measures the velocity that inertia carries on after the release.
class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ENGINE_COMPONENT_DECLARED(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    class ScrollRectEvent : public UIEvent<Vector2> {};

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The viewport, or the scroll rect's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    RectTransform* viewRect() const;

    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType m) { m_MovementType = m; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float v) { m_Elasticity = v; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float v) { m_DecelerationRate = v; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float v) { m_ScrollSensitivity = v; }

    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
    const ScrollRectEvent& onValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(const ScrollRectEvent& e) { m_OnValueChanged = e; }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    bool dragging() const { return dragging_; }

    // The content's offset from the viewport's top-left corner (x right, y down), in viewport units.
    Vector2 contentOffset() const;
    // Content and viewport sizes in viewport units.
    Vector2 contentSize() const;
    Vector2 viewportSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Content and view corners in the view's space.
    bool Measure(Rect& content, Rect& view) const;
    // For a primary-button drag of an active view: the rects and the pointer in the view's space.
    bool DragPoint(const PointerEventData& eventData, Rect& content, Rect& view, Vector2& local) const;
    Vector2 ClampOffset(const Rect& content, const Rect& view, const Vector2& delta) const;
    // Moves the content by `delta` (view space) on the allowed axes and reports whether it moved.
    bool MoveContent(const Vector2& delta, bool horizontalAllowed, bool verticalAllowed);
    // Raises onValueChanged when the content moved since the last report (moves made from outside).
    void RaiseIfMoved();
    // Raises it when a set moved the content from `before`.
    void RaiseAfterSet(const Vector2& before);
    // Takes the content's position as already reported.
    void ResetReported();
    Vector2 ContentAnchoredPosition() const;

    Ptr<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Ptr<RectTransform> m_Viewport;
    ScrollRectEvent m_OnValueChanged;

    Vector2 velocity_;
    Vector2 prevPosition_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;     // in the view's space
    Vector2 dragStartContentMin_;  // the content's lower-left corner in the view's space
    Vector2 lastContentMin_;       // at the last LateUpdate, for the drag velocity
    bool hasLastContentMin_ = false;
    bool hasPrev_ = false;

    BOOST_DESCRIBE_CLASS(ScrollRect, (UIBehaviour), (), (),
                         (m_Content, m_Horizontal, m_Vertical, m_MovementType, m_Elasticity, m_Inertia,
                          m_DecelerationRate, m_ScrollSensitivity, m_Viewport, m_OnValueChanged))
};

}  // namespace engine
