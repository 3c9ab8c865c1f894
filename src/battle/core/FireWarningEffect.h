#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>

#include "battle/core/BattleEffect.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

class BattleUnit;

// What a fire warning reads of the emitter that aims it; the emitters implement it.
class IFireWarningEmitter {
public:
    virtual ~IFireWarningEmitter() = default;
    virtual engine::Transform* emitTransform() const = 0;
    // The emitter's current emit angle, in degrees.
    virtual float currentEmitAngle() const = 0;
    // A world point mapped onto the bullet plane of the emitter's battle.
    virtual engine::Vector3 MapToBulletPlane(const engine::Vector3& worldPos) const = 0;
    // Names the emitter for one pattern; an emitter set up again for another pattern answers a new one.
    virtual int32_t warningEmitterId() const = 0;
};

// The aiming line an emitter shows before it fires: from the emit point toward the aimed unit, a fixed
// length beyond it.
class FireWarningEffect : public BattleEffect {
    ENGINE_COMPONENT_DECLARED(FireWarningEffect)
public:
    enum class EffectWay : int32_t { Scale = 0, LineRenderer = 1 };

    EffectWay m_EffectWay = EffectWay::Scale;
    float m_LengthOverflow = 10.0f;
    engine::Ptr<engine::LineRenderer> m_LineRenderer;

    // The emitter is held weakly, and by the id it had: a pooled enemy spawned again sets its emitters up
    // anew while a warning of the old ones may still be showing.
    void SetTargets(std::weak_ptr<IFireWarningEmitter> emitter, BattleUnit* aimingUnit);
    void UpdateState(float deltaTime) override;
    void Clear() override;

    BOOST_DESCRIBE_CLASS(FireWarningEffect, (BattleEffect), (m_EffectWay, m_LengthOverflow, m_LineRenderer),
                         (), ())

private:
    std::weak_ptr<IFireWarningEmitter> ownerEmitter;
    int32_t ownerEmitterId = 0;
    // The emitter while it is still the one the warning was shown for.
    std::shared_ptr<IFireWarningEmitter> LiveEmitter() const;
    engine::Ptr<engine::Transform> emitterGuard;  // and while its emit transform exists
    engine::Ptr<BattleUnit> aimingUnit;
};
BOOST_DESCRIBE_ENUM(FireWarningEffect::EffectWay, Scale, LineRenderer)
