#pragma once

#include <boost/describe/class.hpp>

#include "battle/core/BattleBullet.h"
#include "battle/core/EmitterParams.h"
#include "battle/core/EmittingSystem.h"

// A bullet that bursts: on a hit or at the end of its life it stops, hides and plays its own hit pattern
// from where it is, and goes back to its pool once that pattern and its close effect are done.
class BlastBullet : public BattleBullet {
    ENGINE_COMPONENT_DECLARED(BlastBullet)
public:
    // Tested as bits: 1 on a hit, 2 at the end of life.
    BlastTrigger m_BlastTrigger = BlastTrigger::HitTarget;
    engine::Ptr<EmittingSystem> m_HitEmittingSystem;

    BlastTrigger blastTrigger() const { return m_BlastTrigger; }
    EmittingSystem* hitEmittingSystem() const { return m_HitEmittingSystem.get(); }
    void SetHitEmittingSystem(EmittingSystem* system) { m_HitEmittingSystem = system; }
    bool isBlastBullet() const override { return true; }
    bool StepsItself() const override { return true; }
    bool isBlasting() const { return isBlasting_; }
    void SetBlasting(bool value) { isBlasting_ = value; }
    bool isBlastFinished() const { return isBlastFinished_; }
    // Whether this shot may burst on the trigger bit given.
    bool CanBlast(BlastTrigger trigger) const;

    void Blast();
    // Releases the bullet once neither the pattern nor the close effect is left to wait for.
    void TryRemoveThisImmediate();
    void OnFinish();
    void RemoveThisImmediate() override;
    void OnRetrieve() override;

    BOOST_DESCRIBE_CLASS(BlastBullet, (BattleBullet), (m_BlastTrigger, m_HitEmittingSystem), (), ())

protected:
    void InternalUpdateMove(float deltaTime) override;
    void UpdateForRemoving(float deltaTime) override;
    void OnCloseEffectDone() override { TryRemoveThisImmediate(); }
    bool TryBlastAtEndOfLife() override;

private:
    void StopHitSystem();
    bool isBlasting_ = false;
    bool isBlastFinished_ = false;
    bool listening_ = false;
};
