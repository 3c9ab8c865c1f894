#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Base of the groups that arrange their children's rects. The children taken are the active child
// rects not ignoring layout (an enabled LayoutElement with ignoreLayout, or any other ignorer), in
// sibling order. Children are placed from the group's top-left corner inward by the padding; where
// the children need less room than there is, the child alignment shares out the rest (0 left/top,
// 0.5 centre, 1 right/bottom of the surplus). Any change of settings, children, size or enabled state
// queues a layout pass.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a);

    // Collects the children; subclasses then add their own size calculation.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMinSize_.x; }
    float preferredWidth() const override { return totalPreferredSize_.x; }
    float flexibleWidth() const override { return totalFlexibleSize_.x; }
    float minHeight() const override { return totalMinSize_.y; }
    float preferredHeight() const override { return totalPreferredSize_.y; }
    float flexibleHeight() const override { return totalFlexibleSize_.y; }
    int32_t layoutPriority() const override { return 0; }

    // The children of the last layout input calculation.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnDidApplyAnimationProperties() override;

    float GetTotalMinSize(int32_t axis) const { return axis == 0 ? totalMinSize_.x : totalMinSize_.y; }
    float GetTotalPreferredSize(int32_t axis) const {
        return axis == 0 ? totalPreferredSize_.x : totalPreferredSize_.y;
    }
    float GetTotalFlexibleSize(int32_t axis) const {
        return axis == 0 ? totalFlexibleSize_.x : totalFlexibleSize_.y;
    }
    // Where a block of `requiredSpaceWithoutPadding` starts along the axis, padding and alignment counted.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (vertical counts from the top).
    float GetAlignmentOnAxis(int32_t axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Anchors the child at the group's top-left and places it `pos` in from that corner along the axis,
    // keeping its size (or setting it).
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform* rect, int32_t axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* rect, int32_t axis, float pos, float size,
                                    float scaleFactor);
    void SetDirty();
    // Assigns a setting and queues a layout pass when it changed.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    // The group's own rect size.
    Vector2 RectSize() const;

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMinSize_;
    Vector2 totalPreferredSize_;
    Vector2 totalFlexibleSize_;

    BOOST_DESCRIBE_CLASS(LayoutGroup, (UIBehaviour), (), (m_Padding, m_ChildAlignment), ())
};

}  // namespace engine
