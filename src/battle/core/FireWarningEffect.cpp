/*
 * Stretches a warning line from the emit point along the current emit angle, long enough to reach
 * the aimed unit's distance and pass it. SetTargets stores the emitter and unit, UpdateState
 * redraws from them, and Clear drops them.
 */
#include "battle/core/FireWarningEffect.h"

#include "battle/core/BattleUnit.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"

void FireWarningEffect::SetTargets(std::weak_ptr<IFireWarningEmitter> emitter, BattleUnit* unit) {
    ownerEmitter = std::move(emitter);
    const std::shared_ptr<IFireWarningEmitter> live = ownerEmitter.lock();
    // The id is taken now so that LiveEmitter can later tell a reused emitter object from the one
    // aimed here.
    ownerEmitterId = live != nullptr ? live->warningEmitterId() : 0;
    emitterGuard = live != nullptr ? live->emitTransform() : nullptr;
    aimingUnit = unit;
}

std::shared_ptr<IFireWarningEmitter> FireWarningEffect::LiveEmitter() const {
    std::shared_ptr<IFireWarningEmitter> live = ownerEmitter.lock();
    if (live != nullptr && live->warningEmitterId() != ownerEmitterId) live.reset();
    return live;
}

void FireWarningEffect::UpdateState(float deltaTime) {
    BattleEffect::UpdateState(deltaTime);
    const std::shared_ptr<IFireWarningEmitter> emitter = LiveEmitter();
    engine::Transform* emitT = emitterGuard.get();
    BattleUnit* unit = aimingUnit.get();
    // With any of the three gone, the line stays as last drawn.
    if (emitter == nullptr || emitT == nullptr || unit == nullptr) return;
    // Direction comes from the emitter alone: a transform yaw of 90 with an emit angle of 30 gives
    // 60. The unit affects only the length.
    const float yaw = emitT->eulerAngles().y - emitter->currentEmitAngle();
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up());
    const engine::Vector3 start = emitter->MapToBulletPlane(emitT->position());
    const engine::Vector3 target = emitter->MapToBulletPlane(unit->transform()->position());
    const float length = engine::Vector3::Distance(target, start) + m_LengthOverflow;
    if (m_EffectWay == EffectWay::Scale) {
        transform()->SetPositionAndRotation(start, rotation);
        engine::Vector3 scale = transform()->localScale();
        // Only z is replaced, so the authored width survives.
        scale.z = length;
        transform()->SetLocalScale(scale);
    } else if (engine::LineRenderer* line = m_LineRenderer.get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, start);
        line->SetPosition(1, start + (rotation * engine::Vector3::forward()) * length);
    }
}

void FireWarningEffect::Clear() {
    BattleEffect::Clear();
    ownerEmitter.reset();
    emitterGuard = nullptr;
    aimingUnit = nullptr;
    // Zero points hide the old line until UpdateState sets two again.
    if (engine::LineRenderer* line = m_LineRenderer.get()) line->SetPositionCount(0);
}

ENGINE_COMPONENT_DEFINE(FireWarningEffect)
