/*
 * Stores authored layout sizes and queues a layout pass when one of them changes. Setters,
 * enabling, disabling and parent changes all end in SetDirty, which marks the element's own rect
 * for rebuild.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// Returns false for an equal value, which spares the caller a needless layout pass.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool on) {
    if (Assign(m_IgnoreLayout, on)) SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    if (Assign(m_MinWidth, v)) SetDirty();
}
void LayoutElement::SetMinHeight(float v) {
    if (Assign(m_MinHeight, v)) SetDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
    if (Assign(m_PreferredWidth, v)) SetDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    if (Assign(m_PreferredHeight, v)) SetDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    if (Assign(m_FlexibleWidth, v)) SetDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    if (Assign(m_FlexibleHeight, v)) SetDirty();
}
void LayoutElement::SetLayoutPriority(int32_t v) {
    if (Assign(m_LayoutPriority, v)) SetDirty();
}

void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }
void LayoutElement::OnTransformParentChanged() { SetDirty(); }
// Marks while the element is still under its old parent; OnTransformParentChanged marks again
// under the new one, so both arrangements are refreshed.
void LayoutElement::OnBeforeTransformParentChanged() { SetDirty(); }

void LayoutElement::SetDirty() {
    // Also on disable: the parent's group must arrange its remaining children anew.
    if (gameObject() == nullptr) return;
    // There is no check for being active here, unlike in LayoutGroup, because disabling must queue
    // a pass too.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::LayoutElement)
