/*
 * Awake and Start record how the target, the reference and this object stand to each other, and
 * FixedUpdate uses those records to drive the target from this object's present placement. With a
 * reference, its own movement and turning are subtracted, so only motion relative to it reaches
 * the target. OnEnable is separate and needs only a Rigidbody.
 */
#include "foundation/TransformSyncApply.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

namespace {
float RandomSign() { return engine::Mathf::Sign(engine::Random::Range(-1.0f, 1.0f)); }
}  // namespace

void TransformSyncApply::Awake() {
    if (!target) return;
    const Vector3 reference = selfRefence ? selfRefence->eulerAngles() : Vector3::zero();
    defEuler = target->localEulerAngles() - reference;
}

void TransformSyncApply::Start() {
    // Cancels the starting distance in FixedUpdate. With own x 5 and reference x 2 the offset is
    // -3; when own x becomes 7, pos.x is 7 - 2 - 3 = 2.
    if (selfRefence) selfRefenceOffset = selfRefence->position() - transform()->position();
}

void TransformSyncApply::OnEnable() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    const float s1 = RandomSign();
    // Strength is drawn between half and full. s1 flips x alone, while s2 below flips x and z
    // together, so the push can go into any of the four quadrants.
    const float x = engine::Random::Range(enableForce.x * 0.5f, enableForce.x) * s1;
    const float z = engine::Random::Range(enableForce.z * 0.5f, enableForce.z);
    const float s2 = RandomSign();
    body->AddForce(Vector3(x, 0.0f, z) * s2, engine::ForceMode::Impulse);
}

void TransformSyncApply::FixedUpdate() {
    if (!target) return;
    Vector3 angles;
    if (selfRefence) {
        pos = transform()->position() - selfRefence->position() + selfRefenceOffset;
        angles = transform()->eulerAngles() - selfRefence->eulerAngles() + defEuler;
    } else {
        pos = transform()->position();
        angles = transform()->localEulerAngles();
    }
    target->SetLocalEulerAngles(angles);
    // Axes are switched off in world space, before the turn into the parent's frame, so under a
    // rotated parent a switched-off axis may still get a local value.
    if (!posX) pos.x = 0.0f;
    if (!posY) pos.y = 0.0f;
    if (!posZ) pos.z = 0.0f;
    engine::Transform* parent = target->parent();
    // Converts as a direction: the parent's rotation counts, its position does not.
    target->SetLocalPosition(parent != nullptr ? parent->InverseTransformDirection(pos) : pos);
}

ENGINE_COMPONENT_DEFINE(TransformSyncApply)
