/*
 * Draws a polyline by copying points into the line renderer that Awake finds, and does nothing
 * without one.
 */
#include "battle/core/BattleRefractEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

void BattleRefractEffect::Awake() {
    BattleEffect::Awake();
    lineR = gameObject()->GetComponent<engine::LineRenderer>();
}

void BattleRefractEffect::UpdateLines(const std::vector<engine::Vector3>& posList) {
    engine::LineRenderer* line = lineR.get();
    if (line == nullptr) return;
    // The count comes first so that every index written below exists; an empty list leaves no
    // points.
    line->SetPositionCount(static_cast<int32_t>(posList.size()));
    for (size_t i = 0; i < posList.size(); ++i) line->SetPosition(static_cast<int32_t>(i), posList[i]);
}

void BattleRefractEffect::Clear() {
    BattleEffect::Clear();
    if (engine::LineRenderer* line = lineR.get()) line->SetPositionCount(0);
}

ENGINE_COMPONENT_DEFINE(BattleRefractEffect)
