#include "battle/core/BlastBullet.h"

#include "battle/core/EmittingSystem.h"

bool BlastBullet::CanBlast(BlastTrigger trigger) const {
    return !isBlasting_ && attrCanBlast &&
           (static_cast<int32_t>(m_BlastTrigger) & static_cast<int32_t>(trigger)) != 0;
}

bool BlastBullet::TryBlastAtEndOfLife() {
    if (!CanBlast(BlastTrigger::EndOfLife)) return false;
    Blast();
    return true;
}

void BlastBullet::Blast() {
    EmittingSystem* shooter = emittingSystem();
    BattleEntity* e = shooter != nullptr ? shooter->ownerEntity() : nullptr;
    if (EmittingSystem* hit = m_HitEmittingSystem.get()) {
        // The pattern fires with the shooter's attributes, side and battle, its bullets born of this one.
        hit->Init(e != nullptr ? e->ownerUnit() : nullptr, e, this);
        hit->ResetShotRoutine();
        hit->StartShotRoutine();
        if (!listening_) {
            hit->m_shotRoutineFinishedCallbackEvents.AddListener<&BlastBullet::OnFinish>(this);
            listening_ = true;
        }
    }
    // Removing first: a shooting bullet that is switched off otherwise goes at once.
    m_removing = true;
    isBlasting_ = true;
    isBlastFinished_ = false;
    SetActive(false);
    if (m_CloseEffectPrefab) PlayCloseEffect();
    // Without a pattern there is nothing to wait for.
    if (!m_HitEmittingSystem) OnFinish();
}

void BlastBullet::StopHitSystem() {
    EmittingSystem* hit = m_HitEmittingSystem.get();
    if (hit == nullptr) return;
    if (listening_) hit->m_shotRoutineFinishedCallbackEvents.RemoveListener<&BlastBullet::OnFinish>(this);
    listening_ = false;
    hit->StopShotRoutine();
}

void BlastBullet::OnFinish() {
    StopHitSystem();
    isBlastFinished_ = true;
    TryRemoveThisImmediate();
}

void BlastBullet::TryRemoveThisImmediate() {
    if (isBlasting_ && !isBlastFinished_) return;
    if (closeEffect && !isCloseEffectPlayDone) return;
    RemoveThisImmediate();
}

void BlastBullet::RemoveThisImmediate() {
    StopHitSystem();
    BattleBullet::RemoveThisImmediate();
}

void BlastBullet::OnRetrieve() {
    BattleBullet::OnRetrieve();
    isBlasting_ = false;
    isBlastFinished_ = false;
}

void BlastBullet::InternalUpdateMove(float deltaTime) {
    if (!isBlasting_) BattleBullet::InternalUpdateMove(deltaTime);
}

void BlastBullet::UpdateForRemoving(float deltaTime) {
    // A blast without a close effect waits for its pattern alone.
    if (closeEffect || !isBlasting_) BattleBullet::UpdateForRemoving(deltaTime);
}

ENGINE_COMPONENT_DEFINE(BlastBullet)
