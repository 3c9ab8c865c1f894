/*
 * Turns a strut toward its target every frame and scales its stretch part along z by the current
 * distance over the one measured in Awake.
 */
#include "battle/actors/SpiderHydraulicController.h"

#include <algorithm>

#include "engine/math/Vector3.h"

using engine::Vector3;

void SpiderHydraulicController::Awake() {
    if (stretchPart && headPos) halfSize = Vector3::Distance(stretchPart->position(), headPos->position());
}

void SpiderHydraulicController::Update() {
    if (!target) return;
    transform()->LookAt(target->position(), Vector3::up());
    if (!stretchPart || halfSize <= 0.0f) return;  // no rest length to stretch from
    const float stretch = Vector3::Distance(target->position(), stretchPart->position()) / halfSize;
    // With a rest length of 2, a target 3 away gives a scale of 1.5, and one 1 away stays at 1.
    stretchPart->SetLocalScale(Vector3(1.0f, 1.0f, std::max(stretch, 1.0f)));
}

ENGINE_COMPONENT_DEFINE(SpiderHydraulicController)
