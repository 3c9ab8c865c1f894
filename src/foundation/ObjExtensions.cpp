/*
 * Implements the non-template helpers for hierarchies, animations, triggers, layers and cameras.
 * Those that take an engine object check engine::IsAlive before touching it and do nothing, or
 * return null, when the check fails. Lookup by type builds on lookup by name, the three pose
 * methods share ShowPose, and layer and camera changes recurse through the children.
 */
#include "foundation/ObjExtensions.h"

#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

namespace objext_detail {

// The separator goes before each component except the first, so an empty span gives "()".
std::string VectorText(std::span<const float> components) {
    std::string out = "(";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) out += ", ";
        out += engine::ToString(components[i], "F2");
    }
    return out + ")";
}

}  // namespace objext_detail

using engine::Transform;

Transform* ObjExtensions::FindAChild(const Transform* transform, std::string_view name) {
    if (!engine::IsAlive(transform)) return nullptr;
    return Veltrane::QuarnHelper::FindTheChild(transform->gameObject(), name);
}

engine::Component* ObjExtensions::FindAChildByType(const Transform* transform, std::string_view name,
                                                   std::string_view componentType) {
    Transform* child = FindAChild(transform, name);
    // A null child covers both a dead start transform and a name that was not found.
    return child != nullptr ? child->gameObject()->GetComponent(componentType) : nullptr;
}

void ObjExtensions::DestroyAllChildren(Transform* transform) {
    if (!engine::IsAlive(transform)) return;
    // Counting down keeps the remaining indexes valid whether Destroy detaches a child at once or
    // later.
    for (int32_t i = transform->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

namespace {
// The time runs from 0 for the start of a state to 1 for its end. Sample has to come last, since
// it applies the time just set.
void ShowPose(engine::Animation* animation, float normalizedTime) {
    if (!engine::IsAlive(animation)) return;
    for (engine::AnimationState* state : animation->states()) {
        animation->Play(state->name());
        state->SetNormalizedTime(normalizedTime);
        animation->Sample();
    }
}
}  // namespace

void ObjExtensions::SetToEndSimple(engine::Animation* animation) { ShowPose(animation, 1.0f); }

void ObjExtensions::SetToBeginSimple(engine::Animation* animation) { ShowPose(animation, 0.0f); }

void ObjExtensions::Replay(engine::Animation* animation) { ShowPose(animation, 0.0f); }

void ObjExtensions::ResetAnimtorTriggers(engine::Selectable* selectable) {
    if (!engine::IsAlive(selectable)) return;
    engine::Animator* animator = selectable->GetComponent<engine::Animator>();
    if (animator == nullptr) return;
    const engine::AnimationTriggers& triggers = selectable->animationTriggers();
    // All four triggers are cleared first so that none stays pending, and only then is the normal
    // one set; in the reverse order the reset would cancel it.
    animator->ResetTrigger(triggers.normalTrigger);
    animator->ResetTrigger(triggers.highlightedTrigger);
    animator->ResetTrigger(triggers.pressedTrigger);
    animator->ResetTrigger(triggers.disabledTrigger);
    animator->SetTrigger(triggers.normalTrigger);
}

void ObjExtensions::ChangeLayer(Transform* transform, int32_t layer) {
    if (!engine::IsAlive(transform)) return;
    transform->gameObject()->SetLayer(layer);
    for (Transform* child : transform->children()) ChangeLayer(child, layer);
}

void ObjExtensions::EnableCamera(Transform* transform, bool enable) {
    if (!engine::IsAlive(transform)) return;
    if (auto* camera = transform->GetComponent<engine::Camera>()) camera->SetEnabled(enable);
    // Only children are tested for being active; the object the call starts from is handled even
    // when it is inactive itself.
    for (Transform* child : transform->children())
        if (child->gameObject()->activeSelf()) EnableCamera(child, enable);
}
