/*
 * Holds the transform helpers that take more than a line or two: resets, clamps, change notices
 * along a hierarchy, facing in the plane, search by name, and distance and angle tests. They keep
 * no state of their own; what they need is read from the transforms passed in, and results are
 * returned or written straight back.
 */
#include "battle/core/TransformExtension.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;

void TransformExtension::ResetPosition(T* t, bool worldSpace) {
    if (worldSpace)
        t->SetPosition(V3::zero());
    else
        t->SetLocalPosition(V3::zero());
}

void TransformExtension::ResetRotation(T* t, bool worldSpace) {
    if (worldSpace)
        t->SetRotation(engine::Quaternion::identity());
    else
        t->SetLocalRotation(engine::Quaternion::identity());
}

void TransformExtension::ResetTransform(T* t, bool worldSpace) {
    ResetPosition(t, worldSpace);
    ResetRotation(t, worldSpace);
    // Scale is reset locally even when worldSpace is true, so a scaled parent still shows in the
    // object's final size.
    ResetLocalScale(t);
}

TransformExtension::V3 TransformExtension::Clamp(const V3& v, const V3& min, const V3& max) {
    return {Mathf::Clamp(v.x, min.x, max.x), Mathf::Clamp(v.y, min.y, max.y),
            Mathf::Clamp(v.z, min.z, max.z)};
}

void TransformExtension::ClampPosition(T* t, const V2& min, const V2& max) {
    V3 p = t->position();
    // The limits have no z, so the depth is written back as it was read.
    t->SetPosition(V3(Mathf::Clamp(p.x, min.x, max.x), Mathf::Clamp(p.y, min.y, max.y), p.z));
}
void TransformExtension::ClampPositionX(T* t, float min, float max) {
    SetPositionX(t, Mathf::Clamp(t->position().x, min, max));
}
void TransformExtension::ClampPositionY(T* t, float min, float max) {
    SetPositionY(t, Mathf::Clamp(t->position().y, min, max));
}
void TransformExtension::ClampPositionZ(T* t, float min, float max) {
    SetPositionZ(t, Mathf::Clamp(t->position().z, min, max));
}
void TransformExtension::ClampLocalPosition(T* t, const V2& min, const V2& max) {
    V3 p = t->localPosition();
    t->SetLocalPosition(V3(Mathf::Clamp(p.x, min.x, max.x), Mathf::Clamp(p.y, min.y, max.y), p.z));
}

void TransformExtension::HasChanged(T* t, const std::function<void(T*)>& changed) {
    if (!t->hasChanged()) return;
    changed(t);
    // Cleared after the action, so a change the action itself makes to t does not cause another
    // notice next time.
    t->SetHasChanged(false);
}

void TransformExtension::HasChangedInChildren(T* t, const std::function<void(T*)>& changed) {
    for (T* child : t->gameObject()->GetComponentsInChildren<engine::Transform>(false))
        HasChanged(child, changed);
}

void TransformExtension::HasChangedInParent(T* t, const std::function<void(T*)>& changed) {
    // Begins with t itself. The parent is read after the action has run, so an action that moves
    // the transform to another parent also changes the rest of the walk.
    for (T* at = t; at != nullptr; at = at->parent()) HasChanged(at, changed);
}

void TransformExtension::LookAt2D(T* t, const V2& target, const V3& axis, float angle) {
    const V3 p = t->position();
    // An angle of 0 points along +x: a target 3 to the right and 3 up gives 45 degrees. A picture
    // drawn facing up needs an offset of -90, which makes it -45.
    const float deg = Mathf::Atan2(target.y - p.y, target.x - p.x) * Mathf::Rad2Deg + angle;
    t->SetRotation(engine::Quaternion::AngleAxis(deg, axis));
}

void TransformExtension::LookAt2D(T* t, const T* target, const V3& axis, float angle) {
    const V3 p = target->position();
    LookAt2D(t, V2(p.x, p.y), axis, angle);
}

TransformExtension::T* TransformExtension::FindInChildren(const T* t, std::string_view name) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        T* child = t->GetChild(i);
        if (child->name() == name) return child;
        // The child's whole subtree is searched before the next child, so a deep match under the
        // first child wins over a direct second child. The transform the search starts from is
        // never tested itself.
        if (T* found = FindInChildren(child, name)) return found;
    }
    return nullptr;
}

namespace {
engine::Vector3 At(const engine::Transform* t, bool local) {
    return local ? t->localPosition() : t->position();
}
}  // namespace

float TransformExtension::Distance(const T* a, const T* b, bool local) {
    return V3::Distance(At(a, local), At(b, local));
}
float TransformExtension::DistanceXY(const T* a, const T* b, bool local) {
    // Depth is dropped before measuring: (0, 0, 5) and (3, 4, 9) are 5 apart.
    const V3 p = At(a, local), q = At(b, local);
    return V2::Distance(V2(p.x, p.y), V2(q.x, q.y));
}
float TransformExtension::DistanceXZ(const T* a, const T* b, bool local) {
    const V3 p = At(a, local), q = At(b, local);
    return V2::Distance(V2(p.x, p.z), V2(q.x, q.z));
}

bool TransformExtension::Within(const T* t, const V3& target, const V3& direction, float checkAngle) {
    return V3::Angle(target - t->position(), direction) <= checkAngle;
}
