#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "battle/core/BattleSeams.h"
#include "battle/core/EmitterParams.h"
#include "battle/core/FireWarningEffect.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class BattleBullet;
class BattleBulletBase;
class BulletPool;
class BulletUpdater;
class EmittingSystem;
class EmittingUpdater;

// The angle and spread formulas of emitters.
class EmittingUtil {
public:
    static bool IsMobilePlatform() { return true; }
    // Ways alternate around the base: 0 base, 1 +between, 2 -between, 3 +2 between, ...
    static float GetShiftedAngle(int32_t wayIndex, float baseAngle, float betweenAngle);
    // Ways alternate the other way round: 0 base, 1 -between, 2 +between, ...
    static float GetShiftedPos(int32_t wayIndex, float basePos, float betweenPos);
    // Wrapped into [0, 360].
    static float GetNormalizedAngle(float angle);
    static float GetYangleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to);
    static float GetZangleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to);
    static float GetAngleFromTwoPosition(const engine::Vector3& from, const engine::Vector3& to,
                                         AXIS axisMove);
    static float GetAngleFromTwoPosition(const engine::Transform* from, const engine::Transform* to,
                                         AXIS axisMove);
    // None for an empty tag; with neither selection the first object carrying the tag.
    static engine::Transform* GetTransformFromTagName(const std::string& tagName, bool randomSelect,
                                                      bool nearestSelect, const engine::Transform* selfTrans);
};

// Fires the bullets of one queue entry of a pattern. Plain objects made by their emitting system when a
// pattern is applied; bullets share ownership of the emitter that shot them.
class Emitter : public IFireWarningEmitter, public std::enable_shared_from_this<Emitter> {
public:
    static constexpr float MIN_BETWEEN_DELAY = 0.0167f;

    Emitter(int32_t id, const EmitterParams::Param& param, EmittingSystem* emittingSys);
    ~Emitter() override = default;
    // Sets the emitter up again, as new, for another queue entry under a new id: a pattern applied again
    // reuses the emitters no bullet holds, with their parameters' buffers.
    virtual void Reinit(int32_t newId, const EmitterParams::Param& param, EmittingSystem* emittingSys);

    virtual bool lockOnShot() const { return false; }
    virtual float GetEmitAngle() { return m_emitParam.m_angle; }
    virtual void OnDisable() { m_shooting = false; }
    // The per-frame step, run by the emitting system with the shot timer's delta.
    virtual void Update(float deltaTime) = 0;
    virtual void Shot() = 0;
    virtual void Clear() = 0;
    virtual void FireWarning() = 0;
    virtual void TryPlayWarningEffect(float timeLeftOfShot) = 0;
    virtual void FiredShot() { m_shotFiredCallbackEvents.Invoke(); }
    virtual void FinishedShot();

    // The child of the system's transform named by the emit root, else the system's own transform.
    engine::Transform* emitTransform() const override;
    float currentEmitAngle() const override;
    engine::Vector3 MapToBulletPlane(const engine::Vector3& worldPos) const override;
    int32_t warningEmitterId() const override { return id; }

    BattleBullet* GetBullet(const engine::Vector3& position, bool forceInstantiate);
    float GetLifeValue() const;
    void ShotBullet(BattleBullet* bullet, float speed, float angle, float fixedSpeedOffset, bool homing,
                    IBattleEntity* homingTarget, float homingAngleSpeed, bool locking,
                    IBattleEntity* lockBattleEntity, bool sinWave, float sinWaveSpeed, float sinWaveRangeSize,
                    bool sinWaveInverse);
    void SetEmittingSys(EmittingSystem* system);

    bool shooting() const { return m_shooting; }
    EmittingSystem* emittingSys() const;
    const EmitterParams::Param& param() const { return m_emitParam; }
    // The timed life of the bullets fired from now on; those already fired keep theirs.
    void SetLifetime(float seconds) { m_emitParam.m_lifetime = seconds; }
    int32_t shotIndex() const { return m_shotIndex; }
    WarningStep warningStep() const { return m_warningStep; }
    void SetWarningStep(WarningStep step) { m_warningStep = step; }
    BulletUpdater* bulletUpdater() const;
    EmittingUpdater* emittingUpdater() const;
    BulletPool* bulletPool() const;
    // The pattern preset's plane (X_AND_Z without a system).
    AXIS axisMove() const;

    engine::Event<> m_shotFiredCallbackEvents;
    engine::Event<> m_shotFinishedCallbackEvents;
    int32_t id;  // changes only when the emitter is set up again (Reinit)

protected:
    WarningStep m_warningStep = WarningStep::Idle;
    int32_t m_shotIndex = 0;
    bool m_shooting = false;
    mutable engine::Ptr<engine::Transform> m_emitTransform;
    engine::Ptr<EmittingSystem> m_emittingSys;
    // A copy made when the pattern is applied: the curves the bullets follow stay with the emitter, which
    // the bullets keep, whatever happens to the preset.
    EmitterParams::Param m_emitParam;
    engine::Ptr<EmittingUpdater> emittingUpdater_;
    engine::Ptr<BulletUpdater> bulletUpdater_;
    engine::Ptr<BulletPool> bulletPool_;
};

class StandardEmitter : public Emitter {
public:
    using Emitter::Emitter;

    void Reinit(int32_t newId, const EmitterParams::Param& param, EmittingSystem* emittingSys) override;
    float GetEmitAngle() override;
    void Update(float deltaTime) override;
    void Shot() override;
    void Clear() override;
    void FireWarning() override;
    void TryPlayWarningEffect(float timeLeftOfShot) override;

    bool RequireAimPlayer() const;
    float GetBulletFixedSpeedOffset() const;
    void UpdateForSingleWay();
    void UpdateForMultiWay();

    int32_t loopIndex() const { return m_loopIndex; }
    int32_t numLeft() const { return numLeft_; }
    float delayTimer() const { return m_delayTimer; }

private:
    // One bullet of a volley: indexes, speed, shift, spread (multi-way), scatter, placement, turning, the
    // shot itself, restriction and chain.
    void ShootOne(BattleBullet* bullet, int32_t s, int32_t wayIndex, int32_t wayCount, bool multiWay);
    // What follows every volley: the fired listeners, the fire animation and notice, the release timer.
    void AfterVolley();

    int32_t m_loopIndex = -1;
    float m_delayTimer = 0.0f;
    float m_warningTimer = 0.0f;
    float m_releaseTimer = 0.0f;
    int32_t numLeft_ = 0;
};
