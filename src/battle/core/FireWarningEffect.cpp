#include "battle/core/FireWarningEffect.h"

#include "battle/core/BattleUnit.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"

void FireWarningEffect::SetTargets(IFireWarningEmitter* emitter, BattleUnit* unit) {
    ownerEmitter = emitter;
    emitterGuard = emitter != nullptr ? emitter->emitTransform() : nullptr;
    aimingUnit = unit;
}

void FireWarningEffect::UpdateState(float deltaTime) {
    BattleEffect::UpdateState(deltaTime);
    engine::Transform* emitT = emitterGuard.get();
    BattleUnit* unit = aimingUnit.get();
    if (ownerEmitter == nullptr || emitT == nullptr || unit == nullptr) return;
    const float yaw = emitT->eulerAngles().y - ownerEmitter->currentEmitAngle();
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up());
    const engine::Vector3 start = ownerEmitter->MapToBulletPlane(emitT->position());
    const engine::Vector3 target = ownerEmitter->MapToBulletPlane(unit->transform()->position());
    const float length = engine::Vector3::Distance(target, start) + m_LengthOverflow;
    if (m_EffectWay == EffectWay::Scale) {
        transform()->SetPositionAndRotation(start, rotation);
        engine::Vector3 scale = transform()->localScale();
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
    ownerEmitter = nullptr;
    emitterGuard = nullptr;
    aimingUnit = nullptr;
    if (engine::LineRenderer* line = m_LineRenderer.get()) line->SetPositionCount(0);
}
