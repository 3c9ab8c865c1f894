#pragma once

#include "engine/core/Transform.h"

// A manager's land root moves back along z as the map scrolls, so what is parented to it (ground effects,
// dead units kept on show) scrolls with the ground; landMileage is the map's mileage.
inline void FollowLandMileage(engine::Transform* landRoot, float landMileage) {
    if (landRoot == nullptr) return;
    engine::Vector3 local = landRoot->localPosition();
    local.z = -landMileage;
    landRoot->SetLocalPosition(local);
}
