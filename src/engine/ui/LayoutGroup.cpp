/*
 * Gathers the children to arrange, keeps the size totals per axis and turns a position counted
 * from the top-left corner into anchors and an anchored position. A subclass calls the base
 * horizontal calculation to fill the child list, stores its totals through SetLayoutInputForAxis,
 * and later places each child once per axis. Changes to the group reach LayoutRebuilder through
 * SetDirty, except on disable, which marks the parent directly.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& p) { SetProperty(m_Padding, p); }
void LayoutGroup::SetChildAlignment(TextAnchor a) { SetProperty(m_ChildAlignment, a); }

Vector2 LayoutGroup::RectSize() const {
    RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->rect().size() : Vector2::zero();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the rect check, so a group without a rect ends up with no children and not
    // with stale ones. The list holds plain pointers it does not own, valid only as long as the
    // children live.
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    for (Transform* t : rt->children()) {
        auto* child = dynamic_cast<RectTransform*>(t);
        // Plain transforms, destroyed children and inactive ones take no room in the layout.
        if (child == nullptr || child->IsDestroyed() || !child->gameObject()->activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(child)) continue;
        rectChildren_.push_back(child);
    }
}

// Reads the anchor as a cell in a grid of three columns, counted row by row. Value 5 gives 5 % 3 =
// 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int32_t axis) const {
    const int32_t a = static_cast<int32_t>(m_ChildAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// In a width of 200 with padding 5 on each side, a block of 110 needs 120 and leaves 80; centred,
// it starts at 5 + 40 = 45. If the block is too large the surplus is negative, and any alignment
// but left or top starts it before the padding.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const Vector2 size = RectSize();
    const float available = axis == 0 ? size.x : size.y;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int32_t axis) {
    if (axis == 0) {
        totalMinSize_.x = totalMin;
        totalPreferredSize_.x = totalPreferred;
        totalFlexibleSize_.x = totalFlexible;
    } else {
        totalMinSize_.y = totalMin;
        totalPreferredSize_.y = totalPreferred;
        totalFlexibleSize_.y = totalFlexible;
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int32_t axis, float pos,
                                             float scaleFactor) {
    if (rect == nullptr) return;
    // Hands the current sizeDelta back as the size, so only the position and the anchors change.
    const float size = axis == 0 ? rect->sizeDelta().x : rect->sizeDelta().y;
    SetChildAlongAxisWithScale(rect, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int32_t axis, float pos, float size,
                                             float scaleFactor) {
    if (rect == nullptr) return;
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    Vector2 sizeDelta = rect->sizeDelta();
    Vector2 anchored = rect->anchoredPosition();
    const Vector2 pivot = rect->pivot();
    // Children hang from the top-left corner: x grows to the right, y downwards. The other axis keeps its
    // values; its own call places it.
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    // Equal anchors make sizeDelta the child's actual size on this axis, whatever the size of the
    // group.
    anchorMax[axis] = anchorMin[axis];
    sizeDelta[axis] = size;
    // The anchored position locates the pivot, so the part of the child before the pivot is added,
    // scaled. At pos 10 with size 40 and pivot 0.5, x is 30 and y is -30; with scale 2 they become
    // 50 and -50. Vertically the part above the pivot counts, hence 1 - pivot, and the sign turns
    // since y grows upwards.
    anchored[axis] =
        axis == 0 ? pos + size * pivot[axis] * scaleFactor : -pos - size * (1.0f - pivot[axis]) * scaleFactor;
    // Applies all values in one call, with the pivot unchanged.
    rect->SetLayout(anchorMin, anchorMax, pivot, anchored, sizeDelta);
}

void LayoutGroup::SetDirty() {
    // An inactive group arranges nothing, so it queues no pass.
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
    // The group no longer counts, so the layout root above it (or itself) is laid out without it.
    if (RectTransform* rt = rectTransform()) {
        // Marks the parent without going through SetDirty, whose active check could drop the
        // request.
        if (RectTransform* parent = rt->parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(parent);
    }
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    UISystem* ui = UISystem::Get();
    // A layout pass resizes rects itself; without this check those changes would queue further
    // passes from within the running one.
    if (ui != nullptr && ui->rebuildingLayout()) return;
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

// An animation may write fields without using the setters, so a pass is queued without comparing
// values.
void LayoutGroup::OnDidApplyAnimationProperties() { SetDirty(); }

}  // namespace engine
