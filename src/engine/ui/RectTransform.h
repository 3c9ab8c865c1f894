#pragma once

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. Added with AddComponent it replaces the plain transform in place.
//
// Layout maths, with P the parent's rect (zero when the parent is not a UI rectangle):
//   anchor corners   aMin = P.min + anchorMin * P.size,  aMax = P.min + anchorMax * P.size
//   size             (aMax - aMin) + sizeDelta
//   rect             (-pivot * size, size), in the element's own space (the pivot is the origin)
//   local position   aMin + (aMax - aMin) * pivot + anchoredPosition (z is free)
// The layout values are what the element keeps: when the parent's rect changes, or the element moves to
// another parent without keeping its world position, the local position follows from them. A local
// position written through the plain transform (moves, tweens) is folded back into the anchored position
// the next time the layout is read or changed.
//
// Whenever an element's rect changes, the components of that element (and of every descendant whose
// rect changes with it) receive OnRectTransformDimensionsChange.
class RectTransform : public Transform {
public:
    ENGINE_COMPONENT_DECLARED(RectTransform)
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& v);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& v);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // Sets anchors, pivot, anchored position and size delta in one change (one notification).
    void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                   const Vector2& anchoredPosition, const Vector2& sizeDelta);

    // The rectangle in the element's own space.
    Rect rect() const;
    // Corners in local (then world) space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Keeps the anchors and makes the size along the axis `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one parent edge, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent when it is a UI rectangle.
    RectTransform* parentRectTransform() const;

    // Re-derives the local positions of this element and its descendants from their layout.
    void ForceUpdateRectTransforms();

protected:
    void OnParentLinked(Transform* oldParent, bool worldPositionStays) override;

private:
    struct Snapshot {
        Ptr<RectTransform> rt;
        Rect oldRect;
    };
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    // Folds a local position written from outside into the anchored position (against `parentRect`).
    void RefreshIn(const Rect& parentRect) const;
    void Refresh() const { RefreshIn(ParentRect()); }
    // Writes the local position from the layout when the anchor reference moved (or when forced).
    void ApplyIn(const Rect& parentRect, bool force);
    static void Collect(RectTransform* node, const Rect& parentRect, bool refresh,
                        std::vector<Snapshot>& out);
    static void Settle(std::vector<Snapshot>& snapshot, bool forceRoot);
    void NotifyDimensionsChanged();
    // Runs a change of the rect: snapshots the subtree, applies `mutate`, moves and notifies what changed.
    template <class F>
    void ChangeRect(F&& mutate);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    mutable Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_Pivot{0.5f, 0.5f};
    // The local x/y and anchor reference when the anchored position was last in step with the local
    // position. A fresh rect (NaN) derives its anchored position from the transform it replaced.
    mutable Vector2 syncedLocal_{std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::quiet_NaN()};
    mutable Vector2 syncedRef_{std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::quiet_NaN()};

    BOOST_DESCRIBE_CLASS(RectTransform, (Transform), (), (),
                         (m_AnchorMin, m_AnchorMax, m_AnchoredPosition, m_SizeDelta, m_Pivot, syncedLocal_,
                          syncedRef_))
};

}  // namespace engine
