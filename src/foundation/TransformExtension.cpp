/*
 * Puts transforms into a known local placement and turns a scroll view's normalized position into
 * a distance. Every function tests its object with IsAlive first: the placing ones then do
 * nothing, and the scroll one answers zero.
 */
#include "foundation/TransformExtension.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Kestrum::Common {

void TransformExtension::Reset(engine::Transform* transform) {
    if (!engine::IsAlive(transform)) return;
    transform->SetLocalRotation(engine::Quaternion::identity());
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalScale(engine::Vector3::one());
}

void TransformExtension::SetParentAndReset(engine::Transform* transform, engine::Transform* parent) {
    if (!engine::IsAlive(transform)) return;
    // The world placement kept here lasts only until Reset overwrites the local values, which
    // leaves the object at the parent's origin.
    transform->SetParent(parent, true);
    Reset(transform);
}

void TransformExtension::ToFull(engine::RectTransform* rectTransform) {
    if (!engine::IsAlive(rectTransform)) return;
    rectTransform->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rectTransform->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    // Offsets count from the anchors, so zero offsets put the edges exactly on the parent's
    // corners.
    rectTransform->SetOffsetMin(engine::Vector2::zero());
    rectTransform->SetOffsetMax(engine::Vector2::zero());
}

engine::Vector2 TransformExtension::CalcScrollPostion(const engine::ScrollRect* scrollRect) {
    if (!engine::IsAlive(scrollRect)) return engine::Vector2::zero();
    const engine::Vector2 content = scrollRect->contentSize();
    const engine::Vector2 view = scrollRect->viewportSize();
    const engine::Vector2 normalized = scrollRect->normalizedPosition();
    // Never below zero, so content smaller than the viewport gives a range of 0 to 0 and the
    // result is 0.
    const engine::Vector2 room(engine::Mathf::Max(0.0f, content.x - view.x),
                               engine::Mathf::Max(0.0f, content.y - view.y));
    // The y axis is turned round, so 1 means not scrolled and 0 fully scrolled. With content 1000,
    // viewport 400 and normalized.y 0.75, the result is 0.25 * 600 = 150; overshooting to 1.1
    // gives -60, clamped to 0.
    return engine::Vector2(engine::Mathf::Clamp(normalized.x * (content.x - view.x), 0.0f, room.x),
                           engine::Mathf::Clamp((1.0f - normalized.y) * (content.y - view.y), 0.0f, room.y));
}

}  // namespace Kestrum::Common
