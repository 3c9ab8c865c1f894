/*
 * Measures and places the children of a row or a column, one axis at a time. CalcAlongAxis turns
 * the children's sizes into totals kept in the base class, and SetChildrenAlongAxis reads those
 * totals back to divide the real rect among the children. So on each axis the calculation has to
 * come before the placement, and the horizontal calculation before everything else, since it alone
 * gathers the child list that the other passes walk. Both passes ask GetChildSizes for a child's
 * sizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An uncontrolled child reports its sizeDelta as both minimum and preferred, so interpolating
// between the two gives back its own size. Force-expand is applied after that choice and so
// reaches uncontrolled children too: their cell grows while they keep their size and are aligned
// within it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int32_t axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (childForceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

// Along the line sizes add up; across it the largest child decides. With two children of minimum
// 20 and preferred 50, unscaled, spacing 10 and padding 5 on each side, the totals along the line
// are 10 + 20 + 10 + 20 = 60 and 10 + 50 + 10 + 50 = 120.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: the vertical axis of a row or the horizontal axis
    // of a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Totals are in the group's units, so a child scaled by 2 counts double.
        if (useScale) {
            const float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            // Each child is measured with the full padding because children share the same span
            // here. An empty group still reports its padding, the starting value.
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after the last child as well, so one is taken off. An empty group
    // added none and must not go below its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Holds preferred at or above minimum, so the division in SetChildrenAlongAxis has a positive
    // divisor whenever the two differ.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical) {
    const Vector2 rectSize = RectSize();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    // Works on a copy: reversing the stored list itself would flip it again on the next axis.
    std::vector<RectTransform*> children = rectChildren();
    if (m_ReverseArrangement) std::reverse(children.begin(), children.end());
    auto scaleOf = [&](RectTransform* child) {
        if (!useScale) return 1.0f;
        return axis == 0 ? child->localScale().x : child->localScale().y;
    };
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
        for (RectTransform* child : children) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = scaleOf(child);
            // A flexible child fills the inner size, others stop at their preferred size. In a
            // group of 100 with 10 of padding, a child with minimum 20 and preferred 50 gets 50,
            // or 90 when flexible. A flexible child with minimum 95 gets 95 and runs into the
            // padding.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // Only the position gives way for an uncontrolled child: one of size 50 in a cell
                // of 90, centred, moves in by 20.
                const float offsetInCell = (required - own) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible, the children move as one block by the alignment. The stored total
        // includes the padding, which GetStartOffset adds itself, so it is taken off first.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Places every child at the same fraction between minimum and preferred. For totals of 60 and
    // 120 in a rect of 90 it is 0.5, so children of 20 to 50 get 35 each. Below the minimum total
    // it stays 0 and the children overflow; equal totals are skipped to avoid dividing by zero.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = scaleOf(child);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        // With size 200, preferred total 120 and two children of flexible 1, the multiplier is 40,
        // so each grows from 50 to 90 and the line fills the rect.
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            const float offsetInCell = (childSize - own) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // The child is given its unscaled size, but the room it takes up is scaled.
        pos += childSize * scale + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Has to run first: it refills the child list that CalcAlongAxis measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Gathers no children itself; it reuses the list from the horizontal calculation.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::HorizontalLayoutGroup)
ENGINE_COMPONENT_DEFINE(engine::VerticalLayoutGroup)
