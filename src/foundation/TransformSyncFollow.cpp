/*
 * Takes the source's position at enabling as zero and writes the movement since then as this
 * object's local position. If the source stood at x 3 and is now at x 5, local x becomes 2.
 */
#include "foundation/TransformSyncFollow.h"

engine::Vector3 TransformSyncFollow::SourcePosition() const {
    return isLocal ? source->localPosition() : source->position();
}

void TransformSyncFollow::OnEnable() {
    if (!source) return;
    posPre = SourcePosition();
    const engine::Quaternion rotation = source->localRotation();
    transform()->SetLocalRotation(rotation);
    for (auto& t : rotationSync)
        if (t) t->SetLocalRotation(rotation);
}

void TransformSyncFollow::Update() {
    if (!source) return;
    pos = SourcePosition() - posPre;
    const engine::Vector3 own = transform()->localPosition();
    // A switched-off axis keeps this object's current local value instead of being zeroed.
    if (!posX) pos.x = own.x;
    if (!posY) pos.y = own.y;
    if (!posZ) pos.z = own.z;
    transform()->SetLocalPosition(pos);
    transform()->SetLocalEulerAngles(source->localEulerAngles());
}

ENGINE_COMPONENT_DEFINE(TransformSyncFollow)
